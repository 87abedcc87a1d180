// The task-light split and request rules, and the lights' dialogs through
// the framework's show and event dispatch: the requests and events their
// options raise, the focus their keys move, the headlight reminder's store,
// the automatic dismissal of the headlights question and the menu's time-out.

#include "screens/virtual_controls/lights/lights_dialogs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/persistant_data.h"
#include "../rotary_fixture.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"
#include "support/temp_dir.h"

namespace {

using talvo::test::Set;
using talvo::test::Texts;
using namespace vz::csm;

std::string FileText(const char* name) {
    std::ifstream in(name);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class LightsDialogs : public talvo::test::RotaryFixture {
protected:
    void SetUp() override {
        RotaryFixture::SetUp();
        for (auto* item : {&LeftTaskLightOn, &RightTaskLightOn, &HeadlightSelection, &HeadlightReminder})
            keep(*item);
        keep(VCTLS_CurrSeltnVal);
        keep(VCTLS_UsrCtlAllwd);
        keep(VCDLS_DomeDftAval);
        keep(DomeDefaultSelection);
        keep(DomeAutoAvailable);
        keep(FTPP_HdPrkLmpsCurrSeltnValAuth);
        keep(Data_IS_OVERLAY);
        keep(PopupScreenId);
        keep(Data_HEADLIGHTS_DIALOG_DISMISSED);
        keep(Data_HEADLIGHT_MENU_SHOWN);
        keep(Data_TICK_240MS);
        mRestore.push_back([] { ControlsActive.set(true); });
        LeftTaskLightOn.set(0);
        RightTaskLightOn.set(0);
        Set(VCTLS_CurrSeltnVal, 0);
    }
    void TearDown() override {
        for (const std::string& id : std::vector<std::string>(shownIds)) hide(id);
        for (auto it = mRestore.rbegin(); it != mRestore.rend(); ++it) (*it)();
        RotaryFixture::TearDown();
    }
    template <typename Item>
    void keep(Item& item) {
        const auto value = item.value();
        mRestore.push_back([&item, value] { item.set(value); });
    }
    void showFresh(const char* id) {
        show(id);
        drawn();
        take();
        modelEvents();
    }
    // What the vehicle receives, each request's "no action" included.
    Texts requestsAfterHold() {
        tick(13);
        return take();
    }

    // The reminder store lives in the working directory.
    talvo::test::ScopedTempDir dir;

private:
    std::vector<std::function<void()>> mRestore;
};

// --- Task lights -------------------------------------------------------------------

TEST_F(LightsDialogs, TheTaskLightSplitAndItsRequestRules) {
    struct Case {
        int selection;
        int left, right;       // the items after the split
        const char* leftSends;   // the left option's request ("" none)
        const char* rightSends;
    };
    const Case cases[] = {
        {1, 1, 1, "5136=3", "5136=2"},
        {2, 1, 0, "5136=4", "5136=1"},
        {3, 0, 1, "5136=1", "5136=4"},
        {4, 0, 0, "5136=2", "5136=3"},
        {7, 0, 0, "", ""},
        // Not reported: the items keep their values and the rules start from
        // what they show, so a fresh start switches only the pressed lamp.
        {0, 0, 0, "5136=2", "5136=3"},
    };
    TaskLight light;
    light.start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selection);
        Set(VCTLS_CurrSeltnVal, c.selection);
        EXPECT_EQ(LeftTaskLightOn.value(), c.left);
        EXPECT_EQ(RightTaskLightOn.value(), c.right);
        ToggleLeftTaskLight();
        EXPECT_EQ(take(), c.leftSends[0] != '\0' ? Texts{c.leftSends} : Texts{});
        VDataHelper::getInstance().ClearScreenTimer();
        ToggleRightTaskLight();
        EXPECT_EQ(take(), c.rightSends[0] != '\0' ? Texts{c.rightSends} : Texts{});
        VDataHelper::getInstance().ClearScreenTimer();
    }
    // Unreported after the right lamp was seen on: the items stay, and Left
    // On keeps the right lamp on.
    Set(VCTLS_CurrSeltnVal, 3);
    Set(VCTLS_CurrSeltnVal, 0);
    EXPECT_EQ(RightTaskLightOn.value(), 1);
    ToggleLeftTaskLight();
    EXPECT_EQ(take(), Texts{"5136=1"});
    light.stop();
    Set(VCTLS_CurrSeltnVal, 1);
    EXPECT_EQ(LeftTaskLightOn.value(), 0);
}

