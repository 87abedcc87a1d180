// The controls home against a recording renderer: the page count and page
// indicator, the rotary highlights, the rotary walk over tiles, pages and
// the home's own positions (with the scroll pages passing their events), the
// tile actions and the factory reset.

#include "screens/virtual_controls/quick_controls/controls_home.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <memory>
#include <string>
#include <vector>

#include "../rotary_fixture.h"
#include "app/store/shared_bindables.h"
#include "plix/binding/app_context.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "plix/binding/pools/pools_group4.h"
#include "screens/cameras/base/camera_items.h"
#include "screens/virtual_controls/quick_controls/scroll_pages.h"
#include "services/hmi_services.h"
#include "support/calibration_setup.h"
#include "support/log_capture.h"
#include "vehicle/link/ugdo_remote_store.h"

namespace {

using Home = vz::csm::ics_virtual_controls_controls_home;
using talvo::test::Set;
using Texts = std::vector<std::string>;

// Event ids that event() delivers to a shown screen: the four directions, then one clockwise and
// one counter-clockwise knob step. They are not the key codes the renderer itself takes.
constexpr int kUp = 21218, kDown = 21219, kRight = 21220, kLeft = 21221, kCw = 21224, kCcw = 21225;

// Holds one home and the three scroll pages built on it. Tests drive them in two ways, by events
// sent to a shown screen through event() and by direct calls to the home, and then read back
// recorded renderer calls, vehicle requests and model events.
class ControlsHome : public talvo::test::RotaryFixture {
protected:
    void SetUp() override {
        talvo::test::PrepareCalibrationSettings();
        RotaryFixture::SetUp();
        vz::csm::HmiServices::instance();
        // An order file left in the working directory would give the home a tile order the test
        // did not choose, so it goes before the home is built and again in TearDown.
        std::remove("QuickControls");
        home = std::make_unique<Home>("6001", "6500", "6501");
        // The source reads the fixture's displayType at the time of the call, so a test can switch
        // the display without building a new home.
        home->setDisplayTypeSource([this] { return displayType; });
        first = std::make_unique<vz::csm::ics_virtual_controls_scroll_first_page>(home.get());
        second = std::make_unique<vz::csm::ics_virtual_controls_scroll_second_page>(home.get());
        third = std::make_unique<vz::csm::ics_virtual_controls_scroll_third_page>(home.get());
        PinToStartRequested.set(false);
    }
    void TearDown() override {
        // The loop runs over a copy, so hide() may change shownIds while it goes on.
        for (const std::string& id : Texts(shownIds)) hide(id);
        // The pages were built with a plain pointer to the home, so they have to be gone before it
        // is.
        third.reset();
        second.reset();
        first.reset();
        home.reset();
        // This is a global, not a member of the home, so a Down press would otherwise carry over
        // into the next test.
        vz::csm::downPressed = 0;
        PinToStartRequested.set(false);
        std::remove("QuickControls");
        RotaryFixture::TearDown();
    }

    // The home up with `tiles` tiles on page 1 of `pages`, rotary mode on and
    // the renderer's calls forgotten.
    void showWith(std::uint32_t tiles) {
        // Opens on page 1, as after the app was closed.
        AppContext::instance().setResetHomePage(true);
        // Rotary mode goes on before the screens are shown because a scroll page that shows in
        // this mode takes the focus on its first tile. The walks therefore start on tile 1, and
        // their first clockwise step leads to tile 2.
        MFC_KEYPRESS.set(true);
        show("6001");
        for (const char* page : {"6500", "6501", "6502"}) show(page);
        home->mKeepRotaryMode = 1;
        home->setIconCount(tiles);
        // Both calls hand over what was recorded so far and empty the record. Dropping the results
        // here means the next look sees nothing of the setup.
        drawn();
        modelEvents();
    }
    // The focus and page requests since the last look.
    Texts moves() {
        // drawn() empties the whole record, so the calls filtered out here, such as the
        // highlights' alpha values, are lost to a later look. A test that needs them has to call
        // drawn() itself.
        Texts kept;
        for (const std::string& call : drawn())
            if (call.rfind("setFocus", 0) == 0 || call.rfind("showPage", 0) == 0) kept.push_back(call);
        return kept;
    }
    // Puts the page indicator into one line of text, for each page whether its pointer is shown
    // and then its current value. Two pages with the first one current read "shown 1, shown 0,
    // hidden 0".
    static std::string pointers() {
        std::string text;
        const bool visible[] = {Data_VIRTUALCONTROLS_HOME_PAGE1_VISIBLE.value(),
                                Data_VIRTUALCONTROLS_HOME_PAGE2_VISIBLE.value(),
                                Data_VIRTUALCONTROLS_HOME_PAGE3_VISIBLE.value()};
        const int current[] = {Data_VIRTUALCONTROLS_HOME_PAGE1_CURRENT.value(),
                               Data_VIRTUALCONTROLS_HOME_PAGE2_CURRENT.value(),
                               Data_VIRTUALCONTROLS_HOME_PAGE3_CURRENT.value()};
        for (int n = 0; n < 3; ++n) text += std::string(visible[n] ? "shown " : "hidden ") + std::to_string(current[n]) + (n < 2 ? ", " : "");
        return text;
    }

