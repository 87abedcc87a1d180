/*
 * Drives the screen controller's public calls and checks what comes out of them: the calls
 * recorded by a fake renderer, the bindable data items and the log. Most controller calls only
 * queue work, so a test makes its calls, runs the queue with DrainMainLoop() and then reads the
 * results; a check placed before the drain shows what has already happened on the calling thread.
 * The controller, the service hooks and the data items are shared by all the tests of the program.
 * The fixture renews the hooks and the renderer, while knob flags and bindings are put back by the
 * test that changed them.
 */
#include "hmi/controller/zerm.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "app/calibration/brand_model.h"
#include "app/event_loop.h"
#include "hmi/controller/layout_screens.h"
#include "hmi/controller/hmi_data.h"
#include "hmi/controller/zerm_services.h"
#include "plix/binding/bindable_data_pool.h"
#include "support/calibration_setup.h"
#include "support/fake_rhmi.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"
#include "support/wait_for.h"

using talvo::test::DrainMainLoop;
using talvo::test::FakeRhmi;
using vz::csm::Zerm;

namespace {

// The controller's statechart-side operations, called from this thread as the
// "Model" thread would; the fake renderer is this thread's renderer.
class ZermTest : public talvo::test::CalibrationFolderTest {
protected:
    // The drain comes after the fake is registered, so work still queued from before runs against
    // this test's fake, and clearCalls() then drops whatever it recorded. Each test therefore
    // starts from an empty call list.
    void SetUp() override {
        CalibrationFolderTest::SetUp();
        vz::csm::ResetServices();
        SetRhmiApi(&fake, false);
        DrainMainLoop();
        fake.clearCalls();
    }
    // Drains while the fake is still registered, then takes it away before the member is
    // destroyed, so that no queued call reaches a renderer that is gone.
    void TearDown() override {
        DrainMainLoop();
        SetRhmiApi(nullptr, false);
        vz::csm::ResetServices();
    }
    // The controller outlives each test, so a pop-up left up would still count in the next one.
    // Tests hide what they show.
    static Zerm& zerm() { return Zerm::instance(); }

