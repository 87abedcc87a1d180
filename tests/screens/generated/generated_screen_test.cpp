// The generated screens' show and hide: what a show pushes and in which
// order, what a change of an item reaches, and that a hide leaves nothing
// bound.

#include "screens/generated/generated_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "screens/data/data_items.h"
#include "screens/generated/generated_screen_set.h"
#include "generated_screens_fixture.h"
#include "support/fake_rhmi.h"
#include "support/log_capture.h"

namespace {

using talvo::test::FakeRhmi;
using talvo::test::LogCapture;
using vz::csm::generated::Row;

using talvo::test::Pushes;

// Takes every free node of the pool while it lives.
class PoolTaken {
public:
    // Appends empty functions until append() returns null, which means the pool shared by the
    // function tables has no node left for another table.
    PoolTaken() {
        while (mFiller.append([] {}) != nullptr) {
        }
    }
    // Gives the nodes back at scope end, so free-node counts taken before and after can be
    // compared.
    ~PoolTaken() { mFiller.clear(); }

private:
    plix::FunctionTable mFiller;
};

// Fixture for tests that build their own screens. The data items are globals that outlive a test,
// so SetUp puts the four used most into a fixed state; the expected alphas in the tests start from
// it. Items outside those four have to be restored by the test that changes them.
class GeneratedScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetRhmiApi(&fake, false);
        OutsideVirtualSwitchDisplay.set(true);
        NoIviStateActive.set(false);
        PinToStartRequested.set(false);
        ParkCardVehicleModel.set(false);
        // Both records are emptied last, so what the setup itself caused does not count in a test.
        fake.clearCalls();
        capture.clear();
    }
    void TearDown() override { SetRhmiApi(nullptr, false); }

    // Clears the record before the change, so the result holds that change's pushes alone.
    // Pushes() leaves out the inspectResult calls, which tests count separately.
    std::vector<std::string> pushesAfter(const std::function<void()>& change) {
        fake.clearCalls();
        change();
        return Pushes(fake);
    }

    FakeRhmi fake;
    LogCapture capture;
};

TEST_F(GeneratedScreenTest, ShowingTheControlsHomePushesEveryRowOnceInTableOrder) {
    // Constructing the screen registers it under its id; the static onScreenShown call below finds
    // it that way, so the object must exist first and stay alive.
    vz::csm::Screen_6001 screen;
    plix::BindableScreenLogic::onScreenShown("6001");
    const std::vector<std::string> expected = {
        "setWidgetAlpha(img_control_progress_bar_pointer, 0)",
        "setStateSelector(img_control_progress_bar_pointer, 0)",
        "setWidgetAlpha(img_pintostart, 0)",
        "setWidgetAlpha(img_pintostart_icon, 0)",
        "setWidgetAlpha(img_close, 100)",
        "setWidgetAlpha(img_control_progress_bar_pointer2, 0)",
        "setStateSelector(img_control_progress_bar_pointer2, 0)",
        "setWidgetAlpha(img_controls_controls_home_close, 100)",
        "setWidgetAlpha(grp_placeholder_WakeScreen, 0)",
        "setWidgetAlpha(img_pintostart_mfc, 0)",
        "setGroupElementAlpha(grp_placeholder_WakeScreen_mfc, virtualcontrols_1_0_4_wakeScreenExit_csm, 0)",
        "setGroupElementAlpha(grp_placeholder_WakeScreen, img_placeholder_WakeScreen, 0)",
        "setGroupElementStateSelector(grp_placeholder_WakeScreen, img_placeholder_WakeScreen, 0)",
        "setStateSelector(virtualcontrols_1_0_ControlsSafety_csm, 0)",
        "setWidgetAlpha(img_control_progress_bar_pointer3, 0)",
        "setStateSelector(img_control_progress_bar_pointer3, 0)",
        "setWidgetAlpha(virtualcontrols_1_1_exitBtn_csm, 100)",
    };
    EXPECT_EQ(Pushes(fake), expected);
    // One result check and one "[set" log line are expected for each of the 17 pushes above. Log
    // lines with other prefixes are not counted.
    EXPECT_EQ(fake.count("inspectResult"), 17);
    const std::vector<std::string> lines = capture.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("[set", 0) == 0; }),
              17);
    EXPECT_TRUE(capture.contains("[setWidgetAlpha] img_close, Visible"));
    EXPECT_TRUE(capture.contains("[setGroupElementStateSelector] grp_placeholder_WakeScreen, img_placeholder_WakeScreen, 0"));
}

