// The crawl over the sample car (sample_crawl_fixture.h says what it checks),
// in parts that each stay within a few minutes of two cores: the controls
// home with what its tiles and bars open; the development strip and the
// widget bench; the doors,
// windows and lights; drive and park; the remotes, auxiliary switches and
// power-assist steps; the PIN to start and reverse gear; the park-assist
// statuses. And two tests of pages the crawl met where a person's finger
// went wrong.

#include "sample_crawl_fixture.h"

namespace {

using talvo::test::CrawlJoined;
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
    std::vector<Seed> seeds;
    for (int request = 1; request <= 9; ++request)
        seeds.push_back({"the vehicle's PIN request " + std::to_string(request),
                         [this, request] { deliver({{"VirtKeyPinToStrtScrnReq", request}}); },
                         [this] { deliver({{"VirtKeyPinToStrtScrnReq", 0}}); }, {},
                         request == 3 || request == 7 ? "6110" : request == 8 ? "6111" : "6091"});
    Seed reverse{"reverse gear", [this] { deliver({{"VMMP_VehMtnMvmtStatAuth", 3}}); },
                 [this] { deliver({{"VMMP_VehMtnMvmtStatAuth", 0}}); }, {}, "8015"};
    reverse.reverse = true;
    seeds.push_back(reverse);
    crawlPart("the PIN to start and reverse gear", seeds, {"6001", "6002"});
}

// Each status of the park-assist module while park assist runs (the park
// drawer up): the page or snack bar it brings, and what stays once a snack
// bar's time is over.
TEST_F(SampleCrawl, TheParkAssistStatuses) {
    // The screen each status brings.
    const std::vector<std::pair<std::vector<int>, std::string>> expected = {
        {{61}, "7001"},
        {{60}, "7002"},
        {{1}, "7005"},
        {{2}, "7006"},
        {{3}, "7003"},
        {{4}, "7004"},
        {{6, 15}, "7033"},
        {{7, 16}, "7035"},
        {{8, 18}, "7032"},
        {{9, 19}, "7034"},
        {{21}, "7019"},
        {{22}, "7018"},
        {{23}, "7037"},
        {{24}, "7036"},
        {{26}, "7022"},
        {{27}, "7012"},
        {{28, 29, 30, 31, 32, 33, 57, 58, 65}, "7015"},
        {{34, 35, 36, 37, 39, 40, 41, 42, 45, 54, 55, 66}, "7040"},
        {{38}, "7001"},
        {{47}, "7011"},
        {{48}, "7025"},
        {{49}, "7013"},
        {{50}, "7014"},
        {{52}, "7024"},
    };
    std::vector<Seed> seeds;
    for (const auto& [statuses, screen] : expected)
        for (int status : statuses) {
            Seed one{"park-assist status " + std::to_string(status),
                     [this, status] {
                         deliver({{"APAWI_FcsReq", 2}, {"APAWI_WrnIndReq", 61}});
                         if (status != 61) deliver({{"APAWI_FcsReq", 2}, {"APAWI_WrnIndReq", status}});
                     },
                     [this] { deliver({{"APAWI_FcsReq", 0}, {"APAWI_WrnIndReq", 0}}); }, {}, screen};
            if (status == 21 || status == 22) one.settleMs = 4000;
            seeds.push_back(one);
        }
    crawlPart("the park-assist statuses", seeds, {"6001", "6002"});
}

}  // namespace

namespace {

// A status of the vehicle as a seed: the signals it sets, put back to the
// sample vehicle's values when the crawl leaves it.
SampleCrawl::Seed StatusSeed(SampleCrawl& crawl, const std::string& name, const std::map<std::string, int>& statuses,
                             std::vector<std::string> path, const std::string& expect) {
    std::map<std::string, int> sample;
    const std::map<std::string, int> vehicle = talvo::test::SampleVehicle();
    for (const auto& [signal, value] : statuses) {
        const auto held = vehicle.find(signal);
        sample[signal] = held == vehicle.end() ? 0 : held->second;
    }
    return {name, [&crawl, statuses] { crawl.deliver(statuses); }, [&crawl, sample] { crawl.deliver(sample); },
            std::move(path), expect};
}

std::vector<std::string> Then(std::vector<std::string> path, const std::vector<std::string>& more) {
    path.insert(path.end(), more.begin(), more.end());
    return path;
}

}  // namespace