    FakeRhmi fake;
};

// The id asked for is 9025 in each case. Only a single-zone vehicle of model 8 or 40 gets 9033;
// model 6 keeps 9025 even with a single zone, and dual zone keeps it for models 8 and 40.
TEST_F(ZermTest, ShowScreenResolvesSeatFlyoutVariantsByClimateAndModel) {
    struct Case {
        bool dualZone;
        const char* model;
        const char* shown;
    };
    for (const Case& c : {Case{false, "8", "9033"}, Case{false, "6", "9025"}, Case{true, "8", "9025"},
                          Case{true, "40", "9025"}, Case{false, "40", "9033"}}) {
        SCOPED_TRACE(std::string(c.model) + (c.dualZone ? " dual" : " single"));
        // Drops what was read for the case before, so that the model written on the next line is
        // the one looked up.
        table().clearCache();
        write("vehicle.override", QByteArray("VZModel:") + c.model + "\n");
        vz::csm::Services().isDualFrontZone = [&c]() { return c.dualZone; };
        zerm().showScreen(9025, 0);
        EXPECT_EQ(fake.count("showScreen"), 0) << "shows wait for the main loop";
        DrainMainLoop();
        EXPECT_EQ(fake.callsTo("showScreen"), std::vector<std::string>{std::string(c.shown) + ", 0"});
        // The current id is the one asked for, not the variant: with a single zone on model 8 the
        // renderer shows 9033 while this item holds 9025.
        EXPECT_EQ(Data_CURRENT_SCREEN_ID.value(), 9025u);
        // The next case expects a count of 0 before its drain and exactly one call after it.
        fake.clearCalls();
    }
}

TEST_F(ZermTest, LayoutSpecificNameReplacesTheHomeScreenOnlyUnderItsPrograms) {
    talvo::test::LogCapture log;
    vz::csm::Services().layoutConfigName = []() { return std::string("VL36"); };
    // The second argument does not reach the renderer: 17 goes in here, yet the recorded call is
    // "600101, 0".
    zerm().showScreen(6001, 17);
    zerm().showScreen(6002, 0);
    // The name changes before anything has been drained, and the first request still ends as
    // 600101. The variant is thus chosen when showScreen is called, not when the main loop runs
    // it.
    vz::csm::Services().layoutConfigName = []() { return std::string("VL99"); };
    zerm().showScreen(6001, 0);
    DrainMainLoop();
    EXPECT_EQ(fake.callsTo("showScreen"), (std::vector<std::string>{"600101, 0", "6002, 0", "6001, 0"}));
    EXPECT_TRUE(log.containsSubstring("[GetViewLayoutSpecificScreen] 6001, -->, 600101"));
    EXPECT_TRUE(log.containsSubstring("[showScreen] 600101"));
}

// The vehicles whose home grid takes the alternative layout (models 36, 37
// and 39) are those whose program shows the alternative home: a program of
// the layout table that no such model has would show 600101 over a grid laid
// out for 6001, and such a model would show 6001 over a grid laid out for
// 600101.
TEST(LayoutSpecificScreens, TheAlternativeHomeIsShownOnTheModelsOfTheAlternativeGrid) {
    for (int model : {36, 37, 39}) {
        SCOPED_TRACE(model);
        // The name comes from the program's own name builder rather than a literal such as "VL36",
        // so a change in how names are built shows up here as well.
        const std::string program = vz::BrandModel::makeProgramName(vz::VzBrand{4}, static_cast<vz::VzModel>(model));
        EXPECT_EQ(GetViewLayoutSpecificScreen({true, 6001, ""}, program).text(), "600101") << program;
    }
    // Models outside the alternative grid, 0 among them, keep the plain home.
    for (int model : {24, 25, 46, 0}) {
        SCOPED_TRACE(model);
        const std::string program = vz::BrandModel::makeProgramName(vz::VzBrand{4}, static_cast<vz::VzModel>(model));
        EXPECT_EQ(GetViewLayoutSpecificScreen({true, 6001, ""}, program).text(), "6001") << program;
    }
}

TEST_F(ZermTest, HideByIdClearsOnlyTheMatchingCurrentScreen) {
    zerm().showScreen(6078, 0);
    // Another id than the current one: the renderer is still told to hide it, which is why two
    // hides are counted at the end, but the current id stays 6078.
    zerm().hideScreen(6010, 0);
    DrainMainLoop();
    EXPECT_EQ(Data_CURRENT_SCREEN_ID.value(), 6078u);
    zerm().hideScreen(6078, 0);
    DrainMainLoop();
    EXPECT_EQ(Data_CURRENT_SCREEN_ID.value(), 0u);
    EXPECT_EQ(fake.callsTo("showScreen"), std::vector<std::string>{"6078, 0"});
    EXPECT_EQ(fake.callsTo("hideScreen").size(), 2u);
}

TEST_F(ZermTest, PopupsAreRecordedAsPopupOrNotificationAndKeepTheCurrentScreen) {
    zerm().showScreen(6002, 0);
    zerm().showPopup(6090, 0);
    zerm().showScreen(6001, 17);  // under the pop-up: the current screen stays
    DrainMainLoop();
    EXPECT_EQ(Data_CURRENT_POPUP_SCREEN.value(), "6090");
    EXPECT_TRUE(Data_IS_OVERLAY.value());
    // 6001 was requested while the overlay was up, so 6002 is still the recorded page.
    EXPECT_EQ(Data_CURRENT_SCREEN_ID.value(), 6002u);

    zerm().showPopup(6226, 0);
    DrainMainLoop();
    EXPECT_EQ(Data_CURRENT_NOTIFICATION_SCREEN.value(), "6226");

    zerm().hidePopup(6001, 0);  // not a recorded one: only the overlay flag drops
    DrainMainLoop();
    EXPECT_EQ(Data_CURRENT_POPUP_SCREEN.value(), "6090");
    EXPECT_EQ(Data_CURRENT_NOTIFICATION_SCREEN.value(), "6226");
    EXPECT_FALSE(Data_IS_OVERLAY.value());

    // Each hide clears the record that holds its own id: 6226 the notification, 6090 the pop-up.
    zerm().hidePopup(6226, 0);
    zerm().hidePopup(6090, 0);
    DrainMainLoop();
    EXPECT_EQ(Data_CURRENT_POPUP_SCREEN.value(), "");
    EXPECT_EQ(Data_CURRENT_NOTIFICATION_SCREEN.value(), "");
    // Pop-ups are shown by name, with the pop-up flags.
    const auto shows = fake.callsTo("showScreen");
    // Searched for rather than compared as a whole, because the list also holds the pages and the
    // other pop-up shown above.
    EXPECT_NE(std::find(shows.begin(), shows.end(), "6090, 0"), shows.end());
}

TEST_F(ZermTest, NestedPopupsUnderRotaryNavigationHandRotaryInputBackAfterTheLast) {
    MFC_ENABLED.set(true);
    MFC_KEYPRESS.set(true);
    DIALOG_MFC_KEYPRESS.set(false);
    // With rotary control enabled, the first pop-up moves the key-press flag from the page to the
    // dialog; the second only raises the count to 2.
    zerm().showPopup(6043, 0);
    zerm().showPopup(6044, 0);
    DrainMainLoop();
    EXPECT_EQ(zerm().popupCount(), 2);
    EXPECT_FALSE(MFC_KEYPRESS.value());
    EXPECT_TRUE(DIALOG_MFC_KEYPRESS.value());

    zerm().hidePopup(6044, 0);
    DrainMainLoop();
    EXPECT_EQ(zerm().popupCount(), 1);
    // The record holds the latest pop-up shown, 6044, which replaced 6043.
    EXPECT_EQ(Data_CURRENT_POPUP_SCREEN.value(), "6044") << "texts stay until the last pop-up goes";
    EXPECT_TRUE(DIALOG_MFC_KEYPRESS.value());

    // The same id again, although 6043 is the one left: the count falls with each hide whatever
    // its id, 2 to 1 to 0, and at 0 the texts clear and the page gets the knob back.
    zerm().hidePopup(6044, 0);
    DrainMainLoop();
    EXPECT_EQ(zerm().popupCount(), 0);
    EXPECT_EQ(Data_CURRENT_POPUP_SCREEN.value(), "");
    EXPECT_TRUE(MFC_KEYPRESS.value());
    EXPECT_FALSE(DIALOG_MFC_KEYPRESS.value());
    // These flags are global and TearDown does not touch them; left on, they would change how the
    // pop-ups of later tests behave.
    MFC_ENABLED.set(false);
    MFC_KEYPRESS.set(false);
}

TEST_F(ZermTest, ANotificationTakesTheKnobOnlyWithAControlOfItsOwn) {
    MFC_ENABLED.set(true);
    struct Case {
        const char* what;
        int focusResult;  // what the renderer answers for the notification's first position
        bool takes;
    };
    for (const Case& c : {Case{"with a control", 0, true}, Case{"without one", -1, false}}) {
        SCOPED_TRACE(c.what);
        MFC_KEYPRESS.set(true);
        DIALOG_MFC_KEYPRESS.set(false);
        // The renderer's answer decides: 0 means the notification has a control to focus and takes
        // the knob, -1 means it has none and the page keeps it.
        fake.setResult("setFocus", c.focusResult);
        fake.clearCalls();
        zerm().showPopup(6152, 0);
        DrainMainLoop();
        EXPECT_FALSE(fake.callsTo("setFocus").empty());
        for (const std::string& call : fake.callsTo("setFocus")) EXPECT_EQ(call, "6152, 1, 1");
        EXPECT_EQ(MFC_KEYPRESS.value(), !c.takes);
        EXPECT_EQ(DIALOG_MFC_KEYPRESS.value(), c.takes);
        EXPECT_EQ(OverlayHoldsKnob(), c.takes) << "the page under it takes the knob's steps when it does not";
        zerm().hidePopup(6152, 0);
        DrainMainLoop();
        EXPECT_TRUE(MFC_KEYPRESS.value());
        EXPECT_FALSE(DIALOG_MFC_KEYPRESS.value());
        // The mark of an overlay that left the knob alone must fall with that overlay, or it would
        // still apply to the next one.
        EXPECT_FALSE(OverlayLeavesKnob);
    }
    // A dialog takes it whatever it frames.
    fake.setResult("setFocus", -1);
    // setFocus still answers -1 here, the answer that made the notification leave the knob.
    zerm().showPopup(6043, 0);
    DrainMainLoop();
    EXPECT_TRUE(DIALOG_MFC_KEYPRESS.value());
    EXPECT_TRUE(OverlayHoldsKnob());
    zerm().hidePopup(6043, 0);
    DrainMainLoop();
    fake.setResult("setFocus", 0);
    MFC_ENABLED.set(false);
    MFC_KEYPRESS.set(false);
}

// A snack bar that held the knob gives the page under it the renderer's
// inputs back on its first control as it goes, before the page takes the
// knob back; a dialog, or a snack bar that never held the knob, leaves the
// page's focus to the page.
TEST_F(ZermTest, ASnackBarThatHeldTheKnobGivesThePageItsFirstControlBack) {
    MFC_ENABLED.set(true);
    struct Case {
        const char* what;
        int popup;
        bool knobInUse;
        std::vector<std::string> refocus;
    };
    // Only the first case asks for focus on the page, 6026. In the second the knob was not in use,
    // so there is nothing to hand back; in the third the overlay is a dialog.
    for (const Case& c : {Case{"a snack bar holding the knob", 6036, true, {"6026, 1, 1"}},
                          Case{"a snack bar over the page touched", 6036, false, {}},
                          Case{"a dialog holding the knob", 6039, true, {}}}) {
        SCOPED_TRACE(c.what);
        zerm().showScreen(6026, 0);
        MFC_KEYPRESS.set(c.knobInUse);
        DIALOG_MFC_KEYPRESS.set(false);
        zerm().showPopup(c.popup, 0);
        DrainMainLoop();
        EXPECT_EQ(DIALOG_MFC_KEYPRESS.value(), c.knobInUse);
        // Showing an overlay can ask for focus too; clearing here leaves only the setFocus calls
        // made by the hide.
        fake.clearCalls();
        zerm().hidePopup(c.popup, 0);
        DrainMainLoop();
        EXPECT_EQ(fake.callsTo("setFocus"), c.refocus);
        EXPECT_EQ(MFC_KEYPRESS.value(), c.knobInUse);
        EXPECT_FALSE(DIALOG_MFC_KEYPRESS.value());
        zerm().hideScreen(6026, 0);
        DrainMainLoop();
    }
    MFC_ENABLED.set(false);
    MFC_KEYPRESS.set(false);
}

TEST_F(ZermTest, TheDialogWhoseCloseBackActsAsIsKeptWhileItIsUp) {
    EXPECT_NE(vz::csm::DialogCloseEvent(6056), 0);
    EXPECT_EQ(vz::csm::DialogCloseEvent(6043), 0);
    zerm().showPopup(6056, 0);
    // Read without a drain: the dialog is recorded on the calling thread, at once, unlike the data
    // items, which wait for the main loop.
    EXPECT_EQ(vz::csm::ShownDialogWithClose(), 6056);
    zerm().hidePopup(6001, 0);
    EXPECT_EQ(vz::csm::ShownDialogWithClose(), 6056) << "another id hidden";
    zerm().hidePopup(6056, 0);
    EXPECT_EQ(vz::csm::ShownDialogWithClose(), 0);
    // 6043 has no close event, so showing it records nothing.
    zerm().showPopup(6043, 0);
    EXPECT_EQ(vz::csm::ShownDialogWithClose(), 0);
    zerm().hidePopup(6043, 0);
    DrainMainLoop();
}

// The charts stopped with a page, a dialog, a pop-up and snack bars up (the
// records of a chart that did not hide them): the next start begins with none
// shown, and the knob is the page's, as on the first start.
TEST_F(ZermTest, TheModelStopForgetsWhatTheChartsShowed) {
    MFC_ENABLED.set(true);
    MFC_KEYPRESS.set(true);
    zerm().showScreen(6113, 0);
    zerm().showPopup(6056, 0);
    zerm().showPopup(6090, 0);
    zerm().showPopup(6036, 0);
    zerm().showPopup(6145, 0);
    DrainMainLoop();
    // Makes sure there is something to forget; with no overlay up and no pop-ups counted, the
    // zeros checked after the stop would prove nothing.
    ASSERT_TRUE(Data_IS_OVERLAY.value());
    ASSERT_EQ(zerm().popupCount(), 4);

    zerm().onPostModelStop();
    DrainMainLoop();
    EXPECT_EQ(zerm().popupCount(), 0);
    EXPECT_FALSE(Data_IS_OVERLAY.value());
    EXPECT_FALSE(OverlayHoldsKnob());
    EXPECT_EQ(Data_CURRENT_SCREEN_ID.value(), 0u);
    EXPECT_EQ(Data_CURRENT_POPUP_SCREEN.value(), "");
    EXPECT_EQ(Data_CURRENT_NOTIFICATION_SCREEN.value(), "");
    EXPECT_EQ(vz::csm::ShownPageWithBack(), 0);
    EXPECT_EQ(vz::csm::ShownDialogWithClose(), 0);
    EXPECT_EQ(vz::csm::ShownSnackBar(), 0);
    EXPECT_EQ(vz::csm::ShownPowerModeOffer(), 0);

    // The first pop-up of the next start is the only one: its hide gives
    // the knob back to the page.
    zerm().showPopup(6043, 0);
    DrainMainLoop();
    EXPECT_FALSE(MFC_KEYPRESS.value());
    // Had the count stayed at 4, the show would have made it 5 and this hide 4 again, and the knob
    // would have stayed with the dialog.
    zerm().hidePopup(6043, 0);
    DrainMainLoop();
    EXPECT_EQ(zerm().popupCount(), 0);
    EXPECT_FALSE(Data_IS_OVERLAY.value());
    EXPECT_TRUE(MFC_KEYPRESS.value());
    MFC_ENABLED.set(false);
    MFC_KEYPRESS.set(false);
    DIALOG_MFC_KEYPRESS.set(false);
}

TEST_F(ZermTest, RequestScreenShowsTheIdAsIs) {
    // Under this layout showScreen would turn 6001 into 600101; requestScreen skips that step.
    vz::csm::Services().layoutConfigName = []() { return std::string("VL36"); };
    zerm().requestScreen(6001);
    DrainMainLoop();
    EXPECT_EQ(fake.callsTo("showScreen"), std::vector<std::string>{"6001, 0"});
}

// Every bindable set of the statechart calls happens on the main loop.
TEST_F(ZermTest, DataAndEventSetsRunOnTheMainLoop) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> setters;
    // Notes which thread each set runs on. The callback refers to locals of the test, so it is
    // unbound before they go.
    auto handle = Data_VIRTUAL_OFF_BURNDOWN_PROGRESS.bind([&]() { setters.push_back(std::this_thread::get_id()); });
    auto* item503 = plix::BindableDataPool<int>::registry().lookup(503);
    ASSERT_NE(item503, nullptr);
    int animationHandlerRuns = 0;
    vz::csm::Services().animationHandler = [&]() { ++animationHandlerRuns; };

