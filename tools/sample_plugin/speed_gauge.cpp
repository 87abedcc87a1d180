// A round speed gauge: a dial with ticks every 20 km/h up to 240, a needle at
// the "speed" value and the value in digits below the hub. Values come from
// the screen logic as named integers ("speed", "max").

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include "widgets/external_widget.h"

namespace {

class SpeedGauge : public IExternalWidget {
public:
    explicit SpeedGauge(core_widget::Widget* parent) : IExternalWidget(parent) { resize(180, 180); }

    void reservedOperation() override {}

    int setIntProperty(const QString& name, int value) override {
        if (name == QLatin1String("speed")) {
            mSpeed = value;
        } else if (name == QLatin1String("max") && value > 0) {
            mMax = value;
        } else {
            return 0;
        }
        update();
        return 0;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal side = qMin(width(), height());
        painter.translate(width() / 2.0, height() / 2.0);
        painter.scale(side / 200.0, side / 200.0);

        painter.setPen(QPen(QColor(90, 110, 130), 4));
        painter.setBrush(QColor(20, 28, 36));
        painter.drawEllipse(QPointF(0, 0), 94, 94);

        // The dial runs over 270 degrees, from bottom left to bottom right.
        const auto angleOf = [this](qreal value) { return -225.0 + 270.0 * qBound<qreal>(0, value, mMax) / mMax; };
        painter.setPen(QPen(QColor(200, 210, 220), 2));
        for (int tick = 0; tick <= mMax; tick += 20) {
            painter.save();
            painter.rotate(angleOf(tick) + 90.0);
            painter.drawLine(QPointF(0, -84), QPointF(0, tick % 60 == 0 ? -70 : -76));
            painter.restore();
        }

        painter.save();
        painter.rotate(angleOf(mSpeed) + 90.0);
        QPainterPath needle;
        needle.moveTo(-4, 10);
        needle.lineTo(0, -78);
        needle.lineTo(4, 10);
        needle.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(230, 60, 40));
        painter.drawPath(needle);
        painter.restore();

        painter.setBrush(QColor(200, 210, 220));
        painter.drawEllipse(QPointF(0, 0), 7, 7);
        painter.setPen(QColor(240, 240, 240));
        QFont font = painter.font();
        font.setPixelSize(24);
        painter.setFont(font);
        painter.drawText(QRectF(-60, 28, 120, 30), Qt::AlignCenter, QString::number(mSpeed));
    }

private:
    int mSpeed = 0;
    int mMax = 240;
};

}  // namespace

// Needs a widget parent; anything else gives no widget.
extern "C" TALVO_EXPORT IExternalWidget* CreateExternalWidget(QObject* parent) {
    auto* widget = dynamic_cast<core_widget::Widget*>(parent);
    return widget ? new SpeedGauge(widget) : nullptr;
}
