// The camera button lists: the list model's rows as the renderer reads them,
// the view buttons' pictures and row codes, and the view-button screen
// "8009": its pages and groups, what a press requests, its flags, and its
// life between show and hide.

#include "screens/cameras/bars_and_notices/multipart_buttons_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../camera_fixture.h"
#include "../vpm_rows.h"
#include "hmi/controller/vehicle_display_handler.h"
#include "screens/cameras/base/camera_predicates.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/screen/screen_base.h"
#include "services/vehicle_images.h"
#include "support/fresh_process.h"

namespace {

using talvo::test::Set;
using talvo::test::Texts;
using vz::csm::CameraVpmMultipartButtonLogic;
using vz::csm::VPMList;
using Message = talvo::test::VpeServicePeer::Message;
using Messages = std::vector<Message>;
using Screen = vz::csm::ics_camera_vpm_rearview_topdown_multipart_buttons;

// The screen reacts to list events that carry this name; the group test sends an arrow event under
// another list's name and expects the rows to stay as they are.
const std::string kList = Screen::kListName;

Texts Shown(const plix::ListWidget* list) { return talvo::test::ShownCameraRows(list); }

// Expected text of a focusable button row: layout, row code, the button's picture and the second
// picture 717, so a shown rear perspective reads "normal_layout 25 #727 #717". A row that can't
// take the focus would end in " nofocus" and fail the comparison.
std::string Button(const char* layout, int code, int image) {
    return std::string(layout) + " " + std::to_string(code) + " #" + std::to_string(image) + " #717";
}
// An arrow row's text has neither a row code nor picture 717, and its layout stays "arrow_layout"
// whichever layout the buttons use.
std::string Arrow(int image) { return "arrow_layout #" + std::to_string(image); }

// Every input of the view buttons, cleared.
void ResetViewInputs() {
    // These items are globals that outlive a test and a table case, so a flag left set would
    // change the picture or code of a later button. An input newly read by the button logic
    // belongs in this list too.
    for (plix::Bindable<bool>* item : std::initializer_list<plix::Bindable<bool>*>{
             &VwgCtlBtnPrsncFrtPrspctv, &VwgCtlBtnPrsncRrPrspctv, &VwgCtlBtnPrsncFrtOvrhd, &VwgCtlBtnPrsncRrOvrhd,
             &VwgCtlBtnPrsncSdFwd, &VwgCtlBtnPrsncSdRwd, &VwgCtlBtnPrsncRrHtch, &VwgCtlBtnPrsncDynGdlns,
             &VwgCtlBtnPrsncTrlrGdlns, &VwgCtlBtnPrsncTopDnSrrndVw, &VwgCtlBtnPrsncUndrBdyFwd,
             &VwgCtlBtnPrsncUndrBdyRwd, &VwgCtlBtnPrsncUndrBdyFwdSt, &VwgCtlBtnPrsncUndrBdyFwdRwdSt,
             &VCBA_FrtPrspctvActv, &VCBA_RrPrspctvActv, &VCBA_FrtOvrhdActv, &VCBA_RrOvrhdActv, &VCBA_SdFrwdActv,
             &VCBA_SdRrwdActv, &VCBA_RrHtchActv, &VCBA_DynGdlnsActv, &VCBA_TrlrGdlnsActv,
             &VwgCtlBtnAvlUndrbdyFrwdActv, &VwgCtlBtnAvlUndrbdyRrwdActv, &VwgCtlBtnAvlTopDnVwActv,
             &VwgVwprtStsTopDnVwActv, &VGVS_DynActv, &VGVS_TrlrActv, &VGS_CurbVwActv, &VwgVwprtZmdVarActv,
             &VwgVwprtZoomBtnPrsnt, &VpeMessage1010, &VpeMessage1011, &VpeMessage1012, &VpeMessage1016,
             &VpeMessage1017, &VpeMessage1018, &VpeMessage1035, &VpeMessage1036, &VpeMessage1037, &VpeMessage1041,
             &VpeMessage1042, &VpeMessage1043})
        item->set(false);
    // Plain and extended viewport are separate inputs that both name the view on display; with
    // both at 0 no button counts as shown.
    Set(VwgVwprtSts, 0);
    VwgVwprtStsExtd.set(0);
    Set(DM4Name, 0);
    Set(DrvModeVisScreenSts, 0);
    // Button rows take their layout name from this global, so a page drawn with arrows would
    // otherwise leave its layout to the next test.
    MultipartListLayout.set("normal_layout");
    // Some viewports leave this flag as it was, so it has to start from a known value.
    FrontViewSelected.set(false);
    LeftArrowActive.set(0);
    RightArrowActive.set(0);
    SelectedViewRowIndex = 0;
}

// Base of all the fixtures here: it clears the view inputs around each test and offers a bare
// button logic that can be run without a screen.
class CameraButtonLists : public talvo::test::CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        vz::csm::InstallImageLookups();
        ResetViewInputs();
    }
    void TearDown() override {
        ResetViewInputs();
        // ResetViewInputs leaves the camera system type alone, so a test's choice is undone here.
        RvsType.set(vz::csm::RvcType_None);
        // The hook set by the screen fixture captures the fixture's this pointer; it has to go
        // before the fixture is destroyed, or a later screen event would call into a dead object.
        plix::SetScreenEventHook(nullptr);
        CameraFixture::TearDown();
    }

    // The rows one refresh of the button logic adds.
    Texts build(const std::function<void(CameraVpmMultipartButtonLogic&)>& add) {
        // A new list for each call, so the result holds just the rows that this call's adder
        // wrote, while the logic itself lives on between calls.
        VPMList list("9999", "buttons");
        {
            // The refresh is sent when the data object goes out of scope. The inner block
            // therefore has to close before the list's shown rows are read below.
            VPMList::VPMData data(&list);
            logic.setList(&data);
            add(logic);
            // The logic is a fixture member and outlives the local data, so the pointer is taken
            // back before data is destroyed.
            logic.setList(nullptr);
        }
        return Shown(&list);
    }

    // Kept for the whole test, including the row code it last chose; the trailer button cases
    // depend on that memory.
    CameraVpmMultipartButtonLogic logic;
};

