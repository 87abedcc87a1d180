// Remote screen descriptions shown by the renderer: converted, built into
// widgets on a display, given user inputs, replaced and hidden again. Input
// as in remote_description_bytes.h, every buffer at least as long as the
// renderer reads.

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/remote_description_bytes.h"
#include "renderer/rhmi_widget.h"
#include "widgets/widget_callback_dispatcher.h"

// The renderer's layer table, which initialisation fills from a project.
class RhmiWidgetTestAccess {
public:
    static void setLayerDisplay(RhmiWidget& renderer, int layer, QWidget* display) {
        renderer.layerDisplays.insert(layer, qMakePair(display, 15));
    }
    static int remoteScreenCount(const RhmiWidget& renderer) { return renderer.remoteScreens.size(); }
};

// The system's font configuration keeps what it reads on its first use.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// One renderer with one display on every remote layer, for the whole run.
struct Stage {
    Stage() {
        qInstallMessageHandler(Quiet);
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz";
        static char* argv[] = {name, nullptr};
        application = new QApplication(argc, argv);
        renderer = new RhmiWidget;
        display = new QWidget;
        display->setProperty("Size", QSize(800, 480));
        for (int layer = 0; layer <= 10; ++layer) RhmiWidgetTestAccess::setLayerDisplay(*renderer, layer, display);
    }
    QApplication* application;
    RhmiWidget* renderer;
    QWidget* display;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Stage stage;
    std::size_t length = 0;
    const std::uint8_t* description =
        talvo::fuzz::RemoteDescription(data, size, RhmiWidget::kRemoteDescriptionSize, length);
    if (description == nullptr) return 0;
    RhmiWidget& renderer = *stage.renderer;
    if (renderer.showRemoteScreenBuffer(0, description, 0, 0) != 0) std::abort();
    for (int input = 0; input < 8; ++input) renderer.handleUserInput(input);
    renderer.handleUserInput(77);
    // The layer takes a second screen in place of the first, then lets go.
    if (renderer.showRemoteScreen(0, description) != 0) std::abort();
    if (RhmiWidgetTestAccess::remoteScreenCount(renderer) != 1) std::abort();
    if (renderer.hideRemoteScreen(0) != 0 || renderer.hideRemoteScreen(0) != -1) std::abort();
    // Deliver what the inputs raised, one callback a pass.
    QCoreApplication::processEvents();
    while (!WidgetCallbackDispatcher::instance()->idle()) QCoreApplication::processEvents();
    return 0;
}
