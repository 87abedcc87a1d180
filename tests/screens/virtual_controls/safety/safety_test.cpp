// The safety page seen from outside: which cards each list shows, the rows
// each card state draws, the requests and events of every touch (a touch
// that names neither option sends nothing), and the rotary walk with its
// keys, its re-entry after Up and Down and the key dropped after a pop-up
// returned the focus. The conversation-enhance and rear-lock cards need a
// vehicle configured for them: that test runs in its own process, with the
// rear console connected to the HMI data server on loopback.

#include "screens/virtual_controls/safety/safety_page.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/calibration/calibration_table.h"
#include "../card_list_fixture.h"
#include "hmi/controller/zerm.h"
#include "plix/binding/pool_actions.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/base/request_service_setup.h"
#include "services/hmi_services.h"
#include "support/calibration_setup.h"
#include "support/child_process.h"
#include "support/temp_dir.h"
#include "support/wait_for.h"
#include "text/text_front_end.h"
#include "vehicle/link/tcp_client.h"

namespace {

using talvo::test::Has;
using talvo::test::Img;
using talvo::test::Set;
using talvo::test::Texts;
using vz::csm::ics_virtual_controls_safety;
using Cards = std::vector<std::uint8_t>;

constexpr const char* kSafetyLeft = ics_virtual_controls_safety::kLeftListId;
constexpr const char* kSafetyRight = ics_virtual_controls_safety::kRightListId;

std::string Stop(const char* list, int row, const std::string& text) {
    return std::string(list) + " " + std::to_string(row) + " " + text;
}

class Safety : public talvo::test::CardListFixture<ics_virtual_controls_safety> {
protected:
    void SetUp() override {
        CardListFixture::SetUp();
        offer(false, false, false);
        VCCSLS_MsmtchIndOn.set(false);
        Set(Data_CHILD_SAFETY_LOCKS_STATE, 2);
        Set(Data_POWER_WINDOW_LOCKOUT_STATE, 2);
        Set(Data_PASSENGER_AIRBAG_STATE, 1);
        Set(Data_SETTINGS_VEHICLE_MOVEMENT_STATE_STATUS, 0);
        DATA_VC_APP_OPEN.set(true);
        // The focus model's own events (Left out of the lists) reach the statecharts.
        InstallScreenEventHook();
        vz::csm::InstallEventActionHandler();
        build();
    }
    void TearDown() override {
        CardListFixture::TearDown();
        plix::SetScreenEventHook(nullptr);
        SetOutletsActionEventHandler(nullptr);
        offer(false, false, false);
        VCCSLS_MsmtchIndOn.set(false);
    }
    static void offer(bool childLocks, bool windowLockout, bool airbag) {
        Set(VCCSLS_CtlAval, childLocks ? 1 : 0);
        Set(VCPWLS_CtlAval, windowLockout ? 1 : 0);
        Set(PsngrAirbgCtfVirtCtlAval, airbag ? 1 : 0);
    }
};

TEST_F(Safety, TheFirstThreeCardsFillTheLeftList) {
    struct Case {
        const char* name;
        bool childLocks, windowLockout, airbag;
        Cards left;
        std::size_t stops;
    };
    const Case cases[] = {
        {"nothing", false, false, false, {}, 0},
        {"two cards", true, true, false, {0, 1}, 6},
        {"three cards", true, true, true, {0, 1, 4}, 8},
        {"the airbag alone", false, false, true, {4}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        offer(c.childLocks, c.windowLockout, c.airbag);
        show("6010");
        EXPECT_EQ(logic->leftRows(), c.left);
        EXPECT_TRUE(logic->rightRows().empty());
        EXPECT_EQ(rows.rows(kSafetyLeft).size(), c.left.size());
        EXPECT_TRUE(rows.rows(kSafetyRight).empty());
        EXPECT_EQ(logic->focusModel()->getStopCount(), c.stops);
        // Both lists are named as the pair even when the right one is empty.
        EXPECT_EQ(logic->focusModel()->leftListFirstStop(), c.stops == 0 ? MfcHandler::kNone : 0);
        hide("6010");
    }
}

TEST_F(Safety, TheRowsFollowTheStatesAndTheMismatch) {
    offer(true, true, true);
    show("6010");
    EXPECT_EQ(rows.titles(kSafetyLeft),
              (Texts{GetCatalogueText(17740), GetCatalogueText(17745), GetCatalogueText(18346)}));
    // Off selected on both Off/On cards; the airbag shows its state 1 picture.
    EXPECT_TRUE(Has(rows.rows(kSafetyLeft).at(0), Img(953)));
    EXPECT_TRUE(Has(rows.rows(kSafetyLeft).at(0), Img(952)));
    EXPECT_TRUE(Has(rows.rows(kSafetyLeft).at(2), Img(915)));
    EXPECT_TRUE(Has(rows.rows(kSafetyLeft).at(2), talvo::test::Lbl(91, GetCatalogueText(18364))));
    EXPECT_TRUE(Has(rows.rows(kSafetyLeft).at(2), talvo::test::Lbl(92, GetCatalogueText(18365))));

    Set(Data_CHILD_SAFETY_LOCKS_STATE, 1);
    Set(Data_PASSENGER_AIRBAG_STATE, 2);
    EXPECT_TRUE(Has(rows.rows(kSafetyLeft).at(0), Img(951)));
    EXPECT_TRUE(Has(rows.rows(kSafetyLeft).at(0), Img(954)));
    EXPECT_TRUE(Has(rows.rows(kSafetyLeft).at(2), Img(916)));

    // The mismatch: error title, and the card's row and row stop raise the notice.
    VCCSLS_MsmtchIndOn.set(true);
    EXPECT_EQ(rows.titles(kSafetyLeft).at(0), GetCatalogueText(17712));
    take();
    modelEvents();
    logic->onListRowEvent(kSafetyLeft, 0, "27708");
    EXPECT_EQ(modelEvents(), Texts{"27708"});
    rotate(2);  // the page opened with the frame on its first stop: each detent moves it on
    EXPECT_EQ(focused(), Stop(kSafetyLeft, 1, "27708"));
    event("6010", 21223);
    EXPECT_EQ(modelEvents(), Texts{"27708"});

    // Hidden: a change no longer rebuilds.
    hide("6010");
    const int pushes = rows.pushes();
    Set(VCPWLS_CtlAval, 0);
    EXPECT_EQ(rows.pushes(), pushes);
}

TEST_F(Safety, TouchesSendOnlyWhatTheirElementNames) {
    struct Case {
        const char* name;
        int row;
        const char* element;
        int moving;  // Data_SETTINGS_VEHICLE_MOVEMENT_STATE_STATUS
        Texts requests;
        Texts events;
    };
    const Case cases[] = {
        {"child locks on", 0, "radiobuttonY", 0, {"5105=1"}, {}},
        {"child locks off", 0, "radiobuttonX", 0, {"5105=2"}, {}},
        {"child locks: the icon unlocks nothing", 0, "img_icon", 0, {}, {}},
        {"child locks: an empty text unlocks nothing", 0, "", 0, {}, {}},
        {"child locks card", 0, "rowEvent", 0, {}, {"27626"}},
        {"child locks warning", 0, "rowEventWarning", 0, {}, {"27708"}},
        {"window lockout on", 1, "radiobuttonY", 0, {"5132=1"}, {}},
        {"window lockout off", 1, "radiobuttonX", 0, {"5132=2"}, {}},
        {"window lockout: the card background", 1, "img_card_control", 0, {}, {}},
        {"window lockout card", 1, "rowEvent", 0, {}, {"27671"}},
        {"airbag launcher, standing", 2, "PAB_Launcher", 0, {}, {"27856"}},
        {"airbag launcher, moving", 2, "PAB_Launcher", 3, {}, {"27857"}},
        {"airbag: an option does nothing", 2, "radiobuttonY", 0, {}, {}},
        {"airbag card", 2, "rowEvent", 0, {}, {"27855"}},
        {"a row past the list", 3, "radiobuttonX", 0, {}, {}},
        {"a negative row", -1, "radiobuttonX", 0, {}, {}},
    };
    offer(true, true, true);
    show("6010");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Set(Data_SETTINGS_VEHICLE_MOVEMENT_STATE_STATUS, c.moving);
        modelEvents();
        take();
        touch(kSafetyLeft, c.row, c.element);
        EXPECT_EQ(take(), c.requests);
        EXPECT_EQ(modelEvents(), c.events);
        tick(20);
        take();
    }
    // A stale index in the right list, which holds nothing here.
    touch(kSafetyRight, 0, "radiobuttonX");
    EXPECT_TRUE(take().empty());
    // A whole-row touch raises the row's event.
    logic->onListRowEvent(kSafetyLeft, 1, "27671");
    EXPECT_EQ(modelEvents(), Texts{"27671"});
}

TEST_F(Safety, TheRotaryWalksTheCardsAndLeavesTheListsWithUpAndDown) {
    offer(true, false, true);
    show("6010");
    EXPECT_EQ(logic->rotary().mfcAction(), 2);
    const Texts order = {Stop(kSafetyLeft, 1, "radiobuttonX"), Stop(kSafetyLeft, 1, "radiobuttonY"), Stop(kSafetyLeft, 1, "27626"),
                         Stop(kSafetyLeft, 2, "PAB_Launcher"), Stop(kSafetyLeft, 2, "27855")};
    EXPECT_EQ(walk(), order);

    // Up: out of the lists to (1, 4); one detent comes back to the first
    // stop, three go two further.
    struct Case {
        int key;
        const char* focus;
        int steps;
        const char* stop;
    };
    const Case cases[] = {
        {21218, "6010, 1, 4", 1, "radiobuttonX"},
        {21218, "6010, 1, 4", 3, "27626"},
        {21219, "6010, 2, 1", -2, "radiobuttonX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        fake.clearCalls();
        event("6010", c.key);
        EXPECT_EQ(fake.callsTo("setFocus").back(), c.focus);
        EXPECT_EQ(focused(), "(none)");
        rotate(c.steps);
        EXPECT_EQ(focused(), Stop(kSafetyLeft, 1, c.stop));
    }
    // Down goes to (2, 2) while the virtual-controls app is closed (which
    // also takes the airbag card away until it opens again).
    DATA_VC_APP_OPEN.set(false);
    fake.clearCalls();
    event("6010", 21219);
    EXPECT_EQ(fake.callsTo("setFocus").back(), "6010, 2, 2");
    DATA_VC_APP_OPEN.set(true);

    // Enter on the launcher asks for the notice; Enter on an option sends.
    rotate(1);
    rotate(3);
    EXPECT_EQ(focused(), Stop(kSafetyLeft, 2, "PAB_Launcher"));
    modelEvents();
    event("6010", 21223);
    EXPECT_EQ(modelEvents(), Texts{"27856"});
    event("6010", 21221);  // Left from the left list: the app's back event
    EXPECT_EQ(modelEvents(), Texts{"27605"});
    rotate(-5);
    EXPECT_EQ(focused(), Stop(kSafetyLeft, 1, "radiobuttonX"));
    take();
    event("6010", 21223);
    EXPECT_EQ(take(), Texts{"5105=2"});
}

TEST_F(Safety, AfterAPopUpReturnsTheFocusTheFirstKeyIsDropped) {
    offer(true, true, false);
    show("6010");
    MFC_KEYPRESS.set(false);  // a pop-up takes the focus
    EXPECT_EQ(focused(), "(none)");
    MFC_KEYPRESS.set(true);  // and gives it back
    EXPECT_EQ(focused(), Stop(kSafetyLeft, 1, "radiobuttonX"));
    modelEvents();
    event("6010", talvo::test::kModelEvent);
    EXPECT_TRUE(modelEvents().empty());
    event("6010", talvo::test::kModelEvent);
    EXPECT_EQ(modelEvents(), Texts{std::to_string(talvo::test::kModelEvent)});

    // A rotation right after the return lands on the first stop, and the
    // keys after it act.
    MFC_KEYPRESS.set(false);
    MFC_KEYPRESS.set(true);
    rotate(1);
    EXPECT_EQ(focused(), Stop(kSafetyLeft, 1, "radiobuttonX"));
    event("6010", 21220);  // Right: nothing in the right list, the focus stays
    take();
    event("6010", 21223);
    EXPECT_EQ(take(), Texts{"5105=2"});
}

TEST_F(Safety, WithoutCardsTheRotaryGoesToTheScreensWidgets) {
    show("6010");
    fake.clearCalls();
    rotate(2);
    EXPECT_EQ(fake.count("setFocus"), 0);
    MFC_KEYPRESS.set(false);
    MFC_KEYPRESS.set(true);
    EXPECT_EQ(fake.callsTo("setFocus").back(), "6010, 1, 4");
}

// Conversation enhance and the rear control lock are offered on a vehicle
// configured for them, read once per process: the child shows all five
// cards, with the rear console connected as client 3 on loopback.
TEST(SafetyFullyEquipped, FiveCardsAndTheRearConsole) {
    talvo::test::ScopedTempDir dir(false);
    EXPECT_EQ(talvo::test::RunTestsInChild("SafetyFullyEquippedChild.*", dir.path().string()), 0);
}

class SafetyFullyEquippedChild : public Safety {
protected:
    void SetUp() override {
        if (talvo::test::InTestChild()) {
            // Before anything reads the vehicle: display type 9 with field
            // 5 = 31; model 32 has the rear control lock.
            const QString folder = talvo::test::UseFreshCalibrationFolder();
            talvo::test::WriteCalibrationFile(folder + "/display.override", "DISPLAY_CONFIGURATION_MAPPING:75\n");
            talvo::test::WriteCalibrationFile(folder + "/vehicle.override",
                                              "VZModel:32\nICC_ENABLE:1\nAMP_Identifier:1\n");
            plix::calibrations::CalibrationTable::instance().clearCache();
        }
        Safety::SetUp();
    }
};

TALVO_CHILD_TEST_F(SafetyFullyEquippedChild, Child) {
    ASSERT_TRUE(vz::csm::IsRearControlLockModel());
    vz::csm::HmiServices& services = vz::csm::HmiServices::instance();
    services.useDataServerPort(0);
    services.init();
    ASSERT_TRUE(talvo::test::WaitFor([&] { return services.dataServer().boundPort() != 0; }));
    const int port = services.dataServer().boundPort();
    vz::odi::TcpClient console;
    ASSERT_TRUE(console.createSocket());
    ASSERT_EQ(console.connect("127.0.0.1", port), 0);
    ASSERT_EQ(console.write({0x09, 0x01, 0x03}), 0);  // "I am the rear console"
    std::vector<std::uint8_t> received;
    auto readRecord = [&] {
        received.clear();
        while (received.size() < 3 && console.read(received) > 0) {
        }
        return received.size() == 3;
    };
    ASSERT_TRUE(readRecord());  // the server's greeting: the console is bound to its role

    offer(true, true, true);
    Set(Data_CONVERSATION_ENHANCE_STATE, 1);
    Set(Data_REAR_CONTROL_LOCK_STATE, 2);
    show("6010");
    EXPECT_EQ(logic->leftRows(), (Cards{0, 1, 3}));
    EXPECT_EQ(logic->rightRows(), (Cards{2, 4}));
    EXPECT_EQ(rows.titles(kSafetyRight), (Texts{GetCatalogueText(18327), GetCatalogueText(18346)}));
    // Rear lock off (2): Off selected; conversation enhance on (1): On selected.
    EXPECT_TRUE(Has(rows.rows(kSafetyRight).at(0), Img(953)));
    EXPECT_TRUE(Has(rows.rows(kSafetyLeft).at(2), Img(954)));
    // The right list's stops are numbered from its own first row.
    const Texts stops = walk();
    ASSERT_EQ(stops.size(), 3u * 4 + 2);
    EXPECT_EQ(stops.at(9), Stop(kSafetyRight, 1, "radiobuttonX"));
    EXPECT_EQ(stops.at(11), Stop(kSafetyRight, 1, "27844"));
    EXPECT_EQ(stops.at(13), Stop(kSafetyRight, 2, "27855"));

    struct Case {
        const char* name;
        const char* list;
        int row;
        const char* element;
        Texts requests;
        std::vector<std::uint8_t> record;
    };
    const Case cases[] = {
        {"conversation enhance on: the amplifier code", kSafetyLeft, 2, "radiobuttonY", {"1570=5"}, {}},
        {"conversation enhance off", kSafetyLeft, 2, "radiobuttonX", {"1570=0"}, {}},
        {"conversation enhance: the icon", kSafetyLeft, 2, "img_icon", {}, {}},
        {"rear lock on", kSafetyRight, 0, "radiobuttonY", {}, {0x08, 0x01, 0x02}},
        {"rear lock off", kSafetyRight, 0, "radiobuttonX", {}, {0x08, 0x01, 0x03}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        take();
        touch(c.list, c.row, c.element);
        EXPECT_EQ(take(), c.requests);
        if (!c.record.empty()) {
            ASSERT_TRUE(readRecord());
            EXPECT_EQ(received, c.record);
        }
    }
    // A touch of the rear lock's icon sends no record: the next record the
    // console reads is the one sent after it.
    touch(kSafetyRight, 0, "img_icon");
    touch(kSafetyRight, 0, "radiobuttonY");
    ASSERT_TRUE(readRecord());
    EXPECT_EQ(received, (std::vector<std::uint8_t>{0x08, 0x01, 0x02}));
    hide("6010");
    services.unInit();
}

}  // namespace
