/*
 * Keeps the icon list, the page number and the rotary focus of the camera smart-controls bar in
 * step. Showing the bar binds vehicle data to three updates: one re-reads the list and counts its
 * pages, one redraws the icons, one restores the focus. Events reach the bar directly or through
 * its page screens: a text with a parenthesis is an icon press, any other is parsed as a rotary
 * key number while the controller is active. Focus().focusOwner decides whether the bar or the
 * camera screen gets the focus after a page change, so it is set before the page is shown.
 */
#include "screens/cameras/bars_and_notices/camera_smart_controls.h"

#include <algorithm>

#include "app/log.h"
#include "app/text_util.h"
#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "plix/binding/pools/vehicle_gear_pool.h"
#include "plix/screen/rhmi_api.h"
#include "plix/screen/shown_with_owner.h"
#include "screens/cameras/base/camera_events.h"
#include "screens/cameras/base/camera_knob_stops.h"
#include "screens/cameras/base/camera_screen_steps.h"
#include "screens/data/data_aliases.h"
#include "screens/virtual_controls/common/smart_controls_priority_list.h"
#include "services/hmi_services.h"
#include "services/mfc_focus_state.h"
#include "statechart/runtime/system_model.h"
#include "vehicle/link/app_channel_messages.h"

namespace vz::csm {

namespace {

constexpr const char* kBarId = "8019";
constexpr const char* kRightArrowEvent = "evG_Camera_SmartControl_RightArrow";
constexpr const char* kPageTag = "ics_camera_smart_controls_scroll_page";

// Focus row of the icons and the arrow; the arrow's horizontal order.
constexpr int kFocusRow = 1;
// One past the four icon positions of a page, so the arrow lies to the right of the last icon.
constexpr int kArrowOrder = 5;
constexpr int kIconsPerPage = 4;
// Bound to the change table, without a first call.
constexpr int kOnChange = 0;

// Both values must be true: the controller is enabled and its key-press state is on. Otherwise the
// bar still draws and pages, but places no focus.
bool RotaryActive() { return MFC_KEYPRESS.value() && MFC_ENABLED.value(); }

bool ReverseOrBeyond() {
    const int gear = static_cast<int>(RES_VEHICLEGEAR_INFO.value());
    return gear == 3 || gear == 4;
}

// Binds one callback to every item, in order.
template <typename Logic, typename Callback, typename... Items>
void BindAll(Logic& logic, const Callback& callback, Items&... items) {
    (logic.bind(callback, kOnChange, items), ...);
}

}  // namespace

// --- The page screens -----------------------------------------------------

ics_camera_smart_controls::ics_camera_smart_controls_scroll_page::ics_camera_smart_controls_scroll_page(
    const std::string& pageId, ics_camera_smart_controls* bar)
    : plix::ScreenBase(pageId), mBar(bar) {
    // The bar shows its pages with itself; the renderer then reports its
    // first page shown too.
    plix::DeclareShownWithOwner(this);
}

void ics_camera_smart_controls::ics_camera_smart_controls_scroll_page::onScreenShow() {
    plix::Logger(kPageTag).log("onScreenShow");
}

void ics_camera_smart_controls::ics_camera_smart_controls_scroll_page::onScreenHide() {
    plix::Logger(kPageTag).log("onScreenHide");
}

void ics_camera_smart_controls::ics_camera_smart_controls_scroll_page::onEvent(const std::string& /*widget*/,
                                                                               const std::string& eventName) {
    plix::Logger("ics_camera_smart_controls_scroll_page :: onEvent :: ").log(eventName);
    // Tested before the rotary state, so an icon press works without the controller. It also keeps
    // the slot number in a text like "...(5)" from being parsed as a key number.
    if (eventName.find('(') != std::string::npos) {
        mBar->sourceItemSelection(eventName);
    } else if (RotaryActive()) {
        const int eventId = ParseInt(eventName.c_str());
        plix::Logger("ics_camera_smart_controls_scroll_page :: onEvent ::mfc::int::event_id = ").log(eventId);
        // A name without digits is no rotary event.
        if (eventId != 0) mBar->handleMfc(eventId);
    } else {
        plix::Logger("ics_camera_smart_controls_scroll_page :: onEvent ::Do Nothing::event_id = ").log(eventName);
    }
}

// --- The bar --------------------------------------------------------------

ics_camera_smart_controls::ics_camera_smart_controls() : plix::ScreenBase(kBarId) {
    // The pages get a raw pointer to the bar and call it from their events, so they must not
    // outlive it.
    for (int page = 0; page < kPages; ++page)
        mPages[static_cast<std::size_t>(page)] =
            std::make_unique<ics_camera_smart_controls_scroll_page>(pageId(page), this);
    mPriorityList = std::make_unique<SmartControlsPriorityListHandler>();
}

ics_camera_smart_controls::~ics_camera_smart_controls() {
    mIcons.clear();
    mPriorityList.reset();
    // The pages go while the bar's own members still exist, from index 3 down to 0.
    for (int page = kPages - 1; page >= 0; --page) mPages[static_cast<std::size_t>(page)].reset();
}

// Page 2 gives "8022". The index is not checked here; callers keep it within 0 to 3.
std::string ics_camera_smart_controls::pageId(int page) { return std::to_string(8020 + page); }

// tabV is the row and tabH the place within it. The outcome is not returned, so a caller's
// mTabHorOrder stays as it set it even when the focus call fails.
void ics_camera_smart_controls::focus(const std::string& screen, int tabV, int tabH) const {
    plix::RhmiApi* rhmi = GetRhmiApi();
    rhmi->inspectResult(rhmi->setFocus(screen.c_str(), tabV, tabH), "setFocus", "failed");
}

// The drawn state is forgotten first, so that the redraws below set every widget again. The bar
// also claims the focus before the list is read, because showPage() acts on the owner: with owner
// 1 it puts the frame on the first icon that can take it.
void ics_camera_smart_controls::onScreenShow() {
    forgetDrawn();
    Focus().focusOwner = mOwnFocusOwner;
    for (int page = 0; page < kPages; ++page) plix::BindableScreenLogic::onScreenShown(pageId(page));

    // A change of any of these can alter which icons are in the list, so the list is read anew and
    // the bar returns to page 0.
    BindAll(*this, [this]() { updatePriorityList(); }, OpdVisible, VMMP_VehMtnMvmtStatAuth, VirtCtlIntrCmptRelCtlAval,
            VCDLS_DomeLgtAval, VirtCtlAuxAlrmSnsCtlAval, VCAHBS_CtlAval, VIRTUALCONTROLS_UGDO_REMOTES_UNDER_GEOFENCING,
            PPMShwVehOffSwMnReqd, PPMShwVehOnExtModeSwReqd, VhStShVehOnExtdMdSwReqd, PPMShwVehOffSwRedntReqd,
            PPMVehOnExtModeActv, CrtsyLgtSmrtIconReqd, AutoHiBmSmrtIconReqd, DrvrSeltdOtltOffPwrMdVirCtlAvl,
            RrVirtBmpVirtCtlAval, UgdoAvailable, RrStrgModeSmrtCtlIcnReqd, RearSteeringConfig, TrcStbScrConfig,
            TractionControlAvailable, VirtOnePedDrvCtlAval, PAVirtCtlAval, PrkAsstONOFFCstStAvl, SUM_PAVirtCtlAval_Av,
            SUM_PPMShwVehOffSwMnReqd_LcFA, SUM_PPMShwVehOffSwRedntReqd_LcFA);
    // The bindings make no first call, so the first fill is done by hand.
    updatePriorityList();

    // These go straight to updateIcons(), without the re-read and page reset of the first group.
    // PPMVehOnExtModeActv is in both groups, so its change triggers both updates.
    BindAll(*this, [this]() { updateIcons(); }, AutoHighBeamSelection, OnePedalDriveSelection, RrVirtBmpCurrSeltnVal,
            DomeLightSelection, AuxAlrmSnsCurrSeltnVal, AuxAlarmSensorSelection, DrSeltdOtltOffPwMdVirCtlSeltnVl,
            PPMVehOnExtModeActv, TractionControlState, ParkAssistSmartControlState);
    updateIcons();

    bind([this]() { updateMfcFocus(); }, kOnChange, MFC_KEYPRESS);
}

// The page is set back to 0 before its id is saved. The icon list itself is kept, so after hiding
// a bar that had icons the saved id is "8020" and not empty.
void ics_camera_smart_controls::onScreenHide() {
    mIsLongPressEnabled = false;
    mTabHorOrder = 0;
    mIsRightArrowFocused = false;
    for (int page = 0; page < kPages; ++page) plix::BindableScreenLogic::onScreenHidden(pageId(page));
    mCurrentPage = 0;
    mPageCount = 0;
    saveScrollPageId();
    unbindAll();
    forgetDrawn();
}

void ics_camera_smart_controls::onEvent(const std::string& /*widget*/, const std::string& eventName) {
    const plix::Logger log("ics_camera_smart_controls::onEvent :: ");
    log.log(eventName);
    // Compared by name ahead of the rotary check, so the arrow also works by touch.
    if (eventName == kRightArrowEvent) {
        mIsRightArrowFocused = false;
        // Steps on and wraps: with three pages 0, 1, 2 and back to 0. With a count of 0 or 1 it
        // stays at 0.
        mCurrentPage = mCurrentPage + 1 < mPageCount ? mCurrentPage + 1 : 0;
        log.log(mCurrentPage);
        showPage();
    } else if (RotaryActive()) {
        const int eventId = ParseInt(eventName.c_str());
        // A name without digits is no rotary event.
        if (eventId != 0) handleMfc(eventId);
    } else {
        plix::Logger("ics_camera_smart_controls::onEvent::Do Nothing::event_string = ").log(eventName);
    }
}

// The page and count are cleared before anything is drawn, so that a shorter list cannot leave the
// bar on a page that no longer exists. Icons are drawn before their page is shown.
void ics_camera_smart_controls::updatePriorityList() {
    mIcons = mPriorityList->getPriorityList();
    mCurrentPage = 0;
    mPageCount = 0;
    saveScrollPageId();

    int drawn = static_cast<int>(mIcons.size());
    // These displays do not draw the first two slots.
    if (IsDisplayType3To5Or13()) drawn = std::max(drawn - 2, 0);
    // Rounds up to whole pages and stops at four: 4 icons give (4 + 3) / 4 = 1, 5 give 2, none
    // gives 0. On the displays that skip two slots, 6 icons count as 4 and need one page.
    mPageCount = std::min((drawn + kIconsPerPage - 1) / kIconsPerPage, kPages);

    updateIcons();
    if (mPageCount > 0) {
        showPage();
        plix::RhmiApi* rhmi = GetRhmiApi();
        rhmi->inspectResult(rhmi->setPageCount(kSmartControlScroll, mPageCount), "setPageCount", "Failed");
    } else if (RotaryActive()) {
        // No page: the focus goes back to the camera screen.
        const std::string screen = Data_SAVE_CAMERA_SCREEN_ID.value();
        plix::Logger("ics_camera_smart_controls::showPage::Data_SAVE_CAMERA_SCREEN_ID = ").log(screen);
        // The owner changes along with the frame; otherwise a later MFC_KEYPRESS change would pass
        // the owner test in updateMfcFocus() and pull the focus back to a bar without icons.
        Focus().focusOwner = mCameraFocusOwner;
        MfcUtils::setInitialFocus(Focus(), screen);
    }
}

// The saved id is what updateMfcFocus() focuses, and the system error screen takes an empty one to
// mean that there is no bar to hand the focus to. A page number out of range falls back to page 0.
void ics_camera_smart_controls::saveScrollPageId() {
    std::string page;
    if (!mIcons.empty()) {
        plix::Logger("ics_camera_smart_controls::saveScrollPageId ::mCurrentPage = ").log(mCurrentPage);
        page = mCurrentPage >= 1 && mCurrentPage < kPages ? pageId(mCurrentPage) : pageId(0);
    }
    Data_SAVE_CAMERA_SMART_CONTROLS_PAGE_ID.set(page);
    plix::Logger("ics_camera_smart_controls::saveScrollPageId ::Data_SAVE_CAMERA_SMART_CONTROLS_PAGE_ID = ")
        .log(Data_SAVE_CAMERA_SMART_CONTROLS_PAGE_ID.value());
}

void ics_camera_smart_controls::showPage() {
    plix::RhmiApi* rhmi = GetRhmiApi();
    // The scroll widget counts pages from 1, while mCurrentPage counts from 0.
    rhmi->inspectResult(rhmi->showPage(kSmartControlScroll, mCurrentPage + 1, 0), "showPage", "failed");
    saveScrollPageId();
    if (!(MFC_ENABLED.value() && MFC_KEYPRESS.value())) return;
    // Without a camera view (the bar shown again over the controls after the
    // camera closed) the knob's focus stays with the page that has it: the
    // bar takes it only beside a camera view.
    if (!CameraViewActive.value()) return;
    switch (Focus().focusOwner) {
    case 1:
        // From 0 the clockwise step lands on the new page's first icon, or on the second of page 0
        // while the disabled vehicle-off icon holds the first place.
        mTabHorOrder = 0;
        handleCWMfcFocus();
        break;
    case 2:
        MfcUtils::setInitialFocus(Focus(), Data_SAVE_CAMERA_SCREEN_ID.value());
        break;
    case 3:
        focus(Data_SAVE_CAMERA_SCREEN_ID.value(), 2, 1);
        break;
    default:
        break;
    }
}

void ics_camera_smart_controls::handleMfc(int eventId) {
    plix::Logger("ics_camera_smart_controls::handleMfc::event_id = ").log(eventId);
    // Any key that arrives here makes the bar the owner, even Down and Back, which do nothing
    // more. Up and Left pass the ownership on afterwards.
    Focus().focusOwner = mOwnFocusOwner;
    switch (eventId) {
    case MfcKey::kUp:
        handleMfcUpPress();
        break;
    case MfcKey::kDown:
    case MfcKey::kBack:
        break;
    case MfcKey::kRight:
        mCurrentPage = mCurrentPage + 1 < mPageCount ? mCurrentPage + 1 : 0;
        // With four icons or fewer there is at most one page, so the step above left the page at 0
        // and nothing needs showing.
        if (mIcons.size() > kIconsPerPage) showPage();
        break;
    case MfcKey::kLeft:
        handleMfcLeftPress();
        break;
    case MfcKey::kClockwise:
        handleCWMfcFocus();
        break;
    case MfcKey::kCounterClockwise:
        handleCCWMfcFocus();
        break;
    default:
        // Keys the bar has no use for go on to the state machine.
        GetSystemModel().sendEvent(eventId);
        break;
    }
}

// Hands the focus up to the camera screen whose id was saved. The second flag is cleared and the
// owner changed before the frame is placed there.
void ics_camera_smart_controls::handleMfcUpPress() {
    mTabHorOrder = 1;
    const std::string screen = Data_SAVE_CAMERA_SCREEN_ID.value();
    plix::Logger("ics_camera_smart_controls::handleMfc::evG_MFC_Up_Press::Data_SAVE_CAMERA_SCREEN_ID = ").log(screen);
    Focus().setSecondFlag(0);
    Focus().focusOwner = mCameraFocusOwner;
    // A camera page takes the frame on its first stop: its "Exit", or, in
    // reverse, where "Exit" hides, its first row that can be chosen.
    if (const CameraKnobStops* page = CameraKnobStops::ofScreen(screen)) {
        const std::vector<int> stops = page->stops();
        page->focus(stops.empty() ? CameraKnobStops::kExit : stops.front());
        return;
    }
    // A screen without knob stops of its own gets the general initial focus.
    MfcUtils::setInitialFocus(Focus(), screen);
}

void ics_camera_smart_controls::handleMfcLeftPress() {
    // With gear value 3 or 4 the key is ignored, and the bar stays the owner that handleMfc() just
    // made it.
    if (ReverseOrBeyond()) return;
    mTabHorOrder = 1;
    Focus().focusOwner = mCameraFocusOwner;
    focus(Data_SAVE_CAMERA_SCREEN_ID.value(), 2, 1);
}

// The order of the focused icon, counted from 1, is also the list index of the next icon on page
// 0; later pages add four per page. With 6 icons on page 1, order 1 gives 1 + 4 = 5 < 6 and moves
// to order 2; from there 2 + 4 = 6 is past the end and the arrow is next.
void ics_camera_smart_controls::handleCWMfcFocus() {
    const std::size_t n = mIcons.size();
    const std::uint32_t e = mTabHorOrder;
    plix::Logger("ics_camera_smart_controls::handleCWMfcFocus::mCurrentPage = ").log(mCurrentPage);
    plix::Logger("ics_camera_smart_controls::handleCWMfcFocus::mTabHorOrder = ").log(e);

    // The next icon of the current page, if there is one.
    if (e <= 3) {
        if (mCurrentPage == 0 && e < n) {
            // The disabled vehicle-off icon in slot 0 takes no focus.
            mTabHorOrder = e == 0 && PpmDisabledIconShown.value() ? 2 : e + 1;
            focus(pageId(0), kFocusRow, static_cast<int>(mTabHorOrder));
            return;
        }
        if (mCurrentPage >= 1 && mCurrentPage < kPages &&
            e + static_cast<std::uint32_t>(kIconsPerPage * mCurrentPage) < n) {
            mTabHorOrder = e + 1;
            focus(pageId(mCurrentPage), kFocusRow, static_cast<int>(mTabHorOrder));
            return;
        }
    }
    // Then the arrow, which only a list of more than one page has.
    if (n <= static_cast<std::size_t>(kIconsPerPage)) return;
    // Counting the arrow as one more than the icon it was reached from lets a single decrement
    // lead back: from icon 2 the order becomes 3, and a counter-clockwise step returns to 2. The
    // flag keeps further clockwise steps from raising it again.
    if (!mIsRightArrowFocused && e < kArrowOrder) {
        mIsRightArrowFocused = true;
        mTabHorOrder = e + 1;
    }
    focus(kBarId, kFocusRow, kArrowOrder);
}

void ics_camera_smart_controls::handleCCWMfcFocus() {
    plix::Logger("ics_camera_smart_controls::handleCCWMfcFocus::mCurrentPage = ").log(mCurrentPage);
    plix::Logger("ics_camera_smart_controls::handleCCWMfcFocus::mTabHorOrder = ").log(mTabHorOrder);
    plix::Logger("ics_camera_smart_controls::handleCCWMfcFocus::mIsRightArrowFocused = ").log(mIsRightArrowFocused);
    mIsRightArrowFocused = false;
    // Orders 0 and 1 have nothing to their left, and the focus does not wrap round.
    if (mTabHorOrder < 2) return;
    if (mCurrentPage == 0) {
        // With the disabled icon in the first place, order 2 is the leftmost stop, so the frame is
        // set there again instead of moving to 1.
        if (!(PpmDisabledIconShown.value() && mTabHorOrder == 2)) --mTabHorOrder;
        focus(pageId(0), kFocusRow, static_cast<int>(mTabHorOrder));
    } else if (mCurrentPage >= 1 && mCurrentPage < kPages) {
        --mTabHorOrder;
        focus(pageId(mCurrentPage), kFocusRow, static_cast<int>(mTabHorOrder));
    } else {
        plix::Logger("ics_camera_smart_controls::handleCCWMfcFocus::Do Nothing::mCurrentPage = ").log(mCurrentPage);
    }
}

void ics_camera_smart_controls::updateMfcFocus() {
    plix::Logger("ics_camera_smart_controls::updateMfcFocus ::MFC_ENABLED = ").log(MFC_ENABLED.value());
    // The owner test keeps the bar from taking the frame while the camera screen holds it.
    if (!MFC_ENABLED.value() || Focus().focusOwner != mOwnFocusOwner) return;
    // Over the controls, without a camera view, the highlight that comes
    // back (a dialog closed) is the page's: the bar takes the knob's focus
    // only beside a camera view.
    if (!CameraViewActive.value()) return;
    if (MFC_KEYPRESS.value()) {
        // The page's initial focus counts as its first icon, so the next clockwise step goes to
        // order 2.
        mTabHorOrder = 1;
        MfcUtils::setInitialFocus(Focus(), Data_SAVE_CAMERA_SMART_CONTROLS_PAGE_ID.value());
    } else {
        plix::Logger("ics_camera_smart_controls::updateMfcFocus::Do Nothing ::MFC_KEYPRESS = ").log(0);
    }
}

}  // namespace vz::csm