TEST_F(CameraButtonLists, TheListModelWritesEachRowKindAndSendsOneWholeRefresh) {
    VPMList list("9999", "rows");
    // The element that carries the label depends on the kind of row: an enabled plain row uses
    // number 3, a disabled one 59 and an icon row 2. The styled row, added with 3, lands on the
    // same element as the enabled plain row.
    const std::string primaryToggle = plix::ListWidget::labelElementName(3);
    const std::string disabled = plix::ListWidget::labelElementName(59);
    const std::string primary = plix::ListWidget::labelElementName(2);
    {
        VPMList::VPMData data(&list);
        data.addRow("Rear", "10", 840, 851, false, 1);
        data.addRow("Off", "11", 840, 851, true, 1);
        data.addIconRow("Icon", "12", 848, false, false);
        data.addStyledRow("Styled", 3, "13", 849, true);
        // The layout is read when a row is added, not when the refresh is sent: row 14 keeps the
        // arrow layout although the global is switched back before row 15, and both go out in the
        // same refresh.
        MultipartListLayout.set("normal_layout_with_arrows");
        data.addButtonRow("14", 724, 717, true);
        MultipartListLayout.set("normal_layout");
        data.addButtonRow("15", 725, 717, false);
        data.addArrowRow(900);
        VPMList::VPMData copy = data;  // copies share the refresh: one send
        // The row counter is shared as well: the copy added nothing itself but sees the seven rows
        // written through data, numbered 0 to 6, and so reports 7 as the next.
        EXPECT_EQ(copy.nextRow(), 7);
    }
    // Both data and its copy are gone here. The refresh goes out once for the pair, not once for
    // each object.
    EXPECT_EQ(rhmi.count("updateDynamicListData"), 1);
    EXPECT_EQ(Shown(&list), (Texts{
                                "normal_layout 10 " + primaryToggle + "=Rear #840 #851",
                                "normal_layout 11 " + disabled + "=Off #840 #851 nofocus",
                                "normal_layout 12 " + primary + "=Icon #848 nofocus",
                                "normal_layout 13 " + primaryToggle + "=Styled #849 nofocus",
                                Button("normal_layout_with_arrows", 14, 724),
                                "normal_layout 15 #725 #717 nofocus",
                                Arrow(900),
                            }));
    // A disabled row is shown enabled: every element's state selector is 0.
    for (const std::string& call : rhmi.callsTo("setDynamicListStateSelector"))
        EXPECT_EQ(call.substr(call.rfind(", ") + 2), "0") << call;

    // A shorter refresh sends only its own rows; blank rows pad after the filled ones.
    rhmi.clearCalls();
    {
        VPMList::VPMData data(&list);
        data.addArrowRow(898);
        // The arguments are a switch, a first row and an end row that is not included. With false
        // nothing is added, and from 3 to 3 is an empty range, so the next row stays 1 after the
        // arrow; from 1 to 3 then fills rows 1 and 2 and leaves 3.
        data.padRows(false, 1, 3);
        data.padRows(true, 3, 3);
        EXPECT_EQ(data.nextRow(), 1);
        data.padRows(true, 1, 3);
        EXPECT_EQ(data.nextRow(), 3);
    }
    EXPECT_EQ(rhmi.callsTo("updateDynamicListData").size(), 1u);
    // The list held seven rows before; three now means that rows of the longer refresh do not
    // linger behind the shorter one.
    ASSERT_EQ(list.shownData()->rows.size(), 3u);
    EXPECT_EQ(Shown(&list)[0], Arrow(898));
    EXPECT_STREQ(list.shownData()->rows[2].layoutName, "normal_layout");
    // A null list has to be accepted: the test passes if the call simply returns.
    vz::csm::DeleteVPMList(nullptr);
}

