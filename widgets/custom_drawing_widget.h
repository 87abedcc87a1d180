#pragma once
// A canvas for figures that screen logic draws itself: the logic registers a
// draw function, the widget calls it (with the function's own address as the
// handle) whenever the figures must be drawn again, and the function answers
// with polylines and polygons, which only that handle may add. Polygons are
// drawn below polylines, each list in the order added.

#include <QColor>
#include <QPainterPath>
#include <QPolygon>
#include <QString>
#include <QVector>
#include <cstdint>

#include "plix/screen/rhmi_types.h"
#include "widgets/core_widget.h"

namespace vz_widgets {

class CustomDrawingWidget : public core_widget::Widget {
    Q_OBJECT

public:
    using DrawFunction = plix::RhmiDrawFunction;

    struct Polyline {
        std::uint32_t colour;  // 0xRRGGBB; any alpha byte is ignored
        std::int16_t width;
        std::int16_t pointCount;
        QPainterPath path;
    };
    struct Polygon {
        QPolygon polygon;
        std::uint32_t colour;
    };

    explicit CustomDrawingWidget(QWidget* parent = nullptr);
    ~CustomDrawingWidget() override;

    // Stores both, then calls the function with its own address.
    void registerOnDraw(const QString& name, DrawFunction draw);
    // False for a foreign handle or no points; otherwise adds the polyline
    // through the points and repaints.
    bool drawLine(const void* handle, const plix::RhmiPoint* points, std::int16_t count, std::uint32_t colour,
                  std::int16_t width);
    // False for a foreign handle; otherwise adds the polygon of the points
    // (coordinates truncated; also with no points) and repaints.
    bool drawPolygon(const void* handle, const plix::RhmiPoint* points, std::int16_t count, std::uint32_t colour);
    // Empties the canvas and asks the draw function for the figures again.
    void invalidate();

    QString name() const { return mName; }
    const QVector<Polyline>& polylines() const { return mPolylines; }
    const QVector<Polygon>& polygons() const { return mPolygons; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool accepts(const void* handle) const;

    QString mName;
    DrawFunction mDraw = nullptr;
    QVector<Polyline> mPolylines;
    QVector<Polygon> mPolygons;
};

}  // namespace vz_widgets
