#include "services/video_player.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMediaPlayer>
#include <QPalette>
#include <QScreen>
#include <QThread>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>
#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <optional>

#include "app/calibration/brand_model.h"
#include "app/event_loop.h"
#include "app/log.h"
#include "app/regular_file.h"
#include "app/store/shared_bindables.h"
#include "hmi/controller/zerm_services.h"
#include "vehicle/link/image_display_desktop.h"
#include "widgets/core_widget.h"

namespace vz::csm {

namespace {

const plix::Logger& PlayerLog() {
    static const plix::Logger logger("VideoPlayer");
    return logger;
}

// The right-hand-drive layout sits this much further right on the display.
constexpr int kRightHandDriveShift = 390;

bool OnQtThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}

// The area on the desktop without a display window: scaled down to fit the
// screen.
QRect DesktopGeometry(const VideoArea& area) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return QRect(area.x, area.y, area.width, area.height);
    const QRect available = screen->availableGeometry();
    return VideoPlayer::PlaceOnDisplay(area, available.size()).translated(available.topLeft());
}

// The sound output the platform's player builds its players with.
constexpr const char* kPlayerAudioSink = "QT_GSTREAMER_PLAYBIN_AUDIOSINK";

// The centre display's window, where the videos play.
constexpr int kVideoDisplay = 0;
// The mode of the park-assist guidance videos.
constexpr int kGuidanceMode = 0;
// The layer's "ZOrder" over every view.
constexpr int kOverEveryView = INT_MAX;

// The "ZOrder" of the display's direct child (a view) that holds the widget
// with the "id", or nothing when no view of the display holds it.
std::optional<int> ViewZOrderOf(QWidget* display, const QString& id) {
    for (QWidget* view : display->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (view->property("ZOrder").isNull()) continue;
        for (const QWidget* widget : view->findChildren<QWidget*>())
            if (widget->property("id").toString() == id) return view->property("ZOrder").toInt();
    }
    return std::nullopt;
}

// How often a playing video tells its position: the end is found to two of
// these.
constexpr int kEndNotifyMs = 40;

}  // namespace

VideoPlayer& VideoPlayer::getInstance() {
    static VideoPlayer player;
    return player;
}

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() {
    plix::ThreadLoop* thread = nullptr;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        thread = mThread.get();
    }
    if (thread) thread->stop(true);
}

QRect VideoPlayer::PlaceOnDisplay(const VideoArea& area, const QSize& display) {
    // Each direction on its own: a display smaller than the area in both
    // stands for the whole screen the area was made for, and the picture
    // covers it edge to edge (the desktop's displays differ from the car's
    // by a few per cent in their proportions, not enough to see).
    const double sx = std::min(1.0, double(display.width()) / (area.x + area.width));
    const double sy = std::min(1.0, double(display.height()) / (area.y + area.height));
    const int left = int(std::lround(area.x * sx));
    const int top = int(std::lround(area.y * sy));
    return QRect(left, top, int(std::lround((area.x + area.width) * sx)) - left,
                 int(std::lround((area.y + area.height) * sy)) - top);
}

VideoArea VideoPlayer::AreaFor(bool rightHandDrive, bool hasDisplayConfigField0) {
    VideoArea area;
    if (rightHandDrive) area.x += kRightHandDriveShift;
    area.hasDisplayConfigField0 = hasDisplayConfigField0;
    return area;
}

void VideoPlayer::playVideo(const std::string& path, int mode, bool prefixAnimationsFolder) {
    if (path.empty()) {
        PlayerLog().log("Video File Empty");
        std::lock_guard<std::mutex> lock(mMutex);
        mPlaying = false;
        return;
    }
    const std::string file = prefixAnimationsFolder ? "Animations/" + path : path;
    const VideoArea area = AreaFor(Services().isRightHandDrive(), vz::BrandModel::hasDisplayConfigField0());
    PlayerLog().log("playVideo", file, mode);
    std::uint64_t request = 0;
    plix::ThreadLoop* thread = nullptr;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        request = ++mRequest;
        mPlaying = true;
        mFile = file;
        mMode = mode;
        mArea = area;
        mError.clear();
        if (!mThread) mThread = std::make_unique<plix::ThreadLoop>("Video Play");
        if (!mThread->isStarted()) mThread->start();
        thread = mThread.get();
    }
    // Counted until the job has run, or until it is dropped unrun (a loop
    // stopped meanwhile).
    ++mPendingJobs;
    std::shared_ptr<void> pending(nullptr, [this](void*) { --mPendingJobs; });
    thread->post([this, request, pending] {
        // The background item and the Qt player belong to the main loop.
        plix::PostToMainLoop([this, request, pending]() mutable {
            ApaBackgroundMode.set(2);
            start(request);
            pending.reset();
        });
    });
}

void VideoPlayer::placeGuidanceVideosOver(const std::string& screenId) {
    std::lock_guard<std::mutex> lock(mMutex);
    mGuidanceOver = screenId;
}

void VideoPlayer::stopVideo() {
    PlayerLog().log("stopVideo");
    {
        std::lock_guard<std::mutex> lock(mMutex);
        ++mRequest;
        mPlaying = false;
    }
    if (OnQtThread())
        halt();
    else
        plix::PostToMainLoop([this] { halt(); });
}

bool VideoPlayer::isPlaying() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mPlaying;
}

std::string VideoPlayer::currentFile() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mFile;
}

int VideoPlayer::currentMode() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mMode;
}

VideoArea VideoPlayer::currentArea() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mArea;
}

std::string VideoPlayer::lastError() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mError;
}

