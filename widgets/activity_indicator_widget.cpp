/*
 * Cycles a list of pixmaps over a background on Qt timer ticks: start() sets the timer,
 * timerEvent() advances the frame index, and paintEvent() draws the background and then the frame
 * at that index.
 */
#include "widgets/activity_indicator_widget.h"

#include <QTimerEvent>

#include "widgets/debug_highlight.h"

namespace vz_widgets {

ActivityIndicatorWidget::ActivityIndicatorWidget(QWidget* parent)
    : core_widget::Widget(parent), MouseHandlerSet(this) {}

ActivityIndicatorWidget::~ActivityIndicatorWidget() = default;

void ActivityIndicatorWidget::setFrames(const QVector<QPixmap>& frames) {
    mFrames = frames;
    update();
}

void ActivityIndicatorWidget::start(int period) {
    mTimerId = startTimer(period, Qt::CoarseTimer);
    mFrameIndex = 0;
}

void ActivityIndicatorWidget::timerEvent(QTimerEvent* event) {
    // stop() and a second start() leave the old timer running, so a tick with another id ends that
    // timer here.
    if (event->timerId() == mTimerId) {
        // With three frames the index runs 0, 1, 2, 0; with an empty list it stays put.
        if (mFrameIndex < mFrames.size()) mFrameIndex = mFrameIndex + 1 == mFrames.size() ? 0 : mFrameIndex + 1;
    } else {
        killTimer(event->timerId());
    }
    update();
}

void ActivityIndicatorWidget::mousePressEvent(QMouseEvent* event) { handlePress(event); }

void ActivityIndicatorWidget::mouseReleaseEvent(QMouseEvent* event) { handleRelease(event); }

void ActivityIndicatorWidget::mouseMoveEvent(QMouseEvent* event) { handleMove(event); }

void ActivityIndicatorWidget::paintEvent(QPaintEvent*) {
    {
        PlixPainter painter(this);
        painter.setOpacity(effectiveOpacity());
        painter.drawPixmap(rect(), mBackground);
        if (mFrameIndex < mFrames.size()) painter.drawPixmap(rect(), mFrames.at(mFrameIndex));
    }
    PaintHighlightRect(this);
}

}  // namespace vz_widgets