    std::thread model([&]() {
        zerm().sendEvent(517, 7);
        zerm().sendEvent(400, 9);
        EXPECT_TRUE(zerm().setData(503, 1));
        EXPECT_TRUE(zerm().setData(502, 1));
    });
    // Once joined, all four calls have been queued, so a single drain is enough and no waiting is
    // needed.
    model.join();
    // The event has been sent but the item still holds its old value.
    EXPECT_EQ(Data_VIRTUAL_OFF_BURNDOWN_PROGRESS.value(), 0);
    DrainMainLoop();
    EXPECT_EQ(Data_VIRTUAL_OFF_BURNDOWN_PROGRESS.value(), 7);
    // Exactly one entry: event 517 set the item once, on the main thread, and event 400 did not
    // touch it.
    EXPECT_EQ(setters, std::vector<std::thread::id>{mainThread});
    EXPECT_EQ(item503->value(), 1);
    EXPECT_EQ(animationHandlerRuns, 1);
    zerm().setData(503, 2);
    DrainMainLoop();
    EXPECT_EQ(item503->value(), 2);
    EXPECT_EQ(animationHandlerRuns, 1);
    Data_VIRTUAL_OFF_BURNDOWN_PROGRESS.unbind(handle);
}

TEST_F(ZermTest, HandleEventActions) {
    int refreshes = 0;
    auto handle = BrightnessRefreshEvent.bind([&]() { ++refreshes; });
    zerm().handleEvent(510, 300);
    // The flag keeps the low byte of the value: 300 - 256 = 44. It is set during the call itself,
    // before the drain, while the refresh event waits for the main loop.
    EXPECT_EQ(zerm().statusFlag(), 44);
    DrainMainLoop();
    EXPECT_EQ(refreshes, 1);
    BrightnessRefreshEvent.unbind(handle);

    std::vector<bool> rvs;
    vz::csm::Services().sendRvsAppStatus = [&](bool open) { rvs.push_back(open); };
    zerm().handleEvent(519, 1);
    zerm().handleEvent(520, 1);
    zerm().handleEvent(522, 1);
    DrainMainLoop();
    EXPECT_EQ(GetCameraAvailableStatus(), 1);
    EXPECT_TRUE(Data_CAMERA_AVAILABLE.value());
    EXPECT_TRUE(DATA_MFC_KEY_ENABLE.value());
    EXPECT_TRUE(DATA_APA_AVAILABLE.value());
    zerm().handleEvent(519, 0);
    DrainMainLoop();
    EXPECT_EQ(rvs, (std::vector<bool>{true, false}));

    // Welcome animation: hides the smart-controls widgets whatever the display.
    Data_PSC_WELCOME_VISIBILITY.set(true);
    zerm().handleEvent(504, 1);
    DrainMainLoop();
    EXPECT_FALSE(Data_PSC_WELCOME_VISIBILITY.value());
    EXPECT_FALSE(Data_PSC_APPROACH_VISIBILITY.value());
}

