/*
 * Fills the strip of view buttons, keeps it on the page that holds the shown view, and turns
 * presses into requests to the camera system. Changes of the bound signals reach refreshList(),
 * which redraws the page named by mCurrentArrow. The page builders write rows through
 * mButtonLogic, and its record of row texts then tells the knob which rows are stops. A tap or the
 * knob's Enter comes back as a row text, which is parsed to a code and looked up in mViewRequests.
 * The list lives from onScreenShow() to onScreenHide(); without it the builders return at once.
 */
#include "screens/cameras/bars_and_notices/multipart_buttons_screen.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

#include "app/log.h"
#include "app/text_util.h"
#include "hmi/controller/vehicle_display_handler.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "screens/cameras/base/camera_events.h"
#include "screens/cameras/base/camera_items.h"
#include "screens/cameras/base/camera_predicates.h"
#include "screens/cameras/base/camera_screen_steps.h"
#include "vehicle/link/camera_requests.h"

namespace vz::csm {

namespace {

const plix::Logger kMultipartButtonsScreenLog("ics_camera_vpm_rearview_topdown_multipart_buttons");

const std::string kLeftArrow = "leftarrow";
const std::string kRightArrow = "rightarrow";
// The text of a blank row. It must not become a key of mViewRequests: a tap on a blank row then
// ends as an unused event, and updateKnobRows() tells blank rows by this text.
const std::string kNoRequestText = "21204";

constexpr int kEventWashFront = 51;
constexpr int kEventWashRear = 57;
constexpr int kEventZoom = 52;
constexpr int kEventSplitMirrorShown = 63;

void Select(int viewport) { VpmRequest::sendViewportSelection(viewport); }

// Select the front or the rear view of a pair, by what is shown and available.
void PairRule(int current, int front, int rear, bool frontAvailable, bool rearAvailable, void (*send)(int)) {
    // With neither view of the pair shown and both available, the half last seen decides.
    // Otherwise a press switches to the other half: for the pair 3 and 7, viewport 3 leads to 7,
    // and 7 leads to 3. With only one half available that one is requested, unless it is the front
    // and already shown; then nothing is sent.
    if (current != front && current != rear && frontAvailable && rearAvailable)
        send(FrontViewSelected.value() ? front : rear);
    else if (current != front && frontAvailable)
        send(front);
    else if (rearAvailable)
        send(rear);
}

// Narrows the value to 16 bits for the request and gives PairRule() the same signature as
// Select().
void SelectExtended(int value) { VpmRequest::sendViewportSelectionExtended(static_cast<std::int16_t>(value)); }

// Both values must match as a pair: name 5 with screen 8 swaps the groups, name 5 with screen 11
// does not. showLeftGroup() and showRightGroup() use the answer in opposite senses, so the two
// groups stay different.
bool DriveModeSwapsGroups() {
    const int name = static_cast<int>(DM4Name.value());
    const int screen = static_cast<int>(DrvModeVisScreenSts.value());
    return (name == 5 && screen == 8) || (name == 21 && screen == 11);
}

// Keeps the half of a pair that was shown last. Viewports outside these two sets leave it alone:
// after 1 and then 16, a press with code 19 and both overhead views available requests 3, not 7.
void UpdateFrontViewSelected() {
    switch (Viewport()) {
    case 1: case 3: case 4: FrontViewSelected.set(true); break;
    case 5: case 7: case 8: FrontViewSelected.set(false); break;
    default: break;
    }
}

// The underbody pair shares the flag with the plain viewports, so a rear underbody view also turns
// the next choice in the other pairs to the rear. Extended values other than 2 and 3 change
// nothing.
void UpdateFrontViewSelectedExtended() {
    if (ExtendedViewport() == 2) FrontViewSelected.set(true);
    if (ExtendedViewport() == 3) FrontViewSelected.set(false);
}

}  // namespace

ics_camera_vpm_rearview_topdown_multipart_buttons::ics_camera_vpm_rearview_topdown_multipart_buttons()
    : plix::ScreenBase("8009") {
    // Each key is the number a button's row carries as its text. Most entries check an
    // availability signal at the time of the press, so a button that is drawn but not available
    // sends nothing.
    mViewRequests = {
        {4, [] { if (VwgCtlBtnAvlTopDnVwActv.value()) VpmRequest::sendTopDownViewSelection(2); }},
        {10, [] { if (VpeMessage1036.value()) Select(20); }},
        {12, [] { if (VGS_CurbVwActv.value()) Select(22); }},
        {14, [this] { requestGuidelines(); }},
        {16, [] { if (VCBA_RrHtchActv.value()) Select(12); }},
        {19, [] { PairRule(Viewport(), 3, 7, VCBA_FrtOvrhdActv.value(), VCBA_RrOvrhdActv.value(), &Select); }},
        {20, [] { if (VpeMessage1035.value()) Select(14); }},
        {21, [] { PairRule(Viewport(), 4, 8, VCBA_SdFrwdActv.value(), VCBA_SdRrwdActv.value(), &Select); }},
        {25, [] { PairRule(Viewport(), 1, 5, VCBA_FrtPrspctvActv.value(), VCBA_RrPrspctvActv.value(), &Select); }},
        {30,
         [] {
             if (!VpeMessage1041.value()) return;
             Select(16);
             // The viewport is read right after the request is sent. The event therefore depends
             // on 16 being reported at that moment, and it is left out while VpeMessage1035 is
             // set.
             if (Viewport() == 16 && !VpeMessage1035.value()) plix::SendEvent(kEventSplitMirrorShown);
         }},
        {49,
         [] {
             // The same rule as for the plain pairs, but on extended viewports: both the shown
             // value and the request belong to the extended numbering.
             PairRule(ExtendedViewport(), 2, 3, VwgCtlBtnAvlUndrbdyFrwdActv.value(),
                      VwgCtlBtnAvlUndrbdyRrwdActv.value(), &SelectExtended);
         }},
        {50, [] { SelectExtended(ExtendedViewport() == 4 ? 5 : 4); }},
        {70, [] { if (VpeMessage1042.value()) Select(17); }},
        {71, [] { if (VpeMessage1037.value()) Select(18); }},
        {72, [] { if (VpeMessage1043.value()) Select(19); }},
    };
}

// CameraKnobStops was handed the address of mKnobBar, so the bar is also taken back here for an
// object destroyed without a hide.
ics_camera_vpm_rearview_topdown_multipart_buttons::~ics_camera_vpm_rearview_topdown_multipart_buttons() {
    CameraKnobStops::dropBar(&mKnobBar);
}

// Entry i of rowUsable stands for row i of the list, arrows included. It must be rebuilt after
// each fill, or the knob would stop by the layout of the previous page.
void ics_camera_vpm_rearview_topdown_multipart_buttons::updateKnobRows() {
    mKnobBar.rowUsable.clear();
    for (const std::string& text : mButtonLogic.rowTexts()) mKnobBar.rowUsable.push_back(text != kNoRequestText);
}

void ics_camera_vpm_rearview_topdown_multipart_buttons::enterRow(int row) {
    const std::vector<std::string>& texts = mButtonLogic.rowTexts();
    if (row < 0 || static_cast<std::size_t>(row) >= texts.size()) return;
    // A button's row asks for its view; an arrow's pages the strip on to
    // the second page or group, or back to the first.
    // A copy: the row's refresh starts the record anew.
    const std::string text = texts[static_cast<std::size_t>(row)];
    // An arrow's row is passed on with an empty text, because that is how onListRowEvent()
    // recognises a tap on an arrow row.
    onListRowEvent(kListName, row, text == CameraVpmMultipartButtonLogic::kArrowRow ? std::string() : text);
}

void ics_camera_vpm_rearview_topdown_multipart_buttons::requestGuidelines() {
    // The order of the tests matters when both kinds of guidelines are active and the trailer
    // button is present. With VGVS_DynActv or VGVS_TrlrActv set the press goes to the trailer
    // guidelines; with both clear it falls to the last branch and the dynamic ones. Without the
    // trailer button, active dynamic guidelines take the press at once.
    if (VCBA_DynGdlnsActv.value() && !VwgCtlBtnPrsncTrlrGdlns.value()) {
        PressDynamicGuidelines();
    } else if ((VGVS_DynActv.value() && VCBA_TrlrGdlnsActv.value()) || VGVS_TrlrActv.value()) {
        PressTrailerGuidelines();
    } else if (VCBA_DynGdlnsActv.value()) {
        PressDynamicGuidelines();
    }
}

void ics_camera_vpm_rearview_topdown_multipart_buttons::onScreenShow() {
    // The old list goes first, so that the new one takes the list's id.
    mList.reset();
    mList.reset(new VPMList(screenId, kListName));
    mKnobBar.screenId = screenId;
    mKnobBar.listId = mList->listId();
    // The callback captures this, which is one more reason why the bar must be dropped before the
    // screen goes away.
    mKnobBar.enter = [this](int row) { enterRow(row); };
    // Bound first and called at once, so that mCurrentArrow already fits the shown viewport when
    // refreshList() below draws the first page.
    bind([this]() { selectPageForViewport(); }, kChangeCallNow, VwgVwprtSts);
    const auto refresh = [this]() { refreshList(); };
    bind(refresh, 0, VwgVwprtReq);
    bind(refresh, 0, VCBA_FrtPrspctvActv);
    bind(refresh, 0, VwgCtlBtnAvlUndrbdyFrwdActv);
    bind(refresh, 0, VCBA_RrPrspctvActv);
    bind(refresh, 0, VCBA_FrtOvrhdActv);
    bind(refresh, 0, VwgVwprtStsExtd);
    bind(refresh, 0, VCBA_RrOvrhdActv);
    bind(refresh, 0, VCBA_BowlActv);
    bind(refresh, 0, VCBA_ZmdBowlActv);
    bind(refresh, 0, VCBA_SdFrwdActv);
    bind(refresh, 0, VCBA_SdRrwdActv);
    bind(refresh, 0, VCBA_TrlrTowMirActv);
    bind(refresh, 0, VGS_CurbVwActv);
    bind(refresh, 0, VCBA_InvsblTrlrActv);
    bind(refresh, 0, VCBA_BedHtchActv);
    bind(refresh, 0, VCBA_TrlrAux1Actv);
    bind(refresh, 0, VCBA_TrlrAux1CmbdActv);
    bind(refresh, 0, VCBA_CrgBedActv);
    bind(refresh, 0, VCBA_RrHtchActv);
    bind(refresh, 0, VCBA_TrnspHdActv);
    bind(refresh, 0, VCBA_TrlrAux2Actv);
    bind(refresh, 0, VCBA_DynGdlnsActv);
    bind(refresh, 0, VGVS_DynActv);
    bind(refresh, 0, DM4Name);
    bind(refresh, 0, DrvModeVisScreenSts);
    bind(refresh, 0, VwgCtlBtnPrsncUndrBdyRwd);
    bind(refresh, 0, VwgCtlBtnPrsncUndrBdyFwd);
    bind(refresh, 0, VwgCtlBtnPrsncRrPrspctv);
    bind(refresh, 0, VwgCtlBtnPrsncFrtPrspctv);
    bind(refresh, 0, VwgCtlBtnPrsncRrOvrhd);
    bind(refresh, 0, VwgCtlBtnPrsncFrtOvrhd);
    bind(refresh, 0, VwgCtlBtnPrsncSdRwd);
    bind(refresh, 0, VwgCtlBtnPrsncSdFwd);
    bind(refresh, 0, VwgCtlBtnPrsncUndrBdyFwdSt);
    bind(refresh, 0, VwgCtlBtnPrsncUndrBdyFwdRwdSt);
    bind(refresh, 0, VwgCtlBtnPrsncRrHtch);
    bind(refresh, 0, VwgCtlBtnPrsncDynGdlns);
    bind(refresh, 0, VwgVwprtStsTopDnVwActv);
    bind(refresh, 0, VwgCtlBtnPrsncTopDnSrrndVw);
    bind(refresh, 0, VwgCtlBtnPrsncTrlrGdlns);
    bind(refresh, 0, VCBA_TrlrGdlnsActv);
    bind(refresh, 0, VGVS_TrlrActv);
    bind(refresh, 0, VwgCtlBtnAvlTopDnVwActv);
    bind(refresh, 0, VpeMessage1010);
    bind(refresh, 0, VpeMessage1016);
    bind(refresh, 0, VpeMessage1017);
    bind(refresh, 0, VpeMessage1011);
    bind(refresh, 0, VpeMessage1018);
    bind(refresh, 0, VpeMessage1035);
    bind(refresh, 0, VpeMessage1041);
    bind(refresh, 0, VpeMessage1042);
    bind(refresh, 0, VpeMessage1037);
    bind(refresh, 0, VpeMessage1043);
    bind(refresh, 0, VwgVwprtSts);
    bind(refresh, 0, VpeMessage1036);
    bind(refresh, 0, VpeMessage1012);
    // The binds above pass 0 rather than one of the CallNow flags, so the first fill is made here.
    // It also fills mKnobBar.rowUsable before the bar is registered.
    refreshList();
    bind([] { ZoomActive.set(VwgVwprtZmdVarActv.value() ? 1 : 0); }, kEverySetCallNow, VwgVwprtZmdVarActv);
    bind([] { ZoomButtonPresent.set(VwgVwprtZoomBtnPrsnt.value()); }, kEverySetCallNow, VwgVwprtZoomBtnPrsnt);
    bind(&UpdateFrontViewSelected, kEverySetCallNow, VwgVwprtSts);
    bind(&UpdateFrontViewSelectedExtended, kEverySetCallNow, VwgVwprtStsExtd);
    // Registered last, when the bar has its ids, its callback and its rows.
    CameraKnobStops::setBar(CameraKnobStops::kStrip, &mKnobBar);
}

void ics_camera_vpm_rearview_topdown_multipart_buttons::onScreenHide() {
    mWashHeld = false;
    // The bar carries the list's id, so it is withdrawn before the list is deleted.
    CameraKnobStops::dropBar(&mKnobBar);
    mList.reset();
    unbindAll();
}

void ics_camera_vpm_rearview_topdown_multipart_buttons::onEvent(const std::string& /*widget*/, int eventId) {
    // The knob's keys while its frame is on a button here: the page's.
    if (CameraKnobStops::isKnobKey(eventId)) return CameraKnobStops::keyFromBar(eventId);
    // Any event other than a knob key uses up the held state, and only event 57 sets it again. The
    // sequence 57, 51, 51 gives one rear wash, nothing for the release, then a front wash.
    const bool washHeld = std::exchange(mWashHeld, false);
    switch (eventId) {
    case kEventClose:
        SendVpeEvent(0, 1);
        break;
    case kEventWashFront:
        if (washHeld) {
            kMultipartButtonsScreenLog.log("the release of the wash button's hold: no front wash");
            break;
        }
        VpmRequest::sendUnderbodyCameraWashRequest(1);
        break;
    case kEventWashRear:
        mWashHeld = true;
        VpmRequest::sendUnderbodyCameraWashRequest(2);
        break;
    case kEventZoom:
        // Asks for the opposite of the zoom state now reported; the state itself changes only
        // through its signal.
        VpmRequest::sendZoomButtonSelected(VwgVwprtZmdVarActv.value() ? 0 : 1);
        break;
    default:
        break;
    }
}

void ics_camera_vpm_rearview_topdown_multipart_buttons::onEvent(const std::string& /*widget*/,
                                                                const std::string& eventName) {
    if (eventName == kLeftArrow && LeftArrowActive.value() == 1) {
        // Drawn before mCurrentArrow changes. Coming from the right group, showLeftGroup() still
        // sees the right arrow and takes image 808, whereas a tap on the arrow row sets the field
        // first and gets 807.
        showFirst();
        LeftArrowActive.set(0);
        mCurrentArrow = kLeftArrow;
    } else if (eventName == kRightArrow && RightArrowActive.value() == 1) {
        // No operation opens this gate: it stays closed unless a later
        // screen sets it.
        LeftArrowActive.set(1);
        // The same order as for the left arrow: showRightGroup() still sees the left arrow here
        // and takes image 810 instead of 809.
        showSecond();
        RightArrowActive.set(0);
        mCurrentArrow = kRightArrow;
    }
}

void ics_camera_vpm_rearview_topdown_multipart_buttons::onListRowEvent(const std::string& /*listName*/, int row,
                                                                       const std::string& text) {
    // The arrow's row (without a text) is the arrow: a tap beside its
    // picture pages as well.
    const std::vector<std::string>& texts = mButtonLogic.rowTexts();
    // The row alone does not say which way the arrow points, so the direction is the opposite of
    // the current page's.
    if (text.empty() && row >= 0 && static_cast<std::size_t>(row) < texts.size() &&
        texts[static_cast<std::size_t>(row)] == CameraVpmMultipartButtonLogic::kArrowRow)
        return onListRowElementEvent(kListName, row, std::string(),
                                     mCurrentArrow == kLeftArrow ? kRightArrow : kLeftArrow);
    const int code = ParseInt(text.c_str());
    kMultipartButtonsScreenLog.log("onEvent: ", code);
    const auto request = mViewRequests.find(code);
    if (request == mViewRequests.end()) {
        kMultipartButtonsScreenLog.log("onEvent: Event unused", code);
        return;
    }
    request->second();
}

void ics_camera_vpm_rearview_topdown_multipart_buttons::onListRowElementEvent(const std::string& listName,
                                                                              int /*row*/,
                                                                              const std::string& /*elementId*/,
                                                                              const std::string& eventName) {
    // Unlike the named events above, an arrow tapped in the list is not gated by LeftArrowActive
    // or RightArrowActive. The field is set before drawing, so the builders see the new side.
    if (listName != kListName) return;
    if (eventName == kLeftArrow) {
        mCurrentArrow = kLeftArrow;
        showFirst();
    } else if (eventName == kRightArrow) {
        mCurrentArrow = kRightArrow;
        showSecond();
    }
}

void ics_camera_vpm_rearview_topdown_multipart_buttons::showFirst() {
    if (IsDisplayType3Or4() || IsModel33Or34())
        showFirstPage(mCurrentArrow);
    else
        showLeftGroup(mCurrentArrow);
}

void ics_camera_vpm_rearview_topdown_multipart_buttons::showSecond() {
    if (IsDisplayType3Or4())
        showSecondPage(mCurrentArrow);
    else
        showRightGroup(mCurrentArrow);
}

// Lists the view families the vehicle has, in table order, and numbers them from 1 without gaps.
// If only the overhead and hitch families are present, they become rows 1 and 2. The table order
// is thus the order of the buttons and decides which page a family lands on.
void ics_camera_vpm_rearview_topdown_multipart_buttons::rebuildRowAdders() {
    struct Family {
        bool (*present)();
        void (CameraVpmMultipartButtonLogic::*add)();
        std::vector<int> viewports;
        // Plain and extended viewports overlap in number: 3 is an overhead view in one and an
        // underbody view in the other. This flag tells which value to compare.
        bool extended;
    };
    static const Family kFamilies[] = {
        {[] { return VwgCtlBtnPrsncRrPrspctv.value() || VwgCtlBtnPrsncFrtPrspctv.value(); },
         &CameraVpmMultipartButtonLogic::addPerspectiveButton, {1, 5}, false},
        {[] { return VwgCtlBtnPrsncRrOvrhd.value() || VwgCtlBtnPrsncFrtOvrhd.value(); },
         &CameraVpmMultipartButtonLogic::addOverheadButton, {3, 7}, false},
        {[] { return VwgCtlBtnPrsncSdRwd.value() || VwgCtlBtnPrsncSdFwd.value(); },
         &CameraVpmMultipartButtonLogic::addSideButton, {4, 8}, false},
        {[] { return static_cast<bool>(VwgCtlBtnPrsncRrHtch.value()); }, &CameraVpmMultipartButtonLogic::addHitchButton,
         {12, 13}, false},
        {[] { return static_cast<bool>(VpeMessage1012.value()); }, &CameraVpmMultipartButtonLogic::addCargoBedButton,
         {20}, false},
        {[] { return VpeMessage1010.value() || VpeMessage1016.value() || VpeMessage1017.value(); },
         &CameraVpmMultipartButtonLogic::addTrailerButton, {16, 14, 17}, false},
        {[] { return static_cast<bool>(VpeMessage1018.value()); },
         &CameraVpmMultipartButtonLogic::addTransparentTrailerButton, {19}, false},
        {[] { return static_cast<bool>(VpeMessage1011.value()); },
         &CameraVpmMultipartButtonLogic::addInteriorTrailerButton, {18}, false},
        {[] { return VwgCtlBtnPrsncUndrBdyRwd.value() || VwgCtlBtnPrsncUndrBdyFwd.value(); },
         &CameraVpmMultipartButtonLogic::addUnderbodyButton, {2, 3}, true},
        {[] { return VwgCtlBtnPrsncUndrBdyFwdSt.value() || VwgCtlBtnPrsncUndrBdyFwdRwdSt.value(); },
         &CameraVpmMultipartButtonLogic::addUnderbodyCombinedButton, {5, 4}, true},
    };
    mNextRowIndex = 1;
    mRowViews.clear();
    mRowAdders.clear();
    for (const Family& family : kFamilies) {
        if (!family.present()) continue;
        // The adders only hold the calls. They write into whatever list mButtonLogic has at the
        // time, so setList() must come before they run.
        mRowAdders.push_back([this, add = family.add] { (mButtonLogic.*add)(); });
        mRowViews[mNextRowIndex] = RowViews{family.viewports, family.extended};
        ++mNextRowIndex;
    }
}

void ics_camera_vpm_rearview_topdown_multipart_buttons::selectPageForViewport() {
    rebuildRowAdders();
    // The rows are visited in rising order, so if a plain and an extended viewport both match, the
    // later row wins. If none matches, SelectedViewRowIndex keeps its earlier value and so does
    // the page choice.
    for (const auto& [index, row] : mRowViews) {
        const int shown = row.extended ? ExtendedViewport() : Viewport();
        if (std::find(row.viewports.begin(), row.viewports.end(), shown) != row.viewports.end())
            SelectedViewRowIndex = index;
    }
    // Row 4 lies on the right side for display type 7, where a page counts three rows, but on the
    // left elsewhere, where row 7 is the first to go right.
    const int pageSize = VehicleDisplayHandler::instance().getDisplayType() == 7 ? 3 : 6;
    mCurrentArrow = SelectedViewRowIndex > pageSize ? kRightArrow : kLeftArrow;
}

// Redraws the current side without changing it; choosing the side is the work of
// selectPageForViewport() and the arrows.
void ics_camera_vpm_rearview_topdown_multipart_buttons::refreshList() {
    const int extended = ExtendedViewport();
    UnderbodyViewActive.set(extended >= 2 && extended <= 5);
    if (mCurrentArrow == kLeftArrow) {
        showFirst();
    } else {
        // With the second side on show, this opens the gate that the named left-arrow event
        // checks.
        LeftArrowActive.set(1);
        showSecond();
        mCurrentArrow = kRightArrow;
    }
}

void ics_camera_vpm_rearview_topdown_multipart_buttons::showFirstPage(const std::string& /*arrow*/) {
    if (!mList) return;
    VPMList::VPMData data(mList.get());
    // The button logic holds a pointer to this local object, so it must be cleared before the
    // function returns.
    mButtonLogic.setList(&data);
    rebuildRowAdders();
    kMultipartButtonsScreenLog.log("count : ", static_cast<int>(mRowAdders.size()));
    // Up to six families fit without arrows. From seven on, the first six stand between two
    // arrows, which makes eight rows.
    if (mRowAdders.size() <= 6) {
        MultipartListLayout.set("normal_layout");
        for (const auto& add : mRowAdders) add();
        if (IsModel33Or34()) {
            mButtonLogic.addTopDownButton();
            mButtonLogic.addGuidelinesButton();
        }
    } else {
        MultipartListLayout.set("normal_layout_with_arrows");
        mButtonLogic.addArrow(899);
        for (std::size_t i = 0; i < 6; ++i) mRowAdders[i]();
        mButtonLogic.addArrow(900);
    }
    mButtonLogic.setList(nullptr);
    updateKnobRows();
}

void ics_camera_vpm_rearview_topdown_multipart_buttons::showSecondPage(const std::string& /*arrow*/) {
    if (!mList) return;
    VPMList::VPMData data(mList.get());
    mButtonLogic.setList(&data);
    rebuildRowAdders();
    MultipartListLayout.set("normal_layout_with_arrows");
    mButtonLogic.addArrow(898);
    // Starts where the first page stopped. With eight families, rows 7 and 8 are added here and
    // four blanks bring the page to six rows between its arrows.
    for (std::size_t i = 6; i < mRowAdders.size(); ++i) mRowAdders[i]();
    for (int blank = static_cast<int>(mRowAdders.size()); blank < 12; ++blank)
        mButtonLogic.addButton(kNoRequestText, CameraVpmMultipartButtonLogic::kEmptyImage);
    mButtonLogic.addArrow(901);
    mButtonLogic.setList(nullptr);
    updateKnobRows();
}

void ics_camera_vpm_rearview_topdown_multipart_buttons::showLeftGroup(const std::string& arrow) {
    // Normally the left group holds the perspective, overhead and side buttons; when the drive
    // mode swaps the groups it holds the hitch and underbody ones.
    showGroup(arrow == kRightArrow ? 808 : 807, !DriveModeSwapsGroups());
}

void ics_camera_vpm_rearview_topdown_multipart_buttons::showRightGroup(const std::string& arrow) {
    showGroup(arrow == kLeftArrow ? 810 : 809, DriveModeSwapsGroups());
}

void ics_camera_vpm_rearview_topdown_multipart_buttons::showGroup(int arrowImage, bool viewTrio) {
    if (!mList) return;
    VPMList::VPMData data(mList.get());
    mButtonLogic.setList(&data);
    mButtonLogic.addArrow(arrowImage);
    if (viewTrio) {
        mButtonLogic.addPerspectiveButton();
        mButtonLogic.addOverheadButton();
        mButtonLogic.addSideButton();
    } else {
        mButtonLogic.addHitchButton();
        mButtonLogic.addUnderbodyButton();
        mButtonLogic.addUnderbodyCombinedButton();
    }
    // Added to both groups, so these two buttons do not depend on the arrow or the drive mode.
    mButtonLogic.addTopDownButton();
    mButtonLogic.addGuidelinesButton();
    mButtonLogic.setList(nullptr);
    updateKnobRows();
}

}  // namespace vz::csm
