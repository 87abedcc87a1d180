// The conversation-enhance, rear-control-lock and power-assist-steps
// settings through the framework's show and event dispatch: the highlights
// and focus rotary focus mode draws, where the keys move the focus, what the
// option events send, and the running boards' setting copied on every report.
// The rear lock's record to the rear console is covered with the safety page,
// which sends the same record (safety_test.cpp); here it fails for want of a
// console and says so.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hmi/controller/zerm.h"
#include "plix/binding/pool_actions.h"
#include "plix/binding/pools/pools_group3.h"
#include "../rotary_fixture.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/safety/conversation_enhance.h"
#include "screens/virtual_controls/settings/power_assist_steps.h"
#include "screens/virtual_controls/safety/rear_control_lock.h"
#include "screens/virtual_controls/base/request_service_setup.h"
#include "support/log_capture.h"

namespace {

using talvo::test::Set;
using talvo::test::Texts;

class SafetySettings : public talvo::test::RotaryFixture {
protected:
    void SetUp() override {
        RotaryFixture::SetUp();
        // What the screens raise through the framework reaches the statecharts.
        InstallScreenEventHook();
        vz::csm::InstallEventActionHandler();
    }
    void TearDown() override {
        RnngBrdManDplyCstSetSelbl.set(false);
        RotaryFixture::TearDown();
        plix::SetScreenEventHook(nullptr);
        SetOutletsActionEventHandler(nullptr);
    }

    vz::csm::ics_virtual_controls_conversation_enhance conversation;
    vz::csm::ics_virtualcontrols_rear_control_lock rearLock;
    vz::csm::ics_virtualcontrols_power_assist_steps powerAssist;
};

TEST_F(SafetySettings, RotaryFocusModeDrawsTheHighlightsAndTheFocus) {
    struct Case {
        const char* name;
        bool mfc;
        bool mode;
        Texts drawn;
    };
    const Case cases[] = {
        {"in rotary focus mode", true, true,
         {"setWidgetAlpha(img_off_mfc, 100)", "setWidgetAlpha(img_on_mfc, 100)", "setFocus(6161, 1, 1)"}},
        {"out of it", true, false,
         {"setWidgetAlpha(img_off_mfc, 0)", "setWidgetAlpha(img_on_mfc, 0)", "setFocus(6161, 0, 0)"}},
        {"no rotary controller", false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MFC_ENABLED.set(c.mfc);
        MFC_KEYPRESS.set(c.mode);
        drawn();
        show("6161");
        EXPECT_EQ(drawn(), c.drawn);
        hide("6161");
    }
    // Losing and regaining rotary focus mode while shown.
    MFC_ENABLED.set(true);
    show("6162");
    drawn();
    MFC_KEYPRESS.set(false);
    EXPECT_EQ(drawn().back(), "setFocus(6162, 0, 0)");
    MFC_KEYPRESS.set(true);
    EXPECT_EQ(drawn().back(), "setFocus(6162, 1, 1)");
}

TEST_F(SafetySettings, UpAndDownLeaveTheOptionsAndTheNextRotationComesBack) {
    show("6162");
    struct Step {
        int key;
        Texts focus;  // the setFocus calls it makes
    };
    const Step steps[] = {
        {21218, {"setFocus(6162, 2, 1)"}},
        {21224, {"setFocus(6162, 1, 1)"}},
        {21224, {}},  // a second rotation changes nothing
        {21219, {"setFocus(6162, 2, 2)"}},
        {21225, {"setFocus(6162, 1, 2)"}},
        {21225, {}},
        {21222, {}},  // Back is ignored
    };
    drawn();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.key);
        event("6162", s.key);
        EXPECT_EQ(drawn(), s.focus);
    }
    // Left returns to the safety page; Right, Enter and the other screen's
    // options go to the statecharts.
    modelEvents();
    for (int key : {21221, 21220, 21223, 27842}) event("6162", key);
    EXPECT_EQ(modelEvents(), (Texts{"27841", "21220", "21223", "27842"}));
}

TEST_F(SafetySettings, TheOptionsSendTheirRequests) {
    talvo::test::LogCapture log;
    show("6161");
    show("6162");
    struct Case {
        const char* screen;
        int eventId;
        Texts sent;
    };
    const Case cases[] = {
        {"6161", 27842, {"1570=6"}},  // the amplifier code without "AMP_Identifier" 1
        {"6161", 27843, {"1570=0"}},
        {"6162", 27846, {}},
        {"6162", 27845, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.eventId);
        take();
        event(c.screen, c.eventId);
        EXPECT_EQ(take(), c.sent);
        EXPECT_EQ(ticksUntilSent(30), -1) << "the request stands";
    }
    // No rear console is connected: each record fails and says so.
    EXPECT_EQ(log.count("[ics_virtualcontrols_rear_control_lock] k_rear_lock_control failed , 0"), 2u);
    EXPECT_TRUE(log.contains("[ics_virtualcontrols_rear_control_lock] onEvent event_id:: , 27846"));
}

