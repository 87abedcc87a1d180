// The crawl over the sample car (sample_crawl_fixture.h says what it checks),
// in parts that each stay within a few minutes of two cores: the controls
// home with what its tiles and bars open; the development strip and the
// widget bench; the doors,
// windows and lights; drive and park; the remotes, auxiliary switches and
// power-assist steps; the PIN to start and reverse gear; the park-assist
// statuses. And two tests of pages the crawl met where a person's finger
// went wrong.

#include "sample_crawl_parts.h"

namespace {

using talvo::test::CrawlJoined;
using talvo::test::CrawlPartSeeds;
using talvo::test::SampleCrawl;

// The taps from the controls home to the cards of "More controls".
std::vector<std::string> CrawlCard(int card) {
    return {"6001 virtualcontrols_1_0_SeeMoreControls_csm", "6002 home_card_" + std::to_string(card)};
}

// The pages where the parts start from the controls home.
const std::set<std::string>& CrawlCardPages() {
    static const std::set<std::string> pages = {"6004", "6017", "6009", "6028", "6133", "6163"};
    return pages;
}
// The bounds of a part that starts on a card: the home, the cards and the
// other parts' pages.
std::set<std::string> CrawlBoundsBut(const std::set<std::string>& own) {
    std::set<std::string> bounds = {"6001", "6002", "-"};
    for (const std::string& page : CrawlCardPages())
        if (own.count(page) == 0) bounds.insert(page);
    return bounds;
}

// The drive and park page of the sample vehicle has more cards than its right
// column holds: the column shows its scroll bar, whose down arrow brings the
// cards below the edge (up to Rear Automatic Braking) into view; the left
// column, whose cards fit, shows none.
TEST_F(SampleCrawl, TheDriveAndParkColumnShowsThatItScrolls) {
    tap("vc_home", "img_see_more_controls");
    tap("vc_home_cards", "home_card_2");
    ASSERT_TRUE(Shown("6009"));
    RhmiWidget::Screen* page = screenNamed(QStringLiteral("vc_drive_park"));
    ASSERT_NE(page, nullptr);
    auto* column = qobject_cast<vz_widgets::ListWidget*>(page->lists.value("6009_virtual_drive_park_list2_view"));
    QWidget* bar = page->scrollBars.value(QStringLiteral("virtual_drive_park_list2_view_scroll"));
    QWidget* leftBar = page->scrollBars.value(QStringLiteral("virtual_drive_park_list_view_scroll"));
    ASSERT_TRUE(column != nullptr && bar != nullptr && leftBar != nullptr);
    column->grab();
    ASSERT_LT(column->lastVisibleRow() + 1, column->rowCount()) << "cards below the edge";
    EXPECT_TRUE(bar->isVisible()) << "the column shows that it scrolls";
    EXPECT_FALSE(leftBar->isVisible()) << "the left column's cards fit";
    // The down arrow at the bar's foot, as a finger taps it.
    TapAt(bar, QPoint(bar->width() / 2, bar->height() - 4));
    settleAll();
    column->grab();
    EXPECT_EQ(column->lastVisibleRow() + 1, column->rowCount()) << "the last card in view";
    const QString last = column->labelText(column->rowCount(), QStringLiteral("primary"));
    EXPECT_EQ(last.toStdString(), "Rear Automatic Braking");
}

// An auxiliary switch's card switches it wherever a finger meets it, its name
// as its picture: the name lets the touch through to the card, which takes
// the switch's press and release.
TEST_F(SampleCrawl, AnAuxiliarySwitchCardSwitchesWhereItsNameIs) {
    openAuxiliarySwitches();
    if (HasFatalFailure()) return;
    RhmiWidget::Screen* page = screenNamed(QStringLiteral("vc_aux_switches"));
    ASSERT_NE(page, nullptr);
    QWidget* name = page->widgetsByName.value(QStringLiteral("dyn_virtualcontrols_1_8_v_aux1"));
    ASSERT_NE(name, nullptr);
    QWidget* host = display();
    const QPoint at = name->mapTo(host, QPoint(8, name->height() / 2));
    QWidget* top = host->childAt(at);
    ASSERT_NE(top, nullptr);
    requests.clear();
    TapAt(top, top->mapFrom(host, at));
    settleAll();
    EXPECT_TRUE(std::any_of(requests.begin(), requests.end(),
                            [](const std::string& sent) { return sent.rfind("VirtCtlAccCkt1Req=", 0) == 0; }))
        << CrawlJoined(requests);
}

// The controls home: its tiles, cards page and bars, and what they open (the
// head-up display, the passenger airbag, the outlets and their range
// reserve, the cameras, park assist, the climate fly-outs, the smart
// controls' pop-up); the range reserve also with
// the vehicle's reserve at the edges where the page asks before it goes on
// (on the sample's display type, whose tile of the outlets is the 18th; on
// display type 3 the outlets open from the smart controls' pop-up).
TEST_F(SampleCrawl, TheControlsHomeAndWhatItOpens) {
    const std::vector<std::string> reserve = {"6001 home_icon_17", "6113 img_range_reserve_btn"};
    std::vector<Seed> seeds = {{"the controls home", nullptr, nullptr, {}, "6001"}};
    for (int percent : {95, 10, 5}) {
        if (talvo::test::SampleDisplayType() != 7) break;
        seeds.push_back({"a range reserve of " + std::to_string(percent) + " %",
                         [this, percent] { deliver({{"OffbrdEngyXferMinSOCResp", percent}}); },
                         [this] { deliver({{"OffbrdEngyXferMinSOCResp", 0}}); }, reserve, "6114"});
    }
    crawlPart("the controls home", seeds, CrawlCardPages());
}

// The development strip beside the Android side's screen, as a person finds
// it with the controls closed: its buttons open the camera, park assist, the
// controls and the climate bar as the Android side's do (the pages they open
// are crawled by the other parts), and its "Widgets" shows the widget bench,
// whose scroll pages are crawled too, and hides it again.
TEST_F(SampleCrawl, TheDevelopmentStripAndTheWidgetBench) {
    crawlStrip = true;
    crawlPart("the development strip and the widget bench",
              {{"the Android side's screen", nullptr, nullptr, {"key Home"}, talvo::test::kCrawlStrip}},
              {"6001", "6002", "8034", "7001"});
}

TEST_F(SampleCrawl, TheDoorsWindowsAndLights) {
    crawlPart("doors, windows and lights",
              {{"the doors and windows", nullptr, nullptr, CrawlCard(0), "6004"},
               {"the lights", nullptr, nullptr, CrawlCard(1), "6017"}},
              CrawlBoundsBut({"6004", "6017"}));
}

TEST_F(SampleCrawl, TheDriveAndPark) {
    crawlPart("drive and park", {{"drive and park", nullptr, nullptr, CrawlCard(2), "6009"}},
              CrawlBoundsBut({"6009"}));
}

// With the garage-door module's answers: the add-a-remote sequence, and a
// stored remote's options, test and deletion.
TEST_F(SampleCrawl, TheRemotesSwitchesAndSteps) {
    crawlPart("remotes, switches and steps",
              {{"the universal remotes", nullptr, nullptr, CrawlCard(3), "6028"},
               {"a stored garage-door remote", [this] { remote.emplace(); }, [this] { remote.reset(); }, CrawlCard(3),
                "6028"},
               {"the auxiliary switches", nullptr, nullptr, CrawlCard(4), "6133"},
               {"the power-assist steps", nullptr, nullptr, CrawlCard(5), "6163"}},
              CrawlBoundsBut({"6028", "6133", "6163"}));
}

// What the vehicle opens over the controls home: the PIN pages of each
// request of the vehicle, and the rear view in reverse gear.
TEST_F(SampleCrawl, ThePinToStartAndReverseGear) {
    crawlPart("the PIN to start and reverse gear", CrawlPartSeeds::PinToStartAndReverseGear(*this), {"6001", "6002"});
}

// Each status of the park-assist module while park assist runs (the park
// drawer up): the page or snack bar it brings, and what stays once a snack
// bar's time is over.
TEST_F(SampleCrawl, TheParkAssistStatuses) {
    crawlPart("the park-assist statuses", CrawlPartSeeds::ParkAssistStatuses(*this), {"6001", "6002"});
}

}  // namespace

