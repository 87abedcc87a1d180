// The volume overlay: a speaker on a small panel, struck through while muted,
// and below it, while the bar is in, a bar that shows the volume with the
// marks of its lower and upper limit. The screen logic drives it by the
// frames of its named animations: "audio_progress" (the volume, 0 to 1000),
// "SetMinLimit" (the lower limit, 0 to 1000), "SetMaxLimit" (1000 minus the
// upper limit), "Progress_Swap_On" (the bar coming in, 0 to 20: it fades in
// with it, and is gone at 0, once the logic has withdrawn it), "Mute_Swap_On"
// and "Unmute_Swap_On" (the muted or sounding speaker coming in, 0 to 20).

#include <QPainter>
#include <QPainterPath>

#include "widgets/external_widget.h"

namespace {

class VolumeOverlay : public IExternalWidget {
public:
    explicit VolumeOverlay(core_widget::Widget* parent) : IExternalWidget(parent) {
        resize(100, 376);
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
        // Drawn on a 220 wide plan, scaled to the widget's width; the bar takes
        // the height below the speaker.
        const qreal scale = width() / 220.0;
        painter.scale(scale, scale);
        const qreal height = this->height() / scale;
        const QColor white(240, 240, 240);
        const QColor panel(24, 28, 36, 225);

        // The speaker's panel stays while the overlay is shown.
        painter.setPen(Qt::NoPen);
        painter.setBrush(panel);
        painter.drawRoundedRect(QRectF(0, 0, 220, 120), 18, 18);

        // The speaker, struck through while the muted one is in.
        const bool muted = mMutedIn > mSoundIn;
        QPainterPath speaker;
        speaker.moveTo(70, 45);
        speaker.lineTo(88, 45);
        speaker.lineTo(112, 25);
        speaker.lineTo(112, 95);
        speaker.lineTo(88, 75);
        speaker.lineTo(70, 75);
        speaker.closeSubpath();
        painter.setBrush(white);
        painter.drawPath(speaker);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(white, 5, Qt::SolidLine, Qt::RoundCap));
        if (muted) {
            painter.drawLine(QPointF(124, 44), QPointF(152, 76));
            painter.drawLine(QPointF(152, 44), QPointF(124, 76));
        } else {
            painter.drawArc(QRectF(100, 38, 34, 44), -50 * 16, 100 * 16);
            painter.drawArc(QRectF(100, 24, 54, 72), -50 * 16, 100 * 16);
        }

        // The bar on its panel, from the bottom up, fading in as it comes and
        // out as it goes.
        if (mBarIn == 0) return;
        painter.setOpacity(mBarIn / 20.0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(panel);
        painter.drawRoundedRect(QRectF(0, 128, 220, height - 128), 18, 18);
        const QRectF track(90, 146, 40, height - 164);
        painter.setBrush(QColor(60, 70, 90));
        painter.drawRoundedRect(track, 12, 12);
        const int shown = muted ? 0 : mVolume;
        const qreal level = track.height() * shown / 1000.0;
        painter.setBrush(QColor(64, 150, 255));
        painter.drawRoundedRect(QRectF(track.left(), track.bottom() - level, track.width(), level), 12, 12);
        // The limits: a mark across the bar at each.
        painter.setPen(QPen(white, 3));
        const auto markAt = [&](int perMille) {
            const qreal y = track.bottom() - track.height() * perMille / 1000.0;
            painter.drawLine(QPointF(track.left() - 12, y), QPointF(track.right() + 12, y));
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
