// The crawl of the sample car by the knob on display type 9
// (sample_knob_crawl.h says what it checks), in the touch crawl's parts: the
// controls home with what its tiles open; the doors, windows and lights;
// drive and park; the remotes, auxiliary switches and power-assist steps;
// and what the car brings by itself, from the touch crawl's own starting
// points (sample_crawl_parts.h): the PIN to start and reverse gear, the
// park-assist and remote-park statuses, the snack bars of the vehicle's
// statuses, the outlets, power states and the handheld remote.
// Each runs with TALVO_SAMPLE_DISPLAY_TYPE=9 (its ctest entry sets it) and
// skips on any other display.

#include "sample_crawl_parts.h"
#include "sample_knob_crawl.h"
#include "screens/data/data_items.h"
#include "services/hmi_services.h"

namespace {

using talvo::test::CrawlPartSeeds;
using talvo::test::SampleKnobCrawl;

// The taps from the controls home to a card of "More controls".
std::vector<std::string> KnobCrawlCard(int card) {
    return {"6001 virtualcontrols_1_0_SeeMoreControls_csm", "6002 home_card_" + std::to_string(card)};
}
// The bounds of a part that starts on cards: the home, the cards, the
// Android side's screen and the other parts' card pages.
std::set<std::string> KnobCrawlBoundsBut(const std::set<std::string>& own) {
    std::set<std::string> bounds = {"6001", "6002", "-"};
    for (const char* page : {"6004", "6017", "6009", "6028", "6133", "6163"})
        if (own.count(page) == 0) bounds.insert(page);
    return bounds;
}

TEST_F(SampleKnobCrawl, TheControlsHomeAndWhatItOpens) {
    knobPart("the controls home by the knob", {{"the controls home", nullptr, nullptr, {}, "6001"}},
             {"6004", "6017", "6009", "6028", "6133", "6163", "-"});
}

TEST_F(SampleKnobCrawl, TheDoorsWindowsAndLights) {
    knobPart("doors, windows and lights by the knob",
             {{"the doors and windows", nullptr, nullptr, KnobCrawlCard(0), "6004"},
              {"the lights", nullptr, nullptr, KnobCrawlCard(1), "6017"}},
             KnobCrawlBoundsBut({"6004", "6017"}));
}

TEST_F(SampleKnobCrawl, TheDriveAndPark) {
    knobPart("drive and park by the knob", {{"drive and park", nullptr, nullptr, KnobCrawlCard(2), "6009"}},
             KnobCrawlBoundsBut({"6009"}));
}

TEST_F(SampleKnobCrawl, TheRemotesSwitchesAndSteps) {
    knobPart("remotes, switches and steps by the knob",
             {{"the universal remotes", nullptr, nullptr, KnobCrawlCard(3), "6028"},
              {"a stored garage-door remote", [this] { remote.emplace(); }, [this] { remote.reset(); },
               KnobCrawlCard(3), "6028"},
              {"the auxiliary switches", nullptr, nullptr, KnobCrawlCard(4), "6133"},
              {"the power-assist steps", nullptr, nullptr, KnobCrawlCard(5), "6163"}},
             KnobCrawlBoundsBut({"6028", "6133", "6163"}));
}

// In reverse gear the rear view keeps the display whatever the knob does.
TEST_F(SampleKnobCrawl, ThePinToStartAndReverseGear) {
    knobPart("the PIN to start and reverse gear by the knob", CrawlPartSeeds::PinToStartAndReverseGear(*this),
             {"6001", "6002"});
}

TEST_F(SampleKnobCrawl, TheParkAssistStatuses) {
    knobPart("the park-assist statuses by the knob", CrawlPartSeeds::ParkAssistStatuses(*this), {"6001", "6002"});
}

TEST_F(SampleKnobCrawl, TheSnackBarsOfTheVehicleStatuses) {
    knobPart("the snack bars of the vehicle's statuses by the knob",
             CrawlPartSeeds::SnackBarsOfTheVehicleStatuses(*this), {"*"});
}

TEST_F(SampleKnobCrawl, TheOutletsPowerStatesAndTheHandheldRemote) {
    knobPart("the outlets, the power states and the handheld remote by the knob",
             CrawlPartSeeds::OutletsPowerStatesAndTheHandheldRemote(*this), {"*"});
}

TEST_F(SampleKnobCrawl, TheRemoteParkStatuses) {
    knobPart("the remote-park statuses by the knob", CrawlPartSeeds::RemoteParkStatuses(*this), {"*"});
}

// A switch's editing by the knob: the turns go over its icons one by one,
// between the switch check box and Back, and Enter on an icon chooses it as a
// tap on its cell does, the frame staying on it.
TEST_F(SampleKnobCrawl, TheIconsOfASwitchsEditingAreOnTheTurns) {
    if (talvo::test::WholeRunAfterCtest()) GTEST_SKIP() << talvo::test::kRunApart;
    driver.advance(15000);
    settleAll();
    ASSERT_TRUE(follow({"6001 virtualcontrols_1_0_SeeMoreControls_csm", "6002 home_card_4", "6133 btn_aux_edit_1"}));
    ASSERT_TRUE(Shown("6134"));
    const int icons = vz::csm::GetAuxLastRowIconCount() == 2 ? 14 : 16;
    std::vector<std::string> way;
    for (int step = 0; step < icons + 6; ++step) {
        turn(1);
        const std::vector<talvo::test::FocusFrame> shown = frames();
        ASSERT_EQ(frameFault(shown), "") << "after clockwise step " << step + 1;
        if (way.empty() || way.back() != shown.front().what) way.push_back(shown.front().what);
    }
    const auto at = std::find(way.begin(), way.end(), "img_check_box_switch_On_focus");
    ASSERT_NE(at, way.end()) << talvo::test::CrawlJoined(way, " > ");
    for (int icon = 1; icon <= icons; ++icon)
        ASSERT_EQ(*(at + icon), "img_aux_icon_focus_" + std::to_string(icon)) << talvo::test::CrawlJoined(way, " > ");
    EXPECT_EQ(*(at + icons + 1), "btn_back_focus");

    // The seventh icon, chosen by Enter.
    const std::string seventh = "img_aux_icon_focus_7";
    for (int step = 0; step < icons + 6 && frames().front().what != seventh; ++step) turn(1);
    ASSERT_EQ(frames().front().what, seventh);
    ASSERT_NE(Data_VIRTUAL_CONTROLS_SELECTED_AUX_ICON.value(), 7);
    knobKey(kKnobEnter);
    EXPECT_EQ(Data_VIRTUAL_CONTROLS_SELECTED_AUX_ICON.value(), 7);
    EXPECT_TRUE(Shown("6134"));
    const std::vector<talvo::test::FocusFrame> after = frames();
    ASSERT_EQ(frameFault(after), "");
    EXPECT_EQ(after.front().what, seventh);
}

// Park assist's pages by the knob, as the module's statuses bring them while
// the knob is not yet in use: the first turn shows one frame on the page's
// first control, the next ones step it over every control a touch reaches
// there and round, and Enter on the framed close ends park assist as a tap
// on it does.
TEST_F(SampleKnobCrawl, ParkAssistsPagesAreOnTheTurns) {
    if (talvo::test::WholeRunAfterCtest()) GTEST_SKIP() << talvo::test::kRunApart;
    struct Case {
        bool remote;  // the remote-park path, else park assist's own
        int status;
        const char* page;
        std::vector<std::string> stops;  // clockwise, the close last
    };
    const Case cases[] = {
        {false, 60, "7002",
         {"img_park_left_parallel", "img_park_right_parallel", "img_park_left_perp", "img_park_right_perp",
          "img_tab_park", "img_apa_exit_btn"}},
        // A spot found before a space found: the space found's logic hides
        // its buttons by their names, which the spot found's share.
        {false, 8, "7032", {"grp_park_in_vehicle_btn", "grp_keep_looking_btn", "img_apa_exit_btn"}},
        {true, 9, "7007", {"grp_park_in_vehicle_btn", "grp_keep_looking_btn", "img_apa_exit_btn"}},
        {false, 50, "7014", {"grp_try_again_btn", "grp_exit_again_btn", "img_apa_exit_btn"}},
        {false, 47, "7011", {"img_close"}},
        {false, 49, "7013", {"img_apa_exit_btn"}},
        {true, 27, "7012", {"img_apa_exit_btn"}},
        {false, 23, "7037", {"img_apa_exit_btn"}},
        {false, 28, "7015", {"img_exit_apa_btn_focus"}},
    };
    const auto framed = [this](const std::string& after) {
        const std::vector<talvo::test::FocusFrame> shown = frames();
        const std::string fault = frameFault(shown);
        EXPECT_EQ(fault, "") << "after " << after;
        return fault.empty() ? shown.front().what : "(" + fault + ")";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.page) + (c.remote ? " by remote-park status " : " by park-assist status ") +
                     std::to_string(c.status));
        const char* focusSignal = c.remote ? "SuVandrelFcsReq" : "APAWI_FcsReq";
        const char* statusSignal = c.remote ? "SuVandrelWrnIndReq" : "APAWI_WrnIndReq";
        const int focus = c.remote ? 3 : 2;
        MFC_KEYPRESS.set(false);
        if (!c.remote) deliver({{focusSignal, focus}, {statusSignal, 61}});
        // The module asks for the buttons of a space found (and keeps asking).
        deliver({{focusSignal, focus},
                 {statusSignal, c.status},
                 {"SuVandrelSptSeltnAcceptReq", 2},
                 {"SuVandrelSptSeltnKeepLkReq", 2}});
        ASSERT_TRUE(Shown(c.page));

        std::vector<std::string> way;
        for (std::size_t step = 1; step <= c.stops.size() + 1; ++step) {
            turn(1);
            const std::string now = framed("clockwise step " + std::to_string(step));
            if (way.empty() || way.back() != now) way.push_back(now);
        }
        std::vector<std::string> round = c.stops;
        if (c.stops.size() > 1) round.push_back(c.stops.front());
        EXPECT_EQ(talvo::test::CrawlJoined(way, " > "), talvo::test::CrawlJoined(round, " > "));

        // Enter on the close, framed by turning.
        for (std::size_t step = 0; step < c.stops.size() && frames().front().what != c.stops.back(); ++step) turn(1);
        ASSERT_EQ(framed("turning to the close"), c.stops.back());
        knobKey(kKnobEnter);
        EXPECT_FALSE(Shown(c.page)) << "Enter on the close ends park assist";
        deliver({{focusSignal, 0}, {statusSignal, 0}});
    }
    deliver({{"SuVandrelSptSeltnAcceptReq", 0}, {"SuVandrelSptSeltnKeepLkReq", 0}});
}

}  // namespace
