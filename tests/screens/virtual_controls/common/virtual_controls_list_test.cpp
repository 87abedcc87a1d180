// The virtual-controls list model: what each row builder hands the renderer
// (layout, labels with their styles, images in order, row text, enabled
// state), and that one context is one build pushed when it is released.

#include "screens/virtual_controls/common/virtual_controls_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "../list_rows.h"
#include "services/vehicle_images.h"
#include "support/fake_rhmi.h"

namespace {

using vz::csm::VirtualControlsList;
using Ctx = VirtualControlsList::ContextPtr;
using Texts = std::vector<std::string>;

using talvo::test::DecodeRows;
using talvo::test::Img;
using talvo::test::Lbl;
using talvo::test::SeenRow;

// The list pushes its rows to the renderer when a build context is released. Here a fake takes the
// renderer's place: its hook decodes the rows at the moment of the push, and the tests compare the
// decoded result with what the row builders were asked for.
class VirtualControlsListTest : public ::testing::Test {
protected:
    // Rows name their images through the image lookups, so these are installed before a test
    // builds its first row.
    void SetUp() override {
        vz::csm::InstallImageLookups();
        SetRhmiApi(&fake, false);
        // Each push adds its list id to pushedLists but overwrites pushed, so the first counts the
        // pushes while the second holds the rows of the latest one only.
        fake.hooks.updateDynamicListData = [this](const char* list, int rowCount, int, void* rows) {
            pushedLists.push_back(list);
            pushed = DecodeRows(rows, rowCount);
            return 0;
        };
    }
    // The renderer pointer is global and the fake is a member, so the pointer is cleared before
    // the fake is destroyed with the fixture.
    void TearDown() override { SetRhmiApi(nullptr, false); }

