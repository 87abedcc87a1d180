/*
 * Records the lines and polygons that a registered draw function supplies and replays them on each
 * paint. The function receives its own address as a handle and must pass it back with each shape.
 * registerOnDraw() and invalidate() run the function; paintEvent() reads only the stored lists, so
 * a repaint does not call it.
 */
#include "widgets/custom_drawing_widget.h"

#include <QPainter>
#include <cmath>

namespace vz_widgets {

namespace {

// Sets the alpha byte to full: 0x00ff00 becomes 0xff00ff00.
QColor Opaque(std::uint32_t rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb | 0xff000000u)); }

void* HandleOf(CustomDrawingWidget::DrawFunction draw) { return reinterpret_cast<void*>(draw); }

}  // namespace

CustomDrawingWidget::CustomDrawingWidget(QWidget* parent) : core_widget::Widget(parent) {}

CustomDrawingWidget::~CustomDrawingWidget() = default;

// Without a registered function every handle is refused, null included.
bool CustomDrawingWidget::accepts(const void* handle) const { return mDraw && handle == HandleOf(mDraw); }

void CustomDrawingWidget::registerOnDraw(const QString& name, DrawFunction draw) {
    mName = name;
    // Must be set before the call below, or accepts() would refuse the shapes the function draws
    // during it.
    mDraw = draw;
    if (draw) draw(HandleOf(draw));
}

bool CustomDrawingWidget::drawLine(const void* handle, const plix::RhmiPoint* points, std::int16_t count,
                                   std::uint32_t colour, std::int16_t width) {
    // One point is enough to be accepted, but its path has no segment.
    if (!accepts(handle) || count <= 0 || !points) return false;
    QPainterPath path(QPointF(points[0].x, points[0].y));
    for (int i = 1; i < count; ++i) path.lineTo(points[i].x, points[i].y);
    mPolylines.append({colour, width, count, path});
    update();
    return true;
}

bool CustomDrawingWidget::drawPolygon(const void* handle, const plix::RhmiPoint* points, std::int16_t count,
                                      std::uint32_t colour) {
    if (!accepts(handle)) return false;
    QPolygon polygon;
    // Null points or a count of 0 or less store an empty polygon and still return true, unlike
    // drawLine(). Coordinates are cut to whole pixels here.
    for (int i = 0; points && i < count; ++i)
        polygon << QPoint(static_cast<int>(points[i].x), static_cast<int>(points[i].y));
    mPolygons.append({polygon, colour});
    update();
    return true;
}

void CustomDrawingWidget::invalidate() {
    // The lists are emptied first because the function appends its shapes anew; otherwise they
    // would pile up with each call.
    mPolylines.clear();
    mPolygons.clear();
    if (mDraw) mDraw(HandleOf(mDraw));
}

void CustomDrawingWidget::paintEvent(QPaintEvent*) {
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Polygons are painted before polylines, so lines lie on top whatever the order of the
        // draw calls.
        for (const Polygon& item : mPolygons) {
            const QColor colour = Opaque(item.colour);
            painter.setBrush(colour);
            painter.setPen(colour);
            painter.drawPolygon(item.polygon, Qt::OddEvenFill);
        }
        // A polyline is a stroke only: the last polygon's fill stays out of it.
        painter.setBrush(Qt::NoBrush);
        for (const Polyline& item : mPolylines) {
            painter.setPen(QPen(Opaque(item.colour), item.width));
            painter.drawPath(item.path);
        }
    }
    paintDebugHighlight();
}

}  // namespace vz_widgets