// The snack bars a status of the vehicle brings when a control it refuses
// is tapped: each seed lands on its snack bar, whose controls are tapped
// there (the pages under it are crawled by the other parts).
TEST_F(SampleCrawl, TheSnackBarsOfTheVehicleStatuses) {
    const std::vector<std::string> lights = CrawlCard(1), drive = CrawlCard(2);
    // Display type 3's pages hold the cards in another order: the task
    // lights second on the lights page, lane assistance third on drive and
    // park, the charge port door fourth among the doors.
    const bool type3 = talvo::test::SampleDisplayType() == 3;
    const std::string laneAssistance =
        type3 ? "6009 6009_virtual_drive_park_list2_view/2" : "6009 6009_virtual_drive_park_list2_view/3";
    const std::vector<std::string> laneKeepOn = Then(drive, {laneAssistance, "6150 img_radio_button_lane_on"});
    std::vector<Seed> seeds = {
        StatusSeed(*this, "the doors and windows mismatched", {{"VCCSLS_MsmtchIndOn", 1}},
                   Then(CrawlCard(0), {"6004 6004_virtual_child_safety_list/0"}),
                   "6036"),
        StatusSeed(*this, "the auto high beams under the driver's control", {{"VCAHBS_UsrCtlAllwd", 1}},
                   {"6001 home_icon_9"}, "6037"),
        StatusSeed(*this, "the task lights under the driver's control", {{"VCTLS_UsrCtlAllwd", 1}},
                   Then(lights, {type3 ? "6017 6017_virtual_lights_list2_view/1/img_On_transparent"
                                       : "6017 6017_virtual_lights_list2_view/2/img_On_transparent"}),
                   "6038"),
        StatusSeed(*this, "the cargo lights under the driver's control", {{"VCCLS_AllCrgLmpUsrCtlAllwd", 1}},
                   Then(lights, {"6017 6017_virtual_lights_list_view/2",
                                 "6026 6026_virtual_cargo_lights_list_view/0/img_radio_button_X"}),
                   "6040"),
        StatusSeed(*this, "the fog lights under the driver's control",
                   {{"VCFLFS_UsrCtlAllwd", 1}, {"VCFLRS_UsrCtlAllwd", 1}},
                   Then(lights, {"6017 6017_virtual_lights_list_view/1", "6025 img_radio_button_Both_On"}), "6052"),
        StatusSeed(*this, "traction control not to be changed", {{"TCSCustAv", 0}, {"VehStbEnhcmntCustAv", 0}},
                   Then(drive, {"6009 6009_virtual_drive_park_list_view/0", "6012 img_radio_button_traction_Off"}),
                   "6047"),
        StatusSeed(*this, "one-pedal driving under the driver's control", {{"VirtOnePedDrvUserCtlAllwd", 1}},
                   Then(drive, {"6009 6009_virtual_drive_park_list2_view/0", "6015 img_radio_button_high"}), "6054"),
        StatusSeed(*this, "the charge port door not to be moved", {{"ChrgPortDrClsrUserCtlAllwd", 0}},
                   Then(CrawlCard(0), {type3 ? "6004 6004_virtual_child_safety_list/3/img_card_control"
                                             : "6004 6004_virtual_list_liftgate/1/img_card_control",
                                       "6138 grp_img_launch_btn"}),
                   "6139"),
        StatusSeed(*this, "blind zone steering not to be changed", {{"BlndZnStrgAsstVirtUserCtlAllwd", 0}},
                   Then(laneKeepOn, {"6150 img_checkbox_bzsa"}), "6151"),
        StatusSeed(*this, "the lane change alert on, blind zone steering off", {{"LnChgAlrtCstCrStVal", 1}},
                   Then(laneKeepOn, {"6150 img_checkbox_bzsa"}), "7073"),
        StatusSeed(*this, "lane keep assist off", {{"LnDtWrnCntrlFtrSt", 0}},
                   Then(drive, {laneAssistance, "6150 img_checkbox_bzsa"}), "6152"),
        StatusSeed(*this, "the passenger airbag while the vehicle moves", {{"VMMP_VehMtnMvmtStatAuth", 2}},
                   {"6001 home_icon_0"}, "6168"),
        StatusSeed(*this, "the universal remotes while the vehicle moves", {{"VMMP_VehMtnMvmtStatAuth", 2}},
                   CrawlCard(3), "6144"),
        StatusSeed(*this, "the auxiliary switch's name while the vehicle moves", {{"VMMP_VehMtnMvmtStatAuth", 2}},
                   Then(CrawlCard(4), {"6133 btn_aux_edit_1", "6134 img_text_box"}), "6135"),
        StatusSeed(*this, "the power-assist steps not to be moved by hand", {{"RnngBrdManDplyCstSetSelbl", 0}},
                   Then(CrawlCard(5), {"6163 grp_img_deploy_btn"}), "6164"),
    };
    // With a garage-door remote stored.
    for (auto [name, path, expect] :
         std::vector<std::tuple<std::string, std::string, std::string>>{
             {"a remote added while the vehicle moves", "6028 6028_ics_vc_remotestart_list/1/img_add_remote", "6045"},
             {"a remote edited while the vehicle moves",
              "6028 6028_ics_vc_remotestart_list/0/img_controls_ugdo_edit_normal", "6053"}}) {
        Seed one = StatusSeed(*this, name, {{"VMMP_VehMtnMvmtStatAuth", 2}}, Then(CrawlCard(3), {path}), expect);
        one.start = [this, start = one.start] {
            remote.emplace();
            start();
        };
        one.end = [this, end = one.end] {
            end();
            remote.reset();
        };
        seeds.push_back(one);
    }
    // Eight remotes stored, as many as the car keeps.
    seeds.push_back({"a remote added with eight remotes stored",
                     [] {
                         auto& store = vz::csm::GetUniversalRemoteStore();
                         store.deleteAllRemotes();
                         for (int channel = 1; channel <= 8; ++channel) store.addRemote(channel, 0, 0);
                         UgdoRemoteCount.set(static_cast<std::uint8_t>(store.getRemoteCount()));
                     },
                     nullptr,
                     Then(CrawlCard(3), {"6028 swipe 6028_ics_vc_remotestart_list from row 0",
                                         "6028 6028_ics_vc_remotestart_list/8/img_add_remote"}),
                     "6046"});
    // The garage-door module reporting its feature inhibited.
    seeds.push_back({"a remote added while the garage-door module is inhibited",
                     [this] {
                         const std::uint8_t inhibited[6] = {0x09, 0x04, 0, 0, vz::csm::UGDOAntSts_Feature_Inhibit, 0};
                         vz::csm::LinChannelAdapter::getInstance().deliver(inhibited, sizeof inhibited);
                         settleAll();
                     },
                     [this] {
                         const std::uint8_t idle[6] = {0x09, 0x04, 0, 0, vz::csm::UGDOAntSts_Idle, 0};
                         vz::csm::LinChannelAdapter::getInstance().deliver(idle, sizeof idle);
                         settleAll();
                     },
                     Then(CrawlCard(3), {"6028 6028_ics_vc_remotestart_list/0/img_add_remote"}), "6140"});
    crawlPart("the snack bars of the vehicle's statuses", seeds, {"*"});
}

