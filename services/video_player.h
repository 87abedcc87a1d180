#pragma once
// VideoPlayer: the one player of the welcome and approach animations and of
// the park-assist guidance videos, through Qt Multimedia in the video module
// (services/video_output.h), loaded at the first play from the module
// folders (VideoModuleFolders); without the module a play is named in the
// log and plays nothing. It shows the video
// on the centre display (the renderer's first display window) in the
// display's video area (2000 x 974 at the display's
// origin, moved for right-hand drive) scaled down to end at the edges of a
// smaller display, the picture filling the area; without
// a display window, in a frameless window over that area of the screen. The
// last picture of a video that has ended stays until the stop, as the video
// plane of the car keeps it. An animation (any mode but 0) lies over every
// view of the display. A guidance video (mode 0) lies where the car's video
// plane lies, under the graphics: just over the view that shows the screen
// named by placeGuidanceVideosOver (the pages' background) and under every
// view stacked higher, so the pages, their buttons and the bars stay drawn
// and touchable over it; without such a screen on the display, over every
// view like an animation.
//
// Threads: playVideo and stopVideo may be called from any thread, any number
// of times. A play hands its job to the "Video Play" thread, which sets
// ApaBackgroundMode to 2 and starts the playback, both on the main loop (the
// Qt objects live on the main thread). A stop made after a play wins over
// that play's job even when the job has not run yet.

#include <QPointer>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "app/thread_loop.h"

class QRect;
class QSize;
class QWidget;

namespace vz::csm {

class VideoOutput;

// Where a video is shown, in display pixels.
struct VideoArea {
    int x = 0;
    int y = 0;
    int width = 2000;
    int height = 974;
    // The display configuration names a video layer (field 0 is set).
    bool hasDisplayConfigField0 = false;
};

class VideoPlayer {
public:
    static VideoPlayer& getInstance();

    // Plays the file ("Animations/" + path when the prefix flag is set) in
    // the display's video area. An empty path logs "Video File Empty" and
    // leaves the player stopped. The mode is kept with the request.
    void playVideo(const std::string& path, int mode, bool prefixAnimationsFolder);
    // Stops and hides the current video; logs "stopVideo".
    void stopVideo();
    // The screen (its id) whose view guidance videos lie just over; empty
    // for over every view. Taken at the next play; any thread.
    void placeGuidanceVideosOver(const std::string& screenId);

    // From a play until its stop, its end or its error.
    bool isPlaying() const;
    // Whether a play's job has yet to reach the main loop (the background
    // item and the playback it starts there are still to come).
    bool jobPending() const { return mPendingJobs.load() > 0; }
    // What the last play asked for.
    std::string currentFile() const;
    int currentMode() const;
    VideoArea currentArea() const;
    // The error of the last video that could not be played (empty when none).
    std::string lastError() const;

    // The video area: the default one, moved right by 390 for right-hand drive.
    static VideoArea AreaFor(bool rightHandDrive, bool hasDisplayConfigField0);
    // Where the area lies on a display window of the size: in each direction
    // where the area reaches past the display, scaled down to end at its
    // edge, so that the area of the display type covers a smaller display.
    static QRect PlaceOnDisplay(const VideoArea& area, const QSize& display);

    ~VideoPlayer();

private:
    VideoPlayer();
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    // Main thread.
    void start(std::uint64_t request);
    void halt();
    // The player and its picture, on the display window (or a window of
    // their own without one); made again when the display window changed.
    // False when the video module cannot be had.
    bool ensurePlayer(QWidget* display);
    // Puts the layer in the display's stack for a play of the mode.
    void stackLayer(QWidget* display, int mode, const std::string& overScreen);
    void finish(std::uint64_t request, const std::string& error);

    mutable std::mutex mMutex;
    std::uint64_t mRequest = 0;  // counts plays and stops; a job runs only for the newest
    std::atomic<int> mPendingJobs{0};  // plays posted whose job has not run on the main loop
    bool mPlaying = false;
    std::string mFile;
    int mMode = 0;
    std::string mGuidanceOver;
    VideoArea mArea;
    std::string mError;

    // Made at the first play: a program that plays no video has no such
    // thread to stop.
    std::unique_ptr<plix::ThreadLoop> mThread;

    // Created on first use on the main thread and kept while their display
    // window lives: the layer that holds the picture over the display's
    // views, and the module's output (its picture and player are children
    // of the layer).
    QPointer<QWidget> mLayer;
    QPointer<QWidget> mLayerParent;
    // Kept to the end of the process, as Qt's objects of the layer are.
    VideoOutput* mOutput = nullptr;
    std::uint64_t mShown = 0;  // the request the Qt player serves
};

// The folders the video module is looked for in, in order: by default the
// program's own folder, then the build folder. Main thread; a module once
// loaded stays loaded, and a setting after that changes nothing.
QStringList VideoModuleFolders();
void SetVideoModuleFolders(const QStringList& folders);
// Whether the video module has been loaded into the program.
bool VideoModuleLoaded();

// Connects the controller's welcome and approach animation requests to the
// HMI services' video files and to the player. Start-up, main thread.
void InstallVideoServices();

}  // namespace vz::csm