TEST_F(LightsDialogs, TheTaskLightsDialog) {
    ics_virtualcontrols_task_lights dialog;
    Set(VCTLS_CurrSeltnVal, 1);
    show("6027");
    EXPECT_EQ(drawn(), (Texts{"setWidgetAlpha(img_off_mfc, 100)", "setWidgetAlpha(img_on_mfc, 100)",
                              "setFocus(6027, 1, 1)"}));
    EXPECT_EQ(LeftTaskLightOn.value(), 1);
    event("6027", 27693);
    EXPECT_EQ(requestsAfterHold(), (Texts{"5136=3", "5136=0"}));
    event("6027", 27696);
    EXPECT_EQ(requestsAfterHold(), (Texts{"5136=2", "5136=0"}));
    Set(VCTLS_UsrCtlAllwd, 1);
    event("6027", 27693);
    event("6027", 27696);
    EXPECT_EQ(take(), Texts{});
    EXPECT_EQ(modelEvents(), (Texts{"27733", "27733"}));
    ControlsActive.set(false);
    for (int key : {21219, 21225, 21222, 21220, 21223, 21221}) event("6027", key);
    EXPECT_EQ(drawn(), (Texts{"setFocus(6027, 2, 3)", "setFocus(6027, 1, 2)"}));
    EXPECT_EQ(modelEvents(), (Texts{"21223", "27604"}));
    hide("6027");
    Set(VCTLS_CurrSeltnVal, 4);
    EXPECT_EQ(LeftTaskLightOn.value(), 1);
}

// --- Dome light --------------------------------------------------------------------

TEST_F(LightsDialogs, TheDomeLightDialogComputesAutoWhileShown) {
    ics_virtualcontrols_dome_light dialog;
    Set(VCDLS_DomeDftAval, 0);
    DomeAutoAvailable.set(true);
    show("6019");
    EXPECT_FALSE(DomeAutoAvailable.value());
    EXPECT_EQ(drawn(), (Texts{"setWidgetAlpha(img_auto_mfc, 0)", "setWidgetAlpha(img_off_mfc, 100)",
                              "setWidgetAlpha(img_on_mfc, 100)", "setWidgetAlpha(img_auto_mfc, 0)",
                              "setFocus(6019, 1, 1)"}));
    event("6019", 21218);
    event("6019", 21225);
    EXPECT_EQ(drawn(), (Texts{"setFocus(6019, 2, 1)", "setFocus(6019, 1, 2)"}));
    Set(VCDLS_DomeDftAval, 1);
    EXPECT_TRUE(DomeAutoAvailable.value());
    EXPECT_EQ(drawn(), Texts{"setWidgetAlpha(img_auto_mfc, 100)"});
    event("6019", 21218);
    event("6019", 21225);
    EXPECT_EQ(drawn(), (Texts{"setFocus(6019, 2, 1)", "setFocus(6019, 1, 3)"}));
    // After hide the computation is gone and the item keeps its value.
    hide("6019");
    Set(VCDLS_DomeDftAval, 0);
    EXPECT_TRUE(DomeAutoAvailable.value());
    // Shown again, it is computed again, without the "already set" error.
    talvo::test::LogCapture log;
    show("6019");
    EXPECT_FALSE(DomeAutoAvailable.value());
    EXPECT_EQ(log.countContaining("Depends Binding already set"), 0);
}

TEST_F(LightsDialogs, TheDomeLightDialogsOptionsAndKeys) {
    ics_virtualcontrols_dome_light dialog;
    showFresh("6019");
    event("6019", 27632);
    EXPECT_EQ(requestsAfterHold(), (Texts{"set 25 {4952=1}", "set 25 {}"}));
    event("6019", 27631);
    EXPECT_EQ(requestsAfterHold(), (Texts{"set 25 {4952=2}", "set 25 {}"}));
    for (int selection : {1, 2, 0}) {
        SCOPED_TRACE(selection);
        DomeDefaultSelection.set(selection);
        event("6019", 27630);
        EXPECT_EQ(requestsAfterHold(),
                  (Texts{selection == 1 ? "set 25 {4951=1}" : "set 25 {4951=2}", "set 25 {}"}));
    }
    for (int key : {21222, 21220, 21223, 21221}) event("6019", key);
    EXPECT_EQ(modelEvents(), (Texts{"21222", "21220", "21223", "27604"}));
}

