#include "widgets/image_widget.h"

#include <QPainter>
#include <QTimerEvent>

#include "widgets/resource_manager.h"

namespace vz_widgets {

namespace {

// The whole focus animation runs in about this long.
constexpr int kAnimationMs = 700;

}  // namespace

ImageWidget::ImageWidget(QWidget* parent) : core_widget::Widget(parent), MouseHandlerSet(this) {}

ImageWidget::~ImageWidget() = default;

void ImageWidget::setImages(const ImageRef& normal, const ImageRef& focus, const ImageRef& drag) {
    mNormal = normal;
    mFocusImage = focus;
    mDrag = drag;
    loadImage(mNormal);
}

void ImageWidget::setImageUrls(const ImageRef& normal) {
    mRotation = 0.0;
    if (!normal.empty()) mNormal = normal;
    loadImage(mNormal);
}

void ImageWidget::setImage(const ImageRef& image, int kind) {
    if (kind == 0)
        setImageUrls(image);
    else if (kind == 1)
        setFocusUrls(image);
}

void ImageWidget::setFocusUrls(const ImageRef& focus) {
    if (!focus.empty()) mFocusImage = focus;
}

void ImageWidget::setPixmap(const QPixmap& pixmap) {
    mPixmap = pixmap;
    mPending = false;
    mCurrent = ImageRef();
    mOwnUnderFocus = QPixmap();
    update();
}

void ImageWidget::setRotation(double angle) {
    mRotation = angle;
    mRotated = true;
    update();
}

void ImageWidget::setFocusAnimation(const QStringList& frameUrls) {
    core_widget::ResourceManager* manager = resourceManager();
    for (const QString& url : frameUrls)
        mAnimationFrames.append(core_widget::LoadPicture(manager->resourcePath(url)));
    mHasFocusAnimation = true;
}

void ImageWidget::loadImage(const ImageRef& image) {
    if (!image.empty()) {
        // A picture that is not there is reported now; one that is is decoded
        // when it is first drawn.
        mPixmap = QPixmap();
        mPending = !resourceManager()->findResource(image.url).isEmpty();
        mCurrent = image;
        // The focus picture is drawn over the widget's own: what it leaves
        // clear shows the control's own picture (its glyph, its state).
        const bool focusLook = focus() && image == mFocusImage && !(mFocusImage == mNormal) && !mNormal.empty();
        mOwnUnderFocus = focusLook ? resourceManager()->pixmap(mNormal.url, mNormal.skin) : QPixmap();
    }
    update();
}

const QPixmap& ImageWidget::shownPixmap() const {
    if (mPending) {
        mPending = false;
        mPixmap = resourceManager()->pixmap(mCurrent.url, mCurrent.skin);
    }
    return mPixmap;
}

bool ImageWidget::paintsOpaquely() const {
    if (mRotated || effectiveOpacity() < 1.0 || width() <= 0 || height() <= 0) return false;
    const QPixmap& shown = shownPixmap();
    // A decoded picture whose pixels are all opaque has no alpha channel.
    if (shown.isNull() || shown.hasAlphaChannel()) return false;
    if (stretchImages()) return true;
    // Drawn at its own size from the top left corner.
    return shown.devicePixelRatioF() == 1.0 && shown.width() >= width() && shown.height() >= height();
}

void ImageWidget::hideEvent(QHideEvent* event) {
    core_widget::Widget::hideEvent(event);
    letLargePictureGo();
}

void ImageWidget::letLargePictureGo() {
    if (mPending || mCurrent.empty() || !core_widget::ResourceManager::isLargePicture(mPixmap)) return;
    mPixmap = QPixmap();
    mPending = true;
    resourceManager()->dropUnshown();
}

void ImageWidget::onFocusChanged(bool focus) {
    if (!focus) {
        loadImage(mNormal);
        return;
    }
    // An animation without frames shows the focus image like no animation.
    if (!mHasFocusAnimation || mAnimationFrames.isEmpty()) {
        loadImage(mFocusImage.empty() ? mNormal : mFocusImage);
        return;
    }
    mPlayingFrames = mAnimationFrames;
    // A new run replaces the one in progress: its timer must not live on.
    if (mTimerId != -1) killTimer(mTimerId);
    mTimerId = startTimer(kAnimationMs / mAnimationFrames.size(), Qt::CoarseTimer);
}

void ImageWidget::timerEvent(QTimerEvent* event) {
    if (event->timerId() != mTimerId) return;
    if (mFrameIndex >= mPlayingFrames.size()) {
        killTimer(mTimerId);
        mFrameIndex = 0;
        mTimerId = -1;
        return;
    }
    if (mFrameIndex == mPlayingFrames.size() - 1) emit animFocus();
    mPixmap = mPlayingFrames.at(mFrameIndex);
    mPending = false;
    mCurrent = ImageRef();
    mOwnUnderFocus = QPixmap();
    update();
    ++mFrameIndex;
}

void ImageWidget::refreshTheme() { loadImage(mCurrent); }

bool ImageWidget::highlightPen(PenPair& pens) const {
    return highlightPenIn(pens, Qt::yellow);
}

void ImageWidget::mousePressEvent(QMouseEvent* event) { handlePress(event); }

void ImageWidget::mouseReleaseEvent(QMouseEvent* event) { handleRelease(event); }

void ImageWidget::mouseMoveEvent(QMouseEvent* event) { handleMove(event); }

void ImageWidget::paintEvent(QPaintEvent*) {
    if (!shownPixmap().isNull()) {
        QPainter painter(this);
        painter.setOpacity(effectiveOpacity());
        if (mRotated) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
            painter.translate(width() / 2, height() / 2);
            painter.rotate(mRotation);
            const QPoint centre = mPixmap.rect().center();
            painter.drawPixmap(-centre.x(), -centre.y(), mPixmap);
        } else if (stretchImages()) {
            if (!mOwnUnderFocus.isNull()) painter.drawPixmap(rect(), mOwnUnderFocus);
            painter.drawPixmap(rect(), mPixmap);
        } else {
            if (!mOwnUnderFocus.isNull()) painter.drawPixmap(0, 0, mOwnUnderFocus);
            painter.drawPixmap(0, 0, mPixmap);
        }
    }
    paintDebugHighlight();
}

}  // namespace vz_widgets