// Each case sets presence, availability and viewport, runs one adder and expects one row. The row
// code names the family, while the picture tells which end is shown and which is available. Some
// unavailable buttons trade their code for 21204, which requests nothing when pressed: the
// interior trailer button has 71 when shown but 21204 when unavailable, whereas an unavailable
// hitch button keeps 16.
TEST_F(CameraButtonLists, PairedButtonsPictureTheShownAndAvailableViews) {
    struct Case {
        const char* name;
        std::function<void()> set;
        // A pointer to the adder under test, so that one loop can drive every button family.
        void (CameraVpmMultipartButtonLogic::*add)();
        int code;
        int image;  // 0: no button
    };
    using L = CameraVpmMultipartButtonLogic;
    auto both = [](plix::Bindable<bool>& a, plix::Bindable<bool>& b) { a.set(true), b.set(true); };
    // Viewport 1 is the front perspective and 5 the rear one: with both ends available they give
    // pictures 726 and 727, and losing the rear turns 726 into 724. Underbody views are recognised
    // by the extended viewport instead, so the value 2 there gives 720 while the same 2 as plain
    // viewport leaves the button at 718.
    const Case cases[] = {
        {"front perspective shown, both available",
         [&] { both(VwgCtlBtnPrsncRrPrspctv, VwgCtlBtnPrsncFrtPrspctv), both(VCBA_RrPrspctvActv, VCBA_FrtPrspctvActv), Set(VwgVwprtSts, 1); },
         &L::addPerspectiveButton, 25, 726},
        {"front perspective shown, rear unavailable",
         [&] { both(VwgCtlBtnPrsncRrPrspctv, VwgCtlBtnPrsncFrtPrspctv), VCBA_FrtPrspctvActv.set(true), Set(VwgVwprtSts, 1); },
         &L::addPerspectiveButton, 25, 724},
        {"rear perspective shown, both available",
         [&] { both(VwgCtlBtnPrsncRrPrspctv, VwgCtlBtnPrsncFrtPrspctv), both(VCBA_RrPrspctvActv, VCBA_FrtPrspctvActv), Set(VwgVwprtSts, 5); },
         &L::addPerspectiveButton, 25, 727},
        {"rear perspective shown but unavailable",
         [&] { VwgCtlBtnPrsncRrPrspctv.set(true), Set(VwgVwprtSts, 5); }, &L::addPerspectiveButton, 25, 729},
        {"rear perspective present, unavailable, nothing shown",
         [&] { VwgCtlBtnPrsncRrPrspctv.set(true), VCBA_FrtPrspctvActv.set(true); }, &L::addPerspectiveButton, 25, 729},
        {"front perspective only", [&] { VwgCtlBtnPrsncFrtPrspctv.set(true), VCBA_FrtPrspctvActv.set(true); },
         &L::addPerspectiveButton, 25, 730},
        {"no perspective", [] {}, &L::addPerspectiveButton, 0, 0},
        {"rear overhead shown, front unavailable",
         [&] { VwgCtlBtnPrsncRrOvrhd.set(true), VCBA_RrOvrhdActv.set(true), Set(VwgVwprtSts, 7); },
         &L::addOverheadButton, 19, 733},
        {"front overhead only, unavailable", [&] { VwgCtlBtnPrsncFrtOvrhd.set(true); }, &L::addOverheadButton, 19, 737},
        {"side rearward shown, forward unavailable",
         [&] { VwgCtlBtnPrsncSdRwd.set(true), VCBA_SdRrwdActv.set(true), Set(VwgVwprtSts, 8); }, &L::addSideButton,
         21, 750},
        {"side forward shown, both available",
         [&] { both(VwgCtlBtnPrsncSdRwd, VwgCtlBtnPrsncSdFwd), both(VCBA_SdRrwdActv, VCBA_SdFrwdActv), Set(VwgVwprtSts, 4); },
         &L::addSideButton, 21, 740},
        {"underbody rear shown (extended viewport), both available",
         [&] { both(VwgCtlBtnPrsncUndrBdyRwd, VwgCtlBtnPrsncUndrBdyFwd), both(VwgCtlBtnAvlUndrbdyRrwdActv, VwgCtlBtnAvlUndrbdyFrwdActv), VwgVwprtStsExtd.set(3); },
         &L::addUnderbodyButton, 49, 743},
        {"underbody front shown, rear unavailable",
         [&] { VwgCtlBtnPrsncUndrBdyFwd.set(true), VwgCtlBtnAvlUndrbdyFrwdActv.set(true), VwgVwprtStsExtd.set(2); },
         &L::addUnderbodyButton, 49, 720},
        {"underbody front while viewport 2 is a plain viewport",
         [&] { VwgCtlBtnPrsncUndrBdyFwd.set(true), VwgCtlBtnAvlUndrbdyFrwdActv.set(true), Set(VwgVwprtSts, 2); },
         &L::addUnderbodyButton, 49, 718},
        {"combined, front-rear shown", [&] { both(VwgCtlBtnPrsncUndrBdyFwdSt, VwgCtlBtnPrsncUndrBdyFwdRwdSt), VwgVwprtStsExtd.set(5); },
         &L::addUnderbodyCombinedButton, 50, 744},
        {"combined, front only, front-rear shown", [&] { VwgCtlBtnPrsncUndrBdyFwdSt.set(true), VwgVwprtStsExtd.set(5); },
         &L::addUnderbodyCombinedButton, 50, 767},
        {"combined, front-front shown", [&] { VwgCtlBtnPrsncUndrBdyFwdRwdSt.set(true), VwgVwprtStsExtd.set(4); },
         &L::addUnderbodyCombinedButton, 50, 764},
        {"combined, nothing shown", [&] { VwgCtlBtnPrsncUndrBdyFwdSt.set(true), VwgVwprtStsExtd.set(4); },
         &L::addUnderbodyCombinedButton, 50, 765},
        {"hitch shown", [&] { VwgCtlBtnPrsncRrHtch.set(true), VCBA_RrHtchActv.set(true), Set(VwgVwprtSts, 12); },
         &L::addHitchButton, 16, 791},
        {"hitch unavailable", [&] { VwgCtlBtnPrsncRrHtch.set(true), Set(VwgVwprtSts, 12); }, &L::addHitchButton, 16, 793},
        {"hitch available", [&] { VwgCtlBtnPrsncRrHtch.set(true), VCBA_RrHtchActv.set(true); }, &L::addHitchButton, 16, 792},
        {"cargo bed shown", [&] { both(VpeMessage1012, VpeMessage1036), Set(VwgVwprtSts, 20); }, &L::addCargoBedButton, 10, 788},
        {"cargo bed unavailable", [&] { VpeMessage1012.set(true); }, &L::addCargoBedButton, 10, 790},
        {"interior trailer unavailable", [&] { VpeMessage1011.set(true); }, &L::addInteriorTrailerButton, 21204, 784},
        {"interior trailer shown", [&] { both(VpeMessage1011, VpeMessage1037), Set(VwgVwprtSts, 18); },
         &L::addInteriorTrailerButton, 71, 783},
        {"transparent trailer available", [&] { both(VpeMessage1018, VpeMessage1043); }, &L::addTransparentTrailerButton, 72, 780},
        {"transparent trailer unavailable", [&] { VpeMessage1018.set(true); }, &L::addTransparentTrailerButton, 21204, 781},
        {"top-down active", [&] { both(VwgCtlBtnPrsncTopDnSrrndVw, VwgCtlBtnAvlTopDnVwActv), VwgVwprtStsTopDnVwActv.set(true); },
         &L::addTopDownButton, 4, 798},
        {"top-down unavailable", [&] { VwgCtlBtnPrsncTopDnSrrndVw.set(true); }, &L::addTopDownButton, 4, 799},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case sets just the inputs it needs and counts on the rest being cleared; without this
        // the flags of earlier cases would pile up.
        ResetViewInputs();
        c.set();
        // The whole list is compared, so a surplus row fails as surely as a wrong one, and a case
        // with image 0 demands an empty list.
        EXPECT_EQ(build([&](L& l) { (l.*c.add)(); }),
                  c.image == 0 ? Texts{} : Texts{Button("normal_layout", c.code, c.image)});
    }
}

