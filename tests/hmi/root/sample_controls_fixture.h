#pragma once
// The sample project in the Qt renderer with every screen logic of the
// application root, the HMI controller and the view-manager chart: the sample
// vehicle (its calibration and the signals of sample/vehicle_state.txt) opens
// the virtual controls as the Android side does. The end-to-end tests of the
// sample start from here; the including file defines the tests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/calibration/calibration_table.h"
#include "app/calibration/calibration_wrapper.h"
#include "hmi/channels/rtos_handler.h"
#include "hmi/controller/hmi_data.h"
#include "hmi/controller/zerm.h"
#include "hmi/controller/zerm_services.h"
#include "hmi/root/talvos_logic.h"
#include "platform/keys_dispatcher_client.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "plix/screen/rhmi_callbacks.h"
#include "plix/screen/rhmi_proxy.h"
#include "app/store/shared_bindables.h"
#include "screens/data/data_aliases.h"
#include "screens/data/data_items.h"
#include "screens/sample_logic_fixture.h"
#include "screens/virtual_controls/common/vdata_helper.h"
#include "screens/virtual_controls/quick_controls/controls_home.h"
#include "screens/virtual_controls/base/request_service_setup.h"
#include "services/hmi_services.h"
#include "statechart/model/view_manager/CViewManager.h"
#include "sample_root_setup.h"
#include "sample_vehicle_file.h"
#include "support/calibration_setup.h"
#include "support/set_item.h"
#include "support/statechart_harness.h"
#include "support/temp_dir.h"
#include "vehicle/link/susd_data_items.h"
#include "vehicle/link/ugdo_remote_store.h"
#include "vehicle/link/vdata_client.h"
#include "widgets/dynamic_list_data_adapter.h"
#include "widgets/core_widget.h"
#include "widgets/image_widget.h"
#include "widgets/list_widget.h"


namespace {

class SampleControlsEndToEnd : public talvo::test::SampleRootTest {
protected:
    void SetUp() override {
        SampleRootTest::SetUp();
        if (HasFatalFailure()) return;
        CreateTalvosLogic();
        // What the start-up publishes from the sample's calibration.
        UgdoFunctionEnabled.set(plix::CalibrationWrapper::instance().getBool("UGDO_FUNCTION_ENABLE"));
        setVehicle();
        startRoot();
    }
    void TearDown() override {
        Data_ICS_SUSD_SYSTEM_STATES.set(susd_system_state_t{});
        SampleRootTest::TearDown();
    }

