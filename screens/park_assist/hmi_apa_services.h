#pragma once
// The park-assist guidance videos: the folder that holds them depends on the
// vehicle model, the market region and the display type, and is chosen once,
// when the services are first used (the park-assist response handler's
// construction at start-up). Videos play and stop through the HMI services'
// video player. Also answers when the park-assist controls are hidden.
//
// Main thread; the video player plays on its own thread.

#include <cstdint>
#include <string>

#include "app/singleton.h"

namespace vz::csm {

class HMIAPAServices : public plix::Singleton<HMIAPAServices> {
public:
    static HMIAPAServices& getInstance();

    // Plays videoPath + "/" + name; nothing when no folder was found.
    void playVideo(const std::string& name);
    void stopVideo();

    // The park-assist statuses that hide the controls.
    static bool isControlsHiddenStatus(int status);
    // Model 28 on the APA path.
    bool isControlsHiddenModel() const;

    // The chosen folder, relative, without a trailing "/"; empty when none.
    const std::string& videoPath() const { return mVideoPath; }

    // The folder for a vehicle: the regional-market (country code 92) or the
    // default-region model table, then the all-regions model table, then the
    // display table of the region; empty when none has an entry.
    static std::string chooseVideoPath(int model, bool countryCode92, std::int16_t displayType);

    ~HMIAPAServices();

private:
    HMIAPAServices();

    std::string mVideoPath;
    // Handed to the player: never prefix "Animations/" once the folder is chosen.
    bool mPrefixAnimationsFolder = true;
};

}  // namespace vz::csm
