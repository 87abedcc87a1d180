// The standard rear-camera views and their button logic: the button states
// of both systems, what each press asks of the camera system, the button
// logic's life between show and hide, and the rotary-controller focus.

#include "screens/cameras/rear_view/rvc_standard_views.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../camera_fixture.h"
#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group1.h"
#include "services/hmi_services.h"
#include "services/mfc_focus_state.h"

namespace {

using talvo::test::Set;
using talvo::test::Texts;
using Message = talvo::test::VpeServicePeer::Message;
using Messages = std::vector<Message>;

using talvo::test::Focus;

class RvcViews : public talvo::test::CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        startCameraManager();
        ResetButtonInputs();
    }
    void TearDown() override {
        ResetButtonInputs();
        CameraFixture::TearDown();
    }
    // Touches only global pools, so a test may also call it between two rows. RvsType ends as
    // RvcType_None: a test that depends on the camera system has to choose it afterwards.
    static void ResetButtonInputs() {
        for (auto* item : {&VCBA_DynGdlnsActv, &VCBA_TrlrGdlnsActv, &VCBA_RrHtchActv, &VCBA_RrPrspctvActv,
                           &VGVS_DynActv, &VGVS_TrlrActv})
            item->set(false);
        Set(VwgVwprtSts, 0);
        ButtonStateType.set({});
        MFC_ENABLED.set(false);
        MFC_KEYPRESS.set(false);
        Data_SAVE_CAMERA_SMART_CONTROLS_PAGE_ID.set("");
        Data_SAVE_CAMERA_SCREEN_ID.set("");
        Focus() = vz::csm::MfcFocusState{};
        RvsType.set(vz::csm::RvcType_None);
    }
    // The pointer is the address of this function's own parameter and ends with the call, so a
    // logic has to read the code before it returns.
    static void Press(vz::csm::AbstractCameraLogic& logic, int event) { logic.handleEvent(&event); }
};

// A button's state is 2 while its availability pool is false, 0 once it is available, and 1 while
// its view or guideline is active as well. Each row walks one button through 2, 0 and 1.
TEST_F(RvcViews, HighButtonStatesFollowAvailabilityAndTheShownView) {
    struct Case {
        plix::Bindable<int>* item;
        plix::VDataPool<bool, 0>* availability;
        void (*activate)();
        const char* name;
    };
    const Case cases[] = {
        {&DynamicGuidelinesButtonState, &VCBA_DynGdlnsActv, [] { VGVS_DynActv.set(true); }, "dynamic"},
        {&TrailerGuidelinesButtonState, &VCBA_TrlrGdlnsActv, [] { VGVS_TrlrActv.set(true); }, "trailer"},
        {&HitchViewButtonState, &VCBA_RrHtchActv, [] { Set(VwgVwprtSts, 12); }, "hitch"},
        {&RearViewButtonState, &VCBA_RrPrspctvActv, [] { Set(VwgVwprtSts, 5); }, "rear"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vz::csm::HighRVCLogic logic;
        std::vector<int> seen;
        auto listener = c.item->bind([&] { seen.push_back(c.item->value()); }, false, true);
        c.availability->set(false);
        EXPECT_EQ(seen, std::vector<int>{2});
        seen.clear();
        c.availability->set(true);
        EXPECT_EQ(seen, std::vector<int>{0});
        seen.clear();
        c.activate();
        EXPECT_EQ(seen, (std::vector<int>{0, 1})) << "available first, then active: listeners see both";
        // The callback refers to seen and c, which end with this row, while the pool lives on. It
        // also has to go before the reset, whose writes would call it again.
        c.item->unbind(listener);
        ResetButtonInputs();
    }
}

// Message 11 carries a viewport: 5 for the rear view, 12 for the hitch view. Events 24 and 29 ask
// for their guidelines first and then for the rear view, so 24 gives {14, 1}, {11, 5}. Without the
// rear view's availability these two and 43 send nothing, but 17 still sends {11, 12}.
TEST_F(RvcViews, HighPressesRequestViewsWhenTheirButtonsAreAvailable) {
    struct Case {
        int event;
        bool rearViewAvailable;
        Messages sent;
    };
    const Case cases[] = {
        {24, true, {{14, 1}, {11, 5}}}, {29, true, {{15, 1}, {11, 5}}}, {17, true, {{11, 12}}},
        {43, true, {{11, 5}}},          {11, true, {{12, 0}}},          {54, true, {}},
        {24, false, {}},                {29, false, {}},                {43, false, {}},
        {17, false, {{11, 12}}},        {99, true, {}},
    };
    RvsType.set(vz::csm::RvcType_VpmCameraManager);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event * 10 + c.rearViewAvailable);
        vz::csm::HighRVCLogic logic;
        for (auto* item : {&VCBA_DynGdlnsActv, &VCBA_TrlrGdlnsActv, &VCBA_RrHtchActv}) item->set(true);
        VCBA_RrPrspctvActv.set(c.rearViewAvailable);
        Set(VwgVwprtSts, 12);  // the hitch view is requested even while shown
        vpe->sent();
        Press(logic, c.event);
        EXPECT_EQ(vpe->sent(), c.sent);
        EXPECT_EQ(take(), Texts{});
    }
}

