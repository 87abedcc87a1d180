// The crawl of the sample car by the knob on display type 9
// (support/crawl/knob.h says what it checks), in the touch crawl's parts: the
// controls home with what its tiles open; the doors, windows and lights;
// drive and park; the remotes, auxiliary switches and power-assist steps;
// and what the car brings by itself, from the touch crawl's own starting
// points (support/crawl/parts.h): the PIN to start and reverse gear, the
// park-assist and remote-park statuses, the snack bars of the vehicle's
// statuses, the outlets, power states and the handheld remote.
// Each runs with TALVO_SAMPLE_DISPLAY_TYPE=9 (its ctest entry sets it) and
// skips on any other display.

#include <QApplication>
#include <functional>

#include "support/crawl/parts.h"
#include "support/crawl/knob.h"
#include "simulator/android_keyboard_win.h"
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

    // The seventh icon, chosen by Enter (the frame, on the last stop, turned back to it).
    const std::string seventh = "img_aux_icon_focus_7";
    for (int step = 0; step < icons + 6 && frames().front().what != seventh; ++step) turn(-1);
    ASSERT_EQ(frames().front().what, seventh);
    ASSERT_NE(Data_VIRTUAL_CONTROLS_SELECTED_AUX_ICON.value(), 7);
    knobKey(kKnobEnter);
    EXPECT_EQ(Data_VIRTUAL_CONTROLS_SELECTED_AUX_ICON.value(), 7);
    EXPECT_TRUE(Shown("6134"));
    const std::vector<talvo::test::FocusFrame> after = frames();
    ASSERT_EQ(frameFault(after), "");
    EXPECT_EQ(after.front().what, seventh);
}

// A snack bar over a switch's editing or the power-assist steps, brought by
// a tap on their name or Deploy (the vehicle refusing it) or by Enter there:
// while the knob is not in use neither the page nor the snack bar shows a
// frame (the page's first key only shows it on its first control), and the
// knob's first key frames the snack bar's X, which Enter acts on; brought by
// the knob, the X has the one frame at once. As the snack bar goes, the
// page's frame comes back on its first control.
TEST_F(SampleKnobCrawl, ASnackBarOverAPageTakesTheKnobWithTheOnlyFrame) {
    if (talvo::test::WholeRunAfterCtest()) GTEST_SKIP() << talvo::test::kRunApart;
    driver.advance(15000);
    settleAll();
    struct Case {
        const char* what;
        std::vector<std::string> path;  // to the page
        const char* page;
        const char* control;  // the step that brings the snack bar
        const char* controlFrame;
        const char* firstFrame;  // the page's first control
        std::map<std::string, int> refusing, sample;
        const char* snackBar;
        bool knob;  // the control reached and pressed by the knob, not tapped
    };
    std::vector<std::string> aux = KnobCrawlCard(4), steps = KnobCrawlCard(5);
    aux.push_back("6133 btn_aux_edit_1");
    const std::map<std::string, int> moving{{"VMMP_VehMtnMvmtStatAuth", 2}}, still{{"VMMP_VehMtnMvmtStatAuth", 0}};
    const std::map<std::string, int> fixed{{"RnngBrdManDplyCstSetSelbl", 0}}, movable{{"RnngBrdManDplyCstSetSelbl", 1}};
    std::vector<Case> cases;
    for (bool knob : {false, true}) {
        cases.push_back({"a switch's name while the vehicle moves", aux, "6134", "6134 img_text_box",
                         "img_text_box_focus", "img_text_box_focus", moving, still, "6135", knob});
        cases.push_back({"the power-assist steps' Deploy while they cannot move", steps, "6163",
                         "6163 grp_img_deploy_btn", "grp_img_deploy_btn_focus", "img_radio_btn_power_assist_off_focus",
                         fixed, movable, "6164", knob});
    }
    const auto check = [this](const Case& c) {
        restart();
        deliver(c.refusing);
        ASSERT_TRUE(follow(c.path));
        ASSERT_TRUE(Shown(c.page));
        if (c.knob) {
            std::vector<std::string> way;
            for (int step = 0; step < 30 && (frames().empty() || frames().front().what != c.controlFrame); ++step) {
                turn(1);
                way.push_back(frames().empty() ? "-" : frames().front().what);
            }
            ASSERT_EQ(frameFault(frames()), "") << talvo::test::CrawlJoined(way, " > ");
            ASSERT_EQ(frames().front().what, c.controlFrame) << talvo::test::CrawlJoined(way, " > ");
            knobKey(kKnobEnter);
        } else {
            EXPECT_TRUE(frames().empty()) << "the page opened by a tap: " << Described(frames());
            // The knob's first key shows the frame on the first control; a
            // touch takes it away.
            turn(1);
            ASSERT_EQ(frameFault(frames()), "") << "after the first clockwise step";
            EXPECT_EQ(frames().front().what, c.firstFrame) << "after the first clockwise step";
            ASSERT_TRUE(follow({c.control}));
        }
        ASSERT_EQ(shownIds().count(c.snackBar), 1u) << page();
        if (c.knob) {
            ASSERT_EQ(frameFault(frames()), "") << "as the snack bar comes";
            EXPECT_EQ(frames().front().what, "img_close") << "as the snack bar comes";
        } else {
            EXPECT_TRUE(frames().empty()) << "before the knob's first key: " << Described(frames());
        }
        turn(1);
        ASSERT_EQ(frameFault(frames()), "") << "after a clockwise step";
        EXPECT_EQ(frames().front().what, "img_close") << "after a clockwise step";
        knobKey(kKnobEnter);
        EXPECT_EQ(shownIds().count(c.snackBar), 0u) << "Enter on the X: " << page();
        ASSERT_TRUE(Shown(c.page)) << page();
        ASSERT_EQ(frameFault(frames()), "") << "after the snack bar went";
        EXPECT_EQ(frames().front().what, c.firstFrame) << "after the snack bar went";
        // The knob stayed in use: the next step moves the frame on.
        turn(1);
        ASSERT_EQ(frameFault(frames()), "") << "a clockwise step after the snack bar went";
        EXPECT_NE(frames().front().what, c.firstFrame) << "a clockwise step after the snack bar went";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (c.knob ? ", by the knob" : ", by a tap"));
        check(c);
        deliver(c.sample);
    }
}