// The snack bars a status of the vehicle brings when a control it refuses
// is tapped: each seed lands on its snack bar, whose controls are tapped
// there (the pages under it are crawled by the other parts).
TEST_F(SampleCrawl, TheSnackBarsOfTheVehicleStatuses) {
    crawlPart("the snack bars of the vehicle's statuses", CrawlPartSeeds::SnackBarsOfTheVehicleStatuses(*this), {"*"});
}

// The outlets' pages each status of the outlets brings (why they may not be
// used, running, ended, their timer running out, the vehicle moving, on),
// the outlets in the ACCESSORY power state, and the handheld remote pressed
// near the car while a remote is being added.
TEST_F(SampleCrawl, TheOutletsPowerStatesAndTheHandheldRemote) {
    crawlPart("the outlets, the power states and the handheld remote",
              CrawlPartSeeds::OutletsPowerStatesAndTheHandheldRemote(*this), {"*"});
}

// Each status of the park-assist module on the remote-park path (the module
// asks for the display for the remote park): the page it brings. The shift
// to reverse (23, 24) is shown on the park-assist path alone; the notices of
// a park assist slowed down or switched off (21, 22) come over a page of park
// assist, which the other statuses bring.
TEST_F(SampleCrawl, TheRemoteParkStatuses) {
    crawlPart("the remote-park statuses", CrawlPartSeeds::RemoteParkStatuses(*this), {"*"});
}

// On the remote-park path a park-assist page's X asks the module to end
// remote park, as the hard keys do there, and the page goes with it.
TEST_F(SampleCrawl, AParkAssistPageOnTheRemoteParkPathClosesByItsX) {
    driver.advance(15000);
    settleAll();
    deliver({{"SuVandrelFcsReq", 3}, {"SuVandrelWrnIndReq", 3}});
    ASSERT_TRUE(Shown("7003")) << "the park instructions";
    requests.clear();
    tap("apa_park_instructions_perp_right", "img_apa_exit_btn");
    EXPECT_NE(std::find(requests.begin(), requests.end(), "SuVandrelDctvSoftBtnSts=1"), requests.end())
        << CrawlJoined(requests);
    EXPECT_FALSE(Shown("7003")) << "remote park ended";
    deliver({{"SuVandrelFcsReq", 0}, {"SuVandrelWrnIndReq", 0}});
}