    // Every signal of the sample file that the program has a pool for.
    // With offered false, each of them 0: a vehicle that offers no control.
    void setVehicle(bool offered = true) {
        const std::map<std::string, int> values = talvo::test::SampleVehicle();
        ASSERT_FALSE(values.empty());
        const std::map<std::string, std::function<void(int)>> pools = {
            {"VCCSLS_CtlAval", [](int v) { talvo::test::Set(VCCSLS_CtlAval, v); }},
            {"VCPWLS_CtlAval", [](int v) { talvo::test::Set(VCPWLS_CtlAval, v); }},
            {"VirtCtlIntrCmptRelCtlAval", [](int v) { talvo::test::Set(VirtCtlIntrCmptRelCtlAval, v); }},
            {"ChrgPortDrClsrVirtCtlAval", [](int v) { talvo::test::Set(ChrgPortDrClsrVirtCtlAval, v); }},
            {"VCDLS_DomeLgtAval", [](int v) { talvo::test::Set(VCDLS_DomeLgtAval, v); }},
            {"VCFLFS_CtlAval", [](int v) { talvo::test::Set(VCFLFS_CtlAval, v); }},
            {"VCFLRS_CtlAval", [](int v) { talvo::test::Set(VCFLRS_CtlAval, v); }},
            {"VCAHBS_CtlAval", [](int v) { talvo::test::Set(VCAHBS_CtlAval, v); }},
            {"VCTLS_CtlAval", [](int v) { talvo::test::Set(VCTLS_CtlAval, v); }},
            {"FTPP_VirtCtlHdPrkLmpsAvalAuth", [](int v) { talvo::test::Set(FTPP_VirtCtlHdPrkLmpsAvalAuth, v); }},
            {"TrcStbScrConfig", [](int v) { talvo::test::Set(TrcStbScrConfig, v); }},
            {"HillDscntCtlVirtSwAvl", [](int v) { talvo::test::Set(HillDscntCtlVirtSwAvl, v); }},
            {"AutoVehHldVirtCtlAval", [](int v) { talvo::test::Set(AutoVehHldVirtCtlAval, v); }},
            {"LnKpAsstVirtCtlAval", [](int v) { talvo::test::Set(LnKpAsstVirtCtlAval, v); }},
            {"BlndZnStrgAsstVirtCtlAval", [](int v) { talvo::test::Set(BlndZnStrgAsstVirtCtlAval, v); }},
            {"TrfcJamAsstVirtCtlAval", [](int v) { talvo::test::Set(TrfcJamAsstVirtCtlAval, v); }},
            {"DrvrSeltdSpdLmtrVirtCtlAval", [](int v) { talvo::test::Set(DrvrSeltdSpdLmtrVirtCtlAval, v); }},
            {"RrVirtBmpVirtCtlAval", [](int v) { talvo::test::Set(RrVirtBmpVirtCtlAval, v); }},
            {"VirtCtlAuxAlrmSnsCtlAval", [](int v) { talvo::test::Set(VirtCtlAuxAlrmSnsCtlAval, v); }},
            {"PsngrAirbgCtfVirtCtlAval", [](int v) { talvo::test::Set(PsngrAirbgCtfVirtCtlAval, v); }},
            {"DrvrSeltdOtltOffPwrMdVirCtlAvl", [](int v) { talvo::test::Set(DrvrSeltdOtltOffPwrMdVirCtlAvl, v); }},
            {"VMMP_VehMtnMvmtStatAuth", [](int v) { talvo::test::Set(VMMP_VehMtnMvmtStatAuth, v); }},
            {"VirtCtlAccCktCtlAval", [](int v) { talvo::test::Set(VirtCtlAccCktCtlAval, v); }},
            {"RnngBrdAutoDplyCstSetAval", [](int v) { talvo::test::Set(RnngBrdAutoDplyCstSetAval, v); }},
            {"RnngBrdManDplyCstSetAval", [](int v) { talvo::test::Set(RnngBrdManDplyCstSetAval, v); }},
            {"RnngBrdAutoDplyCstAvlFlg1", [](int v) { talvo::test::Set(RnngBrdAutoDplyCstAvlFlg1, v); }},
            {"RnngBrdAutoDplyCstAvlFlg2", [](int v) { talvo::test::Set(RnngBrdAutoDplyCstAvlFlg2, v); }},
            {"RnngBrdManDplyCstAvlFlg1", [](int v) { talvo::test::Set(RnngBrdManDplyCstAvlFlg1, v); }},
            {"RnngBrdManDplyCstAvlFlg2", [](int v) { talvo::test::Set(RnngBrdManDplyCstAvlFlg2, v); }},
            {"RnngBrdAutoDplyCstCurrSetVal", [](int v) { talvo::test::Set(RnngBrdAutoDplyCstCurrSetVal, v); }},
            {"RnngBrdManDplyCstSetSelbl", [](int v) { talvo::test::Set(RnngBrdManDplyCstSetSelbl, v); }},
            {"AutoVehHldVirtCurrSeltnVal", [](int v) { talvo::test::Set(AutoVehHldVirtCurrSeltnVal, v); }},
            {"FTPP_HdPrkLmpsCurrSeltnValAuth", [](int v) { talvo::test::Set(FTPP_HdPrkLmpsCurrSeltnValAuth, v); }},
            {"OnePedDrvCstSetAvlFlg3", [](int v) { talvo::test::Set(OnePedDrvCstSetAvlFlg3, v); }},
            {"OnePedDrvCstSetAllwdFlg1", [](int v) { talvo::test::Set(OnePedDrvCstSetAllwdFlg1, v); }},
            {"OnePedDrvCstSetAllwdFlg2", [](int v) { talvo::test::Set(OnePedDrvCstSetAllwdFlg2, v); }},
            {"OnePedDrvCstSetAllwdFlg3", [](int v) { talvo::test::Set(OnePedDrvCstSetAllwdFlg3, v); }},
            {"OnePedDrvCstCurrSetVal", [](int v) { talvo::test::Set(OnePedDrvCstCurrSetVal, v); }},
            {"VirtKeyPinToStrtPINLgth", [](int v) { talvo::test::Set(VirtKeyPinToStrtPINLgth, v); }},
            {"VirtKeyPinToStrtRmnAtmp", [](int v) { talvo::test::Set(VirtKeyPinToStrtRmnAtmp, v); }},
            {"VirtKeyPinToStrtVldPINMaxTm", [](int v) { talvo::test::Set(VirtKeyPinToStrtVldPINMaxTm, v); }},
            {"VirtKeyPinToStrtRmnScrnSpcfcTm", [](int v) { talvo::test::Set(VirtKeyPinToStrtRmnScrnSpcfcTm, v); }},
        };
        for (const auto& [name, set] : pools) {
            SCOPED_TRACE(name);
            const auto value = values.find(name);
            ASSERT_NE(value, values.end()) << "the sample vehicle names the signal";
            set(offered ? value->second : 0);
        }
    }

