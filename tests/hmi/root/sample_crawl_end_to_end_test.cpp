// The crawl over the sample car (support/crawl/fixture.h says what it checks),
// in parts that each stay within a few minutes of two cores: the controls
// home with what its tiles and bars open; the development strip and the
// widget bench; the doors,
// windows and lights; drive and park; the remotes, auxiliary switches and
// power-assist steps; the PIN to start and reverse gear; the park-assist
// statuses. And two tests of pages the crawl met where a person's finger
// went wrong.

#include <filesystem>
#include <fstream>

#include "support/crawl/fixture.h"
#include "support/crawl/parts.h"
#include "support/crawl/power_states.h"
#include "services/hmi_services.h"
#include "support/temp_dir.h"
#include "vehicle/link/vpe_messages.h"
#include "widgets/resource_manager.h"
#include "vehicle/link/app_channel_messages.h"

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
// (on the sample's display type, whose tile of the outlets is the 18th).
// Display type 3 (configuration code 10) is a vehicle without the outlets:
// the outlets' control is offered for configuration codes 5, 6, 11, 12, 21,
// 22 and 24 alone, so neither its home, the smart controls' pop-up and bar,
// nor the Android side's smart controls (told that the control is absent)
// offer a way to the outlets or their range reserve.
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

// The controls home in the Night skin, which the sample car shows with the
// Nightfall trim once the Android side chooses the Default theme: its tiles,
// cards page and bars tapped there, and its words measured in every language
// as the Night skin draws them (the pages they open are crawled in the day
// skin by the part of the controls home). Each start of the seed chooses the
// Night skin anew, and its end the vehicle's plain skin.
TEST_F(SampleCrawl, TheControlsHomeInTheNightSkin) {
    vz::csm::ThemeHandler& themes = vz::csm::HmiServices::instance().themeHandler();
    const std::string savedFile = themes.fileName();
    talvo::test::ScopedTempDir nightfall(false);
    std::filesystem::copy(talvo::test::SampleCalibrationFolder().toStdString(), nightfall.path() / "calibration",
                          std::filesystem::copy_options::recursive);
    std::ofstream(nightfall.path() / "calibration" / "vehicle" / "trim.override") << "VZTrim : 49\n";
    themes.useFile((nightfall.path() / "ThemesReminderData.txt").string());
    themes.useThemesFolder(TALVO_SAMPLE_DIR "/Themes");
    // The calibration the vehicle reads, and the Default theme chosen as the
    // Android side chooses it (app channel message 21, the id big-endian).
    const auto skinOf = [this](const QString& calibration) {
        auto& table = plix::calibrations::CalibrationTable::instance();
        table.setCalibrationFolder(calibration);
        table.clearCache();
        const std::uint8_t defaultTheme[4] = {21, 0, 0, 0};
        vz::csm::RtosHandler::handleAndroidMessage(defaultTheme, sizeof defaultTheme);
        settleAll();
        return core_widget::ResourceManager::defaultManager()->theme().toStdString();
    };
    const QString night = QString::fromStdString((nightfall.path() / "calibration").string());
    crawlPart("the controls home in the Night skin",
              {{"the controls home in the Night skin",
                [skinOf, night] {
                    const std::string skin = skinOf(night);
                    EXPECT_EQ(skin, "Default_VNightfall") << "the Nightfall trim brings the Night skin";
                },
                [skinOf] { skinOf(talvo::test::SampleCalibrationFolder()); }, {}, "6001"}},
              {"*"});
    skinOf(talvo::test::SampleCalibrationFolder());
    themes.useFile(savedFile);
    themes.useThemesFolder("Themes");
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

// The system states of the start-up/shut-down service and the power states
// of the vehicle: without the Android side the head unit offers its own
// factory reset (its reset of the settings and its recovery mode asked
// again, the reset refused while the vehicle moves or the head unit is too
// hot), or warns that its display is too hot; a factory reset of
// the Android side shows its progress; the passive power mode's emergency,
// extended mode and time left before the vehicle shuts down; the vehicle off
// offered by the smart controls and the camera's smart controls, and asked
// again by the vehicle, over the controls and over a camera. Each seed's end puts the sample car back in
// Run, its power-mode signals as the sample vehicle has them.
TEST_F(SampleCrawl, TheSystemAndPowerStates) {
    using talvo::test::ReportPlcState;
    using talvo::test::ReportSystemState;
    using talvo::test::ReportThermalLevel;
    std::vector<Seed> seeds;
    const auto backToRun = [this] {
        ReportSystemState(SUSD_SYS_STATE_RUN, SUSD_SYS_STATE_NOIVI);
        settleAll();
        ReportThermalLevel(-1);
    };
    seeds.push_back({"the head unit without its Android side",
                     [this] {
                         ReportSystemState(SUSD_SYS_STATE_NOIVI, SUSD_SYS_STATE_RUN);
                         settleAll();
                     },
                     backToRun, {}, "6061"});
    // Its choices, each a question of its own: the reset of the settings
    // and the recovery mode.
    for (auto [name, path, expect] : std::vector<std::tuple<std::string, std::vector<std::string>, std::string>>{
             {"the head unit's reset of its settings asked again", {"6061 img_hmi_reset"}, "6062"},
             {"the head unit's recovery mode asked again", {"6061 img_recovery_mode"}, "6067"}}) {
        Seed one = seeds.front();
        one.name = name;
        one.path = path;
        one.expect = expect;
        seeds.push_back(one);
    }
    // Its reset refused while the vehicle moves, and while the head unit has
    // grown too hot since the page came.
    seeds.push_back({"the head unit's factory reset while the vehicle moves",
                     [this] {
                         ReportSystemState(SUSD_SYS_STATE_NOIVI, SUSD_SYS_STATE_RUN);
                         deliver({{"VMMP_VehMtnMvmtStatAuth", 2}});
                     },
                     [this, backToRun] {
                         deliver({{"VMMP_VehMtnMvmtStatAuth", 0}});
                         backToRun();
                     },
                     {"6061 img_hmi_reset"}, "6069"});
    seeds.push_back({"the head unit's factory reset once it is too hot",
                     [this] {
                         ReportSystemState(SUSD_SYS_STATE_NOIVI, SUSD_SYS_STATE_RUN);
                         settleAll();
                         ReportThermalLevel(5);
                     },
                     backToRun, {"6061 img_hmi_reset"}, "6070"});
    seeds.push_back({"the head unit too hot without its Android side",
                     [this] {
                         ReportThermalLevel(5);
                         ReportSystemState(SUSD_SYS_STATE_NOIVI, SUSD_SYS_STATE_RUN);
                         settleAll();
                     },
                     backToRun, {}, "6065"});
    seeds.push_back({"a factory reset of the Android side in progress",
                     [this] {
                         ReportPlcState(SUSD_PLC_STATE_IVI_FACTORY_RESET);
                         settleAll();
                     },
                     backToRun, {}, "6063"});
    seeds.push_back(CrawlPartSeeds::StatusSeed(*this, "an emergency in the passive power mode", {{"PPMShwVehEmrgOffSwReqd", 1}}, {},
                               "6097"));
    // The signal that asks for a notice comes after the state it shows.
    const auto thenAsk = [this](Seed one, std::map<std::string, int> first) {
        one.start = [this, start = one.start, first] {
            deliver(first);
            start();
        };
        return one;
    };
    seeds.push_back(thenAsk(CrawlPartSeeds::StatusSeed(*this, "the vehicle on in its extended mode",
                                       {{"PPMVehOnExtModeActv", 1}, {"PPMExtModeActvEnsBatChrgLvlIO", 1}}, {}, "6098"),
                            {{"PPMVehOnExtModeActv", 1}}));
    seeds.push_back(thenAsk(CrawlPartSeeds::StatusSeed(*this, "the time left before the vehicle shuts down",
                                       {{"SSVI_AutoShtdnTmr", 5}, {"PPMShwVehOffSwRedntReqd", 1}, {"SSVI_AutoShtdnIO", 1}},
                                       {}, "6099"),
                            {{"SSVI_AutoShtdnTmr", 5}, {"PPMShwVehOffSwRedntReqd", 1}}));
    seeds.push_back(CrawlPartSeeds::StatusSeed(*this, "the vehicle off offered by the smart controls", {{"PPMShwVehOffSwMnReqd", 1}},
                               {"6078 6078_ics_persistent_smart_controls_list/0"}, "6145"));
    // The camera's smart controls stand beside the controls home on the
    // sample's display type; display type 3's home shows them on none of the
    // pages the crawl meets here.
    if (talvo::test::SampleDisplayType() == 7)
        seeds.push_back(CrawlPartSeeds::StatusSeed(*this, "the vehicle off offered by the camera's smart controls",
                                   {{"PPMShwVehOffSwMnReqd", 1}}, {"8019 img_ugdo_smart_control_0"}, "6147"));
    seeds.push_back(thenAsk(CrawlPartSeeds::StatusSeed(*this, "the vehicle off asked again by the vehicle",
                                       {{"PPMShwVehOffSwMnReqd", 1}, {"PPMVehOffPrssBtnAgnSmrtPrmtReqd", 1}}, {},
                                       "6146"),
                            {{"PPMShwVehOffSwMnReqd", 1}}));
    {
        Seed overCamera = CrawlPartSeeds::StatusSeed(*this, "the vehicle off asked again over a camera",
                                     {{"PPMShwVehOffSwMnReqd", 1}, {"PPMVehOffPrssBtnAgnSmrtPrmtReqd", 1}}, {}, "6148");
        overCamera.start = [this, start = overCamera.start] {
            deliver({{"PPMShwVehOffSwMnReqd", 1}});
            follow({"6001 home_icon_7"});
            start();
        };
        seeds.push_back(overCamera);
    }
    crawlPart("the system and power states", seeds, {"*"});
}

// What the camera system and its camera manager bring: the cameras
// unavailable when the camera tile is tapped with no view on offer; over the
// trailer camera the jackknife alerts and the transparent trailer view's
// alignment (started, with the car too fast or not straight, failed); the
// camera system's error; and the trailer camera with the trailer's side view
// alone, with its split mirror's notice. Each seed lands on its page, and the
// camera system reports what the sample's does again when the crawl leaves
// it.
TEST_F(SampleCrawl, TheCameraNoticesAndConfigurations) {
    using Reports = std::vector<std::pair<std::int32_t, std::int32_t>>;
    const auto fromManager = [this](const Reports& reports) {
        for (const auto& [type, value] : reports) vz::csm::onMessageFromService(type, value);
        settleAll();
    };
    const auto joined = [](Reports first, const Reports& then) {
        first.insert(first.end(), then.begin(), then.end());
        return first;
    };
    // The camera manager's reports as the sample's camera system makes them.
    const auto sample = [](std::initializer_list<std::int32_t> types) {
        Reports reports;
        for (std::int32_t type : types) {
            const plix::BindableDataPool<bool>::Type* item = plix::BindableDataPool<bool>::registry().lookup(type);
            reports.emplace_back(type, item != nullptr && item->value() ? 1 : 0);
        }
        return reports;
    };
    // The views the camera system offers: the vehicle's view buttons
    // available, the camera manager's trailer and cargo-bed views.
    const std::vector<plix::Bindable<bool>*> views = {&VCBA_FrtPrspctvActv, &VCBA_FrtOvrhdActv, &VCBA_SdFrwdActv,
                                                      &VCBA_RrPrspctvActv,  &VCBA_RrOvrhdActv,  &VCBA_SdRrwdActv,
                                                      &VCBA_RrHtchActv};
    std::vector<bool> offered;
    for (plix::Bindable<bool>* view : views) offered.push_back(view->value());
    const Reports trailerAndBed = sample({1035, 1041, 1042, 1037, 1043, 1036});
    Reports none;
    for (const auto& [type, value] : trailerAndBed) none.emplace_back(type, 0);
    // The trailer camera, from the camera tile by the camera menu's trailer
    // button; a seed over it opens it first, then the camera manager reports.
    const std::vector<std::string> trailerCamera = {"6001 home_icon_7", "8018 8018_ics_camera_single_image_vpm_list/4"};
    const auto overTheTrailerCamera = [this, fromManager, trailerCamera](const std::string& name, const Reports& reports,
                                                                        const Reports& back, const std::string& expect) {
        return Seed{name,
                    [this, fromManager, trailerCamera, reports] {
                        follow(trailerCamera);
                        fromManager(reports);
                    },
                    [fromManager, back] { fromManager(back); }, {}, expect};
    };
    // The transparent trailer view present and available, as the Simulation
    // window's Trailer Camera tab reports it; its alignment ends as
    // succeeded (1), the car within the speed limit and straight.
    const Reports aligned = joined({{1058, 1}, {1056, 1}, {1055, 1}}, sample({1018, 1043}));
    const auto alignment = [&](const std::string& name, const Reports& conditions, const std::string& expect) {
        return overTheTrailerCamera(name, joined({{1018, 1}, {1043, 1}}, conditions), aligned, expect);
    };
    std::vector<Seed> seeds = {
        {"the camera tile with no camera view on offer",
         [views, none, fromManager] {
             for (plix::Bindable<bool>* view : views) view->set(false);
             fromManager(none);
         },
         [views, offered, trailerAndBed, fromManager] {
             for (std::size_t at = 0; at < views.size(); ++at) views[at]->set(offered[at]);
             fromManager(trailerAndBed);
         },
         {"6001 home_icon_7"}, "6073"},
        overTheTrailerCamera("an amber jackknife alert", {{1053, 1}}, {{1053, 0}}, "6157"),
        overTheTrailerCamera("a red jackknife alert", {{1053, 2}}, {{1053, 0}}, "6158"),
        alignment("the trailer's alignment started", {{1058, 0}}, "8030"),
        alignment("the trailer's alignment above the speed limit", {{1056, 0}, {1058, 0}}, "8031"),
        alignment("the trailer's alignment not driving straight", {{1055, 0}, {1058, 0}}, "8032"),
        alignment("the trailer's alignment failed", {{1058, 2}}, "8033"),
        {"the camera system's error", [fromManager] { fromManager({{16642, 6}}); },
         [fromManager] { fromManager({{16642, 5}}); }, {}, "8008"},
        // The trailer's side view alone (its rear view not available): the
        // camera menu's trailer button chooses it.
        {"the trailer's side view without its rear view",
         [fromManager] { fromManager({{1016, 1}, {1041, 1}, {1035, 0}}); },
         [fromManager, back = sample({1016, 1041, 1035})] { fromManager(back); }, trailerCamera, "8027"},
    };
    // On display type 3, whose view buttons hold the trailer's, that button
    // over the side view asks for the split mirror, which the rear view's
    // absence turns into its notice.
    if (talvo::test::SampleDisplayType() == 3) {
        Seed splitMirror = seeds.back();
        splitMirror.name = "the split mirror without the trailer's rear view";
        splitMirror.path.push_back("8009 8009_ics_camera_vpm_rearview_topdown_multipart_buttons_list1/4");
        splitMirror.expect = "6154";
        seeds.push_back(splitMirror);
    }
    // The trailer with all five of its views present and available (Rear,
    // Side, Combined, Inside and Transparent), as the Simulation window's
    // Trailer Camera tab reports them: the trailer camera lists the five, and
    // on display type 3 the view buttons beside the picture hold more than
    // one page, which the strip's arrow turns.
    Reports allFive;
    for (std::int32_t type : {1010, 1035, 1016, 1041, 1017, 1042, 1011, 1037, 1018, 1043}) allFive.emplace_back(type, 1);
    seeds.push_back({"the trailer with its five views", [fromManager, allFive] { fromManager(allFive); },
                     [fromManager, back = sample({1010, 1035, 1016, 1041, 1017, 1042, 1011, 1037, 1018, 1043})] {
                         fromManager(back);
                     },
                     trailerCamera, "8027"});
    // On display type 3 the strip's arrow (the last button of its first
    // page) turns to the second page, whose buttons are tapped from there:
    // the Inside view's, and the arrow back.
    if (talvo::test::SampleDisplayType() == 3) {
        Seed secondPage = seeds.back();
        secondPage.name = "the trailer's five views, the view buttons' second page";
        secondPage.path.push_back("8009 8009_ics_camera_vpm_rearview_topdown_multipart_buttons_list1/7/rightarrow");
        seeds.push_back(secondPage);
    }
    crawlPart("the camera notices and configurations", seeds, {"*"});
}

// The bar's gear over park assist asks the Android side for its settings and
// to close its park-assist application; park assist stays in front until its
// module ends it, and the hard keys still leave it from there (here from the
// choice of the space, reached back from a park instruction).
TEST_F(SampleCrawl, AParkAssistPageKeepsTheHardKeysAfterTheBarsGear) {
    driver.advance(15000);
    settleAll();
    for (const auto& [name, code] : std::vector<std::pair<std::string, std::int32_t>>{{"Back", 4}, {"Home", 3}}) {
        SCOPED_TRACE(name);
        deliver({{"APAWI_FcsReq", 2}, {"APAWI_WrnIndReq", 61}});
        deliver({{"APAWI_FcsReq", 2}, {"APAWI_WrnIndReq", 2}});
        ASSERT_TRUE(Shown("7006")) << "the parallel-left instructions";
        tap("apa_7006_apa_parallel_left_park", "img_apa_back_btn");
        ASSERT_TRUE(Shown("7038")) << "the choice of the space";
        tap("vc_persistent_smart_controls", "img_settings_launcher_icon");
        ASSERT_TRUE(Shown("7038")) << "park assist stays until its module ends it";
        requests.clear();
        key(code);
        EXPECT_NE(std::find(requests.begin(), requests.end(), "APASftBtnSeltdStatRw=1"), requests.end())
            << CrawlJoined(requests);
        EXPECT_FALSE(Shown("7038")) << "park assist ended";
        deliver({{"APAWI_FcsReq", 0}, {"APAWI_WrnIndReq", 0}});
    }
}

// What the vehicle brings besides park assist's statuses: the snack bars
// park assist's tile brings while the vehicle says park assist cannot start
// (not available, slow down, activation pending), the notice that remote
// park was cancelled over its instructions, the page of a display whose
// touch the key dispatcher disabled, the question the vehicle asks when the
// headlamps should be on, the outlets' timer refused, and the remotes the
// garage-door module no longer knows.
TEST_F(SampleCrawl, TheNoticesOfParkAssistTouchAndHeadlamps) {
    const std::string parkTile = tileFor(21212);  // park assist
    ASSERT_FALSE(parkTile.empty()) << "the controls home has park assist's tile";
    std::vector<Seed> seeds;
    for (auto [name, signal, expect] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"park assist not available", "APAVMR_NAvalIndOn", "6071"},
             {"park assist asks to slow down", "APAVMR_SloDnIndOn", "6072"},
             {"park assist's activation pending", "SuVandrelActvnPndgIndOn", "6093"}})
        seeds.push_back(CrawlPartSeeds::StatusSeed(*this, name, {{signal, 1}}, {"6001 " + parkTile}, expect));
    seeds.push_back({"remote park cancelled over its instructions",
                     [this] {
                         deliver({{"SuVandrelFcsReq", 3}, {"SuVandrelWrnIndReq", 3}});
                         deliver({{"SuVandrelFcsReq", 3}, {"SuVandrelWrnIndReq", 22}});
                     },
                     [this] { deliver({{"SuVandrelFcsReq", 0}, {"SuVandrelWrnIndReq", 0}}); }, {}, "7020"});
    seeds.push_back({"touch disabled by the key dispatcher",
                     [this] {
                         vz::csm::RtosHandler::disableTouch(false, 1);
                         settleAll();
                     },
                     [this] {
                         vz::csm::RtosHandler::disableTouch(true, 0);
                         settleAll();
                     },
                     {}, "7061"});
    // The question comes while the driver keeps the headlights' reminder
    // on (the sample's setting); its "don't show again" or its close turns
    // the reminder off, which the seed turns on again, as the headlights'
    // page does, each time it asks.
    Seed headlamps = CrawlPartSeeds::StatusSeed(*this, "the headlamps asked for", {{"HdLmpSmrtCtlPrmtReqd", 1}}, {}, "6055");
    headlamps.start = [start = headlamps.start] {
        vz::csm::HeadlightReminderSetting.set(1);
        start();
    };
    seeds.push_back(headlamps);
    // The time of the outlets' timer that the vehicle confirms, marked not
    // usable: the outlets' page opens on it (on the sample's display type,
    // whose home has the outlets' tile).
    if (talvo::test::SampleDisplayType() == 7) {
        const auto timerAnswer = [this](bool usable) {
            const int sample = talvo::test::SampleVehicle().count("OtltsOffPwrMdTmrRespVal") != 0
                                   ? talvo::test::SampleVehicle().at("OtltsOffPwrMdTmrRespVal")
                                   : 0;
            for (const SignalDescriptor& signal : SignalListNet1()) {
                if (std::string(signal.name) != "OtltsOffPwrMdTmrRespVal") continue;
                vz::inc::vdata::signal_value decoded;
                if (!vz::catalogue::MakeSignalValue(signal.id, sample, decoded)) continue;
                decoded.status = vz::inc::vdata::kStatusValid;
                decoded.second_status = usable ? 0 : 1;
                vz::inc::vdata::link_detail::DeliverDecoded(decoded);
            }
            settleAll();
        };
        seeds.push_back({"the outlets' timer answered not usable", [timerAnswer] { timerAnswer(false); },
                         [timerAnswer] { timerAnswer(true); }, {"6001 home_icon_17"}, "6117"});
    }
    // A stored garage-door remote that the module no longer knows: the head
    // unit's channels start, the controls home asks the module about each
    // stored remote as it shows, and the remotes' page says which it lost.
    seeds.push_back({"a stored remote the garage-door module no longer knows",
                     [this] {
                         remote.emplace();
                         vz::csm::LoseGarageDoorRemote(1);
                         vz::csm::RtosHandler::startLinChannel();
                         for (std::uint8_t open : {0, 1}) {
                             const std::uint8_t controls[4] = {1, open, 2, 0};
                             vz::csm::RtosHandler::handleAndroidMessage(controls, sizeof controls);
                             settleAll();
                         }
                     },
                     [this] { remote.reset(); }, CrawlCard(3), "6143"});
    crawlPart("park assist's notices, touch disabled and the headlamps' question", seeds, {"*"});
}