    // A test that changes this has to do so before setIconCount(), which works out the page count
    // with it.
    std::int16_t displayType = 7;
    std::unique_ptr<Home> home;
    std::unique_ptr<vz::csm::ics_virtual_controls_scroll_first_page> first;
    std::unique_ptr<vz::csm::ics_virtual_controls_scroll_second_page> second;
    std::unique_ptr<vz::csm::ics_virtual_controls_scroll_third_page> third;
};

// The page count depends on the display type, the focus lists do not. The lists take ten tiles
// each behind a leading 0, so 25 tiles give sizes 11, 11 and 6. Seven tiles on type 13 count as
// two pages although all seven stand in the first list (size 8), while twelve on type 3 count as
// one page although two of them stand in the second list (size 3).
TEST_F(ControlsHome, PageCountFocusListsAndIndicatorFollowTheTilesAndTheDisplay) {
    struct Case {
        std::int16_t displayType;
        std::uint32_t tiles;
        std::uint32_t pages;
        std::size_t firstListSize, secondListSize, thirdListSize;
        const char* indicator;
    };
    const Case cases[] = {
        {7, 0, 1, 1, 1, 1, "hidden 0, hidden 0, hidden 0"},
        {9, 10, 1, 11, 1, 1, "hidden 0, hidden 0, hidden 0"},
        {9, 11, 2, 11, 2, 1, "shown 1, shown 0, hidden 0"},
        {3, 12, 1, 11, 3, 1, "hidden 0, hidden 0, hidden 0"},
        {3, 25, 3, 11, 11, 6, "shown 1, shown 0, shown 0"},
        {13, 7, 2, 8, 1, 1, "shown 1, shown 0, hidden 0"},
        // Beyond three pages: logged, one page, and tiles 31 on get no place.
        {7, 35, 1, 11, 11, 11, "hidden 0, hidden 0, hidden 0"},
    };
    // One home runs through all the cases, so they also check that a smaller count shrinks what a
    // larger one filled: after 25 tiles, seven bring the second and third lists back to size 1.
    show("6001");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.displayType) + "/" + std::to_string(c.tiles));
        displayType = c.displayType;
        talvo::test::LogCapture log;
        home->setIconCount(c.tiles);
        EXPECT_EQ(home->pageCount(), c.pages);
        EXPECT_EQ(home->pageFocusIds()[0].size(), c.firstListSize);
        EXPECT_EQ(home->pageFocusIds()[1].size(), c.secondListSize);
        EXPECT_EQ(home->pageFocusIds()[2].size(), c.thirdListSize);
        // Entry 0 stands for no tile, which puts the nth tile of a page at index n and gives an
        // empty page a list of size 1.
        EXPECT_EQ(home->pageFocusIds()[0].front(), 0u);
        EXPECT_EQ(pointers(), c.indicator);
        EXPECT_EQ(log.contains("[Controlhome] No Action"), c.tiles == 35);
    }

    // The renderer settles on other pages.
    struct Scroll {
        int page, count;
        const char* indicator;
    };
    // These steps build on one another. The first report, with a count of 3, shows all three
    // pointers, and the smaller counts after it hide none. Page 3 gets its 1 from {3, 2} and keeps
    // it when {2, 2} moves pages 1 and 2. A count of 1, or page 4 of 3, leaves the text as it was.
    for (const Scroll& s : {Scroll{2, 3, "shown 0, shown 1, shown 0"}, Scroll{3, 2, "shown 0, shown 0, shown 1"},
                            Scroll{2, 2, "shown 0, shown 1, shown 1"}, Scroll{2, 1, "shown 0, shown 1, shown 1"},
                            Scroll{4, 3, "shown 0, shown 1, shown 1"}}) {
        SCOPED_TRACE(std::to_string(s.page) + "/" + std::to_string(s.count));
        home->onScrollPage(s.page, s.count);
        EXPECT_EQ(pointers(), s.indicator);
    }
}

