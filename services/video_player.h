#pragma once
// VideoPlayer: the one player of the welcome and approach animations and of
// the park-assist guidance videos. It shows the video in a frameless window
// over the video area of the display (2000 x 974 at the display's origin,
// moved for right-hand drive) through Qt Multimedia.
//
// Threads: playVideo and stopVideo may be called from any thread, any number
// of times. A play hands its job to the "Video Play" thread, which sets
// ApaBackgroundMode to 2 and starts the playback, both on the main loop (the
// Qt objects live on the main thread). A stop made after a play wins over
// that play's job even when the job has not run yet.

#include <cstdint>
#include <mutex>
#include <string>

#include "app/thread_loop.h"

class QMediaPlayer;
class QVideoWidget;

namespace vz::csm {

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

    // From a play until its stop, its end or its error.
    bool isPlaying() const;
    // What the last play asked for.
    std::string currentFile() const;
    int currentMode() const;
    VideoArea currentArea() const;
    // The error of the last video that could not be played (empty when none).
    std::string lastError() const;

    // The video area: the default one, moved right by 390 for right-hand drive.
    static VideoArea AreaFor(bool rightHandDrive, bool hasDisplayConfigField0);

    ~VideoPlayer();

private:
    VideoPlayer();
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    // Main thread.
    void start(std::uint64_t request);
    void halt();
    void ensurePlayer();
    void finish(std::uint64_t request, const std::string& error);

    mutable std::mutex mMutex;
    std::uint64_t mRequest = 0;  // counts plays and stops; a job runs only for the newest
    bool mPlaying = false;
    std::string mFile;
    int mMode = 0;
    VideoArea mArea;
    std::string mError;

    plix::ThreadLoop mThread{"Video Play"};

    // Created on first use on the main thread and kept for the process (the
    // Qt application object is never destroyed either).
    QMediaPlayer* mPlayer = nullptr;
    QVideoWidget* mWidget = nullptr;
    std::uint64_t mShown = 0;  // the request the Qt player serves
};

// Connects the controller's welcome and approach animation requests to the
// HMI services' video files and to the player. Start-up, main thread.
void InstallVideoServices();

}  // namespace vz::csm
