/*
 * Draws the smart controls of the priority list as rows of one pop-up screen and turns taps and
 * knob turns on them into actions. A change of a bound item reruns the whole chain: SourceListData
 * fetches the list, hides the rows, and updateList draws them again from row 0. Drawing a row also
 * stores its event id in mRowEvents at the row's own index, so a tap on row n finds its action
 * through that id. The knob works on the same rows but counts from 1, with 0 for no row. The
 * priority list handler lives from show to hide, and must exist before the first rebuild.
 */
#include "screens/virtual_controls/smart_controls/pop_up.h"

#include <array>
#include <utility>

#include "app/log.h"
#include "app/store/shared_bindables.h"
#include "app/text_util.h"
#include "hmi/controller/hmi_data.h"
#include "plix/binding/pool_actions.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "plix/screen/rhmi_api.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/common/control_icon_tables.h"
#include "screens/virtual_controls/common/pool_value.h"
#include "screens/virtual_controls/base/rear_steering_request.h"
#include "screens/virtual_controls/base/event_action_handler.h"
#include "screens/virtual_controls/smart_controls/row_actions.h"
#include "screens/virtual_controls/smart_controls/row_events.h"
#include "screens/virtual_controls/base/request_wrappers.h"
#include "screens/virtual_controls/base/screen_conventions.h"
#include "services/hmi_services.h"
#include "statechart/runtime/system_model.h"
#include "text/text_front_end.h"
#include "vehicle/link/app_channel_adapter.h"
#include "vehicle/link/app_channel_messages.h"
#include "vehicle/link/ugdo_distance_monitor.h"
#include "vehicle/link/ugdo_remote_store.h"

namespace vz::csm {

namespace {

constexpr const char* kPopUpTag = "ics_persistent_smart_controls_pop_up";
constexpr const char* kPopUpScreenId = "6090";
// Bounds the hiding of rows alone; updateList does not stop at this number.
constexpr std::size_t kRowSlots = 16;

// Statechart events of the rows: those the bar shares, and the pop-up's own.
using namespace SmartControlEvents;
constexpr std::uint32_t kSkewstepOpen = 27835;
constexpr std::uint32_t kGloveBoxReleaseOpen = 27721;
constexpr std::uint32_t kDomeLightAuto = 27630;

// Catalogue texts of the labels.
constexpr unsigned kTextVehicleOff = 18178;
constexpr unsigned kTextKeepVehicleOn = 18191;
constexpr unsigned kTextOnePedalDriving = 18199;
constexpr unsigned kTextMotionSensor = 18200;
constexpr unsigned kTextAutoHighBeam = 18203;
constexpr unsigned kTextDomeLight = 18204;
constexpr unsigned kTextGloveBox = 18205;
constexpr unsigned kTextEnergyOut = 18206;
constexpr unsigned kTextTractionControl = 18208;

// Icons of the control icon tables.
constexpr int kIconVehicleOff = 16;
constexpr int kIconExtend = 17;
constexpr int kIconExtendSelected = 18;
constexpr int kIconMotionSensor = 19;
constexpr int kIconMotionSensorSelected = 20;

// The names of the rows, built once: the slots 0 to 15 and, for longer
// lists, the names the screen does not have.
struct RowNames {
    // With 256 entries, no std::uint8_t row number can index past the end, so the accessors need
    // no range check.
    std::array<std::string, 256> group;
    std::array<std::string, 256> image;
    std::array<std::string, 256> label;
    std::array<std::string, 256> focus;

