// A full refresh of a shown dynamic list through the renderer interface: the
// application hands over 100 new rows (an image, a label, a progress bar and
// an activity indicator each) and the list lays out and paints the rows in
// view. Reported as rows per second.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QByteArray>
#include <QWidget>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/widget_bench_support.h"
#include "description/file_readers.h"
#include "renderer/factory_user.h"
#include "renderer/rhmi_factory.h"
#include "renderer/rhmi_widget.h"
#include "widgets/dynamic_list_data_adapter.h"
#include "widgets/factory/widget_factory.h"
#include "widgets/list_widget.h"

// The renderer's door for built screens outside a project.
class RhmiWidgetTestAccess {
public:
    // Forwards to the renderer's own method. The renderer here comes ready-made from
    // CreateRhmiWidget, so it cannot be an instance of a local subclass that exposes the method.
    static void addScreen(RhmiWidget& renderer, const QString& id, RhmiWidget::Screen* screen) {
        renderer.addLoadedScreen(id, screen);
    }
};

namespace {

constexpr int kRows = 100;

// The ids tie this text to the code below: "dyn" is the key for the list lookup and the refresh,
// and icon, name, level and busy must match the element names in Rows. The list starts with no
// rows, so its content comes from the refresh. At 60 high in a list of 480, about 8 rows fit in
// view.
const char* const kScreen =
    "<vzxml><Display><View><Screen><ListWidget><ListID>dyn</ListID>"
    "<Location><LocationX>0</LocationX><LocationY>0</LocationY></Location>"
    "<Size><SizeW>400</SizeW><SizeH>480</SizeH></Size><TotalRowCount>0</TotalRowCount>"
    "<RowLayout><RowLayoutID>row</RowLayoutID><Size><SizeW>400</SizeW><SizeH>60</SizeH></Size></RowLayout>"
    "<ElementData><RowLayoutID>row</RowLayoutID>"
    "<ImageElements><ID>icon</ID><Location><LocationX>0</LocationX><LocationY>0</LocationY></Location>"
    "<Size><SizeW>40</SizeW><SizeH>40</SizeH></Size></ImageElements>"
    "<LabelElements><ID>name</ID><Location><LocationX>50</LocationX><LocationY>0</LocationY></Location>"
    "<Size><SizeW>200</SizeW><SizeH>30</SizeH></Size></LabelElements>"
    "<ProgressBarElements><ID>level</ID><Location><LocationX>50</LocationX><LocationY>40</LocationY></Location>"
    "<Size><SizeW>200</SizeW><SizeH>10</SizeH></Size></ProgressBarElements>"
    "<ActivityIndicatorElements><ID>busy</ID><Location><LocationX>300</LocationX><LocationY>0</LocationY>"
    "</Location><Size><SizeW>40</SizeW><SizeH>40</SizeH></Size></ActivityIndicatorElements>"
    "</ElementData></ListWidget></Screen></View></Display></vzxml>";

// The rows as the application keeps them while the list shows them.
struct Rows {
    // Builds a chain of pointers: each row points to its elements, the label element to its state,
    // and the state to the text bytes. All of it lies in this object or in storage it owns, so the
    // object must stay in place and unchanged while the list uses the rows.
    Rows() {
        // Fields not assigned below stay zero or null. Clearing by bytes requires
        // DynamicListElement to remain a plain data type.
        std::memset(elements.data(), 0, elements.size() * sizeof(DynamicListElement));
        for (int r = 0; r < kRows; ++r) {
            texts[r] = QByteArray("Row number ") + QByteArray::number(r);
            // Points into the byte array's own buffer, so texts[r] must not be changed afterwards.
            labels[r] = {0, texts[r].constData(), nullptr};
            // Four consecutive elements belong to each row: row 7 owns indexes 28 to 31.
            DynamicListElement* e = &elements[static_cast<std::size_t>(r) * 4];
            e[0].kind = 0;
            e[0].name = "icon";
            e[1].kind = 1;
            e[1].name = "name";
            e[1].look.stateCount = 1;
            e[1].look.states = &labels[r];
            e[2].kind = 2;
            e[2].name = "level";
            // Keeps the value within 0 to 100; with 100 rows it is simply the row number, 0 to 99.
            e[2].value = r % 101;
            e[3].kind = 3;
            e[3].name = "busy";
            rows[r] = {4, nullptr, e, nullptr};
        }
    }
    QByteArray texts[kRows];
    DynamicListElementState labels[kRows];
    // Sized before the constructor body runs and not resized later, since that could move the
    // elements the rows point to.
    std::vector<DynamicListElement> elements = std::vector<DynamicListElement>(kRows * 4);
    DynamicListRow rows[kRows];
};

// Setup runs in a fixed order: the application before any widget, the renderer before the factory
// user that refers to it, and the screen built through that factory user before its list is looked
// up. The renderer and screen are raw pointers that this type does not delete.
struct ShownList {
    ShownList() {
        talvo::bench::EnsureOffscreenApplication();
        renderer = static_cast<RhmiWidget*>(CreateRhmiWidget(0, nullptr));
        window = std::make_unique<QWidget>();
        window->resize(800, 480);
        window->show();
        QBuffer buffer;
        buffer.setData(kScreen);
        buffer.open(QIODevice::ReadOnly);
        vzxml::XmlParser parser;
        std::shared_ptr<vzxml::Screen> record =
            vzxml::ParseScreenFile(parser, buffer, nullptr, vzxml::kOmitDevElements);
        // The XML carries no screen id, so one is set here; it is also the key under which the
        // screen is filed.
        record->screenId = QStringLiteral("S1");
        auto view = std::make_shared<vzxml::View>();
        view->id = QStringLiteral("V");
        auto* screen = new RhmiWidget::Screen;
        screen->factoryUser = std::make_shared<RhmiWidget::Screen::FactoryUser>(renderer, screen, 0);
        QWidget* built = CreateScreenWidget(view, record, nullptr, screen->factoryUser.get(), window.get());
        built->resize(800, 480);
        // The window is already visible, and Qt does not show a child added later until it is
        // asked to.
        built->show();
        RhmiWidgetTestAccess::addScreen(*renderer, record->screenId, screen);
        // An unknown id yields null, which the benchmark checks before its loop.
        list = static_cast<vz_widgets::ListWidget*>(screen->lists.value(QStringLiteral("dyn")));
    }
    RhmiWidget* renderer = nullptr;
    std::unique_ptr<QWidget> window;
    vz_widgets::ListWidget* list = nullptr;
};

void BM_DynamicListRefreshOf100Rows(benchmark::State& state) {
    // Both objects are created on the first call and kept, so repeated runs reuse the same list
    // and rows, and building them is not timed.
    static ShownList* shown = new ShownList;
    static Rows* rows = new Rows;
    if (shown->list == nullptr) {
        state.SkipWithError("the list was not built");
        return;
    }
    for (auto _ : state) {
        if (shown->renderer->updateDynamicListData("dyn", kRows, kRows, rows->rows) != 0) {
            state.SkipWithError("the refresh failed");
            return;
        }
        // Paints before returning. A call to update() would only queue a paint event, and this
        // loop does not run the event loop to deliver it.
        shown->list->repaint();
    }
    // Counts all the rows handed over, not just those in view: 50 iterations report 5000 rows.
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_DynamicListRefreshOf100Rows)->Unit(benchmark::kMicrosecond);

}  // namespace
