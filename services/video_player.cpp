#include "services/video_player.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibrary>
#include <QScreen>
#include <QThread>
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
#include "services/video_output.h"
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

// The video module: its folders, and its maker once loaded (main thread).
struct VideoModule {
    QStringList folders;
    MakeVideoOutput make = nullptr;
};

VideoModule& Module() {
    static VideoModule module{[] {
        // The program's own folder, whether or not its Qt application exists yet.
        QStringList folders{QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath()};
#ifdef TALVO_VIDEO_MODULE_BUILD_DIR
        folders << QStringLiteral(TALVO_VIDEO_MODULE_BUILD_DIR);
#endif
        folders.removeDuplicates();
        return folders;
    }()};
    return module;
}

// The module's maker, loaded at the first call that finds the module; null
// (and named in the log) while it cannot be had. Main thread.
MakeVideoOutput LoadVideoModule() {
    VideoModule& module = Module();
    if (module.make != nullptr) return module.make;
    QStringList tried;
    for (const QString& folder : module.folders) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(kVideoModuleFileName);
        if (!QFileInfo(path).isFile()) {
            tried << path;
            continue;
        }
        // Never unloaded: the module's objects live to the end of the process.
        QLibrary library(path);
        const auto make = reinterpret_cast<MakeVideoOutput>(library.resolve(kMakeVideoOutputSymbol));
        if (make == nullptr) {
            tried << library.errorString();
            continue;
        }
        PlayerLog().log("Video module loaded", path.toStdString());
        module.make = make;
        return make;
    }
    PlayerLog().log("Video module missing, no video is played", tried.join(QStringLiteral("; ")).toStdString());
    return nullptr;
}

}  // namespace

QStringList VideoModuleFolders() { return Module().folders; }

void SetVideoModuleFolders(const QStringList& folders) { Module().folders = folders; }

bool VideoModuleLoaded() { return Module().make != nullptr; }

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
    if (!ensurePlayer(display)) {
        finish(request, "No video module");
        return;
    }
    if (!mOutput->serviceAvailable()) {
        finish(request, "No media service available");
        return;
    }
    mShown = request;
    mLayer->setGeometry(display != nullptr ? PlaceOnDisplay(area, display->size()) : DesktopGeometry(area));
    mLayer->show();
    stackLayer(display, mode, overScreen);
    mOutput->play(info.absoluteFilePath());
}

void VideoPlayer::halt() {
    if (mOutput == nullptr || mLayer == nullptr) return;
    mShown = 0;
    mOutput->stop();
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

bool VideoPlayer::ensurePlayer(QWidget* display) {
    if (mOutput != nullptr && mLayer != nullptr && mLayerParent == display) return true;
    const MakeVideoOutput make = LoadVideoModule();
    if (make == nullptr) return false;
    // A new display window (or the first): the layer goes there.
    delete mOutput;
    mOutput = nullptr;
    delete mLayer.data();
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
    VideoOutputEvents events;
    events.ended = [this] { finish(mShown, std::string()); };
    events.invalidMedia = [this](const std::string& reason) {
        finish(mShown, "Invalid media: " + currentFile() + " (" + reason + ")");
    };
    events.error = [this](const std::string& reason) {
        finish(mShown, "Media error: " + currentFile() + " (" + (reason.empty() ? std::string("no reason given") : reason) +
                           ")");
    };
    mOutput = make(layer, events);
    mLayer = layer;
    mLayerParent = display;
    return true;
}

}  // namespace vz::csm
