/*
 * Turns touches on the bar's parts into scrolling of a list or label, and places the thumb from an
 * index passed in. layoutParts measures the parts and the target's row or line count once; thumb
 * placement and track jumps both work from those measurements. The count, step and goTo helpers
 * hide which kind of target is attached, so the touch code need not ask. Auto-repeat is split
 * three ways: the press starts the timer, the release only requests a stop, and repeatStep carries
 * it out.
 */
#include "widgets/scroll_bar_widget.h"

#include <QMouseEvent>
#include <QVariant>
#include <cmath>

#include "widgets/label_widget.h"
#include "widgets/list_widget.h"

namespace vz_widgets {

namespace {

// A part without the property reads as 0, which is StartArrow.
int ScrollType(const QWidget* part) { return part->property("ScrollType").toInt(); }

}  // namespace

ScrollBarWidget::ScrollBarWidget(QWidget* parent) : core_widget::Widget(parent) {
    connect(&mRepeatTimer, &QTimer::timeout, this, &ScrollBarWidget::repeatStep);
}

ScrollBarWidget::~ScrollBarWidget() = default;

// The key must match the part's own "ScrollType" property: drags find the track by key, while
// layout, press and release read the property. A second part under the same key replaces the
// first.
void ScrollBarWidget::setPart(int scrollType, QWidget* part) { mParts.insert(scrollType, part); }

void ScrollBarWidget::setListTarget(ListWidget* list) {
    mListTarget = list;
    mTargetIsList = true;
}

void ScrollBarWidget::setLabelTarget(LabelWidget* label) {
    mLabelTarget = label;
    mTargetIsList = false;
}

void ScrollBarWidget::setScrollBarVisible(bool visible) {
    // Keeps what was asked for, which can differ from isVisible() while a parent is hidden.
    mShown = visible;
    if (visible)
        show();
    else
        hide();
}

void ScrollBarWidget::setAutoRepeatInterval(int milliseconds) {
    mAutoRepeat = true;
    mRepeatInterval = milliseconds;
}

// A target that is unset or already deleted counts as 0, which keeps layoutParts from completing.
std::uint32_t ScrollBarWidget::count() const {
    if (mTargetIsList) return mListTarget ? mListTarget->rowCount() : 0;
    return mLabelTarget ? static_cast<std::uint32_t>(mLabelTarget->scrollLineTotal()) : 0;
}

std::uint32_t ScrollBarWidget::lastVisible() const {
    if (mTargetIsList) return mListTarget ? mListTarget->lastVisibleRow() : 0;
    return mLabelTarget ? static_cast<std::uint32_t>(mLabelTarget->lastVisibleLine()) : 0;
}

void ScrollBarWidget::stepForward() {
    if (mTargetIsList) {
        if (mListTarget) mListTarget->pageForward();
    } else if (mLabelTarget) {
        mLabelTarget->scrollLineDown();
    }
}

void ScrollBarWidget::stepBackward() {
    if (mTargetIsList) {
        if (mListTarget) mListTarget->pageBackward();
    } else if (mLabelTarget) {
        mLabelTarget->scrollLineUp();
    }
}

void ScrollBarWidget::goTo(std::uint32_t index) {
    if (mTargetIsList) {
        if (mListTarget) mListTarget->scrollToRow(index);
    } else if (mLabelTarget) {
        mLabelTarget->scrollToLine(static_cast<int>(index));
    }
}

void ScrollBarWidget::layoutParts() {
    if (mLaidOut) return;
    mTotal = count();
    // lastVisible() is an index, so one more makes it a count. With nothing to scroll the ratio is
    // 0 and the method leaves before setting mLaidOut, so the next call tries again.
    mVisible = lastVisible() + 1;
    const float ratio = static_cast<float>(mTotal) / static_cast<float>(mVisible);
    if (!(ratio > 0)) return;
    for (QWidget* part : mParts) {
        switch (ScrollType(part)) {
            case Thumb: {
                mThumb = part;
                // A part 200 pixels high with 40 rows, 10 of them visible, has ratio 4 and gives
                // 50. Only "Scaling" 1 applies the result, or "MinimumSize" when that is larger.
                mThumbHeight = static_cast<int>(std::lround(part->height() / ratio));
                if (part->property("Scaling").toInt() == 1) {
                    const int minimum = part->property("MinimumSize").toInt();
                    part->setFixedHeight(minimum < mThumbHeight ? mThumbHeight : minimum);
                }
                // The thumb's resting position marks the top of its travel, so it has to be read
                // before the thumb is first moved.
                mThumbX = part->x();
                mTrackTop = part->y();
                break;
            }
            case Track:
                mTrack = part;
                break;
            case StartArrow:
                mStartArrow = qobject_cast<core_widget::Widget*>(part);
                break;
            case EndArrow:
                mEndArrow = qobject_cast<core_widget::Widget*>(part);
                break;
            default:
                break;
        }
    }
    mLaidOut = true;
}

void ScrollBarWidget::setThumbPosition(std::uint32_t index) {
    layoutParts();
    if (!mThumb || !mTrack) return;
    if (index == 0) {
        mThumb->move(mThumbX, mTrackTop);
        return;
    }
    const int trackHeight = mTrack->height();
    const int thumbHeight = mThumb->height();
    // With a track of 200, a thumb of 50, 40 rows and top 10, each index is worth 175 / 40 = 4.375
    // pixels, so index 20 lands at 97. The bottom is 160: index 36 would give 167.5 and is held
    // there, and so is any nonzero index once the last row is visible.
    const float y = index * ((trackHeight - thumbHeight / 2) / static_cast<float>(mTotal)) + mTrackTop;
    const int bottom = mTrackTop - thumbHeight + trackHeight;
    mVisible = lastVisible() + 1;
    if (y > bottom || mTotal == mVisible)
        mThumb->move(mThumbX, bottom);
    else
        mThumb->move(mThumbX, static_cast<int>(y));
}

void ScrollBarWidget::jumpToTrackPosition(int y) {
    if (!mThumb || !mTrack || mTotal == 0) return;
    const int trackHeight = mTrack->height();
    if (y < mTrackTop || y > mTrackTop + trackHeight) return;
    const int r = y - mTrackTop;
    // On a 200 pixel track with 40 rows each row takes 5 pixels, so a touch 100 below the top
    // gives 20, and goTo receives 19 after the step back by one.
    float index = r / (trackHeight / static_cast<float>(mTotal));
    if (r <= 10) index = 0;
    if (r >= trackHeight - 10) index = static_cast<float>(mTotal - 1);
    if (index > 0) index -= 1;
    if (index < 0) return;
    if (index < mTotal) goTo(static_cast<std::uint32_t>(index));
}

void ScrollBarWidget::mousePressEvent(QMouseEvent* event) {
    layoutParts();
    const QPoint at = event->pos();
    for (QWidget* part : mParts) {
        // The loop goes on after a hit, so a press on the thumb still reaches the track lying
        // under it.
        if (!part->geometry().contains(at)) continue;
        const int type = ScrollType(part);
        if (type == StartArrow || type == EndArrow) {
            // The arrow lets touches through to the bar; its own press
            // signal is raised here, for what its mappings connect to it.
            if (auto* arrow = qobject_cast<core_widget::Widget*>(part)) {
                arrow->setFocused(true);
                emit arrow->pressed();
            }
            if (mAutoRepeat)
                startAutoRepeat(type);
            else if (type == StartArrow)
                stepBackward();
            else
                stepForward();
        } else if (type == Track) {
            jumpToTrackPosition(at.y());
        }
    }
}

// No layout happens here: until a press or thumb update has completed it, mThumb and mTrack are
// null and the jump does nothing.
void ScrollBarWidget::mouseMoveEvent(QMouseEvent* event) {
    QWidget* track = mParts.value(Track);
    if (track && track->geometry().contains(event->pos())) jumpToTrackPosition(event->pos().y());
}

void ScrollBarWidget::mouseReleaseEvent(QMouseEvent* event) {
    for (QWidget* part : mParts) {
        const int type = ScrollType(part);
        if ((type == StartArrow || type == EndArrow) && part->geometry().contains(event->pos()))
            if (auto* arrow = qobject_cast<core_widget::Widget*>(part)) {
                arrow->setFocused(false);
                emit arrow->released();
            }
    }
    // Wherever the finger lifts, the repeat ends after its next step.
    if (mRepeatTimer.isActive()) mStopRequested = true;
}

void ScrollBarWidget::startAutoRepeat(int direction) {
    mRepeatDirection = direction;
    mStopRequested = false;
    mRepeatTimer.start(mRepeatInterval);
}

void ScrollBarWidget::repeatStep() {
    if (mRepeatDirection == StartArrow)
        stepBackward();
    else
        stepForward();
    // The stop is checked after stepping, so a tap shorter than the interval still moves the
    // target once.
    if (mStopRequested) {
        mRepeatTimer.stop();
        mStopRequested = false;
    }
}

}  // namespace vz_widgets
