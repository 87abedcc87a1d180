// Screens by id: variant substitution, layout-specific names, the current
// screen and pop-up records, and the posted show and hide requests.

#include <algorithm>
#include <array>
#include <atomic>
#include <map>

#include "app/calibration/brand_model.h"
#include "app/event_loop.h"
#include "app/log.h"
#include "hmi/controller/hmi_data.h"
#include "hmi/controller/layout_screens.h"
#include "hmi/controller/zerm.h"
#include "hmi/controller/zerm_services.h"
#include "plix/screen/rhmi_api.h"
#include "plix/screen/show_hide.h"

namespace {

constexpr std::size_t kModelCount = 20;
using VariantRow = std::array<int, kModelCount>;
using VariantTable = std::map<int, VariantRow>;

VariantTable MakeVariantTable(bool dualFrontZone) {
    VariantTable table;
    for (int id = 9025; id <= 9032; ++id) {
        VariantRow row;
        row.fill(dualFrontZone ? id : id + 8);
        table[id] = row;
    }
    return table;
}

const VariantTable& VariantTableFor(bool dualFrontZone) {
    static const VariantTable dual = MakeVariantTable(true);
    static const VariantTable single = MakeVariantTable(false);
    return dualFrontZone ? dual : single;
}

const std::map<int, std::size_t>& ModelIndex() {
    static const std::map<int, std::size_t> index = []() {
        const int models[kModelCount] = {8, 23, 13, 26, 14, 27, 18, 19, 15, 54, 37, 7, 36, 38, 39, 17, 16, 5, 22, 40};
        std::map<int, std::size_t> built;
        for (std::size_t i = 0; i < kModelCount; ++i) built[models[i]] = i;
        return built;
    }();
    return index;
}

// The screens whose showPopup is recorded as a pop-up, not a notification.
bool IsPopupId(const std::string& id) {
    static const char* const kPopups[] = {"6039", "6043", "6044", "6055", "6056", "6057", "6061",
                                          "6062", "6067", "6089", "6090", "6099", "6145", "6146",
                                          "6147", "6148", "6098", "7073", "6167"};
    for (const char* popup : kPopups)
        if (id == popup) return true;
    return false;
}

std::string LayoutSpecificName(int variantId) {
    const vz::csm::ScreenReference reference{true, static_cast<std::uint32_t>(variantId), std::string()};
    return GetViewLayoutSpecificScreen(reference, vz::csm::Services().layoutConfigName()).text();
}

// The pages with a Back of their own, and its event: evG_PO_Back (21295) of
// the outlets' full-screen pages, evG_Home (21205) of the pin-to-start pages.
struct PageBack {
    int page;
    int event;
};
constexpr PageBack kPageBacks[] = {{6113, 21295}, {6114, 21295}, {6115, 21295}, {6116, 21295},
                                   {6091, 21205}, {6110, 21205}, {6111, 21205}};
std::atomic<int> gPageWithBack{0};
// The page its logic keeps as one with a Back of its own, and that Back's
// event (the event is written before the page, and read after it).
std::atomic<int> gKeptPage{0};
std::atomic<int> gKeptEvent{0};

int TablePageBack(int page) {
    for (const PageBack& back : kPageBacks)
        if (back.page == page) return back.event;
    return 0;
}

// The dialogs whose close the hard Back key acts as: the remotes' location
// dialogs (evG_Remote_Location_Cancel of "location not detected", the
// cancel of "save the location") and the question to switch the headlights
// off (evG_HeadLightsDialog_Cancel), whose Cancel leaves the page it was
// asked over.
constexpr PageBack kDialogCloses[] = {{6056, 27727}, {6057, 27730}, {6039, 27648}};
std::atomic<int> gDialogWithClose{0};

// The snack bars of the controls, which their X (the lane change alert's Not
// now) discards (evI_VC_Discard_Notification): the notices of the snack-bar
// chart's short, long and extended groups and park assist's, the one-pedal
// snack bar and the lane change alert's question. The outlets' notices,
// which their own cancel closes, and the dialogs are none.
bool IsSnackBar(int screenId) {
    static constexpr int kSnackBars[] = {
        6036, 6037, 6038, 6040, 6045, 6046, 6047, 6052, 6053, 6054, 6066, 6069, 6070, 6071, 6072, 6073,
        6079, 6080, 6081, 6082, 6083, 6084, 6089, 6093, 6095, 6096, 6112, 6117, 6118, 6119, 6120, 6121,
        6122, 6129, 6130, 6135, 6139, 6140, 6143, 6144, 6151, 6152, 6153, 6164, 6168, 7073};
    return std::find(std::begin(kSnackBars), std::end(kSnackBars), screenId) != std::end(kSnackBars);
}
std::atomic<int> gSnackBar{0};

// The power mode's vehicle-off snack bars, which stand over every
// application until their time is over or their Cancel
// (evG_Vehicleoff_Cancel) takes them away.
bool IsPowerModeOffer(int screenId) { return screenId >= 6145 && screenId <= 6148; }
std::atomic<int> gPowerModeOffer{0};

template <typename T>
void PostSet(plix::Bindable<T>& item, T value) {
    plix::PostToMainLoop([&item, value]() { item.set(value); });
}

}  // namespace

