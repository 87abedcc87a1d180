// End to end on the sample project in the Qt renderer, with every screen
// logic of the application root, the HMI controller and the view-manager
// chart: the sample vehicle (its calibration and the signals of
// sample/vehicle_state.txt) opens the virtual controls as the Android side
// does; a tap on a tile, on "More controls", on a card, and the knob's Enter
// on a focused tile each open the page the charts give, the pages draw their
// rows, and the close image and the "Exit" text bring the user back.

#include "hmi/controller/vehicle_display_handler.h"
#include "renderer/host/display_manager.h"
#include "renderer/host/head_up_look.h"
#include "simulator/head_up_display_sim.h"
#include "sample_controls_fixture.h"
#include "support/log_capture.h"
#include "support/qt_message_capture.h"
#include "support/wait_for.h"
#include "vehicle/link/app_channel_adapter.h"
#include "vehicle/link/ipc_app_msg_handler.h"
#include "vehicle/link/msg_serializer.h"
#include "widgets/image_widget.h"
#include "widgets/label_widget.h"
#include "widgets/progress_bar_widget.h"

namespace {

// The renderer's inputs of the knob: Enter and a clockwise step.
constexpr int kEnter = 137;
constexpr int kClockwise = 94;

// The home holds the sample vehicle's tiles on two pages with their labels'
// widgets; a tile that opens a page, "More controls" and the cards lead to
// their pages, whose close controls lead back.
TEST_F(SampleControlsEndToEnd, TilesAndCardsOpenTheirPagesAndTheCloseControlsLeadBack) {
    ASSERT_TRUE(Shown("6001")) << "the controls home is up";
    ASSERT_NE(home(), nullptr);
    EXPECT_GT(home()->iconCount(), 10u) << "the sample vehicle fills more than one page";
    EXPECT_EQ(home()->pageCount(), 2u);
    ASSERT_NE(widgetOf<QWidget>(QStringLiteral("vc_home"), QStringLiteral("lbl_home_txt_0")), nullptr);

    // The start-up/shut-down service in Run, as the simulator's Susd panel
    // sets it: the power outlets may be set up.
    Data_ICS_SUSD_SYSTEM_STATES.set(SUSD_SYS_STATE_RUN);
    settleAll();
    struct Route {
        const char* name;
        std::vector<std::pair<const char*, std::string>> taps;  // screen, widget
        const char* opened;
        std::pair<const char*, std::string> back;  // none: the faceplate's back key
        const char* backTo;
        bool overHome = false;  // the page lies over the home, which stays shown
    };
    const std::vector<Route> routes = {
        {"head-up display tile", {{"vc_home", tileFor(27723)}}, "6059", {"vc_head_up_display", "img_close"}, "6001"},
        {"passenger airbag tile", {{"vc_home", tileFor(27855)}}, "6166", {"vc_passenger_airbag", "img_close"}, "6001"},
        {"more controls, back key", {{"vc_home", "img_see_more_controls"}}, "6002", {}, "6001"},
        {"lights card, Exit",
         {{"vc_home", "virtualcontrols_1_0_SeeMoreControls_csm"}, {"vc_home_cards", "home_card_1"}},
         "6017",
         {"vc_lights", "virtualcontrols_1_1_exitBtn_csm"},
         "6002"},
        {"doors and windows card, Exit",
         {{"vc_home", "img_see_more_controls"}, {"vc_home_cards", "home_card_0"}},
         "6004",
         {"vc_doors_windows", "virtualcontrols_1_1_exitBtn_csm"},
         "6002"},
        {"power outlets tile, close", {{"vc_home", tileFor(21291)}}, "6113", {"vc_outlets_start", "img_close"}, "6001",
         true},
        {"universal remotes card, close",
         {{"vc_home", "img_see_more_controls"}, {"vc_home_cards", "home_card_3"}},
         "6028",
         {"vc_remotes_start", "img_close"},
         "6002"},
        {"auxiliary switches card, close",
         {{"vc_home", "img_see_more_controls"}, {"vc_home_cards", "home_card_4"}},
         "6133",
         {"vc_aux_switches", "img_close"},
         "6002"},
        {"auxiliary switch edit, close",
         {{"vc_home", "img_see_more_controls"}, {"vc_home_cards", "home_card_4"}, {"vc_aux_switches", "btn_aux_edit_1"}},
         "6134",
         {"vc_aux_edit", "img_close"},
         "6133"},
        {"power assist steps card, Exit",
         {{"vc_home", "img_see_more_controls"}, {"vc_home_cards", "home_card_5"}},
         "6163",
         {"vc_power_assist_steps", "virtualcontrols_1_1_exitBtn_csm"},
         "6002"},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        for (const auto& [screen, widget] : route.taps) {
            ASSERT_FALSE(widget.empty()) << "the vehicle offers the tile";
            tap(screen, widget);
        }
        EXPECT_TRUE(Shown(route.opened));
        EXPECT_EQ(Shown("6001"), route.overHome);
        if (route.back.first != nullptr)
            tap(route.back.first, route.back.second);
        else
            backKey();
        EXPECT_FALSE(Shown(route.opened));
        EXPECT_TRUE(Shown(route.backTo));
        // The back key leads home, one level at a time.
        for (int level = 0; level < 3 && !Shown("6001"); ++level) backKey();
        EXPECT_TRUE(Shown("6001"));
    }
}

// "Keep Power Outlets on" looks as it acts: greyed (its picture and its words)
// while the vehicle does not allow the outlets, when a tap does nothing, and
// as the usable or the chosen button otherwise.
TEST_F(SampleControlsEndToEnd, KeepPowerOutletsOnIsGreyedWhileTheVehicleDoesNotAllowTheOutlets) {
    Data_ICS_SUSD_SYSTEM_STATES.set(SUSD_SYS_STATE_RUN);
    settleAll();
    tap("vc_home", tileFor(21291));
    ASSERT_TRUE(Shown("6113"));
    auto* button = widgetOf<QWidget>(QStringLiteral("vc_outlets_start"), QStringLiteral("grp_keep_on_button"));
    ASSERT_NE(button, nullptr);
    const auto element = [&](const char* id) {
        for (QWidget* part : button->findChildren<QWidget*>())
            if (part->property("id").toString() == QLatin1String(id)) return part;
        return static_cast<QWidget*>(nullptr);
    };
    auto* picture = qobject_cast<vz_widgets::ImageWidget*>(element("img_keep_on_btn"));
    auto* words = qobject_cast<vz_widgets::LabelWidget*>(element("virtualcontrols_1_14_primaryButton_csm"));
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(words, nullptr);
    struct Case {
        const char* name;
        int allowed, selection;
        const char* picture;
        bool grey;
    };
    for (const Case& c : {Case{"not allowed", 0, 0, "btn_disabled.png", true},
                          Case{"allowed", 1, 0, "btn_normal.png", false},
                          Case{"on", 1, 2, "btn_pressed.png", false},
                          Case{"not allowed again", 0, 0, "btn_disabled.png", true}}) {
        SCOPED_TRACE(c.name);
        talvo::test::Set(DrSeltdOtltOffPwMdVirCtlSeltnVl, c.selection);
        talvo::test::Set(DrvrSeltdOtltOffPwMdVirCtlAllwd, c.allowed);
        settleAll();
        EXPECT_TRUE(picture->currentImage().url.endsWith(QLatin1String(c.picture)))
            << picture->currentImage().url.toStdString();
        EXPECT_EQ(words->normalStyle().color == QColor(120, 120, 120), c.grey)
            << words->normalStyle().color.name().toStdString();
        EXPECT_EQ(words->drawnText(), QStringLiteral("Keep Power Outlets on"));
    }
}

// Each row names its control, and its texts are painted after every picture
// of the row that they overlap (the row's card included), so none hides them.
void ExpectTextsOnTop(vz_widgets::IListWidgetDataAdapter& rows) {
    constexpr int kLabel = 0;
    for (std::uint32_t row = 0; row < rows.rowCount(); ++row) {
        bool named = false;
        for (std::uint32_t text = 0; text < rows.elementCount(row); ++text) {
            if (rows.elementType(row, text) != kLabel || rows.labelTextStyle(row, text).text.isEmpty()) continue;
            named = true;
            for (std::uint32_t picture = 0; picture < rows.elementCount(row); ++picture) {
                if (rows.elementType(row, picture) == kLabel ||
                    !rows.elementRect(row, picture).intersects(rows.elementRect(row, text)))
                    continue;
                const auto above = rows.elementZOrder(row, text), below = rows.elementZOrder(row, picture);
                EXPECT_TRUE(above > below || (above == below && text > picture))
                    << "row " << row << ": " << rows.elementId(row, picture).toStdString() << " covers "
                    << rows.labelTextStyle(row, text).text.toStdString();
            }
        }
        EXPECT_TRUE(named) << "row " << row;
    }
}

// The pages behind the cards draw the sample vehicle's controls as rows.
TEST_F(SampleControlsEndToEnd, ThePagesDrawTheSampleVehiclesRows) {
    struct Page {
        const char* card;
        const char* screen;
        const char* id;
        std::vector<const char*> lists;
    };
    const Page pages[] = {
        {"home_card_1", "vc_lights", "6017", {"6017_virtual_lights_list_view", "6017_virtual_lights_list2_view"}},
        {"home_card_0", "vc_doors_windows", "6004",
         {"6004_virtual_child_safety_list", "6004_virtual_list_liftgate"}},
        {"home_card_2", "vc_drive_park", "6009",
         {"6009_virtual_drive_park_list_view", "6009_virtual_drive_park_list2_view"}},
    };
    for (const Page& page : pages) {
        SCOPED_TRACE(page.screen);
        tap("vc_home", "img_see_more_controls");
        ASSERT_TRUE(Shown("6002"));
        tap("vc_home_cards", page.card);
        ASSERT_TRUE(Shown(page.id));
        std::size_t drawn = 0;
        RhmiWidget::Screen* built = screenNamed(QString::fromLatin1(page.screen));
        ASSERT_NE(built, nullptr);
        for (const char* id : page.lists) {
            auto* adapter = built->dynamicListAdapters.value(QString::fromLatin1(id));
            if (adapter == nullptr) continue;
            drawn += adapter->rowCount();
            SCOPED_TRACE(id);
            ExpectTextsOnTop(*adapter);
        }
        EXPECT_GE(drawn, 3u) << "rows of the vehicle's controls";
        tap(page.screen, "img_close");
        ASSERT_TRUE(Shown("6002"));
        backKey();
        ASSERT_TRUE(Shown("6001"));
    }
}

// The knob's Enter on the focused tile is its tap.
TEST_F(SampleControlsEndToEnd, TheKnobsEnterOnAFocusedTileOpensItsPage) {
    const std::string hud = tileFor(27723);
    ASSERT_FALSE(hud.empty());
    auto* tile = widgetOf<core_widget::Widget>(QStringLiteral("vc_home"), QString::fromStdString(hud));
    ASSERT_NE(tile, nullptr);
    // The tile lies on the page screen that holds it, which numbers its tiles
    // from 1, ten a page.
    const int index = std::stoi(hud.substr(std::string("home_icon_").size()));
    ASSERT_NE(tile->parentWidget(), nullptr);
    const QByteArray page = tile->parentWidget()->property("id").toString().toUtf8();
    ASSERT_EQ(renderer.setFocus(page.constData(), 1, index % 10 + 1), 0) << page.constData();
    deliverToApplication();
    ASSERT_TRUE(tile->focus());
    ASSERT_EQ(renderer.handleUserInput(kEnter), 0);
    settleAll();
    EXPECT_TRUE(Shown("6059"));
}

// With a rotary controller (the sample's display has none: the test sets the
// rotary items as a display with one would), the knob reaches every card's
// page: its Enter on "More controls" opens the cards, each clockwise step
// moves the highlight to the next card, and Enter opens the card's page; the
// faceplate's back key leads back to the cards and the home. The list pages
// take the knob's steps.
TEST_F(SampleControlsEndToEnd, TheKnobOpensEveryCardsPage) {
    MFC_ENABLED.set(true);
    MFC_KEYPRESS.set(true);
    settleAll();
    const char* const pages[] = {"6004", "6017", "6009", "6028", "6133", "6163"};
    for (int card = 0; card < 6; ++card) {
        SCOPED_TRACE(pages[card]);
        ASSERT_EQ(renderer.setFocus("6001", 1, 1), 0) << "More controls";
        deliverToApplication();
        ASSERT_EQ(renderer.handleUserInput(kEnter), 0);
        settleAll();
        ASSERT_TRUE(Shown("6002"));
        for (int step = 0; step < card; ++step) {
            ASSERT_EQ(renderer.handleUserInput(kClockwise), 0);
            settleAll();
        }
        auto* highlight = widgetOf<core_widget::Widget>(QStringLiteral("vc_home_cards"),
                                                        QStringLiteral("img_home_card_mfc_%1").arg(card));
        ASSERT_NE(highlight, nullptr);
        EXPECT_TRUE(highlight->focus());
        ASSERT_EQ(renderer.handleUserInput(kEnter), 0);
        settleAll();
        EXPECT_TRUE(Shown(pages[card]));
        EXPECT_FALSE(Shown("6002"));
        if (card < 3) {
            // The list pages take the focus and then the knob's steps.
            MFC_ROTARY_STEPS.set(1);
            EXPECT_EQ(renderer.handleUserInput(kClockwise), 0) << "the page takes the knob";
            MFC_ROTARY_STEPS.set(0);
            settleAll();
        }
        backKey();
        EXPECT_TRUE(Shown("6002"));
        backKey();
        EXPECT_TRUE(Shown("6001"));
    }
    MFC_KEYPRESS.set(false);
    MFC_ENABLED.set(false);
}

// The sample's display (type 7) has no rotary control: the knob's keys from
// the key dispatcher (KEY RIGHT, ENTER, a step of the knob) are ignored
// there, without a fault in the critical-issue console, and the home stays.
TEST_F(SampleControlsEndToEnd, TheKnobsKeysAreIgnoredOnADisplayWithoutRotaryControl) {
    ASSERT_FALSE(vz::csm::VehicleDisplayHandler::instance().isMfcEnabled());
    ASSERT_FALSE(MFC_ENABLED.value()) << "as the start-up sets it from the display";
    const bool keysEnabled = DATA_MFC_KEY_ENABLE.value();
    DATA_MFC_KEY_ENABLE.set(true);
    const auto faults = [](const talvo::test::QtMessageCapture& log) {
        return log.countContaining(QStringLiteral("UserInput not found")) +
               talvo::test::ConsoleText().count(QStringLiteral("UserInput not found"));
    };
    talvo::test::QtMessageCapture log;
    const int before = faults(log);
    const vz::kd::KeyEvent keys[] = {{283, 1, 0, 0, 0}, {283, 0, 0, 0, 0}, {23, 1, 0, 0, 0}, {23, 0, 0, 0, 0},
                                     {10, -1, 1, 0, 1}};
    for (const vz::kd::KeyEvent& key : keys) vz::csm::RtosHandler::handleHardKeys(key);
    settleAll();
    EXPECT_EQ(faults(log), before);
    EXPECT_TRUE(Shown("6001"));
    DATA_MFC_KEY_ENABLE.set(keysEnabled);
}

// The outlets page with the hour picker's settled row delivered too.
class SampleOutletsEndToEnd : public SampleControlsEndToEnd {
protected:
    SampleOutletsEndToEnd() { callbackTypes.push_back(27); }  // a list's settled row

