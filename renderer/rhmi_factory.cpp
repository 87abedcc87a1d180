/*
 * Creates the renderer for a host and later finds its display windows. The factory call stores the
 * start values, prepares the Qt application and then builds the renderer, in that order. A guarded
 * pointer to the newest renderer links that call to the window lookup.
 */
#include "renderer/rhmi_factory.h"

#include <QApplication>
#include <QFont>
#include <QPointer>
#include <cstdint>

#include "renderer/rhmi_widget.h"
#include "widgets/critical_issue.h"
#include "widgets/debug_highlight.h"

namespace {

// QPointer turns null once the renderer is deleted, so its owner may delete it without leaving a
// dangling pointer here.
QPointer<RhmiWidget>& rememberedRenderer() {
    static QPointer<RhmiWidget> renderer;
    return renderer;
}

}  // namespace

RhmiStartupValues& RhmiStartupValues::instance() {
    // Never freed: other singletons may read it while the process ends.
    static RhmiStartupValues* values = new RhmiStartupValues();
    return *values;
}

void SetUpQApplication() {
    if (QCoreApplication::instance() == nullptr) {
        // QApplication keeps references to both, so they outlive it.
        static int argc = 1;
        static char name[] = "A";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings, true);
    SetCriticalConsoleSuppressed(false);
    SetToolTipEnabled(true);
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        QFont font = QApplication::font();
        font.setPointSize(12);
        QApplication::setFont(font);
    }
}

extern "C" plix::RhmiApi* CreateRhmiWidget(unsigned displayType, void* startupKey) {
    RhmiStartupValues& values = RhmiStartupValues::instance();
    values.displayType = static_cast<qint64>(displayType);
    values.startupKey = static_cast<qint64>(reinterpret_cast<std::intptr_t>(startupKey));
    // Must come before the renderer: its constructor brings up the host main window, and Qt needs
    // the application object before any widget.
    SetUpQApplication();
    auto* renderer = new RhmiWidget();
    rememberedRenderer() = renderer;
    return renderer;
}

// An index no display carries, say 7 among 0 and 1, yields the first display rather than null.
extern "C" QWidget* GetDisplayWidget(quint64 displayIndex) {
    RhmiWidget* renderer = rememberedRenderer().data();
    return renderer == nullptr ? nullptr : renderer->displayWidget(displayIndex);
}
