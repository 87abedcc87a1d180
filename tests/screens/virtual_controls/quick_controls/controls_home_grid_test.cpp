// The controls home's quick-controls grid against a fake renderer: which
// tiles it builds in which order, how it completes, saves and restores the
// order, the alternative layout, and what it hands its controls home.

#include "screens/virtual_controls/quick_controls/controls_home.h"

#include <gtest/gtest.h>

#include "order_file.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/store/shared_bindables.h"
#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "plix/binding/pools/pools_group4.h"
#include "screens/data/data_items.h"
#include "services/hmi_services.h"
#include "support/calibration_setup.h"
#include "support/set_item.h"
#include "support/fake_rhmi.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"
#include "support/model_event_log.h"

namespace {

using talvo::test::ReadOrderFile;
using talvo::test::WriteOrderFile;

using talvo::test::Set;

using vz::csm::QuickControlsOrder;
using Home = vz::csm::ics_virtual_controls_controls_home;
using Codes = std::vector<int>;

bool OrderFileExists() { return std::ifstream("QuickControls").good(); }

std::string Pairs(const Codes& codes) {
    std::string text;
    for (std::size_t p = 0; p < codes.size(); ++p)
        text += std::string(1, static_cast<char>(65 + p)) + "=" + std::to_string(codes[p]) + ",";
    return text;
}

Codes Initial() {
    Codes codes{1, 2, 37, 3, 4, 5, 38};
    for (int code = 6; code <= 30; ++code) codes.push_back(code);
    return codes;
}

class ControlsHomeGrid : public talvo::test::CalibrationFolderTest {
protected:
    void SetUp() override {
        CalibrationFolderTest::SetUp();
        SetRhmiApi(&fake, false);
        vz::csm::HmiServices::instance();
        std::remove("QuickControls");
        reset();
    }
    void TearDown() override {
        plix::BindableScreenLogic::onScreenHidden("6001");
        home.reset();
        reset();
        std::remove("QuickControls");
        // Shown on the alternative layout, the home renamed the scroll widget.
        HomeScrollWidgetName = plix::CString<20>("6001_VC_HomeScroll");
        SetRhmiApi(nullptr, false);
        CalibrationFolderTest::TearDown();
    }
    static void reset() {
        DATA_VC_APP_OPEN.set(true);
        DATA_MFC_FOCUS_ACTIVE.set(false);
        Set(VCCSLS_CtlAval, 0);
        Set(VirtCtlIntrCmptRelCtlAval, 0);
        Set(VCDLS_DomeLgtAval, 0);
        Set(VCPWLS_CtlAval, 0);
        Set(VCFLFS_CtlAval, 0);
        Set(PsngrAirbgCtfVirtCtlAval, 0);
        Set(VCAHBS_CtlAval, 0);
        Set(VirtCtlAuxAlrmSnsCtlAval, 0);
        Set(ChrgPortDrClsrVirtCtlAval, 0);
    }
    // Child safety locks (3), glove box (5), dome light (6) and power
    // window lockout (7) are offered.
    static void offerFourTiles() {
        Set(VCCSLS_CtlAval, 1);
        Set(VirtCtlIntrCmptRelCtlAval, 1);
        Set(VCDLS_DomeLgtAval, 1);
        Set(VCPWLS_CtlAval, 1);
    }
    void make() { home = std::make_unique<Home>("6001", "6500", "6501"); }
    void show() {
        if (!home) make();
        plix::BindableScreenLogic::onScreenShown("6001");
    }
    void hide() { plix::BindableScreenLogic::onScreenHidden("6001"); }
    Home::VcHomePage& grid() { return home->grid(); }
    Codes order() { return Codes(grid().order().begin(), grid().order().end()); }
    Codes shownCodes() {
        Codes codes;
        for (const auto& tile : grid().getIcons())
            if (tile->available) codes.push_back(static_cast<int>(tile->typeCode));
        return codes;
    }

