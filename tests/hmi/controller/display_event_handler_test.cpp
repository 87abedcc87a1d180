/*
 * Feeds DisplayEventHandler the texts and records of the renderer's callbacks and checks where
 * each one ends up. A text of the form screen_widget_event goes to the screen whose id is the
 * first field, while a lone number goes to handleEventAction. Some inputs also cause a key event,
 * a park assist request, a report or the end of rotary focus. Results gather in the fixture's
 * vectors, in its three screens and in bindables that the tests share.
 */
#include "hmi/controller/display_event_handler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hmi/controller/hmi_data.h"
#include "hmi/controller/zerm_services.h"
#include "plix/screen/list_widget.h"
#include "plix/screen/screen_base.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"
#include "vehicle/link/susd_data_items.h"

namespace {

// Screen logic that records what reaches it; it takes input while hidden.
class RecordingScreen : public plix::ScreenBase {
public:
    explicit RecordingScreen(const std::string& id) : plix::ScreenBase(id) {}
    void onScreenShow() override {}
    void onScreenHide() override {}
    bool acceptsEventsWhenHidden() override { return true; }
    // Both overloads write the same form, so a numeric event that arrives through each of them
    // leaves two equal entries.
    void onEvent(const std::string& widget, int eventId) override {
        seen.push_back(widget + ":" + std::to_string(eventId));
    }
    void onEvent(const std::string& widget, const std::string& name) override { seen.push_back(widget + ":" + name); }
    void onScrollPage(int currentPage, int pageCount) override {
        seen.push_back("page " + std::to_string(currentPage) + "/" + std::to_string(pageCount));
    }
    std::vector<std::string> seen;
};

class DisplayEventHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        vz::csm::ResetServices();
        InstallScreenEventHook();
        auto& s = vz::csm::Services();
        s.handleEventAction = [this](int id) { actions.push_back(id); };
        s.handleKey = [this](std::uint64_t key) { keys.push_back(key); };
        s.sendApaDeactivateButton = [this](int value) { apaDeactivations.push_back(value); };
        s.reportVirtualSwitchEntry = [this]() { ++virtualSwitchReports; };
    }
    // The hooks capture the fixture and must not outlive it. The two bindables are shared with
    // other tests and go back to true, the state in which input is not reported.
    void TearDown() override {
        vz::csm::ResetServices();
        ParkAssistActiveFlag.set(true);
        VirtualSwitchDisplayInactive.set(true);
    }
    void input(const char* text, const char* widget = "w") { handler.onUserInputCallback(widget, text); }

    vz::csm::Zerm::DisplayEventHandler handler;
    // The ids of the three screens are the first fields of the texts and widget names used below;
    // that is how an input finds its screen.
    RecordingScreen home{"6001"};
    RecordingScreen keyboard{"2003"};
    RecordingScreen page{"6500"};
    std::vector<int> actions;
    std::vector<std::uint64_t> keys;
    std::vector<int> apaDeactivations;
    int virtualSwitchReports = 0;
};

TEST_F(DisplayEventHandlerTest, UserInputReachesTheScreenOrTheEventActionDispatcher) {
    input("6001_12_27723", "btn");
    EXPECT_EQ(home.seen, (std::vector<std::string>{"btn:27723", "btn:27723"}));
    EXPECT_TRUE(actions.empty());

    input("21205");
    EXPECT_EQ(actions, std::vector<int>{21205});
}

TEST_F(DisplayEventHandlerTest, KeyboardKeysSendOneKeyEventAndAreStillDispatched) {
    // The event is all that follows the second underscore, its own underscores included. The key
    // event packs two numbers into 64 bits: key 65 in the upper half and widget 78 in the lower.
    // The screen gets one entry, not two, because this event is a name and not a number.
    input("2003_78_evG_Keyboard_Key_65", "key");
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0] & 0xFFFFFFFFu, 78u);
    EXPECT_EQ(keys[0] >> 32, 65u);
    EXPECT_EQ(keyboard.seen, std::vector<std::string>{"key:evG_Keyboard_Key_65"});

    input("2003_79_evG_Keyboard_Popup_Key_12");
    ASSERT_EQ(keys.size(), 2u);
    // The popup keys are packed alike: 12 * 2^32 + 79 = 51539607631.
    EXPECT_EQ(keys[1], (std::uint64_t{12} << 32) | 79u);

    int closes = 0;
    vz::csm::Services().closeKeyboardPopup = [&]() { ++closes; };
    // The popup's background is no key: it closes the popup and leaves the key count at 2.
    input("2003_0_evG_Keyboard_Popup_BgImage");
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(keys.size(), 2u);
}