// The auxiliary switches, a switch's naming and a remote's automatic options
// opened by taps show no frame while the knob is not in use; the knob's first
// key (a turn, or Enter) only shows it on the page's first control, where
// Enter then acts as a tap does, and a touch on the page takes the frame away
// again.
TEST_F(SampleKnobCrawl, APageOpenedByTouchShowsTheFrameAtTheKnobsFirstKey) {
    if (talvo::test::WholeRunAfterCtest()) GTEST_SKIP() << talvo::test::kRunApart;
    driver.advance(15000);
    settleAll();
    struct Case {
        const char* what;
        std::vector<std::string> path;  // by taps, to the page
        const char* page;
        const char* firstFrame;  // the page's first control
        std::function<bool()> entered;  // whether Enter there acted
        const char* touch;  // a tap that leaves the page shown
        bool remote;  // a garage-door remote stored
        bool keyboardHidden;  // the keyboard put away after the page opened
        bool enterFirst;  // the knob's first key Enter, not a turn
    };
    std::vector<std::string> switches = KnobCrawlCard(4), naming = KnobCrawlCard(4), automatic = KnobCrawlCard(3);
    naming.insert(naming.end(), {"6133 btn_aux_edit_1", "6134 img_text_box"});
    automatic.insert(automatic.end(),
                     {"6028 6028_ics_vc_remotestart_list/0/img_controls_ugdo_edit_normal", "6035 btn_remote_auto"});
    const auto asked = [this](const char* request) {
        return std::find(requests.begin(), requests.end(), request) != requests.end();
    };
    const Case cases[] = {
        {"the auxiliary switches", switches, "6133", "img_aux_focus_1",
         [&asked] { return asked("VirtCtlAccCkt1Req=3"); }, "6133 img_aux_container_2", false, false, true},
        {"a switch's naming", naming, "6136", "img_text_box_focus",
         [] { return static_cast<bool>(Data_KEYBOARD_AVAILABILITY_STATUS.value()); }, "6136 img_text_box_touch", false,
         true, false},
        {"a remote's automatic options", automatic, "6042", "img_check_box_auto_open_focus",
         [] { return UgdoAutoOpenState.value() == 1; }, "6042 img_check_box_auto_close", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        if (c.remote) remote.emplace();
        ASSERT_TRUE(follow(c.path));
        ASSERT_TRUE(Shown(c.page)) << page();
        EXPECT_TRUE(frames().empty()) << "opened by taps: " << Described(frames());
        if (c.keyboardHidden) {
            // Enter on the name field asks for the keyboard again.
            vz::AndroidKeyboard_Win* typing = nullptr;
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* found = qobject_cast<vz::AndroidKeyboard_Win*>(window)) typing = found;
            ASSERT_NE(typing, nullptr);
            typing->hideKeyboard();
            settleAll();
        }
        requests.clear();
        if (c.enterFirst)
            knobKey(kKnobEnter);
        else
            turn(1);
        ASSERT_EQ(frameFault(frames()), "") << "after the knob's first key";
        EXPECT_EQ(frames().front().what, c.firstFrame) << "after the knob's first key";
        EXPECT_FALSE(c.entered()) << "after the knob's first key";
        knobKey(kKnobEnter);
        EXPECT_TRUE(c.entered()) << "Enter on the first control";
        ASSERT_TRUE(Shown(c.page)) << page();
        ASSERT_EQ(frameFault(frames()), "") << "after Enter";
        EXPECT_EQ(frames().front().what, c.firstFrame) << "after Enter";
        ASSERT_TRUE(follow({c.touch}));
        ASSERT_TRUE(Shown(c.page)) << page();
        EXPECT_TRUE(frames().empty()) << "after a touch: " << Described(frames());
        remote.reset();
    }
}