// The Mid logic copies the three fields to their buttons and derives the rear view's state from
// them. In these rows it is 0 only for {0, 0, 1}, the hitch view with both guidelines at 0; {1, 0,
// 1} gives 1 although the hitch view is on.
TEST_F(RvcViews, MidMirrorsTheCameraManagerAndTogglesItsFields) {
    struct Case {
        vz::csm::ButtonStatetypeUtility fields;
        int rearView;
    };
    for (const Case& c : {Case{{0, 0, 1}, 0}, Case{{0, 0, 0}, 1}, Case{{1, 0, 1}, 1}, Case{{2, 1, 1}, 1},
                          Case{{0, 0, 2}, 1}}) {
        SCOPED_TRACE(c.fields.dynamicGuidelines * 100 + c.fields.trailerGuidelines * 10 + c.fields.hitchView);
        vz::csm::MidRVCLogic logic;
        std::vector<int> seen;
        auto listener = RearViewButtonState.bind([&] { seen.push_back(RearViewButtonState.value()); }, false, true);
        ButtonStateType.set(c.fields);
        EXPECT_EQ(DynamicGuidelinesButtonState.value(), c.fields.dynamicGuidelines);
        EXPECT_EQ(TrailerGuidelinesButtonState.value(), c.fields.trailerGuidelines);
        EXPECT_EQ(HitchViewButtonState.value(), c.fields.hitchView);
        EXPECT_EQ(seen, (c.rearView == 1 ? std::vector<int>{0, 1} : std::vector<int>{0}));
        RearViewButtonState.unbind(listener);
    }

    // A press asks the camera manager for the toggled field, whose answer
    // (simulated on the desktop) comes back through the button states.
    struct Toggle {
        vz::csm::ButtonStatetypeUtility fields;
        int event;
        vz::csm::ButtonStatetypeUtility after;
    };
    // Events 43 and 17 both act on hitchView, here from 0 to 1 and from 1 to 0, while 24 acts on
    // the dynamic and 29 on the trailer field. A field at 2 is not toggled, so {2, 2, 2} stays as
    // it is.
    const Toggle toggles[] = {
        {{0, 0, 0}, 43, {0, 0, 1}}, {{0, 0, 1}, 17, {0, 0, 0}}, {{1, 0, 0}, 24, {0, 0, 0}},
        {{0, 0, 0}, 29, {0, 1, 0}}, {{2, 2, 2}, 24, {2, 2, 2}}, {{2, 2, 2}, 29, {2, 2, 2}},
        {{2, 2, 2}, 43, {2, 2, 2}},
    };
    for (const Toggle& p : toggles) {
        SCOPED_TRACE(p.event);
        vz::csm::MidRVCLogic logic;
        ButtonStateType.set(p.fields);
        Press(logic, p.event);
        // The answer arrives through the main loop; without this run the old fields would be
        // compared with the expected new ones.
        talvo::test::DrainMainLoop();
        EXPECT_EQ(ButtonStateType.value(), p.after);
        EXPECT_EQ(HitchViewButtonState.value(), p.after.hitchView);
    }

    vz::csm::MidRVCLogic logic;
    take();
    Press(logic, 54);
    EXPECT_EQ(take(), Texts{"2855=1"});
    vpe->sent();
    Press(logic, 11);
    EXPECT_EQ(vpe->sent(), (Messages{{12, 0}}));
}

