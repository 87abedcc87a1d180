/*
 * Drives the simulation window's widgets and checks what comes out at the other end. The fixture's
 * tests use a bare window and watch its signals and LIN frames directly. The wiring tests go the
 * longer way: they set a service opener, let the channel's Init open the window, fetch it with
 * LastSimulationWindow, and then check the log or the HMI's LIN items. That wiring is shared by
 * the process, so each of these tests has to undo it before the next one starts.
 */
#include "simulator/simulation_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <string>
#include <vector>

#include "simulator/camera_system_sim.h"
#include "simulator/garage_door_module_sim.h"
#include "simulator/head_up_display_sim.h"
#include "simulator/ime_features.h"
#include "simulator/park_assist_module_sim.h"
#include "simulator/simulation_wiring.h"
#include "simulator/vehicle_controls_sim.h"
#include "support/calibration_setup.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"
#include "vehicle/link/rvs_lin_adapters.h"
#include "vehicle/link/ugdo_remote_store.h"

namespace {

using Frame = std::vector<int>;

class SimulationWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        talvo::test::PrepareCalibrationSettings();
        window = std::make_unique<Simulation>();
        // Copies the bytes while the signal is being delivered and widens them to int, so a test
        // can compare whole frames later with a plain list of numbers.
        QObject::connect(window.get(), &Simulation::sendLinMessage, [this](const quint8* data, quint16 length) {
            frames.emplace_back(data, data + length);
        });
    }
    // Matches either the object name or the visible text and takes the first hit. Combo boxes have
    // no text property, so they are found by object name. Without a match the test is marked
    // failed but goes on, because ADD_FAILURE does not return, and the caller gets null.
    template <typename T>
    T* control(const QString& name) {
        for (T* found : window->findChildren<T*>())
            if (found->objectName() == name || found->property("text").toString() == name) return found;
        ADD_FAILURE() << name.toStdString();
        return nullptr;
    }
    // Lists the buttons in the order findChildren gives them, which is child order and not
    // position on the screen. Nested buttons are included.
    QStringList texts(const char* layoutWidget) {
        QStringList all;
        for (QAbstractButton* b : window->findChild<QWidget*>(layoutWidget)->findChildren<QAbstractButton*>())
            all << b->text();
        return all;
    }

    std::unique_ptr<Simulation> window;
    std::vector<Frame> frames;
};

TEST_F(SimulationWindowTest, ControlsStandInNameOrderAndRaiseTheirValues) {
    EXPECT_EQ(window->windowTitle(), "Simulation");
    EXPECT_EQ(texts("verticalLayoutWidget"), (QStringList{"Forward", "Invalid", "Neutral", "Parked", "Reverse"}));
    EXPECT_EQ(texts("verticalLayoutWidget_8"), (QStringList{"Feature2", "Skewstep/Obliqa"}));
    // Skips the first ten entries and compares all the rest, so the group must hold exactly
    // fourteen buttons.
    EXPECT_EQ(texts("verticalLayoutWidget_3").mid(10),
              (QStringList{"Transparent Enable", "Transparent Visible", "Transparent_HighSpeed Enable",
                           "Transparent_NoStraight Enable"}));

    QSignalSpy gear(window.get(), &Simulation::vehicleStatus);
    QSignalSpy view(window.get(), &Simulation::camersupportview);
    QSignalSpy trailer(window.get(), &Simulation::sendTrailerListVisible);
    QSignalSpy ime(window.get(), &Simulation::onIMEFeatureUpdated);
    QSignalSpy action(window.get(), &Simulation::onSmartControlClicked);
    control<QRadioButton>("Reverse")->click();
    // A click on a checked radio button toggles nothing but still emits clicked, so the two gear
    // signals expected below rule out a connection to toggled alone.
    control<QRadioButton>("Reverse")->click();  // checked already: raised again
    control<QRadioButton>("Video_in")->click();
    control<QCheckBox>("Cargo_Bed Enable")->click();
    control<QCheckBox>("Cargo_Bed Enable")->click();
    control<QCheckBox>("Feature2")->click();
    control<QCheckBox>("Feature2")->click();
    // Press and release are sent apart to show which of them raises the action: the count is one
    // after the press and must still be one after the release.
    QTest::mousePress(control<QPushButton>("GloveBox"), Qt::LeftButton);
    ASSERT_EQ(gear.size(), 2);
    EXPECT_EQ(gear.at(1).at(0).toUInt(), 3u);
    EXPECT_EQ(view.at(0).at(0).toUInt(), 7u);
    ASSERT_EQ(trailer.size(), 2);
    EXPECT_EQ(trailer.at(0), (QList<QVariant>{1036u, true}));
    EXPECT_EQ(trailer.at(1), (QList<QVariant>{1036u, false}));
    ASSERT_EQ(ime.size(), 2);
    EXPECT_EQ(ime.at(1).at(1).toInt(), 0);
    ASSERT_EQ(action.size(), 1);  // on the press, before the release
    EXPECT_EQ(action.at(0).at(0).toInt(), 9);
    QTest::mouseRelease(control<QPushButton>("GloveBox"), Qt::LeftButton);
    EXPECT_EQ(action.size(), 1);
}

