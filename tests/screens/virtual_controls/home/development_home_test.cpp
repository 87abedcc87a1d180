// The development home screen: its buttons open the apps through the
// Android-message path with whole four-byte messages, and the climate button
// raises the climate bar that the front zones and the display call for; the
// first show opens the virtual controls and "Widgets" shows the widget bench.

#include "screens/virtual_controls/home/development_home.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plix/screen/screen_base.h"
#include "plix/screen/rhmi_api.h"
#include "support/calibration_setup.h"
#include "support/fake_rhmi.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"
#include "support/model_event_log.h"
#include "vehicle/link/app_channel_messages.h"

namespace {

using Texts = std::vector<std::string>;

class DevelopmentHome : public talvo::test::CalibrationFolderTest {
protected:
    void SetUp() override {
        CalibrationFolderTest::SetUp();
        plix::BindableScreenLogic::onScreenShown("70000");
    }
    void TearDown() override {
        plix::BindableScreenLogic::onScreenHidden("70000");
        vz::csm::ResetAppChannelServices();
        talvo::test::DrainMainLoop();
        CalibrationFolderTest::TearDown();
    }
    static void press(int eventId) {
        plix::ScreenBase::dispatchUserInput("70000", "", std::to_string(eventId));
        talvo::test::DrainMainLoop();
    }

    vz::csm::ics_development_home home;
};

TEST_F(DevelopmentHome, AppButtonsHandTheWholeOpenMessageToTheAndroidPath) {
    struct Case {
        int eventId;
        const char* bytes;
        const char* opened;
    };
    for (const Case& c : {Case{21206, "1, 1, 0, 0", "Open RVC App"}, Case{21212, "1, 1, 1, 0", "Open APA App"},
                          Case{21213, "1, 1, 2, 0", "Open VC App"}}) {
        SCOPED_TRACE(c.eventId);
        talvo::test::LogCapture capture;
        press(c.eventId);
        EXPECT_TRUE(capture.containsSubstring(std::string("AndroidMessage_3 = ] ") + c.bytes));
        EXPECT_TRUE(capture.containsSubstring(std::string("[AndroidMessage] ") + c.opened));
        EXPECT_FALSE(capture.containsSubstring("shorter than 4 bytes"));
    }
}

TEST_F(DevelopmentHome, TheClimateButtonOpensTheBarOfTheZonesAndDisplay) {
    struct Case {
        const char* zones;
        int displayType;
        Texts events;
    };
    const Case cases[] = {
        {"2", 3, {"21307"}}, {"2", 4, {"21307"}}, {"2", 14, {"21307"}}, {"2", 5, {"21215"}},
        {"2", 9, {}},        {"1", 9, {"21284"}}, {"1", 5, {"21284"}},  {"3", 5, {}},
        {nullptr, 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zones ? c.zones : "absent") + " " + std::to_string(c.displayType));
        table().clearCache();
        write("vehicle.override",
              c.zones ? QByteArray("KeHVC_Cnt_CfgNumOfFrontZones:") + c.zones + "\n" : QByteArray());
        const int type = c.displayType;
        vz::csm::AppChannelServices().displayType = [type] { return type; };
        talvo::test::ModelEventLog model;
        talvo::test::LogCapture capture;
        press(21215);
        EXPECT_EQ(model.events, c.events);
        EXPECT_TRUE(capture.containsSubstring("[SusdController] processAnimHandlerMessage Zone info, " +
                                              std::string(c.zones ? c.zones : "0")));
    }
    // Other ids are dropped.
    talvo::test::ModelEventLog model;
    press(27634);
    EXPECT_TRUE(model.events.empty());
}

// The climate button is drawn usable where it raises a climate bar and
// greyed where the zones and the display call for none (the sample car: two
// front zones on display type 7).
TEST_F(DevelopmentHome, TheClimateButtonIsGreyedWhereItRaisesNoBar) {
    talvo::test::FakeRhmi fake;
    SetRhmiApi(&fake, false);
    struct Case {
        const char* zones;
        int displayType;
        const char* picture;
    };
    const Case cases[] = {
        {"2", 7, "btn_disabled.png"}, {"2", 9, "btn_disabled.png"}, {"3", 5, "btn_disabled.png"},
        {"2", 5, "btn_normal.png"},   {"2", 3, "btn_normal.png"},   {"1", 7, "btn_normal.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zones) + " " + std::to_string(c.displayType));
        table().clearCache();
        write("vehicle.override", QByteArray("KeHVC_Cnt_CfgNumOfFrontZones:") + c.zones + "\n");
        const int type = c.displayType;
        vz::csm::AppChannelServices().displayType = [type] { return type; };
        fake.clearCalls();
        plix::BindableScreenLogic::onScreenHidden("70000");
        plix::BindableScreenLogic::onScreenShown("70000");
        talvo::test::DrainMainLoop();
        std::vector<std::string> drawn;
        for (const std::string& call : fake.callsTo("setImageURL"))
            if (call.rfind("img_home_climate,", 0) == 0) drawn.push_back(call);
        EXPECT_EQ(drawn, Texts{std::string("img_home_climate, ") + c.picture + ", 0, 0"});
    }
    SetRhmiApi(nullptr, false);
}

}  // namespace

namespace {

// The first show (at the model's start) opens the virtual controls as the
// Android side would; showing the screen again opens nothing.
TEST_F(DevelopmentHome, OnlyTheFirstShowOpensTheVirtualControls) {
    vz::csm::ics_development_home fresh;
    {
        talvo::test::LogCapture capture;
        plix::BindableScreenLogic::onScreenHidden("70000");
        plix::BindableScreenLogic::onScreenShown("70000");
        talvo::test::DrainMainLoop();
        EXPECT_EQ(capture.countContaining("[AndroidMessage] Open VC App"), 1) << "the fresh screen's first show only";
    }
    talvo::test::LogCapture capture;
    plix::BindableScreenLogic::onScreenHidden("70000");
    plix::BindableScreenLogic::onScreenShown("70000");
    talvo::test::DrainMainLoop();
    EXPECT_FALSE(capture.containsSubstring("Open VC App"));
}

// "Widgets" shows the widget bench and, pressed again, hides it; the bench's
// own close X hides it too, and "Widgets" shows it again after that.
TEST_F(DevelopmentHome, TheWidgetsButtonShowsAndHidesTheBench) {
    struct Press {
        const char* screen;  // the strip's button or the bench's close X
        bool shown;
    };
    for (const Press& press : {Press{"70000", true}, Press{"70000", false}, Press{"70000", true},
                               Press{"70010", false}, Press{"70000", true}}) {
        SCOPED_TRACE(std::string(press.screen) + (press.shown ? " shows" : " hides"));
        plix::ScreenBase::dispatchUserInput(press.screen, "", "WidgetBench");
        talvo::test::DrainMainLoop();
        EXPECT_EQ(home.benchShown(), press.shown);
        // The renderer shows the bench's screen as asked.
        if (press.shown)
            plix::BindableScreenLogic::onScreenShown("70010");
        else
            plix::BindableScreenLogic::onScreenHidden("70010");
    }
    plix::BindableScreenLogic::onScreenHidden("70010");
}

}  // namespace