// The highlights are a fixed row of 27 elements, numbered 0 to 26, and the whole row is written on
// a change, whatever the number of tiles. Elements without a tile get 0 in either mode.
TEST_F(ControlsHome, HighlightsShowTheTilesOnlyInRotaryMode) {
    MFC_KEYPRESS.set(false);
    show("6001");
    drawn();
    home->setIconCount(3);
    Texts expected;
    for (int n = 0; n < 27; ++n) expected.push_back("setWidgetAlpha(img_home_icon_mfc_" + std::to_string(n) + ", 0)");
    Texts alphas;
    for (const std::string& call : drawn())
        if (call.rfind("setWidgetAlpha", 0) == 0) alphas.push_back(call);
    EXPECT_EQ(alphas, expected);

    // Nothing is called on the home here: it follows the bindable while it is shown and writes all
    // 27 values again. With three tiles, elements 0 to 2 go to 100, and the rest of the expected
    // list keeps its 0.
    MFC_KEYPRESS.set(true);
    for (int n = 0; n < 3; ++n) expected[n] = "setWidgetAlpha(img_home_icon_mfc_" + std::to_string(n) + ", 100)";
    alphas.clear();
    for (const std::string& call : drawn())
        if (call.rfind("setWidgetAlpha", 0) == 0) alphas.push_back(call);
    EXPECT_EQ(alphas, expected);
}

TEST_F(ControlsHome, ShowSetsUpTheScrollAreaAndOpensOnPageOneAfterTheAppWasClosed) {
    AppContext::instance().setResetHomePage(true);
    show("6001");
    // Taking the calls here also empties the record, so the look after the second show sees
    // nothing of this first one.
    const Texts calls = drawn();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "setStartPage(6001_VC_HomeScroll, 1)"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "setScrollPageScrollSpeed(6001_VC_HomeScroll, 186)"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "setScrollTransitionThreshold(6001_VC_HomeScroll, 1)"),
              calls.end());
    // Showing the home uses the flag up. This is why the second show below sets no start page and
    // leaves the scroll area where it was.
    EXPECT_FALSE(AppContext::instance().getResetHomePage());
    EXPECT_EQ(AppContext::instance().getCurrentApp(), 21213);
    hide("6001");
    show("6001");
    for (const std::string& call : drawn()) EXPECT_NE(call.rfind("setStartPage", 0), 0u) << call;
    // The app context is one shared instance that outlives the fixture, so the current app is put
    // back for the tests that follow.
    AppContext::instance().setCurrentApp(0);
}