// A page over the controls home takes every touch on the home, as a page
// does over the home of the sample's own display type: the one-pedal
// settings opened from their snack bar lie over the home, and a finger on a
// tile of the home reaches no tile, nor (on a display taller than the page,
// whose tiles below it the page does not draw over) does the Auto Park
// Assist tile open park assist under the page.
TEST_F(SampleCrawl, ThePageOverTheControlsHomeTakesTheTouchesOnIt) {
    const int type = talvo::test::SampleDisplayType();
    const QString homeName = type == 7 ? QStringLiteral("vc_home") : QStringLiteral("vc_home_type%1").arg(type);
    ASSERT_TRUE(Shown("6001"));
    GetSystemModel().sendEvent(27861);  // the one-pedal snack bar
    settleAll();
    tap("vc_opd_snackbar", "btn_opd_settings");
    ASSERT_TRUE(Shown("6015") && Shown("6001")) << "the one-pedal settings over the home";
    RhmiWidget::Screen* homeScreen = screenNamed(homeName);
    RhmiWidget::Screen* page = screenNamed(QStringLiteral("vc_one_pedal_driving"));
    ASSERT_TRUE(homeScreen != nullptr && page != nullptr);
    QWidget* host = display();
    const QRect pageArea(page->screenWidget->mapTo(host, QPoint()), page->screenWidget->size());
    const std::string parkAssistTile = tileFor(plix::events::evG_Home_Apa);
    std::optional<QPoint> parkAssistBelow;
    int tiles = 0;
    for (QWidget* tile : homeScreen->screenWidget->findChildren<QWidget*>()) {
        const QString id = tile->property("id").toString();
        const QPoint middle = tile->mapTo(host, tile->rect().center());
        // The tiles of the home's page in view.
        if (!id.startsWith(QStringLiteral("home_icon_")) || !tile->isVisible() || !host->rect().contains(middle))
            continue;
        ++tiles;
        if (id.toStdString() == parkAssistTile && !pageArea.contains(middle)) parkAssistBelow = middle;
        QWidget* top = host->childAt(middle);
        EXPECT_FALSE(top != nullptr && (top == tile || homeScreen->screenWidget->isAncestorOf(top)))
            << id.toStdString() << " takes a touch under the page";
    }
    EXPECT_GT(tiles, 0);
    if (!parkAssistBelow) return;
    QWidget* top = host->childAt(*parkAssistBelow);
    ASSERT_NE(top, nullptr);
    TapAt(top, top->mapFrom(host, *parkAssistBelow));
    settleAll();
    EXPECT_FALSE(Shown("7001")) << "park assist opened under the page";
    EXPECT_TRUE(Shown("6015") && Shown("6001"));
}
