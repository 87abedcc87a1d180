/*
 * Hands the knob events of three grid pages to a controls home and puts the focus on a page's
 * first tile when rotary mode starts. Showing a page binds the rotary-mode item and runs its
 * handler at once, so the focus is right before the first change; hiding drops the bindings. The
 * concrete pages differ in screen id and first tile position, and the first one also sorts its
 * events itself.
 */
#include "screens/virtual_controls/quick_controls/scroll_pages.h"

#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group2.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/base/event_action_handler.h"
#include "screens/virtual_controls/quick_controls/controls_home.h"
#include "screens/virtual_controls/base/screen_conventions.h"
#include "statechart/model/events/events.h"

namespace vz::csm {

ScrollPageScreen::ScrollPageScreen(const std::string& screenId, std::uint32_t firstTilePosition,
                                   ics_virtual_controls_controls_home* home)
    : plix::ScreenBase(screenId), mScreenId(screenId), mFirstTilePosition(firstTilePosition), mHome(home) {}

void ScrollPageScreen::onScreenShow() {
    BindWhileShown(*this, MFC_KEYPRESS, kBindCallNow, [this]() { onRotaryModeChanged(); });
}

void ScrollPageScreen::onScreenHide() { unbindAll(); }

// Goes by the ids of the logics now shown, not by the home given to the constructor; one of the
// two ids is enough.
bool ScrollPageScreen::acceptsEventsWhenHidden() {
    for (const plix::BindableScreenLogic* logic : plix::BindableScreenLogic::shownLogics())
        if (logic->screenId == "6001" || logic->screenId == "600101") return true;
    return false;
}

void ScrollPageScreen::onEvent(const std::string&, int eventId) { passToHome(eventId); }

void ScrollPageScreen::passToHome(int eventId) {
    // Without a home of its own the page looks up the standard one at each event, so no pointer to
    // it is kept; when there is none, the event is dropped.
    ics_virtual_controls_controls_home* home = mHome != nullptr ? mHome : StandardControlsHome();
    if (home != nullptr) home->handleMfc(eventId, mScreenId);
}

void ScrollPageScreen::onRotaryModeChanged() {
    // While MFC_ENABLED is off the focus is left alone, not even cleared.
    if (!MFC_ENABLED.value()) return;
    ics_virtual_controls_controls_home* home = mHome != nullptr ? mHome : StandardControlsHome();
    // Shown again after a page the home's Enter opened: the focus stands
    // where that Enter left it.
    const int page = static_cast<int>((mFirstTilePosition - 1) / 10 + 1);
    // First positions 1, 11 and 21 give pages 1, 2 and 3, as in (11 - 1) / 10 + 1 = 2. This test
    // must come before the focus call below, which would move the focus back to the first tile.
    if (MFC_KEYPRESS.value() && home != nullptr && home->returnFocus(page)) return;
    if (MFC_KEYPRESS.value())
        SetScreenFocus(mScreenId, 1, static_cast<int>(mFirstTilePosition));
    else
        SetScreenFocus(mScreenId, 0, 0);
}

ics_virtual_controls_scroll_first_page::ics_virtual_controls_scroll_first_page(
    ics_virtual_controls_controls_home* home)
    : ScrollPageScreen("6500", 1, home) {}

void ics_virtual_controls_scroll_first_page::onEvent(const std::string&, int eventId) {
    switch (eventId) {
    case evG_MFC_Up_Press::kId:
    case evG_MFC_Down_Press::kId:
    case evG_MFC_Right_Press::kId:
    case evG_MFC_Left_Press::kId:
    case evG_MFC_Back_Press::kId:
    case evG_MFC_CW_Rotation::kId:
    case evG_MFC_CCW_Rotation::kId:
        passToHome(eventId);
        break;
    case evG_UniversalRemotes::kId:
        // The movement state is tested before the speed: with no remote, state 0 and speed 3.5 the
        // second snack bar is chosen. With a remote stored, or with both values at 0, the event
        // goes on unchanged.
        if (Data_VIRTUALCONTROLS_UGDO_REMOTE_COUNT.value() == 0 && VMMP_VehMtnMvmtStatAuth.value() > 0)
            EventActionHandler::handleEvent(evI_Remotes_ParkMode_Snackbar::kId);
        else if (Data_VIRTUALCONTROLS_UGDO_REMOTE_COUNT.value() == 0 && VSADP_VehSpdAvgDrvnAuth.value() > 0.0f)
            EventActionHandler::handleEvent(evI_Remotes_DWL_Snackbar::kId);
        else
            EventActionHandler::handleEvent(evG_UniversalRemotes::kId);
        break;
    case evG_Drag_Begin::kId:
    case evG_Drag_End::kId:
        break;
    default:
        // Enter arrives here too, as it is not among the cases above; on the other two pages the
        // inherited handler gives it to the home.
        EventActionHandler::handleEvent(static_cast<std::uint32_t>(eventId));
        break;
    }
}

ics_virtual_controls_scroll_second_page::ics_virtual_controls_scroll_second_page(
    ics_virtual_controls_controls_home* home)
    : ScrollPageScreen("6501", 11, home) {}

ics_virtual_controls_scroll_third_page::ics_virtual_controls_scroll_third_page(
    ics_virtual_controls_controls_home* home)
    : ScrollPageScreen("6502", 21, home) {}

}  // namespace vz::csm