// The recording renderer does not scroll, so a showPage request has no effect of its own. A step
// with event id 0 plays the renderer's part and reports the page, and it is this report that moves
// the focus, not the request.
TEST_F(ControlsHome, TheKnobWalksTilesAcrossPagesAndTheHomesOwnPositions) {
    struct Step {
        int eventId;       // 0: the renderer settles on page `screen`
        const char* screen;
        Texts moves;
    };
    struct Case {
        const char* name;
        std::uint32_t tiles;
        std::vector<Step> steps;
    };
    // The last number of setFocus counts tiles through all pages: 1 to 10 on 6500, 11 to 20 on
    // 6501 and from 21 on 6502. A page entered forwards takes its first tile and one entered
    // backwards its last, so clockwise from 10 leads to 11 and counter-clockwise from 11 back to
    // 10. On 6001 the number is one of the home's own positions, below the tiles.
    const Case cases[] = {
        {"forward over the last tile of a one-page grid asks for the next page",
         4,
         {{kCw, "6500", {"setFocus(6500, 1, 2)"}},
          {kCw, "6500", {"setFocus(6500, 1, 3)"}},
          {kCw, "6500", {"setFocus(6500, 1, 4)"}},
          {kCw, "6500", {"showPage(6001_VC_HomeScroll, 2, 0)"}}}},
        {"forward from page 1 to 2 and 3, each entered on its first tile",
         25,
         {{kRight, "6001", {"showPage(6001_VC_HomeScroll, 2, 0)"}},
          {0, "2", {"setFocus(6501, 1, 11)"}},
          {kCw, "6501", {"setFocus(6501, 1, 12)"}},
          {kCcw, "6501", {"setFocus(6501, 1, 11)"}},
          {kCcw, "6501", {"showPage(6001_VC_HomeScroll, 1, 0)"}},
          {0, "1", {"setFocus(6500, 1, 10)"}},
          {kCw, "6500", {"showPage(6001_VC_HomeScroll, 2, 0)"}},
          {0, "2", {"setFocus(6501, 1, 11)"}},
          {kCw, "6501", {"setFocus(6501, 1, 12)"}},
          {kCw, "6501", {"setFocus(6501, 1, 13)"}},
          {kCw, "6501", {"setFocus(6501, 1, 14)"}},
          {kCw, "6501", {"setFocus(6501, 1, 15)"}},
          {kCw, "6501", {"setFocus(6501, 1, 16)"}},
          {kCw, "6501", {"setFocus(6501, 1, 17)"}},
          {kCw, "6501", {"setFocus(6501, 1, 18)"}},
          {kCw, "6501", {"setFocus(6501, 1, 19)"}},
          {kCw, "6501", {"setFocus(6501, 1, 20)"}},
          {kCw, "6501", {"showPage(6001_VC_HomeScroll, 3, 0)"}},
          {0, "3", {"setFocus(6502, 1, 21)"}},
          {kCw, "6502", {"setFocus(6502, 1, 22)"}},
          {kCcw, "6502", {"setFocus(6502, 1, 21)"}},
          {kCcw, "6502", {"showPage(6001_VC_HomeScroll, 2, 0)"}},
          {0, "2", {"setFocus(6501, 1, 20)"}},
          {kLeft, "6001", {"showPage(6001_VC_HomeScroll, 1, 0)"}}}},
        {"backward from the first tile stays there",
         5,
         {{kCcw, "6500", {}}, {kCcw, "6500", {}}, {kCw, "6500", {"setFocus(6500, 1, 2)"}}}},
        {"down leaves the tiles, up comes back; up from a scroll page does nothing",
         5,
         {{kDown, "6500", {"setFocus(6001, 1, 1)"}},
          {kDown, "6500", {"setFocus(6001, 1, 2)"}},
          {kCw, "6500", {"setFocus(6001, 1, 2)"}},
          {kUp, "6500", {}},
          {kUp, "6001", {"setFocus(6001, 1, 1)"}},
          {kCw, "6001", {}},
          {kUp, "6001", {"setFocus(6500, 1, 1)"}},
          {kCw, "6500", {"setFocus(6500, 1, 2)"}}}},
        {"the first clockwise step after Down re-aligns the scroll",
         15,
         {{kDown, "6001", {"setFocus(6001, 1, 1)"}},
          {kUp, "6001", {"setFocus(6500, 1, 1)"}},
          {kCw, "6501", {"showPage(6001_VC_HomeScroll, 1, 0)", "setFocus(6501, 1, 11)"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case shows the screens anew and opens on page 1, so no position carries over from
        // the case before.
        showWith(c.tiles);
        int n = 0;
        for (const Step& step : c.steps) {
            SCOPED_TRACE(++n);
            // For a report the screen text is the page number, not a screen id.
            if (step.eventId == 0)
                home->onScrollPage(std::stoi(step.screen), static_cast<int>(home->pageCount()));
            else
                event(step.screen, step.eventId);
            // The comparison covers the full list and empties the record, so a step fails on an
            // extra focus or page request as well as on a missing one.
            EXPECT_EQ(moves(), step.moves);
        }
        for (const std::string& id : Texts(shownIds)) hide(id);
    }
}

// Two Down presses lead from the tiles to the home's position 1 and then to 2. Clockwise from
// there goes on to 3 with the button shown. Without it the row ends at 2, and the step sets the
// focus on 2 again.
TEST_F(ControlsHome, BottomRowReachesThePinToStartButtonOnlyWhileItIsShown) {
    for (bool pin : {false, true}) {
        SCOPED_TRACE(pin);
        PinToStartRequested.set(pin);
        showWith(5);
        event("6001", kDown);
        event("6001", kDown);
        event("6001", kCw);
        EXPECT_EQ(moves(), (Texts{"setFocus(6001, 1, 1)", "setFocus(6001, 1, 2)",
                                  pin ? "setFocus(6001, 1, 3)" : "setFocus(6001, 1, 2)"}));
        for (const std::string& id : Texts(shownIds)) hide(id);
    }
}

TEST_F(ControlsHome, ASwipeEndsRotaryModeAndTheNextStepStartsOnThatPage) {
    // Fifteen tiles put 11 to 15 on page 2. The page report that follows comes without a showPage
    // request before it, which marks it as the user's touch and not as the answer to a knob step.
    showWith(15);
    // Entered by touch: rotary mode ends, nothing of page 2 is focused.
    home->onScrollPage(2, 2);
    EXPECT_FALSE(MFC_KEYPRESS.value());
    EXPECT_EQ(home->focusIndex(2), 0u);
    // The pages follow rotary mode going off with their own focus.
    const Texts entered = moves();
    // Only the first move is pinned; front() needs the list to hold something, hence the fatal
    // check before it.
    ASSERT_FALSE(entered.empty());
    EXPECT_EQ(entered.front(), "setFocus(6501, 0, 0)");
    // Turning rotary mode on can make the shown pages set their focus by themselves. Those moves
    // are dropped, so that the next look holds what the knob step did.
    MFC_KEYPRESS.set(true);
    moves();
    // With no tile focused on page 2, the step lands on its first tile, 11, instead of moving on
    // to 12.
    event("6501", kCw);
    EXPECT_EQ(moves(), Texts{"setFocus(6501, 1, 11)"});
}

TEST_F(ControlsHome, LeftOnTheFirstOrOnlyPageLeavesForTheHomeScreen) {
    // Five tiles make a single page and fifteen make two with the first one current. Neither has a
    // page to the left, so no page request may appear.
    for (std::uint32_t tiles : {5u, 15u}) {
        SCOPED_TRACE(tiles);
        showWith(tiles);
        talvo::test::LogCapture log;
        // showWith() sets the reset flag, but showing the home clears it again, so finding it set
        // after this event is the work of the Left press.
        event("6001", kLeft);
        EXPECT_TRUE(moves().empty());
        // The home key closes the virtual-controls app.
        EXPECT_TRUE(AppContext::instance().getResetHomePage());
        AppContext::instance().setResetHomePage(false);
        for (const std::string& id : Texts(shownIds)) hide(id);
    }
}

TEST_F(ControlsHome, ScrollPagesFollowRotaryModeWithTheirFirstTile) {
    for (const char* page : {"6500", "6501", "6502"}) {
        SCOPED_TRACE(page);
        // The mode is on before the page shows, so the first of the two expected moves comes from
        // show() and the second from the mode going off. Page, flag and tile are checked together:
        // 6501 gives (6501, 1, 11) and then (6501, 0, 0).
        MFC_KEYPRESS.set(true);
        show(page);
        MFC_KEYPRESS.set(false);
        const std::string first = std::string(page) == "6500" ? "1" : std::string(page) == "6501" ? "11" : "21";
        EXPECT_EQ(moves(), (Texts{"setFocus(" + std::string(page) + ", 1, " + first + ")",
                                  "setFocus(" + std::string(page) + ", 0, 0)"}));
        hide(page);
    }
}

// With no remote stored, either sign of movement is enough to replace the tile's event 27704: the
// motion state 1 gives 27767, a speed of 12 gives 27715. With two remotes stored the event passes
// unchanged, even at motion state 1 and speed 9.
TEST_F(ControlsHome, TheRemotesTileOfPageOneWarnsWhileNoRemoteIsStoredAndTheVehicleMoves) {
    struct Case {
        std::uint8_t remotes;
        int motion;
        float speed;
        const char* event;
    };
    const Case cases[] = {{0, 1, 0.0f, "27767"}, {0, 0, 12.0f, "27715"}, {0, 0, 0.0f, "27704"}, {2, 1, 9.0f, "27704"}};
    show("6500");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        Data_VIRTUALCONTROLS_UGDO_REMOTE_COUNT.set(c.remotes);
        VMMP_VehMtnMvmtStatAuth.set(c.motion);
        Set(VSADP_VehSpdAvgDrvnAuth, c.speed);
        event("6500", 27704);
        EXPECT_EQ(modelEvents(), Texts{c.event});
    }
    // These items are shared by all tests in the process, so they go back to their resting values.
    Data_VIRTUALCONTROLS_UGDO_REMOTE_COUNT.set(0);
    VMMP_VehMtnMvmtStatAuth.set(-1);
    Set(VSADP_VehSpdAvgDrvnAuth, 0.0f);
}

TEST_F(ControlsHome, TheFaceplateBackKeyLeavesOnceWhileTheHomeIsUp) {
    // The home is built but not shown, and a hidden home does not act on the key.
    Data_VIRTUALCONTROLS_FACEPLATE_BACK.set(true);
    EXPECT_FALSE(AppContext::instance().getResetHomePage());
    show("6001");
    // Cleared when shown, so a key pressed before does nothing.
    EXPECT_FALSE(AppContext::instance().getResetHomePage());
    Data_VIRTUALCONTROLS_FACEPLATE_BACK.set(true);
    EXPECT_TRUE(AppContext::instance().getResetHomePage());
    // The home takes the flag back once it has acted on it, so one press leaves once and the next
    // press can raise the flag again.
    EXPECT_FALSE(Data_VIRTUALCONTROLS_FACEPLATE_BACK.value());
    AppContext::instance().setResetHomePage(false);
    hide("6001");
    Data_VIRTUALCONTROLS_FACEPLATE_BACK.set(true);
    EXPECT_FALSE(AppContext::instance().getResetHomePage());
    // The home is hidden and no longer clears the flag, so the test has to.
    Data_VIRTUALCONTROLS_FACEPLATE_BACK.set(false);
}

// Back on a page: the statecharts show the home in answer, and the key's set
// of the flag may come after the home showed; it belonged to the page and
// closes nothing. A press while the home is up closes the controls.
TEST_F(ControlsHome, ABackPressFromBeforeTheHomeShowedLeavesItOpen) {
    // The press number has to be in place before the flag goes up, because the home looks at it
    // while set() runs. It returns to 0 afterwards, so a later plain set of the flag is not taken
    // for this press.
    const auto setByKey = [](std::uint32_t press) {
        FaceplateBackSettingPress = press;
        Data_VIRTUALCONTROLS_FACEPLATE_BACK.set(true);
        FaceplateBackSettingPress = 0;
    };
    // The press is counted before the home shows but sets its flag after, which is the late order
    // under test. The home tells it from a new press by the number: n was already counted when it
    // showed, n + 1 was not.
    const std::uint32_t onThePage = ++FaceplateBackPresses;
    show("6001");
    setByKey(onThePage);
    EXPECT_FALSE(AppContext::instance().getResetHomePage()) << "Back on the page that led here";
    // The old press is ignored, yet its flag is cleared all the same. Otherwise the flag would
    // still be up when the next press sets it.
    EXPECT_FALSE(Data_VIRTUALCONTROLS_FACEPLATE_BACK.value());
    setByKey(++FaceplateBackPresses);
    EXPECT_TRUE(AppContext::instance().getResetHomePage()) << "Back on the home";
    AppContext::instance().setResetHomePage(false);
    hide("6001");
}

// onTileEvent() is called directly and the home is never shown, so the tile actions do not depend
// on the screen being up. In each row a tap gives either a vehicle request or a model event, not
// both.
TEST_F(ControlsHome, TileTapsSendTheirRequestOrTheirSnackBar) {
    struct Case {
        const char* name;
        std::function<void()> given;
        int eventId;
        Texts sent;
        Texts events;
    };
    // Both conditions are needed here, and neither is undone after the row. The flag is therefore
    // still true in the next row, where the value 1 alone holds the request back.
    const auto allowOnePedal = [] {
        Set(VirtOnePedDrvUserCtlAllwd, 0);
        OnePedDrvCstSetAllwdFlg2.set(true);
    };
    // The signals that allow a control do not share one meaning. For one-pedal driving and the
    // auto high beams 0 lets the request out and 1 holds it back; for the charge port and the
    // blind-zone assist it is the other way round. Check the signal before copying a row.
    const Case cases[] = {
        {"park assist", nullptr, 27663, {"2855=1"}, {}},
        {"one-pedal driving allowed", allowOnePedal, 27718, {"2810=2"}, {}},
        {"one-pedal driving held by the vehicle", [] { Set(VirtOnePedDrvUserCtlAllwd, 1); }, 27718, {}, {"27720"}},
        {"dome light", nullptr, 27632, {"set 25 {4952=1}"}, {}},
        {"auto high beams under the vehicle's control", [] { Set(VCAHBS_UsrCtlAllwd, 1); }, 27607, {}, {"27706"}},
        {"auto high beams off", [] { Set(VCAHBS_UsrCtlAllwd, 0); }, 27606, {"5099=2"}, {}},
        {"rear fog lights", [] { Set(VCFLRS_UsrCtlAllwd, 0); }, 27673, {"5108=1"}, {}},
        {"charge port closes an open door", [] {
             Set(ChrgPortDrClsrUserCtlAllwd, 1);
             Set(ChrgPortDrCurrStat, 1);
         }, 27829, {"set 38 {6739=2}"}, {}},
        {"charge port not to be moved", [] { Set(ChrgPortDrClsrUserCtlAllwd, 0); }, 27829, {}, {"27880"}},
        {"camera with no camera view", [] {
             Data_RVC_TYPE.set(vz::csm::RvcType_VpmSignals);
             Data_CAMERAS_UNAVAILABLE.set(true);
         }, 21206, {}, {"27860"}},
        {"rear auto braking on", [] { RrVirtBmpCurrSeltnVal.set(false); }, 27854, {"6756=2"}, {}},
        {"blind-zone assist not allowed", [] { Set(BlndZnStrgAsstVirtUserCtlAllwd, 0); }, 27789, {}, {"27795"}},
        {"blind-zone assist on", [] { Set(BlndZnStrgAsstVirtUserCtlAllwd, 1); }, 27789, {"6731=2"}, {}},
        {"airbag while moving", [] { VMMP_VehMtnMvmtStatAuth.set(1); }, 27855, {}, {"27857"}},
        {"airbag at rest", [] { VMMP_VehMtnMvmtStatAuth.set(0); }, 27855, {}, {"27855"}},
        {"no entry: to the statecharts as it is", nullptr, 27723, {}, {"27723"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.given) c.given();
        vz::csm::VDataHelper::getInstance().ClearScreenTimer();
        // Setting the vehicle state may itself leave requests or events behind. Emptying both
        // records just before the tap ties what follows to the tap.
        take();
        modelEvents();
        home->onTileEvent(c.eventId);
        EXPECT_EQ(take(), c.sent);
        EXPECT_EQ(modelEvents(), c.events);
    }

    // Outlets remember that they were opened from the home.
    Data_VIRTUALCONTROLS_POWER_FROM_HOME.set(false);
    home->onTileEvent(21291);
    EXPECT_TRUE(Data_VIRTUALCONTROLS_POWER_FROM_HOME.value());
    EXPECT_EQ(modelEvents(), Texts{"21291"});
    Data_VIRTUALCONTROLS_POWER_FROM_HOME.set(false);
    Data_RVC_TYPE.set(vz::csm::RvcType_None);
    Data_CAMERAS_UNAVAILABLE.set(false);
    VMMP_VehMtnMvmtStatAuth.set(-1);
}

// With a mismatch the selection cannot tell which request is due, so the home alternates between 1
// and 2 from tap to tap, starting with 1, and raises 27708 each time.
TEST_F(ControlsHome, TheChildLockTileAlternatesWhileTheLockStateMismatches) {
    VCCSLS_MsmtchIndOn.set(true);
    for (const char* value : {"5105=1", "5105=2", "5105=1"}) {
        SCOPED_TRACE(value);
        take();
        home->onTileEvent(27626);
        EXPECT_EQ(take(), Texts{value});
        EXPECT_EQ(modelEvents(), Texts{"27708"});
    }
    // Without a mismatch the request follows the selection.
    VCCSLS_MsmtchIndOn.set(false);
    // The request is the opposite of the selection: 1 selected asks for 2. No 27708 accompanies
    // it.
    Set(Data_CHILD_LOCK_SELECTION, 1);
    home->onTileEvent(27626);
    EXPECT_EQ(take(), Texts{"5105=2"});
    EXPECT_TRUE(modelEvents().empty());
    Set(Data_CHILD_LOCK_SELECTION, 0);
}

TEST_F(ControlsHome, ARemoteTileActuatesItsStoredRemoteAndAnEmptyIndexNothing) {
    // The store is shared by the whole process. It is emptied first so that the remote added here
    // gets index 0, and emptied again at the end.
    vz::csm::UGDOPersistantDataHandler& remotes = vz::csm::GetUniversalRemoteStore();
    remotes.restore();
    remotes.deleteAllRemotes();
    remotes.addRemote(5, 0, 0);
    {
        talvo::test::LogCapture log;
        // Event ids 0 to 7 are indexes into the stored remotes. Id 0 finds the remote added above,
        // and its first argument, 5, comes back as the channel number in the log. The event still
        // goes on to the statecharts, as it does for an empty index.
        home->onTileEvent(0);
        EXPECT_TRUE(log.contains("[LinChannelAdapter] sendToLin, Action:, 3, ChNum:, 5"));
        EXPECT_TRUE(log.contains("[ics_virtual_controls_controls_home] actuateRemotes"));
        EXPECT_EQ(modelEvents(), Texts{"0"});
    }
    {
        talvo::test::LogCapture log;
        home->onTileEvent(3);
        EXPECT_FALSE(log.containsSubstring("sendToLin"));
        EXPECT_TRUE(log.containsSubstring("no stored remote at index , 3"));
        EXPECT_EQ(modelEvents(), Texts{"3"});
    }
    {
        // Ids from 8 on are no remotes.
        talvo::test::LogCapture log;
        home->onTileEvent(8);
        EXPECT_FALSE(log.containsSubstring("sendToLin"));
        EXPECT_EQ(modelEvents(), Texts{"8"});
    }
    remotes.deleteAllRemotes();
}

TEST_F(ControlsHome, AFactoryResetForgetsTheOrderAlsoWhileHiddenAndFromAnotherThread) {
    { std::ofstream("QuickControls") << "A=6,B=3,"; }
    // The order is held in two places, the file written above and the grid's memory, and the reset
    // has to clear both. The file's stream is already closed at the end of its block, so its text
    // is on disk before the reset.
    home->grid().setOrder({6, 3});
    // The event carries no meaning in its value, a change either way is the signal, so the thread
    // flips whatever is there.
    std::thread susd([] { Data_FACTORY_RESET_EVENT.set(!Data_FACTORY_RESET_EVENT.value()); });
    susd.join();
    // The file is gone at once; the order goes on the main loop.
    EXPECT_FALSE(std::ifstream("QuickControls").good());
    // This holds because the main loop has not run yet. The reset on the other thread leaves the
    // grid alone and hands the clearing over, so the grid changes on the main thread, when
    // DrainMainLoop() runs the waiting work.
    EXPECT_FALSE(home->grid().order().empty());
    talvo::test::DrainMainLoop();
    EXPECT_TRUE(home->grid().order().empty());

    // Nothing left to delete is no failure; what cannot be deleted is named.
    talvo::test::LogCapture log;
    home->resetData();
    EXPECT_FALSE(log.containsSubstring("resetData failed"));
    // A directory with something in it is a path that a plain remove refuses, which forces the
    // failure without any change of access rights.
    std::filesystem::create_directories("QuickControls/kept");
    home->resetData();
    EXPECT_TRUE(log.contains("[ics_virtual_controls_controls_home] resetData failed, QuickControls, Directory not empty"));
    // The std::remove() in TearDown could not delete a directory that still has contents, and the
    // next test would start with it in place.
    std::filesystem::remove_all("QuickControls");
}

TEST_F(ControlsHome, TheRearLockTileAsksTheRearConsoleForTheOtherState) {
    // No rear console is connected: each request reports its failure.
    struct Case {
        int state;
        const char* failure;
    };
    // The two failure texts differ in the blank at the end of the second, so the expected strings
    // must keep it.
    for (const Case& c : {Case{1, "0, k_rear_lock_control failed"}, Case{2, "0, k_rear_lock_control failed "}}) {
        SCOPED_TRACE(c.state);
        Data_REAR_CONTROL_LOCK_STATE.set(c.state);
        talvo::test::LogCapture log;
        home->onTileEvent(27844);
        EXPECT_TRUE(log.contains("[ics_virtual_controls_controls_home] evt_handler_evG_RearLockOpen:: , " +
                                 std::to_string(c.state)));
        EXPECT_TRUE(log.contains(std::string("[ics_virtual_controls_controls_home] ") + c.failure));
        // A failed request stays in the log; no event goes to the statecharts.
        EXPECT_TRUE(modelEvents().empty());
    }
    Data_REAR_CONTROL_LOCK_STATE.set(2);
}

}  // namespace