// KEY UP and KEY DOWN on the controls' list pages, each pressed again until
// the frame stays, from the page as a tap opened it: after every press one
// whole frame shows, it ends on the page's header row, the close X, Exit or
// the one-pedal page's back arrow, and Enter there acts as a tap on them does.
TEST_F(SampleKnobCrawl, KeyUpAndKeyDownKeepOneFrameOnTheListPages) {
    if (talvo::test::WholeRunAfterCtest()) GTEST_SKIP() << talvo::test::kRunApart;
    struct Case {
        const char* name;
        std::vector<std::string> path;
        const char* page;
        std::int32_t key;
        const char* framed;     // what the frame ends on
        const char* afterEnter;  // the page Enter there leads to
    };
    const std::vector<std::string> doors = KnobCrawlCard(0), driveAndPark = KnobCrawlCard(2);
    std::vector<std::string> cargo = KnobCrawlCard(1), parkAssist = KnobCrawlCard(2);
    cargo.push_back("6017 6017_virtual_lights_list_view/2");
    // A tap on a lamp's row beside its check box leaves the list without a
    // focus row of its own.
    std::vector<std::string> cargoTapped = cargo;
    cargoTapped.push_back("6026 6026_virtual_cargo_lights_list_view/1");
    parkAssist.push_back("6009 6009_virtual_drive_park_list2_view/5/img_card_control");
    std::vector<std::string> onePedal = KnobCrawlCard(2);
    onePedal.push_back("6009 6009_virtual_drive_park_list2_view/0");
    const std::vector<Case> cases = {
        {"doors and windows, KEY UP", doors, "6004", kKnobUp, "img_close", "6002"},
        {"doors and windows, KEY DOWN", doors, "6004", kKnobDown, "virtualcontrols_1_1_exitBtn_csm", "6002"},
        {"drive and park, KEY UP", driveAndPark, "6009", kKnobUp, "img_close", "6002"},
        {"drive and park, KEY DOWN", driveAndPark, "6009", kKnobDown, "virtualcontrols_1_1_exitBtn_csm", "6002"},
        {"cargo lights, KEY UP", cargo, "6026", kKnobUp, "img_close", "6017"},
        {"cargo lights, KEY DOWN", cargo, "6026", kKnobDown, "virtualcontrols_1_1_exitBtn_csm", "6017"},
        {"cargo lights after a tap on a row, KEY UP", cargoTapped, "6026", kKnobUp, "img_close", "6017"},
        {"cargo lights after a tap on a row, KEY DOWN", cargoTapped, "6026", kKnobDown,
         "virtualcontrols_1_1_exitBtn_csm", "6017"},
        {"park assist, KEY UP", parkAssist, "6016", kKnobUp, "virtualcontrols_1_1_exitBtn_csm_focus", "6009"},
        {"park assist, KEY DOWN", parkAssist, "6016", kKnobDown, "virtualcontrols_1_1_exitBtn_csm", "6009"},
        {"one-pedal driving, KEY UP", onePedal, "6015", kKnobUp, "img_btn_back_opd", "6009"},
    };
    // One case; a fatal failure ends the case, not the table.
    const auto check = [this](const Case& c) {
        restart();
        ASSERT_TRUE(follow(c.path));
        ASSERT_TRUE(Shown(c.page));
        std::vector<std::string> way;
        for (int press = 1; press <= kMaxPresses; ++press) {
            knobKey(c.key);
            ASSERT_TRUE(Shown(c.page)) << "press " << press;
            const std::vector<talvo::test::FocusFrame> shown = frames();
            ASSERT_EQ(frameFault(shown), "") << "press " << press << " after " << talvo::test::CrawlJoined(way, " > ");
            if (!way.empty() && way.back() == shown.front().what) break;
            way.push_back(shown.front().what);
        }
        ASSERT_EQ(way.back(), c.framed) << talvo::test::CrawlJoined(way, " > ");
        knobKey(kKnobEnter);
        EXPECT_TRUE(Shown(c.afterEnter)) << page();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        check(c);
    }
}

