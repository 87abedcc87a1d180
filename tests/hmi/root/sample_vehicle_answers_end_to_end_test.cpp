// End to end on the sample as the program runs it, with the desktop's
// stand-in for the vehicle modules behind the virtual controls answering the
// head unit's requests as vehicle data: a tapped tile of the controls home
// sends its request, the vehicle's status answers, and the tile shows the
// new state; a second tap brings the first back.

#include <QString>

#include "plix/binding/vdata_pool.h"
#include "vehicle/link/vdata_handler.h"
#include "sample_controls_fixture.h"
#include "vehicle/link/app_channel_adapter.h"
#include "vehicle/link/app_channel_messages.h"
#include "screens/virtual_controls/smart_controls/pop_up.h"
#include "screens/virtual_controls/smart_controls/row_events.h"
#include "simulator/vehicle_controls_sim.h"
#include "vehicle/link/susd_data_items.h"
#include "widgets/label_widget.h"
#include "widgets/image_widget.h"

namespace {

class SampleVehicleAnswers : public SampleControlsEndToEnd {
protected:
    static constexpr std::uint16_t kConversationStatus = 1571;  // HMIInCarVcCommSts
    static constexpr std::uint16_t kParkAssistIndication = 3117;  // PrkAsstActIndCmnd, kept as a switch

    void SetUp() override {
        SampleControlsEndToEnd::SetUp();
        if (HasFatalFailure()) return;
        // The vehicle data up, as the start-up connects it: the pools, and the
        // group of the conversation-enhance status and the park-assist
        // indication.
        RegisterVDataPools();
        register_signal_callback({kConversationStatus, kParkAssistIndication}, &receive_signal_callback);
        // What the head unit sends, under the stand-in's taps.
        auto& hooks = vz::inc::vdata::link_detail::SendHooks();
        hooks.signal = [this](const vz::inc::vdata::signal_value& value) {
            sent.push_back(value.signal_id);
            return vz::inc::vdata::kVDataOk;
        };
        hooks.signalSet = [this](const vz::inc::vdata::signal_set_value& set) {
            sent.push_back(set.set_id);
            return vz::inc::vdata::kVDataOk;
        };
        vz::csm::InstallVehicleControlsSim();
        // Traction and stability on and the competitive mode off, as the
        // sample vehicle reports them, and the driver may change them.
        for (auto* allowed : {&TCSCustAv, &VehStbEnhcmntCustAv, &VehStbCompMdCustAv}) allowed->set(true);
        talvo::test::Set(TCSCurStat, 0);
        talvo::test::Set(VehStbEnhcmntCurStat, 0);
        talvo::test::Set(VehStbCompMdCurStat, 1);
        // The smart controls the sample vehicle offers besides its tiles.
        const std::map<std::string, int> vehicle = talvo::test::SampleVehicle();
        for (auto [name, item] : {std::pair{"CrtsyLgtSmrtIconReqd", &CrtsyLgtSmrtIconReqd},
                                  std::pair{"AutoHiBmSmrtIconReqd", &AutoHiBmSmrtIconReqd}}) {
            const auto value = vehicle.find(name);
            ASSERT_NE(value, vehicle.end()) << name;
            item->set(value->second != 0);
        }
        settleAll();
    }
    void TearDown() override {
        vz::csm::UninstallVehicleControlsSim();
        UnregisterVDataPools();
        unregister_signal_callback({kConversationStatus, kParkAssistIndication});
        // The statuses the answers set, back as they started.
        const std::initializer_list<std::function<void()>> resets = {
            [] { talvo::test::Set(VCDLS_DomeLgtCurrSeltnVal, 0); },
            [] { talvo::test::Set(VCPWLS_CurrSeltnVal, 0); },
            [] { talvo::test::Set(VCCSLS_CurrSeltnVal, 0); },
            [] { talvo::test::Set(VCFLFS_CurrSeltnVal, 0); },
            [] { talvo::test::Set(VCFLRS_CurrSeltnVal, 0); },
            [] { talvo::test::Set(VCAHBS_CurrSeltnVal, 0); },
            [] { talvo::test::Set(TCSCurStat, 1); },
            [] { for (auto* allowed : {&TCSCustAv, &VehStbEnhcmntCustAv, &VehStbCompMdCustAv}) allowed->set(false); },
            [] { talvo::test::Set(VehStbEnhcmntCurStat, 1); },
            [] { talvo::test::Set(VehStbCompMdCurStat, 1); },
            [] { talvo::test::Set(PwrRrClsrCstCurrSetVal, 0); },
            [] { LiftgateOpeningSetting.set(static_cast<vz::inc::vdata::PwrRrClsrCstCurrSetVal>(1)); },
            [] { talvo::test::Set(BSIRP_HillDscntCtlStsAuth, 0); },
            [] { talvo::test::Set(AuxAlrmSnsCurrSeltnVal, 0); },
            [] { talvo::test::Set(PrkAsstActIndCmnd, 0); },
            [] { talvo::test::Set(HMIInCarVcCommSts, 0); },
            [] { talvo::test::Set(PsngrAirbgCtfVirtCtlSts, 1); },
            [] { talvo::test::Set(RnngBrdAutoDplyCstCurrSetVal, 0); },
            [] { talvo::test::Set(OnePedDrvCstCurrSetVal, 0); },
            [] { talvo::test::Set(FTPP_HdPrkLmpsCurrSeltnValAuth, 0); },
            [] { talvo::test::Set(AutoVehHldVirtCurrSeltnVal, 0); },
            [] { FrontRearFogSelection.set(0); },
            [] { RrVirtBmpCurrSeltnVal.set(false); },
            [] { CrtsyLgtSmrtIconReqd.set(false); },
            [] { AutoHiBmSmrtIconReqd.set(false); },
            [] { SmartControlsExpandAllowed.set(false); },
            [] { talvo::test::Set(vz::csm::LatchedDomeLightSelection, 0); },
            [] { talvo::test::Set(vz::csm::LatchedAutoHighBeamSelection, 2); },
            [] { talvo::test::Set(vz::csm::LatchedAuxAlarmSensorSelection, 2); },
            [] { talvo::test::Set(vz::csm::LatchedOnePedalDriveSelection, 2); },
            [] { talvo::test::Set(OnePedDrvCurrSeltnVal, 0); },
            [] { talvo::test::Set(VirtOnePedDrvCtlAval, 0); },
        };
        for (const auto& reset : resets) reset();
        SampleControlsEndToEnd::TearDown();
    }

