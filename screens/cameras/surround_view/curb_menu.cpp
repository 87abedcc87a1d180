/*
 * Builds a menu of icon buttons from vehicle signals and turns taps and knob presses into camera
 * requests. A signal change runs refresh, which rewrites the drawn rows, mRowCodes and the knob
 * bar's rowUsable in one pass, so one index means the same row in all three. A press comes back as
 * an index, becomes a row code and ends in selectRow. The knob bar is handed out by pointer, so it
 * is registered on show and dropped on hide and on destruction.
 */
#include "screens/cameras/surround_view/curb_menu.h"

#include <cstddef>
#include <string>

#include "plix/binding/pools/pools_group1.h"
#include "screens/cameras/base/camera_events.h"
#include "screens/cameras/base/camera_items.h"
#include "screens/cameras/base/camera_screen_steps.h"
#include "vehicle/link/camera_requests.h"

namespace vz::csm {

namespace {

// No rotary focus: the focus log line is never written.
constexpr CameraListScreen::Traits kCurbMenuTraits{"8029", ics_camera_cvs_vpm_menu::kListName,
                                                   "ics_camera_cvs_vpm_menu", "ics_camera_cvs_vpm_menu", false};

constexpr std::uint16_t kCurbViewRow = 77;
constexpr std::uint16_t kCurbOverheadRow = 75;
constexpr std::uint16_t kRearStandardRow = 76;
constexpr std::uint16_t kGuidelinesRow = 14;
constexpr std::uint16_t kDividerRow = 21204;
// A button that cannot be used carries this text in the list in place of its own code; the number
// is the same as the divider's.
const std::string kCurbMenuNoRequest = "21204";
constexpr int kCurbMenuTransparentButton = 817;
constexpr int kDivider = 851;

}  // namespace

ics_camera_cvs_vpm_menu::ics_camera_cvs_vpm_menu() : CameraListScreen(kCurbMenuTraits) {
    mKnobBar.screenId = "8029";
    mKnobBar.listId = std::string("8029_") + kListName;
    // Enter on a button is its tap.
    mKnobBar.enter = [this](int row) {
        // The index comes from outside and the rows change with each refresh, so one out of range
        // is ignored. The divider's code falls to the default case of selectRow and does nothing.
        if (row >= 0 && static_cast<std::size_t>(row) < mRowCodes.size())
            selectRow(mRowCodes[static_cast<std::size_t>(row)]);
    };
}

// Covers destruction without a hide before it, so that no pointer to mKnobBar is left registered.
ics_camera_cvs_vpm_menu::~ics_camera_cvs_vpm_menu() { CameraKnobStops::dropBar(&mKnobBar); }

void ics_camera_cvs_vpm_menu::onScreenShow() {
    createList();
    // Binds the one callback to every item in the list, in order, with the same change mode.
    const auto bindEach = [this](const auto& callback, auto&... items) { (bind(callback, kChangeOnly, items), ...); };
    bindEach([this] { refresh(); }, VwgVwprtSts, VpeMessage1019, VpeMessage1044, VpeMessage1020, VpeMessage1045,
             VwgCtlBtnPrsncRrPrspctv, VCBA_RrPrspctvActv, VwgCtlBtnPrsncDynGdlns, VCBA_DynGdlnsActv, VGVS_DynActv);
    // Runs before setBar, so the bar already knows its stops when it is registered.
    refresh();
    CameraKnobStops::setBar(CameraKnobStops::kCurbMenu, &mKnobBar);
}

void ics_camera_cvs_vpm_menu::onScreenHide() {
    CameraKnobStops::dropBar(&mKnobBar);
    destroyList();
}

void ics_camera_cvs_vpm_menu::refresh() {
    if (!mList) return;
    VPMList::VPMData data(mList.get());
    mRowCodes.clear();
    const int viewport = Viewport();
    // Every row takes the focus, usable or not.
    const auto add = [&](std::uint16_t code, bool usable, int usableIcon, int unusableIcon) {
        // Availability changes the text and the icon, but the real code still goes into mRowCodes,
        // which keeps the indexes in line with the rows.
        data.addButtonRow(usable ? std::to_string(code) : kCurbMenuNoRequest, usable ? usableIcon : unusableIcon,
                          kCurbMenuTransparentButton, true);
        mRowCodes.push_back(code);
    };
    // When usable, viewport 22 gives icon 923 and another viewport 922; when not usable the icon
    // is 921, even if viewport 22 is showing.
    if (VpeMessage1019.value()) add(kCurbViewRow, VpeMessage1044.value(), viewport == 22 ? 923 : 922, 921);
    if (VpeMessage1020.value()) add(kCurbOverheadRow, VpeMessage1045.value(), viewport == 21 ? 732 : 734, 737);
    if (VwgCtlBtnPrsncRrPrspctv.value())
        add(kRearStandardRow, VCBA_RrPrspctvActv.value(), viewport == 5 ? 815 : 814, 816);
    if (VwgCtlBtnPrsncDynGdlns.value()) {
        // The divider is drawn when a button stands above it, and it takes an index of its own.
        // With codes 77, 76, 21204, 14 the guidelines are row 3, and rowUsable becomes true, true,
        // false, true.
        if (!mRowCodes.empty()) {
            data.addArrowRow(kDivider);
            mRowCodes.push_back(kDividerRow);
        }
        add(kGuidelinesRow, VCBA_DynGdlnsActv.value(), VGVS_DynActv.value() ? 812 : 811, 813);
    }
    // Every button is a stop of the knob, the divider none.
    mKnobBar.rowUsable.clear();
    for (std::uint16_t code : mRowCodes) mKnobBar.rowUsable.push_back(code != kDividerRow);
}

// Availability is read again here, because the knob can rest on an unusable button and its Enter
// passes that button's real code.
void ics_camera_cvs_vpm_menu::selectRow(std::uint16_t code) {
    switch (code) {
    case kCurbViewRow:
        if (VpeMessage1044.value()) VpmRequest::sendViewportSelection(22);
        break;
    case kCurbOverheadRow:
        if (VpeMessage1045.value()) VpmRequest::sendViewportSelection(21);
        break;
    case kRearStandardRow:
        if (VCBA_RrPrspctvActv.value()) VpmRequest::sendViewportSelection(5);
        break;
    case kGuidelinesRow:
        // The press carries 1 whatever the state; the state comes back
        // through VGVS_DynActv.
        PressDynamicGuidelines();
        break;
    default:
        break;
    }
}

void ics_camera_cvs_vpm_menu::onEvent(const std::string& /*widget*/, int eventId) {
    // The knob's keys while its frame is on a button here: the page's.
    if (CameraKnobStops::isKnobKey(eventId)) return CameraKnobStops::keyFromBar(eventId);
    // Every other event is dropped.
    if (eventId == kEventClose) SendVpeEvent(0, 1);
}

}  // namespace vz::csm