TEST_F(ZermTest, TickAdvancesTheSlowerItemsOnTheirMultiplesInOrder) {
    std::vector<std::string> order;
    auto h240 = Data_TICK_240MS.bind([&]() { order.push_back("240"); });
    auto h180 = Data_TICK_180MS.bind([&]() { order.push_back("180"); });
    auto h3s = Data_TICK_3S.bind([&]() { order.push_back("3s"); });
    struct Case {
        std::uint32_t before;
        std::vector<std::string> advanced;
    };
    // The count after the step decides, in steps of 20 ms: 240 ms is 12 steps, 180 ms is 9 and 3 s
    // is 150. From 35 it becomes 36, a multiple of 12 and 9; from 299 it becomes 300, a multiple
    // of 12 and 150 but not of 9. The largest 32-bit value wraps to 0, a multiple of all three.
    for (const Case& c : {Case{35, {"240", "180"}}, Case{899, {"240", "180", "3s"}}, Case{36, {}},
                          Case{299, {"240", "3s"}}, Case{0xFFFFFFFFu, {"240", "180", "3s"}}}) {
        SCOPED_TRACE(c.before);
        Data_TICK_COUNTER.set(c.before);
        const std::uint32_t tick20 = Data_TICK_20MS.value();
        order.clear();
        RunTickStepA();
        EXPECT_EQ(order, c.advanced);
        // The 20 ms item advances by one on every step, whatever the counter was set to.
        EXPECT_EQ(Data_TICK_20MS.value(), tick20 + 1);
        EXPECT_EQ(Data_TICK_20MS_INT.value(), static_cast<std::int32_t>(Data_TICK_20MS.value()));
    }
    Data_TICK_240MS.unbind(h240);
    Data_TICK_180MS.unbind(h180);
    Data_TICK_3S.unbind(h3s);
}

