/*
 * Drives two screens that work together through bound items: the settings screen "6015" and the
 * snack bar "6089" that leads to it. Button events reach onEvent, which tries the option table,
 * then the rotary table, then the exit, and passes the rest to EventActionHandler. A level button
 * only sends a request; the active level is read from Data_OPD_CURRENT_SETTING. The snack bar
 * raises SMARTCONTROLS_OPD_SETTINGS_INTERNAL before it asks for the settings, and the settings
 * screen uses that flag to decide how Back, Exit and the current app behave. The reminder is saved
 * by a change binding, not by its button.
 */
#include "screens/virtual_controls/drive_and_park/one_pedal_driving.h"

#include <climits>
#include <cstdint>
#include <map>

#include "app/event_loop.h"
#include "app/log.h"
#include "app/persistant_data.h"
#include "app/store/shared_bindables.h"
#include "app/text_util.h"
#include "hmi/controller/hmi_data.h"
#include "hmi/controller/zerm.h"
#include "plix/binding/app_context.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/screen/rhmi_api.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/base/event_action_handler.h"
#include "screens/virtual_controls/base/request_wrappers.h"
#include "screens/virtual_controls/base/screen_conventions.h"
#include "services/hmi_services.h"
#include "statechart/model/events/events.h"
#include "text/text_front_end.h"
#include "vehicle/link/msg_serializer.h"

