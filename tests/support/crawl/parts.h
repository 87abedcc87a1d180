#pragma once
// The starting points of the crawl's parts that the car brings by itself (a
// status of the vehicle, a power state, a module's answer): one list per
// part, which the touch crawl (sample_crawl_end_to_end_test.cpp) and the
// knob crawl (sample_knob_crawl_end_to_end_test.cpp) both take. The crawl
// makes CrawlPartSeeds a friend: its seeds reach the crawl's stand-ins (the
// garage-door remote) and its steps.

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "support/crawl/fixture.h"

namespace talvo::test {
namespace {

struct CrawlPartSeeds {
    using Seed = SampleCrawl::Seed;

    // The taps from the controls home to a card of "More controls".
    static std::vector<std::string> Card(int card) {
        return {"6001 virtualcontrols_1_0_SeeMoreControls_csm", "6002 home_card_" + std::to_string(card)};
    }
    static std::vector<std::string> Then(std::vector<std::string> path, const std::vector<std::string>& more) {
        path.insert(path.end(), more.begin(), more.end());
        return path;
    }

    // A status of the vehicle as a seed: the signals it sets, put back to
    // the sample vehicle's values when the crawl leaves it.
    static Seed StatusSeed(SampleCrawl& crawl, const std::string& name, const std::map<std::string, int>& statuses,
                           std::vector<std::string> path, const std::string& expect) {
        std::map<std::string, int> sample;
        const std::map<std::string, int> vehicle = SampleVehicle();
        for (const auto& [signal, value] : statuses) {
            const auto held = vehicle.find(signal);
            sample[signal] = held == vehicle.end() ? 0 : held->second;
        }
        return {name, [&crawl, statuses] { crawl.deliver(statuses); }, [&crawl, sample] { crawl.deliver(sample); },
                std::move(path), expect};
    }

    // What the vehicle opens over the controls home: the PIN pages of each
    // request of the vehicle, and the rear view in reverse gear.
    static std::vector<Seed> PinToStartAndReverseGear(SampleCrawl& crawl) {
        std::vector<Seed> seeds;
        for (int request = 1; request <= 9; ++request)
            seeds.push_back({"the vehicle's PIN request " + std::to_string(request),
                             [&crawl, request] { crawl.deliver({{"VirtKeyPinToStrtScrnReq", request}}); },
                             [&crawl] { crawl.deliver({{"VirtKeyPinToStrtScrnReq", 0}}); }, {},
                             request == 3 || request == 7 ? "6110" : request == 8 ? "6111" : "6091"});
        Seed reverse{"reverse gear", [&crawl] { crawl.deliver({{"VMMP_VehMtnMvmtStatAuth", 3}}); },
                     [&crawl] { crawl.deliver({{"VMMP_VehMtnMvmtStatAuth", 0}}); }, {}, "8015"};
        reverse.reverse = true;
        seeds.push_back(reverse);
        return seeds;
    }

    // Each status of the park-assist module while park assist runs (the
    // park drawer up): the page or snack bar it brings, and what stays once
    // a snack bar's time is over.
    static std::vector<Seed> ParkAssistStatuses(SampleCrawl& crawl) {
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
                         [&crawl, status] {
                             crawl.deliver({{"APAWI_FcsReq", 2}, {"APAWI_WrnIndReq", 61}});
                             if (status != 61) crawl.deliver({{"APAWI_FcsReq", 2}, {"APAWI_WrnIndReq", status}});
                         },
                         [&crawl] { crawl.deliver({{"APAWI_FcsReq", 0}, {"APAWI_WrnIndReq", 0}}); }, {}, screen};
                if (status == 21 || status == 22) one.settleMs = 4000;
                seeds.push_back(one);
            }
        return seeds;
    }

