// One-pedal driving seen from outside: the reminder file, the offered levels
// and their rotary highlights, which level requests go out, the rotary
// focus, entering from the snack bar and leaving back to where the user came
// from, and the snack bar's mode word and way to the settings.

#include "screens/virtual_controls/drive_and_park/one_pedal_driving.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/persistant_data.h"
#include "hmi/controller/hmi_data.h"
#include "plix/binding/app_context.h"
#include "plix/binding/pools/pools_group1.h"
#include "../rotary_fixture.h"
#include "screens/data/data_items.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"
#include "support/temp_dir.h"
#include "text/text_front_end.h"
#include "support/set_item.h"

namespace {

using talvo::test::Texts;

using talvo::test::Set;

std::string StoredReminder() {
    PersistantData::Map pairs;
    if (!PersistantData("OPD_Reminder").restore(pairs)) return "(none)";
    return pairs["OPD_Reminder"];
}

class OnePedalDriving : public talvo::test::RotaryFixture {
protected:
    void SetUp() override {
        RotaryFixture::SetUp();
        for (auto* flag : {&OnePedDrvCstSetAllwdFlg1, &OnePedDrvCstSetAllwdFlg2, &OnePedDrvCstSetAllwdFlg3,
                           &OnePedDrvCstSetAllwdFlg4, &OnePedDrvCstSetAvlFlg3, &OnePedDrvCstSetAvlFlg4})
            flag->set(false);
        Set(VirtOnePedDrvUserCtlAllwd, 0);
        SMARTCONTROLS_OPD_SETTINGS_INTERNAL.set(false);
        Data_IS_OPD_SCREEN_DISPLAYED.set(false);
        AppContext::instance().setCurrentApp(kAppHome);
        AppContext::instance().setPendingApp(kAppHome);
    }
    void TearDown() override {
        for (const std::string& id : std::vector<std::string>(shownIds)) hide(id);
        logic.reset();
        SMARTCONTROLS_OPD_SETTINGS_INTERNAL.set(false);
        AppContext::instance().setCurrentApp(kAppHome);
        RotaryFixture::TearDown();
    }
    void build() {
        logic = std::make_unique<vz::csm::ics_virtual_controls_one_pedal_driving>();
        drawn();
    }

