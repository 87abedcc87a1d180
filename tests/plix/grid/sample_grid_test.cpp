// The grid on the sample's controls home, through the Qt renderer: the
// scroll widget "6001_VC_HomeScroll" with its three page screens and the
// groups "home_icon_<n>".

#include <QApplication>
#include <QMouseEvent>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "grid_test_support.h"
#include "hmi/controller/display_event_handler.h"
#include "plix/binding/bindable.h"
#include "plix/screen/rhmi_callbacks.h"
#include "renderer/renderer_test_support.h"
#include "support/wait_for.h"
#include "widgets/core_widget.h"
#include "widgets/resource_manager.h"
#include "widgets/screen_widget.h"
#include "test_paths.h"

namespace {

using plix::Point;
using talvo::test::MakeTiles;
using talvo::test::TestGrid;

// The renderer, with every failed result it is given to inspect.
class CheckedRenderer : public RhmiWidget {
public:
    using RhmiWidget::inspectResult;
    void inspectResult(int result, const char* operation, const char* message, void* reserved) override {
        if (result != 0) failures.push_back(std::string(operation) + " " + message);
        RhmiWidget::inspectResult(result, operation, message, reserved);
    }
    std::vector<std::string> failures;
};

// The sample's grid geometry (tools/sample_grid/home_grid.py) in display
// coordinates.
plix::PageLayout SampleLayout() {
    plix::PageLayout layout;
    layout.x = 207;
    layout.y = 128;
    layout.width = 1593;
    layout.height = 626;
    layout.rows = 2;
    layout.columns = 5;
    layout.cellWidth = 318;
    layout.cellHeight = 313;
    return layout;
}

class SampleGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        core_widget::ResourceManager::defaultManager()->setLanguage(-1);
        ASSERT_EQ(renderer.initRHMI(), 0);
        ASSERT_EQ(renderer.showScreen("6001", 0), 0);
        Settle();
        SetRhmiApi(&renderer, false);
    }
    void TearDown() override {
        SetRhmiApi(nullptr, false);
        renderer.closeDisplays();
    }

    static void Settle() {
        for (int pass = 0; pass < 3; ++pass) QApplication::processEvents();
    }
    Point PositionOf(const std::string& widget) { return plix::VzXmlWidget(widget).getWidgetPos(); }
    static QWidget* GroupOf(RhmiWidget::Screen* home, int group) {
        return home->groups.value(QStringLiteral("home_icon_%1").arg(group));
    }
    // The alpha of the group's element of that prefix.
    static std::uint32_t ElementAlpha(RhmiWidget::Screen* home, int group, const char* prefix) {
        const QString id = QString::fromUtf8(prefix) + QString::number(group);
        for (auto* element : GroupOf(home, group)->findChildren<core_widget::Widget*>())
            if (element->property("id").toString() == id) return element->alpha();
        ADD_FAILURE() << id.toStdString();
        return 999;
    }

    talvo::test::SampleStart start{QStringLiteral(TALVO_SAMPLE_DIR "/project/project.xml")};
    CheckedRenderer renderer;
};

TEST_F(SampleGridTest, ThirteenTilesFillTwoPagesAndPressesMapToTheirTiles) {
    TestGrid grid("6001", talvo::test::TestIds(), {"6500", "6501", "6502"}, SampleLayout());
    grid.maxIcons = 36;
    grid.setIcons(MakeTiles(13));
    grid.resetIconOrder();
    Settle();
    EXPECT_EQ(renderer.failures, std::vector<std::string>{});

    const Point scroll = PositionOf("6001_VC_HomeScroll");
    EXPECT_EQ(scroll, (Point{207, 128}));
    RhmiWidget::Screen* home = nullptr;
    renderer.forEachLoadedScreen([&](RhmiWidget::Screen* screen) {
        if (screen->scrollPages.contains("6001_VC_HomeScroll")) home = screen;
        return home != nullptr;
    });
    ASSERT_NE(home, nullptr);
    auto* pages = static_cast<vz_widgets::ScrollPageWidget*>(home->scrollPages.value("6001_VC_HomeScroll"));
    EXPECT_EQ(pages->lastPage() - pages->firstPage() + 1, 2);

    // Page 1 shows: its groups are where the grid put them.
    for (int group : {0, 5, 9}) {
        SCOPED_TRACE(group);
        const Point slot = SampleLayout().relativeSlotPosition(group);
        EXPECT_EQ(PositionOf("home_icon_" + std::to_string(group)), (Point{scroll.x + slot.x, scroll.y + slot.y}));
    }
    // Groups 10 to 19 are on page 2; groups with a tile show its elements,
    // the others are emptied.
    for (int group : {10, 19}) EXPECT_EQ(GroupOf(home, group)->parentWidget(), pages->page(1)) << group;
    EXPECT_EQ(ElementAlpha(home, 12, "lbl_home_txt_"), 100u);
    EXPECT_EQ(ElementAlpha(home, 12, "img_home_icon_"), 100u);
    EXPECT_EQ(ElementAlpha(home, 13, "lbl_home_txt_"), 0u);
    EXPECT_EQ(ElementAlpha(home, 35, "lbl_home_status_txt_"), 0u);

    // Scrolled to page 2, its first group lies where group 0 lay.
    ASSERT_EQ(renderer.showPage("6001_VC_HomeScroll", 2, 0), 0);
    grid.onScrollPage(2, 2);
    Settle();
    EXPECT_EQ(grid.context().mPageOffset, 10);
    const Point slot0 = SampleLayout().relativeSlotPosition(0);
    EXPECT_EQ(PositionOf("home_icon_10"), (Point{scroll.x + slot0.x, scroll.y + slot0.y}));

    // A press on the fourteenth group's widget reaches no tile; one on the
    // thirteenth reaches tile 12.
    grid.onEvent("home_icon_12", std::string("icon_12_evG_HomeControl(12)"));
    grid.onEvent("home_icon_13", std::string("icon_13_evG_HomeControl(13)"));
    EXPECT_EQ(grid.selected, std::vector<std::uint32_t>{112});
    EXPECT_EQ(renderer.failures, std::vector<std::string>{});
}

