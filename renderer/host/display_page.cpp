/*
 * Switches a page between holding its display directly and holding a graphics view that draws the
 * display scaled down, and finds displays and screen positions in either state. The display moves
 * between the two: it is taken out of the scroll area and put behind a proxy in the view's scene,
 * and comes back by the reverse path. While scaled, the view recomputes its transform whenever its
 * own size or the proxy's geometry changes.
 */
#include "renderer/host/display_page.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QPolygonF>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTransform>

#include <algorithm>
#include <cmath>

#include "renderer/host/geometry_keepers.h"

namespace host {

QWidget* DisplayOfPage(QWidget* page) {
    // Checked before the plain QScrollArea, because a scaled page's widget() is the view and not
    // the display.
    if (auto* area = qobject_cast<ScrollArea*>(page)) return area->display();
    if (auto* area = qobject_cast<QScrollArea*>(page); area != nullptr && area->widget() != nullptr)
        return area->widget();
    return page;
}

// The smaller of the two ratios wins, capped at 1: 1600x1000 in 800x600 gives min(1, 0.5, 0.6) =
// 0.5, so 800x500. An empty size comes back unchanged, which also avoids dividing by zero; other
// results are at least 1 pixel each way.
QSize ScaledToFit(const QSize& size, const QSize& room) {
    if (size.width() <= 0 || size.height() <= 0) return size;
    const double scale = std::min({1.0, static_cast<double>(room.width()) / size.width(),
                                   static_cast<double>(room.height()) / size.height()});
    return QSize(std::max(1, static_cast<int>(std::floor(size.width() * scale))),
                 std::max(1, static_cast<int>(std::floor(size.height() * scale))));
}

QRect ScreenRectOf(const QWidget* widget, const QRect& rect) {
    if (widget == nullptr) return QRect();
    const QWidget* top = widget->window();
    QGraphicsProxyWidget* proxy = top->graphicsProxyWidget();
    if (proxy == nullptr || proxy->scene() == nullptr || proxy->scene()->views().isEmpty())
        return QRect(widget->mapToGlobal(rect.topLeft()), rect.size());
    const QGraphicsView* view = proxy->scene()->views().first();
    const QRectF inTop(widget->mapTo(top, rect.topLeft()), rect.size());
    const QRectF inView = view->viewportTransform().mapRect(proxy->sceneTransform().mapRect(inTop));
    // Edges are rounded, not the width: at scale 0.5 a span from 3 to 6 maps to 1.5 and 3, giving
    // 2 to 3, so neighbouring rectangles still share an edge.
    const QPoint topLeft(qRound(inView.left()), qRound(inView.top()));
    const QPoint end(qRound(inView.right()), qRound(inView.bottom()));
    return QRect(view->viewport()->mapToGlobal(topLeft), QSize(end.x() - topLeft.x(), end.y() - topLeft.y()));
}

ScaledDisplayView::ScaledDisplayView(QWidget* display, QWidget* parent) : QGraphicsView(parent), mDisplay(display) {
    setObjectName(QStringLiteral("ScaledDisplayView"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Pictures and text drawn smaller stay smooth.
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    auto* scene = new QGraphicsScene(this);
    setScene(scene);
    if (display == nullptr) return;
    // The proxy takes the widget where it stands: the display's top left is
    // the scene's origin.
    display->move(0, 0);
    mProxy = scene->addWidget(display);
    connect(mProxy, &QGraphicsWidget::geometryChanged, this, &ScaledDisplayView::fit);
    fit();
}

ScaledDisplayView::~ScaledDisplayView() = default;

QWidget* ScaledDisplayView::release() {
    QWidget* display = mDisplay;
    if (mProxy != nullptr) {
        // Disconnected first, so that taking the widget out cannot call fit() midway.
        disconnect(mProxy, nullptr, this, nullptr);
        if (display != nullptr) display->hide();
        // A proxy deletes the widget it still holds, so the display must be out before the proxy
        // goes.
        mProxy->setWidget(nullptr);
        delete mProxy;
        mProxy = nullptr;
    }
    mDisplay = nullptr;
    return display;
}

void ScaledDisplayView::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    fit();
}

void ScaledDisplayView::fit() {
    if (mProxy == nullptr) return;
    const QSizeF size = mProxy->size();
    scene()->setSceneRect(QRectF(QPointF(0, 0), size));
    // An empty display keeps the previous transform, as the ratios below would divide by zero.
    if (size.width() <= 0 || size.height() <= 0) return;
    const QSize room = viewport()->size();
    const qreal scale = std::min({qreal(1), room.width() / size.width(), room.height() / size.height()});
    setTransform(QTransform::fromScale(scale, scale));
}

// ---- the page's two ways of showing its display ----

QWidget* ScrollArea::display() const { return mScaledView ? mScaledView->display() : widget(); }

bool ScrollArea::scaled() const { return !mScaledView.isNull(); }

qreal ScrollArea::scale() const { return mScaledView ? mScaledView->scale() : qreal(1); }

void ScrollArea::setScaled(bool scaled) {
    if (scaled == this->scaled()) return;
    if (scaled) {
        if (widget() == nullptr) return;
        // takeWidget leaves the display without a parent, as the scene's proxy requires.
        QWidget* display = takeWidget();
        auto* view = new ScaledDisplayView(display);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The view then follows the page's size, and each resize of it refits the display.
        setWidgetResizable(true);
        setWidget(view);
        mScaledView = view;
        return;
    }
    // Released before the view is deleted, since the view's scene would otherwise take the display
    // with it.
    QWidget* display = mScaledView->release();
    delete takeWidget();
    mScaledView = nullptr;
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    if (display != nullptr) setWidget(display);
}

}  // namespace host