class RvcViewFocus : public RvcViews {
protected:
    void SetUp() override {
        RvcViews::SetUp();
        views.push_back(std::make_unique<vz::csm::RvcStandardView>());
        views.push_back(std::make_unique<vz::csm::RvcStandardTrailerLogic>());
        views.push_back(std::make_unique<vz::csm::RVCStandardTrailerHitch>());
        views.push_back(std::make_unique<vz::csm::ics_camera_rvc_standard_hitch>());
    }
    // A view may still be shown here, as "8003" is after the touch test, so it is hidden before
    // its object is destroyed. The gear is put back separately because ResetButtonInputs does not
    // cover it.
    void TearDown() override {
        for (const auto& view : views)
            if (view->shown) plix::BindableScreenLogic::onScreenHidden(view->screenId);
        views.clear();
        Set(RES_VEHICLEGEAR_INFO, 0);
        RvcViews::TearDown();
    }
    vz::csm::RvcStandardViewFamily& view(const std::string& id) {
        for (const auto& v : views)
            if (v->screenId == id) return *v;
        throw std::out_of_range(id);
    }
    // Shown on a display with a rotary controller in use; what that did is forgotten.
    vz::csm::RvcStandardViewFamily& show(const std::string& id) {
        MFC_ENABLED.set(true);
        MFC_KEYPRESS.set(true);
        plix::BindableScreenLogic::onScreenShown(id);
        rhmi.clearCalls();
        return view(id);
    }
    std::vector<std::unique_ptr<vz::csm::RvcStandardViewFamily>> views;
};

// The kind of logic is settled at show: type 3 gives the High logic unless
// VwgCtlBtnPrsncFrtPrspctv is true, and type 2 gives another. The logic exists only while its view
// is shown, so a pointer from buttonLogic() must not be kept past the hide.
TEST_F(RvcViewFocus, EachShowMakesAFreshButtonLogicOfTheSystemAndHideDeletesIt) {
    struct Case {
        int rvs;
        bool viewBlocked;
        bool high;
    };
    for (const Case& c : {Case{3, false, true}, Case{2, false, false}, Case{3, true, false}}) {
        SCOPED_TRACE(c.rvs * 10 + c.viewBlocked);
        RvsType.set(static_cast<vz::csm::RvcType>(c.rvs));
        VwgCtlBtnPrsncFrtPrspctv.set(c.viewBlocked);
        for (const char* id : {"8001", "8005"}) {
            vz::csm::RvcStandardViewFamily& v = show(id);
            EXPECT_EQ(dynamic_cast<vz::csm::HighRVCLogic*>(v.buttonLogic()) != nullptr, c.high);
            EXPECT_EQ(Focus().focusOwner, 2);
            plix::BindableScreenLogic::onScreenHidden(id);
            EXPECT_EQ(v.buttonLogic(), nullptr);
        }
        VwgCtlBtnPrsncFrtPrspctv.set(false);
    }
    // Nothing of a hidden view's logic stays bound.
    RvsType.set(vz::csm::RvcType_VpmSignals);
    show("8001");
    ButtonStateType.set({0, 0, 0});
    EXPECT_EQ(RearViewButtonState.value(), 1) << "refreshed at show and on every set";
    plix::BindableScreenLogic::onScreenHidden("8001");
    // A Mid logic that still listened would turn the rear view to 0 for {0, 0, 1}, so the
    // unchanged 1 shows that its binding is gone.
    ButtonStateType.set({0, 0, 1});
    EXPECT_EQ(RearViewButtonState.value(), 1);
}

