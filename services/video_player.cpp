#include "services/video_player.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMediaPlayer>
#include <QPalette>
#include <QScreen>
#include <QThread>
#include <QUrl>
#include <QVideoWidget>
#include <algorithm>

#include "app/calibration/brand_model.h"
#include "app/event_loop.h"
#include "app/log.h"
#include "app/store/shared_bindables.h"
#include "hmi/controller/zerm_services.h"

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

// The area on the desktop: the display's area, scaled down to fit the screen.
QRect DesktopGeometry(const VideoArea& area) {
    QRect rect(area.x, area.y, area.width, area.height);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return rect;
    const QRect available = screen->availableGeometry();
    const double scale = std::min({1.0, double(available.width()) / (area.x + area.width),
                                   double(available.height()) / (area.y + area.height)});
    return QRect(available.left() + int(area.x * scale), available.top() + int(area.y * scale),
                 int(area.width * scale), int(area.height * scale));
}

}  // namespace

VideoPlayer& VideoPlayer::getInstance() {
    static VideoPlayer player;
    return player;
}

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() { mThread.stop(true); }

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
    {
        std::lock_guard<std::mutex> lock(mMutex);
        request = ++mRequest;
        mPlaying = true;
        mFile = file;
        mMode = mode;
        mArea = area;
        mError.clear();
        if (!mThread.isStarted()) mThread.start();
    }
    mThread.post([this, request] {
        // The background item and the Qt player belong to the main loop.
        plix::PostToMainLoop([this, request] {
            ApaBackgroundMode.set(2);
            start(request);
        });
    });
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
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (request != mRequest) return;  // stopped or replaced meanwhile
        file = mFile;
        area = mArea;
    }
    const QFileInfo info(QString::fromStdString(file));
    if (!info.isFile()) {
        finish(request, "File not found: " + file);
        return;
    }
    ensurePlayer();
    if (mPlayer->availability() == QMultimedia::ServiceMissing) {
        finish(request, "No media service available");
        return;
    }
    mShown = request;
    mWidget->setGeometry(DesktopGeometry(area));
    mWidget->show();
    mPlayer->setMedia(QUrl::fromLocalFile(info.absoluteFilePath()));
    mPlayer->play();
}

void VideoPlayer::halt() {
    if (mPlayer == nullptr) return;
    mShown = 0;
    mPlayer->stop();
    mPlayer->setMedia(QMediaContent());
    mWidget->hide();
}

void VideoPlayer::finish(std::uint64_t request, const std::string& error) {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (request != mRequest) return;
        mPlaying = false;
        mError = error;
    }
    if (!error.empty()) PlayerLog().log("Video Play failed", error);
    halt();
}

void VideoPlayer::ensurePlayer() {
    if (mPlayer != nullptr) return;
    mWidget = new QVideoWidget();
    mWidget->setObjectName(QStringLiteral("VideoPlayer"));
    mWidget->setWindowTitle(QStringLiteral("Video"));
    mWidget->setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    mWidget->setAttribute(Qt::WA_ShowWithoutActivating);
    QPalette palette = mWidget->palette();
    palette.setColor(QPalette::Window, Qt::black);
    mWidget->setPalette(palette);
    mWidget->setAutoFillBackground(true);
    mPlayer = new QMediaPlayer(mWidget, QMediaPlayer::VideoSurface);
    mPlayer->setVideoOutput(mWidget);
    QObject::connect(mPlayer, QOverload<QMediaPlayer::Error>::of(&QMediaPlayer::error), mWidget, [this] {
        finish(mShown, mPlayer->errorString().isEmpty() ? std::string("Media error")
                                                        : mPlayer->errorString().toStdString());
    });
    QObject::connect(mPlayer, &QMediaPlayer::mediaStatusChanged, mWidget, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia)
            finish(mShown, std::string());
        else if (status == QMediaPlayer::InvalidMedia)
            finish(mShown, "Invalid media: " + mPlayer->errorString().toStdString());
    });
}

}  // namespace vz::csm
