/*
 * Draws a one-row view list and a cargo-lamp button, and ties the cargo lamps to the camera
 * viewport. onScreenShow builds the list and binds three listeners: refreshList redraws the row,
 * updateButtonState works out the button from the reported signals, and followViewport sends lamp
 * requests. They meet in CargoLampButtonStatus, which updateButtonState writes and which the press
 * and the viewport change read to choose a request. cargoBedLampRestore carries the last lamp
 * choice from one viewport entry to the next.
 */
#include "screens/cameras/surround_view/cargo_bed_view.h"

#include <functional>
#include <optional>
#include <string>

#include "app/log.h"
#include "app/store/shared_bindables.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/vehicle_gear_pool.h"
#include "screens/cameras/base/camera_events.h"
#include "screens/cameras/base/camera_items.h"
#include "screens/cameras/base/cargo_lamp.h"
#include "text/text_front_end.h"
#include "vehicle/link/camera_requests.h"

namespace vz::csm {

namespace {

const char* const kCargoBedScreenId = "8017";
constexpr int kEventCargoLamp = 58;
// The row code and the viewport are separate numbers: 25 names the row in the list, 20 is what the
// camera request carries.
constexpr std::uint16_t kCodeCargoBed = 25;
constexpr int kCargoBedViewport = 20;
constexpr unsigned kTextStandard = 9020;
constexpr int kRowNormal = 840;
constexpr int kRowSelected = 841;
constexpr int kRowTransparent = 843;
constexpr int kLampOn = 1;
constexpr int kLampOff = 2;

const plix::Logger kCargoBedLog("ics_camera_cargo_bed_view : ");
const plix::Logger kEventLog("ics_camera_cargo_bed_view  onEvent : ");

// Bound like the screen's other listeners, with the other failure text.
template <typename T>
void BindAppendFailed(plix::BindableScreenLogic& logic, plix::Bindable<T>& item, std::function<void()> listener) {
    plix::detail::BindAndRecord(logic.unbindTable, std::move(listener), 0, item, "BindableScreenLogic",
                                "append failed");
}

// Status 2 counts as not on here, so a press in that state asks for the lamps to go on.
bool ButtonShowsOn() { return static_cast<int>(CargoLampButtonStatus.value()) == 1; }

}  // namespace

bool ics_camera_cargo_bed_view::cargoBedLampRestore = true;

ics_camera_cargo_bed_view::ics_camera_cargo_bed_view() : plix::ScreenBase(kCargoBedScreenId) {}

ics_camera_cargo_bed_view::~ics_camera_cargo_bed_view() = default;

void ics_camera_cargo_bed_view::onScreenShow() {
    // The old list goes first, so that the new one takes the list's id.
    mList.reset();
    mList.reset(new VPMList(kCargoBedScreenId, kListName));
    // The list must exist before this bind, because refreshList returns at once while mList is
    // null.
    bind([this] { refreshList(); }, kChangeCallNow, VwgVwprtSts);
    // The view's name in the display language.
    bind([this] { refreshList(); }, 0, DisplayLang);
    const auto follow = [this] { followViewport(); };
    BindAppendFailed(*this, VwgVwprtSts, follow);
    // A change of lamp availability runs followViewport too, so a lamp request can go out while
    // the viewport stays the same.
    BindAppendFailed(*this, VCCLS_CrgBedLmpAval, follow);
    BindAppendFailed(*this, VCCLS_CrgLmpAval, follow);
    BindAppendFailed(*this, Data_VPM_RES_CAMERA_SUPPORT_VIEW, follow);
    const auto state = [this] { updateButtonState(); };
    bind(state, 0, VCCLS_CrgBedLmpAval);
    bind(state, 0, VCCLS_CrgLmpAval);
    bind(state, 0, VCCLS_CrgLmpCurrSeltnVal);
    bind(state, 0, VCCLS_CrgBedLmpCurrSeltnVal);
    bind(state, 0, VCCLS_AllCrgLmpUsrCtlAllwd);
    bind(state, 0, RES_VEHICLEGEAR_INFO);
    bind(state, 0, CameraCargoLampOn);
    updateButtonState();
}

void ics_camera_cargo_bed_view::onScreenHide() {
    unbindAll();
    mList.reset();
}

void ics_camera_cargo_bed_view::refreshList() {
    if (!mList) return;
    // mRowCodes is rebuilt together with the drawn rows, since a tap reports a row index that is
    // looked up there.
    VPMList::VPMData data(mList.get());
    mRowCodes.clear();
    const bool shown = static_cast<int>(VwgVwprtSts.value()) == kCargoBedViewport;
    data.addRow(GetCatalogueText(kTextStandard), std::to_string(kCodeCargoBed), shown ? kRowSelected : kRowNormal,
                kRowTransparent, false, shown ? 1 : 0);
    mRowCodes.push_back(kCodeCargoBed);
}

void ics_camera_cargo_bed_view::onListRowElementEvent(const std::string& /*listName*/, int row,
                                                      const std::string& /*elementId*/,
                                                      const std::string& eventName) {
    if (eventName.find("primarytransparent") == std::string::npos) return;
    // The renderer's row: checked against the rows of the last refresh.
    if (row < 0 || row >= static_cast<int>(mRowCodes.size())) return;
    // No request goes out when the cargo-bed viewport is already showing.
    if (mRowCodes[static_cast<std::size_t>(row)] == kCodeCargoBed &&
        static_cast<int>(VwgVwprtSts.value()) != kCargoBedViewport)
        VpmRequest::sendViewportSelection(kCargoBedViewport);
}

// Works in layers, the later one winning: 2 first, then the reported lamp state, then the camera's
// own lamp flag. With a report of on and CameraKeepsCargoLamp true while CameraCargoLampOn is
// false, the status goes 2, 1, 0, and cargoBedLampRestore stays true.
void ics_camera_cargo_bed_view::updateButtonState() {
    CargoLampButtonStatus.set(static_cast<eOutletButtonStatus>(2));
    if (static_cast<int>(VCCLS_AllCrgLmpUsrCtlAllwd.value()) == 0) {
        // Tests whether there is a report, not its value: a reported off still enters and writes
        // 0, while no report leaves 2 and the restore flag as they were.
        if (const std::optional<bool> on = ReportedCargoLampsOn()) {
            CargoLampButtonStatus.set(static_cast<eOutletButtonStatus>(*on ? 1 : 0));
            cargoBedLampRestore = *on;
        }
    }
    if (CameraKeepsCargoLamp())
        CargoLampButtonStatus.set(static_cast<eOutletButtonStatus>(CameraCargoLampOn.value() ? 1 : 0));
}

// Status 1 sends 2 (off) and clears the restore flag; 0 or 2 sends 1 (on) and sets it. When user
// control is not 0, no lamp request is sent here and the flag is kept, but SwitchCameraCargoLamp
// still runs.
void ics_camera_cargo_bed_view::pressCargoLamp() {
    if (static_cast<int>(VCCLS_AllCrgLmpUsrCtlAllwd.value()) == 0) {
        if (ButtonShowsOn()) {
            SendCargoLampRequest(kLampOff);
            cargoBedLampRestore = false;
        } else {
            SendCargoLampRequest(kLampOn);
            cargoBedLampRestore = true;
        }
    }
    SwitchCameraCargoLamp();
}

// Leaving sends off when the button shows on, and does not itself touch the restore flag. Entering
// looks at that flag alone, not at the button.
void ics_camera_cargo_bed_view::followViewport() {
    if (!CargoViewportShown()) {
        if (ButtonShowsOn()) {
            SendCargoLampRequest(kLampOff);
            kCargoBedLog.log("Sending CargoLampOffRequest");
        }
    } else if (cargoBedLampRestore) {
        SendCargoLampRequest(kLampOn);
        kCargoBedLog.log("Sending CargoLampOnRequest");
    }
}

void ics_camera_cargo_bed_view::onEvent(const std::string& /*widget*/, int eventId) {
    kEventLog.log(eventId);
    if (eventId == kEventCargoLamp)
        pressCargoLamp();
    else if (eventId == kEventClose)
        SendVpeEvent(0, 1);
}

}  // namespace vz::csm
