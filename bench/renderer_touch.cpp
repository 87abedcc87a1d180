// Touch to screen logic: a press posted to the Qt event queue for an image
// mapped to user input 77, through its press handler, the renderer's wiring
// and the callback queue, to the registered type-0 receiver. Counters report
// the median and 99th percentile in microseconds.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <algorithm>
#include <memory>
#include <vector>

#include "description/records_widgets.h"
#include "renderer/factory_user.h"
#include "renderer/rhmi_factory.h"
#include "widgets/factory/widget_factory.h"

namespace {

// Times one press per iteration: the event is posted to a mapped image widget, then the renderer
// is updated until the receiver raises the shared count. The matching release runs with the timer
// paused, so each press is paired with its release before the next one. The renderer outlives the
// benchmark function, while the widgets and the mapping record are local to each call.
int gReceived = 0;

void Receive(const char*, plix::RhmiCallbackType type, int, void*) {
    if (type == 0) ++gReceived;
}

void BM_TouchToCallback(benchmark::State& state) {
    // Qt reads this variable when the application object is constructed, so it is set first; a
    // platform the caller chose is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static auto* renderer = static_cast<RhmiWidget*>(CreateRhmiWidget(0, nullptr));
    renderer->registerCallback(0, &Receive);

    RhmiWidget::Screen screen;
    RhmiWidget::Screen::FactoryUser user(renderer, &screen, 0);
    QWidget parent;
    parent.resize(200, 200);
    vzxml::ImageWidget record;
    record.base.id = "Button";
    vzxml::InputWidgetMapping mapping;
    mapping.userInput.set("77");
    mapping.widgetCallback.set("onPress");
    record.inputMappings.append(mapping);
    QWidget* button = CreateImageWidget(record, &user, &parent);
    button->setGeometry(0, 0, 100, 100);
    parent.show();

    std::vector<double> micros;
    QElapsedTimer timer;
    const QPoint at(50, 50);
    for (auto _ : state) {
        // A count left from an earlier pass would end the wait below before this press had
        // arrived.
        gReceived = 0;
        timer.start();
        // The event must be on the heap, because postEvent takes ownership and Qt deletes it after
        // delivery.
        QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, at, button->mapToGlobal(at),
                                                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        // Stops at the first type-0 callback; 1000 passes without one end the benchmark with an
        // error.
        for (int pass = 0; gReceived == 0 && pass < 1000; ++pass) renderer->updateRHMI(0);
        if (gReceived == 0) {
            state.SkipWithError("the press raised no callback");
            break;
        }
        micros.push_back(timer.nsecsElapsed() / 1000.0);
        state.PauseTiming();
        QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, at, button->mapToGlobal(at),
                                                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        renderer->updateRHMI(0);
        renderer->updateRHMI(0);
        state.ResumeTiming();
    }
    renderer->registerCallback(0, nullptr);
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["p50_us"] = micros[micros.size() / 2];
        // With 2000 samples the indices are 1000 and 1980; integer division keeps both below the
        // size for any non-empty run.
        state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    }
}
BENCHMARK(BM_TouchToCallback)->Iterations(2000);

}  // namespace