    // The group of the tile with that label, or "".
    std::string tileLabelled(const QString& label) {
        const auto tiles = home()->grid().getIcons();
        for (std::size_t k = 0; k < tiles.size(); ++k)
            if (tiles[k] && QString::fromStdString(tiles[k]->info().label).simplified() == label)
                return "home_icon_" + std::to_string(k);
        return std::string();
    }
    std::vector<std::uint16_t> sent;  // the signal or set ids sent

    // The picture the renderer draws for the tile's icon.
    QString drawn(const std::string& group) {
        const QString image = QStringLiteral("img_") + QString::fromStdString(group);
        auto* widget = widgetOf<vz_widgets::ImageWidget>(QStringLiteral("vc_home"), image);
        return widget == nullptr ? QString() : widget->normalImage().url;
    }
};

TEST_F(SampleVehicleAnswers, ATappedTileShowsTheStateTheVehicleAnswers) {
    ASSERT_TRUE(Shown("6001"));
    const char* const labels[] = {"Dome Light",        "Power Window Lockout", "Child Safety Locks",
                                  "Front Fog Lights",  "Rear Fog Lights",      "Auto High Beam",
                                  "Traction Control",  "Hill Descent Control", "Motion Sensor",
                                  "Rear Automatic Braking", "Conversation Enhance"};
    for (const char* label : labels) {
        SCOPED_TRACE(label);
        const std::string tile = tileLabelled(QString::fromLatin1(label));
        ASSERT_FALSE(tile.empty()) << "the sample vehicle offers it";
        const QString before = drawn(tile);
        ASSERT_FALSE(before.isEmpty());
        tap("vc_home", tile);
        EXPECT_NE(drawn(tileLabelled(QString::fromLatin1(label))).toStdString(), before.toStdString()) << "the tile shows the answer";
        tap("vc_home", tileLabelled(QString::fromLatin1(label)));
        EXPECT_EQ(drawn(tileLabelled(QString::fromLatin1(label))).toStdString(), before.toStdString()) << "and a second tap the state before";
    }
}

// The auto high beams turned on, then unavailable and available again with no
// setting reported (0, as the vehicle's frame brings them back): the tile
// shows them off, as it did for the same 0 at the start.
TEST_F(SampleVehicleAnswers, TheAutoHighBeamTileShowsOffForNoSettingAfterTheControlCameBack) {
    const std::string tile = tileLabelled(QStringLiteral("Auto High Beam"));
    ASSERT_FALSE(tile.empty());
    const QString off = drawn(tile);
    tap("vc_home", tile);
    const QString on = drawn(tileLabelled(QStringLiteral("Auto High Beam")));
    ASSERT_NE(on, off) << "the vehicle answers on";
    talvo::test::Set(VCAHBS_CtlAval, 0);
    settleAll();
    talvo::test::Set(VCAHBS_CurrSeltnVal, 0);
    talvo::test::Set(VCAHBS_CtlAval, 1);
    settleAll();
    const std::string back = tileLabelled(QStringLiteral("Auto High Beam"));
    ASSERT_FALSE(back.empty());
    EXPECT_EQ(drawn(back).toStdString(), off.toStdString());
}

// The power-assist steps page shows each setting the sample vehicle offers,
// with the words on its button; a tap on a setting of the automatic steps is
// answered by the vehicle, and the page shows the chosen one.
TEST_F(SampleVehicleAnswers, ThePowerAssistStepsShowTheOfferedSettingsAndFollowTheAnswer) {
    tap("vc_home", "img_see_more_controls");
    tap("vc_home_cards", "home_card_5");
    ASSERT_TRUE(Shown("6163"));
    const char* const buttons[] = {"img_radio_btn_power_assist_off", "img_radio_btn_power_assist_on",
                                   "grp_img_deploy_btn", "grp_img_stow_btn"};
    for (const char* button : buttons) {
        SCOPED_TRACE(button);
        auto* widget = widgetOf<QWidget>(QStringLiteral("vc_power_assist_steps"), QString::fromLatin1(button));
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(widget->isVisible()) << "the vehicle offers it";
    }
    const auto picture = [this](const char* button) {
        auto* image = widgetOf<vz_widgets::ImageWidget>(QStringLiteral("vc_power_assist_steps"),
                                                       QString::fromLatin1(button));
        return image == nullptr ? std::string() : image->normalImage().url.toStdString();
    };
    const std::string offAtStart = picture("img_radio_btn_power_assist_off");
    const std::string onAtStart = picture("img_radio_btn_power_assist_on");
    EXPECT_NE(offAtStart, onAtStart) << "the vehicle's automatic steps are off, and the page shows it";
    tap("vc_power_assist_steps", "img_radio_btn_power_assist_on");
    EXPECT_EQ(static_cast<int>(RnngBrdAutoDplyCstCurrSetVal.value()), 2) << "the vehicle answers";
    EXPECT_EQ(picture("img_radio_btn_power_assist_on"), offAtStart) << "on is the chosen one";
    EXPECT_EQ(picture("img_radio_btn_power_assist_off"), onAtStart);
    tap("vc_power_assist_steps", "img_radio_btn_power_assist_off");
    EXPECT_EQ(picture("img_radio_btn_power_assist_off"), offAtStart);
}

// A settings page opened from the cards as their menus open it shows the
// setting the vehicle reports chosen, with the words its card says (traction
// and stability on, the rear gate opened by hand); a tap on "on" lights it,
// a tap on the other setting lights that one instead.
TEST_F(SampleVehicleAnswers, ASettingsPageShowsTheAnsweredSettingChosen) {
    struct Page {
        const char* id;
        const char* screen;
        std::vector<int> opening;  // the card menu's event, then the page's
        const char* off;
        const char* on;
        const char* atStart = nullptr;  // the button chosen when the page opens; null: not looked at
        const char* words = nullptr;    // the words on it, as the card says them
        const char* onWords = nullptr;  // the words on "on", as the card says them; null: not looked at
    };
    const Page pages[] = {
        {"6161", "vc_conversation_enhance", {27839, 27840}, "img_radio_button_off", "img_radio_button_on"},
        {"6015", "vc_one_pedal_driving", {27636, 27661}, "img_radio_button_off", "img_radio_button_on",
         "img_radio_button_off", "Off", "Normal"},
        {"6076", "vc_auto_hold", {27636, 27768}, "img_radio_button_auto_hold_off", "img_radio_button_auto_hold_on"},
        {"6020", "vc_headlights", {27653, 27646}, "img_radio_button_headlight_auto", "img_radio_button_headlight_on"},
        {"6025", "vc_front_rear_fog_lights", {27653, 27614}, "img_radio_button_Both_Off", "img_radio_button_Both_On"},
        {"6012", "vc_traction", {27636, 27703}, "img_radio_button_traction_Off", "img_radio_button_traction_esc_on",
         "img_radio_button_traction_esc_on", "On"},
        {"6012", "vc_traction", {27636, 27703}, "img_radio_button_traction_esc_off",
         "img_radio_button_competitive_on"},
        {"6013", "vc_hill_descent_control", {27636, 27652}, "img_radio_button_Off", "img_radio_button_on",
         "img_radio_button_Off", "Off"},
        {"6007", "vc_motion_sensor", {27636, 27654}, "img_radio_button_sensor_off", "img_radio_button_sensor_on",
         "img_radio_button_sensor_off", "Off"},
        {"6008", "vc_power_liftgate_height", {27705, 27666}, "img_radio_button_Off_manual",
         "img_radio_button_maxopen", "img_radio_button_Off_manual", "Off / Manual"},
        {"6008", "vc_power_liftgate_height", {27705, 27666}, "img_radio_button_Off_manual",
         "img_radio_button_custom"},
    };
    for (const Page& page : pages) {
        SCOPED_TRACE(std::string(page.id) + " " + page.on);
        tap("vc_home", "img_see_more_controls");
        for (int event : page.opening) {
            GetSystemModel().sendEvent(event);
            settleAll();
        }
        ASSERT_TRUE(Shown(page.id));
        const auto picture = [&](const char* button) {
            auto* image = widgetOf<vz_widgets::ImageWidget>(QString::fromLatin1(page.screen),
                                                           QString::fromLatin1(button));
            return image == nullptr ? std::string() : image->normalImage().url.toStdString();
        };
        // The words drawn on the button.
        const auto words = [&](const char* widget) {
            auto* button = widgetOf<QWidget>(QString::fromLatin1(page.screen), QString::fromLatin1(widget));
            QString drawn;
            for (auto* label : screenNamed(QString::fromLatin1(page.screen))->screenWidget
                                   ->findChildren<vz_widgets::LabelWidget*>())
                if (button != nullptr && label->isVisible() && !label->drawnText().isEmpty() &&
                    button->geometry().contains(label->geometry().center()))
                    drawn = label->drawnText();
            return drawn.toLower().toStdString();
        };
        // The sample's choice buttons draw the chosen one pressed.
        const std::string kChosen = "btn_pressed.png";
        if (page.atStart != nullptr) {
            EXPECT_EQ(picture(page.atStart), kChosen) << page.atStart << " is chosen at the start";
            EXPECT_EQ(picture(page.on == std::string(page.atStart) ? page.off : page.on), "btn_normal.png");
            EXPECT_EQ(words(page.atStart), QString::fromLatin1(page.words).toLower().toStdString());
        }
        if (page.onWords != nullptr) {
            EXPECT_EQ(words(page.on), QString::fromLatin1(page.onWords).toLower().toStdString());
        }
        tap(page.screen, page.on);
        EXPECT_EQ(picture(page.on), kChosen) << "on is the chosen one";
        EXPECT_NE(picture(page.off), kChosen);
        tap(page.screen, page.off);
        EXPECT_EQ(picture(page.off), kChosen) << "then off";
        EXPECT_NE(picture(page.on), kChosen);
        for (int level = 0; level < 3 && !Shown("6001"); ++level) backKey();
        ASSERT_TRUE(Shown("6001"));
    }
}

// The park assist page (the drive-and-park card's) says what the vehicle
// answers: its button turns park assist on, and the vehicle's indication, a
// two-bit value the head unit keeps as a switch, lights the button and says
// "On"; a second tap turns it off again.
TEST_F(SampleVehicleAnswers, TheParkAssistPageSaysOnOnceTheVehicleAnswersOn) {
    tap("vc_home", "img_see_more_controls");
    for (int event : {27636, 27664}) {  // the drive-and-park card's menu, then its park assist
        GetSystemModel().sendEvent(event);
        settleAll();
    }
    ASSERT_TRUE(Shown("6016"));
    // The words and the picture of the page's button.
    const auto button = [this] {
        auto* group = widgetOf<QWidget>(QStringLiteral("vc_park_assist"), QStringLiteral("grp_img_park_btn"));
        std::string seen;
        if (group == nullptr) return seen;
        for (auto* label : group->findChildren<vz_widgets::LabelWidget*>())
            if (label->isVisible()) seen += label->drawnText().toLower().toStdString() + "|";
        for (auto* image : group->findChildren<vz_widgets::ImageWidget*>())
            seen += image->normalImage().url.toStdString();
        return seen;
    };
    const std::string before = button();
    EXPECT_NE(before.find("off"), std::string::npos) << before;
    tap("vc_park_assist", "grp_img_park_btn");
    EXPECT_EQ(static_cast<int>(PrkAsstActIndCmnd.value()), 1) << "the vehicle answers on";
    const std::string on = button();
    EXPECT_NE(on.find("|on|"), std::string::npos) << on;
    EXPECT_NE(on, before);
    tap("vc_park_assist", "grp_img_park_btn");
    EXPECT_EQ(button(), before) << "and off again";
}

// The passenger airbag page says whether the airbag is on, as the vehicle
// reports it (on in the sample vehicle), and after Change and its
// confirmation says what the vehicle then answers; a second change turns it
// back on.
TEST_F(SampleVehicleAnswers, ThePassengerAirbagPageSaysWhetherTheAirbagIsOn) {
    const std::map<std::string, int> vehicle = talvo::test::SampleVehicle();
    const auto reported = vehicle.find("PsngrAirbgCtfVirtCtlSts");
    ASSERT_NE(reported, vehicle.end()) << "the sample vehicle reports its passenger airbag";
    ASSERT_EQ(reported->second, 2) << "on";
    talvo::test::Set(PsngrAirbgCtfVirtCtlSts, reported->second);
    settleAll();
    const std::string tile = tileLabelled(QStringLiteral("Passenger Airbag"));
    ASSERT_FALSE(tile.empty());
    tap("vc_home", tile);
    ASSERT_TRUE(Shown("6166"));
    // The visible words of the page.
    const auto said = [this] {
        QStringList words;
        for (auto* label : screenNamed(QStringLiteral("vc_passenger_airbag"))->screenWidget
                               ->findChildren<vz_widgets::LabelWidget*>())
            if (label->isVisible() && !label->drawnText().isEmpty()) words << label->drawnText().toLower();
        return words.join(QStringLiteral(" | ")).toStdString();
    };
    EXPECT_NE(said().find("airbag is on"), std::string::npos) << said();
    EXPECT_EQ(said().find("airbag is off"), std::string::npos) << said();
    for (const char* expected : {"airbag is off", "airbag is on"}) {
        SCOPED_TRACE(expected);
        tap("vc_passenger_airbag", "grp_img_passinger_btn");
        ASSERT_TRUE(Shown("6167")) << "Change asks to confirm";
        tap("vc_passenger_airbag_change", "img_pab_change");
        ASSERT_TRUE(Shown("6166"));
        EXPECT_NE(said().find(expected), std::string::npos) << said();
    }
}

// The sample vehicle offers more smart controls than the persistent bar
// shows: the bar's arrow opens the pop-up, whose rows each show the control's
// picture and name inside the pop-up's panel, nothing over them while no
// rotary control has the focus; a row's tap sends its request.
TEST_F(SampleVehicleAnswers, TheBarsArrowOpensThePopUpWhoseRowsShowTheOfferedControls) {
    // A system state reported by the start-up/shut-down service allows the
    // expansion (the Susd tab's SUSD_SYS_STATE_RUN).
    SmartControlsExpandAllowed.set(true);
    settleAll();
    ASSERT_TRUE(ExpandArrowVisible.value()) << "more controls than the bar's rows";
    tap("vc_persistent_smart_controls", "img_expanded_arrow");
    ASSERT_TRUE(Shown("6090"));
    vz::csm::ics_persistent_smart_controls_pop_up* popup = nullptr;
    for (plix::BindableScreenLogic* logic : plix::BindableScreenLogic::registeredUnder("6090"))
        if (auto* found = dynamic_cast<vz::csm::ics_persistent_smart_controls_pop_up*>(logic)) popup = found;
    ASSERT_NE(popup, nullptr);
    const std::size_t rows = popup->rowEvents().size();
    ASSERT_GE(rows, 4u);
    auto* panel = widgetOf<QWidget>(QStringLiteral("vc_smart_controls_popup"), QStringLiteral("img_popup_panel"));
    constexpr int kMargin = 10;
    ASSERT_NE(panel, nullptr);
    for (std::size_t r = 0; r < rows; ++r) {
        SCOPED_TRACE(r);
        const QString row = QString::number(r);
        auto* group = widgetOf<QWidget>(QStringLiteral("vc_smart_controls_popup"),
                                        QStringLiteral("grp_multiple_smart_controls_") + row);
        auto* image = widgetOf<vz_widgets::ImageWidget>(QStringLiteral("vc_smart_controls_popup"),
                                                        QStringLiteral("img_multiple_smart_controls_") + row);
        auto* label = widgetOf<vz_widgets::LabelWidget>(QStringLiteral("vc_smart_controls_popup"),
                                            QStringLiteral("lbl_multiple_smart_controls_txt_") + row);
        auto* focus = widgetOf<vz_widgets::ImageWidget>(QStringLiteral("vc_smart_controls_popup"),
                                                        QStringLiteral("img_multiple_smart_control_mfc_") + row);
        ASSERT_TRUE(group != nullptr && image != nullptr && label != nullptr && focus != nullptr);
        EXPECT_EQ(image->normalImage().url.toStdString(), popup->rowIcons(static_cast<std::uint8_t>(r)).normal);
        EXPECT_FALSE(image->currentPixmap().isNull()) << "the control's picture is drawn";
        EXPECT_FALSE(label->drawnText().isEmpty()) << "the control's name is drawn";
        EXPECT_TRUE(panel->geometry().adjusted(kMargin, kMargin, -kMargin, -kMargin).contains(group->geometry()))
            << "the row lies in the panel, clear of its edges";
        EXPECT_TRUE(focus->currentPixmap().isNull()) << "no focus frame without the rotary control";
    }
    sent.clear();
    tap("vc_smart_controls_popup", "grp_multiple_smart_controls_0");
    EXPECT_FALSE(sent.empty()) << "the row's request";
}

}  // namespace

