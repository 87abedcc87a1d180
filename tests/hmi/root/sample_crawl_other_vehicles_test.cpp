// The crawl's parts of what the sample car as it is never shows: the pages
// of vehicles equipped otherwise (their fog lights, lane assistance, seats,
// a camera system of the rear view alone, a standard rear camera, the
// remote-park variant of park assist, one front climate zone, the rear
// console's vehicle with its safety card and seat massage), and what the
// start brings besides the system states (the start-up and shut-down
// animations, the recovery under way, the brightness control). A vehicle
// whose calibration differs from the sample's from its start (what the
// program reads once, as it starts) is crawled in a fresh copy of the test
// program that starts with that vehicle's calibration lines, and with its
// display type where that differs too.

#include <QByteArray>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/store/shared_bindables.h"
#include "platform/susd_client.h"
#include "plix/screen/show_hide.h"
#include "support/crawl/fixture.h"
#include "support/crawl/parts.h"
#include "support/crawl/power_states.h"
#include "screens/virtual_controls/common/control_icon_tables.h"
#include "screens/virtual_controls/quick_controls/controls_home.h"
#include "services/hmi_services.h"
#include "support/fresh_process.h"
#include "support/whole_run.h"
#include "vehicle/link/susd_controller.h"
#include "vehicle/link/vpe_messages.h"