// In reverse gear the knob's KEY DOWN on the rear view puts the frame on the
// camera bar's first icon, and KEY UP there brings it back onto the view's
// first row ("Exit" hides in reverse). The front camera opened after KEY DOWN,
// by a tap on the camera menu's button or by Enter on it framed by KEY UP,
// takes the knob: the turns show one frame, on the front view's rows, and
// none stays on the bar's icon. The rear camera's picture stays up throughout.
TEST_F(SampleKnobCrawl, TheFrontCameraOpenedInReverseAfterTheBarHeldTheKnobShowsOneFrame) {
    if (talvo::test::WholeRunAfterCtest()) GTEST_SKIP() << talvo::test::kRunApart;
    const std::string frontButton = "8018 8018_ics_camera_single_image_vpm_list/0";
    struct Case {
        const char* how;
        bool back;   // Back on the rear view before the front camera opens
        bool enter;  // by KEY UP twice and Enter, else by a tap
    };
    const Case cases[] = {
        {"the tap right after KEY DOWN", false, false},
        {"the tap after Back, which leaves the rear view up", true, false},
        {"Enter on the menu's front camera, framed by KEY UP from the bar", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        restart();
        deliver({{"VMMP_VehMtnMvmtStatAuth", 3}});
        ASSERT_TRUE(Shown("8015")) << page();
        knobKey(kKnobDown);
        ASSERT_EQ(oneFrame("KEY DOWN on the rear view"), "img_mfc_camera_smart_control_0");
        if (c.back) {
            key(talvo::test::kCrawlKeyBack);
            settleKnob();
            ASSERT_TRUE(Shown("8015")) << "Back leaves the rear view up in reverse: " << page();
        }
        if (c.enter) {
            knobKey(kKnobUp);
            ASSERT_EQ(oneFrame("KEY UP on the bar"), "8015_vpm_rear_view_list row 1 (its focus row)");
            knobKey(kKnobUp);
            ASSERT_EQ(oneFrame("KEY UP on the view"), "8018_ics_camera_single_image_vpm_list row 1 (its focus row)");
            knobKey(kKnobEnter);
        } else {
            ASSERT_TRUE(follow({frontButton}));
            settleKnob();
        }
        ASSERT_TRUE(Shown("8010")) << page();
        std::vector<std::string> way;
        for (int step = 1; step <= 3; ++step) {
            turn(1);
            way.push_back(oneFrame("clockwise step " + std::to_string(step)));
        }
        EXPECT_EQ(talvo::test::CrawlJoined(way, " > "),
                  "8010_vpm_front_view_list row 1 (its focus row) > 8010_vpm_front_view_list row 2 (its focus row) > "
                  "8010_vpm_front_view_list row 3 (its focus row)");
        EXPECT_TRUE(talvo::test::CrawlShowsRearView(shownIds())) << page();
        deliver({{"VMMP_VehMtnMvmtStatAuth", 0}});
    }
}

// The PIN by the knob, as the vehicle asks for it: the turns frame the key
// pad's keys one by one and Enter on a key enters its digit as a tap does, so
// the sample car's PIN (1 2 3 4) entered by the knob alone brings "PIN
// accepted", whose two stops, Vehicle controls and Home, the turns frame and
// whose Vehicle controls Enter opens.
TEST_F(SampleKnobCrawl, APinIsEnteredByTheKnob) {
    if (talvo::test::WholeRunAfterCtest()) GTEST_SKIP() << talvo::test::kRunApart;
    driver.advance(15000);
    settleAll();
    deliver({{"VirtKeyPinToStrtScrnReq", 1}});
    ASSERT_TRUE(Shown("6091"));
    for (int digit : {1, 2, 3, 4}) {
        SCOPED_TRACE("the digit " + std::to_string(digit));
        const std::string key = "img_keypad_bg" + std::to_string(digit) + "_focus";
        // No frame shows before the knob's first turn.
        for (int step = 0; step < 12 && (frames().empty() || frames().front().what != key); ++step) turn(1);
        ASSERT_EQ(oneFrame(), key);
        knobKey(kKnobEnter);
        if (digit < 4) {
            ASSERT_TRUE(Shown("6091"));
            EXPECT_EQ(PinToStartEntryStatus1.value(), vz::csm::ePinStatus_Filled);
        }
    }
    ASSERT_TRUE(Shown("6110")) << "the PIN entered by the knob is the sample car's";
    ASSERT_FALSE(Shown("6091"));

    // The knob in use, "PIN accepted" shows its frame on Vehicle controls; the
    // turns go to Home, stay there, and come back.
    EXPECT_EQ(oneFrame(), "img_ptos_vehicle_controls_focus");
    const std::vector<std::pair<int, std::string>> turns = {
        {1, "img_ptos_home_focus"}, {1, "img_ptos_home_focus"}, {-1, "img_ptos_vehicle_controls_focus"}};
    for (const auto& [steps, expected] : turns) {
        SCOPED_TRACE("a turn of " + std::to_string(steps) + " to " + expected);
        turn(steps);
        EXPECT_EQ(oneFrame(), expected);
    }
    knobKey(kKnobEnter);
    EXPECT_TRUE(Shown("6001"));
    EXPECT_FALSE(Shown("6110"));
}

// The PIN pages' other stops by the knob: on the key pad KEY DOWN frames the
// row of Home, Vehicle controls and Help, the turns go over it and KEY UP goes
// back to the first key; on the start by the phone key the turns frame
// Vehicle controls and Exit. Enter acts on each as a tap does.
TEST_F(SampleKnobCrawl, ThePinPagesButtonsAreOnTheKnob) {
    if (talvo::test::WholeRunAfterCtest()) GTEST_SKIP() << talvo::test::kRunApart;
    driver.advance(15000);
    settleAll();
    struct Press {
        std::int32_t key;  // 0: a clockwise turn, -1: a counter-clockwise one
        std::string framed;
    };
    const auto press = [&](const Press& one) {
        SCOPED_TRACE("to " + one.framed);
        if (one.key == 0 || one.key == -1)
            turn(one.key == 0 ? 1 : -1);
        else
            knobKey(one.key);
        EXPECT_EQ(oneFrame(), one.framed);
    };

    deliver({{"VirtKeyPinToStrtScrnReq", 1}});
    ASSERT_TRUE(Shown("6091"));
    for (const Press& one : std::vector<Press>{{kKnobDown, "img_ptos_vehicle_controls_focus"},
                                               {0, "img_ptos_help_focus"},
                                               {0, "img_ptos_help_focus"},
                                               {-1, "img_ptos_vehicle_controls_focus"},
                                               {-1, "img_ptos_home_focus"},
                                               {kKnobUp, "img_keypad_bg1_focus"},
                                               {kKnobDown, "img_ptos_vehicle_controls_focus"},
                                               {0, "img_ptos_help_focus"}})
        press(one);
    ASSERT_FALSE(ForgotPinNoteVisible.value()) << "the vehicle's first request shows no note";
    knobKey(kKnobEnter);
    EXPECT_TRUE(ForgotPinNoteVisible.value()) << "Enter on Help shows the note on a forgotten PIN";
    EXPECT_TRUE(Shown("6091"));

    deliver({{"VirtKeyPinToStrtScrnReq", 8}});
    ASSERT_TRUE(Shown("6111"));
    EXPECT_EQ(oneFrame(), "img_ptos_vehicle_controls_focus");
    for (const Press& one : std::vector<Press>{{0, "virtualcontrols_1_1_exitBtn_csm"},
                                               {0, "virtualcontrols_1_1_exitBtn_csm"},
                                               {-1, "img_ptos_vehicle_controls_focus"},
                                               {0, "virtualcontrols_1_1_exitBtn_csm"}})
        press(one);
    knobKey(kKnobEnter);
    EXPECT_FALSE(Shown("6111")) << "Enter on Exit leaves the PIN pages as a tap does";
}

// The key pad locked by the vehicle while the knob is in use, and opened
// again as the vehicle gives the attempts back: the frame comes back on its
// first key, the turns go over the keys, and Enter on the framed key enters
// its digit as a tap does.
TEST_F(SampleKnobCrawl, TheKeyPadOpenedAgainAfterItsLockOutTakesTheTurns) {
    if (talvo::test::WholeRunAfterCtest()) GTEST_SKIP() << talvo::test::kRunApart;
    driver.advance(15000);
    settleAll();
    deliver({{"VirtKeyPinToStrtScrnReq", 1}});
    ASSERT_TRUE(Shown("6091"));
    turn(1);
    ASSERT_EQ(oneFrame(), "img_keypad_bg1_focus") << "the knob in use on the key pad";

    deliver({{"VirtKeyPinToStrtRmnAtmp", 0}, {"VirtKeyPinToStrtScrnReq", 6}});
    ASSERT_TRUE(Shown("6091"));
    ASSERT_EQ(PinToStartKeyState1.value(), 1) << "the vehicle's lock-out locks the key pad";

    deliver({{"VirtKeyPinToStrtRmnAtmp", 3}, {"VirtKeyPinToStrtScrnReq", 1}});
    ASSERT_TRUE(Shown("6091"));
    ASSERT_EQ(PinToStartKeyState1.value(), 0) << "the attempts given back open the key pad";
    EXPECT_EQ(oneFrame(), "img_keypad_bg1_focus");
    const std::vector<std::pair<int, std::string>> turns = {
        {1, "img_keypad_bg2_focus"}, {1, "img_keypad_bg3_focus"}, {-1, "img_keypad_bg2_focus"}};
    for (const auto& [steps, expected] : turns) {
        SCOPED_TRACE("a turn of " + std::to_string(steps) + " to " + expected);
        turn(steps);
        EXPECT_EQ(oneFrame(), expected);
    }
    knobKey(kKnobEnter);
    EXPECT_EQ(PinToStartEntryStatus1.value(), vz::csm::ePinStatus_Filled) << "Enter on the framed key enters it";
}

// The smart-controls pop-up over the controls home by the knob: Enter on a
// row switches its control, and the frame stays on that row as the rows are
// drawn anew; the next turn goes on from there.
TEST_F(SampleKnobCrawl, ASmartControlSwitchedOnThePopUpKeepsTheFrame) {
    if (talvo::test::WholeRunAfterCtest()) GTEST_SKIP() << talvo::test::kRunApart;
    driver.advance(15000);
    settleAll();
    turn(1);  // the knob in use on the home
    GetSystemModel().sendEvent(21257);  // the pop-up opens
    settleKnob();
    ASSERT_TRUE(Shown("6090"));
    ASSERT_EQ(oneFrame(), "grp_multiple_smart_controls_0");
    // The rows switched: the dome light (the third row) and the motion sensor
    // (the fourth).
    for (const int row : {2, 3}) {
        const std::string slot = "grp_multiple_smart_controls_" + std::to_string(row);
        SCOPED_TRACE(slot);
        for (int step = 0; step < 6 && oneFrame() != slot; ++step) turn(1);
        ASSERT_EQ(oneFrame(), slot);
        knobKey(kKnobEnter);
        ASSERT_TRUE(Shown("6090"));
        EXPECT_EQ(oneFrame(), slot) << "the frame after Enter switched the row's control";
        turn(1);
        EXPECT_EQ(oneFrame(), "grp_multiple_smart_controls_" + std::to_string(row + 1)) << "the next turn";
    }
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
        {false, 8, "7032", {"grp_spot_park_in_vehicle_btn", "grp_spot_keep_looking_btn", "img_apa_exit_btn"}},
        {true, 9, "7007", {"grp_park_in_vehicle_btn", "grp_keep_looking_btn", "img_apa_exit_btn"}},
        {false, 50, "7014", {"grp_try_again_btn", "grp_exit_again_btn", "img_apa_exit_btn"}},
        {false, 47, "7011", {"img_close"}},
        {false, 49, "7013", {"img_apa_exit_btn"}},
        {true, 27, "7012", {"img_apa_exit_btn"}},
        {false, 23, "7037", {"img_apa_exit_btn"}},
        {false, 28, "7015", {"img_exit_apa_btn_focus"}},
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
            const std::string now = oneFrame("clockwise step " + std::to_string(step));
            if (way.empty() || way.back() != now) way.push_back(now);
        }
        // The first key shows the frame on the first stop; a turn past the
        // close, the last stop, leaves the frame there.
        EXPECT_EQ(talvo::test::CrawlJoined(way, " > "), talvo::test::CrawlJoined(c.stops, " > "));

        // Enter on the close, framed by turning.
        for (std::size_t step = 0; step < c.stops.size() && frames().front().what != c.stops.back(); ++step) turn(1);
        ASSERT_EQ(oneFrame("turning to the close"), c.stops.back());
        knobKey(kKnobEnter);
        EXPECT_FALSE(Shown(c.page)) << "Enter on the close ends park assist";
        deliver({{focusSignal, 0}, {statusSignal, 0}});
    }
    deliver({{"SuVandrelSptSeltnAcceptReq", 0}, {"SuVandrelSptSeltnKeepLkReq", 0}});
}