// --- Headlights --------------------------------------------------------------------

TEST_F(LightsDialogs, TheHeadlightReminderIsStoredAndRestored) {
    struct Case {
        const char* name;
        const char* stored;  // null: no store
        int reminder;
        const char* file;  // after construction
    };
    const Case cases[] = {
        {"first start", nullptr, 1, "HeadLight_Reminder=1,"},
        {"stored off", "HeadLight_Reminder=0,", 0, "HeadLight_Reminder=0,"},
        {"stored on", "HeadLight_Reminder=1,", 1, "HeadLight_Reminder=1,"},
        {"malformed value", "HeadLight_Reminder=yes,", 1, "HeadLight_Reminder=1,"},
        {"beyond the int range: refused, not wrapped", "HeadLight_Reminder=99999999999,", 1,
         "HeadLight_Reminder=1,"},
        {"no key counts as empty", "Other=1,", 0, "HeadLight_Reminder=0,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove("HeadLights_Reminder");
        if (c.stored != nullptr) std::ofstream("HeadLights_Reminder") << c.stored;
        HeadlightReminder.set(c.reminder == 0 ? 1 : 0);
        ics_virtualcontrols_headlights dialog;
        EXPECT_EQ(HeadlightReminder.value(), c.reminder);
        EXPECT_EQ(FileText("HeadLights_Reminder"), c.file);
    }
    // A stored value that the item already has is not written again.
    std::ofstream("HeadLights_Reminder") << "HeadLight_Reminder=00,";
    HeadlightReminder.set(0);
    {
        ics_virtualcontrols_headlights dialog;
        EXPECT_EQ(FileText("HeadLights_Reminder"), "HeadLight_Reminder=00,");
    }
    // Toggled in two showings, both changes are saved; hiding keeps the save.
    ics_virtualcontrols_headlights dialog;
    showFresh("6020");
    event("6020", 27753);
    EXPECT_EQ(FileText("HeadLights_Reminder"), "HeadLight_Reminder=1,");
    hide("6020");
    showFresh("6020");
    event("6020", 27753);
    EXPECT_EQ(FileText("HeadLights_Reminder"), "HeadLight_Reminder=0,");
    hide("6020");
    // The peer's reminder message reaches the store while the dialog is hidden.
    Data_HEADLIGHTS_STATUS.set(1);
    EXPECT_EQ(FileText("HeadLights_Reminder"), "HeadLight_Reminder=1,");
}

// A factory reset, raised on the service's thread, turns the reminder on
// again and stores it so, as a new vehicle has it; a reminder that cannot be
// stored is named with its file and the reason.
TEST_F(LightsDialogs, AFactoryResetTurnsTheHeadlightReminderOnAndAFailedStoreIsNamed) {
    std::ofstream("HeadLights_Reminder") << "HeadLight_Reminder=0,";
    HeadlightReminder.set(0);
    ics_virtualcontrols_headlights dialog;
    ASSERT_EQ(HeadlightReminder.value(), 0);
    std::thread([] {
        Data_FACTORY_RESET_EVENT.invokeCallBacks();
        Data_FACTORY_RESET_EVENT.invokeNoDataChangeCallBacks();
    }).join();
    talvo::test::DrainMainLoop();
    EXPECT_EQ(HeadlightReminder.value(), 1);
    EXPECT_EQ(FileText("HeadLights_Reminder"), "HeadLight_Reminder=1,");

    std::filesystem::remove("HeadLights_Reminder");
    std::filesystem::create_directories("HeadLights_Reminder/kept");
    talvo::test::LogCapture log;
    HeadlightReminder.set(0);
    EXPECT_TRUE(log.contains(
        "[ics_virtualcontrols_headlights] k_headLights_data failed, HeadLights_Reminder, Is a directory"));
    std::filesystem::remove_all("HeadLights_Reminder");
}

// The reminder written at construction replaces a file whose content the
// restore could not take whole only after the file is kept beside it.
TEST_F(LightsDialogs, AReminderFileNotReadWholeIsKeptBeforeItIsReplaced) {
    const struct {
        const char* stored;
        bool kept;
    } cases[] = {{"HeadLight_Reminder=yes,", true},
                 {"HeadLight_Reminder=99999999999,", true},
                 {"HeadLight_Reminder=0,Other=1,", true},
                 {"Other=1,", true},
                 {"HeadLight_Reminder=0", true},
                 {"HeadLight_Reminder=0,", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        std::remove("HeadLights_Reminder.bak");
        std::ofstream("HeadLights_Reminder") << c.stored;
        HeadlightReminder.set(7);  // none that a file gives: the restore writes the file
        ics_virtualcontrols_headlights dialog;
        EXPECT_EQ(FileText("HeadLights_Reminder").rfind("HeadLight_Reminder=", 0), 0u);
        EXPECT_EQ(FileText("HeadLights_Reminder.bak"), c.kept ? c.stored : "");
    }
}

TEST_F(LightsDialogs, TheHeadlightsDialogsOptionsKeysAndFocus) {
    ics_virtualcontrols_headlights dialog;
    show("6020");
    EXPECT_EQ(drawn(), (Texts{"setWidgetAlpha(img_off_mfc, 100)", "setWidgetAlpha(img_auto_mfc, 100)",
                              "setWidgetAlpha(img_parking_mfc, 100)", "setWidgetAlpha(img_on_mfc, 100)",
                              "setWidgetAlpha(img_remider_mfc, 100)", "setFocus(6020, 1, 1)"}));
    take();
    const struct {
        int event;
        const char* request;
    } options[] = {{27643, "set 7 {1562=2}"}, {27645, "set 7 {1562=4}"}, {27647, "set 7 {1562=3}"}};
    for (const auto& option : options) {
        event("6020", option.event);
        EXPECT_EQ(requestsAfterHold(), (Texts{option.request, "set 7 {}"}));
    }
    // Off only asks for the confirmation.
    event("6020", 27644);
    EXPECT_EQ(requestsAfterHold(), Texts{});
    EXPECT_EQ(modelEvents(), Texts{"27710"});
    // Only modes 1 to 4 are copied here.
    for (int value : {4, 0, 5, 6, 7}) Set(FTPP_HdPrkLmpsCurrSeltnValAuth, value);
    EXPECT_EQ(HeadlightSelection.value(), 4);
    // Keys.
    ControlsActive.set(false);
    for (int key : {21219, 21225, 21218, 21224, 21224, 21222, 21220, 21221, 21223}) event("6020", key);
    EXPECT_EQ(drawn(), (Texts{"setFocus(6020, 2, 3)", "setFocus(6020, 1, 5)", "setFocus(6020, 2, 1)",
                              "setFocus(6020, 1, 1)"}));
    EXPECT_EQ(modelEvents(), (Texts{"27604", "21223"}));
    // Out of rotary mode the twins hide and the focus leaves.
    MFC_KEYPRESS.set(false);
    EXPECT_EQ(drawn(), (Texts{"setWidgetAlpha(img_off_mfc, 0)", "setWidgetAlpha(img_auto_mfc, 0)",
                              "setWidgetAlpha(img_parking_mfc, 0)", "setWidgetAlpha(img_on_mfc, 0)",
                              "setWidgetAlpha(img_remider_mfc, 0)", "setFocus(6020, 0, 0)"}));
    EXPECT_TRUE(dialog.focusPending());
}

// --- The headlights-off confirmation and the headlights question ---------------------

TEST_F(LightsDialogs, TheHeadlightsOffConfirmation) {
    ics_virtualcontrols_lights_headlights_dialog dialog;
    show("6039");
    EXPECT_EQ(drawn(), Texts{"setFocus(6039, 0, 0)"});
    DIALOG_MFC_KEYPRESS.set(true);
    DIALOG_MFC_KEYPRESS.set(true);
    EXPECT_EQ(drawn(), (Texts{"setFocus(6039, 1, 1)", "setFocus(6039, 1, 1)"}));
    for (int id : {27649, 27648, 21224}) event("6039", id);
    EXPECT_EQ(requestsAfterHold(), (Texts{"set 7 {1562=1}", "set 7 {}"}));
    EXPECT_EQ(modelEvents(), (Texts{"27649", "27648", "21224"}));
    hide("6039");
    MFC_ENABLED.set(false);
    show("6039");
    DIALOG_MFC_KEYPRESS.set(false);
    EXPECT_EQ(drawn(), Texts{});
}

TEST_F(LightsDialogs, TheHeadlightsQuestionCountsClosingUnansweredAsADismissal) {
    ics_virtualcontrols_headlights_smart_controls dialog;
    DIALOG_MFC_KEYPRESS.set(true);
    // Hidden without any event: dismissed, and the Android side is told.
    Data_HEADLIGHTS_DIALOG_DISMISSED.set(false);
    Data_HEADLIGHTS_STATUS.set(1);
    show("6055");
    EXPECT_EQ(drawn(), Texts{"setFocus(6055, 1, 1)"});
    peer.clear();
    talvo::test::LogCapture log;
    hide("6055");
    talvo::test::DrainMainLoop();
    EXPECT_TRUE(Data_HEADLIGHTS_DIALOG_DISMISSED.value());
    EXPECT_EQ(Data_HEADLIGHTS_STATUS.value(), 0);
    EXPECT_EQ(peer.sent().size(), 1u);
    // Not display type 12: no message to the front controls, nothing logged.
    EXPECT_EQ(log.countContaining("k_headlights_status"), 0);
    // Any event first, a rotary key too, and hiding sends nothing.
    Data_HEADLIGHTS_STATUS.set(1);
    show("6055");
    event("6055", 21224);
    EXPECT_EQ(modelEvents(), Texts{"21224"});
    peer.clear();
    hide("6055");
    talvo::test::DrainMainLoop();
    EXPECT_EQ(Data_HEADLIGHTS_STATUS.value(), 1);
    EXPECT_TRUE(peer.sent().empty());
    // Turn on: not dismissed, the status kept, the auto request sent, the
    // answer passed on.
    show("6055");
    event("6055", 27865);
    EXPECT_FALSE(Data_HEADLIGHTS_DIALOG_DISMISSED.value());
    EXPECT_EQ(Data_HEADLIGHTS_STATUS.value(), 1);
    EXPECT_EQ(requestsAfterHold(), (Texts{"set 7 {1562=2}", "set 7 {}"}));
    EXPECT_EQ(modelEvents(), Texts{"27865"});
    // Dismiss.
    event("6055", 27864);
    EXPECT_TRUE(Data_HEADLIGHTS_DIALOG_DISMISSED.value());
    EXPECT_EQ(Data_HEADLIGHTS_STATUS.value(), 0);
    EXPECT_EQ(modelEvents(), Texts{"27864"});
}

// --- The headlight-mode menu ----------------------------------------------------------

TEST_F(LightsDialogs, TheHeadlightMenuClosesTwelveCountsAfterTheLastInput) {
    ics_persistent_headlights_menu_options menu;
    Data_TICK_240MS.set(100);
    const std::uint64_t listeners = Data_TICK_240MS.callBacks.count;
    show("6226");
    menu.onScreenShow();  // shown again without a hide: still one timer
    EXPECT_EQ(Data_TICK_240MS.callBacks.count, listeners + 1);
    hide("6226");
    EXPECT_EQ(Data_TICK_240MS.callBacks.count, listeners);
    show("6226");
    EXPECT_TRUE(Data_HEADLIGHT_MENU_SHOWN.value());
    auto count = [](std::uint32_t n) {
        for (std::uint32_t i = 0; i < n; ++i) Data_TICK_240MS.set(Data_TICK_240MS.value() + 1);
    };
    count(8);
    // A choice sends its mode and restarts the time-out; the menu stays.
    event("6226", 27644);
    EXPECT_EQ(requestsAfterHold(), (Texts{"set 7 {1562=1}", "set 7 {}"}));
    count(11);
    EXPECT_EQ(modelEvents(), Texts{});
    // A rotary key restarts it too and goes to the statecharts unchanged.
    event("6226", 21224);
    EXPECT_EQ(modelEvents(), Texts{"21224"});
    count(11);
    EXPECT_EQ(modelEvents(), Texts{});
    count(1);
    EXPECT_EQ(modelEvents(), Texts{"21310"});
    EXPECT_FALSE(menu.timerRunning());
    count(24);
    EXPECT_EQ(modelEvents(), Texts{});
    hide("6226");
    EXPECT_FALSE(Data_HEADLIGHT_MENU_SHOWN.value());
    // The other modes.
    show("6226");
    for (int id : {27643, 27645, 27647}) event("6226", id);
    EXPECT_EQ(take(), (Texts{"set 7 {1562=2}", "set 7 {1562=4}", "set 7 {1562=3}"}));
    // A hide stops the timer.
    hide("6226");
    EXPECT_FALSE(menu.timerRunning());
    count(30);
    EXPECT_EQ(modelEvents(), Texts{});
}

}  // namespace
