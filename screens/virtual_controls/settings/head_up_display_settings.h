#pragma once
// The head-up display settings: brightness, height and rotation (0 to 100)
// and the off switch live in the items of screens/data (Data_HUD_*), are kept
// in the key/value file "hudControls" (A brightness, B height, C rotation,
// D off flag) and reach the head-up display as HUD messages of the IPC link
// (kind in the low byte: 1 brightness, 2 height, 3 rotation, 4 power, 5 the
// adjustment brace; the setting in the high byte).
//
// HudSettingsHandler sends a message for every change of a setting, all four
// again after every connection of the IPC link, and deletes the file on a
// factory reset.
//
// Threads: the items are set and the messages sent on the main loop. The
// factory reset arrives on the start-up/shut-down service's thread: it only
// deletes the file, under the lock that the file's writer takes. The IPC
// link's connection arrives on the link's thread and is posted to the main
// loop.

#include <cstdint>
#include <memory>

#include "plix/screen/bindable_logic.h"

namespace vz::csm {

// The name of the settings file (a path relative to the working directory).
extern const char* const kHudSettingsFile;

// The message kinds.
enum HudMsgKind : std::uint8_t {
    kHudBrightness = 1,
    kHudHeight = 2,
    kHudRotation = 3,
    kHudPower = 4,
    kHudDisplay = 5,
};

// The 16-bit HUD message: kind in the low byte, the setting's low 8 bits in
// the high byte.
constexpr std::uint16_t HudMessageValue(std::uint8_t kind, int setting) {
    return static_cast<std::uint16_t>(kind | (static_cast<std::uint8_t>(setting) << 8));
}

// Sends one HUD message (type 100) over the IPC link; false when the link
// reported the send as failed.
bool SendHudMessage(std::uint16_t value);

// Writes the four settings from the items to "hudControls" (a temporary file
// renamed over the old one, under the file lock). False on failure.
bool StoreHudSettingsFile();
// Sets the four items from "hudControls", read by key name: the levels are
// clamped to 0 to 100 and the off flag is any non-zero value. A missing or
// empty file changes nothing and says nothing; a file without all four keys
// or with a value that is no whole number changes nothing and is logged.
// True when the items were set.
bool RestoreHudSettingsFile();

class HudSettingsHandler : public plix::BindableLogic {
public:
    // Whether the display has a head-up display; null is the display
    // handler's flag (the default).
    using SupportQuery = bool (*)();
    static void setSupportQuery(SupportQuery query);

    // Binds the four settings (each sent at once), the factory reset and the
    // IPC link's connection.
    HudSettingsHandler();
    ~HudSettingsHandler() override;

    void sendBrightNessMsgToIpc();
    void sendHeightMsgToIpc();
    void sendRotationMsgToIpc();
    // Nothing while the system state is local infotainment (8).
    void sendPowerMsgToIpc();
    // Deletes "hudControls"; the items keep their values. Any thread.
    void resetData();
    // The four messages, in the order brightness, height, rotation, power.
    void sendAllHudSettings();

private:
    // Lets connection tasks that are still queued see that the handler is gone.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace vz::csm