    // The snack bars a status of the vehicle brings when a control it
    // refuses is tapped: each seed lands on its snack bar.
    static std::vector<Seed> SnackBarsOfTheVehicleStatuses(SampleCrawl& crawl) {
        const std::vector<std::string> lights = Card(1), drive = Card(2);
        // Display type 3's pages hold the cards in another order: the task
        // lights second on the lights page, lane assistance third on drive
        // and park, the charge port door fourth among the doors.
        const bool type3 = SampleDisplayType() == 3;
        const std::string laneAssistance =
            type3 ? "6009 6009_virtual_drive_park_list2_view/2" : "6009 6009_virtual_drive_park_list2_view/3";
        const std::vector<std::string> laneKeepOn = Then(drive, {laneAssistance, "6150 img_radio_button_lane_on"});
        // The home's tiles stand in another order on some display types (on
        // type 9 the tenth is Auto Park Assist): the auto high beams' tile
        // by what it sends, off or on.
        std::string autoHighBeams = crawl.tileFor(27606);  // evG_AutoHighBeams_Off
        if (autoHighBeams.empty()) autoHighBeams = crawl.tileFor(27607);  // evG_AutoHighBeams_On
        std::vector<Seed> seeds = {
            StatusSeed(crawl, "the doors and windows mismatched", {{"VCCSLS_MsmtchIndOn", 1}},
                       Then(Card(0), {"6004 6004_virtual_child_safety_list/0"}), "6036"),
            StatusSeed(crawl, "the auto high beams under the driver's control", {{"VCAHBS_UsrCtlAllwd", 1}},
                       {"6001 " + autoHighBeams}, "6037"),
            StatusSeed(crawl, "the task lights under the driver's control", {{"VCTLS_UsrCtlAllwd", 1}},
                       Then(lights, {type3 ? "6017 6017_virtual_lights_list2_view/1/img_On_transparent"
                                           : "6017 6017_virtual_lights_list2_view/2/img_On_transparent"}),
                       "6038"),
            StatusSeed(crawl, "the cargo lights under the driver's control", {{"VCCLS_AllCrgLmpUsrCtlAllwd", 1}},
                       Then(lights, {"6017 6017_virtual_lights_list_view/2",
                                     "6026 6026_virtual_cargo_lights_list_view/0/img_radio_button_X"}),
                       "6040"),
            StatusSeed(crawl, "the fog lights under the driver's control",
                       {{"VCFLFS_UsrCtlAllwd", 1}, {"VCFLRS_UsrCtlAllwd", 1}},
                       Then(lights, {"6017 6017_virtual_lights_list_view/1", "6025 img_radio_button_Both_On"}), "6052"),
            StatusSeed(crawl, "traction control not to be changed", {{"TCSCustAv", 0}, {"VehStbEnhcmntCustAv", 0}},
                       Then(drive, {"6009 6009_virtual_drive_park_list_view/0", "6012 img_radio_button_traction_Off"}),
                       "6047"),
            StatusSeed(crawl, "one-pedal driving under the driver's control", {{"VirtOnePedDrvUserCtlAllwd", 1}},
                       Then(drive, {"6009 6009_virtual_drive_park_list2_view/0", "6015 img_radio_button_high"}),
                       "6054"),
            StatusSeed(crawl, "the charge port door not to be moved", {{"ChrgPortDrClsrUserCtlAllwd", 0}},
                       Then(Card(0), {type3 ? "6004 6004_virtual_child_safety_list/3/img_card_control"
                                            : "6004 6004_virtual_list_liftgate/1/img_card_control",
                                      "6138 grp_img_launch_btn"}),
                       "6139"),
            StatusSeed(crawl, "blind zone steering not to be changed", {{"BlndZnStrgAsstVirtUserCtlAllwd", 0}},
                       Then(laneKeepOn, {"6150 img_checkbox_bzsa"}), "6151"),
            StatusSeed(crawl, "the lane change alert on, blind zone steering off", {{"LnChgAlrtCstCrStVal", 1}},
                       Then(laneKeepOn, {"6150 img_checkbox_bzsa"}), "7073"),
            StatusSeed(crawl, "lane keep assist off", {{"LnDtWrnCntrlFtrSt", 0}},
                       Then(drive, {laneAssistance, "6150 img_checkbox_bzsa"}), "6152"),
            StatusSeed(crawl, "the passenger airbag while the vehicle moves", {{"VMMP_VehMtnMvmtStatAuth", 2}},
                       {"6001 home_icon_0"}, "6168"),
            StatusSeed(crawl, "the universal remotes while the vehicle moves", {{"VMMP_VehMtnMvmtStatAuth", 2}},
                       Card(3), "6144"),
            StatusSeed(crawl, "the auxiliary switch's name while the vehicle moves", {{"VMMP_VehMtnMvmtStatAuth", 2}},
                       Then(Card(4), {"6133 btn_aux_edit_1", "6134 img_text_box"}), "6135"),
            StatusSeed(crawl, "the power-assist steps not to be moved by hand", {{"RnngBrdManDplyCstSetSelbl", 0}},
                       Then(Card(5), {"6163 grp_img_deploy_btn"}), "6164"),
        };
        // With a garage-door remote stored.
        for (auto [name, path, expect] :
             std::vector<std::tuple<std::string, std::string, std::string>>{
                 {"a remote added while the vehicle moves", "6028 6028_ics_vc_remotestart_list/1/img_add_remote", "6045"},
                 {"a remote edited while the vehicle moves",
                  "6028 6028_ics_vc_remotestart_list/0/img_controls_ugdo_edit_normal", "6053"}}) {
            Seed one = StatusSeed(crawl, name, {{"VMMP_VehMtnMvmtStatAuth", 2}}, Then(Card(3), {path}), expect);
            one.start = [&crawl, start = one.start] {
                crawl.remote.emplace();
                start();
            };
            one.end = [&crawl, end = one.end] {
                end();
                crawl.remote.reset();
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
                         Then(Card(3), {"6028 swipe 6028_ics_vc_remotestart_list from row 0",
                                        "6028 6028_ics_vc_remotestart_list/8/img_add_remote"}),
                         "6046"});
        // The garage-door module reporting its feature inhibited.
        seeds.push_back({"a remote added while the garage-door module is inhibited",
                         [&crawl] {
                             const std::uint8_t inhibited[6] = {0x09, 0x04, 0, 0, vz::csm::UGDOAntSts_Feature_Inhibit, 0};
                             vz::csm::LinChannelAdapter::getInstance().deliver(inhibited, sizeof inhibited);
                             crawl.settleAll();
                         },
                         [&crawl] {
                             const std::uint8_t idle[6] = {0x09, 0x04, 0, 0, vz::csm::UGDOAntSts_Idle, 0};
                             vz::csm::LinChannelAdapter::getInstance().deliver(idle, sizeof idle);
                             crawl.settleAll();
                         },
                         Then(Card(3), {"6028 6028_ics_vc_remotestart_list/0/img_add_remote"}), "6140"});
        return seeds;
    }