    talvo::test::FakeRhmi fake;
    std::unique_ptr<Home> home;
};

TEST_F(ControlsHomeGrid, WithoutAFileTheInitialOrderIsBuiltAndTheAvailableTilesComeFirst) {
    offerFourTiles();
    show();
    EXPECT_EQ(order(), Initial());
    EXPECT_EQ(shownCodes(), (Codes{3, 5, 6, 7}));
    EXPECT_EQ(grid().context().mVisibleCount, 4);
    EXPECT_EQ(home->iconCount(), 4u);
    EXPECT_EQ(home->pageFocusIds()[0], (std::vector<std::uint32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(home->pageFocusIds()[1], std::vector<std::uint32_t>{0});
    // The unavailable tiles follow, in the order's order.
    const auto tiles = grid().getIcons();
    ASSERT_GE(tiles.size(), 6u);
    EXPECT_EQ(tiles[4]->typeCode, 1u);
    EXPECT_EQ(tiles[5]->typeCode, 2u);
}

// Each tile the grid shows gets its label drawn into its group's label
// element, in the display language (English here).
TEST_F(ControlsHomeGrid, EveryShownTileDrawsItsLabel) {
    offerFourTiles();
    Set(PsngrAirbgCtfVirtCtlAval, 1);
    Set(VCAHBS_CtlAval, 1);
    Set(VCFLFS_CtlAval, 1);
    Set(VirtCtlAuxAlrmSnsCtlAval, 1);
    Set(ChrgPortDrClsrVirtCtlAval, 1);
    fake.clearCalls();
    show();
    ASSERT_EQ(shownCodes(), (Codes{37, 3, 5, 6, 7, 10, 12, 16, 20}));
    const std::vector<std::string> expected = {"Passenger Airbag",     "Child Safety Locks", "Glove Box Release",
                                               "Dome Light",           "Power Window Lockout", "Auto High Beam",
                                               "Front Fog Lights",     "Motion Sensor",      "Charge Port Door"};
    // The last label each group was given.
    std::vector<std::string> drawn(expected.size(), "(none)");
    for (const std::string& call : fake.callsTo("setGroupLabelText")) {
        for (std::size_t group = 0; group < drawn.size(); ++group) {
            const std::string prefix = "home_icon_" + std::to_string(group) + ", lbl_home_txt_" + std::to_string(group) + ", 0, ";
            if (call.rfind(prefix, 0) == 0) drawn[group] = call.substr(prefix.size());
        }
    }
    EXPECT_EQ(drawn, expected);
}

TEST_F(ControlsHomeGrid, StoredOrdersAreCompletedReplacedOrTakenAsTheyAre) {
    struct Case {
        const char* name;
        Codes stored;
        Codes built;
        const char* logLine;
    };
    Codes thirty;
    for (int code = 1; code <= 30; ++code) thirty.push_back(code);
    Codes thirtyWithNew{37, 38};  // 37 and 38 already there: nothing twice
    for (int code = 1; code <= 28; ++code) thirtyWithNew.push_back(code);
    Codes completedWithNew = thirtyWithNew;
    completedWithNew.push_back(29);
    completedWithNew.push_back(30);
    Codes thirtyThree = Initial();
    thirtyThree.push_back(31);  // a tile of its own, not in the initial order
    // A code that names no tile leaves at once; the completion brings what
    // the order lacks (the head-up display, 4, here).
    Codes unknownForHud = Initial();
    *std::find(unknownForHud.begin(), unknownForHud.end(), 4) = 50;
    Codes hudLast = Initial();
    hudLast.erase(std::find(hudLast.begin(), hudLast.end(), 4));
    hudLast.push_back(4);
    const Codes allUnknown{50, 60, 0, 255};
    const Codes thirtyTwoThrees(32, 3);
    // Tile 3 once, then the default codes it lacks, in default order.
    Codes threeFirst{3};
    for (int code = 1; code <= 30; ++code)
        if (code != 3) threeFirst.push_back(code);
    threeFirst.push_back(37);
    threeFirst.push_back(38);
    Codes full = thirty;
    full.insert(full.begin(), {38, 37});
    const Case cases[] = {
        {"30 codes gain 37 and 38", thirty, [&] { Codes c = thirty; c.push_back(37); c.push_back(38); return c; }(),
         "[ics_virtual_controls_controls_home] newly added quick controls:: , 2"},
        {"what is missing is added, nothing twice", thirtyWithNew, completedWithNew,
         "[ics_virtual_controls_controls_home] newly added quick controls:: , 2"},
        {"more than 32 codes", thirtyThree, Initial(),
         "[ics_virtual_controls_controls_home] Default control size is lesser than current controls"},
        {"32 codes stay", full, full, nullptr},
        {"a repeated code is built once", thirtyTwoThrees, threeFirst,
         "[ics_virtual_controls_controls_home] restoreOrder: repeated tile codes dropped, 31"},
        {"a code without a tile is dropped and the missing tile added", unknownForHud, hudLast,
         "[ics_virtual_controls_controls_home] restoreOrder: tile codes that name no tile dropped: 50"},
        {"only codes without a tile: the initial order", allUnknown, Initial(),
         "[ics_virtual_controls_controls_home] restoreOrder: tile codes that name no tile dropped: 50, 60, 0, 255"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteOrderFile(Pairs(c.stored));
        talvo::test::LogCapture log;
        show();
        EXPECT_EQ(order(), c.built);
        if (c.logLine != nullptr) {
            EXPECT_TRUE(log.contains(c.logLine));
        }
        // Codes with a tile never count as without one (the home reads the
        // order when it is made, too).
        EXPECT_EQ(log.countContaining("name no tile"),
                  c.logLine != nullptr && std::string(c.logLine).find("name no tile") != std::string::npos
                      ? log.count(c.logLine)
                      : 0);
        // No tile is drawn twice.
        Codes drawn;
        for (const auto& tile : grid().getIcons()) drawn.push_back(static_cast<int>(tile->typeCode));
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(std::adjacent_find(drawn.begin(), drawn.end()), drawn.end());
        hide();
    }
}

TEST_F(ControlsHomeGrid, ADragEndSavesTheAvailableTilesFirstAndDropsCodesWithoutATile) {
    offerFourTiles();
    Codes stored{7, 50, 6, 0, 1, 5, 3};
    WriteOrderFile(Pairs(stored));
    show();
    EXPECT_EQ(shownCodes(), (Codes{7, 6, 5, 3}));
    // The dome light goes away before the drag ends.
    Set(VCDLS_DomeLgtAval, 0);
    grid().onIconsUpdated();
    // The order was completed with the default codes it lacked when built;
    // the dome light, unavailable now, follows the available tiles.
    const Codes saved = order();
    ASSERT_EQ(saved.size(), 32u);
    EXPECT_EQ(Codes(saved.begin(), saved.begin() + 5), (Codes{7, 5, 3, 6, 1}));
    EXPECT_EQ(ReadOrderFile(), Pairs(saved));
}

TEST_F(ControlsHomeGrid, HidingSavesWhileTheAppIsOpenAndLeavesNoTiles) {
    offerFourTiles();
    show();
    hide();
    EXPECT_EQ(ReadOrderFile(), Pairs(Initial()));
    EXPECT_TRUE(grid().getIcons().empty());
    EXPECT_EQ(home->iconCount(), 0u);

    // A rebuild reads the file again.
    WriteOrderFile(Pairs({6, 5}));
    show();
    EXPECT_EQ(shownCodes(), (Codes{6, 5, 3, 7}));

    // With the application closed neither a drag end nor a hide writes.
    WriteOrderFile("A=6,");
    DATA_VC_APP_OPEN.set(false);
    grid().onIconsUpdated();
    hide();
    EXPECT_EQ(ReadOrderFile(), "A=6,");
}

TEST_F(ControlsHomeGrid, FlippingTheAppItemRebuildsTheTilesFromInsideItsOwnCallbacks) {
    offerFourTiles();
    Set(VCFLFS_CtlAval, 1);  // front fog: offered only while the app is open
    show();
    EXPECT_EQ(shownCodes(), (Codes{3, 5, 6, 7, 12}));
    const auto before = grid().getIcons();
    DATA_VC_APP_OPEN.set(false);
    EXPECT_EQ(shownCodes(), (Codes{3, 5, 6, 7}));
    EXPECT_NE(grid().getIcons().front(), before.front());
    DATA_VC_APP_OPEN.set(true);
    EXPECT_EQ(shownCodes(), (Codes{3, 5, 6, 7, 12}));
    // A tile's own item re-lays out the grid.
    Set(VCCSLS_CtlAval, 0);
    EXPECT_EQ(shownCodes(), (Codes{5, 6, 7, 12}));
    EXPECT_EQ(home->iconCount(), 4u);
}

// The vehicles with the alternative home layout always get the same 16
// tiles; their file is neither read nor written.
TEST_F(ControlsHomeGrid, TheAlternativeLayoutShowsItsFixedCodesAndLeavesTheFileAlone) {
    write("vehicle.override", "VZModel:37\n");
    write("display.override", "DISPLAY_CONFIGURATION_MAPPING:20\n");
    table().clearCache();
    ASSERT_TRUE(vz::csm::IsAltLayoutVehicle());
    EXPECT_EQ(Home::gridWidgetIds().groupIdPrefix, "home_icon_Alt_");

    const Codes alternative{3, 31, 32, 33, 4, 34, 35, 36, 1, 24, 25, 26, 27, 28, 29, 30};
    show();
    EXPECT_EQ(order(), alternative);
    hide();
    EXPECT_FALSE(OrderFileExists());

    WriteOrderFile("A=6,B=5,");
    grid().setOrder({6, 5});
    show();
    EXPECT_EQ(order(), alternative);
    grid().onIconsUpdated();
    hide();
    EXPECT_EQ(ReadOrderFile(), "A=6,B=5,");
}

TEST_F(ControlsHomeGrid, PagesPressesAndTheFactoryReset) {
    make();
    EXPECT_EQ(grid().getPage(0), nullptr);
    EXPECT_EQ(grid().getPage(4), nullptr);
    EXPECT_EQ(grid().getPage(1)->screenId, "6500");
    EXPECT_EQ(grid().getPage(2)->screenId, "6501");
    EXPECT_EQ(grid().getPage(3)->screenId, "6502");
    EXPECT_EQ(grid().getMaxIconCount(), 32u);

    talvo::test::ModelEventLog events;
    grid().onIconSelected(27723);
    EXPECT_EQ(events.events, std::vector<std::string>{"27723"});

    WriteOrderFile("A=6,");
    show();
    talvo::test::LogCapture log;
    home->resetData();
    EXPECT_FALSE(OrderFileExists());
    talvo::test::DrainMainLoop();
    EXPECT_TRUE(grid().order().empty());
    home->resetData();
    EXPECT_FALSE(log.containsSubstring("resetData failed"));
}

TEST_F(ControlsHomeGrid, TheIconCountSetsTheFocusItemUnlessTheGridWasHidden) {
    make();
    DATA_MFC_FOCUS_ACTIVE.set(true);
    home->mKeepRotaryMode = 1;
    home->setIconCount(23);
    EXPECT_TRUE(DATA_MFC_FOCUS_ACTIVE.value());
    EXPECT_EQ(home->mKeepRotaryMode, 0);
    EXPECT_EQ(home->pageFocusIds()[1].at(1), 11u);
    EXPECT_EQ(home->pageFocusIds()[2], (std::vector<std::uint32_t>{0, 21, 22, 23}));
    // The same tiles laid out again (one shows a new state) keep rotary
    // mode; a change of the tiles ends it.
    home->setIconCount(23);
    EXPECT_TRUE(DATA_MFC_FOCUS_ACTIVE.value());
    home->setIconCount(3);
    EXPECT_FALSE(DATA_MFC_FOCUS_ACTIVE.value());
}

TEST(ControlsHomeLayouts, EachDisplayTypeHasItsPageGeometry) {
    struct Case {
        std::int16_t type;
        int x, y, width, height, rows, columns, cellWidth, cellHeight;
    };
    const Case cases[] = {
        {3, 197, 167, 1485, 1195, 3, 4, 371, 398}, {5, 699, 339, 2375, 530, 2, 6, 395, 265},
        {13, 3527, 147, 2215, 400, 1, 6, 369, 400}, {7, 207, 128, 1593, 626, 2, 5, 318, 313},
        {-1, 207, 128, 1593, 626, 2, 5, 318, 313},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const plix::PageLayout layout = Home::VcHomePage::firstPageLayout(c.type);
        EXPECT_EQ(layout.x, c.x);
        EXPECT_EQ(layout.y, c.y);
        EXPECT_EQ(layout.width, c.width);
        EXPECT_EQ(layout.height, c.height);
        EXPECT_EQ(layout.rows, c.rows);
        EXPECT_EQ(layout.columns, c.columns);
        EXPECT_EQ(layout.cellWidth, c.cellWidth);
        EXPECT_EQ(layout.cellHeight, c.cellHeight);
        EXPECT_EQ(Home::VcHomePage::pageLayout(c.type).leftMargin.right, layout.leftMargin.right);
    }
    // Display type 9 differs in the first page's left margin.
    const plix::PageLayout first = Home::VcHomePage::firstPageLayout(9);
    const plix::PageLayout other = Home::VcHomePage::pageLayout(9);
    EXPECT_EQ(first.cellWidth, 516);
    EXPECT_EQ(first.cellHeight, 433);
    EXPECT_EQ(first.horizontalSpacing, 82);
    EXPECT_EQ(other.leftMargin.right - first.leftMargin.right, 388);
}

// The geometry that follows the vehicle: display type 4 changes only the
// grid and tile height with the alternative layout; display type 9 moves both
// side zones by 5010 and the grid by 4622 between the drive sides.
TEST_F(ControlsHomeGrid, TheVehicleMovesTheGeometryOfDisplayTypesFourAndNine) {
    using Page = Home::VcHomePage;
    write("vehicle.override", "K_DRIVER_POSITION:1\n");
    write("display.override", "DISPLAY_CONFIGURATION_MAPPING:85\n");
    table().clearCache();
    ASSERT_TRUE(vz::csm::IsRightHandDrive());
    ASSERT_FALSE(vz::csm::IsAltLayoutVehicle());
    const plix::PageLayout right = Page::pageLayout(9);
    const plix::PageLayout rightFirst = Page::firstPageLayout(9);
    const plix::PageLayout plain = Page::pageLayout(4);

    write("vehicle.override", "K_DRIVER_POSITION:0\n");
    table().clearCache();
    ASSERT_FALSE(vz::csm::IsRightHandDrive());
    const plix::PageLayout left = Page::pageLayout(9);
    const plix::PageLayout leftFirst = Page::firstPageLayout(9);
    EXPECT_EQ(left.x - right.x, 4622);
    for (const auto& [a, b] : {std::pair{left.rightMargin, right.rightMargin}, std::pair{left.leftMargin, right.leftMargin},
                               std::pair{leftFirst.leftMargin, rightFirst.leftMargin}}) {
        EXPECT_EQ(a.left - b.left, 5010);
        EXPECT_EQ(a.right - b.right, 5010);
    }
    EXPECT_EQ(right.leftMargin.right, 629);
    EXPECT_EQ(rightFirst.leftMargin.right, 241);

    write("vehicle.override", "VZModel:37\n");
    write("display.override", "DISPLAY_CONFIGURATION_MAPPING:20\n");
    table().clearCache();
    ASSERT_TRUE(vz::csm::IsAltLayoutVehicle());
    const plix::PageLayout alternative = Page::pageLayout(4);
    EXPECT_EQ(plain.height, 1277);
    EXPECT_EQ(plain.cellHeight, 425);
    EXPECT_EQ(alternative.height, 1406);
    EXPECT_EQ(alternative.cellHeight, 468);
    // Nothing else changes.
    const auto rest = [](const plix::PageLayout& l) {
        return std::vector<std::int32_t>{l.width, l.x, l.y, l.rightMargin.left, l.rightMargin.right,
                                         l.rightMargin.top, l.rightMargin.bottom, l.leftMargin.left,
                                         l.leftMargin.right, l.leftMargin.top, l.leftMargin.bottom, l.rows,
                                         l.columns, l.horizontalSpacing, l.verticalSpacing, l.cellWidth};
    };
    EXPECT_EQ(rest(plain), rest(alternative));
}

}  // namespace
