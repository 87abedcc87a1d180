/*
 * Draws a 0 to 100 value with images and reports touches on it as percentages. Calls that change
 * the value or an image end in relayout(), which works out the cut progress pixmap and the target
 * rectangles; paintEvent() then draws these as they stand. The pixel length that stands for 100
 * percent, mExtent, is recomputed only on a change of orientation, thumb limit or theme and on a
 * resize, so a progress image or thumb set afterwards needs one of these to be measured. Touches
 * take their own path from position to percentage to callback, and their handlers leave mValue
 * alone.
 */
#include "widgets/progress_bar_widget.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimerEvent>
#include <QVariant>
#include <cmath>
#include <cstdlib>

#include "widgets/resource_manager.h"
#include "widgets/widget_callbacks.h"

namespace vz_widgets {

ProgressBarWidget::ProgressBarWidget(QWidget* parent) : core_widget::Widget(parent) {}

ProgressBarWidget::~ProgressBarWidget() = default;

QString ProgressBarWidget::id() const { return property("id").toString(); }

void ProgressBarWidget::setOrientation(int orientation) {
    mOrientation = orientation;
    // These flags pick the edge that relayout() cuts. They start at 0, so even a left-to-right bar
    // needs this call before its value cuts anything, and an orientation outside the four clears
    // them all.
    mLeftToRight = orientation == LeftToRight ? 1 : 0;
    mRightToLeft = orientation == RightToLeft ? 1 : 0;
    mBottomToTop = orientation == BottomToTop ? 1 : 0;
    mTopToBottom = orientation == TopToBottom ? 1 : 0;
    computeExtent();
    relayout();
}

void ProgressBarWidget::setHousing(const QPixmap& pixmap, const QRect& rect) {
    mHousing = pixmap;
    mHousingRect = rect;
    relayout();
}

void ProgressBarWidget::setProgressImage(const QPixmap& pixmap, const QRect& rect) {
    mProgress = pixmap;
    mProgressRect = rect;
    relayout();
}

void ProgressBarWidget::setThumb(const QPixmap& pixmap, const QRect& rect) {
    mThumb = pixmap;
    mThumbGivenRect = rect;
    // An empty rectangle makes the thumb count as 0 by 0 in the layout. The given one is kept
    // apart so that refreshTheme() can restore it when a later theme has the picture.
    mThumbRect = pixmap.isNull() ? QRect() : rect;
    relayout();
}

void ProgressBarWidget::setImageUrls(const ImageRef& housing, const ImageRef& progress, const ImageRef& thumb) {
    mHousingUrl = housing;
    mProgressUrl = progress;
    mThumbUrl = thumb;
}

void ProgressBarWidget::refreshTheme() {
    const core_widget::ResourceManager* manager = resourceManager();
    // A named picture that the manager cannot find or decode comes back null and replaces the old
    // one.
    if (!mHousingUrl.empty()) mHousing = manager->pixmap(mHousingUrl.url, mHousingUrl.skin);
    if (!mProgressUrl.empty()) mProgress = manager->pixmap(mProgressUrl.url, mProgressUrl.skin);
    if (!mThumbUrl.empty()) {
        mThumb = manager->pixmap(mThumbUrl.url, mThumbUrl.skin);
        mThumbRect = mThumb.isNull() ? QRect() : mThumbGivenRect;
    }
    computeExtent();
    relayout();
    core_widget::Widget::refreshTheme();
}

void ProgressBarWidget::setTouchSize(int width, int height) {
    mTouchWidth = width;
    mTouchHeight = height;
}

void ProgressBarWidget::setThumbLimited(bool limited) {
    mThumbLimited = limited;
    computeExtent();
}

void ProgressBarWidget::setValue(float value) {
    // Not-a-number needs its own test: every comparison with it is false, so the min and max alone
    // would turn it into 100.
    mValue = std::isnan(value) ? 0.0f : std::max(0.0f, std::min(100.0f, value));
    relayout();
}

void ProgressBarWidget::startAnimation(int step, int period) {
    mStep = step;
    mTimerId = startTimer(period, Qt::CoarseTimer);
}

// Does not kill the timer: with mTimerId at -1 the next tick no longer matches, and timerEvent()
// then kills it and lays the bar out at 0. Until that tick the old picture stays.
void ProgressBarWidget::stopAnimation() {
    RaiseProgressBarAnimationCallback(id());
    mValue = 0.0f;
    mTimerId = -1;
}

void ProgressBarWidget::computeExtent() {
    if (mOrientation == LeftToRight || mOrientation == RightToLeft)
        mExtent = mProgress.width() - (mThumbLimited ? mThumb.width() : 0);
    else if (mOrientation == BottomToTop || mOrientation == TopToBottom)
        mExtent = mProgress.height() - (mThumbLimited ? mThumb.height() : 0);
}

void ProgressBarWidget::relayout() {
    const int aw = std::abs(mThumbRect.width());
    const int ah = std::abs(mThumbRect.height());
    mDrawnHousing = mHousing.rect();
    mDrawnHousing.moveTopLeft(mThumbLimited ? mHousingRect.topLeft() : QPoint(mHousingRect.x() + aw, ah));
    // Pixels to take off the track. With an extent of 200 and a value of 25 this is 200 - 50 =
    // 150, so a left-to-right image 200 wide keeps its first 50.
    const int hidden = mExtent - static_cast<int>(mValue / 100.0 * mExtent);

    if (mCircular) {
        mVisibleProgress = circularPixmap();
    } else {
        QRect visible = mProgress.rect();
        // A limited thumb stays within the track: the extent loses its whole length, the visible
        // part only half. An image of 200 with a thumb of 20 has an extent of 180 and shows from
        // 190 - 180 = 10 pixels at value 0 up to 190 at 100.
        if (mThumbLimited) {
            if (mOrientation == LeftToRight || mOrientation == RightToLeft)
                visible.setWidth(visible.width() - mThumb.width() / 2);
            else if (mOrientation == BottomToTop || mOrientation == TopToBottom)
                visible.setHeight(visible.height() - mThumb.height() / 2);
        }
        visible.adjust(hidden * mRightToLeft, hidden * mBottomToTop, -hidden * mLeftToRight, -hidden * mTopToBottom);
        mVisibleProgress = mScaled ? mProgress.scaled(visible.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                   : mProgress.copy(visible);
        // The track must be placed before the thumb, whose position is measured from mDrawnTrack.
        mDrawnTrack = placePart(visible, false);
    }
    if (!mThumb.isNull()) mDrawnThumb = placePart(mThumb.rect(), true);
    update();
}

QRect ProgressBarWidget::placePart(QRect r, bool thumb) const {
    const int aw = std::abs(mThumbRect.width());
    const int ah = std::abs(mThumbRect.height());
    const QRect& p = mProgressRect;
    const QRect& t = mThumbRect;
    const QRect& d = mDrawnTrack;
    const int pw = mProgress.width();
    const bool limited = mThumbLimited;
    if (!thumb) {
        switch (mOrientation) {
            case LeftToRight:
                r.moveTopLeft(limited ? p.topLeft() : QPoint(aw + p.x() + r.x(), ah + p.y() + r.y()));
                break;
            // The track is anchored at its right end, so it moves left as it grows: image width
            // 200, thumb width 20, visible width 50 and an x of 0 give 170 without the limit, 150
            // with it.
            case RightToLeft:
                r.moveTopLeft(limited ? QPoint(pw - r.width() - p.x(), p.y())
                                      : QPoint(pw + aw - r.width() - p.x(), ah + p.y()));
                break;
            case BottomToTop:
                r.moveTopLeft(limited ? QPoint(p.x() + r.x(), r.y() - p.y())
                                      : QPoint(aw + p.x() + r.x(), ah - p.y() + r.y()));
                break;
            case TopToBottom:
                r.moveTopLeft(limited ? p.topLeft() : QPoint(aw + p.x() + r.x(), ah + p.y() + r.y()));
                break;
            default:
                break;
        }
        return r;
    }
    // The last two entries are in the opposite order to the enum, so mOrientation cannot index
    // this array.
    const float o1 = mThumbOffsets[0].second, o2 = mThumbOffsets[1].second;
    const float o3 = mThumbOffsets[2].second, o4 = mThumbOffsets[3].second;
    auto at = [&r](float x, float y) { r.moveTopLeft(QPoint(static_cast<int>(x), static_cast<int>(y))); };
    switch (mOrientation) {
        case LeftToRight:
            at(d.x() - std::abs(t.x()) + d.width() - o1, d.y() + t.y());
            break;
        case RightToLeft:
            if (limited)
                at(d.x() - std::abs(t.x()) - o2, t.y());
            else
                at(pw + aw - d.width() - std::abs(t.x()) - o2, ah + t.y());
            break;
        case BottomToTop:
            if (limited)
                at(t.x(), d.y() - o4);
            else
                at(aw + t.x(), d.y() - ah - o4);
            break;
        case TopToBottom:
            if (limited)
                at(t.x(), d.height() + t.y() - o3);
            else
                at(aw + t.x(), ah + d.height() + t.y() - o3);
            break;
        default:
            break;
    }
    r.setHeight(mThumb.height());
    return r;
}

// Follows the outline clockwise from the top middle, one branch per stretch, tried in order. For a
// 241 by 261 image the centre is (120, 130) and both steps are 10 pixels per percent: value 6
// gives a = 180, a triangle on the top edge; value 25 gives b = 120, a point down the right side.
// At 100, f = 120 is no longer below cx and the polygon is empty. The integer division makes the
// turning points shift a little with the image size.
QPolygon ProgressBarWidget::sweepPolygon() const {
    const QRect rect = mProgress.rect();
    const int w = rect.width(), h = rect.height();
    const int cx = rect.center().x(), cy = rect.center().y();
    const int ux = cx / 12, uy = cy / 13;
    const float v = mValue;
    auto i = [](float f) { return static_cast<int>(f); };
    const float a = ux * v + cx;
    if (a < w) return QPolygon({QPoint(i(a), 0), QPoint(cx, 0), QPoint(cx, cy)});
    const float b = (v - 13) * uy;
    if (b < h) return QPolygon({QPoint(w, i(b)), QPoint(w, 0), QPoint(cx, 0), QPoint(cx, cy)});
    const float c = w - (v - 38) * ux;
    if (c > cx) return QPolygon({QPoint(w, 0), QPoint(cx, 0), QPoint(cx, cy), QPoint(i(c), h), QPoint(w, h)});
    const float dd = cx - (v - 50) * ux;
    if (dd > 0)
        return QPolygon(
            {QPoint(w, 0), QPoint(cx, 0), QPoint(cx, cy), QPoint(i(dd), h), QPoint(0, h), QPoint(w, h)});
    const float e = h - (v - 62) * uy;
    if (e > 0)
        return QPolygon({QPoint(w, 0), QPoint(cx, 0), QPoint(cx, cy), QPoint(0, i(e)), QPoint(0, h), QPoint(w, h)});
    const float f = (v - 88) * ux;
    if (f < cx)
        return QPolygon({QPoint(w, 0), QPoint(cx, 0), QPoint(cx, cy), QPoint(i(f), 0), QPoint(0, 0), QPoint(0, h),
                         QPoint(w, h)});
    return QPolygon();
}

QPixmap ProgressBarWidget::circularPixmap() const {
    const QPolygon polygon = sweepPolygon();
    if (mProgress.isNull() || polygon.isEmpty()) return QPixmap();
    QImage image(mProgress.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        // The block ends the painter before the image is copied below.
        QPainter painter(&image);
        QPainterPath clip;
        clip.addPolygon(polygon);
        painter.setClipPath(clip);
        painter.drawPixmap(0, 0, mProgress);
    }
    // The polygon has corners at x = w and y = h, one past the last pixel, so its bounds are cut
    // to the image. The crop loses its offset, which paintEvent() has to add back.
    return QPixmap::fromImage(image.copy(polygon.boundingRect() & image.rect()));
}

// Positions beyond either end give 0 or 100, so a drag that leaves the bar stays in range. At x =
// 50 of 200 the result is 25 left to right and 75 right to left; fractions are dropped.
int ProgressBarWidget::touchValue(const QPoint& position) const {
    const int x = position.x(), y = position.y();
    const int w = mTouchWidth, h = mTouchHeight;
    switch (mOrientation) {
        case LeftToRight:
            if (w <= 0) return 0;
            return x <= 0 ? 0 : x >= w ? 100 : x * 100 / w;
        case RightToLeft:
            if (w <= 0) return 0;
            return x <= 0 ? 100 : x >= w ? 0 : (w - x) * 100 / w;
        case BottomToTop:
            if (h <= 0) return 0;
            return y <= 0 ? 100 : y >= h ? 0 : (h - y) * 100 / h;
        case TopToBottom:
            if (h <= 0) return 0;
            return y <= 0 ? 0 : y >= h ? 100 : y * 100 / h;
        default:
            return 0;
    }
}

// Touches count only on an enabled bar whose touch size along its axis is
// positive: a bar of size 0 has nothing to measure against.
bool ProgressBarWidget::touchable() const {
    if (!mTouchEnabled) return false;
    if (mOrientation == LeftToRight || mOrientation == RightToLeft) return mTouchWidth > 0;
    if (mOrientation == BottomToTop || mOrientation == TopToBottom) return mTouchHeight > 0;
    return true;
}

void ProgressBarWidget::mousePressEvent(QMouseEvent* event) {
    if (!touchable()) return;
    event->accept();
    RaiseProgressBarCallback(id(), touchValue(event->pos()));
    RaiseProgressBarPressCallback(id());
}

void ProgressBarWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!touchable()) return;
    event->accept();
    RaiseProgressBarCallback(id(), touchValue(event->pos()));
}

void ProgressBarWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (!touchable()) return;
    event->accept();
    RaiseProgressBarReleaseCallback(id(), touchValue(event->pos()));
}

void ProgressBarWidget::timerEvent(QTimerEvent* event) {
    // Ends timers that stopAnimation() or a newer startAnimation() left behind. Any other timer
    // started on this widget would be killed here too.
    if (event->timerId() != mTimerId) {
        killTimer(event->timerId());
        relayout();
        return;
    }
    // Tested before the step is added, so a full bar is shown for one period: with step 25 the
    // fourth tick reaches 100 and the fifth raises the callback. The id of -1 then makes the
    // following tick end the timer.
    if (mValue >= 100.0f) {
        RaiseProgressBarAnimationCallback(id());
        mTimerId = -1;
        mValue = 0.0f;
    }
    mValue = static_cast<float>(mStep) + mValue;
    relayout();
}

void ProgressBarWidget::resizeEvent(QResizeEvent*) {
    computeExtent();
    relayout();
}

void ProgressBarWidget::paintEvent(QPaintEvent*) {
    {
        QPainter painter(this);
        painter.setOpacity(effectiveOpacity());
        painter.drawPixmap(mDrawnHousing, mHousing);
        if (mCircular) {
            // Up to 50 the sweep's left edge is the centre, so the crop is drawn from the centre
            // column; this fits when mProgressRect has the image's size. At exactly 100 the whole
            // image is drawn, since the sweep may be empty by then.
            if (mValue <= 50.0f)
                painter.drawPixmap(QPoint(mProgressRect.center().x(), mProgressRect.top()), mVisibleProgress);
            else if (mValue != 100.0f)
                painter.drawPixmap(mProgressRect.topLeft(), mVisibleProgress);
            else
                painter.drawPixmap(mProgressRect.topLeft(), mProgress);
        } else {
            painter.drawPixmap(mDrawnTrack, mVisibleProgress);
        }
        if (!mThumb.isNull()) painter.drawPixmap(mDrawnThumb, mThumb);
    }
    paintDebugHighlight();
}

}  // namespace vz_widgets
