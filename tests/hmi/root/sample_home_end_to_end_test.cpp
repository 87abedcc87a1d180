// The controls home of the sample as a person uses it, end to end (the
// application root, the charts and the Qt renderer on the sample project):
// the order of the tiles a person sees, and the pages of the grid after a
// visit to another screen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "plix/grid/grid_pages_widget.h"
#include "plix/screen/screen_base.h"
#include "renderer/host/display_manager.h"
#include "renderer/host/geometry_keepers.h"
#include "renderer/host/hmi_main_window.h"
#include "sample_controls_fixture.h"
#include "support/host_window_placed.h"
#include "support/temp_dir.h"
#include "support/wait_for.h"
#include "widgets/core_widget.h"
#include "widgets/group_widget.h"
#include "widgets/label_widget.h"
#include "widgets/screen_widget.h"

namespace {

class SampleHomeEndToEnd : public SampleControlsEndToEnd {
protected:
    RhmiWidget::Screen* homeScreen() { return screenNamed(QStringLiteral("vc_home")); }
    vz_widgets::ScrollPageWidget* scroll() {
        RhmiWidget::Screen* built = homeScreen();
        return built == nullptr ? nullptr
                                : static_cast<vz_widgets::ScrollPageWidget*>(
                                      built->scrollPages.value(QStringLiteral("6001_VC_HomeScroll")));
    }
    // The names of the tiles the home draws, in the order of their places.
    std::vector<std::string> shownTiles() {
        std::vector<std::string> names;
        RhmiWidget::Screen* built = homeScreen();
        if (built == nullptr) return names;
        for (int group = 0; group < 32; ++group) {
            QWidget* tile = built->groups.value(QStringLiteral("home_icon_%1").arg(group));
            if (tile == nullptr) continue;
            for (auto* label : tile->findChildren<vz_widgets::LabelWidget*>())
                if (label->property("id").toString() == QStringLiteral("lbl_home_txt_%1").arg(group) &&
                    label->alpha() != 0)
                    names.push_back(label->text().toStdString());
        }
        return names;
    }
    // The names of the tiles drawn on the page the scroll area shows.
    std::vector<std::string> tilesOnShownPage() {
        std::vector<std::string> names;
        vz_widgets::ScrollPageWidget* pages = scroll();
        if (pages == nullptr) return names;
        QWidget* page = pages->page(pages->currentPage());
        if (page == nullptr) return names;
        for (auto* label : page->findChildren<vz_widgets::LabelWidget*>())
            if (label->property("id").toString().startsWith(QStringLiteral("lbl_home_txt_")) && label->alpha() != 0 &&
                label->isVisibleTo(page))
                names.push_back(label->text().toStdString());
        return names;
    }
    // A finger's swipe across the tiles' gap from one side of the scroll
    // area to the other, as a person turns the page.
    void swipe(bool towardsNext) {
        vz_widgets::ScrollPageWidget* pages = scroll();
        ASSERT_NE(pages, nullptr);
        const int y = 289;  // between the two rows of tiles
        const QPoint from(towardsNext ? pages->width() - 4 : 4, y), to(towardsNext ? 4 : pages->width() - 4, y);
        Mouse(pages, QEvent::MouseButtonPress, from);
        for (int step = 1; step <= 10; ++step) Mouse(pages, QEvent::MouseMove, from + (to - from) * step / 10);
        Mouse(pages, QEvent::MouseButtonRelease, to);
        ASSERT_TRUE(talvo::test::WaitFor([&] {
            QApplication::processEvents();
            return !pages->animating();
        }));
        settleAll();
        // The indicator follows on the scroll area's page callback, which a
        // later renderer step delivers.
        ASSERT_TRUE(talvo::test::WaitFor([&] {
            QApplication::processEvents();
            settleAll();
            return markedPage() == pages->currentPage() + 1;
        })) << "the indicator marks the page that shows";
    }
    // The host window as a person has it: shown, at its place, large enough
    // for the whole centre display, whose tab is in front. Null when it does
    // not show.
    QWidget* hostWindow() {
        QWidget* window = &DisplayManager::instance()->mainWindow();
        if (!talvo::test::PlaceHostWindow(window)) return nullptr;
        talvo::test::ShowDisplayTab(renderer.displayWidget(0));
        settleAll();
        return window;
    }
    // The tile group that shows the tile of that name.
    std::string tileNamed(const std::string& label) {
        const auto tiles = home()->grid().getIcons();
        std::size_t group = 0;
        for (const auto& tile : tiles) {
            if (!tile->isAvailable()) continue;
            if (tile->info().label == label) return "home_icon_" + std::to_string(group);
            ++group;
        }
        return std::string();
    }
    // The page the page indicator marks (1-based); 0 when none is marked.
    static int markedPage() {
        if (Data_VIRTUALCONTROLS_HOME_PAGE1_CURRENT.value() != 0) return 1;
        if (Data_VIRTUALCONTROLS_HOME_PAGE2_CURRENT.value() != 0) return 2;
        if (Data_VIRTUALCONTROLS_HOME_PAGE3_CURRENT.value() != 0) return 3;
        return 0;
    }
};

// The vehicle's values come after the home is up (at the program's start the
// vehicle data follows the first screens): the tiles that arrive take the
// places the home gives them, so a person who opens a page and comes back
// finds every tile where it was.
TEST_F(SampleHomeEndToEnd, TheTilesStayWhereAPersonSawThemAfterAVisitToAPage) {
    // The home up before the vehicle offers its controls.
    backKey();
    ASSERT_FALSE(Shown("6001"));
    setVehicle(false);
    settleAll();
    const std::uint8_t openControls[4] = {1, 1, 2, 0};
    vz::csm::RtosHandler::handleAndroidMessage(openControls, sizeof openControls);
    settleAll();
    ASSERT_TRUE(Shown("6001"));
    const std::vector<std::string> before = shownTiles();
    setVehicle();
    settleAll();
    const std::vector<std::string> seen = shownTiles();
    ASSERT_GT(seen.size(), before.size()) << "the vehicle's controls arrived";

    const std::string hud = tileFor(27723);
    ASSERT_FALSE(hud.empty());
    tap("vc_home", hud);
    ASSERT_TRUE(Shown("6059"));
    tap("vc_head_up_display", "img_close");
    ASSERT_TRUE(Shown("6001"));
    EXPECT_EQ(shownTiles(), seen);
}

// Turned to the second page, then "More controls" and back by "Back to the controls":
// the home shows the tiles of the page its indicator marks, and a swipe
// either way turns the page.
TEST_F(SampleHomeEndToEnd, TheHomeComesBackWithItsTilesAfterTheCardsFromTheSecondPage) {
    ASSERT_EQ(home()->pageCount(), 2u);
    const std::vector<std::string> firstPage = tilesOnShownPage();
    ASSERT_FALSE(firstPage.empty());
    swipe(true);
    ASSERT_EQ(scroll()->currentPage(), 1);
    ASSERT_EQ(markedPage(), 2);
    const std::vector<std::string> secondPage = tilesOnShownPage();
    ASSERT_FALSE(secondPage.empty());

    tap("vc_home", "virtualcontrols_1_0_SeeMoreControls_csm");
    ASSERT_TRUE(Shown("6002"));
    tap("vc_home_cards", "virtualcontrols_1_0_4_wakeScreenExit_csm");
    ASSERT_TRUE(Shown("6001"));

    const int shown = scroll()->currentPage() + 1;
    EXPECT_EQ(markedPage(), shown) << "the indicator marks the page that shows";
    EXPECT_EQ(tilesOnShownPage(), shown == 1 ? firstPage : secondPage);
    swipe(shown == 1);
    EXPECT_NE(scroll()->currentPage() + 1, shown) << "a swipe turns the page";
    EXPECT_EQ(markedPage(), scroll()->currentPage() + 1);
    EXPECT_EQ(tilesOnShownPage(), shown == 1 ? secondPage : firstPage);
}

// Closed from its second page by its X or Exit, the home opens again on its
// first page, the indicator marking it.
TEST_F(SampleHomeEndToEnd, TheHomeOpensOnItsFirstPageAfterItsCloseOrExitFromTheSecond) {
    ASSERT_EQ(home()->pageCount(), 2u);
    const std::vector<std::string> firstPage = tilesOnShownPage();
    ASSERT_FALSE(firstPage.empty());
    for (const char* close : {"img_close", "virtualcontrols_1_1_exitBtn_csm"}) {
        SCOPED_TRACE(close);
        swipe(true);
        ASSERT_EQ(scroll()->currentPage(), 1);
        tap("vc_home", close);
        ASSERT_FALSE(Shown("6001"));
        openControls();
        ASSERT_TRUE(Shown("6001"));
        ASSERT_TRUE(talvo::test::WaitFor([&] {
            QApplication::processEvents();
            settleAll();
            return !scroll()->animating();
        }));
        EXPECT_EQ(scroll()->currentPage(), 0) << "the first page shows";
        EXPECT_EQ(markedPage(), 1);
        EXPECT_EQ(tilesOnShownPage(), firstPage);
    }
}

// With the knob (the sample's display has none: the test sets the rotary
// items as a display with one would), the smart-controls pop-up opened and
// closed over the home's second page: the knob's keys reach no tile of the
// first page, which the grid does not show, and the next step frames a tile
// of the page shown.
TEST_F(SampleHomeEndToEnd, AfterThePopUpTheKnobReachesNoTileOfAPageNotShown) {
    ASSERT_EQ(home()->pageCount(), 2u);
    swipe(true);
    ASSERT_EQ(scroll()->currentPage(), 1);
    std::vector<std::string> takers;
    plix::SetInputTakerObserver([&takers](const std::string& screenId, bool) { takers.push_back(screenId); });
    struct Restore {
        ~Restore() {
            plix::SetInputTakerObserver(nullptr);
            MFC_KEYPRESS.set(false);
            MFC_ENABLED.set(false);
        }
    } restore;
    MFC_ENABLED.set(true);
    MFC_KEYPRESS.set(true);
    settleAll();
    GetSystemModel().sendEvent(21257);  // a smart control chosen: the pop-up opens
    settleAll();
    ASSERT_TRUE(Shown("6090"));
    GetSystemModel().sendEvent(21283);  // and closes
    settleAll();
    ASSERT_FALSE(Shown("6090"));
    takers.clear();
    for (const int input : {137, 94}) {  // Enter, then a clockwise step
        SCOPED_TRACE(input);
        renderer.handleUserInput(input);
        settleAll();
        EXPECT_TRUE(Shown("6001"));
        EXPECT_EQ(std::count(takers.begin(), takers.end(), "6500"), 0) << "an input for the first page";
    }
    // The tiles framed: one, on the page shown.
    QWidget* shownPage = scroll()->page(scroll()->currentPage());
    std::vector<QWidget*> framed;
    for (int p = 0; p < scroll()->pageCount(); ++p)
        for (auto* tile : scroll()->page(p)->findChildren<core_widget::Widget*>(QString(), Qt::FindDirectChildrenOnly))
            if (tile->focus()) framed.push_back(tile->parentWidget());
    EXPECT_EQ(framed, std::vector<QWidget*>{shownPage});
}

// With the knob, below the cards "Back to the controls" takes the frame and
// Enter there leads back to the home also while the controls run without
// the Android side (the wake-screen picture shown beside it, which takes
// neither a frame nor Enter).
TEST_F(SampleHomeEndToEnd, BelowTheCardsTheKnobFramesBackToTheControlsAlsoWhileTheControlsRunAlone) {
    struct Restore {
        ~Restore() {
            DATA_VC_APP_OPEN.set(true);
            MFC_KEYPRESS.set(false);
            MFC_ENABLED.set(false);
        }
    } restore;
    MFC_ENABLED.set(true);
    MFC_KEYPRESS.set(true);
    tap("vc_home", "virtualcontrols_1_0_SeeMoreControls_csm");
    ASSERT_TRUE(Shown("6002"));
    DATA_VC_APP_OPEN.set(false);
    settleAll();
    auto* back = widgetOf<vz_widgets::LabelWidget>(QStringLiteral("vc_home_cards"),
                                                   QStringLiteral("virtualcontrols_1_0_4_wakeScreenExit_csm"));
    ASSERT_NE(back, nullptr);
    for (const int input : {130, 130}) {  // KEY DOWN onto the cards, then below them
        renderer.handleUserInput(input);
        settleAll();
    }
    EXPECT_TRUE(back->focus()) << "the frame on Back to the controls";
    renderer.handleUserInput(137);  // Enter
    settleAll();
    EXPECT_TRUE(Shown("6001"));
}

// A person's touch goes to the window and Qt hands it to what lies on top
// under the finger: a snack bar over the tiles of the home's second page.
// Its close image takes the tap, and the tile under it takes nothing; when
// the snack bar goes (its time is up) while the finger is down, nothing
// takes the lift.
TEST_F(SampleHomeEndToEnd, ATapOnASnackBarsCloseImageIsNotATapOnTheTileUnderIt) {
    // The driver may not open the charge port door now: its tile brings the
    // snack bar that says so (the sample vehicle allows it).
    const auto allowed = ChrgPortDrClsrUserCtlAllwd.value();
    talvo::test::Set(ChrgPortDrClsrUserCtlAllwd, 0);
    swipe(true);
    const std::string chargePort = tileNamed("Charge Port Door");
    ASSERT_FALSE(chargePort.empty());
    QWidget* host = hostWindow();
    ASSERT_NE(host, nullptr);
    QWindow* window = host->windowHandle();
    ASSERT_NE(window, nullptr);

    for (bool timeUp : {false, true}) {
        SCOPED_TRACE(timeUp ? "the snack bar's time is up while the finger is down" : "a tap");
        tap("vc_home", chargePort);
        auto* close = widgetOf<QWidget>(QStringLiteral("vc_6139_charge_port_unavailable"), QStringLiteral("img_close"));
        ASSERT_NE(close, nullptr);
        ASSERT_TRUE(close->isVisible()) << "the charge port's snack bar";
        const QPoint point = close->mapTo(host, close->rect().center());
        RhmiWidget::Screen* built = homeScreen();
        bool overATile = false;
        for (QWidget* group : built->groups)
            overATile = overATile || (group->isVisibleTo(host) &&
                                      group->rect().contains(group->mapFrom(host, point)));
        ASSERT_TRUE(overATile) << "a tile lies under the close image";

        root.takeSent();
        QTest::mousePress(window, Qt::LeftButton, {}, point);
        settleAll();
        if (timeUp) {
            driver.advance(3000);
            settleAll();
            ASSERT_FALSE(close->isVisible());
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, point);
        settleAll();
        // The close image's event (none once the snack bar went under the
        // finger: what is gone takes no tap) and the snack bar's notices to
        // the view manager: no tile's.
        const std::vector<std::int32_t> sent = root.takeSent();
        for (std::int32_t event : sent) EXPECT_TRUE(event == 27775 || event == 409 || event == 410) << event;
        EXPECT_EQ(std::count(sent.begin(), sent.end(), 27775), timeUp ? 0 : 1);
        EXPECT_FALSE(close->isVisible());
        driver.advance(11000);
        settleAll();
    }
    ChrgPortDrClsrUserCtlAllwd.set(allowed);
}

// A person moves a tile by pointer on the host window: the window shows,
// the home is built, and the working directory is a fresh one, where the home
// stores its new order.
class SampleHomeDrag : public SampleHomeEndToEnd {
protected:
    void SetUp() override {
        SampleHomeEndToEnd::SetUp();
        if (HasFatalFailure()) return;
        workingDirectory.emplace();
        host = hostWindow();
        ASSERT_NE(host, nullptr);
        window = host->windowHandle();
        ASSERT_NE(window, nullptr);
        built = homeScreen();
        ASSERT_NE(built, nullptr);
    }

