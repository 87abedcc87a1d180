#pragma once
// The process-wide holder of the safety icon's two images and of the widget
// that shows them, and that widget. Main thread only.

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include "app/singleton.h"

class QEvent;
class QPaintEvent;

namespace plix {

// A plain widget that paints one image into a rectangle given at
// construction, taken in the widget's own coordinates. On the target the icon
// lies on a layer above every screen; here it stays above its siblings: when
// a sibling is added or restacked (a view shown later), it raises itself again.
class ImageWidget : public QWidget {
public:
    ImageWidget(QWidget* parent, QRect rect);
    ~ImageWidget() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

    void setImage(const QImage& image) { mImage = image; }
    const QImage& image() const { return mImage; }
    QRect imageRect() const { return mRect; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void watchSibling(QObject* sibling);

    QImage mImage;
    QRect mRect;
};

class PixMap : public Singleton<PixMap> {
public:
    // Built on first use, on the main thread.
    static PixMap& instance();

    QImage firstImage;   // shown for icon 1
    QImage secondImage;  // shown for any other icon
    // Null until the display is created; the widget belongs to its Qt parent,
    // so the pointer clears itself when the parent deletes it.
    QPointer<ImageWidget> widget;

private:
    PixMap() = default;
};

}  // namespace plix