    // A key of the steering wheel or the faceplate: pressed, then let go.
    void key(std::int32_t code) {
        vz::kd::KeyEvent event{};
        event.Keycode = code;
        event.Action = 1;
        vz::csm::RtosHandler::handleHardKeys(event);
        event.Action = 0;
        vz::csm::RtosHandler::handleHardKeys(event);
        settleAll();
    }
    // The knob's frames drawn on the display: each shown picture that is a
    // widget's focus picture, and each list row drawn with its row focus
    // picture, by "<widget>" and "<list> row <n>".
    std::vector<std::string> drawnFrames() {
        std::vector<std::string> found;
        QWidget* display = renderer.displayWidget(0);
        const auto drawnUp = [display](QWidget* widget) {
            if (!widget->isVisible()) return false;
            for (QWidget* up = widget; up != nullptr && up != display; up = up->parentWidget())
                if (auto* own = qobject_cast<core_widget::Widget*>(up); own && own->effectiveOpacity() <= 0.0)
                    return false;
            return true;
        };
        for (auto* image : display->findChildren<vz_widgets::ImageWidget*>()) {
            const vz_widgets::ImageRef focus = image->focusImage();
            if (focus.empty() || focus == image->normalImage() || !(image->currentImage() == focus)) continue;
            if (drawnUp(image)) found.push_back(image->property("id").toString().toStdString());
        }
        for (auto* rows : display->findChildren<vz_widgets::ListWidget*>()) {
            if (!drawnUp(rows) || !rows->focus() || !rows->rowFocusShown() || rows->adapter() == nullptr) continue;
            const std::uint32_t row = rows->focusRow();
            if (row >= rows->rowCount() || rows->adapter()->rowFocusImage(row).isNull()) continue;
            found.push_back(rows->property("id").toString().toStdString() + " row " + std::to_string(row));
        }
        return found;
    }
    // Steps of the knob's ring (positive clockwise), as the key dispatcher
    // hands them on.
    void turnKnob(std::int32_t steps) {
        vz::kd::KeyEvent event{};
        event.Keycode = 10;
        event.Action = -1;
        event.Steps = steps;
        event.Rotary = 1;
        vz::csm::RtosHandler::handleHardKeys(event);
        settleAll();
    }
    // The Android side opens the virtual controls.
    void openControls() {
        const std::uint8_t open[4] = {1, 1, 2, 0};
        vz::csm::RtosHandler::handleAndroidMessage(open, sizeof open);
        settleAll();
    }
    // The faceplate's back key, as the key handling sends it.
    void backKey() {
        GetSystemModel().sendEvent(27746);
        settleAll();
    }
    vz::csm::ics_virtual_controls_controls_home* home() {
        for (plix::BindableScreenLogic* logic : plix::BindableScreenLogic::registeredUnder("6001"))
            if (auto* found = dynamic_cast<vz::csm::ics_virtual_controls_controls_home*>(logic)) return found;
        return nullptr;
    }
    // The tile group that shows the tile tapping which sends the id.
    std::string tileFor(int pressId) {
        const auto tiles = home()->grid().getIcons();
        for (std::size_t k = 0; k < tiles.size(); ++k)
            if (tiles[k] && tiles[k]->info().pressId == pressId) return "home_icon_" + std::to_string(k);
        return std::string();
    }
    void tap(const char* screen, const std::string& widget) {
        auto* found = widgetOf<QWidget>(QString::fromLatin1(screen), QString::fromStdString(widget));
        ASSERT_NE(found, nullptr) << screen << " " << widget;
        Tap(found);
        settleAll();
    }
    vz_widgets::ListWidget* list(const char* screen, const char* id) {
        RhmiWidget::Screen* built = screenNamed(QString::fromLatin1(screen));
        return built == nullptr ? nullptr : qobject_cast<vz_widgets::ListWidget*>(built->lists.value(id));
    }
    // A tap at a point of a list, once a paint has placed its rows.
    void tapList(const char* screen, const char* id, QPoint at) {
        vz_widgets::ListWidget* rows = list(screen, id);
        ASSERT_NE(rows, nullptr) << screen << " " << id;
        rows->grab();
        TapAt(rows, at);
        settleAll();
    }
    // The universal remotes from the cards, and the options of the first
    // remote from its edit button (rows are 100 px high).
    void openFirstRemotesOptions() {
        tap("vc_home", "img_see_more_controls");
        tap("vc_home_cards", "home_card_3");
        ASSERT_TRUE(Shown("6028"));
        tapList("vc_remotes_start", "6028_ics_vc_remotestart_list", QPoint(780, 50));
        ASSERT_TRUE(Shown("6035"));
    }
    // The auxiliary switches from the cards.
    void openAuxiliarySwitches() {
        tap("vc_home", "img_see_more_controls");
        tap("vc_home_cards", "home_card_4");
        ASSERT_TRUE(Shown("6133"));
    }
};

// One garage-door remote programmed on channel 1 ("Remote 1"), its table kept
// in a fresh working folder; the table, the count and the chosen remote are
// cleared afterwards.
class SampleRemote {
public:
    SampleRemote() {
        store.deleteAllRemotes();
        store.addRemote(1, 0, 0);
        UgdoRemoteCount.set(static_cast<std::uint8_t>(store.getRemoteCount()));
    }
    ~SampleRemote() {
        store.deleteAllRemotes();
        UgdoRemoteCount.set(0);
        vz::csm::Data_VIRTUALCONTROLS_UGDO_SELECTED_INDEX.set(-1);
    }
    SampleRemote(const SampleRemote&) = delete;
    SampleRemote& operator=(const SampleRemote&) = delete;

    talvo::test::ScopedTempDir folder;
    vz::csm::UGDOPersistantDataHandler& store = vz::csm::GetUniversalRemoteStore();
};

// The same with the HMI services joined to the channels and the controller,
// as the program's start-up joins them; what they replace is put back after
// the test.
class SampleServicesEndToEnd : public SampleControlsEndToEnd {
protected:
    void SetUp() override {
        SampleControlsEndToEnd::SetUp();
        if (HasFatalFailure()) return;
        savedHandlerHooks = vz::csm::GetRtosHandlerHooks();
        savedServices = vz::csm::Services();
        savedChannel = vz::csm::AppChannelServices();
        vz::csm::InstallHmiServices();
    }
    void TearDown() override {
        vz::csm::GetRtosHandlerHooks() = savedHandlerHooks;
        vz::csm::Services() = savedServices;
        vz::csm::AppChannelServices() = savedChannel;
        SampleControlsEndToEnd::TearDown();
    }

    vz::csm::RtosHandlerHooks savedHandlerHooks;
    vz::csm::ZermServices savedServices;
    vz::csm::AppChannelHooks savedChannel;
};

}  // namespace