TEST_F(CameraButtonLists, GuidelinesAndTrailerButtonsFollowTheirRules) {
    using L = CameraVpmMultipartButtonLogic;
    struct Case {
        const char* name;
        std::function<void()> set;
        int code;
        int image;
    };
    // Two pairs of flags decide the picture: the VCBA items say what is available, the VGVS items
    // what is shown. With both kinds present and shown the picture is 758. If neither is
    // available, shown dynamic lines give 762 with code 14, but shown trailer lines give 763 with
    // 21204, so that button requests nothing.
    const Case guidelines[] = {
        {"dynamic only, unavailable", [] {}, 14, 761},
        {"dynamic only, shown", [] { VCBA_DynGdlnsActv.set(true), VGVS_DynActv.set(true); }, 14, 760},
        {"dynamic only, available", [] { VCBA_DynGdlnsActv.set(true); }, 14, 759},
        {"both, standard shown", [] { VwgCtlBtnPrsncTrlrGdlns.set(true), VCBA_DynGdlnsActv.set(true), VGVS_DynActv.set(true); }, 14, 755},
        {"both, trailer shown", [] { VwgCtlBtnPrsncTrlrGdlns.set(true), VCBA_TrlrGdlnsActv.set(true), VGVS_TrlrActv.set(true); }, 14, 756},
        {"both shown", [] { VwgCtlBtnPrsncTrlrGdlns.set(true), VCBA_TrlrGdlnsActv.set(true), VGVS_TrlrActv.set(true), VGVS_DynActv.set(true); }, 14, 758},
        {"both unavailable, standard shown", [] { VwgCtlBtnPrsncTrlrGdlns.set(true), VGVS_DynActv.set(true); }, 14, 762},
        {"both unavailable, trailer shown", [] { VwgCtlBtnPrsncTrlrGdlns.set(true), VGVS_TrlrActv.set(true); }, 21204, 763},
        {"both unavailable", [] { VwgCtlBtnPrsncTrlrGdlns.set(true); }, 14, 757},
    };
    for (const Case& c : guidelines) {
        SCOPED_TRACE(c.name);
        ResetViewInputs();
        // Set before the case's own inputs because dynamic guidelines are the condition for having
        // the button at all; the check after the loop covers the trailer guidelines without them.
        VwgCtlBtnPrsncDynGdlns.set(true);
        c.set();
        EXPECT_EQ(build([](L& l) { l.addGuidelinesButton(); }), Texts{Button("normal_layout", c.code, c.image)});
    }
    ResetViewInputs();
    VwgCtlBtnPrsncTrlrGdlns.set(true);
    EXPECT_EQ(build([](L& l) { l.addGuidelinesButton(); }), Texts{}) << "no dynamic guidelines: no button";

    // One logic through a sequence: a rule that sets no code keeps the last one.
    const Case trailer[] = {
        {"none present", [] {}, 0, 0},
        {"rear trailer and split mirror present, none available", [] { VpeMessage1010.set(true), VpeMessage1016.set(true); }, 21204, 773},
        {"split mirror available", [] { VpeMessage1016.set(true), VpeMessage1041.set(true); }, 30, 774},
        {"rear trailer shown, combo offered",
         [] { VpeMessage1010.set(true), VpeMessage1035.set(true), VpeMessage1017.set(true), VpeMessage1042.set(true), Set(VwgVwprtSts, 14); }, 70, 747},
        {"rear trailer shown, nothing else offered: the code stays",
         [] { VpeMessage1010.set(true), VpeMessage1035.set(true), Set(VwgVwprtSts, 14); }, 70, 772},
        {"split mirror shown, rear trailer offered",
         [] { VpeMessage1016.set(true), VpeMessage1041.set(true), VpeMessage1010.set(true), VpeMessage1035.set(true), VpeMessage1017.set(true), VpeMessage1042.set(true), Set(VwgVwprtSts, 16); }, 20, 746},
        {"combo shown, split mirror offered",
         [] { VpeMessage1017.set(true), VpeMessage1042.set(true), VpeMessage1016.set(true), VpeMessage1041.set(true), Set(VwgVwprtSts, 17); }, 30, 748},
        {"combo shown, only it available", [] { VpeMessage1017.set(true), VpeMessage1042.set(true), Set(VwgVwprtSts, 17); }, 30, 787},
    };
    // The code names the view that a press asks for next: with the rear trailer shown (14) it is
    // 70 for the combo, with the combo (17) 30 for the split mirror, and with the split mirror
    // (16) 20 for the rear trailer. The order of the cases matters: the row with picture 772 has
    // code 70 because the case before it chose 70, and the last row inherits its 30 in the same
    // way.
    for (const Case& c : trailer) {
        SCOPED_TRACE(c.name);
        ResetViewInputs();
        c.set();
        EXPECT_EQ(build([](L& l) { l.addTrailerButton(); }),
                  c.image == 0 ? Texts{} : Texts{Button("normal_layout", c.code, c.image)});
    }

    // Without a refresh nothing is added.
    CameraVpmMultipartButtonLogic alone;
    // This logic was never given a list. Adding a button then returns null, adding an arrow does
    // nothing, and each call logs one line, which makes the two counted below.
    EXPECT_EQ(alone.addButton("25", 724), nullptr);
    alone.addArrow(898);
    EXPECT_EQ(logged("[CameraVpmMultipartButtonLogic : ] mList is null"), 2);
}