    std::string hoursSaid() {
        auto* label = widgetOf<vz_widgets::LabelWidget>(QStringLiteral("vc_outlets_start"),
                                                        QStringLiteral("virtualcontrols_1_14_hours_csm"));
        return label == nullptr ? std::string("no hours") : label->drawnText().toStdString();
    }
};

// The outlets' hours as a person chooses them under Timer: a tap on an hour
// row chooses that hour, also after a swipe has moved the picker; the page
// shown again (back from Range reserve) keeps the hours chosen; and the hard
// Back key leaves the outlets page as its own Back does, for the controls.
TEST_F(SampleOutletsEndToEnd, TheOutletsHoursAreTheRowTappedAndStayAndBackLeavesTheOutletsPage) {
    Data_IS_OVERLAY.set(false);  // no pop-up is left over the pages from before
    Data_ICS_SUSD_SYSTEM_STATES.set(SUSD_SYS_STATE_RUN);
    settleAll();
    tap("vc_home", tileFor(21291));
    ASSERT_TRUE(Shown("6113"));
    talvo::test::Set(OtltsOffPwrMdTmrOpCstSetVal, 2);  // the timer on, as the vehicle reports it
    settleAll();
    ASSERT_EQ(SelectedTimerHours.value(), 1);
    const char* const kPicker = "6113_ics_virtualcontrols_outlets_start_screen_list";
    // The picker shows three rows of 60 px, the chosen hour in the middle:
    // the row under it holds the next hour.
    const QPoint below(100, 150);
    tapList("vc_outlets_start", kPicker, below);
    EXPECT_EQ(SelectedTimerHours.value(), 2) << "the tapped row";
    EXPECT_NE(hoursSaid().find('2'), std::string::npos) << hoursSaid();
    // A swipe up by one row: the picker settles one hour later.
    vz_widgets::ListWidget* picker = list("vc_outlets_start", kPicker);
    ASSERT_NE(picker, nullptr);
    const QPoint from(picker->width() / 2, picker->height() - 10);
    DragBy(picker, from, QPoint(0, -60), 2);
    settleAll();
    ASSERT_EQ(SelectedTimerHours.value(), 3) << "the swipe";
    tapList("vc_outlets_start", kPicker, below);
    EXPECT_EQ(SelectedTimerHours.value(), 4) << "the row tapped after the swipe";
    // To Range reserve and back.
    tap("vc_outlets_start", "img_range_reserve_btn");
    ASSERT_TRUE(Shown("6114"));
    tap("vc_range_reserve", "img_close");
    ASSERT_TRUE(Shown("6113"));
    EXPECT_EQ(SelectedTimerHours.value(), 4) << "the hours chosen stay";
    EXPECT_NE(hoursSaid().find('4'), std::string::npos) << hoursSaid();
    const bool keysEnabled = DATA_MFC_KEY_ENABLE.value();
    DATA_MFC_KEY_ENABLE.set(true);  // the keys go to the HMI
    key(4);  // the hard Back key
    DATA_MFC_KEY_ENABLE.set(keysEnabled);
    EXPECT_FALSE(Shown("6113"));
    EXPECT_TRUE(Shown("6001")) << "the controls stay open";
}

// The outlets page's back arrow goes back one level, to the controls under
// it, as the Back key does; Range reserve, opened from it, opens with no
// failure line for the steps that open it.
TEST_F(SampleOutletsEndToEnd, TheOutletsBackArrowGoesBackAndRangeReserveOpensWithoutAFailure) {
    Data_IS_OVERLAY.set(false);  // no pop-up is left over the pages from before
    Data_ICS_SUSD_SYSTEM_STATES.set(SUSD_SYS_STATE_RUN);
    settleAll();
    tap("vc_home", tileFor(21291));
    ASSERT_TRUE(Shown("6113"));
    talvo::test::LogCapture log;
    tap("vc_outlets_start", "img_range_reserve_btn");
    ASSERT_TRUE(Shown("6114"));
    EXPECT_EQ(log.countContaining("Transtion Failed"), 0);
    tap("vc_range_reserve", "img_close");
    ASSERT_TRUE(Shown("6113"));
    tap("vc_outlets_start", "img_btn_back_powerbase");
    EXPECT_FALSE(Shown("6113"));
    EXPECT_TRUE(Shown("6001")) << "the controls stay open";
}

// The smart controls' controls icon over the outlets and over Range reserve,
// pages that lie over the controls home, brings the controls home: the page
// over it closes.
TEST_F(SampleOutletsEndToEnd, TheControlsIconOverTheOutletsPagesBringsTheControlsHome) {
    Data_IS_OVERLAY.set(false);  // no pop-up is left over the pages from before
    Data_ICS_SUSD_SYSTEM_STATES.set(SUSD_SYS_STATE_RUN);
    settleAll();
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, std::string>> taps;  // screen, widget
        const char* page;
    };
    const Case cases[] = {
        {"the outlets", {{"vc_home", tileFor(21291)}}, "6113"},
        {"range reserve", {{"vc_home", tileFor(21291)}, {"vc_outlets_start", "img_range_reserve_btn"}}, "6114"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [screen, widget] : c.taps) tap(screen, widget);
        ASSERT_TRUE(Shown(c.page));
        tap("vc_persistent_smart_controls", "img_persistent_controls_control_icon");
        EXPECT_FALSE(Shown(c.page));
        EXPECT_FALSE(Shown("6113"));
        EXPECT_TRUE(Shown("6001"));
    }
}