// The outlets' pages each status of the outlets brings (why they may not be
// used, running, ended, their timer running out, the vehicle moving, on),
// the outlets in the ACCESSORY power state, and the handheld remote pressed
// near the car while a remote is being added.
TEST_F(SampleCrawl, TheOutletsPowerStatesAndTheHandheldRemote) {
    const std::vector<std::string> outlets = {"6001 home_icon_17"};
    std::vector<Seed> seeds;
    // No control of display type 3 that the crawl meets opens the outlets'
    // page (the sample's home has it as its 18th tile, type 3's home ends
    // with the charge port door there): on type 3 the handheld remote alone
    // is crawled.
    if (talvo::test::SampleDisplayType() == 7) {
        for (const auto& [reason, expect] :
             std::vector<std::pair<int, std::string>>{{1, "6119"}, {2, "6120"}, {4, "6118"}, {5, "6121"}, {6, "6122"}})
            seeds.push_back(StatusSeed(*this, "the outlets not to be used for reason " + std::to_string(reason),
                                       {{"DrSeltdOtltOfPwMdVirCtlNAlwdSts", reason}}, outlets, expect));
        seeds.push_back(StatusSeed(*this, "the outlets running", {{"OtltsOffPwrMdSysSts", 2}}, outlets, "6115"));
        seeds.push_back(StatusSeed(*this, "the outlets' run ended", {{"OtltsOffPwrMdSysSts", 3}}, outlets, "6116"));
        seeds.push_back(StatusSeed(*this, "the outlets' timer at 15 minutes",
                                   {{"OtltsOffPwrMdSysSts", 2}, {"OtltsOffPwrMdTmrOpCstSetVal", 2},
                                    {"OtltsOffPwrMdTmrRmnVal", 15}},
                                   outlets, "6128"));
        // What changes while the outlets' page is open.
        for (auto [name, signal, value, expect] : std::vector<std::tuple<std::string, std::string, int, std::string>>{
                 {"the vehicle moving off from the outlets' page", "VMMP_VehMtnMvmtStatAuth", 2, "6130"},
                 {"the outlets turned on from their page", "DrSeltdOtltOffPwMdVirCtlSeltnVl", 2, "6126"}}) {
            Seed one = StatusSeed(*this, name, {{signal, value}}, {}, expect);
            one.start = [this, start = one.start, outlets] {
                follow(outlets);
                start();
            };
            seeds.push_back(one);
        }
        seeds.push_back({"the outlets in the ACCESSORY power state",
                         [this] {
                             Data_ICS_SUSD_SYSTEM_STATES.set(SUSD_SYS_STATE_ACCESSORY);
                             settleAll();
                         },
                         [this] {
                             Data_ICS_SUSD_SYSTEM_STATES.set(SUSD_SYS_STATE_RUN);
                             settleAll();
                         },
                         outlets, "6112"});
    }
    seeds.push_back({"the handheld remote pressed near the car",
                     [this] {
                         follow(Then(CrawlCard(3), {"6028 6028_ics_vc_remotestart_list/0/img_add_remote",
                                                    "6085 img_program_remote"}));
                         vz::csm::PressHandheldRemote();
                         settleAll();
                     },
                     nullptr, {}, "6030"});
    crawlPart("the outlets, the power states and the handheld remote", seeds, {"*"});
}