TEST_F(GeneratedScreenTest, ChangesOfTheControlsHomeItemsReachTheirWidgetsInBindingOrder) {
    vz::csm::Screen_6001 screen;
    plix::BindableScreenLogic::onScreenShown("6001");
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> pushes;
    };
    // The cases run in order on one shown screen and each starts from the state the last one left,
    // so they cannot be reordered. img_close needs OutsideVirtualSwitchDisplay true and
    // NoIviStateActive false, while img_controls_controls_home_close follows NoIviStateActive
    // alone. Hence the third case shows the latter at 100 but keeps img_close at 0. A changed item
    // pushes even if the resulting alpha is the same, as with img_close in the second case.
    const Case cases[] = {
        {"no-IVI state: every close control once", [] { NoIviStateActive.set(true); },
         {"setWidgetAlpha(img_close, 0)", "setWidgetAlpha(img_controls_controls_home_close, 0)",
          "setWidgetAlpha(virtualcontrols_1_1_exitBtn_csm, 0)"}},
        {"virtual-switch display while no-IVI keeps the close controls hidden",
         [] { OutsideVirtualSwitchDisplay.set(false); },
         {"setWidgetAlpha(img_close, 0)", "setWidgetAlpha(grp_placeholder_WakeScreen, 100)",
          "setGroupElementAlpha(grp_placeholder_WakeScreen_mfc, virtualcontrols_1_0_4_wakeScreenExit_csm, 100)",
          "setGroupElementAlpha(grp_placeholder_WakeScreen, img_placeholder_WakeScreen, 100)",
          "setWidgetAlpha(virtualcontrols_1_1_exitBtn_csm, 0)"}},
        {"leaving no-IVI in the virtual-switch display", [] { NoIviStateActive.set(false); },
         {"setWidgetAlpha(img_close, 0)", "setWidgetAlpha(img_controls_controls_home_close, 100)",
          "setWidgetAlpha(virtualcontrols_1_1_exitBtn_csm, 0)"}},
        {"leaving the virtual-switch display", [] { OutsideVirtualSwitchDisplay.set(true); },
         {"setWidgetAlpha(img_close, 100)", "setWidgetAlpha(grp_placeholder_WakeScreen, 0)",
          "setGroupElementAlpha(grp_placeholder_WakeScreen_mfc, virtualcontrols_1_0_4_wakeScreenExit_csm, 0)",
          "setGroupElementAlpha(grp_placeholder_WakeScreen, img_placeholder_WakeScreen, 0)",
          "setWidgetAlpha(virtualcontrols_1_1_exitBtn_csm, 100)"}},
        {"the same value again", [] { OutsideVirtualSwitchDisplay.set(true); }, {}},
        {"pin to start", [] { PinToStartRequested.set(true); },
         {"setWidgetAlpha(img_pintostart, 100)", "setWidgetAlpha(img_pintostart_icon, 100)",
          "setWidgetAlpha(img_pintostart_mfc, 100)"}},
        {"wake-screen state", [] { IviReadyState.set(1); },
         {"setGroupElementStateSelector(grp_placeholder_WakeScreen, img_placeholder_WakeScreen, 1)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pushesAfter(c.change), c.pushes);
    }
    // SetUp does not reset this item, so the test puts it back for those that follow.
    IviReadyState.set(0);
}

TEST_F(GeneratedScreenTest, DriveAndParkSwapsItsTitlesFirstOneFirst) {
    vz::csm::Screen_6009 screen;
    plix::BindableScreenLogic::onScreenShown("6009");
    // One item drives both titles with opposite alphas. On the change to true the new title is
    // shown before the old one is hidden.
    EXPECT_EQ(pushesAfter([] { ParkCardVehicleModel.set(true); }),
              (std::vector<std::string>{"setWidgetAlpha(virtualcontrols_1_0_drive_csm, 100)",
                                        "setWidgetAlpha(virtualcontrols_1_3_f_DrivePark_csm, 0)"}));
}

TEST_F(GeneratedScreenTest, HidingLeavesNothingBoundAndShowingAgainPushesAgain) {
    // Taken before a screen exists, so it is the baseline both for each hide and for the
    // destruction of the screens at the end of the block.
    const std::size_t freeBefore = plix::FunctionTable::freeNodeCount();
    {
        vz::csm::Screen_6001 home;
        vz::csm::Screen_600101 variant;
        vz::csm::Screen_6002 cards;
        vz::csm::Screen_6004 doors;
        vz::csm::Screen_6009 drive;
        vz::csm::Screen_6010 safety;
        const char* ids[] = {"6001", "600101", "6002", "6004", "6009", "6010"};
        std::vector<std::string> firstShow;
        // The first round records the pushes and the second must repeat them exactly. A binding
        // left over from round one would show as a node missing from the free count.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            fake.clearCalls();
            for (const char* id : ids) plix::BindableScreenLogic::onScreenShown(id);
            EXPECT_LT(plix::FunctionTable::freeNodeCount(), freeBefore);
            if (round == 0) firstShow = Pushes(fake);
            EXPECT_EQ(Pushes(fake), firstShow);
            for (const char* id : ids) plix::BindableScreenLogic::onScreenHidden(id);
            EXPECT_EQ(plix::FunctionTable::freeNodeCount(), freeBefore);
        }
        // The sum follows the order of ids and comes to 49 pushes, which also rules out that two
        // equal but empty rounds pass.
        EXPECT_EQ(firstShow.size(), 17u + 6u + 6u + 6u + 8u + 6u);
        fake.clearCalls();
        capture.clear();
        // The screens still exist but are hidden, so these changes must cause neither a renderer
        // call nor a log line.
        OutsideVirtualSwitchDisplay.set(false);
        NoIviStateActive.set(true);
        PinToStartRequested.set(true);
        ParkCardVehicleModel.set(true);
        RightHandDriveLayout.set(1);
        ControlsHomePage1IndicatorVisible.set(true);
        EXPECT_TRUE(fake.calls().empty());
        EXPECT_TRUE(capture.lines().empty());
        // These two items are not part of SetUp's reset, unlike the four changed before them.
        RightHandDriveLayout.set(0);
        ControlsHomePage1IndicatorVisible.set(false);
    }
    EXPECT_EQ(plix::FunctionTable::freeNodeCount(), freeBefore);
}