    // The outlets' pages each status of the outlets brings (why they may not
    // be used, running, ended, their timer running out, the vehicle moving,
    // on), the outlets in the ACCESSORY power state, and the handheld remote
    // pressed near the car while a remote is being added.
    static std::vector<Seed> OutletsPowerStatesAndTheHandheldRemote(SampleCrawl& crawl) {
        const std::vector<std::string> outlets = {"6001 home_icon_17"};
        std::vector<Seed> seeds;
        // Display types 3 and 9 (configuration codes 10 and 8) are vehicles
        // without the outlets, which configuration codes 5, 6, 11, 12, 21,
        // 22 and 24 alone offer: no tile, no smart control and no control of
        // the Android side opens them there (their homes end with the charge
        // port door where the sample's has the outlets as its 18th tile). On
        // those the handheld remote alone is crawled.
        if (SampleDisplayType() == 7) {
            for (const auto& [reason, expect] : std::vector<std::pair<int, std::string>>{
                     {1, "6119"}, {2, "6120"}, {4, "6118"}, {5, "6121"}, {6, "6122"}})
                seeds.push_back(StatusSeed(crawl, "the outlets not to be used for reason " + std::to_string(reason),
                                           {{"DrSeltdOtltOfPwMdVirCtlNAlwdSts", reason}}, outlets, expect));
            seeds.push_back(StatusSeed(crawl, "the outlets running", {{"OtltsOffPwrMdSysSts", 2}}, outlets, "6115"));
            seeds.push_back(StatusSeed(crawl, "the outlets' run ended", {{"OtltsOffPwrMdSysSts", 3}}, outlets, "6116"));
            seeds.push_back(StatusSeed(crawl, "the outlets' timer at 15 minutes",
                                       {{"OtltsOffPwrMdSysSts", 2}, {"OtltsOffPwrMdTmrOpCstSetVal", 2},
                                        {"OtltsOffPwrMdTmrRmnVal", 15}},
                                       outlets, "6128"));
            // What changes while the outlets' page is open.
            for (auto [name, signal, value, expect] :
                 std::vector<std::tuple<std::string, std::string, int, std::string>>{
                     {"the vehicle moving off from the outlets' page", "VMMP_VehMtnMvmtStatAuth", 2, "6130"},
                     {"the outlets turned on from their page", "DrSeltdOtltOffPwMdVirCtlSeltnVl", 2, "6126"}}) {
                Seed one = StatusSeed(crawl, name, {{signal, value}}, {}, expect);
                one.start = [&crawl, start = one.start, outlets] {
                    crawl.follow(outlets);
                    start();
                };
                seeds.push_back(one);
            }
            seeds.push_back({"the outlets in the ACCESSORY power state",
                             [&crawl] {
                                 Data_ICS_SUSD_SYSTEM_STATES.set(SUSD_SYS_STATE_ACCESSORY);
                                 crawl.settleAll();
                             },
                             [&crawl] {
                                 Data_ICS_SUSD_SYSTEM_STATES.set(SUSD_SYS_STATE_RUN);
                                 crawl.settleAll();
                             },
                             outlets, "6112"});
        }
        seeds.push_back({"the handheld remote pressed near the car",
                         [&crawl] {
                             crawl.follow(Then(Card(3), {"6028 6028_ics_vc_remotestart_list/0/img_add_remote",
                                                         "6085 img_program_remote"}));
                             vz::csm::PressHandheldRemote();
                             crawl.settleAll();
                         },
                         nullptr, {}, "6030"});
        return seeds;
    }