// Park assist's choice of how to park, opened from the controls home's Auto
// Park Assist tile, whose new state lays the home out again under it: by
// Enter on the framed tile, by a tap with the knob not in use, or by a tap on
// the controls opened again after the knob framed the tile. The turns stay
// on the choice: one frame, over its options, and Enter chooses the framed
// option (the module searches for that park type), not a tile of the home.
TEST_F(SampleKnobCrawl, ParkAssistOpenedFromTheHomesTileTakesTheTurns) {
    if (talvo::test::WholeRunAfterCtest()) GTEST_SKIP() << talvo::test::kRunApart;
    driver.advance(15000);
    settleAll();
    enum class Opening { Tap, TapAfterTurns, Enter };
    struct Case {
        const char* how;
        Opening opening;
    };
    const Case cases[] = {
        {"by Enter on the framed tile", Opening::Enter},
        {"by a tap on the tile with the knob not in use", Opening::Tap},
        // The home comes back where the knob left it, its frame on the tile.
        {"by a tap on the tile, on the controls opened again after the knob framed it", Opening::TapAfterTurns},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        restart();
        ASSERT_TRUE(Shown("6001"));
        const std::string tile = tileFor(plix::events::evG_Home_Apa);
        ASSERT_FALSE(tile.empty());
        if (c.opening == Opening::Tap) {
            MFC_KEYPRESS.set(false);
        } else {
            std::vector<std::string> way;
            for (int step = 0; step < 30 && (frames().empty() || frames().front().what != tile); ++step) {
                turn(1);
                way.push_back(frames().empty() ? "-" : frames().front().what);
            }
            ASSERT_EQ(oneFrame("turning to the tile"), tile) << talvo::test::CrawlJoined(way, " > ");
        }
        if (c.opening == Opening::TapAfterTurns) {
            restart();
            ASSERT_TRUE(Shown("6001"));
        }
        if (c.opening == Opening::Enter)
            knobKey(kKnobEnter);
        else
            ASSERT_TRUE(follow({"6001 " + tile}));
        ASSERT_TRUE(Shown("7001")) << "the choice of how to park, after " << tile << ": " << page();

        // Opened while the knob is in use, the choice shows its frame on
        // the first option and the first turn moves it on; opened by a tap
        // with the knob not in use, the first key shows it there.
        const bool framed = !frames().empty();
        EXPECT_EQ(framed, c.opening != Opening::Tap);
        const std::vector<std::string> stops =
            framed ? std::vector<std::string>{"img_park_right_parallel", "img_park_left_perp", "img_park_right_perp"}
                   : std::vector<std::string>{"img_park_left_parallel", "img_park_right_parallel",
                                              "img_park_left_perp"};
        std::vector<std::string> way;
        for (std::size_t step = 1; step <= stops.size(); ++step) {
            turn(1);
            way.push_back(oneFrame("clockwise step " + std::to_string(step)));
        }
        EXPECT_EQ(talvo::test::CrawlJoined(way, " > "), talvo::test::CrawlJoined(stops, " > "));
        for (int back = 0; back < (framed ? 2 : 1); ++back) turn(-1);
        ASSERT_EQ(oneFrame("counter-clockwise steps"), "img_park_right_parallel");

        // Enter chooses parallel right: the module searches for a space on the right.
        knobKey(kKnobEnter);
        EXPECT_EQ(static_cast<int>(APAWI_WrnIndReq.value()), 1) << "the module's status after Enter";
        EXPECT_FALSE(Shown("7001")) << page();
        for (const talvo::test::FocusFrame& frame : frames())
            EXPECT_NE(frame.what.rfind("home_icon_", 0), 0u) << "a frame on the home's " << frame.what;
    }
}

