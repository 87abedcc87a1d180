/*
 * Keeps each animation's name with a frame number and plays names by counting frames on a Qt
 * timer. Both play methods store the first and last frame and the id of a new timer; timerEvent()
 * counts up only for the id in mTimerId and kills whichever other timer ticks. The paint lists the
 * stored numbers, not the running count.
 */
#include "widgets/custom_widget.h"

#include <QTextOption>
#include <QTimerEvent>
#include <QVariant>

#include "widgets/debug_highlight.h"
#include "widgets/widget_callbacks.h"

namespace vz_widgets {

CustomWidget::CustomWidget(QWidget* parent) : core_widget::Widget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

CustomWidget::~CustomWidget() = default;

void CustomWidget::addAnimation(const QString& name) {
    mFrames[name] = 0;
    update();
}

void CustomWidget::playAnimation(const QString& name, int startFrame, int endFrame, int periodMs,
                                 int animateHandle) {
    mAnimateHandle = animateHandle;
    if (!mFrames.contains(name)) return;
    // The stored frame takes the end value at once, while mCurrentFrame does the counting.
    mFrames[name] = endFrame;
    mPlayingName = name;
    mCurrentFrame = startFrame;
    mLastFrame = endFrame;
    // A timer still running from an earlier play no longer matches and dies at its next tick.
    mTimerId = startTimer(periodMs, Qt::CoarseTimer);
}

void CustomWidget::playAnimations(const char* const* names, int count, int startFrame, int endFrame, int periodMs,
                                  int animateHandle) {
    mAnimateHandle = animateHandle;
    mPlayingName.clear();
    for (int i = 0; names && i < count; ++i) {
        if (!names[i]) continue;
        const QString name = QString::fromUtf8(names[i]);
        if (mFrames.contains(name)) mPlayingName += name + QLatin1Char('\n');
    }
    mCurrentFrame = startFrame;
    mLastFrame = endFrame;
    mTimerId = startTimer(periodMs, Qt::CoarseTimer);
}

void CustomWidget::setAnimationFrame(const QString& name, int frame) {
    if (!mFrames.contains(name)) return;
    if (mTimerId != -1) {
        killTimer(mTimerId);
        mTimerId = -1;
    }
    mFrames[name] = frame;
    update();
}

void CustomWidget::timerEvent(QTimerEvent* event) {
    if (event->timerId() != mTimerId) {
        killTimer(event->timerId());
    } else if (mCurrentFrame < mLastFrame) {
        // Start 3 and end 5 report 4 and 5 on two ticks; the third tick emits the handle, so the
        // start frame itself is not reported.
        ++mCurrentFrame;
        RaiseCustomWidgetTimerCallback(property("id").toString(), mPlayingName, mCurrentFrame);
    } else if (mCurrentFrame == mLastFrame) {
        emit animGeneric(mAnimateHandle);
        // With the id cleared, the timer's next tick no longer matches and kills it.
        mTimerId = -1;
    }
    update();
}

void CustomWidget::paintEvent(QPaintEvent*) {
    {
        // The block ends this painter before PaintHighlightRect() opens its own, as Qt allows one
        // active painter per widget.
        PlixPainter painter(this);
        painter.setOpacity(effectiveOpacity());
        painter.setPen(Qt::white);
        QFont font;
        font.setPixelSize(24);
        painter.setFont(font);
        QStringList lines;
        for (auto it = mFrames.cbegin(); it != mFrames.cend(); ++it)
            lines << QStringLiteral("%1 : %2").arg(it.key()).arg(it.value());
        painter.drawText(QRectF(rect()), lines.join(QLatin1Char('\n')), QTextOption());
    }
    PaintHighlightRect(this);
}

}  // namespace vz_widgets
