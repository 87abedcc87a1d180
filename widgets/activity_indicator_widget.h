#pragma once
// A busy spinner: a background image with a list of frames cycled on a timer
// while it runs; touchable through a press and a release handler.

#include <QPixmap>
#include <QVector>

#include "widgets/core_widget.h"
#include "widgets/mouse_event_handlers.h"

namespace vz_widgets {

// Touch handlers (press and release only): see MouseHandlerSet.
class ActivityIndicatorWidget : public core_widget::Widget, public MouseHandlerSet {
    Q_OBJECT

public:
    explicit ActivityIndicatorWidget(QWidget* parent = nullptr);
    ~ActivityIndicatorWidget() override;

    void setFrames(const QVector<QPixmap>& frames);
    void setBackground(const QPixmap& background) { mBackground = background; }
    // Starts a timer of the period from frame 0; an earlier timer dies at its
    // next tick.
    void start(int period);
    // Forgets the timer; the frame shown stays.
    void stop() { mTimerId = -1; }

    int frameIndex() const { return mFrameIndex; }
    bool running() const { return mTimerId != -1; }

protected:
    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QVector<QPixmap> mFrames;
    QPixmap mBackground;
    int mTimerId = -1;
    int mFrameIndex = 0;
};

}  // namespace vz_widgets