TEST_F(GeneratedScreenTest, ARendererFailureIsReportedAndTheBindingStays) {
    vz::csm::Screen_6004 screen;
    fake.setResult("setWidgetAlpha", -1);
    plix::BindableScreenLogic::onScreenShown("6004");
    EXPECT_EQ(fake.callsTo("inspectResult").front(), "-1, setWidgetAlpha, Failed, null");
    fake.clearCalls();
    // The calls made during the show have already failed with -1. Both further changes must still
    // reach the renderer, which shows the binding survived.
    PinToStartRequested.set(true);
    PinToStartRequested.set(false);
    EXPECT_EQ(fake.callsTo("setWidgetAlpha"), (std::vector<std::string>{"img_pintostart, 100", "img_pintostart, 0"}));
}

// With no node free the show still pushes every value once; nothing stays
// bound that the hide could not remove.
TEST_F(GeneratedScreenTest, AnExhaustedPoolPushesOnceAndBindsNothing) {
    vz::csm::Screen_6001 screen;
    const std::size_t freeBefore = plix::FunctionTable::freeNodeCount();
    {
        // The inner block keeps the pool empty just for the show. Afterwards the nodes are free
        // again, so the silence checked below is due to missing bindings, not to a full pool.
        PoolTaken taken;
        plix::BindableScreenLogic::onScreenShown("6001");
    }
    EXPECT_EQ(Pushes(fake).size(), 17u);
    EXPECT_TRUE(capture.contains("[BindableScreenLogic] value not appended"));
    EXPECT_EQ(plix::FunctionTable::freeNodeCount(), freeBefore);
    fake.clearCalls();
    NoIviStateActive.set(true);
    PinToStartRequested.set(true);
    EXPECT_TRUE(fake.calls().empty());
    // Hiding a screen that bound nothing must release nothing: the free count stays at its
    // starting value.
    plix::BindableScreenLogic::onScreenHidden("6001");
    EXPECT_EQ(plix::FunctionTable::freeNodeCount(), freeBefore);
}

// An item that notes its bind and unbind notifications.
class NotedBool : public plix::Bindable<bool> {
public:
    // The journal is held by reference and shared by several items, so it records the order across
    // them; it must outlive the items.
    NotedBool(std::string name, std::vector<std::string>& journal) : mName(std::move(name)), mJournal(journal) {}
    void onBind(Handle) override { mJournal.push_back("bind " + mName); }
    void onUnbind(Handle) override { mJournal.push_back("unbind " + mName); }

private:
    std::string mName;
    std::vector<std::string>& mJournal;
};