    talvo::test::FakeRhmi fake;
    Texts pushedLists;
    std::vector<SeenRow> pushed;
};

// Runs each builder in a context of its own, lets the context go and checks the one row that was
// pushed. Elements are compared as a whole vector, so a missing, extra or reordered label or image
// fails the case.
TEST_F(VirtualControlsListTest, EachBuilderWritesItsRow) {
    // Caller images with names of their own, so that none replaces another.
    const int a = 955, b = 953, c = 952, d = 975, e = 976, f = 964, g = 966;
    struct Case {
        const char* name;
        // Takes the context by reference, so the builder adds no lasting holder and the push waits
        // for the end of the block in the loop.
        std::function<void(Ctx&)> build;
        const char* layout;
        Texts elements;
        // Compared with the pushed row's focusable flag. It is not simply the builder's last
        // argument: the remote that is not usable still expects true.
        bool enabled;
        // The row text, which is read back from the list's own data after the push. It is empty
        // for the builders that are given no text.
        const char* text;
    };
    using L = VirtualControlsList;
    // The label style carries most of the state. With the flags false, true, false, true the four
    // options get styles 36, 45, 38 and 47, so B and D differ from their plain 37 and 46 or 39
    // range only by style, not by position. In the three-option cases the last flag picks the
    // right-hand layout and image 1001 instead of 1000. The warning variant replaces the caller's
    // first image with 1023 and ends with 1024 instead of 1002.
    const Case cases[] = {
        {"four options, B and D bold",
         [&](Ctx& x) { L::addFourRowRow(x, "T", "A", "B", "C", "D", "27646", a, b, c, d, e, false, true, false, true, f, g); },
         "four_row_layout",
         {Lbl(2, "T"), Lbl(36, "A"), Lbl(45, "B"), Lbl(38, "C"), Lbl(47, "D"), Img(a), Img(b), Img(c), Img(d), Img(e),
          Img(f), Img(g), Img(1004), Img(1005), Img(1006), Img(1007), Img(1008), Img(1009), Img(1010), Img(1011)},
         true, "27646"},
        {"four-option card with two labels",
         [&](Ctx& x) { L::addFourRowTwoLabelRow(x, "T", "A", "B", "9", a, b, c, d, e, f, g, true, false); },
         "four_row_layout",
         {Lbl(2, "T"), Lbl(44, "A"), Lbl(37, "B"), Img(a), Img(b), Img(c), Img(d), Img(e), Img(f), Img(g), Img(1000),
          Img(1004), Img(1005), Img(1006), Img(1007), Img(1008), Img(1009), Img(1010), Img(1011), Img(1002)},
         true, "9"},
        {"three options, left",
         [&](Ctx& x) { L::addThreeRowRow(x, "T", "A", "B", "C", "7", a, b, c, d, false, false, true, false); },
         "three_row_layout",
         {Lbl(2, "T"), Lbl(36, "A"), Lbl(37, "B"), Lbl(46, "C"), Img(a), Img(b), Img(c), Img(d), Img(1000), Img(1004),
          Img(1005), Img(1006), Img(1014), Img(1015), Img(1016), Img(1002)},
         true, "7"},
        {"three options, right",
         [&](Ctx& x) { L::addThreeRowRow(x, "T", "A", "B", "C", "7", a, b, c, d, true, false, false, true); },
         "three_row_layout_right",
         {Lbl(2, "T"), Lbl(44, "A"), Lbl(37, "B"), Lbl(38, "C"), Img(a), Img(b), Img(c), Img(d), Img(1001), Img(1004),
          Img(1005), Img(1006), Img(1014), Img(1015), Img(1016), Img(1002)},
         true, "7"},
        {"two-state card",
         [&](Ctx& x) { L::addTwoRowNormalRow(x, "T", "S", "R", "5", a, b, c, false, true, false); },
         "two_row_normal_layout",
         {Lbl(2, "T"), Lbl(40, "S"), Lbl(30, "R"), Img(a), Img(b), Img(c), Img(998), Img(1003), Img(1012), Img(1013),
          Img(1002)},
         true, "5"},
        {"two-state card in warning",
         [&](Ctx& x) { L::addTwoRowNormalRow(x, "T", "S", "R", "5", a, b, c, true, false, true); },
         "two_row_normal_layout",
         {Lbl(33, "T"), Lbl(34, "S"), Lbl(43, "R"), Img(1023), Img(b), Img(c), Img(999), Img(1003), Img(1012),
          Img(1013), Img(1024)},
         true, "5"},
        {"state card with given styles",
         [&](Ctx& x) { L::addTwoRowStateRow(x, "T", "S", "R", 33, 42, 41, "6", a, b, c); },
         "two_row_normal_layout",
         {Lbl(33, "T"), Lbl(42, "S"), Lbl(41, "R"), Img(a), Img(b), Img(c), Img(998), Img(1003), Img(1002)},
         true, "6"},
        {"card",
         [&](Ctx& x) { L::addTwoRowCardRow(x, "T", "S", "8", 963, false); },
         "two_row_normal_layout",
         {Lbl(2, "T"), Lbl(7, "S"), Img(963), Img(998), Img(1003), Img(1002)},
         true, "8"},
        {"card with launcher",
         [&](Ctx& x) { L::addTwoRowCardRow(x, "T", "S", "8", 963, true); },
         "two_row_normal_layout",
         {Lbl(2, "T"), Lbl(48, "S"), Img(963), Img(998), Img(1003), Img(997), Img(1002)},
         true, "8"},
        {"glove-box card has no arrow",
         [&](Ctx& x) { L::addTwoRowCardRow(x, "T", "S", "8", 962, false); },
         "two_row_normal_layout",
         {Lbl(2, "T"), Lbl(7, "S"), Img(962), Img(998), Img(1003)},
         true, "8"},
        {"usable remote", [&](Ctx& x) { L::addNormalRow(x, "N", "S", true); }, "normal_layout",
         {Lbl(2, "N"), Lbl(4, "S"), Img(1017), Img(1021)}, true, ""},
        {"remote not usable stays enabled", [&](Ctx& x) { L::addNormalRow(x, "N", "S", false); }, "normal_layout",
         {Lbl(2, "N"), Lbl(4, "S"), Img(1020), Img(1022)}, true, ""},
        {"layout row, kind 1", [&](Ctx& x) { L::addLayoutRow(x, "X", "my_layout", 1, true); }, "my_layout",
         {Lbl(2, "X")}, true, ""},
        {"layout row, kind 1, disabled", [&](Ctx& x) { L::addLayoutRow(x, "X", "my_layout", 1, false); },
         "my_layout", {Lbl(59, "X")}, false, ""},
        {"layout row, kind 0, disabled", [&](Ctx& x) { L::addLayoutRow(x, "X", "my_layout", 0, false); },
         "my_layout", {Lbl(58, "X")}, false, ""},
        {"default row, kind 0", [&](Ctx& x) { L::addDefaultOrNormalRow(x, "X", 0, true); }, "normal_layout",
         {Lbl(0, "X")}, true, ""},
        {"default row, kind 3", [&](Ctx& x) { L::addDefaultOrNormalRow(x, "X", 3, true); }, "default_layout",
         {Lbl(0, "X")}, true, ""},
        {"default row, kind 1, disabled", [&](Ctx& x) { L::addDefaultOrNormalRow(x, "X", 1, false); },
         "default_layout", {Lbl(59, "X")}, false, ""},
        {"state row, greyed wins over centred",
         [&](Ctx& x) { L::addNormalOrDisabledStateRow(x, "X", a, b, true, true, true); }, "normal_layout",
         {Lbl(58, "X"), Img(a), Img(b)}, true, ""},
        {"state row, centred, disabled",
         [&](Ctx& x) { L::addNormalOrDisabledStateRow(x, "X", a, b, false, true, false); }, "disabled_layout",
         {Lbl(48, "X"), Img(a), Img(b)}, false, ""},
        {"plain row", [&](Ctx& x) { L::addNormalOrDisabledRow(x, "X", a, true, false); }, "normal_layout",
         {Lbl(0, "X"), Img(a)}, true, ""},
        {"plain row, centred, disabled", [&](Ctx& x) { L::addNormalOrDisabledRow(x, "X", a, false, true); },
         "disabled_layout", {Lbl(48, "X"), Img(a)}, false, ""},
        {"images only", [&](Ctx& x) { L::addTwoRowImageRow(x, a, b, c, d); }, "two_row_normal_layout",
         {Img(a), Img(b), Img(c), Img(d)}, true, ""},
    };
    // One list serves all the cases, so each pass also shows that a new build replaces the row of
    // the pass before.
    VirtualControlsList list("6017", "virtual_lights_list_view");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Without this, a case that pushed nothing would be checked against the row of the
        // previous case.
        pushed.clear();
        {
            // The inner block ends the context's life, and that release is what sends the row. The
            // checks on pushed therefore have to stay outside the block.
            Ctx context = VirtualControlsList::makeContext(&list);
            test.build(context);
            EXPECT_EQ(context->rowCount, 1u);
        }
        // A fatal check, because the lines below index row 0. When it fails, the remaining cases
        // do not run.
        ASSERT_EQ(pushed.size(), 1u);
        EXPECT_EQ(pushed[0].layout, test.layout);
        EXPECT_EQ(pushed[0].elements, test.elements);
        EXPECT_EQ(pushed[0].focusable, test.enabled);
        // The list keeps the data of its last build after the context is gone, and the row text is
        // checked there through the row's handle.
        ASSERT_NE(list.shownData(), nullptr);
        EXPECT_EQ(list.shownData()->rowHandles.at(0).text(), test.text);
    }
}

