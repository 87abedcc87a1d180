// The tiles whose look goes beyond the common pattern of the catalogue, and
// the universal-remote tiles.

#include "screens/virtual_controls/quick_controls/tiles.h"

#include <string>

#include "app/log.h"
#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "plix/binding/pools/pools_group4.h"
#include "screens/data/data_items.h"
#include "screens/park_assist/apa_response_handler.h"
#include "services/hmi_services.h"
#include "statechart/model/events/events.h"
#include "text/text_front_end.h"
#include "vehicle/link/ugdo_remote_store.h"

namespace vz::csm {

namespace {

// The start-up/shut-down states in which the outlets can be started.
constexpr int kSusdStateRun = 5;
constexpr int kSusdStatePropulsion = 6;
// 27866: the outlets cannot be used now.
constexpr std::int32_t kNoOutletsEvent = evG_No_Tessarn::kId;
// Stops the build if the event's id ever moves away from the number that the outlets tile relies
// on.
static_assert(kNoOutletsEvent == 27866, "the no-outlets event");

}  // namespace

std::string TileFolderPrefix() { return HmiServices::instance().getApproachAnimationFolder(); }

// Cuts the four characters of ".png" and adds the new ending: "11/a_selected.png" becomes
// "11/a_selected_pressed.png". The length is tested first because the subtraction in compare would
// wrap around for a shorter name; an empty name thus gives `pressed`.
std::string TilePressedImage(const std::string& restImage, const std::string& pressed) {
    static const std::string kOn = "_selected.png";
    if (restImage.size() < kOn.size() || restImage.compare(restImage.size() - kOn.size(), kOn.size(), kOn) != 0)
        return pressed;
    return restImage.substr(0, restImage.size() - 4) + "_pressed.png";
}

// --- Universal remotes -------------------------------------------------------------

UniversalRemotes::UniversalRemotes(std::uint8_t index, std::uint8_t code) : remoteIndex(index) {
    // These are the items that isAvailable reads. A new condition there needs its item bound here
    // as well, or a change of it would not re-evaluate the tile.
    addDepends(Data_UGDO_REMOTE_COUNT);
    addDepends(Data_UGDO_REMOTES_USABLE);
    addDepends(DATA_VC_APP_OPEN);
    typeCode = code;
}

// With 3 remotes stored, indexes 0 to 2 pass the count test and index 3 fails it, whatever the
// layout.
bool UniversalRemotes::isAvailable() {
    // While the virtual-controls application is closed only the first
    // remote is offered, except with the alternative home layout.
    return Data_UGDO_REMOTES_USABLE.value() && remoteIndex < Data_UGDO_REMOTE_COUNT.value() &&
           (IsAltLayoutVehicle() || DATA_VC_APP_OPEN.value() || remoteIndex == 0);
}

// The channel number picks the picture and the index is the press id: a remote at index 0 on
// channel 2 shows "btn_icn_ugdo2_normal.png" and reports 0. The press id is therefore no event id
// here, and the home has to tell the two apart.
void UniversalRemotes::fillIconData(plix::GroupIconInfo& info) {
    const RemoteInfo remote = GetUniversalRemoteStore().getRemoteInfo(remoteIndex);
    const std::string stem = TileFolderPrefix() + "11/btn_icn_ugdo" + std::to_string(remote.getChannelNum());
    info.label = remote.getRemoteName();
    info.pressId = remoteIndex;
    info.normalImage = stem + "_normal.png";
    info.pressedImage = stem + "_pressed.png";
}

// --- Tiles with a look of their own -----------------------------------------------

void OnePedalDrive::fillIconData(plix::GroupIconInfo&) {
    // Never offered, so never filled.
}

void ChildSafetyLocks::fillIconData(plix::GroupIconInfo& info) {
    // State 1 counts as locked only while VCCSLS_MsmtchIndOn is off; otherwise the tile looks
    // unlocked and, in the standard layout, a press sends the radioOn event.
    const bool locked = static_cast<int>(Data_CHILD_SAFETY_LOCKS_STATE.value()) == 1 && !VCCSLS_MsmtchIndOn.value();
    const std::string stem = TileFolderPrefix() + "11/btn_icn_doors_and_windows_child_safety_locked";
    info.label = GetCatalogueText(17332);
    info.normalImage = stem + (locked ? "_selected.png" : "_normal.png");
    info.pressedImage = TilePressedImage(info.normalImage, stem + "_pressed.png");
    // The alternative layout sends one event in both states; the standard one sends the event for
    // the state opposite to that shown.
    if (IsAltLayoutVehicle())
        info.pressId = evG_ChildSafetyLock_Open::kId;
    else
        info.pressId = locked ? evG_ChildSafetyLock_radioOff::kId : evG_ChildSafetyLock_radioOn::kId;
}

void AutoParkAssist::fillIconData(plix::GroupIconInfo& info) {
    info.label = GetCatalogueText(17366);
    info.normalImage = "11/btn_icn_drive_park_auto_park_assist_on_normal.png";
    info.pressedImage = "11/btn_icn_drive_park_auto_park_assist_on_pressed.png";
    // The event is chosen when the look is filled, not at the press, so a change of the pending
    // state counts from the next fill on.
    info.pressId = IsApaSnackbarPending() ? evG_APA_Unavailable_Snack_Bar::kId : evG_Home_Apa::kId;
}

void WattKeep::fillIconData(plix::GroupIconInfo& info) {
    const std::string stem = "11/btn_icn_energy_out";
    info.label = GetCatalogueText(17340);
    // Only value 2 shows the tile as on, and the pressed picture below follows from the name
    // chosen here.
    info.normalImage = stem + (static_cast<int>(DrSeltdOtltOffPwMdVirCtlSeltnVl.value()) == 2 ? "_selected.png"
                                                                                              : "_normal.png");
    info.pressedImage = TilePressedImage(info.normalImage, stem + "_pressed.png");
    const plix::Logger log("WattKeep ");
    const int susdState = static_cast<int>(Data_ICS_SUSD_SYSTEM_STATES.value());
    const int moving = static_cast<int>(Data_SETTINGS_VEHICLE_MOVEMENT_STATE_STATUS.value());
    log.log("Data_ICS_SUSD_SYSTEM_STATES ", susdState);
    log.log("Data_SETTINGS_VEHICLE_MOVEMENT_STATE_STATUS ", moving);
    const int outlets = static_cast<int>(OtltsOffPwrMdSysSts.value());
    // The order of the tests decides: movement rules out everything else, then outlet states 2 and
    // 3 open their screens whatever the system state. Only after that does the system state count:
    // at rest with outlet state 0, state 5 offers the start and state 4 gives the no-outlets
    // event.
    if (moving != 0)
        info.pressId = kNoOutletsEvent;
    else if (outlets == 2)
        info.pressId = evG_Peekin_Screen_Alt::kId;
    else if (outlets == 3)
        info.pressId = evG_Summary_Screen::kId;
    else if (susdState == kSusdStateRun || susdState == kSusdStatePropulsion)
        info.pressId = evG_Power_Outlet_Start::kId;
    else
        info.pressId = kNoOutletsEvent;
}

void SpeedLimiter::fillIconData(plix::GroupIconInfo& info) {
    info.label = GetCatalogueText(17326);
    info.pressedImage = "11/speed_limiter_alt_home_pressed.png";
    info.pressId = evG_SpeedLimiter_Open::kId;
    // Cleared first because `info` may still hold the picture of an earlier fill, which an unknown
    // mode would otherwise keep.
    info.normalImage.clear();
    // A mode outside 0 to 2 leaves the image empty and the status line as it was.
    switch (static_cast<int>(Data_SPEED_LIMITER_MODE.value())) {
    case 0:
        info.normalImage = "11/speed_limiter_alt_home_normal.png";
        info.statusText.clear();
        break;
    // Modes 1 and 2 share the picture and differ only in the status text.
    case 1:
        info.normalImage = "11/speed_limiter_alt_home_selected.png";
        info.statusText = GetCatalogueText(17327);
        break;
    case 2:
        info.normalImage = "11/speed_limiter_alt_home_selected.png";
        info.statusText = GetCatalogueText(17365);
        break;
    default:
        break;
    }
    // Has to follow the switch, since it reads the picture chosen there: modes 1 and 2 give
    // "11/speed_limiter_alt_home_selected_pressed.png", while mode 0 and an empty picture give the
    // shared one.
    info.pressedImage = TilePressedImage(info.normalImage, "11/speed_limiter_alt_home_pressed.png");
}

}  // namespace vz::csm