namespace vz::csm {

namespace {

constexpr char kOpdTag[] = "ics_virtual_controls_one_pedal_driving";
constexpr char kOnePedalDrivingReminderKey[] = "OPD_Reminder";
constexpr char kOpdScreen[] = "6015";
constexpr int kOpdScreenId = 6015;

void Dispatch(int eventId) { EventActionHandler::handleEvent(static_cast<std::uint32_t>(eventId)); }

void SetAlpha(const char* widget, int alpha) { SetHighlightAlpha(widget, alpha, "setWidgetAlpha"); }

bool OpenedFromSnackbar() { return SMARTCONTROLS_OPD_SETTINGS_INTERNAL.value(); }

}  // namespace

// --- "6015": the settings ---------------------------------------------------------

ics_virtual_controls_one_pedal_driving::ics_virtual_controls_one_pedal_driving()
    : plix::ScreenBase(kOpdScreen), mReminderFile(kOnePedalDrivingReminderKey) {
    // The lambdas read the permission flag when the button is pressed, so a flag that changes
    // after construction still counts. The numbers 1 to 4 are the level codes sent with the
    // request; updateModeText uses the same numbering.
    mOPDEvtHandlers.emplace(evG_OnePedalDriving_Off::kId,
                            [this]() { requestOption(1, OnePedDrvCstSetAllwdFlg1.value()); });
    mOPDEvtHandlers.emplace(evG_OnePedalDriving_On::kId,
                            [this]() { requestOption(2, OnePedDrvCstSetAllwdFlg2.value()); });
    mOPDEvtHandlers.emplace(evG_OnePedalDriving_High::kId,
                            [this]() { requestOption(3, OnePedDrvCstSetAllwdFlg3.value()); });
    mOPDEvtHandlers.emplace(evG_OnePedalDriving_Enhanced::kId,
                            [this]() { requestOption(4, OnePedDrvCstSetAllwdFlg4.value()); });
    mOPDEvtHandlers.emplace(evG_OnePedal_ShowInAppTray::kId, []() {
        // Setting the item is enough to save it: the change binding made further down calls
        // storeReminder.
        Data_OPD_VISIBLE.set(Data_OPD_VISIBLE.value() == eOpdVisible_Hidden ? eOpdVisible_Visible
                                                                           : eOpdVisible_Hidden);
    });
    mOPDEvtHandlers.emplace(evG_MFC_Left_Press::kId, []() { Dispatch(evG_Drive_Park_Back::kId); });

    mOPDEventHandlers.emplace(evG_MFC_Up_Press::kId, [](ics_virtual_controls_one_pedal_driving& logic) {
        // Opened from the snack bar, the screen has its back image at alpha 0, so Up is consumed
        // here without moving the frame.
        if (OpenedFromSnackbar()) return;
        logic.mUpDownFocused = true;
        SetScreenFocus(kOpdScreen, 2, 1);
    });
    mOPDEventHandlers.emplace(evG_MFC_Down_Press::kId, [](ics_virtual_controls_one_pedal_driving& logic) {
        // Records that the frame has left the option buttons; the two rotation handlers need this
        // to bring it back.
        logic.mUpDownFocused = true;
        SetScreenFocus(kOpdScreen, 2, ControlsActive.value() ? 2 : 3);
    });
    // The first turn after Up or Down returns the frame to the options: clockwise enters at
    // position 1, counter-clockwise at position 5, the two ends of kPositions in onEvent. Without
    // the flag a turn is consumed and changes nothing here.
    mOPDEventHandlers.emplace(evG_MFC_CW_Rotation::kId, [](ics_virtual_controls_one_pedal_driving& logic) {
        if (logic.mUpDownFocused) SetScreenFocus(kOpdScreen, 1, 1);
        logic.mUpDownFocused = false;
    });
    mOPDEventHandlers.emplace(evG_MFC_CCW_Rotation::kId, [](ics_virtual_controls_one_pedal_driving& logic) {
        if (logic.mUpDownFocused) SetScreenFocus(kOpdScreen, 1, 5);
        logic.mUpDownFocused = false;
    });

    // Bound before the restore, so that a restored or default value that
    // differs from the item's writes the file once.
    plix::detail::BindAndRecord(mOwnBindings, [this]() { storeReminder(); }, kBindOnChange, Data_OPD_VISIBLE,
                                "BindableScreenLogic", "value not appended");
    // The reminder belongs to the main loop.
    RunOnFactoryReset(mOwnBindings, mAlive, [this]() { resetReminder(); }, "resetOpdReminder");
    if (PersistantData(mReminderFile).restore(mReminder)) {
        // In the size test below, the key alone gives 1 against 1 and nothing is noted. The key
        // plus one other pair gives 2 against 1, and a single foreign pair gives 1 against 0, so
        // both are noted.
        const auto found = mReminder.find(kOnePedalDrivingReminderKey);
        const std::string text = found == mReminder.end() ? std::string() : found->second;
        // The value set below is stored at once, alone: a file that held
        // other pairs is kept in a copy first.
        if (mReminder.size() != (found == mReminder.end() ? 0u : 1u)) PersistantData(mReminderFile).noteNotReadWhole();
        // A number beyond the int range is refused, never wrapped.
        std::int64_t number = 0;
        // A file that was read but lacks the key, or holds it with empty text, ends as hidden. A
        // malformed number or a failed restore ends as visible.
        if (text.empty()) {
            Data_OPD_VISIBLE.set(eOpdVisible_Hidden);
        } else if (TryWholeStoredNumber(text, INT_MIN, INT_MAX, number)) {
            Data_OPD_VISIBLE.set(static_cast<eOpdVisible>(number));
        } else {
            plix::Logger(kOpdTag).log("malformed OPD_Reminder in " + mReminderFile + ": " + ShownInLog(text) +
                                      ", default restored");
            // Noted before the default is set, because that set can run storeReminder at once and
            // replace the text that could not be read.
            PersistantData(mReminderFile).noteNotReadWhole();
            Data_OPD_VISIBLE.set(eOpdVisible_Visible);
        }
    } else {
        Data_OPD_VISIBLE.set(eOpdVisible_Visible);
    }
}

ics_virtual_controls_one_pedal_driving::~ics_virtual_controls_one_pedal_driving() {
    // The callbacks in this table capture this and are not tied to a showing, so they have to be
    // unbound before the members they use are destroyed.
    plix::detail::RunUnbindTable(mOwnBindings);
}

void ics_virtual_controls_one_pedal_driving::storeReminder() {
    // The enum is written as its integer in decimal, the form the constructor parses at the next
    // start.
    const PersistantData::Map pairs{
        {kOnePedalDrivingReminderKey, std::to_string(static_cast<int>(Data_OPD_VISIBLE.value()))}};
    std::string error;
    if (!PersistantData(mReminderFile).store(pairs, &error))
        plix::Logger(kOpdTag).log("k_opd_data failed", false, mReminderFile, error);
}

// The file is deleted before the item is set, because the set may write a new one. If the item was
// hidden, the set is a change and a file with the visible value appears; if it was visible
// already, the binding stays quiet and no file is written. A failed delete is logged and the rest
// still runs.
void ics_virtual_controls_one_pedal_driving::resetReminder() {
    std::string error;
    if (!PersistantData(mReminderFile).removeFileIfAny(&error))
        plix::Logger(kOpdTag).log(mReminderFile + " cannot be deleted (" + error + "), it is left as it is");
    mReminder.clear();
    // A change writes the file anew, as a first start does.
    Data_OPD_VISIBLE.set(eOpdVisible_Visible);
}

void ics_virtual_controls_one_pedal_driving::onScreenShow() {
    Data_IS_OPD_SCREEN_DISPLAYED.set(true);
    const std::function<void()> availability = [this]() { updateOptionAvailability(); };
    // These three bindings react to changes only, so the direct call after them supplies the first
    // layout.
    BindWhileShown(*this, Data_OPD_CURRENT_SETTING, kBindOnChange, availability);
    BindWhileShown(*this, OnePedDrvCstSetAvlFlg3, kBindOnChange, availability);
    BindWhileShown(*this, OnePedDrvCstSetAvlFlg4, kBindOnChange, availability);
    updateOptionAvailability();
    BindWhileShown(*this, MFC_KEYPRESS, kBindCallNow, [this]() { updateMfcFocus(); });
    BindWhileShown(*this, Data_VIRTUALCONTROLS_FACEPLATE_BACK, kBindEverySetCallNow, [this]() { onFaceplateBack(); });
    // Reacts to every set but is not called on binding, so a screen opened from the snack bar
    // while the controls are inactive stays up until ControlsActive is next set to false.
    BindWhileShown(*this, ControlsActive, kBindEverySet, [this]() { onControlsActiveSet(); });
    // Runs now and again when the flag changes during the showing, so clearing the flag on exit
    // also gives up the hold on the hard Back.
    BindWhileShown(*this, SMARTCONTROLS_OPD_SETTINGS_INTERNAL, kBindCallNow, [this]() {
        onOpenedFromSnackbar();
        followHardBack();
    });
    // Evaluated once per showing and not bound, so the flag has to be raised before the screen
    // opens.
    SetAlpha("img_btn_back_opd", OpenedFromSnackbar() ? 0 : 100);
}

// Gives back what the showing took: the hold on the hard Back and the bindings. With the rotary
// fields at their start values, the first updateMfcFocus of the next showing finds nothing pending
// and no remembered button.
void ics_virtual_controls_one_pedal_driving::onScreenHide() {
    ReleasePageWithBack(kOpdScreenId);
    Data_IS_OPD_SCREEN_DISPLAYED.set(false);
    unbindAll();
    mUpDownFocused = false;
    mRefocusPending = false;
    mEnteredPosition = 0;
}

// High wins when both levels are available, the same precedence as in updateOptionAvailability.
// With both flags set and the knob in use, the high image gets 100 and the enhanced one 0; with
// the knob out of use both get 0.
void ics_virtual_controls_one_pedal_driving::setOptionalTwins() {
    const bool rotary = MFC_ENABLED.value() && MFC_KEYPRESS.value();
    const bool high = OnePedDrvCstSetAvlFlg3.value();
    const bool enhanced = !high && OnePedDrvCstSetAvlFlg4.value();
    SetAlpha("img_high_mfc", rotary && high ? 100 : 0);
    SetAlpha("img_enhaced_mfc", rotary && enhanced ? 100 : 0);
}

// Picks layout 2 for High, 3 for Enhanced and 1 for neither. The other level is switched off
// before the chosen one is switched on, so the two visibility items are not both true in between.
void ics_virtual_controls_one_pedal_driving::updateOptionAvailability() {
    if (OnePedDrvCstSetAvlFlg3.value()) {
        Data_OPD_OPTION_LAYOUT.set(2);
        Data_OPD_ENHANCED_VISIBLE.set(false);
        Data_OPD_HIGH_VISIBLE.set(true);
    } else if (OnePedDrvCstSetAvlFlg4.value()) {
        Data_OPD_OPTION_LAYOUT.set(3);
        Data_OPD_HIGH_VISIBLE.set(false);
        Data_OPD_ENHANCED_VISIBLE.set(true);
    } else {
        Data_OPD_OPTION_LAYOUT.set(1);
        Data_OPD_ENHANCED_VISIBLE.set(false);
        Data_OPD_HIGH_VISIBLE.set(false);
    }
    setOptionalTwins();
}

void ics_virtual_controls_one_pedal_driving::updateMfcFocus() {
    // Read before it is cleared, because the branch for a knob in use still needs to know whether
    // the knob was out of use before.
    const bool wasPending = mRefocusPending;
    mUpDownFocused = false;
    mRefocusPending = false;
    if (!MFC_ENABLED.value()) return;
    if (MFC_KEYPRESS.value()) {
        SetAlpha("img_off_mfc", 100);
        SetAlpha("img_on_mfc", 100);
        SetAlpha("img_checkbox_mfc", 100);
        setOptionalTwins();
        // Back from a dialog that held the knob (it is still the dialog's as
        // it comes back), the frame returns to the button whose Enter opened it.
        const bool fromDialog = DIALOG_MFC_KEYPRESS.value() && mEnteredPosition > 0;
        // For example, Enter on High stores 3. If that opens a dialog and the knob comes back from
        // it, the frame returns to 3; in the other cases it starts at 1.
        SetScreenFocus(kOpdScreen, 1, fromDialog ? mEnteredPosition : 1);
        mEnteredPosition = 0;
        // A key brought the knob into use (not a pop-up giving it back as it
        // goes): the screen's grid moves the frame on with that key, and the
        // refocus puts it back on the first button, where the key shows it.
        mRefocusPending = wasPending && !DIALOG_MFC_KEYPRESS.value();
        return;
    }
    // Only arms the refocus. onEvent also requires MFC_KEYPRESS, so touch events pass normally
    // while the knob is out of use.
    mRefocusPending = true;
    for (const char* twin : {"img_off_mfc", "img_on_mfc", "img_high_mfc", "img_enhaced_mfc", "img_checkbox_mfc"})
        SetAlpha(twin, 0);
    SetScreenFocus(kOpdScreen, 0, 0);
}

void ics_virtual_controls_one_pedal_driving::onEvent(const std::string&, int eventId) {
    // The event that arrives with the knob's return is used up by placing the frame on the first
    // button; it does not also act on a button.
    if (mRefocusPending && MFC_KEYPRESS.value()) {
        mRefocusPending = false;
        SetScreenFocus(kOpdScreen, 1, 1);
        return;
    }
    const plix::Logger log(kOpdTag);
    log.log("onEvent: ", eventId);
    // The button Enter acts on, while the knob is in use.
    static const std::map<int, int> kPositions = {{evG_OnePedalDriving_Off::kId, 1},
                                                  {evG_OnePedalDriving_On::kId, 2},
                                                  {evG_OnePedalDriving_High::kId, 3},
                                                  {evG_OnePedalDriving_Enhanced::kId, 4},
                                                  {evG_OnePedal_ShowInAppTray::kId, 5}};
    // Stored before the handler runs, because the handler may open the dialog from which
    // updateMfcFocus later returns. A touch stores 0, so the frame is not sent back to a button
    // the knob did not press.
    if (const auto position = kPositions.find(eventId); position != kPositions.end())
        mEnteredPosition = MFC_KEYPRESS.value() ? position->second : 0;
    if (const auto own = mOPDEvtHandlers.find(eventId); own != mOPDEvtHandlers.end()) {
        log.log("mOPDEvtHandlers: ", eventId);
        own->second();
    } else if (const auto rotary = mOPDEventHandlers.find(eventId); rotary != mOPDEventHandlers.end()) {
        log.log("mOPDEventHandlers: ", eventId);
        rotary->second(*this);
    } else if (eventId == evG_Opd_Exit::kId) {
        exitScreen();
    } else {
        Dispatch(eventId);
    }
}

// A VirtOnePedDrvUserCtlAllwd of 1 blocks all four levels, whatever the level's own flag says.
// With any other value the level's flag decides. A refused press raises the snack bar event and
// sends no request.
void ics_virtual_controls_one_pedal_driving::requestOption(int value, bool allowed) {
    if (static_cast<int>(VirtOnePedDrvUserCtlAllwd.value()) != 1 && allowed) {
        SendOnePedDrvCstChgSetReq(static_cast<std::int16_t>(value));
        return;
    }
    Dispatch(evI_OnePedalDrive_SnackBar::kId);
}

void ics_virtual_controls_one_pedal_driving::exitScreen() {
    plix::Logger(std::string(kOpdTag) + "::onEvent ")
        .log("SMARTCONTROLS_OPD_SETTINGS_INTERNAL = ", OpenedFromSnackbar());
    if (!OpenedFromSnackbar()) {
        Dispatch(evG_Home::kId);
        return;
    }
    // Swaps the two apps back, the mirror of onOpenedFromSnackbar. It happens only if that method
    // made the swap, and clearing mAppSwitched keeps it from being undone twice.
    if (mAppSwitched) {
        AppContext::instance().setCurrentApp(kAppHome);
        AppContext::instance().setPendingApp(kAppVirtualControls);
        mAppSwitched = false;
    }
    Dispatch(evG_Opd_Exit::kId);
    // Cleared last, so the exit event is still handled with the flag raised. While the screen
    // shows, the clearing also runs the binding that releases the hard Back.
    SMARTCONTROLS_OPD_SETTINGS_INTERNAL.set(false);
}

void ics_virtual_controls_one_pedal_driving::onOpenedFromSnackbar() {
    // The apps are swapped only when the user came from the home app. Otherwise mAppSwitched stays
    // as it is and no swap is made here.
    if (!OpenedFromSnackbar() || AppContext::instance().getCurrentApp() != kAppHome) return;
    mAppSwitched = true;
    AppContext::instance().setCurrentApp(kAppVirtualControls);
    AppContext::instance().setPendingApp(kAppHome);
}

void ics_virtual_controls_one_pedal_driving::followHardBack() {
    if (OpenedFromSnackbar())
        KeepPageWithBack(kOpdScreenId, evG_Opd_Exit::kId);
    else
        ReleasePageWithBack(kOpdScreenId);
}

void ics_virtual_controls_one_pedal_driving::onFaceplateBack() {
    if (!Data_VIRTUALCONTROLS_FACEPLATE_BACK.value() || !OpenedFromSnackbar()) return;
    Dispatch(evG_Home::kId);
    // The binding reacts to every set, so this one calls the method again; the second call stops
    // at the first test because the item is now false.
    Data_VIRTUALCONTROLS_FACEPLATE_BACK.set(false);
}

void ics_virtual_controls_one_pedal_driving::onControlsActiveSet() {
    if (!OpenedFromSnackbar() || ControlsActive.value()) return;
    Dispatch(evG_Opd_Exit::kId);
    SMARTCONTROLS_OPD_SETTINGS_INTERNAL.set(false);
}

// --- "6089": the snack bar --------------------------------------------------------

ics_virtual_controls_opd_enabled_snackbar::ics_virtual_controls_opd_enabled_snackbar() : plix::ScreenBase("6089") {}

void ics_virtual_controls_opd_enabled_snackbar::onScreenShow() {
    plix::Logger("ics_virtual_controls_opd_enabled_snackbar")
        .log("onScreenShow ", Data_OPD_CURRENT_SETTING.value());
    // The first binding also fills the text on showing. The language needs its own binding,
    // because the item holds finished text that would otherwise stay in the old language.
    BindWhileShown(*this, Data_OPD_CURRENT_SETTING, kBindEverySetCallNow, [this]() { updateModeText(); });
    BindWhileShown(*this, DisplayLang, kBindOnChange, [this]() { updateModeText(); });
    BindWhileShown(*this, DIALOG_MFC_KEYPRESS, kBindEverySetCallNow, [this]() { updateMfcFocus(); });
}

// Code 1 and unknown codes keep the "Off" text. The catalogue numbers do not follow the codes (2,
// 3 and 4 give 17917, 17915 and 17916), so they cannot be computed from them.
void ics_virtual_controls_opd_enabled_snackbar::updateModeText() {
    unsigned text = 17918;  // "Off"
    switch (static_cast<int>(Data_OPD_CURRENT_SETTING.value())) {
    case 2:
        text = 17917;  // "Normal"
        break;
    case 3:
        text = 17915;  // "High"
        break;
    case 4:
        text = 17916;  // "Enhanced"
        break;
    default:
        break;
    }
    Data_OPD_SNACKBAR_MODE_TEXT.set(GetCatalogueText(text));
}

void ics_virtual_controls_opd_enabled_snackbar::updateMfcFocus() {
    if (!MFC_ENABLED.value()) {
        plix::Logger("ics_virtual_controls_opd_enabled_snackbar::updateMfcFocus::MFC_ENABLED = ").log("0");
        return;
    }
    // The snack bar follows the dialog's knob item, not MFC_KEYPRESS. In use gives focus 1, 1; out
    // of use gives 0, 0, the pair the settings screen also uses to take its frame away.
    const int k = DIALOG_MFC_KEYPRESS.value() ? 1 : 0;
    SetScreenFocus("6089", k, k);
}

void ics_virtual_controls_opd_enabled_snackbar::onEvent(const std::string&, int eventId) {
    plix::Logger("ics_virtual_controls_opd_enabled_snackbar ").log(eventId);
    if (eventId != evG_OnePedalSetting::kId) return;
    if (IsDisplayType12()) {
        // A failed send is logged, and the notification is discarded all the same.
        if (!HmiServices::instance().dataServer().sendMessage(vz::odi::FccMsg{15}))
            plix::Logger("ics_virtual_controls_opd_enabled_snackbar").log("k_send_message_result failed", false);
        SendToModel(evI_VC_Discard_Notification::kId);
        return;
    }
    // The settings are already on display, so the notification is only discarded; the flag stays
    // untouched and the open screen keeps its way of leaving.
    if (Data_IS_OPD_SCREEN_DISPLAYED.value()) {
        plix::Logger("ics_virtual_controls_opd_enabled_snackbar::onEvent ")
            .log("Data_IS_OPD_SCREEN_DISPLAYED = ", Data_IS_OPD_SCREEN_DISPLAYED.value());
        SendToModel(evI_VC_Discard_Notification::kId);
        return;
    }
    // Raised before the event, because the settings screen reads the flag as it is shown.
    SMARTCONTROLS_OPD_SETTINGS_INTERNAL.set(true);
    SendToModel(evG_One_Pedal_Driving_Enable::kId);
}

}  // namespace vz::csm
