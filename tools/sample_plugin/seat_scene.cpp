// A seat seen from the side with the heat of its cushion: three wavy lines
// above the seat, lit by the "heat" level (0 off, 1 to 3). Values come from
// the screen logic as named integers.

#include <QPainter>
#include <QPainterPath>

#include "widgets/external_widget.h"

namespace {

class SeatScene : public IExternalWidget {
public:
    explicit SeatScene(core_widget::Widget* parent) : IExternalWidget(parent) { resize(360, 64); }

    void reservedOperation() override {}

    int setIntProperty(const QString& name, int value) override {
        if (name != QLatin1String("heat")) return 0;
        mHeat = qBound(0, value, 3);
        update();
        return 0;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal scale = height() / 64.0;
        painter.scale(scale, scale);

        // Cushion and backrest.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(200, 210, 220));
        painter.drawRoundedRect(QRectF(12, 44, 40, 10), 4, 4);
        painter.drawRoundedRect(QRectF(10, 8, 10, 40), 4, 4);

        // The heat lines, lit from the left up to the level.
        for (int line = 0; line < 3; ++line) {
            QPainterPath wave;
            const qreal x = 28 + line * 9;
            wave.moveTo(x, 40);
            wave.cubicTo(x - 5, 32, x + 5, 26, x, 18);
            painter.setPen(QPen(line < mHeat ? QColor(240, 120, 40) : QColor(90, 110, 130), 3, Qt::SolidLine,
                                Qt::RoundCap));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(wave);
        }
    }

private:
    int mHeat = 0;
};

}  // namespace

// Needs a widget parent; anything else gives no widget.
extern "C" TALVO_EXPORT IExternalWidget* CreateExternalWidget(QObject* parent) {
    auto* widget = dynamic_cast<core_widget::Widget*>(parent);
    return widget ? new SeatScene(widget) : nullptr;
}