void VideoPlayer::start(std::uint64_t request) {
    std::string file;
    VideoArea area;
    int mode = 0;
    std::string overScreen;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (request != mRequest) return;  // stopped or replaced meanwhile
        file = mFile;
        area = mArea;
        mode = mMode;
        overScreen = mGuidanceOver;
    }
    const QFileInfo info(QString::fromStdString(file));
    // Only a regular file goes to the platform's player; a FIFO is looked at
    // without waiting for a writer.
    FileRead state = FileRead::Ok;
    std::string why;
    const int fd = OpenRegularFile(file, &state, &why);
    if (fd < 0) {
        finish(request, state == FileRead::Missing ? "File not found: " + file
                                                   : "File cannot be read: " + file + " (" + why + ")");
        return;
    }
    ::close(fd);
    QWidget* display = LookUpDisplayWindow(kVideoDisplay);
    ensurePlayer(display);
    if (mPlayer->availability() == QMultimedia::ServiceMissing) {
        finish(request, "No media service available");
        return;
    }
    mShown = request;
    mLayer->setGeometry(display != nullptr ? PlaceOnDisplay(area, display->size()) : DesktopGeometry(area));
    mLayer->show();
    stackLayer(display, mode, overScreen);
    mPlayer->setMedia(QUrl::fromLocalFile(info.absoluteFilePath()));
    mPlayer->play();
}

void VideoPlayer::halt() {
    if (mPlayer == nullptr || mLayer == nullptr) return;
    mShown = 0;
    mPlayer->stop();
    mPlayer->setMedia(QMediaContent());
    mLayer->hide();
}

void VideoPlayer::finish(std::uint64_t request, const std::string& error) {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (request != mRequest) return;
        // The platform may report one failure of a play twice (an error and
        // the media's status): it is named once.
        if (!mPlaying && !mError.empty()) return;
        mPlaying = false;
        mError = error;
    }
    // A video that has ended keeps its last picture until the stop.
    if (error.empty()) return;
    PlayerLog().log("Video Play failed", error);
    halt();
}

void VideoPlayer::stackLayer(QWidget* display, int mode, const std::string& overScreen) {
    std::optional<int> over;
    if (display != nullptr && mode == kGuidanceMode && !overScreen.empty())
        over = ViewZOrderOf(display, QString::fromStdString(overScreen));
    // Just over the background's view: a view of the next value still lies
    // over the layer, as the display puts the earlier of two equal children
    // on top.
    mLayer->setProperty("ZOrder", over && *over < kOverEveryView ? *over + 1 : kOverEveryView);
    if (auto* stack = qobject_cast<core_widget::Widget*>(display))
        stack->applyZOrder();
    else
        mLayer->raise();
}

void VideoPlayer::ensurePlayer(QWidget* display) {
    if (mLayer != nullptr && mLayerParent == display) return;
    // A new display window (or the first): the layer goes there.
    delete mLayer.data();
    mPlayer = nullptr;
    mWidget = nullptr;
    // The display stacks its children by their "ZOrder"; each play sets the
    // layer's (stackLayer).
    auto* layer = new core_widget::Widget(display);
    layer->setProperty("ZOrder", kOverEveryView);
    layer->setObjectName(QStringLiteral("VideoPlayer"));
    if (display == nullptr) {
        layer->setWindowTitle(QStringLiteral("Video"));
        layer->setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
        layer->setAttribute(Qt::WA_ShowWithoutActivating);
    }
    layer->hide();
    auto* fill = new QVBoxLayout(layer);
    fill->setContentsMargins(0, 0, 0, 0);
    mWidget = new QVideoWidget(layer);
    // The picture fills its area as the car's video plane does: a video made
    // for the area meets the area's edges on every side, without bands.
    mWidget->setAspectRatioMode(Qt::IgnoreAspectRatio);
    QPalette palette = mWidget->palette();
    palette.setColor(QPalette::Window, Qt::black);
    mWidget->setPalette(palette);
    mWidget->setAutoFillBackground(true);
    fill->addWidget(mWidget);
    // The guidance videos are pictures without sound: the player needs no
    // sound output, whose search for a sound server fails (and says so) on a
    // machine that runs none. A sink named by whoever started the program
    // stays.
    if (!qEnvironmentVariableIsSet(kPlayerAudioSink)) qputenv(kPlayerAudioSink, "fakesink");
    mPlayer = new QMediaPlayer(layer, QMediaPlayer::VideoSurface);
    mPlayer->setVideoOutput(mWidget);
    QObject::connect(mPlayer, QOverload<QMediaPlayer::Error>::of(&QMediaPlayer::error), layer, [this] {
        finish(mShown, "Media error: " + currentFile() + " (" +
                           (mPlayer->errorString().isEmpty() ? std::string("no reason given")
                                                             : mPlayer->errorString().toStdString()) +
                           ")");
    });
    // The picture of the end stays: the player pauses on the last frames
    // rather than run out, which would clear the picture.
    mPlayer->setNotifyInterval(kEndNotifyMs);
    QObject::connect(mPlayer, &QMediaPlayer::positionChanged, layer, [this](qint64 position) {
        const qint64 duration = mPlayer->duration();
        if (duration <= 0 || position < duration - 2 * kEndNotifyMs ||
            mPlayer->state() != QMediaPlayer::PlayingState)
            return;
        mPlayer->pause();
        finish(mShown, std::string());
    });
    QObject::connect(mPlayer, &QMediaPlayer::mediaStatusChanged, layer, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia)
            finish(mShown, std::string());
        else if (status == QMediaPlayer::InvalidMedia)
            finish(mShown, "Invalid media: " + currentFile() + " (" + mPlayer->errorString().toStdString() + ")");
    });
    mLayer = layer;
    mLayerParent = display;
}

}  // namespace vz::csm
