/*
 * Checks which camera screen element gets the rotary controller's focus back. The inputs are
 * shared items (controller enabled, key presses, saved page and screen ids, icon states) plus the
 * owner held in MfcFocusState; the outcome is the setFocus call recorded by a fake renderer. The
 * items outlive a test, so the fixture resets them and unregisters the fake afterwards.
 */
#include "services/mfc_focus_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hmi/controller/hmi_data.h"
#include "support/fake_rhmi.h"
#include "support/log_capture.h"

namespace {

using vz::csm::MfcFocusState;

class MfcFocusStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetRhmiApi(&fake, false);
        fake.clearCalls();
    }
    void TearDown() override {
        SetRhmiApi(nullptr, false);
        MFC_ENABLED.set(false);
        MFC_KEYPRESS.set(false);
        DIALOG_MFC_KEYPRESS.set(false);
        Data_SAVE_CAMERA_SCREEN_ID.set("");
        Data_SAVE_CAMERA_SMART_CONTROLS_PAGE_ID.set("");
        CameraCloseButtonVisible.set(false);
        PpmDisabledIconShown.set(false);
    }

    talvo::test::FakeRhmi fake;
};

// Focus moves only with the controller enabled and a key press from either source. Owner 1 prefers
// the saved page and falls back to the screen when the page is empty; owner 2 takes the screen,
// except that 8008 without its close button yields to the page. The last number is 2 only for page
// 8020 with the disabled icon shown.
TEST_F(MfcFocusStateTest, RestoreFocusFollowsTheOwnerAndTheSavedIds) {
    struct Case {
        const char* what;
        bool enabled, keypress, dialogKeypress;
        int owner;
        const char* page;
        const char* screen;
        bool closeVisible, ppmDisabled;
        // The expected setFocus arguments; an empty list means that no call may be made.
        std::vector<std::string> focus;
    } cases[] = {
        {"bar owns the focus", true, true, false, 1, "8021", "8010", false, false, {"8021, 1, 1"}},
        {"a dialog's key press counts", true, false, true, 1, "8021", "8010", false, false, {"8021, 1, 1"}},
        {"bar page with the vehicle-off icon disabled", true, true, false, 1, "8020", "8010", false, true,
         {"8020, 1, 2"}},
        {"the disabled icon matters on the first page only", true, true, false, 1, "8022", "8010", false, true,
         {"8022, 1, 1"}},
        {"camera screen owns the focus", true, true, false, 2, "8021", "8010", false, false, {"8010, 1, 1"}},
        {"bar owns it but has no page", true, true, false, 1, "", "8015", false, false, {"8015, 1, 1"}},
        {"rear camera without its close button", true, true, false, 2, "8023", "8008", false, false,
         {"8023, 1, 1"}},
        {"rear camera with its close button", true, true, false, 2, "8023", "8008", true, false, {"8008, 1, 1"}},
        {"no rotary controller", false, true, true, 1, "8021", "8010", false, false, {}},
        {"touch input", true, false, false, 1, "8021", "8010", false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MFC_ENABLED.set(c.enabled);
        MFC_KEYPRESS.set(c.keypress);
        DIALOG_MFC_KEYPRESS.set(c.dialogKeypress);
        Data_SAVE_CAMERA_SMART_CONTROLS_PAGE_ID.set(c.page);
        Data_SAVE_CAMERA_SCREEN_ID.set(c.screen);
        CameraCloseButtonVisible.set(c.closeVisible);
        PpmDisabledIconShown.set(c.ppmDisabled);
        MfcFocusState state;
        state.focusOwner = static_cast<std::uint8_t>(c.owner);
        // Cleared after the items are set, so that just the calls of restoreFocus() are compared.
        fake.clearCalls();
        state.restoreFocus();
        EXPECT_EQ(fake.callsTo("setFocus"), c.focus);
    }
}

TEST_F(MfcFocusStateTest, SetInitialFocusLogsTheScreenAndReportsAFailure) {
    talvo::test::LogCapture log;
    // The hook makes the renderer report failure; the call is still recorded, and its -1 must be
    // handed on to inspectResult with the call's name.
    fake.hooks.setFocus = [](const char*, int, int) { return -1; };
    MfcFocusState state;
    vz::csm::MfcUtils::setInitialFocus(state, "8010");
    EXPECT_EQ(fake.callsTo("setFocus"), (std::vector<std::string>{"8010, 1, 1"}));
    EXPECT_TRUE(log.contains("[MfcUtils] MfcUtils::setInitialFocus::screen_id = , 8010"));
    EXPECT_EQ(fake.callsTo("inspectResult"), (std::vector<std::string>{"-1, setFocus, failed, null"}));
}

TEST_F(MfcFocusStateTest, SecondFlagIsTheSecondByte) {
    MfcFocusState state;
    EXPECT_EQ(state.focusOwner, 0);
    EXPECT_EQ(state.secondFlag(), 0);
    // The owner is set to 2 first, so a write to the second flag that spilled into it would show.
    state.focusOwner = 2;
    state.setSecondFlag(1);
    EXPECT_EQ(state.focusOwner, 2);
    EXPECT_EQ(state.secondFlag(), 1);
}

}  // namespace
