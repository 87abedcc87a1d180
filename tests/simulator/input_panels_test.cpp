/*
 * Drives the simulator's input panels through their real Qt controls and checks what reaches the
 * other side. Clicks on the key panel travel synchronously to callbacks registered through a
 * KeysDispatcherClient, which the fixture stores as tuples for each test to compare and clear.
 * Further tests check that starting a client opens the panel's tab, and that feature check boxes
 * update one shared list whose full content goes to the listener after each click. Callbacks, the
 * tab opener and the feature list outlive a single test, so the tests reset them.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <memory>
#include <mutex>
#include <tuple>
#include <vector>

#include "platform/keys_dispatcher_client.h"
#include "simulator/dev_simulation.h"
#include "simulator/ime_features.h"
#include "simulator/key_dispatcher_handler.h"
#include "simulator/simulation_window.h"
#include "support/calibration_setup.h"
#include "support/log_capture.h"
#include "vehicle/link/ime_client.h"

namespace {

using Event = std::tuple<int, int, int, int, int>;  // Keycode, Action, Steps, Spare, Rotary

class KeyDispatcherPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        talvo::test::PrepareCalibrationSettings();
        plix::DevSimulation::instance();  // the application the panel needs
        panel = std::make_unique<vz::KeyDispatcherHandler>();
        vz::kd::KeysDispatcherClient client;
        // Registered with an empty key list. The registration outlasts the local client, which is
        // gone when SetUp returns, so events keep arriving here during the test.
        client.registerCallback({}, [this](const vz::kd::KeyEvent& e) {
            events.emplace_back(e.Keycode, e.Action, e.Steps, e.Spare, e.Rotary);
            return 0;
        }, true);
        client.registerTouchControlCallback([this](bool enabled, std::int32_t reason) {
            touches.emplace_back(enabled, reason);
            return 0;
        });
    }
    // Both callbacks capture this fixture, so they must be removed before it is destroyed; a later
    // key would otherwise write into dead vectors.
    void TearDown() override {
        vz::kd::KeysDispatcherClient client;
        client.registerCallback({}, nullptr, true);
        client.registerTouchControlCallback(nullptr);
    }

    template <typename T>
    T* control(const char* name) {
        // The lookup needs both the object name and the widget type to match; a button of the
        // right name but another class also gives nullptr.
        T* found = panel->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Hands over the events and leaves the vector empty, so each check sees only what came since
    // the previous one.
    std::vector<Event> take() { return std::exchange(events, {}); }

    std::unique_ptr<vz::KeyDispatcherHandler> panel;
    std::vector<Event> events;
    std::vector<std::pair<bool, int>> touches;
};

TEST_F(KeyDispatcherPanelTest, ButtonsSendOneKeyEventEach) {
    // Enter is split over two buttons with the same key code 23: Action 1 for the press, 0 for the
    // release. The arrows send a single event with Action 0.
    const std::pair<const char*, Event> buttons[] = {
        {"mPbUp", {280, 0, 0, 0, 0}},          {"mPbDown", {281, 0, 0, 0, 0}},
        {"mPbLeft", {282, 0, 0, 0, 0}},        {"mPbRight", {283, 0, 0, 0, 0}},
        {"mPbEnterPress", {23, 1, 0, 0, 0}},   {"mPbEnterRelease", {23, 0, 0, 0, 0}},
    };
    for (const auto& [name, event] : buttons) {
        SCOPED_TRACE(name);
        control<QPushButton>(name)->click();
        EXPECT_EQ(take(), std::vector<Event>{event});
    }
}

// Each click sends the clicked key alone: never the key chosen before it,
// and the chosen key again when it is clicked again.
TEST_F(KeyDispatcherPanelTest, EachHardKeyClickSendsThatKeyOnce) {
    // mRbKeyBack stands twice in a row on purpose: a click on a radio button already checked
    // changes no state, so a panel that reacted to state changes alone would send nothing the
    // second time.
    const std::pair<const char*, int> clicks[] = {
        {"mRbKeyHome", 3},  {"mRbKeyBack", 4},      {"mRbKeyBack", 4},
        {"mRbAudio", 188},  {"mRbPower", 26},  // not subscribed, delivered all the same
        {"mRbKeyLongPower", 82}, {"mRbNaivigation", 189}, {"mRbPhoneKey", 190},
    };
    for (const auto& [name, key] : clicks) {
        SCOPED_TRACE(name);
        control<QRadioButton>(name)->click();
        EXPECT_EQ(take(), (std::vector<Event>{{key, 0, 0, 0, 0}}));
        EXPECT_TRUE(control<QRadioButton>(name)->isChecked()) << "shown as the key pressed last";
    }
}

TEST_F(KeyDispatcherPanelTest, RotaryBoxSendsItsNewValue) {
    auto* steps = control<QSpinBox>("mSbRotarySteps");
    steps->stepUp();
    steps->stepUp();
    steps->stepUp();
    steps->stepDown();
    // Steps carries the box's new value, not the difference: going down from 3 sends 2, not -1.
    EXPECT_EQ(take(), (std::vector<Event>{{10, -1, 1, 0, 1}, {10, -1, 2, 0, 1}, {10, -1, 3, 0, 1}, {10, -1, 2, 0, 1}}));
    // The top is 127: the application reads the low 8 bits as a signed count.
    steps->setValue(128);
    // The spin box limits 128 to its maximum, so the jump from 2 arrives as one event with 127.
    EXPECT_EQ(take(), (std::vector<Event>{{10, -1, 127, 0, 1}}));
    steps->stepUp();  // at the bound: no change, nothing sent
    steps->setValue(-128);
    // Discards the event of the jump to the lower end, so the check below sees only what stepDown
    // sends there.
    take();
    steps->stepDown();
    EXPECT_TRUE(take().empty());
}

TEST_F(KeyDispatcherPanelTest, ControlsUsedBeforeRegistrationAreDropped) {
    vz::kd::KeysDispatcherClient client;
    // Undoes the registration made in SetUp, which brings the panel to the state before any client
    // registered.
    client.registerCallback({}, nullptr, true);
    client.registerTouchControlCallback(nullptr);
    talvo::test::LogCapture log;
    control<QPushButton>("mPbUp")->click();
    control<QPushButton>("mPbSend")->click();
    EXPECT_TRUE(log.contains("[KeyDispatcherHandler] No key callback registered, key dropped, 280"));
    EXPECT_TRUE(log.contains("[KeyDispatcherHandler] No touch-control callback registered, message dropped"));
}

TEST_F(KeyDispatcherPanelTest, SendReportsTheTouchOptionsAndPagesSendNothing) {
    control<QRadioButton>("mRbTouchInput")->click();
    control<QRadioButton>("mRbMfcKeys")->click();
    EXPECT_TRUE(take().empty());
    auto* disable = control<QRadioButton>("mRbDisableTouch");
    auto* reason = control<QRadioButton>("mRbTrnsState");
    auto* send = control<QPushButton>("mPbSend");
    send->click();
    disable->click();
    send->click();
    reason->click();
    send->click();
    disable->click();
    send->click();
    // Traced by send: nothing chosen gives enabled with reason 0; disabling gives false, 0;
    // choosing the reason gives false, 1; the second click on mRbDisableTouch switches it off
    // again, so touch is enabled while the reason stays 1.
    EXPECT_EQ(touches, (std::vector<std::pair<bool, int>>{{true, 0}, {false, 0}, {false, 1}, {true, 1}}));
    EXPECT_TRUE(take().empty());
}

TEST(KeyDispatcherPanelTab, ClientStartOpensTheTab) {
    talvo::test::PrepareCalibrationSettings();
    InstallKeyDispatcherPanel();
    QTabWidget* tabs = plix::DevSimulation::instance()->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    // Tab indexes start at 0, so the count before the start is also the index of the tab added by
    // it.
    const int before = tabs->count();
    vz::kd::KeysDispatcherClient client;
    EXPECT_EQ(client.start(), 0);
    ASSERT_EQ(tabs->count(), before + 1);
    EXPECT_EQ(tabs->tabText(before), "Key Dispatcher");
    EXPECT_NE(qobject_cast<vz::KeyDispatcherHandler*>(tabs->widget(before)), nullptr);
    // The opener is shared by the whole process; cleared here so that a client started in a later
    // test opens no tab.
    vz::kd::SetPanelOpener(nullptr);
}

struct FeatureRecorder : vz::ime::IImeEventListener {
    void onImeFeatureUpdated(const std::vector<vz::ime::ImeFeature>& features) override {
        std::lock_guard<std::mutex> lock(mutex);
        // A new entry is opened for each update, so even an update without features would be
        // recorded, as an empty list.
        lists.emplace_back();
        for (const auto& f : features) lists.back().emplace_back(f.id, f.status);
    }
    std::mutex mutex;
    std::vector<std::vector<std::pair<int, int>>> lists;
};

TEST(ImeFeatureListTest, CheckBoxesKeepTheFeatureListAndHandItToTheListener) {
    talvo::test::PrepareCalibrationSettings();
    ForgetImeFeatures();
    plix::DevSimulation::instance();
    talvo::test::LogCapture log;
    auto listener = std::make_shared<FeatureRecorder>();
    vz::ime::ImeClientManagerImpl& manager = vz::ime::ImeClientManagerImpl::instance();
    manager.setListener(listener);
    Simulation window;
    QCheckBox* feature2 = nullptr;
    QCheckBox* skewstep = nullptr;
    for (QCheckBox* box : window.findChildren<QCheckBox*>()) {
        if (box->text() == "Feature2") feature2 = box;
        if (box->text() == "Skewstep/Obliqa") skewstep = box;
    }
    // The window is also the context object, so the connection ends with it. The lambda forwards
    // to the free function of the same name, which keeps the list.
    QObject::connect(&window, &Simulation::onIMEFeatureUpdated, &window,
                     [](quint8 id, quint16 status) { onIMEFeatureUpdated(id, status); });
    ASSERT_NE(feature2, nullptr);
    ASSERT_NE(skewstep, nullptr);
    feature2->click();
    skewstep->click();
    feature2->click();
    // The list is flat, id then status. Feature2 (64) was switched on and off again: it keeps its
    // place with status 0 rather than being removed.
    EXPECT_EQ(ImeFeatureList(), (std::vector<std::uint8_t>{64, 0, 68, 1}));
    EXPECT_EQ(listener->lists, (std::vector<std::vector<std::pair<int, int>>>{
                                   {{64, 1}}, {{64, 1}, {68, 1}}, {{64, 0}, {68, 1}}}));
    // The 4 is the length of the flat list in bytes, two for each of the two features.
    EXPECT_TRUE(log.contains("[CreateSimulationConnections] onIMEFeatureUpdated ime_feature_list , 4"));
    manager.shutdown();
}

}  // namespace
