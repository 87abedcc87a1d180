// Label text updates through the renderer interface to a visible label: the
// renderer finds the label among the built screens, sets the text, and the
// next renderer update paints it.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QByteArray>
#include <cstdio>
#include <memory>

#include "description/file_readers.h"
#include "renderer/factory_user.h"
#include "renderer/rhmi_factory.h"
#include "renderer/rhmi_widget.h"
#include "widget_bench_support.h"
#include "widgets/display_widget.h"
#include "widgets/factory/widget_factory.h"
#include "widgets/label_widget.h"
#include "widgets/screen_widget.h"

namespace {

// The renderer with a way to enter a screen built here among its screens.
class BenchRenderer : public RhmiWidget {
public:
    using RhmiWidget::addLoadedScreen;
};

// A shown display with one screen of `labels` labels ("Label0", ...), built
// by the factory and filed by the renderer's factory user.
struct ShownScreen {
    explicit ShownScreen(BenchRenderer& renderer, int labels) {
        QByteArray content = "<ScreenID>100</ScreenID>";
        for (int i = 0; i < labels; ++i)
            content += "<LabelWidget><ID>Label" + QByteArray::number(i) +
                       "</ID><Location><LocationX>20</LocationX><LocationY>" + QByteArray::number(10 + 30 * (i % 15)) +
                       "</LocationY></Location><Size><SizeW>300</SizeW><SizeH>28</SizeH></Size>"
                       "<Font><Name>DejaVuSans</Name><Size>20</Size></Font></LabelWidget>";
        QBuffer buffer;
        buffer.setData("<vzxml><Display><View><Screen>" + content + "</Screen></View></Display></vzxml>");
        buffer.open(QIODevice::ReadOnly);
        vzxml::XmlParser parser;
        record = vzxml::ParseScreenFile(parser, buffer, nullptr, vzxml::kOmitDevElements);

        auto view = std::make_shared<vzxml::View>();
        view->id = QStringLiteral("MainView");
        view->size.present = true;
        view->size.value.first.set(800);
        view->size.value.second.set(480);
        display.setFixedSize(800, 480);
        QWidget* viewWidget = CreateViewWidget(view, nullptr, nullptr);
        viewWidget->setParent(&display);
        screen.factoryUser = std::make_shared<RhmiWidget::Screen::FactoryUser>(&renderer, &screen, 0);
        screen.viewWidget = viewWidget;
        screen.screenWidget = qobject_cast<vz_widgets::ScreenWidget*>(
            CreateScreenWidget(view, record, nullptr, screen.factoryUser.get(), viewWidget));
        renderer.addLoadedScreen(QStringLiteral("100"), &screen);
        display.show();
        display.installEventFilter(&paints);
        for (QObject* label : screen.labels) label->installEventFilter(&paints);
    }

    std::shared_ptr<vzxml::Screen> record;
    vz_widgets::DisplayWidget display;
    RhmiWidget::Screen screen;
    talvo::bench::PaintCounter paints;
};

BenchRenderer& Renderer() {
    static BenchRenderer* renderer = [] {
        talvo::bench::EnsureOffscreenApplication();
        SetUpQApplication();
        return new BenchRenderer;
    }();
    return *renderer;
}

// The renderer and its one shown screen of 60 labels, kept for the process.
ShownScreen& Shown() {
    static ShownScreen* shown = new ShownScreen(Renderer(), 60);
    return *shown;
}

// One label of a shown screen takes a new text through the renderer
// interface and is painted by the next renderer update.
void BM_LabelTextToPixels(benchmark::State& state) {
    BenchRenderer& renderer = Renderer();
    ShownScreen& shown = Shown();
    char text[32];
    int speed = 0;
    renderer.updateRHMI(0);
    shown.paints.paints = 0;
    for (auto _ : state) {
        std::snprintf(text, sizeof text, "%d km/h", speed++ % 250);
        if (renderer.setLabelText("Label30", 0, text) != 0) state.SkipWithError("label not found");
        renderer.updateRHMI(0);
    }
    state.SetItemsProcessed(state.iterations());
    // At least one: the label and whatever lies under it are painted.
    state.counters["paints_per_update"] =
        benchmark::Counter(static_cast<double>(shown.paints.paints) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_LabelTextToPixels);

}  // namespace