TEST_F(DisplayEventHandlerTest, MalformedInputEndsWithoutEffect) {
    talvo::test::LogCapture log;
    // The texts fail in different ways: too few fields, a widget or key that is not a number, no
    // key, key 0, and no text. Key 0 can be read as a number but still sends nothing.
    for (const char* text : {"a_b", "2003_x_evG_Keyboard_Key_65", "2003_78_evG_Keyboard_Key_zz",
                             "2003_78_evG_Keyboard_Key_", "2003_78_evG_Keyboard_Key_0", ""}) {
        SCOPED_TRACE(text);
        input(text);
    }
    EXPECT_TRUE(keys.empty());
    EXPECT_TRUE(actions.empty());
    EXPECT_TRUE(log.containsSubstring("Exception: "));
}

TEST_F(DisplayEventHandlerTest, ExitParkAssistGoesToParkAssistOnlyWhileItIsActive) {
    ParkAssistActiveFlag.set(true);
    input("14222");
    EXPECT_EQ(apaDeactivations, std::vector<int>{1});
    EXPECT_TRUE(actions.empty());
    // With the flag off, the same number takes the ordinary way to handleEventAction and no second
    // request is sent.
    ParkAssistActiveFlag.set(false);
    input("14222");
    EXPECT_EQ(apaDeactivations.size(), 1u);
    EXPECT_EQ(actions, std::vector<int>{14222});
}

TEST_F(DisplayEventHandlerTest, EveryInputIsReportedWhileTheOtherSideOwnsTheDisplay) {
    input("6001_12_");
    EXPECT_EQ(virtualSwitchReports, 0);
    // From here both inputs are reported, even the one with an empty event. The second still
    // reaches the screen, where one numeric event leaves two entries.
    VirtualSwitchDisplayInactive.set(false);
    input("6001_12_");
    input("6001_12_27723");
    EXPECT_EQ(virtualSwitchReports, 2);
    EXPECT_EQ(home.seen.size(), 2u) << "the empty event reaches no screen";
}

TEST_F(DisplayEventHandlerTest, TouchOnAFocusEndingWidgetEndsRotaryFocus) {
    MFC_ENABLED.set(true);
    struct Case {
        const char* text;
        bool ends;
    };
    for (const Case& c : {Case{"6001_78_1", true}, Case{"6001_79_1", false}, Case{"6001_152_1", true}}) {
        SCOPED_TRACE(c.text);
        // Both flags are raised for each case because a touch that ends the focus clears both.
        // Widgets 78 and 152 end it, 79 does not.
        MFC_KEYPRESS.set(true);
        DIALOG_MFC_KEYPRESS.set(true);
        input(c.text);
        EXPECT_EQ(MFC_KEYPRESS.value(), !c.ends);
        EXPECT_EQ(DIALOG_MFC_KEYPRESS.value(), !c.ends);
    }
    // TearDown does not cover these three, so the test sets them back itself.
    MFC_ENABLED.set(false);
    MFC_KEYPRESS.set(false);
    DIALOG_MFC_KEYPRESS.set(false);
}

