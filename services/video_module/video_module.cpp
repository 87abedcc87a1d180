// The video module: the video player's playback through Qt Multimedia, in a
// shared library of its own that the player loads at its first play (see
// services/video_output.h). It links Qt and nothing of the program's.

#include <QMediaPlayer>
#include <QPalette>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>
#include <QWidget>

#include "services/video_output.h"

namespace {

// The sound output the platform's player builds its players with.
constexpr const char* kPlayerAudioSink = "QT_GSTREAMER_PLAYBIN_AUDIOSINK";

// How often a playing video tells its position: the end is found to two of
// these.
constexpr int kEndNotifyMs = 40;

std::string ReasonOf(const QMediaPlayer* player) { return player->errorString().toStdString(); }

class QtVideoOutput final : public vz::csm::VideoOutput {
public:
    QtVideoOutput(QWidget* layer, const vz::csm::VideoOutputEvents& events) : mEvents(events) {
        auto* fill = new QVBoxLayout(layer);
        fill->setContentsMargins(0, 0, 0, 0);
        mWidget = new QVideoWidget(layer);
        // The picture fills its area as the car's video plane does: a video
        // made for the area meets the area's edges on every side, without bands.
        mWidget->setAspectRatioMode(Qt::IgnoreAspectRatio);
        QPalette palette = mWidget->palette();
        palette.setColor(QPalette::Window, Qt::black);
        mWidget->setPalette(palette);
        mWidget->setAutoFillBackground(true);
        fill->addWidget(mWidget);
        // The guidance videos are pictures without sound: the player needs
        // no sound output, whose search for a sound server fails (and says
        // so) on a machine that runs none. A sink named by whoever started
        // the program stays.
        if (!qEnvironmentVariableIsSet(kPlayerAudioSink)) qputenv(kPlayerAudioSink, "fakesink");
        mPlayer = new QMediaPlayer(layer, QMediaPlayer::VideoSurface);
        mPlayer->setVideoOutput(mWidget.data());
        QMediaPlayer* player = mPlayer;
        QObject::connect(player, QOverload<QMediaPlayer::Error>::of(&QMediaPlayer::error), player,
                         [this, player] { mEvents.error(ReasonOf(player)); });
        // The picture of the end stays: the player pauses on the last frames
        // rather than run out, which would clear the picture.
        player->setNotifyInterval(kEndNotifyMs);
        QObject::connect(player, &QMediaPlayer::positionChanged, player, [this, player](qint64 position) {
            const qint64 duration = player->duration();
            if (duration <= 0 || position < duration - 2 * kEndNotifyMs ||
                player->state() != QMediaPlayer::PlayingState)
                return;
            player->pause();
            mEvents.ended();
        });
        QObject::connect(player, &QMediaPlayer::mediaStatusChanged, player,
                         [this, player](QMediaPlayer::MediaStatus status) {
                             if (status == QMediaPlayer::EndOfMedia)
                                 mEvents.ended();
                             else if (status == QMediaPlayer::InvalidMedia)
                                 mEvents.invalidMedia(ReasonOf(player));
                         });
    }
    // The picture and the player are the layer's children: they go with it,
    // or with this output when the layer is still there.
    ~QtVideoOutput() override {
        delete mPlayer.data();
        delete mWidget.data();
    }

    bool serviceAvailable() const override {
        return mPlayer != nullptr && mPlayer->availability() != QMultimedia::ServiceMissing;
    }
    void play(const QString& absolutePath) override {
        if (mPlayer == nullptr) return;
        mPlayer->setMedia(QUrl::fromLocalFile(absolutePath));
        mPlayer->play();
    }
    void stop() override {
        if (mPlayer == nullptr) return;
        mPlayer->stop();
        mPlayer->setMedia(QMediaContent());
    }

private:
    vz::csm::VideoOutputEvents mEvents;
    QPointer<QVideoWidget> mWidget;
    QPointer<QMediaPlayer> mPlayer;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) vz::csm::VideoOutput* talvo_make_video_output(
    QWidget* layer, const vz::csm::VideoOutputEvents& events) {
    return new QtVideoOutput(layer, events);
}