// Rear Automatic Braking's close X beside its brake icon closes the page, as
// the X at the top right does.
TEST_F(SampleControlsEndToEnd, BothOfRearAutomaticBrakingsCloseXsCloseThePage) {
    for (const char* close : {"img_controls_rear_breaking_close", "img_close"}) {
        SCOPED_TRACE(close);
        tap("vc_home", "img_see_more_controls");
        tap("vc_home_cards", "home_card_2");
        ASSERT_TRUE(Shown("6009"));
        GetSystemModel().sendEvent(27853);  // the drive and park list's Rear Automatic Braking row
        settleAll();
        ASSERT_TRUE(Shown("6165"));
        tap("vc_rear_auto_braking", close);
        EXPECT_FALSE(Shown("6165"));
        EXPECT_TRUE(Shown("6009"));
        for (int level = 0; level < 3 && !Shown("6001"); ++level) backKey();
        ASSERT_TRUE(Shown("6001"));
    }
}

// Pin to start with the sample vehicle, as the README walks it: the vehicle
// asks for the PIN, the key pad takes the four digits of the sample's PIN
// length and sends them, Help shows the note on a forgotten PIN; the vehicle
// accepts the PIN, and "PIN accepted" has its title, its X, a full bar of the
// time left, and the hard Back key leaves it.
TEST_F(SampleControlsEndToEnd, ThePinPageTakesTheSampleVehiclesPinAndItsAcceptedPageLeadsOut) {
    Data_IS_OVERLAY.set(false);  // no pop-up is left over the pages from before
    auto& adapter = vz::csm::AppChannelAdapter::getInstance();
    adapter.init(&vz::csm::RtosHandler::handleAndroidMessage);
    struct Restore {
        vz::csm::AppChannelAdapter& adapter;
        ~Restore() {
            talvo::test::Set(VirtKeyPinToStrtScrnReq, 0);
            adapter.unInit();
        }
    } restore{adapter};
    std::vector<std::string> sets;
    vz::inc::vdata::link_detail::SendHooks().signalSet = [&sets](const vz::inc::vdata::signal_set_value& set) {
        std::string digits = std::to_string(set.set_id) + ":";
        for (const auto& value : set.values) digits += std::to_string(value.asInt32()) + " ";
        sets.push_back(digits);
        return vz::inc::vdata::kVDataOk;
    };
    talvo::test::Set(VirtKeyPinToStrtScrnReq, 1);
    settleAll();
    ASSERT_TRUE(Shown("6091")) << "the PIN page";
    const auto cell = [this](int n) {
        auto* image = widgetOf<vz_widgets::ImageWidget>(QStringLiteral("vc_pin_to_start"),
                                                        QStringLiteral("img_error_btn%1").arg(n));
        return image == nullptr ? std::string("no cell") : image->currentImage().url.toStdString();
    };
    const std::string empty = cell(1);
    for (const char* key : {"img_keypad_bg1", "img_keypad_bg2", "img_keypad_bg3", "img_keypad_bg4"})
        tap("vc_pin_to_start", key);
    for (int n = 1; n <= 4; ++n) EXPECT_NE(cell(n), empty) << "cell " << n << " shows a digit entered";
    ASSERT_FALSE(sets.empty()) << "the PIN goes to the vehicle";
    EXPECT_EQ(sets.front(), "40:1 2 3 4 15 15 ");
    auto* note = widgetOf<vz_widgets::LabelWidget>(QStringLiteral("vc_pin_to_start"),
                                                   QStringLiteral("choreography_9_1F_ForgotPINNote_csm"));
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->isVisible());
    tap("vc_pin_to_start", "img_ptos_help");
    EXPECT_TRUE(note->isVisible()) << "Help shows the note on a forgotten PIN";
    EXPECT_FALSE(note->drawnText().isEmpty());

    talvo::test::Set(VirtKeyPinToStrtScrnReq, 3);
    settleAll();
    ASSERT_TRUE(Shown("6110")) << "PIN accepted";
    auto* title = widgetOf<vz_widgets::LabelWidget>(QStringLiteral("vc_pin_to_start_successful"),
                                                    QStringLiteral("lbl_title"));
    auto* close = widgetOf<QWidget>(QStringLiteral("vc_pin_to_start_successful"), QStringLiteral("img_close"));
    auto* bar = dynamic_cast<vz_widgets::ProgressBarWidget*>(
        widgetOf<QWidget>(QStringLiteral("vc_pin_to_start_successful"), QStringLiteral("6110_img_progressbar")));
    ASSERT_NE(title, nullptr);
    ASSERT_NE(close, nullptr);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(title->drawnText(), QStringLiteral("PIN accepted"));
    EXPECT_TRUE(close->isVisible());
    EXPECT_EQ(bar->value(), 100.0f) << "all of the time to start still left";
    const bool keysEnabled = DATA_MFC_KEY_ENABLE.value();
    DATA_MFC_KEY_ENABLE.set(true);  // the keys go to the HMI
    key(4);  // the hard Back key
    DATA_MFC_KEY_ENABLE.set(keysEnabled);
    EXPECT_FALSE(Shown("6110")) << "Back leaves it, as its Home does";
}