TEST_F(SafetySettings, TheFirstKeyAfterAPopUpReturnedTheFocusActs) {
    show("6161");
    MFC_KEYPRESS.set(false);
    MFC_KEYPRESS.set(true);
    drawn();
    event("6161", 21218);
    EXPECT_EQ(drawn(), Texts{"setFocus(6161, 2, 1)"});
}

TEST_F(SafetySettings, TheRunningBoardSettingIsCopiedOnEveryReport) {
    show("6163");
    EXPECT_EQ(drawn(), (Texts{"setImageURL(img_power_assist, 11/controls_icn_power_assist_steps_normal.png, 0, 0)"}));
    struct Case {
        int reported;
        int shown;
    };
    for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{3, 0}, Case{7, 0}, Case{0, 0}, Case{2, 2}}) {
        SCOPED_TRACE(c.reported);
        Set(RnngBrdAutoDplyCstCurrSetVal, c.reported);
        EXPECT_EQ(static_cast<int>(Data_POWER_ASSIST_AUTO_DEPLOY_SETTING.value()), c.shown);
    }
    // The same report again still copies it.
    Set(Data_POWER_ASSIST_AUTO_DEPLOY_SETTING, 0);
    Set(RnngBrdAutoDplyCstCurrSetVal, 2);
    EXPECT_EQ(static_cast<int>(Data_POWER_ASSIST_AUTO_DEPLOY_SETTING.value()), 2);
    hide("6163");
    Set(RnngBrdAutoDplyCstCurrSetVal, 1);
    EXPECT_EQ(static_cast<int>(Data_POWER_ASSIST_AUTO_DEPLOY_SETTING.value()), 2);
}

// The power-assist steps show the knob's frame only while the knob is in use:
// none when opened after a touch, on the first option when a key brings the
// knob into use (that key, a turn or Enter, only shows it there and sends
// nothing), and at once when a pop-up that held the knob gives it back (the
// next key acts).
TEST_F(SafetySettings, ThePowerAssistStepsFrameFollowsTheKnobsUse) {
    struct Case {
        const char* name;
        bool fromPopup;  // the knob given back by a pop-up that held it
        int firstEvent;  // what the first key raises on the page
        Texts firstDrawn, firstSent;
    };
    const Case cases[] = {
        {"a turn brings the knob into use", false, 21224, {"setFocus(6163, 1, 1)"}, {}},
        {"Enter on Deploy brings the knob into use", false, 27851, {"setFocus(6163, 1, 1)"}, {}},
        {"a pop-up gives the knob back, then Enter on Deploy", true, 27851, {}, {"3674=2"}},
    };
    RnngBrdManDplyCstSetSelbl.set(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MFC_KEYPRESS.set(false);
        drawn();
        show("6163");
        EXPECT_EQ(drawn(), (Texts{"setImageURL(img_power_assist, 11/controls_icn_power_assist_steps_normal.png, 0, 0)",
                                  "setFocus(6163, 0, 0)"}));
        DIALOG_MFC_KEYPRESS.set(c.fromPopup);
        MFC_KEYPRESS.set(true);
        DIALOG_MFC_KEYPRESS.set(false);
        EXPECT_EQ(drawn(), Texts{"setFocus(6163, 1, 1)"});
        vz::csm::VDataHelper::getInstance().ClearScreenTimer();
        take();
        event("6163", c.firstEvent);
        EXPECT_EQ(drawn(), c.firstDrawn);
        EXPECT_EQ(take(), c.firstSent);
        // The next key acts as ever.
        vz::csm::VDataHelper::getInstance().ClearScreenTimer();
        event("6163", 27852);
        EXPECT_EQ(take(), Texts{"3674=1"});
        hide("6163");
    }
}

TEST_F(SafetySettings, TheRunningBoardEvents) {
    show("6163");
    struct Case {
        const char* name;
        int eventId;
        bool selectable;
        Texts sent;
        Texts events;
    };
    const Case cases[] = {
        {"automatic off", 27849, false, {"3664=1"}, {}},
        {"automatic on", 27850, false, {"3664=2"}, {}},
        {"deploy", 27851, true, {"3674=2"}, {}},
        {"stow", 27852, true, {"3674=1"}, {}},
        {"deploy, not selectable", 27851, false, {}, {"27848"}},
        {"stow, not selectable", 27852, false, {}, {"27848"}},
        {"any other", 21223, true, {}, {"21223"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RnngBrdManDplyCstSetSelbl.set(c.selectable);
        vz::csm::VDataHelper::getInstance().ClearScreenTimer();
        take();
        modelEvents();
        event("6163", c.eventId);
        EXPECT_EQ(take(), c.sent);
        EXPECT_EQ(modelEvents(), c.events);
    }
    // The requests are pulses: the "no action" value follows.
    take();
    event("6163", 27850);
    take();
    EXPECT_EQ(ticksUntilSent(), 12);
    EXPECT_EQ(take(), Texts{"3664=0"});
}

}  // namespace
