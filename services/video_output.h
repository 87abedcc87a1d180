#pragma once
// VideoOutput: the platform's playback of one video into a picture inside a
// widget. Qt Multimedia (and the libraries it brings, about half of those
// the program would load) lives only in the video module, a shared library
// installed beside the program (services/video_module/) that the video
// player loads at the first play: a start that plays no video never loads it.
//
// The module gives one C function, kMakeVideoOutputSymbol, of the type
// MakeVideoOutput. The output's picture and player are children of the
// widget it is made in and go with it. Main thread only.

#include <functional>
#include <string>

class QString;
class QWidget;

namespace vz::csm {

struct VideoOutputEvents {
    // The video reached its end; its last picture stays.
    std::function<void()> ended;
    // The platform cannot decode the file; its reason.
    std::function<void(const std::string& reason)> invalidMedia;
    // The platform failed while playing; its reason (may be empty).
    std::function<void(const std::string& reason)> error;
};

class VideoOutput {
public:
    virtual ~VideoOutput() = default;
    // Whether the platform has a media service to play with.
    virtual bool serviceAvailable() const = 0;
    // Plays the file (an absolute path), the picture filling the widget.
    virtual void play(const QString& absolutePath) = 0;
    // Stops and lets go of the file.
    virtual void stop() = 0;
};

// Makes the output inside `layer`; the events come on the main loop.
using MakeVideoOutput = VideoOutput* (*)(QWidget* layer, const VideoOutputEvents& events);
constexpr const char* kMakeVideoOutputSymbol = "talvo_make_video_output";
// The module's file name, looked for in the player's module folders.
constexpr const char* kVideoModuleFileName = "libtalvo_video.so";

}  // namespace vz::csm
