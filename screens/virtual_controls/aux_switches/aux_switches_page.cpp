/*
 * Turns presses into requests to the vehicle and paints the switches from the feedback that comes
 * back, not from the press. The constructor fills the switches' items from the store, and each
 * show binds the names to the display language and the pictures to the feedback. Held presses are
 * remembered until the release or the hide ends their request. An edit event records the switch
 * and its name in shared items before telling the model, and a mark left when the editing hides
 * lets the next show return the knob's frame to that switch.
 */
#include "screens/virtual_controls/aux_switches/aux_switches_page.h"

#include <utility>
#include <vector>

#include "app/event_loop.h"
#include "app/log.h"
#include "hmi/controller/hmi_data.h"
#include "plix/screen/rhmi_api.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/aux_switches/aux_switch_items.h"
#include "screens/virtual_controls/base/event_action_handler.h"
#include "screens/virtual_controls/base/screen_conventions.h"
#include "services/hmi_services.h"
#include "statechart/model/events/events.h"
#include "text/text_front_end.h"

namespace vz::csm {

namespace {

// The editing page hid (noteEditingLeft) and no other page has become the
// current one since.
bool gBackFromEditing = false;

constexpr std::uint32_t kAuxSwitchesPage = 6133;
constexpr char kAuxSwitchesTag[] = "ics_virtual_controls_aux_switches";
constexpr char kSelectedBackground[] = "11/img_virtual_controls_container_bg_medium_selected.png";
constexpr char kNormalBackground[] = "11/img_virtual_controls_container_bg_medium_normal.png";
constexpr unsigned kDefaultNameText = 18372;

std::string IconWidget(int n) { return "img_aux_icon_" + std::to_string(n); }
std::string ContainerWidget(int n) { return "img_aux_container_" + std::to_string(n); }

std::string IconUrl(int icon, bool selected) {
    return (selected ? "11/aux_icon_selected_" : "11/aux_icon_") + std::to_string(icon) + ".png";
}
std::string PressedIconUrl(int icon) { return "11/aux_icon_pressed_" + std::to_string(icon) + ".png"; }

// Needs n from 1 to 6; unlike SelectedAuxSwitch() it does no range check.
const AuxSwitch& Switch(int n) { return AuxSwitchTable()[static_cast<std::size_t>(n - 1)]; }

// The callers use state 0 for the normal picture and 1 for the pressed one.
void SetImage(const std::string& widget, const std::string& url, std::uint8_t state, const char* operation) {
    plix::RhmiApi* api = GetRhmiApi();
    api->inspectResult(api->setImageURL(widget.c_str(), url.c_str(), state, 0), operation, "Failed");
}

}  // namespace

ics_virtual_controls_aux_switches::ics_virtual_controls_aux_switches() : plix::ScreenBase("6133") {
    if (HmiServices::instance().auxStore().hasStoredAuxInfo())
        restoreAuxData();
    else
        updateDefaultIcon();
}

void ics_virtual_controls_aux_switches::setNormalImageUrl(const std::string& widget, const std::string& url) {
    SetImage(widget, url, 0, "setNormalImageUrl");
}

void ics_virtual_controls_aux_switches::setImageURL(const std::string& widget, const std::string& url) {
    SetImage(widget, url, 1, "setImageURL");
}

void ics_virtual_controls_aux_switches::setContainerSelected(const std::string& widget) {
    setNormalImageUrl(widget, kSelectedBackground);
}

void ics_virtual_controls_aux_switches::setContainerNormal(const std::string& widget) {
    setNormalImageUrl(widget, kNormalBackground);
}

void ics_virtual_controls_aux_switches::restoreAuxData() {
    // A copy, so nothing that runs while the items are set can change the records being read.
    const std::vector<AuxSwitchInfo> info = HmiServices::instance().auxStore().mAuxInfo;
    plix::Logger("ics_virtual_controls_aux_switches::restoreAuxData").log("aux_info.size() :: ", info.size());
    // With any other number of records nothing is restored; this also keeps the n - 1 indexes
    // below in range.
    if (info.size() != static_cast<std::size_t>(kAuxSwitchCount)) return;
    for (int n = 1; n <= kAuxSwitchCount; ++n) {
        // updateSelectedAuxIcon() paints the selected switch, so the selection steps through all
        // six and is left at 6. The icon item has to be set before that call, which reads it.
        Data_VIRTUAL_CONTROLS_SELECTED_AUX.set(n);
        Switch(n).stored.icon->set(info[static_cast<std::size_t>(n - 1)].iconIndex);
        Data_VIRTUAL_CONTROLS_SELECTED_AUX_ICON.set(Switch(n).stored.icon->value());
        updateSelectedAuxIcon();
    }
    for (int n = 1; n <= kAuxSwitchCount; ++n) Switch(n).stored.name->set(info[static_cast<std::size_t>(n - 1)].name);
    for (int n = 1; n <= kAuxSwitchCount; ++n) Switch(n).stored.held->set(info[static_cast<std::size_t>(n - 1)].held);
    for (int n = 1; n <= kAuxSwitchCount; ++n)
        Switch(n).stored.lightbar->set(info[static_cast<std::size_t>(n - 1)].lightbar);
}

// Paints icon 1 for all six switches without touching their stored items.
void ics_virtual_controls_aux_switches::updateDefaultIcon() {
    plix::Logger("ics_virtual_controls_aux_switches::updateDefaultIcon").log("Entry");
    for (int n = 1; n <= kAuxSwitchCount; ++n) {
        setNormalImageUrl(IconWidget(n), IconUrl(1, Switch(n).feedback->value() == 1));
        setImageURL(IconWidget(n), PressedIconUrl(1));
    }
}

void ics_virtual_controls_aux_switches::noteEditingLeft() {
    gBackFromEditing = true;
    // The editing left elsewhere (closed, or to the cards) leaves the next
    // show on the first control: the statecharts make that other page the
    // current one before they show it, and their sets and shows reach the
    // main loop in the order they were made, so the mark goes before any
    // later show of this page. (A hide and the show that follows it come as
    // two tasks, with any amount of the main loop's work between them.)
    static const auto watch = Data_CURRENT_SCREEN_ID.bind(
        [] {
            // The binding is static, so it is made at the first hide and serves all later ones. A
            // current page of 0 or 6133 keeps the mark; any other drops it.
            const std::uint32_t current = Data_CURRENT_SCREEN_ID.value();
            if (current != 0 && current != kAuxSwitchesPage) gBackFromEditing = false;
        },
        false, true);
    (void)watch;
}

void ics_virtual_controls_aux_switches::onScreenShow() {
    bind([] { updateAuxNames(); }, kBindCallNow, DisplayLang);
    // Each listener captures its own n and also runs at once, so the pictures match the feedback
    // from the start of the show.
    for (int n = 1; n <= kAuxSwitchCount; ++n) bind([n] { onAuxSelectionChanged(n); }, kBindCallNow, *Switch(n).feedback);
    // Needed besides the listeners: they skip feedback other than 1 or 2 and do not set the
    // pressed picture. This call gives the last edited switch its new icon in both states.
    updateSelectedAuxIcon();
    mKnobFrame.bind(*this);
    // Back from a switch's editing: the frame on the switch's pencil (each
    // switch's card, then its pencil, along the page's focus row).
    const int edited = Data_VIRTUAL_CONTROLS_SELECTED_AUX.value();
    // The exchange stands first so that the mark is used up even when the knob is idle; otherwise
    // it could move the frame at a later show. Switch 3 gives position 2 x 3 = 6, its card being
    // at 5.
    if (std::exchange(gBackFromEditing, false) && MFC_ENABLED.value() && MFC_KEYPRESS.value() && edited >= 1 &&
        edited <= kAuxSwitchCount)
        SetScreenFocus("6133", 1, 2 * edited);
}

void ics_virtual_controls_aux_switches::onScreenHide() {
    for (int n = 1; n <= kAuxSwitchCount; ++n)
        if (mHeldPressed.test(static_cast<std::size_t>(n - 1))) Switch(n).sendStanding(0);
    // Cleared so that another hide does not send the same releases again.
    mHeldPressed.reset();
}

void ics_virtual_controls_aux_switches::updateAuxNames() {
    plix::Logger("ics_virtual_controls_aux_switches::updateAuxNames::Data_VIRTUAL_CONTROLS_UPDATED_AUX1_NAME = ")
        .log(Data_VIRTUAL_CONTROLS_UPDATED_AUX1_NAME.value());
    for (int n = 1; n <= kAuxSwitchCount; ++n) {
        const std::string& user = Switch(n).stored.name->value();
        // Default names follow the base number in switch order: 18373 for switch 1 up to 18378 for
        // switch 6.
        Switch(n).shownName->set(user.empty() ? GetCatalogueText(kDefaultNameText + static_cast<unsigned>(n)) : user);
    }
}

void ics_virtual_controls_aux_switches::onAuxSelectionChanged(int n) {
    const int feedback = Switch(n).feedback->value();
    // Other feedback values leave the last painted pictures in place.
    if (feedback != 1 && feedback != 2) return;
    setNormalImageUrl(IconWidget(n), IconUrl(Switch(n).stored.icon->value(), feedback == 1));
    if (feedback == 1)
        setContainerSelected(ContainerWidget(n));
    else
        setContainerNormal(ContainerWidget(n));
}

void ics_virtual_controls_aux_switches::updateSelectedAuxIcon() {
    const AuxSwitch* selected = SelectedAuxSwitch();
    if (selected == nullptr) return;
    const int n = Data_VIRTUAL_CONTROLS_SELECTED_AUX.value();
    const int icon = selected->stored.icon->value();
    // Here any feedback but 1 gets the unselected picture, so the icon is painted even before the
    // vehicle has reported a selection.
    setNormalImageUrl(IconWidget(n), IconUrl(icon, selected->feedback->value() == 1));
    setImageURL(IconWidget(n), PressedIconUrl(icon));
}

// Chooses the request from feedback, held and lightbar. For a switch not selected, held sends a
// standing 1, or 2 with the lightbar, and latching sends a pulse of 3, or 4 with the lightbar. So
// held 0 with lightbar 1 pulses 4.
void ics_virtual_controls_aux_switches::press(int n) {
    const AuxSwitch& s = Switch(n);
    // Tested before the settings are read, so a selected circuit can be switched off whatever held
    // and lightbar contain.
    if (s.feedback->value() == 1) {
        s.sendPulse(5);
        return;
    }
    const int held = s.stored.held->value();
    const int lightbar = s.stored.lightbar->value();
    if (lightbar != 0 && lightbar != 1) return;
    if (held == 1) {
        s.sendStanding(lightbar == 1 ? 2 : 1);
        // Recorded just for standing requests, as a pulse leaves nothing for the hide to end.
        mHeldPressed.set(static_cast<std::size_t>(n - 1));
    } else if (held == 0) {
        s.sendPulse(lightbar == 1 ? 4 : 3);
    }
}

void ics_virtual_controls_aux_switches::release(int n) {
    const AuxSwitch& s = Switch(n);
    // Cleared first, so a hide after this release does not send a second 0.
    mHeldPressed.reset(static_cast<std::size_t>(n - 1));
    const int lightbar = s.stored.lightbar->value();
    // Latching switches send nothing at the release because their pulse ends by itself.
    if (s.stored.held->value() == 1 && (lightbar == 0 || lightbar == 1)) s.sendStanding(0);
}

void ics_virtual_controls_aux_switches::onEvent(const std::string&, int eventId) {
    plix::Logger(kAuxSwitchesTag).log("onEvent ", eventId);
    if (mKnobFrame.takesFirstKey()) return;
    // Relies on each group's six event ids being consecutive and in switch order: the id two above
    // evG_Aux1_Pressed gives 3. An id outside a group falls below 1 or above 6.
    const int pressed = eventId - evG_Aux1_Pressed::kId + 1;
    const int released = eventId - evG_Aux1_Released::kId + 1;
    const int edited = eventId - evG_Aux_Edit1::kId + 1;
    if (pressed >= 1 && pressed <= kAuxSwitchCount) {
        press(pressed);
    } else if (released >= 1 && released <= kAuxSwitchCount) {
        release(released);
    } else if (edited >= 1 && edited <= kAuxSwitchCount) {
        // Selection and name are set before the model hears of the event, so the editing it leads
        // to finds the right switch.
        Data_VIRTUAL_CONTROLS_SELECTED_AUX.set(edited);
        Data_VIRTUAL_CONTROLS_AUX_EDIT_NAME.set(Switch(edited).shownName->value());
        SendToModel(eventId);
    } else {
        // Home is both handled and passed on to the model; presses and releases are not passed on.
        if (eventId == evG_Home::kId) EventActionHandler::handlehome();
        SendToModel(eventId);
    }
}

}  // namespace vz::csm