// Follows one list through several builds: two holders of one context, a replacing build, an empty
// build and a context with no list. The push counts add up from step to step, so the order of the
// blocks matters.
TEST_F(VirtualControlsListTest, AContextIsOneBuildSentWhenItsLastHolderLetsGo) {
    VirtualControlsList list("6017", "virtual_lights_list_view");
    {
        Ctx context = VirtualControlsList::makeContext(&list);
        VirtualControlsList::addTwoRowCardRow(context, "Dome", "Off", "27646", 957, false);
        // The copy shares the build instead of starting another, so the Fog row added through it
        // lands after the Dome row.
        Ctx held = context;
        VirtualControlsList::addTwoRowCardRow(held, "Fog", "On", "27647", 958, false);
        // Drops the first of two holders. The push belongs to the last one, so nothing may be sent
        // yet.
        context.reset();
        EXPECT_EQ(fake.count("updateDynamicListData"), 0) << "a holder is left";
        EXPECT_EQ(held->rowCount, 2u);
    }
    // Two holders and two rows still give a single push. The id sent is the two constructor
    // arguments joined by an underscore.
    EXPECT_EQ(pushedLists, Texts{"6017_virtual_lights_list_view"});
    ASSERT_EQ(pushed.size(), 2u);
    EXPECT_EQ(pushed[1].elements.front(), Lbl(2, "Fog"));

    // The next build starts again at row 0 and replaces the rows.
    {
        Ctx context = VirtualControlsList::makeContext(&list);
        VirtualControlsList::addTwoRowCardRow(context, "Cargo", "On", "27650", 961, false);
    }
    // One row, not three: the rows of the first build are gone from the renderer's list.
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0].elements.front(), Lbl(2, "Cargo"));
    // The list's own data starts over as well, so index 0 now gives 27650 and no longer the 27646
    // of the Dome row.
    EXPECT_EQ(list.shownData()->rowHandles.at(0).text(), "27650");

    // A build without rows empties the list; a context without a list sends nothing.
    { Ctx context = VirtualControlsList::makeContext(&list); }
    // Two builds with rows and one without make three pushes, so an empty build is still sent.
    // That is what clears the list on the screen.
    EXPECT_EQ(pushedLists.size(), 3u);
    EXPECT_TRUE(pushed.empty());
    {
        Ctx context = VirtualControlsList::makeContext(nullptr);
        VirtualControlsList::addNormalRow(context, "N", "S", true);
        // Rows can be added and counted without a list, so builders need no check of their own for
        // it.
        EXPECT_EQ(context->rowCount, 1u);
    }
    // Still three after the context without a list was released.
    EXPECT_EQ(pushedLists.size(), 3u);

    // Goes straight to the renderer with the same joined id, with no context open, and the index
    // is passed on unchanged.
    list.setInitialRowIndex(4);
    EXPECT_EQ(fake.callsTo("setDynamicListInitialRowIndex"), Texts{"6017_virtual_lights_list_view, 4"});
}

}  // namespace