    talvo::test::ScopedTempDir dir;
    std::unique_ptr<vz::csm::ics_virtual_controls_one_pedal_driving> logic;
};

TEST_F(OnePedalDriving, TheReminderIsRestoredOrDefaultsToOfferedAndEveryToggleIsStored) {
    struct Case {
        const char* name;
        const char* file;  // null: no file
        int expected;
    };
    const Case cases[] = {
        {"no file", nullptr, 1},
        {"stored hidden", "OPD_Reminder=0,", 0},
        {"file without the key", "Other=1,", 0},
        {"malformed file", "garbage", 1},
        {"beyond the int range: refused, not wrapped", "OPD_Reminder=99999999999,", 1},
        {"no number", "OPD_Reminder=on,", 1},
        {"a number in part only: refused whole", "OPD_Reminder=0x,", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logic.reset();
        std::remove("OPD_Reminder");
        if (c.file != nullptr) {
            FILE* f = std::fopen("OPD_Reminder", "w");
            std::fputs(c.file, f);
            std::fclose(f);
        }
        // The item starts opposite to what the restore gives, so the file is written once.
        Data_OPD_VISIBLE.set(static_cast<vz::csm::eOpdVisible>(1 - c.expected));
        build();
        EXPECT_EQ(static_cast<int>(Data_OPD_VISIBLE.value()), c.expected);
        EXPECT_EQ(StoredReminder(), std::to_string(c.expected));
    }

    // A toggle on a second showing still writes the file.
    show("6015");
    hide("6015");
    show("6015");
    event("6015", 27781);
    EXPECT_EQ(StoredReminder(), "0");
    event("6015", 27781);
    EXPECT_EQ(StoredReminder(), "1");
}

// The reminder written at construction replaces a file whose content the
// restore could not take whole only after the file is kept beside it.
TEST_F(OnePedalDriving, AReminderFileNotReadWholeIsKeptBeforeItIsReplaced) {
    const struct {
        const char* stored;
        bool kept;
    } cases[] = {{"garbage", true},
                 {"OPD_Reminder=on,", true},
                 {"OPD_Reminder=99999999999,", true},
                 {"OPD_Reminder=0,Other=1,", true},
                 {"OPD_Reminder=0,", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        logic.reset();
        std::remove("OPD_Reminder.bak");
        talvo::test::WriteTextFile("OPD_Reminder", c.stored);
        Data_OPD_VISIBLE.set(static_cast<vz::csm::eOpdVisible>(7));  // none that a file gives: the file is written
        build();
        EXPECT_EQ(talvo::test::ReadTextFile("OPD_Reminder").rfind("OPD_Reminder=", 0), 0u);
        EXPECT_EQ(talvo::test::ReadTextFile("OPD_Reminder.bak"), c.kept ? c.stored : "");
    }
}

// A factory reset, raised on the service's thread, offers the reminder
// again and stores it so, as a new vehicle has it; a reminder that cannot be
// stored is named with its file and the reason.
TEST_F(OnePedalDriving, AFactoryResetOffersTheReminderAgainAndAFailedStoreIsNamed) {
    talvo::test::WriteTextFile("OPD_Reminder", "OPD_Reminder=0,");
    build();
    ASSERT_EQ(static_cast<int>(Data_OPD_VISIBLE.value()), 0);
    std::thread([] {
        Data_FACTORY_RESET_EVENT.invokeCallBacks();
        Data_FACTORY_RESET_EVENT.invokeNoDataChangeCallBacks();
    }).join();
    talvo::test::DrainMainLoop();
    EXPECT_EQ(Data_OPD_VISIBLE.value(), vz::csm::eOpdVisible_Visible);
    EXPECT_EQ(StoredReminder(), "1");

    std::filesystem::remove("OPD_Reminder");
    std::filesystem::create_directories("OPD_Reminder/kept");
    talvo::test::LogCapture log;
    Data_OPD_VISIBLE.set(vz::csm::eOpdVisible_Hidden);
    EXPECT_TRUE(log.contains(
        "[ics_virtual_controls_one_pedal_driving] k_opd_data failed, 0, OPD_Reminder, Is a directory"));
    std::filesystem::remove_all("OPD_Reminder");
}

TEST_F(OnePedalDriving, TheOfferedLevelsAndTheirHighlightsFollowTheVehicle) {
    build();
    struct Case {
        bool high;
        bool enhanced;
        int layout;
        Texts twins;
    };
    const Case cases[] = {
        {true, true, 2, {"setWidgetAlpha(img_high_mfc, 100)", "setWidgetAlpha(img_enhaced_mfc, 0)"}},
        {false, true, 3, {"setWidgetAlpha(img_high_mfc, 0)", "setWidgetAlpha(img_enhaced_mfc, 100)"}},
        {false, false, 1, {"setWidgetAlpha(img_high_mfc, 0)", "setWidgetAlpha(img_enhaced_mfc, 0)"}},
    };
    show("6015");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        OnePedDrvCstSetAvlFlg3.set(c.high);
        OnePedDrvCstSetAvlFlg4.set(c.enhanced);
        drawn();
        logic->updateOptionAvailability();
        EXPECT_EQ(Data_OPD_OPTION_LAYOUT.value(), c.layout);
        EXPECT_EQ(Data_OPD_HIGH_VISIBLE.value(), c.high);
        EXPECT_EQ(Data_OPD_ENHANCED_VISIBLE.value(), !c.high && c.enhanced);
        EXPECT_EQ(drawn(), c.twins);
    }

    // Rotary mode off: every twin goes and the focus is withdrawn; back on,
    // they return where available and the first option takes the focus.
    OnePedDrvCstSetAvlFlg3.set(true);
    drawn();
    MFC_KEYPRESS.set(false);
    EXPECT_EQ(drawn(), (Texts{"setWidgetAlpha(img_off_mfc, 0)", "setWidgetAlpha(img_on_mfc, 0)",
                              "setWidgetAlpha(img_high_mfc, 0)", "setWidgetAlpha(img_enhaced_mfc, 0)",
                              "setWidgetAlpha(img_checkbox_mfc, 0)", "setFocus(6015, 0, 0)"}));
    MFC_KEYPRESS.set(true);
    EXPECT_EQ(drawn(), (Texts{"setWidgetAlpha(img_off_mfc, 100)", "setWidgetAlpha(img_on_mfc, 100)",
                              "setWidgetAlpha(img_checkbox_mfc, 100)", "setWidgetAlpha(img_high_mfc, 100)",
                              "setWidgetAlpha(img_enhaced_mfc, 0)", "setFocus(6015, 1, 1)"}));
}

TEST_F(OnePedalDriving, OnlyPermittedLevelsAreRequestedOtherwiseTheSnackBarIsRaised) {
    build();
    show("6015");
    modelEvents();
    struct Case {
        const char* name;
        int userControl;
        bool allowed;
        Texts sent;
        Texts events;
    };
    const Case cases[] = {
        {"permitted", 0, true, {"2810=3"}, {}},
        {"not allowed", 0, false, {}, {"27720"}},
        {"user control forbidden", 1, true, {}, {"27720"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Set(VirtOnePedDrvUserCtlAllwd, c.userControl);
        OnePedDrvCstSetAllwdFlg3.set(c.allowed);
        vz::csm::VDataHelper::getInstance().ClearScreenTimer();
        take();
        event("6015", 27657);
        EXPECT_EQ(take(), c.sent);
        EXPECT_EQ(modelEvents(), c.events);
    }
}

TEST_F(OnePedalDriving, TheRotaryKeysLeaveAndReturnToTheOptions) {
    build();
    show("6015");
    drawn();
    event("6015", 21224);  // no Up or Down before: nothing
    EXPECT_EQ(drawn(), Texts{});
    event("6015", 21218);
    EXPECT_EQ(drawn(), Texts{"setFocus(6015, 2, 1)"});
    event("6015", 21225);
    EXPECT_EQ(drawn(), Texts{"setFocus(6015, 1, 5)"});
    ControlsActive.set(false);
    drawn();
    event("6015", 21219);
    EXPECT_EQ(drawn(), Texts{"setFocus(6015, 2, 3)"});
    event("6015", 21224);
    EXPECT_EQ(drawn(), Texts{"setFocus(6015, 1, 1)"});
    EXPECT_FALSE(logic->upDownFocused());
}

// The knob's key that brings the knob into use after a touch only shows
// the frame on the first button (the grid moved it on with the key); back
// from a dialog that an option's Enter opened, the frame comes back on that
// option, while a knob coming back otherwise starts on the first button.
TEST_F(OnePedalDriving, TheFrameShowsOnTheFirstButtonOrComesBackToTheOneEnterPressed) {
    build();
    show("6015");
    drawn();
    struct Case {
        const char* name;
        int entered;        // the option event Enter sent before the dialog (0: none)
        bool fromDialog;    // the knob comes back from a dialog, else by a key after a touch
        Texts comeBack;     // where the frame goes as the knob comes back
        Texts firstTurn;    // the knob's first turn after it
    };
    const Case cases[] = {
        {"Enter on High, back from its dialog", 27657, true, {"setFocus(6015, 1, 3)"}, {}},
        {"Enter on On, back from its dialog", 27718, true, {"setFocus(6015, 1, 2)"}, {}},
        {"a key after a touch", 0, false, {"setFocus(6015, 1, 1)"}, {"setFocus(6015, 1, 1)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MFC_KEYPRESS.set(true);
        if (c.entered != 0) event("6015", c.entered);
        // The dialog takes the knob, or a touch ends its use.
        MFC_KEYPRESS.set(false);
        DIALOG_MFC_KEYPRESS.set(c.fromDialog);
        drawn();
        MFC_KEYPRESS.set(true);
        Texts focus;
        for (const std::string& call : drawn())
            if (call.rfind("setFocus", 0) == 0) focus.push_back(call);
        EXPECT_EQ(focus, c.comeBack);
        DIALOG_MFC_KEYPRESS.set(false);
        drawn();
        event("6015", 21224);
        focus.clear();
        for (const std::string& call : drawn())
            if (call.rfind("setFocus", 0) == 0) focus.push_back(call);
        EXPECT_EQ(focus, c.firstTurn);
        take();
    }
}

TEST_F(OnePedalDriving, FromTheSnackBarTheScreenSwitchesTheApplicationAndLeavesBack) {
    build();
    SMARTCONTROLS_OPD_SETTINGS_INTERNAL.set(true);
    show("6015");
    EXPECT_EQ(AppContext::instance().getCurrentApp(), kAppVirtualControls);
    EXPECT_EQ(AppContext::instance().getPendingApp(), kAppHome);
    EXPECT_TRUE(logic->appSwitched());
    const Texts shown = drawn();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "setWidgetAlpha(img_btn_back_opd, 0)"), shown.end());
    // Up cannot reach the hidden back button.
    event("6015", 21218);
    EXPECT_EQ(drawn(), Texts{});
    modelEvents();

    event("6015", 21348);
    EXPECT_EQ(AppContext::instance().getCurrentApp(), kAppHome);
    EXPECT_EQ(AppContext::instance().getPendingApp(), kAppVirtualControls);
    EXPECT_FALSE(logic->appSwitched());
    EXPECT_FALSE(SMARTCONTROLS_OPD_SETTINGS_INTERNAL.value());
    EXPECT_EQ(modelEvents(), Texts{"21348"});

    // The controls going inactive while opened from the snack bar leave too.
    SMARTCONTROLS_OPD_SETTINGS_INTERNAL.set(true);
    ControlsActive.set(false);
    EXPECT_EQ(modelEvents(), Texts{"21348"});
    EXPECT_FALSE(SMARTCONTROLS_OPD_SETTINGS_INTERNAL.value());
}

class OpdSnackBar : public talvo::test::RotaryFixture {
protected:
    void TearDown() override {
        for (const std::string& id : std::vector<std::string>(shownIds)) hide(id);
        SMARTCONTROLS_OPD_SETTINGS_INTERNAL.set(false);
        Data_IS_OPD_SCREEN_DISPLAYED.set(false);
        RotaryFixture::TearDown();
    }
    vz::csm::ics_virtual_controls_opd_enabled_snackbar snackbar;
};

TEST_F(OpdSnackBar, TheModeWordFollowsEverySetOfTheSetting) {
    show("6089");
    int writes = 0;
    const auto handle = Data_OPD_SNACKBAR_MODE_TEXT.bind([&writes] { ++writes; }, false, true);
    struct Case {
        int setting;
        unsigned text;
    };
    for (const Case& c : {Case{1, 17918}, Case{0, 17918}, Case{5, 17918}, Case{2, 17917}, Case{3, 17915},
                          Case{4, 17916}, Case{4, 17916}}) {
        SCOPED_TRACE(c.setting);
        Data_OPD_CURRENT_SETTING.set(c.setting);
        EXPECT_EQ(Data_OPD_SNACKBAR_MODE_TEXT.value(), GetCatalogueText(c.text));
    }
    EXPECT_EQ(writes, 7);
    Data_OPD_SNACKBAR_MODE_TEXT.unbind(handle);
}

TEST_F(OpdSnackBar, ItsButtonOpensTheSettingsUnlessTheyAreShownAndRotaryKeysAreDropped) {
    show("6089");
    modelEvents();
    event("6089", 21223);
    event("6089", 21222);
    EXPECT_EQ(modelEvents(), Texts{});

    Data_IS_OPD_SCREEN_DISPLAYED.set(true);
    event("6089", 21243);
    EXPECT_EQ(modelEvents(), Texts{"27775"});
    EXPECT_FALSE(SMARTCONTROLS_OPD_SETTINGS_INTERNAL.value());

    Data_IS_OPD_SCREEN_DISPLAYED.set(false);
    event("6089", 21243);
    EXPECT_EQ(modelEvents(), Texts{"27862"});
    EXPECT_TRUE(SMARTCONTROLS_OPD_SETTINGS_INTERNAL.value());
}

}  // namespace
