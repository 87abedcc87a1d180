#include "screens/cameras/base/camera_list_screen.h"

#include <cstdint>
#include <string>
#include <vector>

#include "app/log.h"
#include "hmi/controller/hmi_data.h"
#include "plix/screen/rhmi_api.h"
#include "screens/cameras/base/camera_events.h"
#include "screens/cameras/base/camera_knob_stops.h"
#include "screens/cameras/base/camera_screen_steps.h"

namespace vz::csm {

namespace {
constexpr const char* kTransparentButton = "primarytransparent";
}  // namespace

CameraListScreen::CameraListScreen(const Traits& traits) : plix::ScreenBase(traits.screenId), mTraits(traits) {}

CameraListScreen::~CameraListScreen() = default;

void CameraListScreen::createList() {
    // The old list goes first, so that the new one takes the list's id.
    mList.reset();
    mList.reset(new VPMList(mTraits.screenId, mTraits.listName));
}

void CameraListScreen::hideList() {
    CameraFocus().setSecondFlag(0);
    mList.reset();
    MfcListFocusRow.set(0);
}

void CameraListScreen::onListRowElementEvent(const std::string& listName, int row, const std::string& /*elementId*/,
                                             const std::string& eventName) {
    // Taken before the highlight goes: its change refreshes this screen's
    // list, which may replace what the arguments refer to.
    const bool touched = !listName.empty();
    const bool selects = eventName.find(kTransparentButton) != std::string::npos;
    if (mTraits.touchTakesHighlight && touched && MFC_ENABLED.value() && MFC_KEYPRESS.value())
        MFC_KEYPRESS.set(false);
    if (!selects) return;
    if (row < 0 || static_cast<std::size_t>(row) >= mRowCodes.size()) return;
    selectRow(mRowCodes[static_cast<std::size_t>(row)]);
}

void CameraListScreen::enterFocusedRow() {
    const int row = MfcListFocusRow.value();
    if (row < 0 || static_cast<std::size_t>(row) >= mRowCodes.size()) {
        plix::Logger(mTraits.logTag).log("Enter: no row at the focused index", row);
        return;
    }
    onListRowElementEvent(std::string(), row, std::string(), kTransparentButton);
}

bool CameraListScreen::consumeRestore() {
    if (mFocusRestorePending == 0 || !MFC_KEYPRESS.value()) return false;
    mFocusRestorePending = 0;
    // The key that brought the knob back only shows the frame, on the
    // page's first stop ("Exit", or in reverse, where "Exit" hides, the
    // first row that can be chosen).
    if (const CameraKnobStops* page = CameraKnobStops::ofScreen(screenId)) {
        const std::vector<int> stops = page->stops();
        if (!stops.empty()) page->focus(stops.front());
    }
    return true;
}

void CameraListScreen::updateMfcFocus() {
    const bool wasPending = mFocusRestorePending != 0;
    mFocusRestorePending = 0;
    if (!MFC_ENABLED.value() || CameraFocus().focusOwner != kFocusOwnerCameraScreen) return;
    const bool keyPress = MFC_KEYPRESS.value();
    plix::Logger(mTraits.focusLogTag).log(static_cast<int>(keyPress));
    Data_SAVE_CAMERA_SCREEN_ID.set(screenId);
    if (keyPress) {
        // A knob's key brought the knob into use on this page (not a pop-up
        // giving it back as it goes): that key's own event only shows the
        // frame, which the pending restore does when the event arrives. The
        // camera menu above the page lets the page take that key.
        mFocusRestorePending =
            wasPending && !DIALOG_MFC_KEYPRESS.value() && CameraKnobStops::ofScreen(screenId) != nullptr ? 1 : 0;
        CameraFocus().focusOwner = kFocusOwnerCameraScreen;
        // A page below the camera menu takes the focus from the menu first
        // (the renderer clears the focus of the screen that held it last):
        // one frame shows, on the page's first stop.
        const int menuRow = CameraKnobStops::ofScreen(screenId) != nullptr ? CameraKnobStops::takeMenuRowAtShow() : -1;
        if (menuRow >= 0) {
            // Back from the page the menu's button opened: the frame on
            // that button.
            mFocusRestorePending = 0;
            CameraFocus().setSecondFlag(0);
            Data_SAVE_CAMERA_SCREEN_ID.set(kMenuScreen);
            SetCameraFocus(kMenuScreen, 1, 1);
            plix::RhmiApi* rhmi = GetRhmiApi();
            const std::string list = std::string(kMenuScreen) + "_ics_camera_single_image_vpm_list";
            rhmi->inspectResult(rhmi->setListFocusRow(list.c_str(), static_cast<std::int16_t>(menuRow)),
                                "setListFocusRow", "failed");
            MfcListFocusRow.set(menuRow);
        } else if (const CameraKnobStops* page = CameraKnobStops::ofScreen(screenId)) {
            page->focus(CameraKnobStops::kExit);
        } else {
            SetCameraFocus(screenId, 1, 1);
        }
    } else {
        mFocusRestorePending = 1;
        SetCameraFocus(screenId, 0, 0);
    }
}

}  // namespace vz::csm
