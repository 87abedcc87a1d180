#pragma once
// A display's page in the host window shows the display at its own size, the
// page scrolling where it is smaller, or, for a display larger than the
// screen leaves room for, scaled down to fit the page (host::ScrollArea::
// setScaled): every part of it in view, drawn and touched through a graphics
// view whose proxy hands each press, move and release to the widget under it,
// at that widget's own coordinates.

#include <QGraphicsView>
#include <QPointer>
#include <QRect>
#include <QSize>

class QGraphicsProxyWidget;
class QScrollArea;

namespace host {

// The display a page shows: a host::ScrollArea's display, the widget of any
// other scroll area, the page itself otherwise.
QWidget* DisplayOfPage(QWidget* page);

// The size a display of `size` takes scaled to fit `room` (never enlarged):
// the largest whole size of its shape that `room` holds.
QSize ScaledToFit(const QSize& size, const QSize& room);

// A rectangle of a widget of a display, on the screen: through the page's
// scaling when its display is shown scaled.
QRect ScreenRectOf(const QWidget* widget, const QRect& rect);

// The graphics view that shows a display scaled to fit it (never enlarged),
// at its top left.
class ScaledDisplayView : public QGraphicsView {
    Q_OBJECT

public:
    // Takes the display (a widget without parent) into its scene.
    explicit ScaledDisplayView(QWidget* display, QWidget* parent = nullptr);
    ~ScaledDisplayView() override;

    // The display, null once it has gone.
    QWidget* display() const { return mDisplay; }
    // Hands the display back out of the scene, as a widget without parent.
    QWidget* release();
    // The factor the display is drawn at (1 at its own size).
    qreal scale() const { return transform().m11(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();

    QPointer<QWidget> mDisplay;
    QGraphicsProxyWidget* mProxy = nullptr;
};

}  // namespace host