// A long press on a tile's group starts its drag; moved over another cell and
// released there, the tile ends in that cell: the renderer's touch callbacks
// reach the page screen through the callback dispatcher, with the touch point
// in display coordinates, where the grid's layout lies.
TEST_F(SampleGridTest, ALongPressedTileDraggedOntoAnotherCellEndsThere) {
    vz::csm::Zerm::DisplayEventHandler dispatcher;
    plix::RhmiCallbacks::registerAll();
    plix::Bindable<int> tick;
    plix::DragWidget::setTimerBindable(&tick);
    TestGrid grid("6001", talvo::test::TestIds(), {"6500", "6501", "6502"}, SampleLayout());
    grid.maxIcons = 36;
    grid.setIcons(MakeTiles(6));
    grid.resetIconOrder();
    plix::BindableScreenLogic::onScreenShown("6500");
    Settle();

    RhmiWidget::Screen* home = nullptr;
    renderer.forEachLoadedScreen([&](RhmiWidget::Screen* screen) {
        if (screen->groups.contains("home_icon_2")) home = screen;
        return home != nullptr;
    });
    ASSERT_NE(home, nullptr);
    QWidget* dragged = home->groups.value("home_icon_2");
    QWidget* target = home->groups.value("home_icon_5");
    const auto send = [&](QEvent::Type type, QWidget* over, Qt::MouseButtons buttons) {
        const QPoint local = over->rect().center();
        const QPoint global = over->mapToGlobal(local);
        QMouseEvent event(type, dragged->mapFromGlobal(global), global, Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(dragged, &event);
    };
    const auto settleUntil = [&](auto condition) {
        return talvo::test::WaitFor([&] {
            QApplication::processEvents();
            return condition();
        });
    };

    send(QEvent::MouseButtonPress, dragged, Qt::LeftButton);
    ASSERT_TRUE(settleUntil([&] { return plix::gDragInProgress; }));
    send(QEvent::MouseMove, target, Qt::LeftButton);
    ASSERT_TRUE(settleUntil([&] { return grid.context().mDraggingIconIndex == 5; }));
    send(QEvent::MouseButtonRelease, target, Qt::NoButton);
    ASSERT_TRUE(settleUntil([&] { return !plix::gDragInProgress; }));

    EXPECT_EQ(grid.iconsUpdated, 1);
    std::vector<std::string> order;
    for (const auto& tile : grid.getIcons()) order.push_back(tile->info().label);
    EXPECT_EQ(order, (std::vector<std::string>{"tile0", "tile1", "tile3", "tile4", "tile5", "tile2"}));
    EXPECT_EQ(grid.context().mDragStartIndex, -1);
    // The groups went to their final slots.
    const Point scroll = PositionOf("6001_VC_HomeScroll");
    for (const auto& [group, slot] : std::vector<std::pair<std::string, int>>{{"home_icon_2", 5}, {"home_icon_3", 2}}) {
        SCOPED_TRACE(group);
        const Point relative = SampleLayout().relativeSlotPosition(slot);
        EXPECT_EQ(PositionOf(group), (Point{scroll.x + relative.x, scroll.y + relative.y}));
    }
    EXPECT_EQ(renderer.failures, std::vector<std::string>{});

    plix::BindableScreenLogic::onScreenHidden("6500");
    plix::DragWidget::setTimerBindable(nullptr);
}

}  // namespace