// The desktop's head-up display with the IPC link connected to it, as to the
// local IPC service: it shows what the link's messages carry.
struct HeadUpDisplayOnTheLink {
    HeadUpDisplayOnTheLink() {
        const int port = vz::csm::InstallHeadUpDisplaySim(0);
        EXPECT_NE(port, 0);
        link.setPort(port);
        connect();
    }
    ~HeadUpDisplayOnTheLink() {
        link.unInit();
        link.setPort(vz::csm::kIpcServicePort);
        vz::csm::UninstallHeadUpDisplaySim();
    }
    void connect() {
        link.init(&serializer);
        EXPECT_TRUE(talvo::test::WaitFor([this] {
            QCoreApplication::processEvents();
            return link.connected();
        }));
    }
    vz::odi::MsgSerializer serializer;
    vz::csm::IpcAppMsgHandler& link = vz::csm::IpcAppMsgHandler::getInstance();
};

// The head-up display's settings page as a person uses it, with the desktop's
// head-up display showing the settings its messages carry: switched off, the
// page says so under its title and the head-up display shows nothing; on
// again, a lower brightness dims its picture, a height moves it and a
// rotation turns it. A change whose message never reaches the head-up display
// (the link down) does not show there until the link sends it.
TEST_F(SampleControlsEndToEnd, TheHeadUpDisplayShowsWhatItsSettingsPageSets) {
    HeadUpDisplayOnTheLink hudLink;
    struct Restore {
        ~Restore() {
            HudSwitchedOff.set(false);
            HudBrightness.set(100);
            HudHeight.set(50);
            HudRotation.set(50);
            host::ShowHeadUpLook(QStringLiteral("hud"), host::HeadUpLook{});
            talvo::test::Set(SPMP_SysPwrModeAuth, 0);
        }
    } restore;
    talvo::test::Set(SPMP_SysPwrModeAuth, 2);  // the vehicle on: the settings may change
    QWidget* hud = nullptr;
    for (const DisplayManager::DisplayEntry& entry : DisplayManager::instance()->displays())
        if (entry.display != nullptr && entry.display->objectName() == QStringLiteral("hud")) hud = entry.display;
    ASSERT_NE(hud, nullptr);
    // Once what the link sent has reached the head-up display: a record it
    // does not read, sent after it, has arrived.
    const auto picture = [&] {
        settleAll();
        if (hudLink.link.connected()) {
            const std::size_t before = vz::csm::HeadUpDisplaySimRecords(vz::odi::kMsgByte12);
            vz::odi::SendMsgData marker;
            marker.type = vz::odi::kMsgByte12;
            EXPECT_TRUE(hudLink.link.sendMessage(marker));
            EXPECT_TRUE(talvo::test::WaitFor([&] {
                QCoreApplication::processEvents();
                return vz::csm::HeadUpDisplaySimRecords(vz::odi::kMsgByte12) > before;
            }));
        }
        return hud->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto light = [](const QImage& image) {
        qint64 sum = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) sum += qGray(image.pixel(x, y));
        return sum;
    };
    const QImage atStart = picture();
    ASSERT_GT(light(atStart), 0);

    tap("vc_home", tileFor(27723));
    ASSERT_TRUE(Shown("6059"));
    tap("vc_head_up_display", "img_controls_icn_HUD_power");
    ASSERT_TRUE(HudSwitchedOff.value());
    EXPECT_EQ(light(picture()), 0) << "switched off, the head-up display shows nothing";
    auto* title = widgetOf<vz_widgets::LabelWidget>(QStringLiteral("vc_head_up_display"),
                                                    QStringLiteral("virtualcontrols_1_1_hud_csm"));
    auto* off = widgetOf<vz_widgets::LabelWidget>(QStringLiteral("vc_head_up_display"),
                                                  QStringLiteral("virtualcontrols_1_1_1_hudDisabled_csm"));
    ASSERT_NE(title, nullptr);
    ASSERT_NE(off, nullptr);
    EXPECT_TRUE(title->isVisible());
    EXPECT_TRUE(off->isVisible());
    EXPECT_EQ(off->drawnText(), QStringLiteral("The head-up display is off"));
    const QRect titleInk = title->drawnTextArea().translated(title->pos());
    const QRect offInk = off->drawnTextArea().translated(off->pos());
    EXPECT_FALSE(titleInk.intersects(offInk)) << "the title is not drawn over the words";

    tap("vc_head_up_display", "img_controls_icn_HUD_power");
    ASSERT_FALSE(HudSwitchedOff.value());
    const QImage on = picture();
    EXPECT_EQ(on, atStart) << "on again, as at the start";
    for (int i = 0; i < 3; ++i) tap("vc_head_up_display", "img_brightness_decrement");
    ASSERT_EQ(HudBrightness.value(), 70);
    EXPECT_LT(light(picture()), light(on)) << "dimmed";
    for (int i = 0; i < 3; ++i) tap("vc_head_up_display", "img_brightness_increment");
    ASSERT_EQ(HudBrightness.value(), 100);
    EXPECT_EQ(picture(), on);

    struct Step {
        const char* button;
        const char* back;
        plix::Bindable<int>* setting;
    };
    for (const Step& step : {Step{"img_height_increment", "img_height_decrement", &HudHeight},
                             Step{"img_rotation_right", "img_rotation_left", &HudRotation}}) {
        SCOPED_TRACE(step.button);
        tap("vc_head_up_display", step.button);
        tap("vc_head_up_display", step.button);
        ASSERT_EQ(step.setting->value(), 60);
        const QImage moved = picture();
        EXPECT_NE(moved, on) << "the picture moves";
        EXPECT_GT(light(moved), 0);
        tap("vc_head_up_display", step.back);
        tap("vc_head_up_display", step.back);
        ASSERT_EQ(step.setting->value(), 50);
        EXPECT_EQ(picture(), on);
    }

    // The link down: the page dims the brightness, the head-up display keeps
    // its look; the link up again sends the settings, and it dims.
    hudLink.link.unInit();
    for (int i = 0; i < 3; ++i) tap("vc_head_up_display", "img_brightness_decrement");
    ASSERT_EQ(HudBrightness.value(), 70);
    EXPECT_EQ(picture(), on) << "a brightness never sent to the head-up display shows there";
    EXPECT_EQ(vz::csm::HeadUpDisplaySimLook().brightness, 100);
    hudLink.connect();
    EXPECT_LT(light(picture()), light(on)) << "the settings sent at the connection show";
    EXPECT_EQ(vz::csm::HeadUpDisplaySimLook().brightness, 70);
}