namespace {

// One-pedal driving turned on from the smart controls (the pop-up's row and
// the phone side's smart control send the same request) drives at a level,
// and the one-pedal page chooses it; a level chosen there and one-pedal
// driving then turned off from the smart controls leaves the page at "Off":
// the vehicle reports the selection and the level together.
TEST_F(SampleVehicleAnswers, OnePedalDrivingFromTheSmartControlsAndItsPageAgree) {
    // One-pedal driving offered and off, as the sample vehicle reports it.
    const std::map<std::string, int> vehicle = talvo::test::SampleVehicle();
    talvo::test::Set(VirtOnePedDrvCtlAval, vehicle.at("VirtOnePedDrvCtlAval"));
    talvo::test::Set(OnePedDrvCurrSeltnVal, vehicle.at("OnePedDrvCurrSeltnVal"));
    settleAll();
    // The one-pedal smart control: on while it is off, else off.
    const auto smartControl = [this] {
        const std::uint8_t action[4] = {5, 5, 0, 0};  // the phone side's user action 5
        vz::csm::RtosHandler::handleAndroidMessage(action, sizeof action);
        settleAll();
    };
    // The option the one-pedal page shows chosen.
    const auto chosenOnPage = [this] {
        tap("vc_home", "img_see_more_controls");
        for (int event : {27636, 27661}) {  // the drive-and-park card's menu, then one-pedal driving
            GetSystemModel().sendEvent(event);
            settleAll();
        }
        std::string chosen;
        for (const char* option : {"img_radio_button_off", "img_radio_button_on", "img_radio_button_high"}) {
            auto* image =
                widgetOf<vz_widgets::ImageWidget>(QStringLiteral("vc_one_pedal_driving"), QString::fromLatin1(option));
            if (image != nullptr && image->normalImage().url == QLatin1String("btn_pressed.png")) chosen = option;
        }
        for (int level = 0; level < 3 && !Shown("6001"); ++level) backKey();
        return chosen;
    };
    ASSERT_EQ(chosenOnPage(), "img_radio_button_off");
    smartControl();
    EXPECT_EQ(static_cast<int>(OnePedDrvCurrSeltnVal.value()), 1) << "on";
    EXPECT_EQ(chosenOnPage(), "img_radio_button_on") << "at the normal level";
    // High from the page, then off from the pop-up.
    tap("vc_home", "img_see_more_controls");
    for (int event : {27636, 27661}) {
        GetSystemModel().sendEvent(event);
        settleAll();
    }
    tap("vc_one_pedal_driving", "img_radio_button_high");
    for (int level = 0; level < 3 && !Shown("6001"); ++level) backKey();
    ASSERT_EQ(chosenOnPage(), "img_radio_button_high");
    smartControl();
    EXPECT_EQ(static_cast<int>(OnePedDrvCurrSeltnVal.value()), 2) << "off";
    EXPECT_EQ(chosenOnPage(), "img_radio_button_off") << "the page no longer says High";

    // A level chosen on the page turns one-pedal driving on at it, "Off"
    // turns it off: the snack bar says the level, the pop-up's row lights.
    SmartControlsExpandAllowed.set(true);
    settleAll();
    const auto popUpRowOn = [this] {
        tap("vc_persistent_smart_controls", "img_expanded_arrow");
        bool on = false;
        for (plix::BindableScreenLogic* logic : plix::BindableScreenLogic::registeredUnder("6090"))
            if (auto* popup = dynamic_cast<vz::csm::ics_persistent_smart_controls_pop_up*>(logic))
                on = std::count(popup->rowEvents().begin(), popup->rowEvents().end(),
                                vz::csm::SmartControlEvents::kOnePedalDrivingOn) != 0;
        tap("vc_smart_controls_popup", "img_popup_close");
        return on;
    };
    for (const char* option : {"img_radio_button_high", "img_radio_button_off"}) {
        SCOPED_TRACE(option);
        const bool high = std::string(option) == "img_radio_button_high";
        tap("vc_home", "img_see_more_controls");
        for (int event : {27636, 27661}) {
            GetSystemModel().sendEvent(event);
            settleAll();
        }
        driver.advance(15000);  // the snack bars before have gone
        settleAll();
        ASSERT_FALSE(Shown("6089"));
        tap("vc_one_pedal_driving", option);
        EXPECT_EQ(static_cast<int>(OnePedDrvCurrSeltnVal.value()), high ? 1 : 2);
        if (high) {
            ASSERT_TRUE(Shown("6089")) << "the snack bar of one-pedal driving turned on";
            auto* words = widgetOf<vz_widgets::LabelWidget>(QStringLiteral("vc_opd_snackbar"),
                                                            QStringLiteral("virtualcontrols_0_0_1_f_snackbar_csm"));
            ASSERT_NE(words, nullptr);
            EXPECT_NE(words->drawnText().indexOf(QStringLiteral("High")), -1) << words->drawnText().toStdString();
        }
        for (int level = 0; level < 3 && !Shown("6001"); ++level) backKey();
        EXPECT_EQ(popUpRowOn(), high);
    }
}

}  // namespace