// The screen on this process's display (neither type 3 nor 4, not model 33 or
// 34): the buttons in two groups behind one arrow.
class ViewButtonScreen : public CameraButtonLists {
protected:
    void SetUp() override {
        CameraButtonLists::SetUp();
        startCameraManager();
        // Installed last, so that the record holds what is raised after the setup, not during it.
        plix::SetScreenEventHook([this](const int& id) { statechartEvents.push_back(id); });
    }
    void TearDown() override {
        // A test may end with the screen still up. It is hidden before the base clears the inputs,
        // because a shown screen is bound to them and would redraw on each change.
        if (screen.shown) plix::BindableScreenLogic::onScreenHidden("8009");
        CameraButtonLists::TearDown();
    }
    void show() {
        plix::BindableScreenLogic::onScreenShown("8009");
        // Showing the screen may itself send something. Both outgoing channels are emptied here,
        // so a test's next look at them finds just what its own action sent.
        take();
        vpe->sent();
    }
    // For use between show and hide: the screen's list is null once it is hidden.
    Texts rows() const { return Shown(screen.list()); }
    // The row index is always 0, which does no harm because the code text decides what is
    // requested.
    void press(const std::string& code) { screen.onListRowEvent(kList, 0, code); }
    // Arrows arrive as events of an element within a row, unlike presses, which are events of the
    // row; the element's name says which way to go.
    void arrow(const std::string& name) { screen.onListRowElementEvent(kList, 0, name, name); }

    // Perspective, overhead and side on both ends, hitch, underbody front, top-down and guidelines.
    static void PresentViews() {
        for (auto* item : {&VwgCtlBtnPrsncFrtPrspctv, &VwgCtlBtnPrsncRrPrspctv, &VwgCtlBtnPrsncFrtOvrhd,
                           &VwgCtlBtnPrsncRrOvrhd, &VwgCtlBtnPrsncSdFwd, &VwgCtlBtnPrsncSdRwd, &VwgCtlBtnPrsncRrHtch,
                           &VwgCtlBtnPrsncDynGdlns, &VwgCtlBtnPrsncTopDnSrrndVw})
            item->set(true);
        VwgCtlBtnPrsncUndrBdyFwd.set(true);
        for (auto* item : {&VCBA_FrtPrspctvActv, &VCBA_RrPrspctvActv, &VCBA_FrtOvrhdActv, &VCBA_RrOvrhdActv,
                           &VCBA_SdFrwdActv, &VCBA_SdRrwdActv, &VCBA_RrHtchActv, &VCBA_DynGdlnsActv,
                           &VwgCtlBtnAvlTopDnVwActv})
            item->set(true);
        VwgCtlBtnAvlUndrbdyFrwdActv.set(true);
    }

    // The static show and hide calls reach this object through its screen id "8009".
    Screen screen;
    std::vector<int> statechartEvents;
};