TEST_F(SimulationWindowTest, CombosRaiseTheirIndexAndTheGarageDoorFrame) {
    QSignalSpy jackknife(window.get(), &Simulation::sendjackkinfe);
    QSignalSpy menu(window.get(), &Simulation::sendVpmListEnabled);
    control<QComboBox>("Jackknifedetected")->setCurrentIndex(2);
    // QComboBox emits no index change when the index stays the same, hence a single jackknife
    // signal for two calls.
    control<QComboBox>("Jackknifedetected")->setCurrentIndex(2);  // current already: nothing
    control<QComboBox>("Vpm_Menu")->setCurrentIndex(1);
    ASSERT_EQ(jackknife.size(), 1);
    EXPECT_EQ(jackknife.at(0), (QList<QVariant>{1053u, 2u}));
    EXPECT_EQ(menu.at(0).at(0).toUInt(), 1u);

    control<QComboBox>("ChannelNumber")->setCurrentIndex(15);
    control<QComboBox>("AntennaStatus")->setCurrentIndex(9);
    // The fourth byte carries the channel in its high half and the action in its low half, the
    // fifth the antenna status. Channel 15 with action 0 gives 0xF0 and status 9 gives 0x09;
    // channel 3 with action 4 then gives 0x34.
    EXPECT_EQ(frames.back(), (Frame{0x09, 0x04, 0, 0xF0, 0x09, 0}));
    control<QComboBox>("ChannelNumber")->setCurrentIndex(3);
    control<QComboBox>("ExecutedAction")->setCurrentIndex(4);
    EXPECT_EQ(frames.back(), (Frame{0x09, 0x04, 0, 0x34, 0x09, 0}));
    control<QComboBox>("AntennaStatus")->setCurrentIndex(1);
    EXPECT_EQ(frames.back(), (Frame{0x09, 0x04, 0, 0x34, 0x01, 0}));
    // One frame for each of the five changes to channel, status and action; the jackknife and menu
    // choices above add none.
    EXPECT_EQ(frames.size(), 5u);
}

// What a start of the simulation wiring installs for the whole process (the
// stand-ins of the vehicle's modules, the camera manager following the
// gear, the feature list of the check boxes), undone when a test ends, so
// the tests after it in the same process start without them.
struct WiringUndone {
    // Being a destructor, this also runs when an ASSERT leaves the test early. Declare the object
    // first in a test, so that it is destroyed last, after the channel and the log capture.
    ~WiringUndone() {
        SetRvsServiceOpener(nullptr);
        vz::csm::LinChannelAdapter::getInstance().setSendObserver(nullptr);
        vz::csm::CameraMgrSim::instance().stopFollowingVehicleMotion();
        vz::csm::UninstallParkAssistModuleSim();
        vz::csm::UninstallCameraSystemSim();
        vz::csm::UninstallVehicleControlsSim();
        vz::csm::UninstallGarageDoorModuleSim();
        vz::csm::UninstallHeadUpDisplaySim();
        ForgetImeFeatures();
    }
};

TEST(SimulationWiring, ConnectsEverySignalAndEachStartOpensAWindow) {
    WiringUndone undone;
    talvo::test::PrepareCalibrationSettings();
    talvo::test::LogCapture log;
    // Init on the channel runs this opener and hands it the receive callback, so each Init makes a
    // new set of connections and a new window.
    SetRvsServiceOpener(
        [](IpcChannelRVSControl::ReceiveCallback callback) { CreateSimulationConnections(std::move(callback)); });
    IpcChannelRVSControl channel;
    channel.Init(nullptr);
    std::vector<std::string> lines;
    // The tag is 23 characters long; substr(24) drops it together with the one character that
    // follows it.
    for (const std::string& line : log.lines())
        if (line.rfind("[AppChannelAdapter_Win]", 0) == 0) lines.push_back(line.substr(24));
    // Order and repeats count: the general success line is expected twice, and an added or moved
    // connection message changes this list.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "onIMEFeatureUpdated", "android_user_action", "Theme applied",
                         "CreateSimulationConnections success", "CreateSimulationConnections success",
                         "jack_knife_result Connections success", "upa_alert_result Connections success",
                         "vpm_menu Connections success", "transparent_trailer Connections success",
                         "pedestrian_alert_result Connections success",
                         "trailer_list_visible_result Connections success", "UGDO Sim connect success"}));
    Simulation* first = LastSimulationWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());

    // A second start opens a second window; both reach the application.
    channel.Init(nullptr);
    Simulation* second = LastSimulationWindow();
    ASSERT_NE(second, first);
    log.clear();
    for (Simulation* window : {first, second}) {
        for (QCheckBox* box : window->findChildren<QCheckBox*>())
            if (box->text() == "Skewstep/Obliqa") box->click();
    }
    // The list's size is read once, after both clicks, and has to match the number logged for each
    // window.
    EXPECT_EQ(log.count("[CreateSimulationConnections] onIMEFeatureUpdated ime_feature_list , " +
                        std::to_string(ImeFeatureList().size())),
              2u);
    QPushButton* vehicleOff = nullptr;
    for (QPushButton* button : second->findChildren<QPushButton*>())
        if (button->text() == "VehicleOff") vehicleOff = button;
    ASSERT_NE(vehicleOff, nullptr);
    log.clear();
    QTest::mousePress(vehicleOff, Qt::LeftButton);
    // Checked before the release, so the press alone must have sent the message.
    EXPECT_TRUE(log.containsSubstring("5, 6, 0, 0"));
    QTest::mouseRelease(vehicleOff, Qt::LeftButton);

    SetRvsServiceOpener(nullptr);
    delete first;
    delete second;
}

