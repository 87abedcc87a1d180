#include "screens/cameras/base/camera_list_screen.h"

#include "app/log.h"
#include "hmi/controller/hmi_data.h"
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
    return true;
}

void CameraListScreen::updateMfcFocus() {
    mFocusRestorePending = 0;
    if (!MFC_ENABLED.value() || CameraFocus().focusOwner != kFocusOwnerCameraScreen) return;
    const bool keyPress = MFC_KEYPRESS.value();
    plix::Logger(mTraits.focusLogTag).log(static_cast<int>(keyPress));
    Data_SAVE_CAMERA_SCREEN_ID.set(screenId);
    if (keyPress) {
        CameraFocus().focusOwner = kFocusOwnerCameraScreen;
        // A page below the camera menu takes the focus from the menu first
        // (the renderer clears the focus of the screen that held it last):
        // one frame shows, on the page's first stop.
        if (const CameraKnobStops* page = CameraKnobStops::ofScreen(screenId)) {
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