// Each status of the park-assist module on the remote-park path (the module
// asks for the display for the remote park): the page it brings. The shift
// to reverse (23, 24) is shown on the park-assist path alone; the notices of
// a park assist slowed down or switched off (21, 22) come over a page of park
// assist, which the other statuses bring.
TEST_F(SampleCrawl, TheRemoteParkStatuses) {
    const std::vector<std::pair<std::vector<int>, std::string>> expected = {
        {{1}, "7005"}, {{2}, "7006"}, {{3}, "7003"}, {{4}, "7004"},
        {{6, 15}, "7010"}, {{7, 16}, "7008"}, {{8, 18}, "7009"}, {{9, 19}, "7007"},
        {{26}, "7022"}, {{27}, "7012"}, {{47}, "7011"},
        {{48}, "7025"}, {{49}, "7013"}, {{50}, "7014"}, {{52}, "7024"},
    };
    std::vector<Seed> seeds;
    for (const auto& [statuses, screen] : expected)
        for (int status : statuses) {
            seeds.push_back({"remote-park status " + std::to_string(status),
                             [this, status] { deliver({{"SuVandrelFcsReq", 3}, {"SuVandrelWrnIndReq", status}}); },
                             [this] { deliver({{"SuVandrelFcsReq", 0}, {"SuVandrelWrnIndReq", 0}}); }, {}, screen});
        }
    crawlPart("the remote-park statuses", seeds, {"*"});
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