// A notice of park assist over its choice of how to park, come while the
// knob is in use there, holds the knob: one frame, on its X, which the turns
// and KEY DOWN keep, and Enter on it closes it as a tap does. As it goes (by Enter
// on its X, or by its time) the choice gets the frame back on its first
// option and its turns go on over its options; with park assist switched
// off (its exit hidden) KEY DOWN keeps the frame there and the turns leave
// the hidden exit out.
TEST_F(SampleKnobCrawl, ANoticeOverTheParkChoiceHoldsTheKnobAndGivesItBack) {
    if (talvo::test::WholeRunAfterCtest()) GTEST_SKIP() << talvo::test::kRunApart;
    driver.advance(15000);
    settleAll();
    // A notice has no screen logic of its own: it shows on the display.
    const auto up = [this](const char* id) { return shownIds().count(id) != 0; };
    struct Case {
        int status;
        const char* notice;
        bool byEnter;  // else by its time
        const char* keyDown;  // what KEY DOWN frames on the choice after it
        std::vector<std::string> round;  // the choice's turns after it, from its first option to its end
    };
    const std::vector<std::string> options = {"img_park_left_parallel", "img_park_right_parallel",
                                              "img_park_left_perp", "img_park_right_perp"};
    const Case cases[] = {
        {21, "7019", true, "img_apa_exit_btn",
         {"img_park_right_parallel", "img_park_left_perp", "img_park_right_perp", "img_apa_exit_btn",
          "img_apa_exit_btn"}},
        {21, "7019", false, "img_apa_exit_btn",
         {"img_park_right_parallel", "img_park_left_perp", "img_park_right_perp", "img_apa_exit_btn",
          "img_apa_exit_btn"}},
        // Park assist switched off: the exit is hidden.
        {22, "7018", false, "img_park_left_parallel",
         {"img_park_right_parallel", "img_park_left_perp", "img_park_right_perp", "img_park_right_perp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.notice) + (c.byEnter ? " closed by Enter on its X" : " gone by its time"));
        restart();
        MFC_KEYPRESS.set(false);
        deliver({{"APAWI_FcsReq", 2}, {"APAWI_WrnIndReq", 61}});
        ASSERT_TRUE(Shown("7001"));
        for (int step = 0; step < 4 && (frames().empty() || frames().front().what != options[1]); ++step) turn(1);
        ASSERT_EQ(oneFrame("turning on the choice"), options[1]);

        deliver({{"APAWI_FcsReq", 2}, {"APAWI_WrnIndReq", c.status}});
        settleKnob();  // the chart shows its notice a step after the status
        ASSERT_TRUE(up(c.notice)) << page();
        EXPECT_EQ(oneFrame("the notice came"), "img_close");
        turn(1);
        EXPECT_EQ(oneFrame("a clockwise step"), "img_close");
        turn(-1);
        EXPECT_EQ(oneFrame("a counter-clockwise step"), "img_close");
        knobKey(kKnobDown);
        EXPECT_EQ(oneFrame("KEY DOWN"), "img_close");
        ASSERT_TRUE(up(c.notice));

        if (c.byEnter) {
            knobKey(kKnobEnter);
        } else {
            driver.advance(3500);
            settleAll();
        }
        ASSERT_FALSE(up(c.notice)) << page();
        ASSERT_TRUE(Shown("7001")) << page();
        EXPECT_EQ(oneFrame("the notice went"), options[0]);
        // KEY DOWN, pressed until the frame stays (the choice's first key
        // only shows its frame).
        for (int press = 0; press < 3; ++press) knobKey(kKnobDown);
        EXPECT_EQ(oneFrame("KEY DOWN"), c.keyDown);
        // Back to the first option, then on to the last stop, which stays.
        for (int step = 0; step < 6 && (frames().empty() || frames().front().what != options[0]); ++step) turn(-1);
        ASSERT_EQ(oneFrame("turning to the first option"), options[0]);
        std::vector<std::string> way;
        for (std::size_t step = 1; step <= c.round.size(); ++step) {
            turn(1);
            way.push_back(oneFrame("clockwise step " + std::to_string(step)));
        }
        EXPECT_EQ(talvo::test::CrawlJoined(way, " > "), talvo::test::CrawlJoined(c.round, " > "));
        deliver({{"APAWI_FcsReq", 0}, {"APAWI_WrnIndReq", 0}});
    }
}

}  // namespace

// Park assist's instruction to drive on (the module's status 2) by the
// knob: Enter on its back arrow goes back to the choice of the space, which
// shows one frame at once (on its first park type: the module brought the
// instruction, no Enter on a type), not hidden under the types' looks.
TEST_F(SampleKnobCrawl, BackFromAParkInstructionFramesTheChoiceOfTheSpace) {
    if (talvo::test::WholeRunAfterCtest()) GTEST_SKIP() << talvo::test::kRunApart;
    MFC_KEYPRESS.set(false);
    deliver({{"APAWI_FcsReq", 2}, {"APAWI_WrnIndReq", 61}});
    deliver({{"APAWI_FcsReq", 2}, {"APAWI_WrnIndReq", 2}});
    ASSERT_TRUE(Shown("7006"));
    turn(1);
    ASSERT_EQ(oneFrame("the first turn"), "img_apa_back_btn");
    knobKey(kKnobEnter);
    ASSERT_TRUE(Shown("7038")) << page();
    EXPECT_EQ(oneFrame("Enter on the back arrow"), "img_park_left_parallel");
    deliver({{"APAWI_FcsReq", 0}, {"APAWI_WrnIndReq", 0}});
}