// Each row sends its keys in order to a freshly shown view. An expected text reads screen,
// position and highlight: "8001, 2, 1" lights position 2 of "8001". Owner 2 is what a show leaves;
// it becomes 1 when the focus passes to a smart-controls page, and also after 21219 on "8002".
TEST_F(RvcViewFocus, RotaryKeysMoveTheFocusPerView) {
    struct Case {
        const char* id;
        int gear;
        const char* page;
        std::vector<int> keys;
        Texts focus;
        int secondFlag;
        int owner;
    };
    // 21220 reaches the saved page only once the second flag is set. On "8001" the key 21219 sets
    // it, so 21219, 21220 ends on "8022", while 21220 alone does nothing. "8005" leaves the flag
    // at 0, so the same two keys stop at its position 2.
    const Case cases[] = {
        {"8001", 0, "", {21218}, {"8001, 1, 1"}, 0, 2},
        {"8005", 0, "", {21221}, {"8005, 1, 1"}, 0, 2},
        {"8001", 0, "", {21219}, {"8001, 2, 1"}, 1, 2},
        {"8002", 0, "", {21219}, {"8002, 2, 1"}, 1, 1},
        {"8005", 0, "", {21219}, {"8005, 2, 1"}, 0, 2},
        {"8003", 3, "8020", {21219}, {"8020, 1, 1"}, 0, 1},
        {"8002", 4, "8021", {21219}, {"8021, 1, 1"}, 0, 1},
        {"8001", 3, "", {21219}, {}, 0, 2},
        {"8005", 3, "8020", {21219}, {}, 0, 2},
        {"8001", 0, "8022", {21219, 21220}, {"8001, 2, 1", "8022, 1, 1"}, 1, 1},
        {"8001", 0, "8022", {21220}, {}, 0, 2},
        {"8005", 0, "8022", {21219, 21220}, {"8005, 2, 1"}, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " gear " + std::to_string(c.gear) + " page " + c.page);
        Set(RES_VEHICLEGEAR_INFO, c.gear);
        Data_SAVE_CAMERA_SMART_CONTROLS_PAGE_ID.set(c.page);
        vz::csm::RvcStandardViewFamily& v = show(c.id);
        for (int key : c.keys) v.onEvent("", key);
        EXPECT_EQ(rhmi.callsTo("setFocus"), c.focus);
        EXPECT_EQ(Focus().secondFlag(), c.secondFlag);
        EXPECT_EQ(Focus().focusOwner, c.owner);
        plix::BindableScreenLogic::onScreenHidden(c.id);
        // The focus state is global; without this the next row would start with the owner and flag
        // that this row left.
        Focus() = vz::csm::MfcFocusState{};
        Set(RES_VEHICLEGEAR_INFO, 0);
    }
}

TEST_F(RvcViewFocus, ATouchRemovesTheHighlightAndEveryEventReachesTheButtonLogic) {
    RvsType.set(vz::csm::RvcType_VpmCameraManager);
    vz::csm::RvcStandardViewFamily& v = show("8001");
    EXPECT_EQ(Data_SAVE_CAMERA_SCREEN_ID.value(), "8001");
    MFC_KEYPRESS.set(false);
    EXPECT_EQ(rhmi.callsTo("setFocus"), Texts{"8001, 0, 0"});
    EXPECT_EQ(logged("[RvcStandardView::updateMfcFocus ::MFC_KEYPRESS = ] 0"), 1);
    rhmi.clearCalls();
    vpe->sent();
    v.onEvent("", 11);
    EXPECT_EQ(rhmi.callsTo("setFocus"), Texts{"8001, 0, 0"});
    EXPECT_EQ(vpe->sent(), (Messages{{12, 0}})) << "the close button";
    MFC_KEYPRESS.set(true);
    EXPECT_EQ(rhmi.callsTo("setFocus"), (Texts{"8001, 0, 0", "8001, 1, 1"}));
    plix::BindableScreenLogic::onScreenHidden("8001");

    // Once the bar owns the focus, "8002" leaves the rotary highlight alone;
    // without a rotary controller nothing moves either.
    vz::csm::RvcStandardViewFamily& trailer = show("8002");
    // This key makes the owner 1, as in the table of the rotary test, so the two MFC_KEYPRESS
    // changes below move nothing.
    trailer.onEvent("", 21219);
    rhmi.clearCalls();
    MFC_KEYPRESS.set(false);
    MFC_KEYPRESS.set(true);
    EXPECT_EQ(rhmi.callsTo("setFocus"), Texts{});
    plix::BindableScreenLogic::onScreenHidden("8002");
    MFC_ENABLED.set(false);
    // Shown directly, because show() would switch MFC_ENABLED on again. The screen is still shown
    // when the test ends, and TearDown hides it.
    plix::BindableScreenLogic::onScreenShown("8003");
    MFC_KEYPRESS.set(false);
    EXPECT_EQ(rhmi.callsTo("setFocus"), Texts{});
    EXPECT_EQ(logged("[RVCStandardTrailerHitch::updateMfcFocus ::MFC_KEYPRESS = ] 0"), 1) << "logged on every call";
}


}  // namespace
