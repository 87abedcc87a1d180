// End to end on the sample project in the Qt renderer: the doors-and-windows
// page "6004" shows the cards the vehicle offers in its two lists and follows
// a change of the vehicle's signals, a tap on a card's "On" option sends its
// request and a tap on the card opens its dialog; the drive-and-park page
// "6009" places the one-pedal-driving card first and its option taps reach
// the vehicle as well.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <string>
#include <vector>

#include "hmi/controller/hmi_data.h"
#include "hmi/controller/zerm.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "plix/screen/rhmi_callbacks.h"
#include "plix/screen/rhmi_proxy.h"
#include "renderer/sample_project_fixture.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/common/vdata_helper.h"
#include "screens/virtual_controls/base/request_service_setup.h"
#include "screens/virtual_controls/doors_and_windows/doors_and_windows_page.h"
#include "screens/virtual_controls/drive_and_park/drive_and_park_page.h"
#include "services/hmi_services.h"
#include "services/vehicle_images.h"
#include "support/calibration_setup.h"
#include "support/model_event_log.h"
#include "support/set_item.h"
#include "text/text_front_end.h"
#include "vehicle/link/vdata_client.h"
#include "widgets/list_widget.h"

namespace {

using Texts = std::vector<std::string>;

using talvo::test::Set;

class CardPagesSample : public talvo::test::SampleProjectTest {
protected:
    void SetUp() override {
        talvo::test::UseFreshCalibrationFolder();
        SampleProjectTest::SetUp();
        // The screens reach the renderer through the program's proxy.
        proxy.update(&renderer, &renderer);
        SetRhmiApi(&proxy, false);
        vz::csm::Zerm::instance();
        vz::csm::HmiServices::instance();
        // The rows name their images through the image table, as at start-up.
        vz::csm::InstallImageLookups();
        for (int type : {0, 5, 6, 12}) ASSERT_EQ(renderer.registerCallback(type, &plix::RhmiCallbacks::dispatch), 0);
        vz::csm::InstallEventActionHandler();
        vz::inc::vdata::InstallVDataClient();
        auto& hooks = vz::inc::vdata::link_detail::SendHooks();
        mSavedHooks = hooks;
        hooks.signal = [this](const vz::inc::vdata::signal_value& value) {
            sent.push_back(std::to_string(value.signal_id) + "=" + std::to_string(value.asInt32()));
            return vz::inc::vdata::kVDataOk;
        };
        // No request of an earlier test is still held.
        vz::csm::VDataHelper::getInstance().ClearScreenTimer();
        MFC_ENABLED.set(false);
        MFC_KEYPRESS.set(false);
        FullHmiMode.set(true);
        reset();
    }
    void TearDown() override {
        for (const char* id : {"6004", "6009"}) renderer.hideScreen(id);
        deliverToApplication();
        for (int type : {0, 5, 6, 12}) renderer.registerCallback(type, nullptr);
        reset();
        vz::csm::VDataHelper::getInstance().ClearScreenTimer();
        vz::inc::vdata::link_detail::SendHooks() = mSavedHooks;
        SetRhmiApi(nullptr, false);
        SampleProjectTest::TearDown();
    }
    static void reset() {
        Set(VCCSLS_CtlAval, 0);
        Set(VCPWLS_CtlAval, 0);
        Set(VirtOnePedDrvCtlAval, 0);
        Set(TrcStbScrConfig, 0);
        Set(ChildLockSelection, 2);
        OnePedDrvCstSetAvlFlg3.set(false);
        OnePedDrvCstSetAvlFlg4.set(false);
        OnePedDrvCstSetAllwdFlg2.set(false);
        Set(VirtOnePedDrvUserCtlAllwd, 0);
    }

    vz_widgets::ListWidget* list(const char* screen, const char* id) {
        RhmiWidget::Screen* built = screenNamed(QString::fromLatin1(screen));
        return built == nullptr ? nullptr : qobject_cast<vz_widgets::ListWidget*>(built->lists.value(id));
    }
    // The title label of each row the renderer shows.
    Texts titles(const char* listId) {
        Texts shown;
        for (int row = 1;; ++row) {
            int encoding = -1;
            char* text = nullptr;
            if (renderer.getDynamicListLabelText(listId, row, "primary", &encoding, &text) != 0) break;
            shown.push_back(text != nullptr ? text : "");
            delete[] text;
        }
        return shown;
    }
    // A press and a release at a point of the list, after it has painted.
    void tapAt(vz_widgets::ListWidget* widget, QPoint at) {
        widget->grab();
        SampleProjectTest::TapAt(widget, at);
        deliverToApplication();
    }

    vz::csm::ics_virtual_controls_doors_and_windows doors;
    vz::csm::ics_virtual_controls_drive_and_park drivePark;
    Texts sent;

private:
    plix::RtosRhmiProxy proxy;
    vz::inc::vdata::link_detail::SendHookSet mSavedHooks;
};

// Where a tap lands on the first card row of a list: the "On" option, the
// title.
const QPoint kOnOption(600, 88);
const QPoint kCardTitle(200, 30);

TEST_F(CardPagesSample, DoorCardsFollowTheSignalsAndTapsSendTheirRequests) {
    Set(VCCSLS_CtlAval, 1);
    ASSERT_EQ(renderer.showScreen("6004", 0), 0);
    deliverToApplication();
    ASSERT_TRUE(doors.shown);
    const char* left = vz::csm::ics_virtual_controls_doors_and_windows::kLeftListId;
    EXPECT_EQ(titles(left), Texts{GetCatalogueText(17740)});

    // The vehicle offers the window lockout too: a second card.
    Set(VCPWLS_CtlAval, 1);
    deliverToApplication();
    EXPECT_EQ(titles(left), (Texts{GetCatalogueText(17740), GetCatalogueText(17745)}));

    vz_widgets::ListWidget* widget = list("vc_doors_windows", left);
    ASSERT_NE(widget, nullptr);
    tapAt(widget, kOnOption);
    EXPECT_EQ(sent, Texts{"5105=1"});

    talvo::test::ModelEventLog events;
    tapAt(widget, kCardTitle);
    EXPECT_EQ(events.events, Texts{"27626"});
}

TEST_F(CardPagesSample, TheOnePedalCardLeadsTheDrivePageAndItsOptionsReachTheVehicle) {
    Set(VirtOnePedDrvCtlAval, 1);
    OnePedDrvCstSetAllwdFlg2.set(true);
    ASSERT_EQ(renderer.showScreen("6009", 0), 0);
    deliverToApplication();
    ASSERT_TRUE(drivePark.shown);
    const char* left = vz::csm::ics_virtual_controls_drive_and_park::kLeftListId;
    EXPECT_EQ(titles(left), Texts{GetCatalogueText(17934)});

    vz_widgets::ListWidget* widget = list("vc_drive_park", left);
    ASSERT_NE(widget, nullptr);
    tapAt(widget, kOnOption);
    EXPECT_EQ(sent, Texts{"2810=2"});
}

}  // namespace