// Draws from OutsideVirtualSwitchDisplay and ignores the items the row is bound to. The alpha
// therefore stays 100 in the test below, and a push tells when the function ran, not what changed.
void RenderEither(const Row& row) {
    rhmi_helpers::VisibilityBinder(row.widget)(static_cast<bool>(OutsideVirtualSwitchDisplay.value()));
}

// The unbind table (lambda bindings) goes first, then the stored handles in
// binding order; each removal tells its item.
TEST_F(GeneratedScreenTest, HideRemovesLambdaBindingsFirstThenHandlesInBindingOrder) {
    std::vector<std::string> journal;
    NotedBool a("a", journal), b("b", journal), c("c", journal);
    // The rows mix the kinds of binding: wa and wc each bind one item, wl binds one function to
    // both b and c, and wd has no item, so it is pushed at the show and not by later changes. Item
    // c ends up with two bindings.
    const std::array<Row, 4> rows = {
        vz::csm::generated::Visible("wa", a),
        vz::csm::generated::Lambda("wl", nullptr, &RenderEither,
                                   {vz::csm::generated::Item(b), vz::csm::generated::Item(c)}),
        vz::csm::generated::Visible("wc", c),
        vz::csm::generated::Direct("wd", nullptr, &RenderEither),
    };
    vz::csm::generated::TableScreen<4, 2> screen("test", rows);
    plix::BindableScreenLogic::onScreenShown("test");
    EXPECT_EQ(journal, (std::vector<std::string>{"bind a", "bind b", "bind c", "bind c"}));
    // The function of wl runs once at the show although it is bound to two items.
    EXPECT_EQ(Pushes(fake), (std::vector<std::string>{"setWidgetAlpha(wa, 0)", "setWidgetAlpha(wl, 100)",
                                                     "setWidgetAlpha(wc, 0)", "setWidgetAlpha(wd, 100)"}));
    // The lambda over two items runs once per change of either.
    EXPECT_EQ(pushesAfter([&] { b.set(true); }), std::vector<std::string>{"setWidgetAlpha(wl, 100)"});
    // Item c runs its bindings in the order they were made, so wl from the second row comes before
    // wc from the third.
    EXPECT_EQ(pushesAfter([&] { c.set(true); }),
              (std::vector<std::string>{"setWidgetAlpha(wl, 100)", "setWidgetAlpha(wc, 100)"}));
    journal.clear();
    plix::BindableScreenLogic::onScreenHidden("test");
    // The entries b and c in front belong to wl; a and the second c are the handles of wa and wc.
    // The bind order was a, b, c, c, so hiding does not simply replay it.
    EXPECT_EQ(journal, (std::vector<std::string>{"unbind b", "unbind c", "unbind a", "unbind c"}));
    EXPECT_TRUE(a.callBacks.empty());
    EXPECT_TRUE(b.callBacks.empty());
    EXPECT_TRUE(c.callBacks.empty());
}

// A logic that is not a GeneratedScreen, so the dynamic_cast below can tell it from the set's own
// screens.
class PlainLogic : public plix::BindableScreenLogic {
public:
    using plix::BindableScreenLogic::BindableScreenLogic;
    void onScreenShow() override {}
    void onScreenHide() override {}
};

TEST(GeneratedScreenSet, RegistersEveryScreenBeforeWhatIsBuiltAfterIt) {
    // Construction order decides registration order: the set has to be built before later for its
    // screens to come first under a shared id.
    vz::csm::GeneratedScreenSet set;
    PlainLogic later("6001");
    for (const char* id : {"6001", "600101", "6002", "6004", "6009", "6010"}) {
        SCOPED_TRACE(id);
        const auto logics = plix::BindableScreenLogic::registeredUnder(id);
        // Has to be an ASSERT, since calling front() on an empty vector is undefined behaviour.
        ASSERT_FALSE(logics.empty());
        EXPECT_NE(dynamic_cast<vz::csm::generated::GeneratedScreen*>(logics.front()), nullptr);
    }
    // Compares addresses: under the shared id "6001" the last entry must be this very object,
    // behind the screen from the set.
    EXPECT_EQ(plix::BindableScreenLogic::registeredUnder("6001").back(), &later);
}

}  // namespace