TEST_F(ViewButtonScreen, TheGroupsSwapWithTheArrowAndTheDriveMode) {
    // The two groups exist on this kind of display; display type 3 pages the buttons instead, and
    // the expected rows below would not apply.
    ASSERT_FALSE(vz::csm::IsDisplayType3Or4());
    PresentViews();
    Set(VwgVwprtSts, 5);
    show();
    // Perspective, overhead and side form this group, hitch and underbody the other. Top-down (4)
    // and guidelines (14) close both groups, so they stay in reach whichever one is shown.
    const Texts left = {Arrow(807), Button("normal_layout", 25, 727), Button("normal_layout", 19, 736),
                        Button("normal_layout", 21, 752), Button("normal_layout", 4, 797),
                        Button("normal_layout", 14, 759)};
    EXPECT_EQ(rows(), left);
    // The name stands for the group now on display, not for the arrow to press next: it takes
    // "rightarrow" to leave this group.
    EXPECT_EQ(screen.currentArrow(), "leftarrow");

    arrow("rightarrow");
    const Texts right = {Arrow(809), Button("normal_layout", 16, 792), Button("normal_layout", 49, 718),
                         Button("normal_layout", 4, 797), Button("normal_layout", 14, 759)};
    EXPECT_EQ(rows(), right);
    // A change of an input redraws the group that is shown, now behind "rightarrow".
    LeftArrowActive.set(0);
    VCBA_RrHtchActv.set(false);
    EXPECT_EQ(rows()[1], Button("normal_layout", 16, 793));
    // The flag was zeroed by hand above, so finding it at 1 shows that the redraw sets it again.
    EXPECT_EQ(LeftArrowActive.value(), 1);
    arrow("leftarrow");
    // The hitch is unavailable by now, but its button belongs to the other group, so these rows
    // equal the first ones exactly.
    EXPECT_EQ(rows(), left);
    // A tap on the arrow's row beside its picture (a row without a text) is
    // the arrow's: on to the other group and back.
    screen.onListRowEvent(kList, 0, "");
    EXPECT_EQ(rows()[0], Arrow(809));
    screen.onListRowEvent(kList, 0, "");
    EXPECT_EQ(rows(), left);
    // An unknown element name and a known name from another list must both leave the group alone.
    arrow("elsewhere");
    screen.onListRowElementEvent("another_list", 0, "rightarrow", "rightarrow");
    EXPECT_EQ(rows(), left);

    // Under the drive mode the groups trade places.
    Set(DM4Name, 21);
    Set(DrvModeVisScreenSts, 11);
    // The swap takes effect as soon as the inputs change, without an arrow press: the first group
    // now starts with the hitch, and the perspective button moves behind the right arrow.
    EXPECT_EQ(rows()[1], Button("normal_layout", 16, 793));
    arrow("rightarrow");
    EXPECT_EQ(rows()[1], Button("normal_layout", 25, 727));

    // Hidden: no list and nothing bound.
    plix::BindableScreenLogic::onScreenHidden("8009");
    EXPECT_EQ(screen.list(), nullptr);
    rhmi.clearCalls();
    // Both inputs really change here, from false to true and from 5 to 1, so the count of zero is
    // down to the missing bindings and not to values that stayed equal.
    VCBA_RrHtchActv.set(true);
    Set(VwgVwprtSts, 1);
    EXPECT_EQ(rhmi.count("updateDynamicListData"), 0);
}

// Runs one table under two camera system types. With vehicle signals a press appears as a text
// such as "5195=1"; with the camera manager the same press becomes the message {11, 1}. Each case
// fixes the view on display first, because the paired buttons choose their target from it.
TEST_F(ViewButtonScreen, APressRequestsTheViewOfItsButton) {
    PresentViews();
    VwgCtlBtnPrsncUndrBdyRwd.set(true);
    VwgCtlBtnAvlUndrbdyRrwdActv.set(true);
    for (auto* item : {&VpeMessage1035, &VpeMessage1036, &VpeMessage1037, &VpeMessage1041, &VpeMessage1042,
                       &VpeMessage1043, &VGS_CurbVwActv})
        item->set(true);
    struct Case {
        const char* name;
        int viewport;
        int extended;
        const char* code;
        Texts vehicle;       // with the camera system on vehicle signals
        Messages manager;    // with the camera manager
    };
    // Perspective, side and underbody go to the other end of the view shown: perspective 5 asks
    // for 1, side 4 for 8. Overhead instead keeps the end last seen, so rear perspective 5 leads
    // to rear overhead 7 and front perspective 1 to front overhead 3. The combined underbody
    // button asks for 5 when 4 is shown, and for 4 when nothing is.
    const Case cases[] = {
        {"perspective, rear shown: the front", 5, 0, "25", {"5195=1"}, {{11, 1}}},
        {"perspective, front shown: the rear", 1, 0, "25", {"5195=5"}, {{11, 5}}},
        {"overhead, rear perspective last shown", 5, 0, "19", {"5195=7"}, {{11, 7}}},
        {"overhead, front perspective last shown", 1, 0, "19", {"5195=3"}, {{11, 3}}},
        {"side, side forward shown", 4, 0, "21", {"5195=8"}, {{11, 8}}},
        {"hitch", 0, 0, "16", {"5195=12"}, {{11, 12}}},
        {"cargo bed", 0, 0, "10", {"5195=20"}, {{11, 20}}},
        {"curb view", 0, 0, "12", {"5195=22"}, {{11, 22}}},
        {"rear trailer", 0, 0, "20", {"5195=14"}, {{11, 14}}},
        {"trailer combo", 0, 0, "70", {"5195=17"}, {{11, 17}}},
        {"interior trailer", 0, 0, "71", {"5195=18"}, {{11, 18}}},
        {"transparent trailer", 0, 0, "72", {"5195=19"}, {{11, 19}}},
        {"split mirror", 0, 0, "30", {"5195=16"}, {{11, 16}}},
        {"underbody, front shown: the rear", 0, 2, "49", {"5196=3"}, {}},
        {"underbody combined, front-front shown", 0, 4, "50", {"5196=5"}, {}},
        {"underbody combined", 0, 0, "50", {"5196=4"}, {}},
        {"top-down", 0, 0, "4", {"5200=2"}, {{13, 2}}},
        {"guidelines: dynamic", 0, 0, "14", {"set 26 {4971=1}"}, {{14, 1}}},
        {"a row that requests nothing", 0, 0, "21204", {}, {}},
    };
    for (vz::csm::RvcType type : {vz::csm::RvcType_VpmSignals, vz::csm::RvcType_VpmCameraManager}) {
        RvsType.set(type);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " rvs " + std::to_string(type));
            // Set before the show, so that the screen already finds the view on display when it
            // comes up.
            Set(VwgVwprtSts, c.viewport);
            VwgVwprtStsExtd.set(c.extended);
            show();
            press(c.code);
            // The underbody codes 49 and 50 go out as vehicle signals under either camera system,
            // which is why their manager column is empty.
            if (type == vz::csm::RvcType_VpmSignals || std::string(c.code) == "49" || std::string(c.code) == "50") {
                EXPECT_EQ(take(), c.vehicle);
                EXPECT_EQ(vpe->sent(), Messages{});
            } else {
                EXPECT_EQ(take(), Texts{});
                EXPECT_EQ(vpe->sent(), c.manager);
            }
            plix::BindableScreenLogic::onScreenHidden("8009");
            tick(13);
        }
    }
    // The case with code 21204 runs once for each of the two system types, hence two lines.
    EXPECT_EQ(logged("onEvent: Event unused"), 2);
    EXPECT_EQ(statechartEvents, std::vector<int>{});

    // With both on one end available, the last shown end wins; otherwise the
    // available one; nothing when neither is.
    RvsType.set(vz::csm::RvcType_VpmSignals);
    Set(VwgVwprtSts, 3);
    show();
    // Viewport 9 belongs to neither end of the perspective pair, so the choice has to come from
    // the front overhead view (3) seen before it.
    Set(VwgVwprtSts, 9);
    take();
    press("25");
    EXPECT_EQ(take(), Texts{"5195=1"}) << "front overhead was the last view shown";
    tick(13);
    // Drops whatever was sent while the time ran on, so the next check sees the press alone.
    take();
    VCBA_FrtPrspctvActv.set(false);
    press("25");
    EXPECT_EQ(take(), Texts{"5195=5"});
    tick(13);
    take();
    VCBA_RrPrspctvActv.set(false);
    press("25");
    EXPECT_EQ(take(), Texts{});

    // The split-mirror button while that view is shown without the rear
    // trailer view asks again and raises event 63.
    VpeMessage1035.set(false);
    Set(VwgVwprtSts, 16);
    take();
    press("30");
    EXPECT_EQ(take(), Texts{"5195=16"});
    EXPECT_EQ(statechartEvents, std::vector<int>{63});

    // Trailer guidelines: shown dynamic ones and available trailer ones, or trailer ones shown.
    tick(13);
    take();
    VwgCtlBtnPrsncTrlrGdlns.set(true);
    // Trailer guidelines count as shown here although their availability flag is still false, so
    // this exercises the second half of the rule; the request moves from 4971 to 4972.
    VGVS_TrlrActv.set(true);
    press("14");
    EXPECT_EQ(take(), Texts{"set 26 {4972=1}"});
}

