#pragma once
// A value from 0 to 100 shown with images: a housing behind, the part of a
// progress image proportional to the value (cut, or scaled), an optional
// thumb at the end of it, or a clock-sweep fill around the image's centre.
// Grows in one of four orientations; touches are reported as percentages
// through the progress-bar callbacks, and a timer can run the value up.

#include <QPixmap>
#include <QPolygon>
#include <QRect>
#include <array>
#include <utility>

#include "widgets/core_widget.h"
#include "widgets/image_widget.h"

namespace vz_widgets {

class ProgressBarWidget : public core_widget::Widget {
public:
    // 0 left to right, 1 right to left, 2 bottom to top, 3 top to bottom.
    enum Orientation { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
    // Offsets subtracted from the thumb position: for orientations 0, 1, 3, 2.
    using ThumbOffsets = std::array<std::pair<bool, float>, 4>;

    explicit ProgressBarWidget(QWidget* parent = nullptr);
    ~ProgressBarWidget() override;

    void setOrientation(int orientation);
    void setCircular(bool circular) { mCircular = circular; }
    void setHousing(const QPixmap& pixmap, const QRect& rect);
    void setProgressImage(const QPixmap& pixmap, const QRect& rect);
    // A null pixmap gives an empty thumb rectangle.
    void setThumb(const QPixmap& pixmap, const QRect& rect);
    // Where the three images came from: a theme change fetches the named
    // ones again from the resource manager, in their rectangles, as image
    // widgets do; an empty reference keeps its image.
    void setImageUrls(const ImageRef& housing, const ImageRef& progress, const ImageRef& thumb);
    void setTouchSize(int width, int height);
    void setTouchEnabled(bool enabled) { mTouchEnabled = enabled; }
    void setScaled(bool scaled) { mScaled = scaled; }
    void setThumbLimited(bool limited);
    void setThumbOffsets(const ThumbOffsets& offsets) { mThumbOffsets = offsets; }
    void setAsymmetricThumb(bool asymmetric) { mAsymmetricThumb = asymmetric; }
    // Clamped to [0, 100] (not-a-number gives 0).
    void setValue(float value);
    // Adds the step on every tick of a timer of the period; past 100 it
    // raises the animation callback and counts from 0 again.
    void startAnimation(int step, int period);
    void stopAnimation();

    float value() const { return mValue; }
    int extent() const { return mExtent; }
    QRect drawnHousing() const { return mDrawnHousing; }
    QRect drawnTrack() const { return mDrawnTrack; }
    QRect drawnThumb() const { return mDrawnThumb; }
    QPixmap visibleProgress() const { return mVisibleProgress; }
    bool animating() const { return mTimerId != -1; }

    // The percentage of a widget-local touch position (0 when the touch
    // size along the axis is not positive: no touch).
    int touchValue(const QPoint& position) const;
    // The clock-sweep fill polygon of the value over the progress image.
    QPolygon sweepPolygon() const;

protected:
    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void refreshTheme() override;

private:
    void computeExtent();
    void relayout();
    QRect placePart(QRect rect, bool thumb) const;
    QPixmap circularPixmap() const;
    QString id() const;
    bool touchable() const;

    float mValue = 0.0f;
    int mOrientation = 0;
    ThumbOffsets mThumbOffsets{};
    bool mTouchEnabled = false;
    bool mCircular = false;
    int mTimerId = -1;
    QPixmap mHousing;
    QPixmap mProgress;
    QPixmap mThumb;
    QPixmap mVisibleProgress;
    int mStep = 0;
    int mLeftToRight = 0, mRightToLeft = 0, mBottomToTop = 0, mTopToBottom = 0;
    int mExtent = 0;
    bool mScaled = false;
    bool mAsymmetricThumb = false;
    bool mThumbLimited = false;
    QRect mHousingRect, mProgressRect, mThumbRect;
    QRect mThumbGivenRect;
    ImageRef mHousingUrl, mProgressUrl, mThumbUrl;
    QRect mDrawnHousing, mDrawnTrack, mDrawnThumb;
    int mTouchWidth = 0, mTouchHeight = 0;
};

}  // namespace vz_widgets