    // Each status of the park-assist module on the remote-park path (the
    // module asks for the display for the remote park): the page it brings.
    // The shift to reverse (23, 24) is shown on the park-assist path alone;
    // the notices of a park assist slowed down or switched off (21, 22) come
    // over a page of park assist, which the other statuses bring.
    static std::vector<Seed> RemoteParkStatuses(SampleCrawl& crawl) {
        const std::vector<std::pair<std::vector<int>, std::string>> expected = {
            {{1}, "7005"}, {{2}, "7006"}, {{3}, "7003"}, {{4}, "7004"},
            {{6, 15}, "7010"}, {{7, 16}, "7008"}, {{8, 18}, "7009"}, {{9, 19}, "7007"},
            {{26}, "7022"}, {{27}, "7012"}, {{47}, "7011"},
            {{48}, "7025"}, {{49}, "7013"}, {{50}, "7014"}, {{52}, "7024"},
        };
        std::vector<Seed> seeds;
        for (const auto& [statuses, screen] : expected)
            for (int status : statuses)
                seeds.push_back({"remote-park status " + std::to_string(status),
                                 [&crawl, status] {
                                     crawl.deliver({{"SuVandrelFcsReq", 3}, {"SuVandrelWrnIndReq", status}});
                                 },
                                 [&crawl] { crawl.deliver({{"SuVandrelFcsReq", 0}, {"SuVandrelWrnIndReq", 0}}); }, {},
                                 screen});
        // Park assist's own spot found after the space found of remote park,
        // whose buttons went away once their choice was made.
        seeds.push_back({"park-assist status 8 after the remote-park statuses",
                         [&crawl] {
                             crawl.deliver({{"APAWI_FcsReq", 2}, {"APAWI_WrnIndReq", 61}});
                             crawl.deliver({{"APAWI_FcsReq", 2}, {"APAWI_WrnIndReq", 8}});
                         },
                         [&crawl] { crawl.deliver({{"APAWI_FcsReq", 0}, {"APAWI_WrnIndReq", 0}}); }, {}, "7032"});
        return seeds;
    }
};

}  // namespace
}  // namespace talvo::test
