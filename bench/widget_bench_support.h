#pragma once
// Shared pieces of the widget benchmarks: the Qt application (offscreen
// unless a platform is given) and a counter of the paint events that reach
// the widgets it watches.

#include <QEvent>
#include <QObject>

#include "app/ensure_application.h"

namespace talvo::bench {

inline void EnsureOffscreenApplication() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    plix::EnsureApplication("WidgetBench");
}

class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

}  // namespace talvo::bench