// Lane keep assist on: a tap on the smart controls' lane keep icon over a
// page brings its snack bar, a screen without logic of its own, which is shown
// without a failure in the log.
TEST_F(SampleControlsEndToEnd, TheLaneKeepSnackBarShowsWithoutAFailure) {
    Data_IS_OVERLAY.set(false);  // no pop-up is left over the pages from before
    struct Restore {
        int offered = static_cast<int>(LnKpAsstVirtCtlAval.value());
        int state = static_cast<int>(LnDtWrnCntrlFtrSt.value());
        ~Restore() {
            talvo::test::Set(LnDtWrnCntrlFtrSt, state);
            talvo::test::Set(LnKpAsstVirtCtlAval, offered);
        }
    } restore;
    talvo::test::Set(LnKpAsstVirtCtlAval, 1);
    talvo::test::Set(LnDtWrnCntrlFtrSt, 1);
    tap("vc_home", "img_see_more_controls");
    tap("vc_home_cards", "home_card_0");
    ASSERT_TRUE(Shown("6004"));
    const auto snackBarUp = [this] {
        RhmiWidget::Screen* bar = screenNamed(QStringLiteral("vc_6082_lane_keep_assist"));
        return bar != nullptr && bar->screenWidget != nullptr && bar->screenWidget->isVisible();
    };
    talvo::test::LogCapture log;
    tap("vc_persistent_smart_controls", "img_persistent_controls_voc_lane_keep_assist");
    EXPECT_TRUE(snackBarUp()) << "the snack bar";
    for (const std::string& line : log.lines())
        EXPECT_EQ(line.find("iterateScreens failed"), std::string::npos) << line;
    GetSystemModel().sendEvent(27876);  // the snack bar's dismissal
    settleAll();
    EXPECT_FALSE(snackBarUp());
}

}  // namespace