TEST_F(DisplayEventHandlerTest, ListInputOnRotaryListsSetsTheFocusRow) {
    // Starts from a row that none of the calls gives, so that the 0 below is seen to be written.
    MfcListFocusRow.set(7);
    plix::RhmiListUserInput record{1, nullptr, nullptr};
    handler.onDynamicListUserInputCallback("8015_vpm_rear_view_list_2", &record);
    // The record counts rows from 1 and the bindable from 0: row 1 gives 0 and, further down, row
    // 4 gives 3. List input sets the row even without input text, unlike the focus callback.
    EXPECT_EQ(MfcListFocusRow.value(), 0);
    EXPECT_EQ(MfcListFocusListId.value(), "8015_vpm_rear_view_list_2");

    record.row = 4;
    handler.onDynamicListFocusCallback("8015_vpm_rear_view_list", &record);
    EXPECT_EQ(MfcListFocusRow.value(), 0) << "a focus record without input text changes nothing";
    record.inputText = "8015_x_y";
    handler.onDynamicListFocusCallback("8015_vpm_rear_view_list", &record);
    EXPECT_EQ(MfcListFocusRow.value(), 3);
    EXPECT_EQ(MfcListFocusListId.value(), "8015_vpm_rear_view_list") << "recorded with the row";
}

TEST_F(DisplayEventHandlerTest, ScrollRecordGivesCurrentPageThenPageCount) {
    // The page count comes first in the record and the current page second, the reverse of the
    // order in onScrollPage: {3, 1} gives page 1 of 3.
    std::int32_t record[2] = {3, 1};
    handler.onScrollPagingCallback("6500_scroll", record);
    // The screen accepts events while hidden, but that does not extend to scroll events.
    EXPECT_TRUE(page.seen.empty()) << "only shown screens take scroll events";
    handler.onScreenShowCallback("6500");
    handler.onScrollPagingCallback("6500_scroll", record);
    EXPECT_EQ(page.seen, std::vector<std::string>{"page 1/3"});
    handler.onScreenHideCallback("6500");
}

TEST_F(DisplayEventHandlerTest, ExtendedScrollRecordsReachTheScreenWhenThePageSettlesElsewhere) {
    struct Case {
        std::int32_t page;
        std::int32_t state;
        std::vector<std::string> seen;
    };
    // A widget not yet reported stands on page 1; animation steps (0) and a
    // release without a drag (2) never count; a page is reported once.
    const Case cases[] = {
        {1, 3, {}},           {2, 0, {}}, {2, 2, {}}, {2, 3, {"page 2/3"}}, {2, 1, {}},
        {3, 1, {"page 3/3"}}, {3, 3, {}}, {1, 3, {"page 1/3"}},
    };
    handler.onScreenShowCallback("6500");
    for (const Case& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page) + ", state " + std::to_string(c.state));
        // The record holds the page count, the page, two numbers that stay 0 here, and the state.
        // States 1 and 3 count. Page 2 is passed over in states 0 and 2, reported in state 3, and
        // not repeated in state 1; page 1 is reported at the end because the widget has been on 3
        // since.
        std::int32_t record[5] = {3, c.page, 0, 0, c.state};
        handler.onScrollPagingExtendedCallback("6500_scroll", record);
        EXPECT_TRUE(page.seen.empty()) << "the screen hears of it after the renderer's call";
        talvo::test::DrainMainLoop();
        EXPECT_EQ(page.seen, c.seen);
        page.seen.clear();
    }
    std::int32_t other[5] = {2, 2, 0, 0, 1};
    // This widget has no report yet and counts as standing on page 1, so its page 2 is new
    // whatever 6500_scroll has done. The two calls with a null argument add nothing.
    handler.onScrollPagingExtendedCallback("6500_other", other);
    handler.onScrollPagingExtendedCallback("6500_scroll", nullptr);
    handler.onScrollPagingExtendedCallback(nullptr, other);
    talvo::test::DrainMainLoop();
    EXPECT_EQ(page.seen, std::vector<std::string>{"page 2/2"}) << "each widget keeps its own page";
    handler.onScreenHideCallback("6500");
}

TEST_F(DisplayEventHandlerTest, RendererReadyAndStateAnimation) {
    EXPECT_FALSE(handler.rhmiReady);
    handler.onOpenGLInitCompleteCallback();
    EXPECT_TRUE(handler.rhmiReady);
    StateAnimationDone.set(false);
    // The callback needs neither argument: null for both still marks the animation as done.
    handler.onStateAnimationCallback(nullptr, nullptr);
    EXPECT_TRUE(StateAnimationDone.value());
    const std::int32_t error[2] = {5, 6};
    // Nothing is compared here; the call only has to return normally.
    handler.onErrorCallback(error);
}

}  // namespace