    RowNames() {
        for (std::size_t r = 0; r < group.size(); ++r) {
            const std::string n = std::to_string(r);
            // Row 3 gives "grp_multiple_smart_controls_3". The focus names differ in their stem,
            // with "control" in the singular.
            group[r] = "grp_multiple_smart_controls_" + n;
            image[r] = "img_multiple_smart_controls_" + n;
            label[r] = "lbl_multiple_smart_controls_txt_" + n;
            focus[r] = "img_multiple_smart_control_mfc_" + n;
        }
    }
};

// Built on the first call and kept until the program ends, so the c_str() pointers that drawRow
// takes from these strings stay valid.
const RowNames& Names() {
    static const RowNames names;
    return names;
}

// In group 1 the position is the row number plus one: row 0 is position 1.
void PopUpFocus(int group, std::uint32_t position) {
    SetScreenFocus(kPopUpScreenId, group, static_cast<int>(position));
}

}  // namespace

ics_persistent_smart_controls_pop_up::ics_persistent_smart_controls_pop_up() : plix::ScreenBase(kPopUpScreenId) {
    using Self = ics_persistent_smart_controls_pop_up;
    // The order counts: entry 0 belongs to channel 1, since the loop below reads remotes[channel -
    // 1].
    const MemberAction remotes[] = {&Self::actuateRemote1, &Self::actuateRemote2, &Self::actuateRemote3,
                                    &Self::actuateRemote4, &Self::actuateRemote5, &Self::actuateRemote6,
                                    &Self::actuateRemote7, &Self::actuateRemote8};
    // These ids must match the ones updateUgdoSmartControls gives its rows, kUniversalRemoteBase
    // plus the channel; otherwise a tap on a remote finds no action.
    for (std::uint32_t channel = 1; channel <= 8; ++channel)
        mMemberActions[kUniversalRemoteBase + channel] = remotes[channel - 1];
    mMemberActions[kXkvExtendMode] = &Self::openStayInVehicleApp;

    // The shared actions go in first, so that an assignment below with the same id replaces the
    // shared one and not the other way round.
    SmartControlActions::addSharedRowActions(mActions);
    mActions[kSkewstepOpen] = [] { DriveandParkActionHandler::sendRearSteeringModeRequest(); };
    mActions[kPpmOffVerify] = [] {
        // Asked again at the tap, because the row may have been drawn while the answer was
        // different.
        if (!IsPpmAllowed()) return;
        plix::Logger("ics_persistent_smart_controls_pop_up::evt_handler_evG_PPM_Off_Verify")
            .log("onEvent::event_id = ", 21346);
        SmartControlActions::vehicleOff();
    };
    mActions[kGloveBoxReleaseOpen] = [] { SendVirtCtlIntrCmptRelReqd(1); };
    // Switches by the value at the moment of the tap: 2 sends 1, any other value sends 2.
    mActions[kDomeLightAuto] = [] { SendVCDLR_DomeLgt(PoolValue(VCDLS_DomeLgtCurrSeltnVal) == 2 ? 1 : 2); };
}

ics_persistent_smart_controls_pop_up::~ics_persistent_smart_controls_pop_up() = default;

const std::string& ics_persistent_smart_controls_pop_up::rowGroupName(std::uint8_t row) { return Names().group[row]; }
const std::string& ics_persistent_smart_controls_pop_up::rowImageName(std::uint8_t row) { return Names().image[row]; }
const std::string& ics_persistent_smart_controls_pop_up::rowLabelName(std::uint8_t row) { return Names().label[row]; }
const std::string& ics_persistent_smart_controls_pop_up::rowFocusName(std::uint8_t row) { return Names().focus[row]; }

// The check is against mRowIconCount and not the vector's size: the vector keeps its entries when
// a list gets shorter, and those beyond the count belong to an earlier list.
const IconImageSet& ics_persistent_smart_controls_pop_up::rowIcons(std::uint8_t row) const {
    static const IconImageSet empty;
    return row < mRowIconCount ? mRowIcons[row] : empty;
}

void ics_persistent_smart_controls_pop_up::onScreenShow() {
    plix::Logger(kPopUpTag).log("onScreenShow");
    // Comes before the bindings and the first build, since SourceListData returns at once without
    // a handler.
    mPriorityListHandler = std::make_unique<SmartControlsPriorityListHandler>();

    // The frame must follow the rebuild: keepFrameOnRow limits the knob position by the new number
    // of rows.
    auto rebuild = [this] {
        SourceListData();
        keepFrameOnRow();
    };
    auto bind = [this, &rebuild](auto&... items) { (BindWhileShown(*this, items, kBindOnChange, rebuild), ...); };
    // The row builders read several of these items for their picture or event id, and updateList
    // reads RemotesAllowed. An item that a builder newly reads belongs here too, or the row keeps
    // its old look until something else changes.
    bind(PPMShwVehOnExtModeSwReqd, VhStShVehOnExtdMdSwReqd, XkvSmartControlDisabled, VMMP_VehMtnMvmtStatAuth,
         VirtCtlAuxAlrmSnsCtlAval, LatchedAuxAlarmSensorSelection, AuxAlrmSnsCurrSeltnVal, OnePedDrvCurrSeltnVal,
         VirtCtlIntrCmptRelCtlAval, CrtsyLgtSmrtIconReqd, AutoHiBmSmrtIconReqd, LatchedAutoHighBeamSelection,
         VIRTUALCONTROLS_UGDO_REMOTES_UNDER_GEOFENCING, VCDLS_DomeLgtAval, PPMShwVehOffSwRedntReqd,
         PPMVehOnExtModeActv, VCAHBS_CurrSeltnVal, DrvrSeltdOtltOffPwrMdVirCtlAvl, DrSeltdOtltOffPwMdVirCtlSeltnVl,
         PPMVehOffPrssBtnAgnSmrtPrmtReqd, LatchedDomeLightSelection, LatchedOnePedalDriveSelection,
         RrStrgModeSmrtCtlIcnReqd, LatchedRearSteeringIndication, TractionSmartControlAvailable,
         TractionControlState, VirtOnePedDrvCtlAval, OnePedalDriveVisibility, PPMShwVehOffSwMnReqd,
         SUM_PPMShwVehOffSwMnReqd_LcFA, SUM_PPMShwVehOffSwRedntReqd_LcFA, RemotesAllowed);
    // The rows name their controls in the display language.
    bind(DisplayLang);
    // The first build is called directly, so the rows appear without waiting for a change of an
    // item.
    SourceListData();
    // The arrow state stays 2 from here until onScreenHide sets it to 1 or 0.
    ExpandArrowState.set(static_cast<eExpandedArrow>(2));

    // Notes that the pop-up was opened with the knob. It decides what the first "up" does in
    // handleMfc: leave the rows, or put the frame on the first one.
    if (MFC_KEYPRESS.value() && MFC_ENABLED.value()) {
        mMfcActive = true;
    } else {
        plix::Logger("ics_persistent_smart_controls_pop_up::onScreenShow::MFC_KEYPRESS = , MFC_ENABLED = ")
            .log(static_cast<int>(MFC_KEYPRESS.value()), static_cast<int>(MFC_ENABLED.value()));
    }
    // Bound after the first build, so the rows are already drawn when the callback moves the focus
    // to position 1.
    BindWhileShown(*this, DIALOG_MFC_KEYPRESS, kBindEverySetCallNow, [this] { updateInitialMFCFocus(); });
}

void ics_persistent_smart_controls_pop_up::onScreenHide() {
    plix::Logger(kPopUpTag).log("onScreenHide");
    // The bar's arrow collapses, usable again unless a camera view (or the
    // park-assist camera view, which held the pop-up back) is up.
    const bool usable = PoolValue(RES_CAMERA_SUPPORT_VIEW) == 5 && !ApaIsInCamera.value();
    // A view value of 5 without the park-assist camera gives 1; another view value, or the
    // park-assist camera, gives 0.
    ExpandArrowState.set(static_cast<eExpandedArrow>(usable ? 1 : 0));
    // From here a rebuild or a remote's action that still arrives finds a null handler and does
    // nothing.
    mPriorityListHandler.reset();
    mFocusIndex = 0;
    mMfcActive = false;
    unbindAll();
}

void ics_persistent_smart_controls_pop_up::SourceListData() {
    if (mPriorityListHandler == nullptr) return;
    mPriorityList = mPriorityListHandler->getVCSmartControls();
    // Needed before drawing because updateList touches just the rows it fills: going from five
    // rows to three, rows 3 and 4 would otherwise stay on the screen.
    hideAllRows();
    if (mPriorityList.empty()) {
        plix::Logger("smart_controls_pop_up::SourceListData ::").log("Priority list is empty");
        return;
    }
    // Starts the count anew; startRow raises it row by row, and rowIcons hands out an empty set
    // beyond it.
    mRowIconCount = 0;
    updateList();
}

// Drawn anew, every row shows its normal picture, the framed one's too: with
// the knob on a row (a control it switched) the frame is put back on it, and
// the knob goes on turning from there.
void ics_persistent_smart_controls_pop_up::keepFrameOnRow() {
    // Leaves the focus alone unless the knob is in use and stands on a row; position 0 means it is
    // on none.
    if (!mMfcActive || !MFC_ENABLED.value() || !DIALOG_MFC_KEYPRESS.value() || mFocusIndex == 0) return;
    // The list may have become shorter under the knob: position 5 with three rows left becomes 3,
    // the last row. With no rows it becomes 0, and the next line returns.
    if (mFocusIndex > mRowEvents.size()) mFocusIndex = static_cast<std::uint32_t>(mRowEvents.size());
    if (mFocusIndex == 0) return;
    // The focus is taken off the rows and then set again, so that the redrawn row gets its frame
    // back.
    PopUpFocus(0, 0);
    PopUpFocus(1, mFocusIndex);
}

void ics_persistent_smart_controls_pop_up::updateList() {
    // Cleared together with the restart at row 0, which keeps the index in mRowEvents equal to the
    // row number.
    mRowEvents.clear();
    // The row builders advance this by reference, and just when they draw. It is therefore
    // separate from the list position: starting at 2 with six entries, positions 2 to 5 become
    // rows 0 to 3, and an entry without a row leaves no gap.
    std::uint8_t row = 0;
    // Elsewhere the bar itself shows the first two controls.
    const std::size_t first = IsPopupFullListDisplay() ? 0 : 2;
    const plix::Logger log("ics_persistent_smart_controls_pop_up::updateList ");
    // Read once, so that one build treats all remotes alike.
    const bool remotesAvailable = RemotesAllowed.value();
    for (std::size_t p = first; p < mPriorityList.size(); ++p) {
        const SmartControlId id = mPriorityList[p];
        // The ids 5 to 12 are the remotes. While remotes are not allowed they take the other
        // branch, whose switch has no case for them, and so get no row.
        if (remotesAvailable && id >= 5 && id <= 12) {
            log.log("Calling updateUgdoSmartControls");
            updateUgdoSmartControls(static_cast<std::uint16_t>(p), row);
        } else {
            log.log("Calling updateSmartControls");
            updateSmartControls(static_cast<std::uint16_t>(p), row);
        }
    }
}

// position indexes mPriorityList, while row is the next free slot on the screen and stays as it is
// when no row is drawn.
void ics_persistent_smart_controls_pop_up::updateSmartControls(std::uint16_t position, std::uint8_t& row) {
    plix::Logger("ics_persistent_smart_controls_pop_up::updateSmartControls::value = ,index = ")
        .log(static_cast<int>(position), static_cast<int>(row));
    switch (mPriorityList[position]) {
        case 0: addOnePedalDrivingRow(row); break;
        case 1: addSkewstepRow(row); break;
        case 2: addTractionControlRow(row); break;
        case 3: addVehicleOffRow(row); break;
        case 4: addKeepVehicleOnRow(row); break;
        case 13: addGloveBoxRow(row); break;
        case 14: addDomeLightRow(row); break;
        case 15: addMotionSensorRow(row); break;
        case 16: addAutoHighBeamsRow(row); break;
        case 17: addEnergyOutRow(row); break;
        default: break;  // the remotes while unavailable, the camera entry: no row
    }
}

void ics_persistent_smart_controls_pop_up::updateUgdoSmartControls(std::uint16_t position, std::uint8_t& row) {
    plix::Logger("ics_persistent_smart_controls_pop_up::updateUgdoSmartControls::ugdo_value = ,index = ")
        .log(static_cast<int>(position), static_cast<int>(row));
    const SmartControlId id = mPriorityList[position];
    // The arithmetic below relies on this range: it keeps the channel within 1 to 8, which a
    // single digit can show.
    if (id < 5 || id > 12) return;
    // Id 7 gives channel 3, the picture "11/btn_icn_ugdo3_normal.png" and the event id
    // kUniversalRemoteBase + 3.
    const int channel = id - 4;
    IconImageSet& icons = startRow(row);
    icons.label = getRemoteName(channel);
    const char digit = static_cast<char>('0' + channel);
    icons.normal.assign("11/btn_icn_ugdo").append(1, digit).append("_normal.png");
    icons.pressed.assign("11/btn_icn_ugdo").append(1, digit).append("_pressed.png");
    icons.focused.assign("11/btn_icn_ugdo").append(1, digit).append("_focused.png");
    finishRow(row, kUniversalRemoteBase + static_cast<std::uint32_t>(channel));
}

// Opens the slot for a row and returns its entry in mRowIcons. The resize may move the entries, so
// a builder must be done with the reference before another row is started.
IconImageSet& ics_persistent_smart_controls_pop_up::startRow(std::uint8_t row) {
    if (mRowIcons.size() <= row) mRowIcons.resize(static_cast<std::size_t>(row) + 1);
    mRowIconCount = static_cast<std::size_t>(row) + 1;
    IconImageSet& icons = mRowIcons[row];
    // Entries are reused between builds, and some builders leave the label or the focused picture
    // unset; without this the texts of the slot's former control would show.
    icons.clear();
    return icons;
}

// Closes what startRow opened, once per row. The event id is stored and the row drawn with the
// current number before it moves on; a row started but not finished would be overwritten by the
// next.
void ics_persistent_smart_controls_pop_up::finishRow(std::uint8_t& row, std::uint32_t eventId) {
    mRowEvents.push_back(eventId);
    drawRow(row);
    ++row;
}

void ics_persistent_smart_controls_pop_up::addOnePedalDrivingRow(std::uint8_t& row) {
    IconImageSet& icons = startRow(row);
    const bool selected = PoolValue(LatchedOnePedalDriveSelection) == 1;
    icons.label = GetCatalogueText(kTextOnePedalDriving);
    icons.normal = selected ? "11/btn_icn_opd_selected.png" : "11/btn_icn_opd_normal.png";
    icons.pressed = "11/btn_icn_opd_pressed.png";
    icons.focused = "11/btn_icn_opd_focused.png";
    // The id follows the state drawn: 1 gives the selected picture with kOnePedalDrivingOn, any
    // other value the normal one with kOnePedalDrivingOff. A change of the latched item rebuilds
    // both together.
    finishRow(row, selected ? kOnePedalDrivingOn : kOnePedalDrivingOff);
}

void ics_persistent_smart_controls_pop_up::addSkewstepRow(std::uint8_t& row) {
    IconImageSet& icons = startRow(row);
    icons.label = GetDiagonalDriveModeName();
    // The row has a single look, so its resting picture is the selected one whatever the state.
    icons.normal = "11/btn_icn_skewstep_selected.png";
    icons.pressed = "11/btn_icn_skewstep_pressed.png";
    icons.focused = "11/btn_icn_skewstep_focused.png";
    finishRow(row, kSkewstepOpen);
}

void ics_persistent_smart_controls_pop_up::addTractionControlRow(std::uint8_t& row) {
    IconImageSet& icons = startRow(row);
    const bool on = PoolValue(TractionControlState) != 0;
    icons.label = GetCatalogueText(kTextTractionControl);
    // The highlight is reversed here: the selected picture marks traction control at 0, and any
    // other value shows the normal one.
    icons.normal = on ? "11/btn_icn_traction_normal.png" : "11/btn_icn_traction_selected.png";
    icons.pressed = "11/btn_icn_traction_pressed.png";
    icons.focused = "11/btn_icn_traction_focused.png";
    finishRow(row, on ? kTractionControlOn : kTractionControlOff);
}

void ics_persistent_smart_controls_pop_up::addVehicleOffRow(std::uint8_t& row) {
    IconImageSet& icons = startRow(row);
    icons.label = GetCatalogueText(kTextVehicleOff);
    icons.normal = ControlIconNormalImage(kIconVehicleOff);
    icons.pressed = ControlIconPressedImage(kIconVehicleOff);
    icons.focused = ControlIconFocusedImage(kIconVehicleOff);
    // The tap goes through the handler set in the constructor, which asks IsPpmAllowed before it
    // turns the vehicle off.
    finishRow(row, kPpmOffVerify);
}

// Has two forms, of which the first wins when both are requested. With neither requested, row
// stays unchanged and the next control takes the slot.
void ics_persistent_smart_controls_pop_up::addKeepVehicleOnRow(std::uint8_t& row) {
    if (PPMShwVehOnExtModeSwReqd.value()) {
        IconImageSet& icons = startRow(row);
        const int normalIcon = PPMVehOnExtModeActv.value() ? kIconExtendSelected : kIconExtend;
        icons.label = GetCatalogueText(kTextKeepVehicleOn);
        icons.normal = ControlIconNormalImage(normalIcon);
        icons.pressed = ControlIconPressedImage(normalIcon);
        // The active and inactive looks share one focused picture, unlike the normal and pressed
        // ones.
        icons.focused = ControlIconFocusedImage(kIconExtend);
        finishRow(row, kPpmExtendMode);
        return;
    }
    if (VhStShVehOnExtdMdSwReqd.value()) {
        // The stay-in-vehicle form: no label, no focused image.
        IconImageSet& icons = startRow(row);
        icons.normal = XkvSmartControlDisabled.value() != 0 ? "11/btn_icn_voc_xkv_disabled.png"
                                                            : "11/btn_icn_voc_xkv_normal.png";
        icons.pressed = "11/btn_icn_voc_xkv_pressed.png";
        finishRow(row, kXkvExtendMode);
    }
}

void ics_persistent_smart_controls_pop_up::addGloveBoxRow(std::uint8_t& row) {
    IconImageSet& icons = startRow(row);
    icons.label = GetCatalogueText(kTextGloveBox);
    icons.normal = "11/btn_icn_gloves_normal.png";
    icons.pressed = "11/btn_icn_gloves_pressed.png";
    icons.focused = "11/btn_icn_gloves_focused.png";
    finishRow(row, kGloveBoxReleaseOpen);
}

void ics_persistent_smart_controls_pop_up::addDomeLightRow(std::uint8_t& row) {
    IconImageSet& icons = startRow(row);
    icons.label = GetCatalogueText(kTextDomeLight);
    // Just the value 1 shows as selected. The tap's action does not use this latched item but
    // reads the current selection itself.
    icons.normal = PoolValue(LatchedDomeLightSelection) == 1 ? "11/btn_icn_lights_dome_lights_selected.png"
                                                         : "11/btn_icn_lights_dome_lights_normal.png";
    icons.pressed = "11/btn_icn_lights_dome_lights_pressed.png";
    icons.focused = "11/btn_icn_lights_dome_lights_focused.png";
    finishRow(row, kDomeLightAuto);
}

void ics_persistent_smart_controls_pop_up::addMotionSensorRow(std::uint8_t& row) {
    IconImageSet& icons = startRow(row);
    const bool on = PoolValue(LatchedAuxAlarmSensorSelection) == 1;
    const int icon = on ? kIconMotionSensorSelected : kIconMotionSensor;
    icons.label = GetCatalogueText(kTextMotionSensor);
    icons.normal = ControlIconNormalImage(icon);
    icons.pressed = ControlIconPressedImage(icon);
    icons.focused = ControlIconFocusedImage(kIconMotionSensor);
    // The id is for the opposite of the state drawn: at 1 the row looks selected and a tap gives
    // kMotionSensorOff.
    finishRow(row, on ? kMotionSensorOff : kMotionSensorOn);
}

void ics_persistent_smart_controls_pop_up::addAutoHighBeamsRow(std::uint8_t& row) {
    IconImageSet& icons = startRow(row);
    // Just 2 counts as off. Any other value draws the selected picture, and a tap then gives
    // kAutoHighBeamsOff.
    const bool off = PoolValue(LatchedAutoHighBeamSelection) == 2;
    icons.label = GetCatalogueText(kTextAutoHighBeam);
    icons.normal = off ? "11/btn_icn_lights_headlights_auto_high_beams_normal.png"
                       : "11/btn_icn_lights_headlights_auto_high_beams_selected.png";
    icons.pressed = "11/btn_icn_lights_headlights_auto_high_beams_pressed.png";
    icons.focused = "11/btn_icn_lights_headlights_auto_high_beams_focused.png";
    finishRow(row, off ? kAutoHighBeamsOn : kAutoHighBeamsOff);
}

void ics_persistent_smart_controls_pop_up::addEnergyOutRow(std::uint8_t& row) {
    IconImageSet& icons = startRow(row);
    icons.label = GetCatalogueText(kTextEnergyOut);
    icons.normal = PoolValue(DrSeltdOtltOffPwMdVirCtlSeltnVl) == 2 ? "11/btn_icn_energy_out_selected.png"
                                                               : "11/btn_icn_energy_out_normal.png";
    icons.pressed = "11/btn_icn_energy_out_pressed.png";
    // Both looks use the same id; the row does not pass on which state it showed.
    finishRow(row, kPowerOutletStart);
}

// Reads the pictures back through rowIcons, so startRow must have counted this row already, or the
// empty set would be drawn.
void ics_persistent_smart_controls_pop_up::drawRow(std::uint8_t row) {
    plix::RhmiApi* api = GetRhmiApi();
    const IconImageSet& icons = rowIcons(row);
    const char* group = rowGroupName(row).c_str();
    const char* image = rowImageName(row).c_str();
    const char* label = rowLabelName(row).c_str();
    // The last argument tells the two calls apart: false sets the normal picture, true the pressed
    // one.
    api->inspectResult(api->setGroupImageURL(group, image, icons.normal.c_str(), false), "setGroupImageURL",
                       "Failed");
    api->inspectResult(api->setGroupImageURL(group, image, icons.pressed.c_str(), true), "setGroupImageURL",
                       "Failed");
    // Undoes the alpha of 0 that hideAllRows gave the picture; the label gets the same below.
    api->inspectResult(api->setGroupElementAlpha(group, image, 100), "setWidgetAlpha", "Failed");
    api->inspectResult(api->setGroupLabelText(group, label, 0, icons.label.c_str()), "GetLabelText", "Failed");
    api->inspectResult(api->setGroupElementAlpha(group, label, 100), "setWidgetAlpha", "Failed");
    showRowFocusImage(row);
    api->inspectResult(api->setImageURL(rowFocusName(row).c_str(), icons.focused.c_str(), 1, false), "setImageURL",
                       "Failed");
}

void ics_persistent_smart_controls_pop_up::showRowFocusImage(std::uint8_t row) {
    plix::RhmiApi* api = GetRhmiApi();
    api->inspectResult(api->setWidgetAlpha(rowFocusName(row).c_str(), 100), "setWidgetAlpha", "failed");
}

void ics_persistent_smart_controls_pop_up::hideAllRows() {
    plix::RhmiApi* api = GetRhmiApi();
    // Goes through the fixed slots and not the rows drawn last, so it needs no knowledge of the
    // former list.
    for (std::uint8_t row = 0; row < kRowSlots; ++row) {
        const char* group = rowGroupName(row).c_str();
        api->inspectResult(api->setGroupElementAlpha(group, rowImageName(row).c_str(), 0), "setWidgetAlpha", "Failed");
        api->inspectResult(api->setGroupElementAlpha(group, rowLabelName(row).c_str(), 0), "setWidgetAlpha", "Failed");
    }
}

std::uint16_t ics_persistent_smart_controls_pop_up::parseRowIndex(const std::string& eventName) {
    // For a name such as "tap(3)" the number after the bracket, 3, is the row. A name without a
    // bracket also gives 0, which is why onEvent looks for the bracket before it trusts the
    // result.
    const std::size_t open = eventName.find('(');
    if (open == std::string::npos) return 0;
    // A negative number wraps to a large one, -1 to 65535, and then fails the caller's check
    // against the number of rows.
    return static_cast<std::uint16_t>(ParseInt(eventName.c_str() + open + 1));
}

// Tries three ways in order: a row's tap, then the knob while it is in use, and last the
// statechart, which gets the name unchanged.
void ics_persistent_smart_controls_pop_up::onEvent(const std::string& /*widget*/, const std::string& eventName) {
    plix::Logger("ics_persistent_smart_controls_pop_up::onEvent::event_id = ").log(eventName);
    if (eventName.find('(') != std::string::npos) {
        const std::uint16_t index = parseRowIndex(eventName);
        // With four rows the indexes 0 to 3 are taken; a 4 falls through to the knob or the
        // statechart.
        if (index < mRowEvents.size()) {
            dispatchEvent(mRowEvents[index]);
            return;
        }
    }
    if (DIALOG_MFC_KEYPRESS.value() && MFC_ENABLED.value()) {
        handleMfc(eventName);
        return;
    }
    GetSystemModel().sendEventByName(eventName.c_str());
}

// Looks in the member table first, so an id present in both tables runs the member. An id in
// neither is logged and dropped; it does not go on to the statechart.
void ics_persistent_smart_controls_pop_up::dispatchEvent(std::uint32_t eventId) {
    const plix::Logger log(kPopUpTag);
    log.log("onEvent: ", static_cast<long long>(eventId));
    const auto member = mMemberActions.find(eventId);
    if (member != mMemberActions.end()) {
        (this->*(member->second))();
        return;
    }
    const auto action = mActions.find(eventId);
    if (action != mActions.end()) {
        action->second();
        return;
    }
    log.log("onEvent: Event unused", static_cast<long long>(eventId));
}

// Moves mFocusIndex, where 0 is off the rows and 1 to the number of rows is a row. Names and ids
// it does not know go on to the statechart.
void ics_persistent_smart_controls_pop_up::handleMfc(const std::string& eventName) {
    plix::Logger("ics_persistent_smart_controls_pop_up::handleMfc::event_id = ").log(eventName);
    int eventId = 0;
    // A name that is not a number is left unhandled, like an unknown id.
    if (!TryStringToInt(eventName, eventId)) {
        GetSystemModel().sendEventByName(eventName.c_str());
        return;
    }
    switch (eventId) {
        case MfcKey::kUp:
            // With the knob already in use, "up" leaves the rows for group 2, and position 0 lets
            // "down" come back. Otherwise this first press just puts the frame on the first row.
            if (mMfcActive) {
                mFocusIndex = 0;
                PopUpFocus(2, 1);
            } else {
                mMfcActive = true;
                mFocusIndex = 1;
                PopUpFocus(1, 1);
            }
            return;
        case MfcKey::kDown:
            // Works from outside the rows alone; on a row, "down" is swallowed and the turning
            // moves the frame.
            if (mFocusIndex == 0) {
                mMfcActive = true;
                mFocusIndex = 1;
                PopUpFocus(1, 1);
            }
            return;
        case MfcKey::kRight:
            return;
        case MfcKey::kLeft:
        case MfcKey::kBack:
        case MfcKey::kHome:
            SendToModel(kCancel);
            return;
        case MfcKey::kClockwise:
            // Stops at the last row without wrapping: with four rows, 3 goes to 4 and 4 stays.
            // From 0 it enters at the first row.
            if (mFocusIndex < mRowEvents.size()) {
                ++mFocusIndex;
                PopUpFocus(1, mFocusIndex);
            }
            return;
        case MfcKey::kCounterClockwise:
            // Stops at the first row: 2 goes to 1 and 1 stays, so turning back does not leave the
            // rows.
            if (mFocusIndex >= 2) {
                --mFocusIndex;
                PopUpFocus(1, mFocusIndex);
            }
            return;
        default:
            GetSystemModel().sendEventByName(eventName.c_str());
            return;
    }
}

void ics_persistent_smart_controls_pop_up::updateInitialMFCFocus() {
    if (!MFC_ENABLED.value()) {
        plix::Logger("ics_persistent_smart_controls_pop_up::updateInitialMFCFocus::Do Nothing ")
            .log("MFC_ENABLED = ", 0);
        return;
    }
    // Puts the knob on the first row, wherever it stood before.
    if (DIALOG_MFC_KEYPRESS.value()) {
        mFocusIndex = 1;
        PopUpFocus(1, 1);
        return;
    }
    plix::Logger("ics_persistent_smart_controls_pop_up::updateInitialMFCFocus::Do Nothing ")
        .log("DIALOG_MFC_KEYPRESS = ", static_cast<int>(DIALOG_MFC_KEYPRESS.value()));
}

// Finds the name by channel in one of two sources, depending on the display type. When nothing
// matches the name is empty, and the caller still draws the row, without a label.
std::string ics_persistent_smart_controls_pop_up::getRemoteName(int channel) {
    const unsigned count = VIRTUALCONTROLS_UGDO_REMOTES_UNDER_GEOFENCING.value();
    UGDOPersistantDataHandler& store = GetUniversalRemoteStore();
    if (IsDisplayType12()) {
        if (mPriorityListHandler == nullptr) return std::string();
        for (unsigned b = 0; b < count; ++b) {
            const auto position = static_cast<std::uint8_t>(b);
            // The same position serves both lookups: the handler's channel number and the store's
            // geofenced name.
            if (mPriorityListHandler->getChannelNumber(position) == channel)
                return store.getGeofencedRemoteName(position);
        }
        return std::string();
    }
    // A copy taken under the monitor's lock; the count may lag it.
    const std::vector<std::uint8_t> inRange = UGDOVehicleDistanceMonitor::instance().getInRangeRemotes();
    // Both limits are needed: with a count of 3 and two remotes in the copy, the loop ends after
    // two instead of reading past the end.
    for (unsigned i = 0; i < count && i < inRange.size(); ++i) {
        const RemoteInfo info = store.getRemoteInfo(inRange[i]);
        if (info.getChannelNum() == channel) return info.getRemoteName();
    }
    return std::string();
}

void ics_persistent_smart_controls_pop_up::actuateRemote(std::uint8_t channel) {
    if (mPriorityListHandler != nullptr) mPriorityListHandler->handleUGDO(channel);
}

// The member table holds functions without parameters, so each channel has its own small function
// that supplies its number.
void ics_persistent_smart_controls_pop_up::actuateRemote1() { actuateRemote(1); }
void ics_persistent_smart_controls_pop_up::actuateRemote2() { actuateRemote(2); }
void ics_persistent_smart_controls_pop_up::actuateRemote3() { actuateRemote(3); }
void ics_persistent_smart_controls_pop_up::actuateRemote4() { actuateRemote(4); }
void ics_persistent_smart_controls_pop_up::actuateRemote5() { actuateRemote(5); }
void ics_persistent_smart_controls_pop_up::actuateRemote6() { actuateRemote(6); }
void ics_persistent_smart_controls_pop_up::actuateRemote7() { actuateRemote(7); }
void ics_persistent_smart_controls_pop_up::actuateRemote8() { actuateRemote(8); }

void ics_persistent_smart_controls_pop_up::openStayInVehicleApp() { AppChannelAdapter::getInstance().openXkvApp(); }

}  // namespace vz::csm