TEST_F(ViewButtonScreen, TheScreenButtonsAndFlags) {
    // The flags are the items the generated screen binds, under their own names.
    EXPECT_EQ(&UnderbodyViewActive, &CameraWashButtonVisible);
    // Addresses are compared because two separate items could hold equal values by chance; these
    // must be two names of one item.
    EXPECT_EQ(&ZoomButtonPresent, &CameraZoomButtonVisible);
    EXPECT_EQ(&ZoomActive, &CameraZoomButtonState);
    RvsType.set(vz::csm::RvcType_VpmCameraManager);
    // The inputs are set ahead of the show to check that the flags are worked out when the screen
    // appears and not just on a later change.
    VwgVwprtZoomBtnPrsnt.set(true);
    VwgVwprtStsExtd.set(3);
    show();
    EXPECT_TRUE(ZoomButtonPresent.value());
    EXPECT_EQ(ZoomActive.value(), 0);
    EXPECT_TRUE(UnderbodyViewActive.value());
    EXPECT_FALSE(FrontViewSelected.value());
    VwgVwprtZmdVarActv.set(true);
    EXPECT_EQ(ZoomActive.value(), 1);
    VwgVwprtStsExtd.set(0);
    EXPECT_FALSE(UnderbodyViewActive.value());
    VwgVwprtStsExtd.set(2);
    EXPECT_TRUE(FrontViewSelected.value());
    Set(VwgVwprtSts, 8);
    EXPECT_FALSE(FrontViewSelected.value());
    // The extended viewport is still 2, which selected the front view before, yet the move to
    // viewport 9 must not bring the flag back.
    Set(VwgVwprtSts, 9);
    EXPECT_FALSE(FrontViewSelected.value()) << "other views leave it";

    struct Case {
        int event;
        Texts vehicle;
        Messages manager;
    };
    // Wash and zoom go out as vehicle signals even though the camera manager is in use; event 11
    // goes to the manager. Zoom asks for the opposite of the present state, so 52 sends 5203=0
    // while zoomed and 1 further down once it is not. The tap 51 stands before the hold 57 on
    // purpose: straight after a hold it would be taken for the release and send nothing.
    const Case cases[] = {
        {51, {"5189=1"}, {}}, {57, {"5189=2"}, {}}, {52, {"5203=0"}, {}}, {11, {}, {{12, 0}}}, {21218, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        screen.onEvent("", c.event);
        EXPECT_EQ(take(), c.vehicle);
        EXPECT_EQ(vpe->sent(), c.manager);
    }
    VwgVwprtZmdVarActv.set(false);
    screen.onEvent("", 52);
    EXPECT_EQ(take(), Texts{"5203=1"});
    EXPECT_EQ(statechartEvents, std::vector<int>{}) << "no event reaches the statecharts";
}

// A finger held on the wash button gives the hold's event (the rear wash)
// and then, when lifted, the tap's (the front wash): the hold asks once.
TEST_F(ViewButtonScreen, AHoldOnTheWashButtonAsksForTheRearWashAlone) {
    RvsType.set(vz::csm::RvcType_VpmCameraManager);
    VwgVwprtStsExtd.set(3);
    show();
    struct Step {
        const char* what;
        int event;
        Texts vehicle;
    };
    // One screen takes all the steps in turn, since the hold leaves a mark for the event that
    // follows. The first 51 after 57 uses the mark up silently, and the second sends 5189=1. In
    // the second round the zoom event clears the mark, so the 51 after it counts as a tap.
    const Step steps[] = {
        {"the hold", 57, {"5189=2"}},
        {"its release", 51, {}},
        {"a tap after it", 51, {"5189=1"}},
        {"a hold again", 57, {"5189=2"}},
        {"the zoom between", 52, {"5203=1"}},
        {"a tap", 51, {"5189=1"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        screen.onEvent("", s.event);
        EXPECT_EQ(take(), s.vehicle);
    }
}

// Display type 3 pages the buttons six at a time; the display type is read
// once per process, so each case runs in a fresh one.
class ViewButtonPages : public ViewButtonScreen {
protected:
    void onDisplayType3() {
        // The calibration has to be in place before anything asks for the display type, since the
        // first answer is kept for the life of the process; mapping 19 yields type 3.
        calibrate("DISPLAY_CONFIGURATION_MAPPING:19\n");
        ASSERT_EQ(vz::csm::VehicleDisplayHandler::instance().getDisplayType(), 3);
    }
    // Perspective, overhead, side, hitch, cargo bed, trailer and transparent trailer.
    static void SevenFamilies() {
        // The views are present but none is made available, so the pages show the pictures for
        // unavailable views, such as 729 for perspective and 793 for the hitch.
        for (auto* item : {&VwgCtlBtnPrsncRrPrspctv, &VwgCtlBtnPrsncRrOvrhd, &VwgCtlBtnPrsncSdRwd,
                           &VwgCtlBtnPrsncRrHtch})
            item->set(true);
        for (auto* item : {&VpeMessage1012, &VpeMessage1010, &VpeMessage1018}) item->set(true);
    }
};

TEST_F(ViewButtonPages, SevenFamiliesPageWithTheArrows) {
    talvo::test::InFreshProcess([this] {
        onDisplayType3();
        SevenFamilies();
        show();
        const char* arrows = "normal_layout_with_arrows";
        // A page is eight rows: an arrow, six buttons and an arrow. The arrows' pictures tell the
        // pages apart, 899 and 900 here against 898 and 901 on the second page.
        const Texts first = {Arrow(899),           Button(arrows, 25, 729),    Button(arrows, 19, 735),
                             Button(arrows, 21, 754), Button(arrows, 16, 793),  Button(arrows, 10, 790),
                             Button(arrows, 21204, 770), Arrow(900)};
        EXPECT_EQ(rows(), first);
        arrow("rightarrow");
        Texts second = {Arrow(898), Button(arrows, 21204, 781)};
        // One button is left for the second page, so five blanks fill it up to six. A blank has
        // code 21204, which requests nothing, and picture 717 alone.
        for (int blank = 0; blank < 5; ++blank) second.push_back("normal_layout_with_arrows 21204 #717");
        second.push_back(Arrow(901));
        EXPECT_EQ(rows(), second);
        EXPECT_EQ(LeftArrowActive.value(), 0) << "the list's own arrows leave the named-event gate alone";
        arrow("leftarrow");
        EXPECT_EQ(rows(), first);
        plix::BindableScreenLogic::onScreenHidden("8009");

        // A viewport of the seventh family opens the second page at show; the
        // named "leftarrow" event goes back once, and only while it may.
        Set(VwgVwprtSts, 19);
        show();
        EXPECT_EQ(rows(), second);
        EXPECT_EQ(LeftArrowActive.value(), 1);
        screen.onEvent("", std::string("leftarrow"));
        EXPECT_EQ(rows(), first);
        EXPECT_EQ(LeftArrowActive.value(), 0);
        arrow("rightarrow");
        // Turning the page with the list's own arrow left the gate at 0, so the named event is
        // ignored and the second page stays.
        screen.onEvent("", std::string("leftarrow"));
        EXPECT_EQ(rows(), second);
        screen.onEvent("", std::string("rightarrow"));
        EXPECT_EQ(rows(), second) << "no operation opens the right-arrow gate";
        plix::BindableScreenLogic::onScreenHidden("8009");

        // Six families fit: no arrows.
        VpeMessage1018.set(false);
        // Viewport 5 is among the families that remain, and with no second page the buttons return
        // to the plain layout, without the two arrow rows.
        Set(VwgVwprtSts, 5);
        show();
        ASSERT_EQ(rows().size(), 6u);
        EXPECT_EQ(rows()[0], Button("normal_layout", 25, 729));
    });
}

TEST_F(ViewButtonPages, TheUnderbodyRowsMatchTheExtendedViewport) {
    talvo::test::InFreshProcess([this] {
        onDisplayType3();
        SevenFamilies();
        VpeMessage1018.set(false);
        // The number 5 means rear perspective as a plain viewport and a combined underbody view as
        // an extended one. The seventh family must not be picked for the plain 5, or the screen
        // would open on the wrong page.
        VwgCtlBtnPrsncUndrBdyFwdSt.set(true);  // the seventh family: combined underbody (5, 4)
        Set(VwgVwprtSts, 5);                   // rear perspective, not an underbody view
        show();
        EXPECT_EQ(screen.currentArrow(), "leftarrow");
        // Row 0 is the arrow, so the first button, perspective, has index 1.
        EXPECT_EQ(SelectedViewRowIndex, 1);
        plix::BindableScreenLogic::onScreenHidden("8009");
        Set(VwgVwprtSts, 0);
        VwgVwprtStsExtd.set(4);
        show();
        EXPECT_EQ(screen.currentArrow(), "rightarrow");
        // The index runs on across the pages: 1 to 6 are the buttons of the first page, and 7 is
        // the first button of the second.
        EXPECT_EQ(SelectedViewRowIndex, 7);
    });
}

}  // namespace
