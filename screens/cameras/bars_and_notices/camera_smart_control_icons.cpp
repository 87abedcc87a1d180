// The icons of the camera smart-controls bar: their pictures by id and the
// state of their function, the drawing of the slots, and what a press on
// each does.

#include <string>

#include "app/log.h"
#include "app/text_util.h"
#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group3.h"
#include "plix/screen/rhmi_api.h"
#include "screens/cameras/bars_and_notices/camera_smart_controls.h"
#include "screens/data/data_aliases.h"
#include "screens/virtual_controls/common/control_icon_tables.h"
#include "screens/virtual_controls/base/rear_steering_request.h"
#include "screens/virtual_controls/base/event_action_handler.h"
#include "screens/virtual_controls/base/request_wrappers.h"
#include "services/hmi_services.h"
#include "statechart/runtime/system_model.h"
#include "vehicle/link/app_channel_adapter.h"
#include "vehicle/link/app_channel_messages.h"
#include "vehicle/link/rvs_lin_adapters.h"

namespace vz::csm {

namespace {

// The slot number completes both prefixes: slot 3 is drawn by img_ugdo_smart_control_3 and its
// frame by img_mfc_camera_smart_control_3.
constexpr const char* kIconPrefix = "img_ugdo_smart_control_";
constexpr const char* kFramePrefix = "img_mfc_camera_smart_control_";
constexpr const char* kArrow = "icn_right_normal_small";
constexpr const char* kArrowFrame = "img_mfc_right_normal_small";
constexpr const char* kSelectionTag = "ics_camera_smart_controls::sourceItemSelection";

// Image kinds of setImageURL.
constexpr std::uint8_t kNormalKind = 0;
// Serves two purposes: on an icon widget this kind carries the pressed picture, on a frame widget
// the focused one.
constexpr std::uint8_t kFocusKind = 1;

// The development-home icons of vehicle off and the extended mode.
constexpr int kVehicleOffIcon = 21;
// These numbers index the shared control icon tables and are unrelated to the CameraSmartControlId
// values below.
constexpr int kExtendModeIcon = 22;
constexpr int kExtendModeActiveIcon = 23;
constexpr int kVehicleOffDisabledIcon = 24;

constexpr int kEvVirtualOffEntry = 21426;
constexpr int kEvVirtualOffExit = 21427;
constexpr int kEvCameraPpmVehicleOff = 21368;
// Unlike the three events above, this one goes through EventActionHandler, not straight to the
// statechart.
constexpr int kEvAutoHighBeamSnackbar = 27706;
// A long press released at this progress or below turns the vehicle off.
constexpr int kVehicleOffProgressLimit = 97;
// Actuate, in the LIN module's action codes.
constexpr std::uint8_t kLinActuate = 3;

// Ids of the icons with a picture of their own and their function's state.
constexpr CameraSmartControlId kParkAssist = 0;
constexpr CameraSmartControlId kRearAutoBraking = 1;
// Ids 2 to 9 stand for remote channels 1 to 8, so the channel is the id minus one. IsRemote() and
// the picture names depend on this range staying contiguous.
constexpr CameraSmartControlId kFirstRemote = 2;
constexpr CameraSmartControlId kLastRemote = 9;
constexpr CameraSmartControlId kVehicleOff = 10;
constexpr CameraSmartControlId kVehicleOffDisabled = 11;
constexpr CameraSmartControlId kDomeLight = 12;
constexpr CameraSmartControlId kGloveBox = 13;
constexpr CameraSmartControlId kAutoHighBeam = 14;
constexpr CameraSmartControlId kOnePedalDrive = 15;
constexpr CameraSmartControlId kTractionControl = 16;
constexpr CameraSmartControlId kExtendMode = 17;
constexpr CameraSmartControlId kSkewStep = 18;

// An icon's hold names itself by "LP" in its event text.
bool IsLongPress(const std::string& eventText) { return eventText.find("LP") != std::string::npos; }

// The pictures of an icon: its normal picture ("active" while its function
// is on), pressed and focused.
struct IconImages {
    CameraSmartControlId id;
    const char* normal;
    const char* active;  // null: the normal picture throughout
    const char* pressed;
    const char* focused;
    // May be null only where active is null too: getNormalImage() tests active before it calls
    // this. It is evaluated at each lookup, so the picture follows the current state.
    bool (*isActive)();
};

// Remotes, both vehicle-off icons and the extended mode have no row here; the image getters handle
// those ids before they search this table.
const IconImages kIconImages[] = {
    {kParkAssist, "11/btn_sc_parkassist_normal.png", "11/btn_sc_parkassist_selected.png",
     "11/btn_sc_parkassist_pressed.png", "11/btn_sc_parkassist_focused.png",
     [] { return ParkAssistSmartControlState.value() == 1; }},
    {kRearAutoBraking, "11/btn_icn_auto_reverse_braking_normal.png",
     "11/btn_icn_auto_reverse_braking_selected.png", "11/btn_icn_auto_reverse_braking_pressed.png",
     "11/btn_icn_auto_reverse_braking_focused.png", [] { return static_cast<bool>(RrVirtBmpCurrSeltnVal.value()); }},
    {kDomeLight, "11/btn_icn_voc_notification_dome_lights_normal.png",
     "11/btn_icn_voc_notification_dome_lights_active.png", "11/btn_icn_voc_notification_dome_lights_pressed.png",
     "11/btn_icn_voc_notification_dome_lights_focused.png",
     [] { return static_cast<int>(DomeLightSelection.value()) == 1; }},
    {kGloveBox, "11/btn_icn_voc_gloves_normal.png", nullptr, "11/btn_icn_voc_gloves_pressed.png",
     "11/btn_icn_voc_gloves_focused.png", nullptr},
    {kAutoHighBeam, "11/btn_icn_voc_notification_lights_headlights_auto_high_beams_normal.png",
     "11/btn_icn_voc_notification_lights_headlights_auto_high_beams_active.png",
     "11/btn_icn_voc_notification_lights_headlights_auto_high_beams_pressed.png",
     "11/btn_icn_voc_notification_lights_headlights_auto_high_beams_focused.png",
     [] { return static_cast<int>(AutoHighBeamSelection.value()) == 1; }},
    {kOnePedalDrive, "11/btn_icn_voc_opd_normal.png", "11/btn_icn_voc_opd_active.png",
     "11/btn_icn_voc_opd_pressed.png", "11/btn_icn_voc_opd_focused.png",
     [] { return static_cast<int>(OnePedalDriveSelection.value()) == 1; }},
    // Traction control shows "selected" while it is off (state 0).
    {kTractionControl, "11/btn_icn_traction_control_normal.png", "11/btn_icn_traction_control_selected.png",
     "11/btn_icn_traction_control_pressed.png", "11/btn_icn_traction_control_focused.png",
     [] { return static_cast<int>(TractionControlState.value()) == 0; }},
    {kSkewStep, "11/btn_vc_skewstep_selected.png", nullptr, "11/btn_vc_skewstep_pressed.png",
     "11/btn_vc_skewstep_pressed.png", nullptr},
};

// Returns null for an id without a row, which the image getters turn into an empty path.
const IconImages* ImagesOf(CameraSmartControlId id) {
    for (const IconImages& images : kIconImages)
        if (images.id == id) return &images;
    return nullptr;
}

bool IsRemote(CameraSmartControlId id) { return id >= kFirstRemote && id <= kLastRemote; }

// The picture of a remote's icon: its channel (id - 1) as one digit.
std::string getUgdoImage(CameraSmartControlId id, bool pressed, bool focused) {
    // Focused wins over pressed if both are set. Id 4 pressed gives
    // "11/btn_icn_camera_ugdo3_pressed.png".
    const char* suffix = focused ? "_focused.png" : pressed ? "_pressed.png" : "_normal.png";
    return "11/btn_icn_camera_ugdo" + std::to_string(id - 1) + suffix;
}

std::string getOpdImage(bool pressed) {
    // Dereferenced without a check, so the one-pedal row must remain in kIconImages; the traction
    // control getter relies on its own row in the same way.
    const IconImages& images = *ImagesOf(kOnePedalDrive);
    if (pressed) return images.pressed;
    return images.isActive() ? images.active : images.normal;
}

std::string getTractionControlImage(bool pressed) {
    const IconImages& images = *ImagesOf(kTractionControl);
    if (pressed) return images.pressed;
    return images.isActive() ? images.active : images.normal;
}

std::string getExtendModeImage(bool pressed) {
    // The extended mode swaps the whole icon number, 23 while active and 22 otherwise, so its
    // pressed picture changes with the state as well.
    const int icon = PPMVehOnExtModeActv.value() ? kExtendModeActiveIcon : kExtendModeIcon;
    return pressed ? ControlIconPressedImage(icon) : ControlIconNormalImage(icon);
}

// Null for remotes, which are logged separately, for the disabled vehicle-off icon and for unknown
// ids; the caller then logs no name.
const char* LogNameOf(CameraSmartControlId id) {
    switch (id) {
    case kParkAssist: return "CAMERA_PARK_ASSIST";
    case kRearAutoBraking: return "CAMERA_REAR_AUTO_BRAKING";
    case kVehicleOff: return "CAMERA_PASSIVE_POWER_MODE";
    case kDomeLight: return "CAMERA_DOME_LIGHT";
    case kGloveBox: return "CAMERA_GLOVE_BOX";
    case kAutoHighBeam: return "CAMERA_AUTO_HIGH_BEAM";
    case kOnePedalDrive: return "CAMERA_ONE_PEDAL_DRIVE";
    case kTractionControl: return "CAMERA_TRACTION_CONTROL";
    case kExtendMode: return "CAMERA_EXTEND_MODE";
    case kSkewStep: return "CAMERA_SKEW_STEP";
    default: return nullptr;
    }
}

void SetImage(const std::string& widget, const std::string& path, std::uint8_t kind) {
    plix::RhmiApi* rhmi = GetRhmiApi();
    rhmi->inspectResult(rhmi->setImageURL(widget.c_str(), path.c_str(), kind, 0), "setImageURL", "Failed");
}

void SetAlpha(const std::string& widget, int alpha) {
    plix::RhmiApi* rhmi = GetRhmiApi();
    rhmi->inspectResult(rhmi->setWidgetAlpha(widget.c_str(), alpha), "setWidgetAlpha", "Failed");
}

void SendEvent(int eventId) { GetSystemModel().sendEvent(eventId); }

}  // namespace

// Resolves an id in three steps: the remote range, then the ids with a getter or shared icon of
// their own, then the table. An id found in none of them gives an empty path.
std::string ics_camera_smart_controls::getNormalImage(CameraSmartControlId id) {
    if (IsRemote(id)) return getUgdoImage(id, false, false);
    switch (id) {
    case kVehicleOff: return ControlIconNormalImage(kVehicleOffIcon);
    case kVehicleOffDisabled: return ControlIconNormalImage(kVehicleOffDisabledIcon);
    case kOnePedalDrive: return getOpdImage(false);
    case kTractionControl: return getTractionControlImage(false);
    case kExtendMode: return getExtendModeImage(false);
    default: break;
    }
    const IconImages* images = ImagesOf(id);
    if (images == nullptr) return {};
    // The test of active comes first because rows without an active picture have no isActive to
    // call.
    return images->active != nullptr && images->isActive() ? images->active : images->normal;
}

// Takes the same three steps as getNormalImage(), but the function's state matters only for the
// extended mode; the other pressed pictures are fixed.
std::string ics_camera_smart_controls::getPressedImage(CameraSmartControlId id) {
    if (IsRemote(id)) return getUgdoImage(id, true, false);
    switch (id) {
    case kVehicleOff: return ControlIconPressedImage(kVehicleOffIcon);
    case kVehicleOffDisabled: return ControlIconPressedImage(kVehicleOffDisabledIcon);
    case kOnePedalDrive: return getOpdImage(true);
    case kTractionControl: return getTractionControlImage(true);
    case kExtendMode: return getExtendModeImage(true);
    default: break;
    }
    const IconImages* images = ImagesOf(id);
    return images == nullptr ? std::string() : images->pressed;
}

std::string ics_camera_smart_controls::getFocusedImage(CameraSmartControlId id) {
    if (IsRemote(id)) return getUgdoImage(id, false, true);
    switch (id) {
    case kVehicleOff: return ControlIconFocusedImage(kVehicleOffIcon);
    // The disabled vehicle-off icon takes no focus.
    case kVehicleOffDisabled: return {};
    // Uses icon 22 whether or not the mode is active, unlike the normal and pressed pictures.
    case kExtendMode: return ControlIconFocusedImage(kExtendModeIcon);
    default: break;
    }
    // One-pedal drive and traction control also end up here, since their focused pictures do not
    // depend on their state.
    const IconImages* images = ImagesOf(id);
    return images == nullptr ? std::string() : images->focused;
}

// Records a picture for the next drawStaged() without touching the display. The key joins widget
// and kind, so a second call for the same pair replaces the first and only the last path is drawn.
void ics_camera_smart_controls::stageImage(const std::string& widget, const std::string& path, std::uint8_t kind) {
    std::string key = widget + '\x1f' + std::to_string(kind);
    auto found = mStagedIndex.find(key);
    if (found != mStagedIndex.end()) {
        mStaged[found->second].value = path;
        return;
    }
    // The size before the push is the index of the new element, so this must precede push_back. It
    // also copies the key, which the next statement moves from.
    mStagedIndex.emplace(key, mStaged.size());
    mStaged.push_back(Staged{std::move(key), widget, path, false, kind, 0});
}

void ics_camera_smart_controls::stageAlpha(const std::string& widget, int alpha) {
    // The "a" keeps alpha entries apart from image entries, whose keys end in a number. It needs a
    // literal of its own: written as "\x1fa", the escape would swallow it as another hex digit.
    std::string key = widget + "\x1f" + "a";
    auto found = mStagedIndex.find(key);
    if (found != mStagedIndex.end()) {
        mStaged[found->second].value = std::to_string(alpha);
        // The text is what drawStaged() compares and the number is what it sends, so both have to
        // change together.
        mStaged[found->second].number = alpha;
        return;
    }
    mStagedIndex.emplace(key, mStaged.size());
    mStaged.push_back(Staged{std::move(key), widget, std::to_string(alpha), true, 0, alpha});
}

// Sends the staged values that differ from what was last drawn under the same key, in the order
// the keys were first staged. mDrawn outlives the call, while the staging area is emptied for the
// next round.
void ics_camera_smart_controls::drawStaged() {
    for (const Staged& staged : mStaged) {
        auto drawn = mDrawn.find(staged.key);
        if (drawn != mDrawn.end() && drawn->second == staged.value) continue;
        if (staged.alpha)
            SetAlpha(staged.widget, staged.number);
        else
            SetImage(staged.widget, staged.value, staged.kind);
        mDrawn[staged.key] = staged.value;
    }
    // The index holds positions in mStaged, so the two must be cleared together.
    mStaged.clear();
    mStagedIndex.clear();
}

// Stages blank pictures and zero alpha for all kSlots slots, not just those in use, so that slots
// left over from a longer list disappear when the list gets shorter.
void ics_camera_smart_controls::stageReset() {
    for (int slot = 0; slot < kSlots; ++slot) {
        const std::string icon = kIconPrefix + std::to_string(slot);
        const std::string frame = kFramePrefix + std::to_string(slot);
        stageImage(icon, "", kNormalKind);
        stageAlpha(icon, 0);
        stageImage(frame, "", kFocusKind);
        stageAlpha(frame, 0);
    }
    stageAlpha(kArrow, 0);
}

void ics_camera_smart_controls::resetIcons() {
    stageReset();
    drawStaged();
}

void ics_camera_smart_controls::updateIcons() {
    // Staging the reset first costs no flicker: the loop below overwrites the same keys before
    // anything is drawn. A slot already drawn at alpha 100 is staged as 0, then 100, and causes no
    // call.
    stageReset();
    if (mIcons.empty()) {
        // The staged reset still has to be drawn here, otherwise icons of the previous list would
        // remain visible.
        drawStaged();
        plix::Logger("ics_camera_smart_controls::updateIcons").log("Priority list is empty: returning");
        return;
    }
    const int n = static_cast<int>(mIcons.size());
    plix::Logger("ics_camera_smart_controls :: updateIcons ::").log(n);
    // These displays do not draw the first two slots.
    const bool skipsTwo = IsDisplayType3To5Or13();
    // Skipping does not shift the list: with six icons, slots 2 to 5 show entries 2 to 5, while
    // entries 0 and 1 stay blank. A press therefore maps its slot straight to the same entry.
    for (int slot = skipsTwo ? 2 : 0; slot < n; ++slot) {
        const CameraSmartControlId id = mIcons[static_cast<std::size_t>(slot)];
        const std::string icon = kIconPrefix + std::to_string(slot);
        const std::string frame = kFramePrefix + std::to_string(slot);
        stageImage(icon, getNormalImage(id), kNormalKind);
        stageImage(icon, getPressedImage(id), kFocusKind);
        stageAlpha(icon, 100);
        stageImage(frame, getFocusedImage(id), kFocusKind);
        stageAlpha(frame, 100);
    }
    // The arrow appears from the fifth drawn icon on. Six icons show it normally, but where two
    // slots are skipped only four are drawn and it stays hidden. A list of one gives -1 there,
    // which hides it too.
    const int drawn = skipsTwo ? n - 2 : n;
    const int arrowAlpha = drawn > 4 ? 100 : 0;
    stageAlpha(kArrow, arrowAlpha);
    stageAlpha(kArrowFrame, arrowAlpha);
    drawStaged();
    // A scroll widget of fewer pages refuses this; updatePriorityList sets
    // the count in use right after.
    plix::RhmiApi* rhmi = GetRhmiApi();
    rhmi->inspectResult(rhmi->setPageCount(kSmartControlScroll, kSlots), "setPageCount", "Failed");
}

// Reads the number between the first parentheses: "x(3)" gives 3. Without an opening parenthesis
// the result is 0, the first slot, and without a closing one the rest of the text is parsed.
int ics_camera_smart_controls::getSelectionIndex(const std::string& eventText) {
    const std::size_t open = eventText.find('(');
    if (open == std::string::npos) return 0;
    const std::size_t close = eventText.find(')', open + 1);
    const std::string inside =
        eventText.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    return ParseInt(inside.c_str());
}

void ics_camera_smart_controls::sourceItemSelection(const std::string& eventText) {
    plix::Logger("ics_camera_smart_controls::sourceItemSelection::event_id ").log(eventText);
    if (mIcons.empty()) {
        plix::Logger("ics_camera_smart_controls::sourceItemSelection::Do Nothing::getPriorityListSize() = ")
            .log(getPriorityListSize());
        return;
    }
    const int slot = getSelectionIndex(eventText);
    // The slot comes from event text, so it is checked before it indexes the list. The negative
    // test has to come first, as the cast would turn -1 into a huge value.
    if (slot < 0 || static_cast<std::size_t>(slot) >= mIcons.size()) {
        plix::Logger("ics_camera_smart_controls::sourceItemSelection::Do Nothing::slot out of range = ").log(slot);
        return;
    }
    const CameraSmartControlId id = mIcons[static_cast<std::size_t>(slot)];
    const plix::Logger log(kSelectionTag);
    log.log(id);
    // A hold is followed by its release's tap: only the vehicle off has a
    // function of its own for the hold (the burn-down), every other icon acts
    // once, on that tap.
    if (id != kVehicleOff && IsLongPress(eventText)) {
        log.log("long press, acted on at its release: ", id);
        return;
    }
    if (IsRemote(id)) {
        log.log("CAMERA_UNIVERSAL_REMOTES ", id);
        // Ids 2 to 9 become channels 1 to 8, the range handleUGDO() accepts.
        handleUGDO(static_cast<std::uint8_t>(id - 1));
        return;
    }
    if (const char* name = LogNameOf(id)) log.log(name);

    switch (id) {
    case kParkAssist:
        SendPASftBtnSeltdStatRw(1);
        break;
    case kRearAutoBraking:
        // Request codes differ between functions: here a function that is on sends 1 and one that
        // is off sends 2, whereas the dome light sends 2 when its selection is 1, and 1 otherwise.
        SendRrVirtBmpVirtCtlReq(RrVirtBmpCurrSeltnVal.value() ? 1 : 2);
        break;
    case kVehicleOff:
        handlePPM(eventText);
        break;
    case kDomeLight:
        SendVCDLR_DomeLgt(static_cast<int>(DomeLightSelection.value()) == 1 ? 2 : 1);
        break;
    case kGloveBox:
        SendVirtCtlIntrCmptRelReqd(1);
        break;
    case kAutoHighBeam:
        // At value 1 the press only raises the snackbar event and sends no request. Otherwise
        // selection 2 sends 1, and any other selection sends 2.
        if (static_cast<int>(VCAHBS_UsrCtlAllwd.value()) == 1)
            EventActionHandler::handleEvent(kEvAutoHighBeamSnackbar);
        else
            SendVirtCtlAutoHiBmReq(static_cast<int>(AutoHighBeamSelection.value()) == 2 ? 1 : 2);
        break;
    case kOnePedalDrive:
        SendVirtOnePedDrvReq(static_cast<int>(OnePedalDriveSelection.value()) == 1 ? 2 : 1);
        break;
    case kTractionControl:
        // State 0, the one drawn as "selected", sends 1; every other state sends 2.
        SendTCSCurrStReq(static_cast<int>(TractionControlState.value()) != 0 ? 2 : 1);
        break;
    case kExtendMode:
        // The first flag wins if both are set, and with neither set the press has no effect.
        if (PPMShwVehOnExtModeSwReqd.value())
            SendVirtCtlVehOnExtModeSwReqd(1);
        else if (VhStShVehOnExtdMdSwReqd.value())
            AppChannelAdapter::getInstance().openXkvApp();
        break;
    case kSkewStep:
        DriveandParkActionHandler::sendRearSteeringModeRequest();
        break;
    default:
        // The disabled vehicle-off icon, and ids without a function.
        break;
    }
}

// Handles a hold and its release as two separate events, with mIsLongPressEnabled carrying the
// state between them. The hold sends the entry event; the next event without "LP" sends the exit
// event and may turn the vehicle off.
void ics_camera_smart_controls::handlePPM(const std::string& eventText) {
    // Read before any event is sent, so the decision at release rests on the progress at that
    // moment, whatever the exit event does to the bar.
    const int progress = Data_VIRTUAL_OFF_PROGRESS_BAR.value();
    plix::Logger("ics_camera_smart_controls::handlePPM:: ")
        .log("mIsLongPressEnabled = ", mIsLongPressEnabled, "Data_VIRTUAL_OFF_PROGRESS_BAR = ", progress);
    if (!IsPpmAllowed()) return;
    // While virtual off is unavailable, a hold does not set the flag and continues to the checks
    // below.
    if (IsLongPress(eventText) && HmiServices::instance().isVirtualOffavailable()) {
        mIsLongPressEnabled = true;
        SendEvent(kEvVirtualOffEntry);
        return;
    }
    if (mIsLongPressEnabled) {
        // The long press has ended.
        mIsLongPressEnabled = false;
        SendEvent(kEvVirtualOffExit);
        // A release at 97 sends the vehicle-off event and resets the bar; a release at 98 sends
        // only the exit event.
        if (progress <= kVehicleOffProgressLimit) {
            SendEvent(kEvCameraPpmVehicleOff);
            Data_VIRTUAL_OFF_PROGRESS_BAR.set(0);
        }
    } else if (eventText.find("SmartControl_Selection") != std::string::npos) {
        // Reached without a preceding hold, and only for texts that name the smart control
        // selection, so other events do not turn the vehicle off.
        SendEvent(kEvCameraPpmVehicleOff);
    }
}

// Sends a remote's channel by one of two routes, chosen by display type. Channels outside 1 to 8
// are logged and dropped; sourceItemSelection() passes only values within that range.
void ics_camera_smart_controls::handleUGDO(std::uint8_t channel) {
    if (channel < 1 || channel > 8) {
        plix::Logger("ics_camera_smart_controls").log("handleUGDO: channel out of range, nothing sent: ", channel);
        return;
    }
    if (VIRTUALCONTROLS_UGDO_REMOTES_UNDER_GEOFENCING.value() == 0) return;
    // Set before either route is taken, so the selected channel is recorded even if sending the
    // message then fails.
    UgdoSelectedChannel.set(channel);
    if (IsDisplayType12()) {
        // The channel number is cast directly to the message type, so the message values for the
        // remotes have to equal channels 1 to 8.
        if (!HmiServices::instance().dataServer().sendMessage(static_cast<vz::odi::FccMsg>(channel)))
            plix::Logger("ics_camera_smart_controls").log("sendMessage failed");
        return;
    }
    // On the other display types the channel goes out over LIN, with the action code first and the
    // channel second.
    LinChannelAdapter::getInstance().sendToLin(kLinActuate, channel);
}

}  // namespace vz::csm