    std::optional<talvo::test::ScopedTempDir> workingDirectory;
    QWidget* host = nullptr;
    QWindow* window = nullptr;
    RhmiWidget::Screen* built = nullptr;
};

// A person moves a tile by pointer on the host window: presses it, holds it
// until it lifts (the long press rings it and starts the grid's drag), moves
// it in small steps onto the third place (low on it) and lets go. The tile follows the
// pointer all the way, over the tiles it passes, and takes the third place;
// the two tiles before it move up one place each.
TEST_F(SampleHomeDrag, ATileFollowsThePointerAndTakesThePlaceItIsDroppedOn) {
    // The names of the tiles the shown page draws, in the order of their places.
    const auto placed = [&] {
        std::vector<std::pair<QPoint, std::string>> tiles;
        for (int group = 0; group < 32; ++group) {
            QWidget* tile = built->groups.value(QStringLiteral("home_icon_%1").arg(group));
            if (tile == nullptr || !tile->isVisibleTo(host)) continue;
            for (auto* label : tile->findChildren<vz_widgets::LabelWidget*>())
                if (label->property("id").toString() == QStringLiteral("lbl_home_txt_%1").arg(group) &&
                    label->alpha() != 0)
                    tiles.emplace_back(tile->mapTo(host, QPoint()), label->text().toStdString());
        }
        std::sort(tiles.begin(), tiles.end(), [](const auto& a, const auto& b) {
            return a.first.y() != b.first.y() ? a.first.y() < b.first.y() : a.first.x() < b.first.x();
        });
        std::vector<std::string> names;
        for (const auto& tile : tiles) names.push_back(tile.second);
        return names;
    };
    const std::vector<std::string> before = placed();
    ASSERT_GE(before.size(), 3u);
    auto* moved = dynamic_cast<vz_widgets::GroupWidget*>(built->groups.value(QStringLiteral("home_icon_0")));
    QWidget* third = built->groups.value(QStringLiteral("home_icon_2"));
    ASSERT_TRUE(moved != nullptr && third != nullptr);
    ASSERT_NE(moved->dragHandler(), nullptr) << "the tile can be dragged";
    const QPoint from = moved->mapTo(host, moved->rect().center());
    // Low on the third place: the grid reads the drop from the pointer's
    // point on the display, as exactly as the display draws the places.
    const QPoint to = third->mapTo(host, QPoint(third->width() / 2, third->height() - 24));

    QTest::mousePress(window, Qt::LeftButton, {}, from);
    ASSERT_TRUE(talvo::test::WaitFor([&] {
        QApplication::processEvents();
        settleAll();
        return moved->dragHandler()->active() && plix::gDragInProgress;
    })) << "held, the tile lifts and the grid's drag begins";
    constexpr int kSteps = 40;
    for (int step = 1; step <= kSteps; ++step) {
        const QPoint at = from + (to - from) * step / kSteps;
        QTest::mouseMove(window, at);
        settleAll();
        const QPoint middle = moved->mapTo(host, moved->rect().center());
        ASSERT_LE((middle - at).manhattanLength(), 2)
            << "step " << step << ": the tile's middle at " << middle.x() << "," << middle.y() << ", the pointer at "
            << at.x() << "," << at.y();
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, to);
    settleAll();
    EXPECT_FALSE(plix::gDragInProgress);
    std::vector<std::string> expected = before;
    std::rotate(expected.begin(), expected.begin() + 1, expected.begin() + 3);
    EXPECT_EQ(placed(), expected);
}

// Carried over the right edge of the grid, a tile turns the page with it
// (the page's next tile goes back to the page before) and takes the place on
// the new page it is dropped on; the tiles of that page stand where it shows
// them, inside the grid on the display.
TEST_F(SampleHomeDrag, ATileCarriedOverTheEdgeTakesItsPlaceOnTheNextPage) {
    ASSERT_EQ(home()->pageCount(), 2u);
    QWidget* display = renderer.displayWidget(0);
    auto* moved = dynamic_cast<vz_widgets::GroupWidget*>(built->groups.value(QStringLiteral("home_icon_0")));
    ASSERT_NE(moved, nullptr);
    const auto move = [&](QPoint from, QPoint to) {
        for (int step = 1; step <= 40; ++step) {
            QTest::mouseMove(window, from + (to - from) * step / 40);
            settleAll();
        }
    };
    const auto settled = [&] {
        return talvo::test::WaitFor([&] {
            QApplication::processEvents();
            settleAll();
            return !scroll()->animating();
        });
    };
    // The grid's places on the display (the sample's display type 7).
    const QRect grid(207, 128, 1593, 626);
    const QPoint from = moved->mapTo(host, moved->rect().center());
    const QPoint edge = display->mapTo(host, QPoint(1900, 400));
    const QPoint secondPlace = display->mapTo(host, grid.topLeft() + QPoint(318 + 135, 132));

    QTest::mousePress(window, Qt::LeftButton, {}, from);
    ASSERT_TRUE(talvo::test::WaitFor([&] {
        QApplication::processEvents();
        settleAll();
        return moved->dragHandler()->active() && plix::gDragInProgress;
    }));
    move(from, edge);
    ASSERT_TRUE(settled());
    EXPECT_EQ(home()->currentPage(), 2u) << "the page turned with the tile";
    move(edge, secondPlace);
    QTest::mouseRelease(window, Qt::LeftButton, {}, secondPlace);
    settleAll();
    ASSERT_TRUE(settled());
    EXPECT_FALSE(plix::gDragInProgress);
    EXPECT_EQ(home()->currentPage(), 2u);
    EXPECT_EQ(moved->mapTo(display, QPoint()), grid.topLeft() + QPoint(318, 0)) << "the tile in the second place";
    QWidget* page = scroll()->page(scroll()->currentPage());
    ASSERT_NE(page, nullptr);
    int shown = 0;
    for (QWidget* group : built->groups) {
        if (group->parentWidget() != page) continue;
        ++shown;
        const QRect place(group->mapTo(display, QPoint()), group->size());
        EXPECT_TRUE(grid.contains(place)) << group->property("id").toString().toStdString() << " at " << place.x()
                                          << "," << place.y();
    }
    EXPECT_GT(shown, 1);
}

}  // namespace
