/*
 * Edits one auxiliary switch through shared working items. Showing the edit screen loads the
 * switch's icon, held and lightbar values into them; a pick or toggle then changes the working
 * item, the switch's own item and finally the store, in that order. Naming spans both screens: a
 * tap asks the Android side for the keyboard, the keyboard's availability sends evG_Aux_Name to
 * the model, and the naming screen saves when the entered text is set. The switch is looked up
 * again at each use, so with no valid selection the working items can still change but no switch's
 * items do.
 */
#include "screens/virtual_controls/aux_switches/aux_switch_edit.h"

#include <cstdint>
#include <string>

#include "app/log.h"
#include "app/store/shared_bindables.h"
#include "app/text_util.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/aux_switches/aux_switch_items.h"
#include "screens/virtual_controls/aux_switches/aux_switches_page.h"
#include "screens/virtual_controls/base/event_action_handler.h"
#include "screens/virtual_controls/base/keyboard_naming.h"
#include "screens/virtual_controls/base/screen_conventions.h"
#include "services/aux_persistant_data_handler.h"
#include "services/hmi_services.h"
#include "statechart/model/events/events.h"
#include "vehicle/link/app_channel_adapter.h"

namespace vz::csm {

// The keyboard lets through no longer name than the store takes.
static_assert(static_cast<std::size_t>(ics_virtual_controls_aux_name::kMaxNameLength) == kAuxMaxNameLength);

namespace {

constexpr char kEditTag[] = "ics_virtual_controls_aux_edit";
constexpr char kAuxSwitchEditNameTag[] = "ics_virtual_controls_aux_name";
// Icons count from 1, so plain cells run from 852 to 867 and chosen ones from 868 to 883. The two
// ranges touch: a 17th icon would give 851 + 17 = 868, the same number as icon 1 when chosen.
constexpr int kIconKind = 851;
constexpr int kChosenIconKind = 867;
constexpr int kEmptyCell = 717;
// The knob's frames of the icons ("<prefix><icon>", icons from 1), over the
// list's cells, and the cells of a row.
constexpr char kIconFramePrefix[] = "img_aux_icon_focus_";
constexpr const char* kCells[] = {"img_aux_cell_A", "img_aux_cell_B", "img_aux_cell_C", "img_aux_cell_D"};

bool AuxSwitchEditVehicleMoving() { return VMMP_VehMtnMvmtStatAuth.value() != 0; }

// With icon 6 chosen, cell 6 gets 867 + 6 = 873, while cell 5 stays at 851 + 5 = 856.
int IconCell(int icon, int chosen) { return icon == chosen ? kChosenIconKind + icon : kIconKind + icon; }

// A new display language while a switch is edited or named: the switches'
// default names follow it, and so does the edited name while it is the
// edited switch's default name.
void FollowDisplayLanguage() {
    const AuxSwitch* selected = SelectedAuxSwitch();
    // Taken before updateAuxNames() overwrites the shown name; afterwards there would be no old
    // default left to compare the edited name with.
    const std::string before = selected != nullptr ? selected->shownName->value() : std::string();
    ics_virtual_controls_aux_switches::updateAuxNames();
    // An empty stored name means the switch uses its default. The comparison keeps a name that
    // differs from the old default from being replaced.
    if (selected != nullptr && selected->stored.name->value().empty() &&
        Data_VIRTUAL_CONTROLS_AUX_EDIT_NAME.value() == before)
        Data_VIRTUAL_CONTROLS_AUX_EDIT_NAME.set(selected->shownName->value());
}

// Flips one option: 0 becomes 1, anything else becomes 0. The member pointer picks which of the
// switch's items follows it. The log shows the value before the flip, and writing to the store is
// left to the caller.
void Toggle(plix::Bindable<int>& option, plix::Bindable<int>* AuxSwitchItems::*item, const char* text) {
    plix::Logger(kEditTag).log(text, option.value());
    option.set(option.value() == 0 ? 1 : 0);
    if (const AuxSwitch* selected = SelectedAuxSwitch()) (selected->stored.*item)->set(option.value());
}

}  // namespace

ics_virtual_controls_aux_edit::ics_virtual_controls_aux_edit()
    : plix::ScreenBase("6134"), mIconList(std::make_unique<VirtualControlsList>("6134", kListName)) {}

// The context was made from mIconList, so it is released while the list still exists.
ics_virtual_controls_aux_edit::~ics_virtual_controls_aux_edit() { mContext.reset(); }

void ics_virtual_controls_aux_edit::onScreenShow() {
    if (const AuxSwitch* selected = SelectedAuxSwitch()) {
        Data_VIRTUAL_CONTROLS_SELECTED_AUX_ICON.set(selected->stored.icon->value());
        Data_VIRTUAL_CONTROLS_AUX_EDIT_HELD.set(selected->stored.held->value());
        Data_VIRTUAL_CONTROLS_AUX_EDIT_LIGHTBAR.set(selected->stored.lightbar->value());
    }
    // Must follow the loading above, because the grid marks whichever icon the working item holds.
    buildAuxIconList();
    bind(&FollowDisplayLanguage, kBindOnChange, DisplayLang);
    bind([] { sendAuxNameEvent(); }, kBindEverySet, Data_KEYBOARD_AVAILABILITY_STATUS);
    bind(
        [] {
            // States 18 and 19 turn name entry off and every other state turns it on. The binding
            // also runs at once, so the flag is current before the first tap on the name.
            const int state = static_cast<int>(Data_ICS_SUSD_SYSTEM_STATES.value());
            Data_VIRTUAL_CONTROLS_NAME_ENTRY_ENABLED.set(state == 18 || state == 19 ? 0 : 1);
        },
        kBindEverySetCallNow, Data_ICS_SUSD_SYSTEM_STATES);
    mKnobFrame.bind(*this);
}

void ics_virtual_controls_aux_edit::onScreenHide() { ics_virtual_controls_aux_switches::noteEditingLeft(); }

void ics_virtual_controls_aux_edit::buildAuxIconList() {
    // Every call rebuilds all four rows, which moves the chosen mark without having to know which
    // cell had it before.
    mContext = VirtualControlsList::makeContext(mIconList.get());
    const int chosen = Data_VIRTUAL_CONTROLS_SELECTED_AUX_ICON.value();
    // Starts at 1, 5 and 9, giving icons 1 to 4, 5 to 8 and 9 to 12. The fourth row is added
    // separately because it can be shorter.
    for (int first = 1; first <= 9; first += 4)
        VirtualControlsList::addTwoRowImageRow(mContext, IconCell(first, chosen), IconCell(first + 1, chosen),
                                               IconCell(first + 2, chosen), IconCell(first + 3, chosen));
    // A count of 2 leaves 13 and 14 and blanks the last two cells; any other count fills the row.
    const bool shortRow = GetAuxLastRowIconCount() == 2;
    VirtualControlsList::addTwoRowImageRow(mContext, IconCell(13, chosen), IconCell(14, chosen),
                                           shortRow ? kEmptyCell : IconCell(15, chosen),
                                           shortRow ? kEmptyCell : IconCell(16, chosen));
    mContext.reset();
    // An empty cell has no frame for the knob to stop on.
    for (int icon = 15; icon <= 16; ++icon)
        SetHighlightAlpha((kIconFramePrefix + std::to_string(icon)).c_str(), shortRow ? 0 : 100, "setWidgetAlpha");
}

void ics_virtual_controls_aux_edit::toggleHeld() {
    Toggle(Data_VIRTUAL_CONTROLS_AUX_EDIT_HELD, &AuxSwitchItems::held, "clicked held ");
}

void ics_virtual_controls_aux_edit::toggleLightbar() {
    Toggle(Data_VIRTUAL_CONTROLS_AUX_EDIT_LIGHTBAR, &AuxSwitchItems::lightbar, "clicked lightbar ");
}

// Answers the tap handled in onEvent: that tap requests the keyboard, and the model receives
// evG_Aux_Name from here once the keyboard is available. While it is unavailable the value is just
// logged.
void ics_virtual_controls_aux_edit::sendAuxNameEvent() {
    if (Data_KEYBOARD_AVAILABILITY_STATUS.value()) {
        SendToModel(evG_Aux_Name::kId);
        return;
    }
    plix::Logger("ics_virtual_controls_aux_edit::sendAuxNameEvent::Data_KEYBOARD_AVAILABILITY_STATUS = ")
        .log(Data_KEYBOARD_AVAILABILITY_STATUS.value());
}

void ics_virtual_controls_aux_edit::onEvent(const std::string& widget, int eventId) {
    plix::Logger(kEditTag).log("onEvent ", eventId);
    // A key the knob's frame takes ends here, so it changes no setting.
    if (mKnobFrame.takesFirstKey()) return;
    // Enter on an icon's frame chooses the icon, as a tap on its cell does.
    if (widget.rfind(kIconFramePrefix, 0) == 0) {
        // sizeof counts the terminating zero, hence the - 1: "img_aux_icon_focus_7" leaves "7".
        const int icon = ParseInt(widget.c_str() + sizeof(kIconFramePrefix) - 1);
        // Icon 7 becomes row 6 / 4 = 1, cell index 6 % 4 = 2 (img_aux_cell_C) and value "3", which
        // the handler turns back into 4 x 1 + 3 = 7. Going through the handler gives the knob the
        // same moving check and store write as a tap.
        if (icon >= 1 && icon <= kAuxIconCount)
            onListRowElementEvent(std::string("6134_") + kListName, (icon - 1) / 4, kCells[(icon - 1) % 4],
                                  std::to_string((icon - 1) % 4 + 1));
        return;
    }
    switch (eventId) {
        case evG_Home::kId:
            EventActionHandler::handlehome();
            break;
        case evG_Aux_Latch_Momentary_On::kId:
            toggleHeld();
            StoreAuxSwitches(kEditTag, "k_aux_reminder_status failed");
            break;
        case evG_Aux_Lightbar_on::kId:
            toggleLightbar();
            StoreAuxSwitches(kEditTag, "k_aux_reminder_status failed");
            break;
        // Not forwarded to the model from here; sendAuxNameEvent() does that later. The moving
        // check comes first, so the snack bar shows even when name entry is off. Standing still
        // with name entry off, the tap does nothing.
        case evG_Aux_Name::kId:
            if (AuxSwitchEditVehicleMoving())
                PassToDispatcher(evG_Aux_Edit_Snackbar::kId);
            else if (Data_VIRTUAL_CONTROLS_NAME_ENTRY_ENABLED.value() == 1)
                AppChannelAdapter::getInstance().sendOpenKeyBoardMsgToAndroid();
            break;
        default:
            SendToModel(eventId);
    }
}

void ics_virtual_controls_aux_edit::onListRowElementEvent(const std::string& listName, int row,
                                                          const std::string& elementId, const std::string& value) {
    const plix::Logger log(kEditTag);
    log.log("onListRowElementEvent ", listName);
    log.log("onListRowElementEvent ", row);
    log.log("onListRowElementEvent ", elementId);
    log.log("onListRowElementEvent ", value);
    // Checked before anything changes, so a refused pick leaves the grid, the switch and the store
    // as they were.
    if (AuxSwitchEditVehicleMoving()) {
        PassToDispatcher(evG_Aux_Edit_Snackbar::kId);
        return;
    }
    // The id carries the screen's prefix ("6134_aux_edit_list"), hence a search and not an
    // equality test. For another list the icon stays, but the rebuild and the store write below
    // still run.
    if (listName.find(kListName) != std::string::npos) {
        // Row 2 with value "3" gives 4 x 2 + 3 = 11. The sum is done in 64 bits so that a very
        // large row or value cannot overflow before the range check.
        const std::int64_t icon = 4 * static_cast<std::int64_t>(row) + ParseIntSaturated(value.c_str());
        if (icon < 1 || icon > kAuxIconCount) {
            log.log("icon out of range, ignored", icon);
            return;
        }
        // Set ahead of buildAuxIconList(), which reads the chosen icon from this item.
        Data_VIRTUAL_CONTROLS_SELECTED_AUX_ICON.set(static_cast<int>(icon));
    }
    buildAuxIconList();
    if (const AuxSwitch* selected = SelectedAuxSwitch())
        selected->stored.icon->set(Data_VIRTUAL_CONTROLS_SELECTED_AUX_ICON.value());
    StoreAuxSwitches(kEditTag, "k_aux_reminder_status failed");
}

ics_virtual_controls_aux_name::ics_virtual_controls_aux_name() : plix::ScreenBase("6136") {}

void ics_virtual_controls_aux_name::onScreenShow() {
    plix::Logger("ics_virtual_controls_aux_name ::onScreenShow::Entry ").log("");
    bind([] { ApplyKeyboardLayout(); }, kBindCallNow, Data_KEYBOARD_AVAILABILITY_STATUS);
    // Comes before setInitText() below, which hands this name to the keyboard as its starting
    // text.
    setEditedAuxName();
    bind(&FollowDisplayLanguage, kBindOnChange, DisplayLang);
    AndroidKeyboardHandler& keyboard = HmiServices::instance().keyboard();
    keyboard.setTextLength(kMaxNameLength);
    keyboard.setInitText(kEditWidget, Data_VIRTUAL_CONTROLS_AUX_EDIT_NAME.value());
    // Bound to every set and not just to changes, so that committing the same text again still
    // saves and leaves the screen.
    bind([this] { onSaveoptionName(); }, kBindEverySet, Data_KEYBOARD_ENTERED_TEXT);
    mKnobFrame.bind(*this);
}

void ics_virtual_controls_aux_name::setEditedAuxName() {
    if (const AuxSwitch* selected = SelectedAuxSwitch())
        Data_VIRTUAL_CONTROLS_AUX_EDIT_NAME.set(selected->shownName->value());
}

void ics_virtual_controls_aux_name::onEvent(const std::string&, int eventId) {
    plix::Logger("ics_virtual_controls_aux_name ::onEvent::event_id = ").log(eventId);
    if (mKnobFrame.takesFirstKey()) return;
    AndroidKeyboardHandler& keyboard = HmiServices::instance().keyboard();
    if (eventId == evG_EditText::kId) {
        OpenKeyboardIfClosed("ics_virtual_controls_aux_name ::onEvent::Do Nothing::Data_KEYBOARD_AVAILABILITY_STATUS = ");
        return;
    }
    // Any event other than the edit field's leaves the naming: the keyboard is closed, the event
    // goes on to the dispatcher, and the flag tells onScreenHide() that the closing was done here.
    mIsKeyboardClosed = true;
    keyboard.closeKeyboard();
    PassToDispatcher(eventId);
}

void ics_virtual_controls_aux_name::onSaveoptionName() {
    AndroidKeyboardHandler& keyboard = HmiServices::instance().keyboard();
    // An empty entry keeps the previous name, so clearing the text does not bring back the default
    // name.
    if (keyboard.getTextLength() != 0) {
        const std::string name = Data_KEYBOARD_ENTERED_TEXT.value();
        Data_VIRTUAL_CONTROLS_AUX_EDIT_NAME.set(name);
        if (const AuxSwitch* selected = SelectedAuxSwitch()) {
            selected->stored.name->set(name);
            // The shown name is updated here as well, because updateAuxNames() next copies it from
            // the stored one at a language change or when the switches' page shows.
            selected->shownName->set(name);
        }
        StoreAuxSwitches(kAuxSwitchEditNameTag, " updateAuxReminder failed ");
    } else {
        plix::Logger("ics_virtual_controls_aux_name ::onSaveoptionName::Entered text is empty ").log("");
    }
    // Runs for saved and empty entries alike, so a commit leaves the screen either way.
    PassToDispatcher(evG_Aux_Name_Back::kId);
    keyboard.closeKeyboard();
}

void ics_virtual_controls_aux_name::onScreenHide() {
    plix::Logger("ics_virtual_controls_aux_name ::onScreenHide::Entry ").log("");
    CloseKeyboardAtHide(mIsKeyboardClosed);
}

}  // namespace vz::csm
