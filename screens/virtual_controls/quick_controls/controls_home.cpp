// The controls home: paging state and page indicator, rotary highlights and
// focus, the faceplate back key and the factory reset. The tile actions are
// in controls_home_tile_actions.cpp, the grid in controls_home_grid.cpp.

#include <algorithm>
#include <utility>

#include "app/event_loop.h"
#include "app/log.h"
#include "app/store/shared_bindables.h"
#include "hmi/channels/rtos_handler.h"
#include "hmi/controller/hmi_data.h"
#include "hmi/controller/vehicle_display_handler.h"
#include "plix/binding/app_context.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/screen/rhmi_api.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/base/event_action_handler.h"
#include "screens/virtual_controls/quick_controls/controls_home.h"
#include "screens/virtual_controls/base/screen_conventions.h"
#include "services/hmi_services.h"
#include "statechart/model/events/events.h"

namespace vz::csm {

std::uint8_t downPressed = 0;

namespace {

const plix::Logger& HomeLog() {
    static const plix::Logger log("ics_virtual_controls_controls_home");
    return log;
}

const plix::Logger& ControlhomeLog() {
    static const plix::Logger log("Controlhome");
    return log;
}

constexpr char kHomeScreen[] = "6001";
constexpr char kFirstPageScreen[] = "6500";
constexpr char kSecondPageScreen[] = "6501";
constexpr char kThirdPageScreen[] = "6502";
constexpr char kAltLayoutScrollName[] = "600101_VC_HomeScroll";
constexpr char kHighlightPrefix[] = "img_home_icon_mfc_";
constexpr std::uint32_t kHighlightCount = 27;
// Focus positions run on across the pages: 1 to 10 on the first, 11 to 20 on the second and 21 to
// 30 on the third. The first tile of a page is therefore at (page - 1) * 10 + 1, whatever number
// of tiles the page before it holds.
constexpr std::uint32_t kFocusIdsPerPage = 10;
constexpr std::size_t kPages = 3;
constexpr int kScrollSpeed = 186;

// Not owned: the home built as "6001" enters itself here and its destructor takes it out again, so
// the pointer does not outlive the object.
ics_virtual_controls_controls_home* gStandardHome = nullptr;

void Inspect(int result, const char* operation, const char* failure) {
    GetRhmiApi()->inspectResult(result, operation, failure);
}

void FocusAt(const char* screen, int row, std::uint32_t position) {
    Inspect(GetRhmiApi()->setFocus(screen, row, static_cast<int>(position)), "setFocus", "failed");
}

void ShowScrollPage(int page) {
    Inspect(GetRhmiApi()->showPage(HomeScrollWidgetName.c_str(), page, 0), "setFocus", "failed");
}

// The order file goes on the calling thread, under the order file's lock;
// the grid's order belongs to the main loop.
void ForgetOrder(const PersistantData& store, ics_virtual_controls_controls_home* home,
                 const std::weak_ptr<bool>& alive) {
    // An order never stored leaves nothing to reset.
    std::string error;
    // A failed removal is only logged. The order held by the grid is cleared all the same.
    if (!RemoveQuickControlsOrder(store, &error)) HomeLog().log("resetData failed", store.fileName(), error);
    // The home is a plain pointer and may be gone when the main loop gets to this task, so it is
    // touched only after the weak pointer has been locked.
    plix::PostToMainLoop([home, alive]() {
        if (alive.lock()) home->grid().clearOrder();
    });
}

// One pointer of the page indicator: visibility and current-page state.
void SetPointer(int pointer, bool shown, int current) {
    switch (pointer) {
    case 1:
        Data_VIRTUALCONTROLS_HOME_PAGE1_VISIBLE.set(shown);
        Data_VIRTUALCONTROLS_HOME_PAGE1_CURRENT.set(current);
        break;
    case 2:
        Data_VIRTUALCONTROLS_HOME_PAGE2_VISIBLE.set(shown);
        Data_VIRTUALCONTROLS_HOME_PAGE2_CURRENT.set(current);
        break;
    default:
        Data_VIRTUALCONTROLS_HOME_PAGE3_VISIBLE.set(shown);
        Data_VIRTUALCONTROLS_HOME_PAGE3_CURRENT.set(current);
        break;
    }
}

}  // namespace

ics_virtual_controls_controls_home* StandardControlsHome() { return gStandardHome; }

// The tile actions are filled in before the grid exists, and the factory-reset listener is bound
// once the grid is built, because its task on the main loop reaches into the grid.
ics_virtual_controls_controls_home::ics_virtual_controls_controls_home(const std::string& screenId,
                                                                       const std::string& firstPageId,
                                                                       const std::string& secondPageId)
    : plix::ScreenBase(screenId),
      mQuickControlsStore(kQuickControlsFileName),
      mDisplayType([] { return VehicleDisplayHandler::instance().getDisplayType(); }) {
    fillEventActions();
    // Registered after the home under the same id: the home's show and hide
    // run first.
    mHomePage = std::make_unique<VcHomePage>(gridWidgetIds(), std::string(screenId), firstPageId, secondPageId, this);
    VMMP_VehMtnMvmtStatAuth.set(-1);
    // The reset may fire on the start-up/shut-down service's thread: the
    // listener holds its own copy of the store and reaches the home only
    // through the main loop.
    const PersistantData store = mQuickControlsStore;
    // A weak copy, so that the listener does not keep the flag alive: the destructor's reset of
    // mAlive then turns every task still waiting in the main loop into a no-op.
    std::weak_ptr<bool> alive = mAlive;
    plix::detail::BindAndRecord(
        mFactoryResetHandle, [store, this, alive]() { ForgetOrder(store, this, alive); }, kBindOnChange,
        Data_FACTORY_RESET_EVENT, "ics_virtual_controls_controls_home", "value not appended");
    if (screenId == kHomeScreen) gStandardHome = this;
}

// The order matters: unbinding first stops new resets from coming in, dropping mAlive then disarms
// the tasks already posted, and only after that does the grid they would use go away.
ics_virtual_controls_controls_home::~ics_virtual_controls_controls_home() {
    if (gStandardHome == this) gStandardHome = nullptr;
    plix::detail::RunUnbindTable(mFactoryResetHandle);
    mAlive.reset();
    mHomePage.reset();
}

plix::GridWidgetIds ics_virtual_controls_controls_home::gridWidgetIds() {
    return plix::GridWidgetIds{"VC_HomeScroll",
                               IsAltLayoutVehicle() ? "home_icon_Alt_" : "home_icon_",
                               "lbl_home_txt_",
                               "img_home_icon_",
                               "lbl_home_status_txt_",
                               kHighlightPrefix,
                               "evG_HomeControl",
                               "mDraggingImageId"};
}

void ics_virtual_controls_controls_home::onScreenShow() {
    RtosHandler::ValidateAllProgrammedRemotes();
    // Page 1 starts at its first tile. With mKeepRotaryMode set, the first layout after the show
    // leaves rotary mode on, even if the number of tiles differs from the last time.
    mFocusIndex = {1, 0, 0};
    mKeepRotaryMode = 1;
    if (IsAltLayoutVehicle()) HomeScrollWidgetName = plix::CString<20>(kAltLayoutScrollName);
    // Lowered before the binding below, which calls onFaceplateBack at once: a flag still up from
    // earlier would otherwise be taken as a new press.
    Data_VIRTUALCONTROLS_FACEPLATE_BACK.set(false);
    mFaceplateBackPressesAtShow = FaceplateBackPresses.load();
    AppContext& context = AppContext::instance();
    // A pending reset also sets mReturnPage to 1, so that returnToPage does not turn the grid back
    // to the page left earlier. The request is cleared once carried out.
    if (context.getResetHomePage()) {
        mCurrentPage = 1;
        mReturnPage = 1;
        Inspect(GetRhmiApi()->setStartPage(HomeScrollWidgetName.c_str(), 1), "setStartPage", "Failed");
        context.setResetHomePage(false);
    }
    plix::RhmiApi* api = GetRhmiApi();
    Inspect(api->setScrollPageScrollSpeed(HomeScrollWidgetName.c_str(), kScrollSpeed), "setScrollPageScrollSpeed",
            "Failed");
    Inspect(api->setScrollTransitionThreshold(HomeScrollWidgetName.c_str(), 1), "setScrollTransitionThreshold",
            "Failed");
    context.setCurrentApp(evG_Home_VirtCtrl::kId);
    BindWhileShown(*this, Data_VIRTUALCONTROLS_FACEPLATE_BACK, kBindEverySetCallNow, [this]() { onFaceplateBack(); },
                   BindFailureText::AppendFailed);
    BindWhileShown(*this, MFC_KEYPRESS, kBindCallNow, [this]() { onRotaryModeChanged(); });
}

void ics_virtual_controls_controls_home::onScreenHide() {
    // The focus is saved only in rotary mode on pages 1 to 3. The area has to be copied before it
    // is put back to Grid below, or a focus on "More controls" would be lost.
    mReturnFocus.set = MFC_KEYPRESS.value() && mCurrentPage >= 1 && mCurrentPage <= 3;
    mReturnFocus.area = mFocusArea;
    mReturnFocus.page = mCurrentPage;
    mReturnFocus.index = mReturnFocus.set ? index(mCurrentPage) : 0;
    mFocusArea = FocusArea::Grid;
    // The grid empties its pages as it hides, which turns the scroll area to
    // its first page; a visit to a page, a camera or park assist is no page
    // change a person made.
    mReturnPage = mCurrentPage;
    unbindAll();
}

void ics_virtual_controls_controls_home::returnToPage() {
    const std::int32_t page = mReturnPage;
    // The remembered page serves one return only. Page 1 needs no turn, and a page beyond the
    // present count no longer exists, so both end here.
    mReturnPage = 1;
    if (page <= 1 || page > static_cast<std::int32_t>(mPageCount)) return;
    // In rotary mode the focus goes to the page's first tile, as after a
    // page change by the knob.
    mPageChangeByRotary = MFC_KEYPRESS.value() ? 1 : 0;
    // The scroll area's report of this page leads to enterPage, which reads the flag set above. It
    // tries returnFocus first, so a tile remembered on this page wins over the first tile.
    Inspect(GetRhmiApi()->showPage(HomeScrollWidgetName.c_str(), page, 0), "showPage", "Failed");
}

void ics_virtual_controls_controls_home::onEvent(const std::string&, int eventId) {
    if (eventId == evG_Home::kId) {
        EventActionHandler::handlehome();
    } else if (eventId >= evG_MFC_Up_Press::kId && eventId <= evG_MFC_CCW_Rotation::kId) {
        handleMfc(eventId, kHomeScreen);
    } else {
        EventActionHandler::handleEvent(static_cast<std::uint32_t>(eventId));
    }
}

void ics_virtual_controls_controls_home::onScrollPage(int currentPage, int pageCount) {
    // Both numbers are stored before the range check. A page outside 1 to 3 is thus remembered,
    // but moves neither the focus nor the indicator.
    mCurrentPage = currentPage;
    mPageCount = static_cast<std::uint32_t>(pageCount);
    if (currentPage < 1 || currentPage > 3) {
        ControlhomeLog().log("No Action");
        return;
    }
    enterPage(currentPage);
    updatePageIndicator();
}

void ics_virtual_controls_controls_home::setIconCount(std::uint32_t count) {
    // The grid lays its tiles out again whenever one of them changes, also
    // when a tile only shows a new state (the knob's Enter switched it):
    // the same tiles in the same places keep the focus where it is.
    const bool tilesChanged = count != mIconCount;
    mIconCount = count;
    // Every list starts with the placeholder 0, so index 1 is a page's first tile and index 0
    // means no tile. With 12 tiles the lists become {0, 1..10}, {0, 11, 12} and {0}; tiles beyond
    // the 30th get no focus position.
    for (auto& ids : mPageFocusIds) ids.assign(1, 0);
    for (std::uint32_t n = 1; n <= count && n <= kPages * kFocusIdsPerPage; ++n)
        mPageFocusIds[(n - 1) / kFocusIdsPerPage].push_back(n);
    // A change of the tiles while the home is up ends rotary mode.
    if (mKeepRotaryMode == 0 && tilesChanged) MFC_KEYPRESS.set(false);
    // The protection lasts for one call: from the next layout on, a changed number of tiles ends
    // rotary mode.
    mKeepRotaryMode = 0;
    updateMfcHighlights();
    updatePageCount(count);
}

void ics_virtual_controls_controls_home::updateMfcHighlights() {
    plix::RhmiApi* api = GetRhmiApi();
    // All 27 highlight widgets are set each time, so those past the last tile go dark when the
    // grid shrinks. The widgets count from 0: with 12 tiles, 0 to 11 are lit in rotary mode.
    for (std::uint32_t n = 0; n < kHighlightCount; ++n) {
        const int alpha = n < mIconCount && MFC_KEYPRESS.value() ? 100 : 0;
        const std::string widget = kHighlightPrefix + std::to_string(n);
        Inspect(api->setWidgetAlpha(widget.c_str(), alpha), "setWidgetAlpha", "Failed");
    }
}

void ics_virtual_controls_controls_home::updatePageCount(std::uint32_t count) {
    const plix::PageLayout layout = VcHomePage::firstPageLayout(mDisplayType());
    // At least 1, so that a layout without rows or columns still gives usable limits. With a
    // capacity of 8, for instance, 8 tiles fit one page, 9 need two and 17 need three.
    const auto capacity = static_cast<std::uint32_t>(std::max(layout.rows * layout.columns, 1));
    mPageCount = 1;
    if (count <= capacity)
        mPageCount = 1;
    else if (count <= 2 * capacity)
        mPageCount = 2;
    else if (count <= 3 * capacity)
        mPageCount = 3;
    else
        ControlhomeLog().log("No Action");
    // With fewer pages than the one shown, the grid has the scroll area show
    // its last page; the renderer's report of it does not reach a hidden home
    // (the grid empties itself when the home is hidden), so the home follows
    // the same rule.
    if (mCurrentPage > static_cast<std::int32_t>(mPageCount)) mCurrentPage = static_cast<std::int32_t>(mPageCount);
    if (mCurrentPage >= 1 && mCurrentPage <= 3)
        updatePageIndicator();
    else
        ControlhomeLog().log("No Action");
}

// A single page shows no pointers at all; otherwise one pointer per page is visible and only that
// of the current page has state 1. On page 2 of 3 the states are 0, 1, 0. A page and count that do
// not match, such as page 2 of 1, leave the items as they are.
void ics_virtual_controls_controls_home::updatePageIndicator() {
    if (mCurrentPage == 1) {
        if (mPageCount == 1) {
            SetPointer(1, false, 0);
            SetPointer(2, false, 0);
            SetPointer(3, false, 0);
        } else if (mPageCount == 2) {
            SetPointer(1, true, 1);
            SetPointer(2, true, 0);
            SetPointer(3, false, 0);
        } else if (mPageCount == 3) {
            SetPointer(1, true, 1);
            SetPointer(2, true, 0);
            SetPointer(3, true, 0);
        }
    } else if (mCurrentPage == 2) {
        if (mPageCount == 2 || mPageCount == 3) {
            SetPointer(1, true, 0);
            SetPointer(2, true, 1);
            if (mPageCount == 3) SetPointer(3, true, 0);
        }
    } else if (mCurrentPage == 3) {
        SetPointer(1, true, 0);
        SetPointer(2, true, 0);
        SetPointer(3, true, 1);
    }
}

void ics_virtual_controls_controls_home::resetData() { ForgetOrder(mQuickControlsStore, this, mAlive); }

void ics_virtual_controls_controls_home::onFaceplateBack() {
    // Lowering the flag at the end, like the call made on binding, brings the listener here with
    // the flag down, and this ends it.
    if (!Data_VIRTUALCONTROLS_FACEPLATE_BACK.value()) return;
    // A press from before the home showed was Back on the page the home
    // came back from: it has led here already.
    const std::uint32_t press = FaceplateBackSettingPress;
    // With 5 presses counted at the show, a press numbered 5 is ignored and 6 leads home. A press
    // number of 0 is carried out without the comparison.
    if (press == 0 || press > mFaceplateBackPressesAtShow) EventActionHandler::handleEvent(evG_Home::kId);
    Data_VIRTUALCONTROLS_FACEPLATE_BACK.set(false);
}

// --- Rotary focus --------------------------------------------------------------------

std::uint32_t ics_virtual_controls_controls_home::focusId(int page, std::uint32_t at) const {
    const std::vector<std::uint32_t>& ids = mPageFocusIds[static_cast<std::size_t>(page - 1)];
    // An index left beyond a list that shrank since gives no tile.
    return at < ids.size() ? ids[at] : 0;
}

std::uint32_t ics_virtual_controls_controls_home::lastIndex(int page) const {
    // Here and in focusId the page must be 1 to 3, as it is used to index the array. A list of {0,
    // 11, 12} gives 2, and a page with only the placeholder gives 0.
    const std::vector<std::uint32_t>& ids = mPageFocusIds[static_cast<std::size_t>(page - 1)];
    return ids.empty() ? 0 : static_cast<std::uint32_t>(ids.size() - 1);
}

void ics_virtual_controls_controls_home::showPageByRotary(int page) {
    // Set before the page is asked for, because enterPage reads it when the page arrives: with it
    // the first tile gets the focus, without it rotary mode would end.
    mPageChangeByRotary = 1;
    ShowScrollPage(page);
}

void ics_virtual_controls_controls_home::handleMfc(int eventId, const std::string& screenId) {
    // A key of the knob on the home: where it was left no longer counts.
    mReturnFocus.set = false;
    switch (eventId) {
    case evG_MFC_Down_Press::kId:
        // Down leaves the tiles for position 1 and from there goes to position 2. The tile indexes
        // are cleared, so the next step in the tiles does not go on from the old place.
        downPressed = 1;
        mFocusIndex = {0, 0, 0};
        mEnterAtLast = {0, 0};
        mPageChangeByRotary = 1;
        if (mFocusArea == FocusArea::Grid) {
            mFocusArea = FocusArea::Element1;
            FocusAt(kHomeScreen, 1, 1);
        } else if (mFocusArea == FocusArea::Element1) {
            mFocusArea = FocusArea::BottomRow;
            FocusAt(kHomeScreen, 1, 2);
        }
        break;
    case evG_MFC_Right_Press::kId:
        if (mPageCount == 2 && mCurrentPage == 1) {
            showPageByRotary(2);
        } else if (mPageCount == 3) {
            if (mCurrentPage == 1)
                showPageByRotary(2);
            else if (mCurrentPage == 2)
                showPageByRotary(3);
        }
        break;
    case evG_MFC_Left_Press::kId:
        // Left turns one page back, and on the first page it leaves for the home screen. Right has
        // no such exit: on the last page it does nothing.
        if (mPageCount == 1) {
            EventActionHandler::handleEvent(evG_Home::kId);
        } else if (mPageCount == 2) {
            if (mCurrentPage == 2)
                showPageByRotary(1);
            else
                EventActionHandler::handleEvent(evG_Home::kId);
        } else if (mPageCount == 3) {
            if (mCurrentPage == 3)
                showPageByRotary(2);
            else if (mCurrentPage == 2)
                showPageByRotary(1);
            else
                EventActionHandler::handleEvent(evG_Home::kId);
        }
        break;
    case evG_MFC_CW_Rotation::kId:
        if (mFocusArea == FocusArea::BottomRow) {
            FocusAt(kHomeScreen, 1, Data_VIRTUALCONTROLS_PIN_TO_START_VISIBLE.value() ? 3 : 2);
        } else if (mFocusArea == FocusArea::Grid) {
            // Only the first clockwise step after a Down realigns the scroll area; later steps go
            // straight to the tiles.
            if (downPressed == 1) {
                realignScroll(screenId);
                downPressed = 0;
            }
            const std::uint32_t last = lastIndex(1);
            // index(1) keeps its value while page 2 or 3 is shown, and so picks the step. If page
            // 1 was left from its last tile, forwardStepB goes on; if it was left earlier, for
            // instance with Right at tile 1, forwardStepA does.
            if (index(3) == 0 && index(2) == 0 && index(1) < last && screenId == kFirstPageScreen) {
                index(1) += 1;
                FocusAt(kFirstPageScreen, 1, focusId(1, index(1)));
            } else if (index(1) < last) {
                forwardStepA(screenId);
            } else {
                forwardStepB(screenId);
            }
        }
        break;
    case evG_MFC_CCW_Rotation::kId:
        if (mFocusArea == FocusArea::BottomRow)
            FocusAt(kHomeScreen, 1, 2);
        else if (mFocusArea == FocusArea::Grid)
            backwardStep(screenId);
        break;
    case evG_MFC_Up_Press::kId:
        // A page screen passes its own id, and its Up is ignored; only an Up received by the home
        // moves the focus from the bottom row to position 1, and from there to the first tile of
        // the current page.
        if (screenId != kHomeScreen) break;
        if (mFocusArea == FocusArea::BottomRow) {
            mFocusArea = FocusArea::Element1;
            FocusAt(kHomeScreen, 1, 1);
            break;
        }
        mFocusArea = FocusArea::Grid;
        if (mCurrentPage == 1) {
            index(1) = 1;
            FocusAt(kFirstPageScreen, 1, 1);
        } else if (mCurrentPage == 2) {
            FocusAt(kSecondPageScreen, 1, kFocusIdsPerPage + 1);
            index(2) = 1;
        } else if (mCurrentPage == 3) {
            FocusAt(kThirdPageScreen, 1, 2 * kFocusIdsPerPage + 1);
            index(3) = 1;
        }
        break;
    default:
        break;
    }
}

void ics_virtual_controls_controls_home::realignScroll(const std::string& screenId) {
    // Asks for the current page again only when the event came from another screen than that
    // page's own; otherwise the scroll area is left alone.
    if (mCurrentPage == 1 && screenId != kFirstPageScreen) {
        ShowScrollPage(1);
        index(1) = 0;
    } else if (mCurrentPage == 2 && screenId != kSecondPageScreen) {
        ShowScrollPage(2);
    } else if (mCurrentPage == 3 && screenId != kThirdPageScreen) {
        ShowScrollPage(3);
    }
}

void ics_virtual_controls_controls_home::forwardStepA(const std::string& screenId) {
    if (screenId == kSecondPageScreen) {
        // Page 3 is reached only from the tenth tile of page 2. With 12 tiles page 2 ends at index
        // 2, so the focus stops on tile 12 and does not wrap round.
        if (index(2) == kFocusIdsPerPage) {
            showPageByRotary(3);
        } else if (index(2) < kFocusIdsPerPage && index(2) < lastIndex(2)) {
            index(2) += 1;
            FocusAt(kSecondPageScreen, 1, focusId(2, index(2)));
        }
    } else if (screenId == kThirdPageScreen) {
        if (index(3) < kFocusIdsPerPage && index(3) < lastIndex(3)) {
            index(3) += 1;
            FocusAt(kThirdPageScreen, 1, focusId(3, index(3)));
        }
    }
}

void ics_virtual_controls_controls_home::forwardStepB(const std::string& screenId) {
    // index(2) is still 0 here because entering page 1 clears it. The step past the last tile of
    // page 1 therefore turns the page instead of moving within page 2.
    if (screenId == kFirstPageScreen && !mPageFocusIds[1].empty() && index(2) == 0) {
        showPageByRotary(2);
    } else if (screenId == kSecondPageScreen && !mPageFocusIds[2].empty() && index(2) == kFocusIdsPerPage &&
               index(3) == 0) {
        showPageByRotary(3);
    } else if (screenId == kSecondPageScreen && index(2) < lastIndex(2) && index(2) < kFocusIdsPerPage) {
        index(2) += 1;
        FocusAt(kSecondPageScreen, 1, focusId(2, index(2)));
    } else if (screenId == kThirdPageScreen && index(3) < lastIndex(3) && index(3) < kFocusIdsPerPage) {
        index(3) += 1;
        FocusAt(kThirdPageScreen, 1, focusId(3, index(3)));
    }
}

void ics_virtual_controls_controls_home::backwardStep(const std::string& screenId) {
    if (screenId == kFirstPageScreen && index(1) == 1) {
        // The first tile is the start of the way: the frame stays there
        // (there is no position 0 of row 1 to ask for).
        return;
    }
    if (screenId == kFirstPageScreen && index(1) > 1 && index(1) < mPageFocusIds[0].size()) {
        index(1) -= 1;
        FocusAt(kFirstPageScreen, 1, focusId(1, index(1)));
    } else if (screenId == kSecondPageScreen && index(2) == 1) {
        // Going back over the edge of a page should land on the last tile of the page before. The
        // mark is read by enterPage ahead of its other cases, so the rotary flag is not needed for
        // this turn.
        mEnterAtLast[0] = 1;
        ShowScrollPage(1);
    } else if (screenId == kThirdPageScreen && index(3) == 1) {
        mEnterAtLast[1] = 1;
        ShowScrollPage(2);
    } else if (screenId == kSecondPageScreen) {
        mEnterAtLast[0] = 0;
        // Index 0 means no tile is focused, and index 1 was handled above, so a step here stays
        // within the page: index 2 goes to 1, tile 11.
        if (index(2) >= 2 && index(2) <= kFocusIdsPerPage) {
            index(2) -= 1;
            FocusAt(kSecondPageScreen, 1, focusId(2, index(2)));
        }
    } else if (screenId == kThirdPageScreen) {
        mEnterAtLast[1] = 0;
        if (index(3) >= 2 && index(3) <= kFocusIdsPerPage) {
            index(3) -= 1;
            FocusAt(kThirdPageScreen, 1, focusId(3, index(3)));
        }
    }
}

bool ics_virtual_controls_controls_home::returnFocus(int page) {
    if (!MFC_KEYPRESS.value()) mReturnFocus.set = false;
    // The saved page was checked to be 1 to 3 on hiding, so a page that passes this test is also a
    // valid index into kPageScreens below.
    if (!mReturnFocus.set || mReturnFocus.page != page) return false;
    const bool moreControls = mReturnFocus.area == FocusArea::Element1;
    // The tile must still exist: if 12 tiles became 11, index 2 on page 2 is past the last index 1
    // and is not restored. A focus left in the bottom row is not restored either.
    const bool tile = mReturnFocus.area == FocusArea::Grid && mReturnFocus.index >= 1 &&
                      mReturnFocus.index <= lastIndex(page);
    if (!moreControls && !tile) return false;
    mFocusIndex = {0, 0, 0};
    mEnterAtLast = {0, 0};
    mPageChangeByRotary = 0;
    if (moreControls) {
        // "More controls", as Down from the tiles leaves it.
        downPressed = 1;
        mFocusArea = FocusArea::Element1;
        FocusAt(kHomeScreen, 1, 1);
        return true;
    }
    static const char* const kPageScreens[] = {kFirstPageScreen, kSecondPageScreen, kThirdPageScreen};
    // The saved focus stays set after this, so that a page screen asking later gets the same
    // answer.
    index(page) = mReturnFocus.index;
    FocusAt(kPageScreens[page - 1], 1, focusId(page, mReturnFocus.index));
    return true;
}

void ics_virtual_controls_controls_home::enterPage(int page) {
    const bool rotary = MFC_KEYPRESS.value();
    if (returnFocus(page)) return;
    if (page == 1) {
        // The cases go by rank: coming back from page 2 takes the last tile, a rotary page change
        // or the first entry after a show takes the first tile, and anything else, such as a
        // swipe, clears the focus and ends rotary mode.
        if (mEnterAtLast[0] == 1) {
            index(1) = lastIndex(1);
            FocusAt(kFirstPageScreen, 1, focusId(1, index(1)));
            mEnterAtLast[0] = 0;
        } else if (rotary && (mPageChangeByRotary == 1 || mKeepRotaryMode == 1)) {
            index(1) = 1;
            FocusAt(kFirstPageScreen, 1, 1);
        } else {
            index(1) = 0;
            FocusAt(kFirstPageScreen, 0, 0);
            MFC_KEYPRESS.set(false);
        }
        // The later pages' indexes must be 0 while page 1 is shown, as the clockwise step on page
        // 1 checks them before it moves.
        index(2) = 0;
        index(3) = 0;
    } else if (page == 2) {
        if (mEnterAtLast[1] == 1) {
            index(2) = lastIndex(2);
            FocusAt(kSecondPageScreen, 1, focusId(2, index(2)));
            mEnterAtLast[1] = 0;
        } else if (rotary && mPageChangeByRotary == 1) {
            FocusAt(kSecondPageScreen, 1, kFocusIdsPerPage + 1);
            index(2) = 1;
        } else {
            index(2) = 0;
            FocusAt(kSecondPageScreen, 0, 0);
            MFC_KEYPRESS.set(false);
        }
        index(3) = 0;
    } else {
        // No page follows the third, so there is no entry at the last tile to look for here.
        if (rotary && mPageChangeByRotary == 1) {
            FocusAt(kThirdPageScreen, 1, 2 * kFocusIdsPerPage + 1);
            index(3) = 1;
        } else {
            index(3) = 0;
            FocusAt(kThirdPageScreen, 0, 0);
            MFC_KEYPRESS.set(false);
        }
    }
    // Spent with this entry; a later swipe must not count as a page change by the knob.
    mPageChangeByRotary = 0;
}

void ics_virtual_controls_controls_home::onRotaryModeChanged() {
    // Leaving rotary mode drops all that the knob left behind, including a focus saved for the
    // return, so the next start does not resume at an old tile.
    if (!MFC_KEYPRESS.value()) {
        mReturnFocus.set = false;
        mEnterAtLast = {0, 0};
        mPageChangeByRotary = 0;
        mFocusIndex = {0, 0, 0};
    }
    updateMfcHighlights();
}

}  // namespace vz::csm