namespace {

// The range reserve's confirmations left by their X or "Exit" without an
// answer: the confirmation closes, the vehicle is asked for the reserve the
// confirmation keeps when no answer is given (10 % for 0 % and for 5 %, 95 %
// for 100 %), and the range reserve page under it shows that reserve.
TEST_F(SampleVehicleAnswers, TheRangeReservesConfirmationsCloseAndKeepTheirDefaultReserve) {
    constexpr std::uint16_t kReserveStatus = 6679;  // OffbrdEngyXferMinSOCResp
    register_signal_callback({kReserveStatus}, &receive_signal_callback);
    struct Unregister {
        ~Unregister() { unregister_signal_callback({kReserveStatus}); }
    } unregister;
    Data_IS_OVERLAY.set(false);  // no pop-up is left over the pages from before
    Data_ICS_SUSD_SYSTEM_STATES.set(SUSD_SYS_STATE_RUN);
    settleAll();
    tap("vc_home", tileFor(21291));
    ASSERT_TRUE(Shown("6113"));
    tap("vc_outlets_start", "img_range_reserve_btn");
    ASSERT_TRUE(Shown("6114"));
    const auto shownReserve = [this] {
        auto* label = widgetOf<vz_widgets::LabelWidget>(
            QStringLiteral("vc_range_reserve"), QStringLiteral("virtualcontrols_1_14_2V_rangeReservePercent_csm"));
        return label == nullptr ? std::string("no label") : label->drawnText().toStdString();
    };
    struct Case {
        const char* id;
        const char* screen;
        int reserveBefore;    // the vehicle's reserve the arrow starts from
        const char* arrow;
        const char* leaving;  // the X or "Exit"
        int kept;
        const char* answer;  // the answer that closes it when the X did not
    };
    const Case cases[] = {
        {"6123", "vc_range_reserve_zero_confirm", 5, "img_down_arrow", "img_close", 10, "img_change_to_10"},
        {"6123", "vc_range_reserve_zero_confirm", 5, "img_down_arrow", "virtualcontrols_1_1_exitBtn_csm", 10, "img_change_to_10"},
        {"6125", "vc_range_reserve_reduce_propulsion", 10, "img_down_arrow", "img_close", 10, "img_change_to_10"},
        {"6125", "vc_range_reserve_reduce_propulsion", 10, "img_down_arrow", "virtualcontrols_1_1_exitBtn_csm", 10, "img_change_to_10"},
        {"6124", "vc_range_reserve_100_confirm", 95, "img_up_arrow", "img_close", 95, "img_change_to_95"},
        {"6124", "vc_range_reserve_100_confirm", 95, "img_up_arrow", "virtualcontrols_1_1_exitBtn_csm", 95, "img_change_to_95"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + c.leaving);
        talvo::test::Set(OffbrdEngyXferMinSOCResp, c.reserveBefore);
        settleAll();
        tap("vc_range_reserve", c.arrow);
        ASSERT_TRUE(Shown(c.id));
        ASSERT_TRUE(Shown("6114")) << "over the range reserve page";
        talvo::test::Set(OffbrdEngyXferMinSOCResp, 50);  // a value neither side asks for
        settleAll();
        tap(c.screen, c.leaving);
        EXPECT_FALSE(Shown(c.id)) << "the confirmation closes";
        EXPECT_TRUE(Shown("6114"));
        EXPECT_EQ(static_cast<int>(OffbrdEngyXferMinSOCResp.value()), c.kept) << "the vehicle's answer";
        EXPECT_NE(shownReserve().find(std::to_string(c.kept)), std::string::npos) << shownReserve();
        if (Shown(c.id)) tap(c.screen, c.answer);
    }
    talvo::test::Set(OffbrdEngyXferMinSOCResp, 0);
}

}  // namespace

