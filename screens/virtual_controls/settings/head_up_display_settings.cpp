#include "screens/virtual_controls/settings/head_up_display_settings.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <string>

#include "app/event_loop.h"
#include "app/log.h"
#include "app/persistant_data.h"
#include "app/regular_file.h"
#include "hmi/controller/vehicle_display_handler.h"
#include "screens/data/data_items.h"
#include "vehicle/link/ipc_app_msg_handler.h"

namespace vz::csm {

const char* const kHudSettingsFile = "hudControls";

namespace {

constexpr int kLevelMin = 0;
constexpr int kLevelMax = 100;

const plix::Logger& HeadUpDisplaySettingsHandlerLog() {
    static const plix::Logger logger("HudSettingsHandle");
    return logger;
}

// The screen writes the file on the main loop, a factory reset deletes it on
// the service's thread.
std::mutex& FileMutex() {
    static std::mutex mutex;
    return mutex;
}

std::atomic<HudSettingsHandler::SupportQuery> gSupportQuery{nullptr};

bool HudSupported() {
    const HudSettingsHandler::SupportQuery query = gSupportQuery.load();
    return query != nullptr ? query() : VehicleDisplayHandler::instance().isHudSupported();
}

void SendSetting(const char* sender, std::uint8_t kind, int setting) {
    if (!HudSupported()) return;
    // Until the IPC service has answered, a setting waits: each connection
    // sends all four (sendAllHudSettings), so nothing is lost and no send
    // fails for want of the service (at start it comes up after the
    // settings are built).
    if (!IpcAppMsgHandler::getInstance().connected()) return;
    if (!SendHudMessage(HudMessageValue(kind, setting)))
        HeadUpDisplaySettingsHandlerLog().log(std::string(sender) + ": sendMessage failed");
}

// A whole decimal number, optionally negative, and nothing else.
bool ParseWholeNumber(const std::string& text, long& number) {
    if (text.empty()) return false;
    const std::size_t digits = text[0] == '-' ? 1 : 0;
    if (digits == text.size()) return false;
    for (std::size_t i = digits; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    errno = 0;
    number = std::strtol(text.c_str(), nullptr, 10);
    if (errno == ERANGE) number = text[0] == '-' ? LONG_MIN : LONG_MAX;
    return true;
}

}  // namespace

bool SendHudMessage(std::uint16_t value) {
    return IpcAppMsgHandler::getInstance().sendMessage(kAppTypeHmi, vz::odi::HudMsg{value});
}

bool StoreHudSettingsFile() {
    const PersistantData::Map pairs = {
        {"A", std::to_string(Data_HUD_BRIGHTNESS.value())},
        {"B", std::to_string(Data_HUD_HEIGHT.value())},
        {"C", std::to_string(Data_HUD_ROTATION.value())},
        {"D", Data_HUD_POWER_OFF.value() ? "1" : "0"},
    };
    std::lock_guard<std::mutex> lock(FileMutex());
    return PersistantData(kHudSettingsFile).store(pairs);
}

bool RestoreHudSettingsFile() {
    const plix::Logger log("ics_virtual_control_head_up_display");
    PersistantData::Map pairs;
    bool read = false;
    {
        std::lock_guard<std::mutex> lock(FileMutex());
        read = PersistantData(kHudSettingsFile).restore(pairs);
        // A missing file, and one that cannot be read, are logged by the
        // store; an empty one is an empty store and says nothing.
        if (!read && (CheckRegularFile(kHudSettingsFile) != FileRead::Ok || NothingStoredAt(kHudSettingsFile)))
            return false;
    }
    long values[4] = {};
    const char* const keys[4] = {"A", "B", "C", "D"};
    bool whole = read;
    std::string wrong = read ? "" : "a pair that does not parse";
    for (int i = 0; i < 4 && whole; ++i) {
        const auto found = pairs.find(keys[i]);
        whole = found != pairs.end() && ParseWholeNumber(found->second, values[i]);
        if (found == pairs.end())
            wrong = std::string("no ") + keys[i];
        else if (!whole)
            wrong = std::string(keys[i]) + " not a whole number";
    }
    auto level = [](long value) { return static_cast<int>(std::clamp<long>(value, kLevelMin, kLevelMax)); };
    // The next store writes the four settings as they are used: a file that
    // held other pairs, or values out of their range, is kept in a copy first.
    if (!whole || pairs.size() != 4 || level(values[0]) != values[0] || level(values[1]) != values[1] ||
        level(values[2]) != values[2] || (values[3] != 0 && values[3] != 1))
        PersistantData(kHudSettingsFile).noteNotReadWhole();
    if (!whole) {
        log.log("restoreHudSettings: " + PersistantData(kHudSettingsFile).faultKey() + " is incomplete or malformed (" +
                wrong + "), nothing restored");
        return false;
    }
    Data_HUD_BRIGHTNESS.set(level(values[0]));
    Data_HUD_HEIGHT.set(level(values[1]));
    Data_HUD_ROTATION.set(level(values[2]));
    Data_HUD_POWER_OFF.set(values[3] != 0);
    return true;
}

void HudSettingsHandler::setSupportQuery(SupportQuery query) { gSupportQuery.store(query); }

HudSettingsHandler::HudSettingsHandler() {
    auto bindItem = [this](auto& item, int flags, std::function<void()> callback) {
        plix::detail::BindAndRecord(unbindTable, std::move(callback), flags, item, "BindableLogic",
                                    "value not appended");
    };
    constexpr int kChangeCallNow = 1;
    constexpr int kChange = 0;
    constexpr int kEverySet = 256;
    bindItem(Data_HUD_BRIGHTNESS, kChangeCallNow, [this]() { sendBrightNessMsgToIpc(); });
    bindItem(Data_HUD_HEIGHT, kChangeCallNow, [this]() { sendHeightMsgToIpc(); });
    bindItem(Data_HUD_ROTATION, kChangeCallNow, [this]() { sendRotationMsgToIpc(); });
    bindItem(Data_HUD_POWER_OFF, kChangeCallNow, [this]() { sendPowerMsgToIpc(); });
    // On the service's thread: the file only.
    bindItem(Data_FACTORY_RESET_EVENT, kChange, [this]() { resetData(); });
    // On the link's thread: the items belong to the main loop, so the resend
    // runs there.
    std::weak_ptr<bool> alive = mAlive;
    bindItem(IpcConnectedTrigger(), kEverySet, [this, alive]() {
        plix::PostToMainLoop(
            [this, alive]() {
                if (alive.lock()) sendAllHudSettings();
            },
            "sendAllHudSettings");
    });
}

HudSettingsHandler::~HudSettingsHandler() {
    unbindAll();
    mAlive.reset();
}

void HudSettingsHandler::sendBrightNessMsgToIpc() {
    SendSetting("sendBrightNessMsgToIpc", kHudBrightness, Data_HUD_BRIGHTNESS.value());
}

void HudSettingsHandler::sendHeightMsgToIpc() { SendSetting("sendHeightMsgToIpc", kHudHeight, Data_HUD_HEIGHT.value()); }

void HudSettingsHandler::sendRotationMsgToIpc() {
    SendSetting("sendRotationMsgToIpc", kHudRotation, Data_HUD_ROTATION.value());
}

void HudSettingsHandler::sendPowerMsgToIpc() {
    if (Data_ICS_SUSD_SYSTEM_STATES.value() == SUSD_SYS_STATE_LOCALINFOTAIN) return;
    SendSetting("sendPowerMsgToIpc", kHudPower, Data_HUD_POWER_OFF.value() ? 1 : 0);
}

void HudSettingsHandler::resetData() {
    std::lock_guard<std::mutex> lock(FileMutex());
    // A file never written leaves nothing to reset.
    std::string error;
    if (!PersistantData(kHudSettingsFile).removeFileIfAny(&error))
        HeadUpDisplaySettingsHandlerLog().log("resetData failed", kHudSettingsFile, error);
}

void HudSettingsHandler::sendAllHudSettings() {
    sendBrightNessMsgToIpc();
    sendHeightMsgToIpc();
    sendRotationMsgToIpc();
    sendPowerMsgToIpc();
}

}  // namespace vz::csm