namespace vz::csm {

int Zerm::resolveVariantScreenId(int screenId) {
    const VariantTable& table = VariantTableFor(Services().isDualFrontZone());
    const auto row = table.find(screenId);
    if (row == table.end()) return screenId;
    const auto& index = ModelIndex();
    const auto model = index.find(static_cast<int>(vz::BrandModel::getModel()));
    if (model == index.end()) return screenId;
    return row->second[model->second];
}

int ShownPageWithBack() {
    const int page = gPageWithBack.load();
    return page != 0 ? page : gKeptPage.load();
}

void ForgetPageWithBack(int page) { gPageWithBack.compare_exchange_strong(page, 0); }

void KeepPageWithBack(int page, int event) {
    gKeptEvent = event;
    gKeptPage = page;
}

void ReleasePageWithBack(int page) { gKeptPage.compare_exchange_strong(page, 0); }

int DialogCloseEvent(int dialog) {
    for (const PageBack& close : kDialogCloses)
        if (close.page == dialog) return close.event;
    return 0;
}

int ShownDialogWithClose() { return gDialogWithClose.load(); }

int ShownSnackBar() { return gSnackBar.load(); }

int ShownPowerModeOffer() { return gPowerModeOffer.load(); }

int PageBackEvent(int page) {
    if (const int event = TablePageBack(page); event != 0) return event;
    return page != 0 && page == gKeptPage.load() ? gKeptEvent.load() : 0;
}

void Zerm::showScreen(int screenId, unsigned flags) {
    if (TablePageBack(screenId) != 0) gPageWithBack = screenId;
    const std::string name = LayoutSpecificName(resolveVariantScreenId(screenId));
    if (!mOverlay) {
        mCurrentScreenId = static_cast<std::uint32_t>(screenId);
        PostSet(Data_CURRENT_SCREEN_ID, mCurrentScreenId);
    }
    showScreen(name.c_str(), flags);
}

void Zerm::showScreen(const char* name, unsigned) {
    if (name == nullptr) return;
    plix::Logger("showScreen").log(name);
    plix::PostToMainLoop([screen = std::string(name)]() { plix::ShowScreen(screen, 0, true); });
}

void Zerm::hideScreen(int screenId, unsigned flags) {
    int shown = screenId;
    gPageWithBack.compare_exchange_strong(shown, 0);
    const std::string name = LayoutSpecificName(resolveVariantScreenId(screenId));
    if (mCurrentScreenId == static_cast<std::uint32_t>(screenId)) {
        mCurrentScreenId = 0;
        PostSet(Data_CURRENT_SCREEN_ID, 0u);
    }
    hideScreen(name.c_str(), flags);
}

void Zerm::hideScreen(const char* name, unsigned) {
    if (name == nullptr) return;
    plix::Logger("hideScreen").log(name);
    plix::PostToMainLoop([screen = std::string(name)]() { plix::HideScreen(screen, 0); });
}

void Zerm::showPopup(int screenId, unsigned) {
    const std::string text = std::to_string(screenId);
    mOverlay = true;
    PostSet(Data_IS_OVERLAY, true);
    if (DialogCloseEvent(screenId) != 0) gDialogWithClose = screenId;
    if (IsSnackBar(screenId)) gSnackBar = screenId;
    if (IsPowerModeOffer(screenId)) gPowerModeOffer = screenId;
    if (IsPopupId(text)) {
        mCurrentPopup = text;
        PostSet(Data_CURRENT_POPUP_SCREEN, text);
    } else {
        mCurrentNotification = text;
        PostSet(Data_CURRENT_NOTIFICATION_SCREEN, text);
    }
    showScreen(text.c_str(), 11);
    // Rotary navigation is set once at start-up, before the statecharts run.
    if (MFC_ENABLED.value()) {
        ++mPopupCount;
        // The dialog takes the rotary input when the base screen had it; a
        // notification takes it only when it has a control of its own.
        plix::PostToMainLoop([text, notification = !IsPopupId(text)]() {
            if (!notification) OverlayLeavesKnob = false;
            if (!MFC_KEYPRESS.value()) return;
            if (notification && !FrameNotificationControl(text)) return;
            MFC_KEYPRESS.set(false);
            DIALOG_MFC_KEYPRESS.set(true);
            // The page letting the knob go may have taken the inputs back.
            if (notification) FrameNotificationControl(text);
        });
    }
}

bool FrameNotificationControl(const std::string& notification) {
    // The first position of the grid is where a screen's first control
    // stands: a snack bar's first button, or its X when it has none.
    plix::RhmiApi* api = GetRhmiApi();
    const bool framed = api->setFocus(notification.c_str(), 1, 1) == 0;
    if (!framed)
        plix::Logger("showPopup").log("the notification has no control of its own, the knob stays on the page: ",
                                      notification);
    OverlayLeavesKnob = !framed && Data_CURRENT_POPUP_SCREEN.value().empty();
    return framed;
}

void Zerm::hidePopup(int screenId, unsigned) {
    if (mPopupCount > 0) --mPopupCount;
    int shown = screenId;
    gDialogWithClose.compare_exchange_strong(shown, 0);
    shown = screenId;
    gSnackBar.compare_exchange_strong(shown, 0);
    shown = screenId;
    gPowerModeOffer.compare_exchange_strong(shown, 0);
    const std::string text = std::to_string(screenId);
    hideScreen(text.c_str(), 0);
    const std::uint8_t count = mPopupCount;
    if (count == 0) {
        if (mCurrentNotification == text) {
            mCurrentNotification.clear();
            PostSet(Data_CURRENT_NOTIFICATION_SCREEN, std::string());
        }
        if (mCurrentPopup == text) {
            mCurrentPopup.clear();
            PostSet(Data_CURRENT_POPUP_SCREEN, std::string());
        }
    }
    if (MFC_ENABLED.value()) {
        // Rotary input goes back to the base screen after the last pop-up.
        // A snack bar that held the knob gives the page under it the
        // renderer's inputs back on its first control, which the hide left
        // with no screen; the page's own rotary handling follows.
        const std::string page =
            IsSnackBar(screenId) && mCurrentScreenId != 0 ? std::to_string(mCurrentScreenId) : std::string();
        plix::PostToMainLoop([count, page]() {
            if (count == 0) OverlayLeavesKnob = false;
            if (!DIALOG_MFC_KEYPRESS.value()) return;
            if (count == 0) {
                if (!page.empty()) GetRhmiApi()->setFocus(page.c_str(), 1, 1);
                MFC_KEYPRESS.set(true);
                DIALOG_MFC_KEYPRESS.set(false);
            } else {
                DIALOG_MFC_KEYPRESS.set(true);
            }
        });
    }
    mOverlay = false;
    PostSet(Data_IS_OVERLAY, false);
}

void Zerm::forgetShownScreens() {
    mPopupCount = 0;
    mOverlay = false;
    mCurrentScreenId = 0;
    mCurrentPopup.clear();
    mCurrentNotification.clear();
    gPageWithBack = 0;
    gKeptPage = 0;
    gKeptEvent = 0;
    gDialogWithClose = 0;
    gSnackBar = 0;
    gPowerModeOffer = 0;
    plix::PostToMainLoop([]() {
        OverlayLeavesKnob = false;
        Data_IS_OVERLAY.set(false);
        Data_CURRENT_SCREEN_ID.set(0u);
        Data_CURRENT_POPUP_SCREEN.set(std::string());
        Data_CURRENT_NOTIFICATION_SCREEN.set(std::string());
    });
}

void Zerm::requestScreen(int screenId) {
    plix::PostToMainLoop([screenId]() {
        plix::Logger("ShowScreen").log(screenId);
        plix::ShowScreen(std::to_string(screenId), 0, true);
    });
}

}  // namespace vz::csm
