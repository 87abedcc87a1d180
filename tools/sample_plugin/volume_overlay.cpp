// The volume overlay: a speaker on a small panel, struck through while muted,
// and round it, while the bar is in, a round bar that shows the volume with
// the marks of its lower and upper limit. The screen logic drives it by the
// frames of its named animations: "audio_progress" (the volume, 0 to 1000),
// "SetMinLimit" (the lower limit, 0 to 1000), "SetMaxLimit" (1000 minus the
// upper limit), "Progress_Swap_On" (the bar coming in, 0 to 20: it fades in
// with it, and is gone at 0, once the logic has withdrawn it), "Mute_Swap_On"
// and "Unmute_Swap_On" (the muted or sounding speaker coming in, 0 to 20).

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cmath>

#include "widgets/external_widget.h"

namespace {

class VolumeOverlay : public IExternalWidget {
public:
    explicit VolumeOverlay(core_widget::Widget* parent) : IExternalWidget(parent) {
        resize(100, 72);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void reservedOperation() override {}

    int setIntProperty(const QString& name, int value) override {
        if (name == QLatin1String("audio_progress")) {
            mVolume = qBound(0, value, 1000);
        } else if (name == QLatin1String("SetMinLimit")) {
            mMinLimit = qBound(0, value, 1000);
        } else if (name == QLatin1String("SetMaxLimit")) {
            mMaxLimit = qBound(0, value, 1000);
        } else if (name == QLatin1String("Progress_Swap_On")) {
            mBarIn = qBound(0, value, 20);
        } else if (name == QLatin1String("Mute_Swap_On")) {
            mMutedIn = qBound(0, value, 20);
        } else if (name == QLatin1String("Unmute_Swap_On")) {
            mSoundIn = qBound(0, value, 20);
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
        const QColor white(240, 240, 240);
        const QColor panel(24, 28, 36, 225);

        // The panel stays while the overlay is shown.
        painter.setPen(Qt::NoPen);
        painter.setBrush(panel);
        painter.drawRoundedRect(QRectF(rect()), 14, 14);
        // The rest is drawn on a 100 x 100 plan, the largest square of the
        // widget, in its middle.
        const qreal side = qMin(width(), height());
        painter.translate((width() - side) / 2, (height() - side) / 2);
        painter.scale(side / 100.0, side / 100.0);
        const QPointF centre(50, 50);

        // The speaker, struck through while the muted one is in.
        const bool muted = mMutedIn > mSoundIn;
        QPainterPath speaker;
        speaker.moveTo(29, 43);
        speaker.lineTo(37, 43);
        speaker.lineTo(49, 33);
        speaker.lineTo(49, 67);
        speaker.lineTo(37, 57);
        speaker.lineTo(29, 57);
        speaker.closeSubpath();
        painter.setBrush(white);
        painter.drawPath(speaker);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(white, 3, Qt::SolidLine, Qt::RoundCap));
        if (muted) {
            painter.drawLine(QPointF(56, 42), QPointF(70, 58));
            painter.drawLine(QPointF(70, 42), QPointF(56, 58));
        } else {
            painter.drawArc(QRectF(42, 38, 18, 24), -50 * 16, 100 * 16);
            painter.drawArc(QRectF(42, 30, 30, 40), -50 * 16, 100 * 16);
        }

        // The bar round the speaker, clockwise from its lower left end to its
        // lower right one, fading in as it comes and out as it goes.
        if (mBarIn == 0) return;
        painter.setOpacity(mBarIn / 20.0);
        constexpr qreal kStart = 225;  // degrees, counter-clockwise from 3 o'clock
        constexpr qreal kSweep = 270;
        const QRectF ring(centre.x() - 40, centre.y() - 40, 80, 80);
        painter.setPen(QPen(QColor(60, 70, 90), 8, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(ring, static_cast<int>(kStart * 16), static_cast<int>(-kSweep * 16));
        const int shown = muted ? 0 : mVolume;
        if (shown > 0) {
            painter.setPen(QPen(QColor(64, 150, 255), 8, Qt::SolidLine, Qt::RoundCap));
            painter.drawArc(ring, static_cast<int>(kStart * 16), -static_cast<int>(kSweep * 16 * shown / 1000));
        }
        // The limits: a mark across the bar at each.
        painter.setPen(QPen(white, 2.5));
        const auto markAt = [&](int perMille) {
            const qreal angle = qDegreesToRadians(kStart - kSweep * perMille / 1000.0);
            const QPointF along(std::cos(angle), -std::sin(angle));
            painter.drawLine(centre + along * 33, centre + along * 47);
        };
        if (mMinLimit > 0) markAt(mMinLimit);
        if (mMaxLimit > 0) markAt(1000 - mMaxLimit);
    }

private:
    int mVolume = 0;
    int mMinLimit = 0;
    int mMaxLimit = 0;
    int mBarIn = 0;
    int mMutedIn = 0;
    int mSoundIn = 0;
};

}  // namespace

// Needs a widget parent; anything else gives no widget.
extern "C" TALVO_EXPORT IExternalWidget* CreateExternalWidget(QObject* parent) {
    auto* widget = dynamic_cast<core_widget::Widget*>(parent);
    return widget ? new VolumeOverlay(widget) : nullptr;
}
