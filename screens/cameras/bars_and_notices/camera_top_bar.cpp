/*
 * Builds the row of camera view buttons and acts on their presses. Vehicle data changes rebuild
 * the whole list, and a press is recognised by the code in the button's text, whether it comes
 * from the list or from the knob. The knob reaches the buttons through a bar record registered
 * while the screen is shown. A second group of changes follows the viewport and switches the cargo
 * lamp with it, using state that outlives the screen.
 */
#include "screens/cameras/bars_and_notices/camera_top_bar.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/log.h"
#include "app/text_util.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/vehicle_gear_pool.h"
#include "screens/cameras/base/camera_screen_steps.h"
#include "screens/cameras/base/camera_items.h"
#include "screens/cameras/base/cargo_lamp.h"
#include "screens/virtual_controls/common/vdata_helper.h"
#include "vehicle/link/camera_requests.h"

namespace vz::csm {

namespace {

const char* const kTopBarScreenId = "8028";

constexpr int kTopBarCodeTopDown = 4;
constexpr int kTopBarCodeGuidelines = 14;
// These codes are written as row texts in refresh() and parsed back in onListRowEvent(), so both
// sides must use the same numbers.
constexpr int kCodeWash = 51;
constexpr int kCodeZoom = 52;
constexpr int kCodeCargoLamp = 58;

constexpr int kWashImage = 800;
constexpr int kZoomImage = 801;
constexpr int kZoomedImage = 802;
constexpr int kLampOffImage = 804;
constexpr int kLampOnImage = 805;
constexpr int kLampDisabledImage = 806;

constexpr std::uint16_t kUnderbodyWashSignal = 5189;  // VwgSysUndrbdyCamWshReq
constexpr int kTopBarLampOn = 1;
constexpr int kTopBarLampOff = 2;

const plix::Logger kTopBarLog("ics_camera_top_bar_list : ");

// One lamp reported as selected is enough, so the next press then asks for off.
bool CargoLampsSelected() {
    return static_cast<int>(VCCLS_CrgBedLmpCurrSeltnVal.value()) == 1 ||
           static_cast<int>(VCCLS_CrgLmpCurrSeltnVal.value()) == 1;
}

}  // namespace

// Static, so both survive hiding and even rebuilding the screen: whether the lamp is wanted on,
// and whether the cargo view has yet to bring its first automatic request.
bool ics_camera_top_bar_list::topBarCargoLampOn = false;
bool ics_camera_top_bar_list::topBarFirstCargoVisit = true;

ics_camera_top_bar_list::ics_camera_top_bar_list() : plix::ScreenBase(kTopBarScreenId) {}

// The registered record is a member of this object, so its pointer has to be withdrawn before the
// object goes.
ics_camera_top_bar_list::~ics_camera_top_bar_list() { CameraKnobStops::dropBar(&mKnobBar); }

void ics_camera_top_bar_list::onScreenShow() {
    // The old list goes first, so that the new one takes the list's id.
    mTopBarList.reset();
    mTopBarList.reset(new VPMList(kTopBarScreenId, kListName));
    mKnobBar.screenId = kTopBarScreenId;
    mKnobBar.listId = mTopBarList->listId();
    // The knob supplies only a row number. The texts are read at the moment of the press, because
    // a refresh may have changed the rows, and a row outside them is ignored.
    mKnobBar.enter = [this](int row) {
        const std::vector<std::string> texts = rowTexts();
        if (row >= 0 && static_cast<std::size_t>(row) < texts.size())
            onListRowEvent(kListName, row, texts[static_cast<std::size_t>(row)]);
    };
    // Changes of the viewport or of lamp availability may call for a lamp request. They are bound
    // to refresh() as well, since they can also change the buttons.
    const auto follow = [this] { followViewport(); };
    bind(follow, 0, VwgVwprtSts);
    bind(follow, 0, VCCLS_CrgBedLmpAval);
    bind(follow, 0, VCCLS_CrgLmpAval);
    bind(follow, 0, Data_VPM_RES_CAMERA_SUPPORT_VIEW);
    const auto update = [this] { refresh(); };
    bind(update, 0, VwgVwprtReq);
    bind(update, 0, VwgCtlBtnAvlUndrbdyFrwdActv);
    bind(update, 0, VwgVwprtStsExtd);
    bind(update, 0, VCBA_TrlrAux1Actv);
    bind(update, 0, VCBA_TrlrAux1CmbdActv);
    bind(update, 0, VCBA_TrnspHdActv);
    bind(update, 0, VCBA_TrlrAux2Actv);
    bind(update, 0, VwgCtlBtnPrsncUndrBdyFwdSt);
    bind(update, 0, VwgCtlBtnPrsncUndrBdyFwdRwdSt);
    bind(update, 0, VwgVwprtZmdVarActv);
    bind(update, 0, VwgVwprtZoomBtnPrsnt);
    bind(update, 0, VCBA_FrtPrspctvActv);
    bind(update, 0, VCBA_RrPrspctvActv);
    bind(update, 0, VCBA_FrtOvrhdActv);
    bind(update, 0, VCBA_CrgBedActv);
    bind(update, 0, VCBA_RrHtchActv);
    bind(update, 0, VCBA_DynGdlnsActv);
    bind(update, 0, VGVS_DynActv);
    bind(update, 0, DM4Name);
    bind(update, 0, DrvModeVisScreenSts);
    bind(update, 0, VwgCtlBtnPrsncRrPrspctv);
    bind(update, 0, VwgCtlBtnPrsncFrtPrspctv);
    bind(update, 0, VwgCtlBtnPrsncRrOvrhd);
    bind(update, 0, VwgCtlBtnPrsncFrtOvrhd);
    bind(update, 0, VwgCtlBtnPrsncSdRwd);
    bind(update, 0, VwgCtlBtnPrsncSdFwd);
    bind(update, 0, VwgCtlBtnPrsncRrHtch);
    bind(update, 0, VwgCtlBtnPrsncDynGdlns);
    bind(update, 0, VwgVwprtStsTopDnVwActv);
    bind(update, 0, VwgCtlBtnPrsncTopDnSrrndVw);
    bind(update, 0, VwgCtlBtnPrsncTrlrGdlns);
    bind(update, 0, VCBA_TrlrGdlnsActv);
    bind(update, 0, VGVS_TrlrActv);
    bind(update, 0, VwgCtlBtnAvlTopDnVwActv);
    bind(update, 0, VwgVwprtSts);
    bind(update, 0, VCCLS_CrgBedLmpCurrSeltnVal);
    bind(update, 0, VCCLS_AllCrgLmpUsrCtlAllwd);
    bind(update, 0, VCCLS_CrgBedLmpAval);
    bind(update, 0, VCCLS_CrgLmpAval);
    bind(update, 0, VCCLS_CrgLmpCurrSeltnVal);
    bind(update, 0, VpeMessage1036);
    bind(update, 0, VpeMessage1012);
    bind(update, 0, RES_VEHICLEGEAR_INFO);
    bind(update, 0, CameraCargoLampOn);
    // Filled by hand because the bindings wait for a change. It comes before setBar(), so the knob
    // finds the usable rows already set.
    refresh();
    CameraKnobStops::setBar(CameraKnobStops::kViewsBar, &mKnobBar);
}

// The knob and the data callbacks are cut off before the list they work on is destroyed.
void ics_camera_top_bar_list::onScreenHide() {
    CameraKnobStops::dropBar(&mKnobBar);
    unbindAll();
    mTopBarList.reset();
}

void ics_camera_top_bar_list::refresh() {
    if (!mTopBarList) return;
    VPMList::VPMData data(mTopBarList.get());
    setList(&data);
    addTopDownButton();
    addGuidelinesButton();
    const int extended = VwgVwprtStsExtd.value();
    if (extended >= 2 && extended <= 5) addButton(std::to_string(kCodeWash), kWashImage);
    if (VwgVwprtZoomBtnPrsnt.value())
        addButton(std::to_string(kCodeZoom), VwgVwprtZmdVarActv.value() ? kZoomedImage : kZoomImage);
    const int viewport = static_cast<int>(VwgVwprtSts.value());
    if (VpeMessage1012.value() && VpeMessage1036.value() && (viewport == 20 || viewport == 13))
        addButton(std::to_string(kCodeCargoLamp), cargoLampImage());
    // The data object is local to this call, so the pointer to it must not stay behind.
    setList(nullptr);
    // Sized from the finished list, so it has to follow the last added button; each row shown can
    // be chosen.
    mKnobBar.rowUsable.assign(rowTexts().size(), true);
}

void ics_camera_top_bar_list::onEvent(const std::string& widget, int eventId) {
    // The knob's keys while its frame is on a button here: the page's.
    if (CameraKnobStops::isKnobKey(eventId)) return CameraKnobStops::keyFromBar(eventId);
    plix::ScreenBase::onEvent(widget, eventId);
}

// Starts from the disabled picture and leaves it only when user control is allowed (value 0) and a
// lamp state is reported. That state is also copied to topBarCargoLampOn, so drawing the button
// affects what followViewport() sends later.
int ics_camera_top_bar_list::cargoLampImage() {
    int image = kLampDisabledImage;
    if (static_cast<int>(VCCLS_AllCrgLmpUsrCtlAllwd.value()) == 0) {
        if (const std::optional<bool> on = ReportedCargoLampsOn()) {
            image = *on ? kLampOnImage : kLampOffImage;
            topBarCargoLampOn = *on;
        }
    }
    // Comes last, so the camera's own lamp state overrides the reported one in the picture;
    // topBarCargoLampOn is left alone.
    if (CameraKeepsCargoLamp()) image = CameraCargoLampOn.value() ? kLampOnImage : kLampOffImage;
    return image;
}

void ics_camera_top_bar_list::onListRowEvent(const std::string& /*listName*/, int /*row*/, const std::string& text) {
    // The text decides and not the row, since optional buttons shift the rows: without wash, zoom
    // moves up one.
    switch (ParseInt(text.c_str())) {
    case kTopBarCodeTopDown:
        if (VwgCtlBtnAvlTopDnVwActv.value()) VpmRequest::sendTopDownViewSelection(2);
        break;
    case kTopBarCodeGuidelines:
        // Without a trailer guidelines button, the press goes directly to the dynamic lines;
        // otherwise the two kinds share this button through guidelinesCycle().
        if (VCBA_DynGdlnsActv.value() && !VwgCtlBtnPrsncTrlrGdlns.value())
            PressDynamicGuidelines();
        else
            guidelinesCycle();
        break;
    case kCodeWash:
        VDataHelper::getInstance().sendSignal(kUnderbodyWashSignal, 1);
        break;
    case kCodeZoom:
        // Asks for the opposite of the present state: 0 while zoomed, 1 otherwise.
        VpmRequest::sendZoomButtonSelected(VwgVwprtZmdVarActv.value() ? 0 : 1);
        break;
    case kCodeCargoLamp:
        pressCargoLamp();
        break;
    default:
        break;
    }
}

// The order of the tests sets the cycle. With both kinds available and none shown, the press goes
// to the dynamic lines; with those shown, to the trailer lines; with only the trailer lines shown,
// to the trailer lines again.
void ics_camera_top_bar_list::guidelinesCycle() {
    const bool trailerAvailable = VCBA_TrlrGdlnsActv.value();
    if (VGVS_DynActv.value() && trailerAvailable)
        PressTrailerGuidelines();
    else if (VGVS_TrlrActv.value())
        PressTrailerGuidelines();
    else if (VCBA_DynGdlnsActv.value())
        PressDynamicGuidelines();
    else if (trailerAvailable)
        PressTrailerGuidelines();
}

void ics_camera_top_bar_list::pressCargoLamp() {
    if (static_cast<int>(VCCLS_AllCrgLmpUsrCtlAllwd.value()) == 0) {
        // The direction comes from the reported selection and not from the remembered wish, which
        // is then set to match the request.
        if (CargoLampsSelected()) {
            SendCargoLampRequest(kTopBarLampOff);
            topBarCargoLampOn = false;
        } else {
            SendCargoLampRequest(kTopBarLampOn);
            topBarCargoLampOn = true;
        }
    }
    // Runs even when user control is not allowed and no request was sent.
    SwitchCameraCargoLamp();
}

void ics_camera_top_bar_list::followViewport() {
    if (!CargoViewportShown()) {
        // The wish is not cleared here, so coming back to the cargo view can switch the lamp on
        // again.
        if (topBarCargoLampOn) {
            SendCargoLampRequest(kTopBarLampOff);
            kTopBarLog.log("Sending CargoLampOffRequest");
        }
    } else if (topBarCargoLampOn || topBarFirstCargoVisit) {
        // The first cargo view asks for the lamp without a press. After that only a remembered
        // wish does, so a lamp the user switched off stays off on the next visit.
        SendCargoLampRequest(kTopBarLampOn);
        kTopBarLog.log("Sending CargoLampOnRequest");
        topBarFirstCargoVisit = false;
    }
}

}  // namespace vz::csm
