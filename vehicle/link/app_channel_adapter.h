#pragma once
// AppChannelAdapter: the HMI's end of the app channel. It creates the
// channel object at start-up and deletes it at shut-down, sends the requests
// and acknowledgements of screen logic, echoes every received message, and
// keeps the Android side's picture of the smart controls and the garage-door
// remotes current by binding to every value the state messages are computed
// from. Some bindings raise the power-mode and smart-control prompts of the
// statecharts instead.
//
// Threads: the bound callbacks run on the main loop, where the values are
// set. The public operations run on their callers' threads; the state bytes
// are only rebuilt on the main loop (the receive path posts its refreshes
// there). The channel pointer is guarded, so init, unInit and the sends may
// meet on any threads.

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "app/singleton.h"
#include "plix/screen/bindable_logic.h"
#include "vehicle/link/app_channel_handler.h"
#include "vehicle/link/app_channel_messages.h"

namespace vz::csm {

class AppChannelAdapter : public plix::BindableLogic, public plix::Singleton<AppChannelAdapter> {
public:
    using ReceiveCallback = std::uint8_t (*)(const std::uint8_t* data, std::uint16_t length);

    static AppChannelAdapter& getInstance();

    // Creates the channel object (channel 52) with the callback; an empty
    // callback when it is null. A second init replaces the channel.
    void init(ReceiveCallback callback);
    // Deletes the channel object; sends are silent no-ops afterwards. Safe
    // from any thread, and twice.
    void unInit();
    bool isInitialised() const;

    // Hands the message to the channel and logs "sendMessage" with "Success"
    // or "Failed"; nothing without a channel.
    void sendMessage(const AppChannelMessage& message);
    // Sends the first `length` bytes back unchanged.
    void echoAndroidMessage(const std::uint8_t* data, std::uint16_t length);

    void sendRequestToAndroid(std::uint32_t eventId);
    void sendRequestToAndroid(std::uint8_t app, std::uint8_t feature);
    void openXkvApp();
    void closeApaApp();
    void closeRvcApp();
    void closeVcApp();
    void sendOpenKeyBoardMsgToAndroid();
    void sendCloseKeyBoardMsgToAndroid();
    void sendRecvCharAccToAndroid();
    void sendSpecialKeyAccToAndroid(std::uint8_t key);
    void sendThemestatusToAndriod(std::uint8_t status);
    void sendToAndroidSmartControl();
    void sendToAndroidExtraSmartControl();
    void sendUgdoToAndroid();

    // Bound callbacks.
    void updateSignalValues();
    void updateUGDOInVCList();
    void setUgdoAvailabilityStatus(unsigned channelNo);

    // Power-mode and smart-control prompts (bound callbacks, main loop).
    void showPPMExtendModeSnackbar();
    void showPPMExtendRemainingSnackbar();
    void showPPMEmergencyOffSnackbar();
    void showPPMConfirmSnackbar();
    void onVehicleOffSwitchRequest();
    void showHeadLightsDialog();
    void showOPDSnackbar();
    void openPinToStart();

    // The state kept between sends.
    std::array<std::uint8_t, 4> smartControlState() const { return mSmartControlState; }
    std::array<std::uint8_t, 4> extraSmartControlState() const { return mExtraSmartControlState; }
    std::bitset<8> ugdoRemotes() const { return mUgdoRemotes; }

    // Clears the state bytes and remote bits (tests start from a fresh state).
    void resetState();

private:
    AppChannelAdapter();
    ~AppChannelAdapter() override;

    void bindInputs();
    void buildRtostoAndroid();
    void buildExtraRtostoAndroid();
    void resetUgdoRemotes();
    // False when the refresh ended early.
    bool updateUGDORemotes();

    std::array<std::uint8_t, 4> mSmartControlState{4, 0, 0, 0};
    std::array<std::uint8_t, 4> mExtraSmartControlState{20, 0, 0, 0};
    std::bitset<8> mUgdoRemotes;

    mutable std::mutex mChannelMutex;
    std::unique_ptr<vz::AppChannelHandler> mChannel;
};

}  // namespace vz::csm