// The UGDO tab is the garage-door remote module on the desktop: it lists each
// command the HMI sends the module, by name, and the answer chosen in its
// combo boxes reaches the HMI's LIN items.
TEST(SimulationWiring, TheUgdoTabListsTheHmisCommandsAndItsAnswerReachesTheHmi) {
    WiringUndone undone;
    using vz::csm::LIN_ANTENNA_STATUS;
    using vz::csm::LIN_EXECUTED_ACTION;
    using vz::csm::LIN_EXECUTED_CHANNEL_NUMBER;
    talvo::test::PrepareCalibrationSettings();
    SetRvsServiceOpener(
        [](IpcChannelRVSControl::ReceiveCallback callback) { CreateSimulationConnections(std::move(callback)); });
    IpcChannelRVSControl channel;
    channel.Init(nullptr);
    Simulation* window = LastSimulationWindow();
    ASSERT_NE(window, nullptr);
    auto* commands = window->findChild<QListWidget*>(QStringLiteral("mHmiCommands"));
    ASSERT_NE(commands, nullptr);

    // The first number picks the command and the second the channel: 1, 1 is listed as Program
    // Channel on Channel_1, and 5, 15 as Abort on AllChannels.
    vz::csm::LinChannelAdapter::getInstance().sendToLin(1, 1);
    vz::csm::LinChannelAdapter::getInstance().sendToLin(5, 15);
    // Keeps the event loop running until both rows are there, since they need not appear within
    // sendToLin itself.
    QTRY_COMPARE(commands->count(), 2);
    // Compares the end of the row only, which leaves the text in front of the command free.
    EXPECT_TRUE(commands->item(0)->text().endsWith(QStringLiteral("Program Channel, Channel_1")))
        << commands->item(0)->text().toStdString();
    EXPECT_TRUE(commands->item(1)->text().endsWith(QStringLiteral("Abort, AllChannels")))
        << commands->item(1)->text().toStdString();

    // The module's answer: programming channel 1.
    auto* action = window->findChild<QComboBox*>(QStringLiteral("ExecutedAction"));
    auto* number = window->findChild<QComboBox*>(QStringLiteral("ChannelNumber"));
    auto* status = window->findChild<QComboBox*>(QStringLiteral("AntennaStatus"));
    ASSERT_TRUE(action && number && status);
    // Each choice can send a frame of its own, so the items are read after the last one. By the
    // layout tested above, channel 1 with action 1 makes 0x11 and status 6 makes 0x06.
    action->setCurrentIndex(1);
    number->setCurrentIndex(1);
    status->setCurrentIndex(6);
    // Lets the main loop work off what the choices queued; reading the items earlier could still
    // give the old values.
    talvo::test::DrainMainLoop();
    EXPECT_EQ(static_cast<int>(LIN_EXECUTED_ACTION.value()), 1);
    EXPECT_EQ(static_cast<int>(LIN_EXECUTED_CHANNEL_NUMBER.value()), 1);
    EXPECT_EQ(static_cast<int>(LIN_ANTENNA_STATUS.value()), 6);

    // Taken off before the window is deleted, so that no later send is passed on towards a list
    // that is gone.
    vz::csm::LinChannelAdapter::getInstance().setSendObserver(nullptr);
    SetRvsServiceOpener(nullptr);
    delete window;
    // The LIN items outlive the test, so they go back to zero here; otherwise later tests would
    // start with 1, 1 and 6.
    LIN_EXECUTED_ACTION.set(static_cast<vz::csm::UGDOActn>(0));
    LIN_EXECUTED_CHANNEL_NUMBER.set(0);
    LIN_ANTENNA_STATUS.set(static_cast<vz::csm::UGDOAntSts>(0));
}

}  // namespace
