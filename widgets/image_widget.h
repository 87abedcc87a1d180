#pragma once
// One picture of a screen: a normal image, a focus image shown while the
// widget has focus (drawn over the normal one, which shows where the focus
// image is clear), an optional frame-by-frame focus animation, an optional
// rotation, and the press, release and drag handlers of a touchable widget.
// Every pixmap comes from the resource manager, so theme and skin changes
// apply.

#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

#include "widgets/core_widget.h"
#include "widgets/mouse_event_handlers.h"

namespace vz_widgets {

// An image address: the resource URL and the skin that may recolour it. A
// reference "is empty" when its URL is.
struct ImageRef {
    QString url;
    QString skin;
    bool empty() const { return url.isEmpty(); }
    friend bool operator==(const ImageRef& a, const ImageRef& b) { return a.url == b.url && a.skin == b.skin; }
};

// Touch handlers: see MouseHandlerSet.
class ImageWidget : public core_widget::Widget, public MouseHandlerSet {
    Q_OBJECT
    Q_PROPERTY(float rotation READ rotationProperty WRITE setRotationProperty)

public:
    explicit ImageWidget(QWidget* parent = nullptr);
    ~ImageWidget() override;

    // Stores all three references (empty ones too) and loads the normal image.
    void setImages(const ImageRef& normal, const ImageRef& focus, const ImageRef& drag);
    // Angle back to 0 (the rotated drawing stays); a non-empty reference
    // becomes the normal image; the normal image is loaded again.
    void setImageUrls(const ImageRef& normal);
    // Kind 0: as setImageUrls. Kind 1: as setFocusUrls. Other kinds: nothing.
    void setImage(const ImageRef& image, int kind);
    // A non-empty reference becomes the focus image; nothing is reloaded.
    void setFocusUrls(const ImageRef& focus);
    // Shows the pixmap; the current reference becomes empty.
    void setPixmap(const QPixmap& pixmap);
    double rotation() const { return mRotation; }
    // Resolves and appends the frames of the focus animation.
    void setFocusAnimation(const QStringList& frameUrls);

    ImageRef normalImage() const { return mNormal; }
    ImageRef focusImage() const { return mFocusImage; }
    ImageRef dragImage() const { return mDrag; }
    ImageRef currentImage() const { return mCurrent; }
    // The picture shown; a picture set is decoded when it is first drawn or
    // asked for here, so the pictures of widgets never shown (the hidden
    // parts of built screens) take neither the time nor the memory.
    QPixmap currentPixmap() const { return shownPixmap(); }
    bool animating() const { return mTimerId != -1; }
    // Whether the widget, as it stands, draws every pixel of its rectangle
    // without transparency: shown at full opacity, not rotated, its picture
    // (decoded here when it is still to be) without transparent pixels and
    // drawn over the whole rectangle. Masks and effects are the caller's.
    bool paintsOpaquely() const;
    // Lets a full-display picture go, as a hidden widget does, while the
    // widget cannot be seen (its view lies under an opaque one): it is
    // decoded again when the widget is next drawn. An icon stays.
    void letLargePictureGo();

    void onFocusChanged(bool focus) override;
    void refreshTheme() override;
    bool highlightPen(PenPair& pens) const override;

public slots:
    void setRotation(double angle);

protected:
    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // A hidden widget lets its full-display picture go (a screen hidden
    // after the start, the Android side's backdrop behind an application):
    // it is decoded again when the widget is next drawn.
    void hideEvent(QHideEvent* event) override;

private:
    void loadImage(const ImageRef& image);
    const QPixmap& shownPixmap() const;
    float rotationProperty() const { return static_cast<float>(mRotation); }
    void setRotationProperty(float angle) { setRotation(angle); }

    mutable QPixmap mPixmap;
    // mCurrent is found but not decoded into mPixmap yet.
    mutable bool mPending = false;
    QPixmap mOwnUnderFocus;  // the normal image under the focus image shown
    ImageRef mCurrent;
    ImageRef mNormal;
    ImageRef mFocusImage;
    ImageRef mDrag;
    double mRotation = 0.0;
    QVector<QPixmap> mPlayingFrames;
    int mTimerId = -1;
    int mFrameIndex = 0;
    bool mRotated = false;
    bool mHasFocusAnimation = false;
    QVector<QPixmap> mAnimationFrames;
};

}  // namespace vz_widgets