// A failing renderer update stops the ticks; the resume after a shutdown
// prepare starts them again from where they were.
TEST_F(ZermTest, FailingRendererUpdateStopsTicksUntilResume) {
    talvo::test::LogCapture log;
    fake.setResult("updateRHMI", -1);
    StartRhmiWorker();
    ASSERT_TRUE(talvo::test::WaitFor([&]() {
        // Work queued by the worker runs only when this thread drains it, so the wait has to drain
        // on each try.
        DrainMainLoop();
        return log.containsSubstring("updateRHMI failed, tick worker stopped");
    }));
    PrepareControllerShutdown();  // the worker has ended; its queued ticks run now
    DrainMainLoop();
    const std::uint32_t stopped = Data_TICK_COUNTER.value();
    // The count must not move across another drain, which shows that no update is still queued.
    const int updates = fake.count("updateRHMI");
    DrainMainLoop();
    EXPECT_EQ(fake.count("updateRHMI"), updates);
    EXPECT_EQ(log.count("[Zerm] updateRHMI failed, tick worker stopped"), 1u);

    // Has to come before the resume, or the first update would fail and stop the worker again.
    fake.setResult("updateRHMI", 0);
    ResumeController();
    EXPECT_TRUE(IsControllerRunning());
    ASSERT_TRUE(talvo::test::WaitFor([&]() {
        DrainMainLoop();
        return Data_TICK_COUNTER.value() >= stopped + 3;
    }));
    ResumeController();  // already running: nothing
    // Ends the worker while the fake still exists, since the worker calls it.
    PrepareControllerShutdown();
    DrainMainLoop();
    EXPECT_FALSE(IsControllerRunning());
}

TEST_F(ZermTest, InitAdapterConnectsOnceUntilShutdownPrepare) {
    int connects = 0;
    vz::csm::Services().connectVehicleData = [&]() -> std::uint8_t {
        ++connects;
        // The controller takes this answer as a failure and logs it.
        return 255;
    };
    talvo::test::LogCapture log;
    // The controller may still count as connected from earlier use, in which case initAdapter
    // would do nothing.
    zerm().resetAdapter();
    zerm().initAdapter();
    zerm().initAdapter();
    // The second call does not try again even though the first one failed: one attempt is made
    // until the next reset or shutdown prepare.
    EXPECT_EQ(connects, 1);
    EXPECT_EQ(log.count("[Zerm] initAdapter failed"), 1u);
    PrepareControllerShutdown();
    zerm().initAdapter();
    EXPECT_EQ(connects, 2);

}

}  // namespace
