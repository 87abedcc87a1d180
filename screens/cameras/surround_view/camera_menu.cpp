/*
 * Keeps the camera's viewport, the view screen on show (mVpmType) and the menu's buttons in step.
 * A viewport report runs through onViewport, which posts the family's statechart event; a button
 * goes the other way through selectRow, which asks the camera for a viewport and lets the report
 * bring the screen. refresh rebuilds the buttons from presence and availability and fills
 * mRowCodes and mRowFocusable in the same order, so a row number means the same button to the
 * list, the knob and Enter. The settings have no viewport, so mBeforeSettings holds the view to
 * return to.
 */
#include "screens/cameras/surround_view/camera_menu.h"

#include <algorithm>
#include <initializer_list>

#include "app/log.h"
#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/screen/rhmi_api.h"
#include "screens/cameras/base/camera_events.h"
#include "screens/cameras/base/camera_items.h"
#include "screens/cameras/base/camera_knob_stops.h"
#include "screens/cameras/base/camera_predicates.h"
#include "screens/cameras/base/camera_screen_steps.h"
#include "vehicle/link/camera_requests.h"

namespace vz::csm {

namespace {

const plix::Logger kCameraMenuLog("ics_camera_vpm_menu");

constexpr CameraListScreen::Traits kCameraMenuTraits{"8018", ics_camera_vpm_menu::kListName, "ics_camera_vpm_menu",
                                                     "ics_camera_vpm_menu::updateMfcFocus ::MFC_KEYPRESS = ", true};

// Row codes, which are also the statechart events of the family screens
// (bowl: row 4, event 45).
constexpr std::uint16_t kFrontRow = 42;
constexpr std::uint16_t kRearRow = 43;
constexpr std::uint16_t kBowlRow = 4;
constexpr std::uint16_t kCargoBedRow = 73;
constexpr std::uint16_t kTrailerRow = 67;
constexpr std::uint16_t kSettingsRow = 44;
constexpr int kFrontEvent = 42;
constexpr int kRearEvent = 43;
constexpr int kSettingsEvent = 44;
constexpr int kBowlEvent = 45;
constexpr int kTrailerEvent = 67;
constexpr int kCargoBedEvent = 73;
const std::string kCameraMenuNoRequest = "21204";
constexpr int kCameraMenuTransparentButton = 817;

const char* const kFrontScreen = "8010";
const char* const kRearScreen = "8015";
const char* const kBowlScreen = "8012";
const char* const kCargoBedScreen = "8017";
const char* const kTrailerScreen = "8027";

// A family's icons.
struct Icons {
    int normal;
    int normalHighlight;
    int selected;
    int selectedHighlight;
};
constexpr Icons kFrontIcons{828, 902, 829, 830};
constexpr Icons kRearIcons{832, 903, 833, 834};
constexpr Icons kBowlIcons{836, 905, 838, 839};
constexpr Icons kCargoBedIcons{818, 818, 819, 819};
constexpr Icons kTrailerIcons{821, 904, 822, 823};
constexpr Icons kSettingsIcons{825, 906, 826, 827};

// The statechart event of a family's view screen (the rear view's for any
// other).
int ViewEventOf(const std::string& screen) {
    if (screen == kFrontScreen) return kFrontEvent;
    if (screen == kBowlScreen) return kBowlEvent;
    if (screen == kTrailerScreen) return kTrailerEvent;
    if (screen == kCargoBedScreen) return kCargoBedEvent;
    return kRearEvent;
}

// The view screen a view code of the camera statechart shows; the rear view
// for none.
const char* ViewScreenOf(int code) {
    switch (code) {
    case kFrontEvent: return kFrontScreen;
    case kBowlEvent: return kBowlScreen;
    case kTrailerEvent: return kTrailerScreen;
    case kCargoBedEvent: return kCargoBedScreen;
    default: return kRearScreen;
    }
}

// These sets must name the same viewports as the lists in rememberFront, rememberRear and
// rememberTrailer: a remembered viewport outside its set would be requested and then not be
// recognised as its family when reported.
bool IsFrontViewport(int v) { return v == 1 || v == 3 || v == 4; }
bool IsRearViewport(int v) { return v == 5 || v == 7 || v == 8 || v == 12; }
bool IsTrailerViewport(int v) { return v == 14 || (v >= 16 && v <= 19); }

bool AnyOf(std::initializer_list<const plix::Bindable<bool>*> items) {
    for (const plix::Bindable<bool>* item : items)
        if (item->value()) return true;
    return false;
}
// Presence decides whether the row exists, availability below whether it can be pressed; one true
// item of the five is enough for either.
bool TrailerPresent() {
    return AnyOf({&VpeMessage1010, &VpeMessage1016, &VpeMessage1017, &VpeMessage1011, &VpeMessage1018});
}
bool TrailerAvailable() {
    return AnyOf({&VpeMessage1035, &VpeMessage1041, &VpeMessage1042, &VpeMessage1037, &VpeMessage1043});
}
bool CargoBedPresent() { return VwgCtlBtnPrsncCrgBed.value() || VpeMessage1012.value(); }
bool CargoBedAvailable() { return VCBA_CrgBedActv.value() || VpeMessage1036.value(); }

// A family's viewports in ascending order, each with its availability.
struct ViewChoice {
    int viewport;
    const plix::Bindable<bool>* available;
};

// The remembered viewport stays while it is a family view and available;
// else the first available view of the family, else 0.
std::int32_t Remember(std::int32_t current, std::initializer_list<ViewChoice> views) {
    // With front views 1 and 4 available, a remembered 4 stays; once 4 becomes unavailable, the
    // second loop gives 1. The initial 23 is in no list, so the first available view replaces it.
    for (const ViewChoice& view : views)
        if (view.viewport == current && view.available->value()) return current;
    for (const ViewChoice& view : views)
        if (view.available->value()) return view.viewport;
    return 0;
}

void Request(int viewport) { VpmRequest::sendViewportSelection(viewport); }

}  // namespace

ics_camera_vpm_menu::ics_camera_vpm_menu() : CameraListScreen(kCameraMenuTraits) {}

ics_camera_vpm_menu::~ics_camera_vpm_menu() = default;

void ics_camera_vpm_menu::onScreenShow() {
    createList();
    CameraFocus().focusOwner = mFocusOwnerCode;
    // The views opened on the rear view, then went to the view of the
    // viewport on the camera at their opening, which may have changed since:
    // the viewport handler compares with the view screen they are on.
    mVpmType = ViewScreenOf(VpmOpeningViewCode.value());
    // Runs once at the bind, so mVpmType has to be set before it; otherwise a matching view could
    // count as a switch and send a needless event.
    bind([this] { onViewport(); }, kChangeCallNow, VwgVwprtSts);

    // Each callback to the change table of every item given.
    const auto bindEach = [this](const auto& callback, auto&... items) { (bind(callback, kChangeOnly, items), ...); };
    // kChangeOnly leaves the values already there unhandled, so each group of binds is followed by
    // one direct call.
    bindEach([this] { rememberFront(); }, VCBA_FrtOvrhdActv, VCBA_FrtPrspctvActv, VCBA_SdFrwdActv);
    rememberFront();
    bindEach([this] { rememberRear(); }, VCBA_RrHtchActv, VCBA_RrOvrhdActv, VCBA_RrPrspctvActv, VCBA_SdRrwdActv);
    rememberRear();
    bindEach([this] { rememberTrailer(); }, VpeMessage1035, VpeMessage1041, VpeMessage1042, VpeMessage1037,
             VpeMessage1043);
    rememberTrailer();
    // An item that refresh starts to read has to be added here, or its change would leave old
    // buttons on the screen. MFC_KEYPRESS is among them because it picks the highlighted icons.
    bindEach([this] { refresh(); }, VpeMessage1010, VpeMessage1016, VpeMessage1017, VpeMessage1011, VCBA_CrgBedActv,
             VwgCtlBtnPrsncCrgBed, VpeMessage1018, VpeMessage1036, VpeMessage1012, VwgCtlBtnPrsncFrtPrspctv,
             VwgCtlBtnPrsncFrtOvrhd, VwgCtlBtnPrsncSdFwd, VpeMessage1035, VpeMessage1041, VpeMessage1042,
             VpeMessage1037, VpeMessage1043, FrontAvailability, RearAvailability, VwgCtlBtnPrsncBowl, VCBA_BowlActv,
             MFC_KEYPRESS);
    refresh();
    bind([this] { updateMfcFocus(); }, kChangeCallNow, MFC_KEYPRESS);
}

void ics_camera_vpm_menu::onScreenHide() {
    CameraKnobStops::takeMenuRowAtShow();
    hideList();
    mVpmType = kRearScreen;
    RearViewportLabelVisible.set(false);
}

void ics_camera_vpm_menu::switchTo(int event, const char* screen) {
    // Doesn't redraw: each caller runs refresh afterwards so that the selected icon moves to the
    // new view.
    plix::SendEvent(event);
    mVpmType = screen;
}

void ics_camera_vpm_menu::onViewport() {
    kCameraMenuLog.log("mVpmType : ", mVpmType);
    const int viewport = Viewport();
    // Within a family only the memory changes: going from 1 to 3 on screen "8010" sends no event
    // but makes 3 the front viewport that a later press asks for.
    if (IsFrontViewport(viewport)) {
        if (mVpmType != kFrontScreen) switchTo(kFrontEvent, kFrontScreen);
        mRememberedFront = viewport;
    } else if (IsRearViewport(viewport)) {
        if (mVpmType != kRearScreen) switchTo(kRearEvent, kRearScreen);
        mRememberedRear = viewport;
    } else if (viewport == 9) {
        if (mVpmType != kBowlScreen) switchTo(kBowlEvent, kBowlScreen);
    } else if (IsTrailerViewport(viewport)) {
        if (mVpmType != kTrailerScreen) switchTo(kTrailerEvent, kTrailerScreen);
        mRememberedTrailer = viewport;
    } else if (viewport == 20) {
        if (CargoBedPresent() && mVpmType != kCargoBedScreen) switchTo(kCargoBedEvent, kCargoBedScreen);
    } else {
        // A viewport of no family: with mVpmType empty no button is drawn as selected, and a
        // return to even the previous family sends its event again.
        mVpmType.clear();
    }
    refresh();
}

void ics_camera_vpm_menu::rememberFront() {
    // Runs when a front view's availability changes, so that the remembered viewport is one the
    // camera can show; list order is the order of preference.
    mRememberedFront =
        Remember(mRememberedFront, {{1, &VCBA_FrtPrspctvActv}, {3, &VCBA_FrtOvrhdActv}, {4, &VCBA_SdFrwdActv}});
}

void ics_camera_vpm_menu::rememberRear() {
    mRememberedRear = Remember(mRememberedRear, {{5, &VCBA_RrPrspctvActv},
                                                 {7, &VCBA_RrOvrhdActv},
                                                 {8, &VCBA_SdRrwdActv},
                                                 {12, &VCBA_RrHtchActv}});
}

void ics_camera_vpm_menu::rememberTrailer() {
    mRememberedTrailer = Remember(mRememberedTrailer, {{14, &VpeMessage1035},
                                                       {16, &VpeMessage1041},
                                                       {17, &VpeMessage1042},
                                                       {18, &VpeMessage1037},
                                                       {19, &VpeMessage1043}});
}

void ics_camera_vpm_menu::refresh() {
    if (!mList) return;
    VPMList::VPMData data(mList.get());
    // Both vectors are rebuilt with the rows; element i of each has to describe row i, as turn and
    // leaveSettings count on it.
    mRowCodes.clear();
    mRowFocusable.clear();
    const bool highlight = MFC_KEYPRESS.value();
    const auto icon = [&](const Icons& icons, const char* screen) {
        // With the bowl view on, its button gets 838, or 839 while the knob is in use; with
        // another view on, 836 or 905. An empty mVpmType matches no screen.
        if (mVpmType == screen) return highlight ? icons.selectedHighlight : icons.selected;
        return highlight ? icons.normalHighlight : icons.normal;
    };
    const auto add = [&](std::uint16_t code, bool usable, int usableIcon, const std::string& unusableText,
                         int unusableIcon, bool unusableFocusable) {
        // An unusable row still takes its place, so the codes keep their positions. Only the cargo
        // bed's passes true for unusableFocusable: the knob stops on it, though selectRow ignores
        // it until it is available.
        if (usable)
            data.addButtonRow(std::to_string(code), usableIcon, kCameraMenuTransparentButton, true);
        else
            data.addButtonRow(unusableText, unusableIcon, kCameraMenuTransparentButton, unusableFocusable);
        mRowCodes.push_back(code);
        mRowFocusable.push_back(usable || unusableFocusable);
    };
    if (IsFrontViewPresent())
        add(kFrontRow, FrontAvailability.value(), icon(kFrontIcons, kFrontScreen), kCameraMenuNoRequest, 831, false);
    // Rear and settings are added unconditionally and the others shift the numbering: with just
    // the bowl present besides, rear is row 0, bowl 1 and settings 2.
    add(kRearRow, RearAvailability.value(), icon(kRearIcons, kRearScreen), kCameraMenuNoRequest, 835, false);
    if (VwgCtlBtnPrsncBowl.value())
        add(kBowlRow, VCBA_BowlActv.value(), icon(kBowlIcons, kBowlScreen), std::to_string(kBowlRow), 837, false);
    if (CargoBedPresent())
        add(kCargoBedRow, CargoBedAvailable(), icon(kCargoBedIcons, kCargoBedScreen), std::to_string(kCargoBedRow),
            820, true);
    if (TrailerPresent())
        add(kTrailerRow, TrailerAvailable(), icon(kTrailerIcons, kTrailerScreen), kCameraMenuNoRequest, 824, false);
    add(kSettingsRow, true, icon(kSettingsIcons, kSettingsScreen), kCameraMenuNoRequest, 0, false);
}

void ics_camera_vpm_menu::selectRow(std::uint16_t code) {
    const int viewport = Viewport();
    switch (code) {
    case kFrontRow:
        // With the camera outside the family only the request goes out, and onViewport switches
        // the screen when the report comes. With the camera already inside, as when the settings
        // cover a front view, no change would be reported, so the screen is switched here.
        if (!IsFrontViewport(viewport)) {
            Request(mRememberedFront);
        } else if (FrontAvailability.value() && mVpmType != kFrontScreen) {
            switchTo(kFrontEvent, kFrontScreen);
            refresh();
        }
        break;
    case kRearRow:
        if (!IsRearViewport(viewport)) {
            Request(mRememberedRear);
        } else if (RearAvailability.value() && mVpmType != kRearScreen) {
            switchTo(kRearEvent, kRearScreen);
            refresh();
        }
        break;
    case kBowlRow:
        if (!VCBA_BowlActv.value()) break;
        if (viewport == 9 && mVpmType != kBowlScreen) {
            switchTo(kBowlEvent, kBowlScreen);
            refresh();
        } else {
            Request(9);
        }
        break;
    case kTrailerRow:
        if (!TrailerAvailable()) break;
        if (IsTrailerViewport(viewport) && mVpmType != kTrailerScreen) {
            mVpmType = kTrailerScreen;
            plix::SendEvent(kTrailerEvent);
            refresh();
        } else {
            Request(mRememberedTrailer);
        }
        break;
    case kCargoBedRow:
        if (!CargoBedAvailable()) break;
        if (viewport != 20) {
            Request(20);
        } else if (CargoBedPresent() && mVpmType != kCargoBedScreen) {
            switchTo(kCargoBedEvent, kCargoBedScreen);
            refresh();
        }
        break;
    case kSettingsRow:
        // A repeated press must not store the settings as the view to return to.
        if (mVpmType != kSettingsScreen) mBeforeSettings = vpmTypeOrRear();
        mVpmType = kSettingsScreen;
        plix::SendEvent(kSettingsEvent);
        refresh();
        break;
    default:
        break;
    }
}

const std::string& ics_camera_vpm_menu::vpmTypeOrRear() {
    // Writes the default into mVpmType, not just into the result; the key handlers rely on that
    // when they pass mVpmType to the focus call right after.
    if (mVpmType.empty()) mVpmType = kRearScreen;
    return mVpmType;
}

void ics_camera_vpm_menu::leaveSettings() {
    if (mVpmType != kSettingsScreen) return;
    // With the knob in use the frame goes back onto the settings button,
    // whose Enter opened them, as the view shows.
    const auto settings = std::find(mRowCodes.begin(), mRowCodes.end(), kSettingsRow);
    const bool knob = MFC_ENABLED.value() && MFC_KEYPRESS.value() && settings != mRowCodes.end();
    // Minus one stands for no frame. With rows rear, bowl, settings the result is 2.
    const int row = knob ? static_cast<int>(settings - mRowCodes.begin()) : -1;
    CameraKnobStops::frameMenuRowAtShow(row);
    const std::string view = mBeforeSettings;
    // Going through the event code yields one of the five view screens whatever the string: "8012"
    // gives 45 and "8012" again, an unknown one gives 43 and "8015".
    switchTo(ViewEventOf(view), ViewScreenOf(ViewEventOf(view)));
    refresh();
}

void ics_camera_vpm_menu::onEvent(const std::string& /*widget*/, int eventId) {
    // The settings' Back (the faceplate's, sent on by the settings page).
    if (eventId == kEventFaceplateBack) {
        leaveSettings();
        return;
    }
    // Comes after Back, so that a pending focus restore can't swallow the way out of the settings.
    if (consumeRestore()) return;
    switch (eventId) {
    case MfcKey::kUp:
        Data_SAVE_CAMERA_SCREEN_ID.set(kMenuScreen);
        CameraFocus().setSecondFlag(0);
        SetCameraFocus(kMenuScreen, 1, 1);
        FocusCameraMenuRow(0);
        break;
    case MfcKey::kClockwise:
        turn(1);
        break;
    case MfcKey::kCounterClockwise:
        turn(-1);
        break;
    case MfcKey::kDown:
        // In reverse gear or beyond, Down skips the page and can only reach the smart controls, if
        // they have a page id.
        if (!IsGearReverseOrBeyond()) {
            Data_SAVE_CAMERA_SCREEN_ID.set(vpmTypeOrRear());
            // Into the page's list: on a page whose knob stops are its rows,
            // onto its first row that can be chosen, where Enter then acts
            // (not the row the list had framed before, which Enter would
            // not act on).
            if (const CameraKnobStops* page = CameraKnobStops::ofScreen(mVpmType)) {
                page->intoList();
            } else {
                CameraFocus().setSecondFlag(1);
                SetCameraFocus(mVpmType, 2, 1);
            }
        } else if (!Data_SAVE_CAMERA_SMART_CONTROLS_PAGE_ID.value().empty()) {
            CameraFocus().setSecondFlag(0);
            HandFocusToSmartControls();
        }
        break;
    case MfcKey::kRight:
        if (CameraFocus().secondFlag() != 0 && !Data_SAVE_CAMERA_SMART_CONTROLS_PAGE_ID.value().empty()) {
            HandFocusToSmartControls();
        } else {
            Data_SAVE_CAMERA_SCREEN_ID.set(vpmTypeOrRear());
            SetCameraFocus(mVpmType, 1, 1);
            BowlFocusHighlight.set(true);
        }
        break;
    case MfcKey::kEnter:
        enterFocusedRow();
        break;
    default:
        break;
    }
}

void ics_camera_vpm_menu::turn(int steps) {
    const int count = static_cast<int>(mRowFocusable.size());
    if (count == 0) return;
    int row = MfcListFocusRow.value();
    // A row from another list may lie outside this menu. Starting one before the first or one
    // after the last makes the first step land on an end: with 4 rows, clockwise gives 0,
    // counter-clockwise 3.
    if (row < 0 || row >= count) row = steps > 0 ? -1 : count;
    // The next button that takes the focus, round the menu.
    for (int tried = 0; tried < count; ++tried) {
        // The remainder of a negative number is negative in C++, hence the second addition: from
        // row 0 back by 1 of 4, -1 + 4 gives 3. The loop ends after one round even if no button
        // takes the focus.
        row = ((row + steps) % count + count) % count;
        if (mRowFocusable[static_cast<std::size_t>(row)]) {
            SetCameraFocus(kMenuScreen, 1, 1);
            FocusCameraMenuRow(row);
            return;
        }
    }
}

void FocusCameraMenuRow(int row) {
    plix::RhmiApi* rhmi = GetRhmiApi();
    const std::string list = std::string(kMenuScreen) + "_" + ics_camera_vpm_menu::kListName;
    rhmi->inspectResult(rhmi->setListFocusRow(list.c_str(), static_cast<std::int16_t>(row)), "setListFocusRow",
                        "failed");
    // Kept equal to the row given to the renderer, because turn starts from this item rather than
    // asking the renderer.
    MfcListFocusRow.set(row);
}

}  // namespace vz::csm