namespace {

// The PIN to start with the sample vehicle answering the PINs typed: each
// wrong PIN, the second too, marks the cells wrong and the next key starts a
// new entry; with no attempt left the key pad is drawn locked (each key greyed
// with its digit); attempts given back open it again. "PIN accepted" and
// Vehicle controls then leave the home with the pin-to-start button alone: the
// key pad's picture, no frame.
TEST_F(SampleVehicleAnswers, EachWrongPinIsMarkedAndAttemptsGivenBackOpenTheLockedKeyPad) {
    constexpr std::uint16_t kAttemptsLeft = 6769;  // VirtKeyPinToStrtRmnAtmp
    register_signal_callback({kAttemptsLeft}, &receive_signal_callback);
    Data_IS_OVERLAY.set(false);  // no pop-up is left over the pages from before
    auto& adapter = vz::csm::AppChannelAdapter::getInstance();
    adapter.init(&vz::csm::RtosHandler::handleAndroidMessage);
    struct Restore {
        vz::csm::AppChannelAdapter& adapter;
        ~Restore() {
            talvo::test::Set(VirtKeyPinToStrtScrnReq, 0);
            talvo::test::Set(VirtKeyPinToStrtRmnAtmp, 3);
            adapter.unInit();
            unregister_signal_callback({kAttemptsLeft});
        }
    } restore{adapter};
    talvo::test::Set(VirtKeyPinToStrtPINLgth, 4);
    talvo::test::Set(VirtKeyPinToStrtRmnAtmp, 3);
    talvo::test::Set(VirtKeyPinToStrtScrnReq, 1);
    settleAll();
    ASSERT_TRUE(Shown("6091")) << "the PIN page";

    const QString page = QStringLiteral("vc_pin_to_start");
    const auto cells = [&] {
        std::string drawn;
        for (int n = 1; n <= 4; ++n) {
            auto* image = widgetOf<vz_widgets::ImageWidget>(page, QStringLiteral("img_error_btn%1").arg(n));
            const QString url = image == nullptr ? QString() : image->currentImage().url;
            drawn += url.endsWith(QStringLiteral("icn_error.png"))      ? 'x'
                     : url.endsWith(QStringLiteral("_selected.png"))    ? '*'
                     : url.endsWith(QStringLiteral("_normal.png"))      ? '_'
                                                                        : '?';
        }
        return drawn;
    };
    const auto type = [&](const char* digits) {
        for (const char* d = digits; *d != '\0'; ++d) tap("vc_pin_to_start", std::string("img_keypad_bg") + *d);
    };

    type("5555");
    EXPECT_EQ(static_cast<int>(VirtKeyPinToStrtRmnAtmp.value()), 2);
    EXPECT_EQ(cells(), "xxxx") << "the first wrong PIN";
    type("6");
    EXPECT_EQ(cells(), "*___") << "the next key starts a new entry";
    type("666");
    EXPECT_EQ(static_cast<int>(VirtKeyPinToStrtRmnAtmp.value()), 1);
    EXPECT_EQ(cells(), "xxxx") << "the second wrong PIN";
    type("7");
    EXPECT_EQ(cells(), "*___") << "the next key is taken";
    type("777");
    ASSERT_EQ(static_cast<int>(VirtKeyPinToStrtScrnReq.value()), 6) << "no attempt left";

    const auto key = [&](int digit) {
        auto* image = widgetOf<vz_widgets::ImageWidget>(page, QStringLiteral("img_keypad_btn%1").arg(digit));
        auto* label = widgetOf<vz_widgets::LabelWidget>(page, QStringLiteral("settings_keypad_%1_csm").arg(digit));
        return (image == nullptr ? QString() : image->currentImage().url).toStdString() + " " +
               (label == nullptr ? QString() : label->drawnText()).toStdString();
    };
    const auto colour = [&](int digit) {
        auto* label = widgetOf<vz_widgets::LabelWidget>(page, QStringLiteral("settings_keypad_%1_csm").arg(digit));
        return label == nullptr ? QColor() : label->normalStyle().color;
    };
    for (int digit = 0; digit <= 9; ++digit) {
        SCOPED_TRACE(digit);
        EXPECT_NE(key(digit).find("btn_disabled.png " + std::to_string(digit)), std::string::npos)
            << "locked: greyed, with its digit: " << key(digit);
    }
    const QColor locked = colour(1);

    talvo::test::Set(VirtKeyPinToStrtRmnAtmp, 3);  // the attempts given back, by hand
    settleAll();
    EXPECT_EQ(static_cast<int>(VirtKeyPinToStrtScrnReq.value()), 1) << "the vehicle asks for the PIN again";
    EXPECT_NE(key(1).find("btn_normal.png 1"), std::string::npos) << key(1);
    EXPECT_NE(colour(1), locked) << "the digits drawn usable again";
    EXPECT_EQ(cells(), "____");
    type("1");
    EXPECT_EQ(cells(), "*___") << "the key pad takes a digit";

    // The vehicle's PIN: accepted; Vehicle controls opens the controls home,
    // where pin-to-start is one button without a frame until the knob has it.
    type("234");
    ASSERT_EQ(static_cast<int>(VirtKeyPinToStrtScrnReq.value()), 3);
    settleAll();
    ASSERT_TRUE(Shown("6110")) << "PIN accepted";
    tap("vc_pin_to_start_successful", "img_ptos_vehicle_controls");
    ASSERT_TRUE(Shown("6001"));
    const auto picture = [this](const char* id) {
        auto* image = widgetOf<vz_widgets::ImageWidget>(QStringLiteral("vc_home"), QString::fromLatin1(id));
        return image == nullptr || !image->isVisible() ? std::string("hidden")
                                                       : image->currentImage().url.toStdString();
    };
    EXPECT_NE(picture("img_pintostart_icon").find("icon_pin_pad"), std::string::npos) << picture("img_pintostart_icon");
    for (const char* id : {"img_pintostart", "img_pintostart_mfc"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(picture(id).find("focus"), std::string::npos) << "no frame: " << picture(id);
        EXPECT_EQ(picture(id).find("icon_power"), std::string::npos) << picture(id);
    }
}

}  // namespace