namespace {

using talvo::test::CrawlPartSeeds;
using talvo::test::SampleCrawl;
using Seed = SampleCrawl::Seed;

// The pages where the parts of the sample car start from the controls home.
std::set<std::string> CardPagesAndHome() { return {"6001", "-", "6004", "6017", "6009", "6028", "6133", "6163"}; }

// The brightness control that the start shows once the charts run: on a
// display of type 9 in a left-hand-drive vehicle its own (7053), else 7051.
std::string StartsBrightnessControl() {
    return !vz::csm::IsRightHandDrive() && talvo::test::SampleDisplayType() == 9 ? "7053" : "7051";
}

// Runs `crawl` as the vehicle whose calibration lines `lines` holds, on
// display type `displayType`: the test program starts afresh as that
// vehicle (the environment it reads at its start says which), and the
// fresh copy runs the test up to here again and crawls there.
template <typename Crawl>
void AsVehicle(const QByteArray& lines, int displayType, Crawl crawl) {
    const bool parent = !talvo::test::InFreshCopy();
    const QByteArray savedLines = qgetenv("TALVO_SAMPLE_VEHICLE_LINES");
    const QByteArray savedType = qgetenv("TALVO_SAMPLE_DISPLAY_TYPE");
    if (parent) {
        qputenv("TALVO_SAMPLE_VEHICLE_LINES", lines);
        qputenv("TALVO_SAMPLE_DISPLAY_TYPE", QByteArray::number(displayType));
    } else {
        ASSERT_EQ(talvo::test::SampleVehicleLines(), lines) << "the fresh copy starts as the part's vehicle";
        ASSERT_EQ(talvo::test::SampleDisplayType(), displayType);
    }
    talvo::test::InFreshProcess(crawl);
    if (!parent) return;
    const auto restore = [](const char* name, const QByteArray& value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    restore("TALVO_SAMPLE_VEHICLE_LINES", savedLines);
    restore("TALVO_SAMPLE_DISPLAY_TYPE", savedType);
}

// The fog lights, lane assistance and seats of vehicles that offer fewer of
// them than the sample car: front fog lights alone (one choice for the lamps),
// rear fog lights alone, front and rear fog lights on cards of their own
// (a vehicle with fewer lights, here without auto high beams), lane keep
// assist without lane centring and blind zone steering, and blind zone
// steering and lane centring without lane keep assist, and front seats
// with fewer levels. Each seed lands on the page the card or the climate
// bar's button opens, whose controls are tapped there; and a camera system
// of the rear view alone, whose view shows on the standard rear camera's
// page with the hitch.
TEST_F(SampleCrawl, EquipmentOfOtherVehicles) {
    const std::vector<std::string> lights = CrawlPartSeeds::Card(1), drive = CrawlPartSeeds::Card(2);
    const std::string fogCard = "6017 6017_virtual_lights_list_view/1";
    const std::string rearFogCard = "6017 6017_virtual_lights_list_view/2";
    // The lane card stands where the sample's lane assistance does; the card
    // after it is lane centring when blind zone steering takes its place.
    const std::string laneCard = "6009 6009_virtual_drive_park_list2_view/3";
    const std::string laneCentringCard = "6009 6009_virtual_drive_park_list2_view/4";
    const auto status = [this](const std::string& name, const std::map<std::string, int>& statuses,
                               const std::vector<std::string>& path, const std::string& expect) {
        return CrawlPartSeeds::StatusSeed(*this, name, statuses, path, expect);
    };
    std::vector<Seed> seeds = {
        status("front fog lights alone", {{"VCFLRS_CtlAval", 0}}, CrawlPartSeeds::Then(lights, {fogCard}),
               "6022"),
        status("rear fog lights alone", {{"VCFLFS_CtlAval", 0}}, CrawlPartSeeds::Then(lights, {fogCard}),
               "6024"),
        status("front fog lights on a card of their own", {{"VCAHBS_CtlAval", 0}},
               CrawlPartSeeds::Then(lights, {fogCard}), "6023"),
        status("rear fog lights on a card of their own", {{"VCAHBS_CtlAval", 0}},
               CrawlPartSeeds::Then(lights, {rearFogCard}), "6024"),
        status("lane keep assist alone", {{"TrfcJamAsstVirtCtlAval", 0}, {"BlndZnStrgAsstVirtCtlAval", 0}},
               CrawlPartSeeds::Then(drive, {laneCard}), "6092"),
        status("blind zone steering without lane keep assist", {{"LnKpAsstVirtCtlAval", 0}},
               CrawlPartSeeds::Then(drive, {laneCard}), "6094"),
        status("lane centring without lane keep assist", {{"LnKpAsstVirtCtlAval", 0}},
               CrawlPartSeeds::Then(drive, {laneCentringCard}), "6074"),
    };
    // The front seats' levels as other seats offer them: heated cushions and
    // backs without cooling, heated cushions with cooling but no heated
    // backs, heated cushions alone; the crawl taps the climate bar's seat
    // buttons on the controls home, which open their fly-outs.
    for (const auto& [name, statuses] : std::vector<std::pair<std::string, std::map<std::string, int>>>{
             {"seats heated without cooling", {{"FrtStVntCoolLvlAval", 0}}},
             {"seats cooled without heated backs", {{"FrtStHtdBkLvlAval", 0}}},
             {"seats with heated cushions alone", {{"FrtStVntCoolLvlAval", 0}, {"FrtStHtdBkLvlAval", 0}}}})
        seeds.push_back(status("the climate bar of " + name, statuses, {}, "6001"));
    // A camera system of the rear view alone (no front, side, overhead,
    // trailer or curb view), with its guide lines and the hitch's view: in
    // reverse the rear camera's view shows on the standard rear camera's
    // page with the hitch. The camera manager reports no other view; its reports and the
    // vehicle's buttons are the sample's again when the crawl leaves it.
    {
        std::map<std::string, int> rearAlone = {
            {"VwgCtlBtnPrsncRrPrspctv", 1}, {"VwgCtlBtnPrsncDynGdlns", 1}, {"VwgCtlBtnPrsncRrHtch", 1}};
        for (const char* other : {"VwgCtlBtnPrsncFrtPrspctv", "VwgCtlBtnPrsncFrtOvrhd", "VwgCtlBtnPrsncSdFwd",
                                  "VwgCtlBtnPrsncSdRwd", "VwgCtlBtnPrsncRrOvrhd", "VwgCtlBtnPrsncTrlrGdlns"})
            rearAlone[other] = 0;
        std::vector<std::pair<std::int32_t, std::int32_t>> otherViews, sampleViews;
        for (std::int32_t type : {1010, 1011, 1012, 1016, 1017, 1018, 1019, 1020}) {
            const plix::BindableDataPool<bool>::Type* item = plix::BindableDataPool<bool>::registry().lookup(type);
            otherViews.emplace_back(type, 0);
            sampleViews.emplace_back(type, item != nullptr && item->value() ? 1 : 0);
        }
        const auto fromManager = [this](const std::vector<std::pair<std::int32_t, std::int32_t>>& reports) {
            for (const auto& [type, value] : reports) vz::csm::onMessageFromService(type, value);
            settleAll();
        };
        Seed hitch = status("a rear camera alone with its hitch's view, in reverse", rearAlone, {}, "8005");
        hitch.start = [this, fromManager, otherViews, start = hitch.start] {
            start();
            fromManager(otherViews);
            deliver({{"VMMP_VehMtnMvmtStatAuth", 3}});
        };
        hitch.end = [this, fromManager, sampleViews, end = hitch.end] {
            deliver({{"VMMP_VehMtnMvmtStatAuth", 0}});
            fromManager(sampleViews);
            end();
        };
        hitch.reverse = true;
        seeds.push_back(hitch);
    }
    crawlPart("the equipment of other vehicles", seeds, {"*"});
}

// What the start-up/shut-down service brings besides its system states: the
// start-up animation and the shut-down animation it asks to be played with
// the vehicle on, and the recovery under way that the chart shows once the
// recovery mode's Restart is handed to it (the question's Restart itself
// asks the service for the restart and closes the question; the chart's
// notice comes on its own event, here given to the chart as the head unit's
// own factory reset waits); the brightness control the start shows stands
// over them all.
TEST_F(SampleCrawl, AnimationsAndTheRecoveryOfTheStartUpService) {
    using talvo::test::ReportSystemState;
    const auto animation = [this](int type) {
        vz::csm::GetSusdController().processAnimHandlerMessage(SUSD_ANIMATION_PLAY, type, SUSD_DERIVED_POWER_MODE_ON);
        settleAll();
    };
    const auto backToRun = [this] {
        ReportSystemState(SUSD_SYS_STATE_RUN, SUSD_SYS_STATE_NOIVI);
        settleAll();
    };
    std::vector<Seed> seeds = {
        {"the start-up animation", [animation] { animation(SUSD_ANIM_STARTUP); }, nullptr, {}, "1001"},
        {"the shut-down animation", [animation] { animation(SUSD_ANIM_SHUTDOWN); }, nullptr, {}, "1002"},
        {"the recovery under way",
         [this] {
             ReportSystemState(SUSD_SYS_STATE_NOIVI, SUSD_SYS_STATE_RUN);
             settleAll();
             GetSystemModel().sendEvent(21411);  // the recovery mode's Restart
             settleAll();
         },
         backToRun, {}, "6068"},
    };
    // The brightness control stands over the pages from the start on, as
    // the start shows it once the charts run.
    plix::ShowScreen(StartsBrightnessControl(), 0, true);
    settleAll();
    crawlPart("the animations, the recovery and the brightness control of the start", seeds, {"*"});
}

// A vehicle whose rear camera is the standard one (no camera manager's
// views): each view the camera system reports (the rear view, with the
// trailer, with the trailer and its hitch, the full view) opens its page.
TEST_F(SampleCrawl, StandardRearCameraOfAnotherVehicle) {
    if (talvo::test::WholeRunAfterCtest()) GTEST_SKIP() << talvo::test::kRunApart;
    AsVehicle("VCU_RVS_PRESENT : 1\n", 7, [this] {
        std::vector<Seed> seeds;
        for (const auto& [view, expect] : std::vector<std::pair<int, std::string>>{
                 {0, "8001"}, {1, "8002"}, {2, "8003"}, {3, "8004"}, {4, "8004"}})
            seeds.push_back({"the camera system's view " + std::to_string(view),
                             [this, view] {
                                 vz::csm::onMessageFromService(16642, view);
                                 settleAll();
                             },
                             [this] {
                                 vz::csm::onMessageFromService(16642, 5);
                                 settleAll();
                             },
                             {}, expect});
        crawlPartHere("the standard rear camera", seeds, {"*"});
    });
}

// A vehicle with one front climate zone (model 8, whose seats' fly-outs are
// those of the single zone): the head-up display shows the climate of the
// single zone in place of the two zones' bar, over the controls home, whose
// controls and the climate bar's are tapped; the bar's seat buttons open the
// single zone's seat fly-outs, also for seats with fewer levels.
TEST_F(SampleCrawl, SingleZoneClimateOfAnotherVehicle) {
    if (talvo::test::WholeRunAfterCtest()) GTEST_SKIP() << talvo::test::kRunApart;
    AsVehicle("KeHVC_Cnt_CfgNumOfFrontZones : 1\nVZModel : 8\n", 7, [this] {
        std::vector<Seed> seeds;
        for (const auto& [name, statuses] : std::vector<std::pair<std::string, std::map<std::string, int>>>{
                 {"heated and cooled seats", {}},
                 {"seats heated without cooling", {{"FrtStVntCoolLvlAval", 0}}},
                 {"seats cooled without heated backs", {{"FrtStHtdBkLvlAval", 0}}},
                 {"seats with heated cushions alone", {{"FrtStVntCoolLvlAval", 0}, {"FrtStHtdBkLvlAval", 0}}}})
            seeds.push_back(
                CrawlPartSeeds::StatusSeed(*this, "the single zone's climate with " + name, statuses, {}, "6001"));
        crawlPartHere("the single-zone climate of another vehicle", seeds, {"*"});
    });
}

// A vehicle of display type 4 (configuration code 11) as model 36, one of
// the vehicle programs of the alternative home layout, with the night-vision
// menu and rear steering: its controls home is the alternative one (600101)
// with its own grid pages (650001, 650101), whose night-vision tile opens the
// night vision's picture settings (6170); the cards offer rear steering
// (6159), whose diagonal-driving button asks its question (6160). The
// vehicle has no power-assist steps, so rear steering takes the sixth card.
TEST_F(SampleCrawl, AlternativeHomeLayoutWithNightVisionAndRearSteering) {
    if (talvo::test::WholeRunAfterCtest()) GTEST_SKIP() << talvo::test::kRunApart;
    AsVehicle("VZModel : 36\nKeOCD_int_NIGHT_VISION_MENU_ENABLED : 1\n", 4, [this] {
        const std::string home = talvo::test::CrawlHomeId();
        ASSERT_EQ(home, "600101") << "the vehicle shows the alternative home";
        const std::map<std::string, int> vehicle = {
            {"RrStrgModeVirtCtlAval", 1}, {"RnngBrdAutoDplyCstSetAval", 0}, {"RnngBrdManDplyCstSetAval", 0}};
        deliver(vehicle);
        // The night-vision tile among the alternative home's tiles.
        std::string nightVision;
        for (plix::BindableScreenLogic* logic : plix::BindableScreenLogic::registeredUnder(home.c_str()))
            if (auto* shown = dynamic_cast<vz::csm::ics_virtual_controls_controls_home*>(logic)) {
                const auto tiles = shown->grid().getIcons();
                for (std::size_t k = 0; k < tiles.size(); ++k)
                    if (tiles[k] && tiles[k]->info().pressId == 27900)  // evG_NightVision
                        nightVision = "home_icon_Alt_" + std::to_string(k);
            }
        EXPECT_FALSE(nightVision.empty()) << "the alternative home offers night vision";
        const std::vector<std::string> rearSteering = {home + " virtualcontrols_1_0_SeeMoreControls_csm",
                                                       "6002 home_card_5"};
        std::vector<Seed> seeds = {
            CrawlPartSeeds::StatusSeed(*this, "the alternative home", vehicle, {}, home),
            CrawlPartSeeds::StatusSeed(*this, "night vision", vehicle, {home + " " + nightVision}, "6170"),
            CrawlPartSeeds::StatusSeed(*this, "rear steering", vehicle, rearSteering, "6159"),
            CrawlPartSeeds::StatusSeed(*this, "the diagonal-driving question", vehicle,
                                       CrawlPartSeeds::Then(rearSteering, {"6159 grp_img_skew_btn"}), "6160"),
        };
        crawlPartHere("the alternative home layout with night vision and rear steering", seeds, {"*"});
    });
}

// A vehicle of display type 14 (configuration code 15, the display variant):
// the time display (9011) stands beside the controls from the start, as the
// bars do, over every page the part crawls.
TEST_F(SampleCrawl, TimeDisplayOfDisplayType14) {
    if (talvo::test::WholeRunAfterCtest()) GTEST_SKIP() << talvo::test::kRunApart;
    AsVehicle("DISPLAY_CONFIGURATION_MAPPING : 23\n", 14, [this] {
        EXPECT_TRUE(Shown("9011")) << "the time display shows from the start";
        crawlPartHere("the time display", {{"the controls home beside the time display", nullptr, nullptr, {}, "6001"}},
                      {"*"});
    });
}

// The remote-park variant of park assist: the space found on the remote-park
// path offers to park from inside the vehicle or to supervise remotely.
TEST_F(SampleCrawl, RemoteParkVariantOfParkAssist) {
    if (talvo::test::WholeRunAfterCtest()) GTEST_SKIP() << talvo::test::kRunApart;
    AsVehicle("AUTOMATED_PARKING_VARIANT : 3\n", 7, [this] {
        std::vector<Seed> seeds;
        for (const auto& [status, expect] :
             std::vector<std::pair<int, std::string>>{{6, "7027"}, {7, "7029"}, {8, "7026"}, {9, "7028"}})
            seeds.push_back({"remote-park status " + std::to_string(status) + " of the remote-park variant",
                             [this, status] {
                                 deliver({{"SuVandrelFcsReq", 3}, {"SuVandrelWrnIndReq", status}});
                             },
                             [this] { deliver({{"SuVandrelFcsReq", 0}, {"SuVandrelWrnIndReq", 0}}); }, {}, expect});
        crawlPartHere("the remote-park variant of park assist", seeds, {"*"});
    });
}

// A region whose calibration (REGIONS 7) offers the virtual off, with the
// vehicle asking for its vehicle-off switch: a finger held on the smart
// controls' vehicle-off icon starts the burn-down (7072), which stands while
// the finger stays down. The region is what the start publishes from the
// calibration; the tests publish it as the start of such a vehicle does, and
// the sample's again as they end.
class SampleCrawlVirtualOff : public SampleCrawl {
protected:
    void TearDown() override {
        liftFinger();
        RegionsSetting.set(sampleRegion);
        SampleCrawl::TearDown();
    }

    void asRegionWithVirtualOff() {
        RegionsSetting.set(7);
        deliver({{"PPMShwVehOffSwMnReqd", 1}});
    }

    // The smart controls' vehicle-off icon, the strip turned to the page
    // that shows it as a person turns it; kind is the touch on it.
    std::optional<talvo::test::CrawlTarget> vehicleOffIcon(talvo::test::CrawlTarget::Kind kind) {
        const QString picture =
            QString::fromStdString(vz::csm::ControlIconNormalImage(kVehicleOffIcon)).section('/', -1);
        for (int turn = 0; turn < 6; ++turn) {
            const std::vector<talvo::test::CrawlTarget> shown = targets();
            for (const talvo::test::CrawlTarget& target : shown) {
                vz_widgets::ImageWidget* icon = nullptr;
                for (QWidget* at = target.hit; at != nullptr && icon == nullptr; at = at->parentWidget())
                    icon = qobject_cast<vz_widgets::ImageWidget*>(at);
                if (target.kind == kind && icon != nullptr && icon->currentImage().url.endsWith(picture))
                    return target;
            }
            const auto swipe = std::find_if(shown.begin(), shown.end(), [](const talvo::test::CrawlTarget& target) {
                return target.kind == talvo::test::CrawlTarget::Swipe && target.screenId.rfind("8019", 0) == 0 &&
                       target.key.find("to the next") != std::string::npos;
            });
            if (swipe == shown.end()) break;
            touch(*swipe);
        }
        return std::nullopt;
    }

    void holdVehicleOff() {
        const auto icon = vehicleOffIcon(talvo::test::CrawlTarget::LongPress);
        if (!icon) {
            ADD_FAILURE() << "no smart control shows the vehicle-off icon";
            return;
        }
        longPress(*icon, false);
    }

    static constexpr int kVehicleOffIcon = 21;  // the smart controls' vehicle-off picture
    const int sampleRegion = RegionsSetting.value();
};

// The finger held past the icon's long-press time starts the burn-down, and
// each of its ways out takes it away: the finger lifted early (the vehicle
// off's question takes its place), the burn-down run to its end under the
// finger (the vehicle-off request goes out), the vehicle no longer asking
// for the switch. A tap starts no burn-down.
TEST_F(SampleCrawlVirtualOff, AFingerHeldOnTheVehicleOffIconRunsTheBurnDownUntilAWayOut) {
    asRegionWithVirtualOff();
    const auto tapped = vehicleOffIcon(talvo::test::CrawlTarget::Tap);
    ASSERT_TRUE(tapped.has_value()) << "the smart controls show the vehicle-off icon";
    touch(*tapped);
    EXPECT_FALSE(Shown("7072")) << "a tap starts no burn-down";

    restart();
    asRegionWithVirtualOff();
    holdVehicleOff();
    EXPECT_TRUE(Shown("7072")) << "the finger held starts the burn-down";
    liftFinger();
    EXPECT_FALSE(Shown("7072")) << "the finger lifted early ends the burn-down";
    EXPECT_TRUE(Shown("6147")) << "and the vehicle off's question takes its place";

    restart();
    asRegionWithVirtualOff();
    holdVehicleOff();
    ASSERT_TRUE(Shown("7072"));
    requests.clear();
    driver.advance(4000);  // past the burn-down's 3750 ms
    settleAll();
    EXPECT_FALSE(Shown("7072")) << "the burn-down run to its end goes";
    EXPECT_TRUE(std::find(requests.begin(), requests.end(), "VirtCtlVehOffSwReq=1") != requests.end())
        << "the vehicle-off request goes out: " << talvo::test::CrawlJoined(requests);
    liftFinger();

    restart();
    asRegionWithVirtualOff();
    holdVehicleOff();
    ASSERT_TRUE(Shown("7072"));
    deliver({{"PPMShwVehOffSwMnReqd", 0}});
    EXPECT_FALSE(Shown("7072")) << "the burn-down goes when the vehicle no longer asks for the switch";
}

// The burn-down as the crawl walks it, the finger held on the vehicle-off
// icon: the keys and the touches over it (the test above takes its own ways
// out).
TEST_F(SampleCrawlVirtualOff, TheBurnDownOfARegionThatOffersIt) {
    const Seed held{"the virtual off's burn-down, the finger held",
                    [this] {
                        asRegionWithVirtualOff();
                        holdVehicleOff();
                    },
                    [this] {
                        liftFinger();
                        deliver({{"PPMShwVehOffSwMnReqd", 0}});
                        RegionsSetting.set(sampleRegion);
                        settleAll();
                    },
                    {}, "7072"};
    crawlPart("the virtual off of a region that offers it", {held}, {"*"});
}

// The rear console's vehicle (display type 9, configuration record 75 whose
// field 5 is 31), here as model 9: its cards hold the safety card (child
// locks, window lockout, conversation enhance, the rear control lock, the
// passenger airbag) and a park card of its own (the cards page holds six
// cards, so the vehicle crawled has neither auxiliary switches nor
// power-assist steps), and its home offers seat
// massage while a seat has it; the brightness control of its display
// stands over its pages as the start shows it.
TEST_F(SampleCrawl, RearConsolesVehicleWithItsSafetyCard) {
    if (talvo::test::WholeRunAfterCtest()) GTEST_SKIP() << talvo::test::kRunApart;
    AsVehicle("DISPLAY_CONFIGURATION_MAPPING : 75\nVZModel : 9\n", 9, [this] {
        // Its cards as many as the cards page holds (six): the vehicle has
        // neither auxiliary switches nor power-assist steps.
        deliver({{"StMasgTyp1LFVirtCtlAval", 1},
                 {"StMasgTyp1RFVirtCtlAval", 1},
                 {"VirtCtlAccCktCtlAval", 0},
                 {"RnngBrdAutoDplyCstSetAval", 0},
                 {"RnngBrdManDplyCstSetAval", 0}});
        const std::string massageTile = tileFor(27897);  // seat massage
        EXPECT_FALSE(massageTile.empty()) << "the home offers seat massage";
        std::vector<Seed> seeds = {
            {"the cards of the rear console's vehicle", nullptr, nullptr,
             {"6001 virtualcontrols_1_0_SeeMoreControls_csm"}, "6002"},
            {"seat massage", [this] { deliver({{"StMasgTyp1LFVirtCtlAval", 1}, {"StMasgTyp1RFVirtCtlAval", 1}}); },
             nullptr, {"6001 " + massageTile}, "6169"},
        };
        plix::ShowScreen(StartsBrightnessControl(), 0, true);
    settleAll();
        crawlPartHere("the rear console's vehicle", seeds, CardPagesAndHome());
    });
}

}  // namespace
