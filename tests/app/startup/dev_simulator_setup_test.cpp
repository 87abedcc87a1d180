#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>
#include <string>
#include <thread>
#include <vector>

#include "app/startup/dev_simulator_setup.h"
#include "app/store/shared_bindables.h"
#include "app/thread_loop.h"
#include "simulator/dev_simulation.h"
#include "simulator/simulation_window.h"
#include "simulator/simulation_wiring.h"
#include "support/wait_for.h"
#include "vehicle/link/rvs_lin_adapters.h"
#include "statechart/runtime/null_system_zerm.h"
#include "vehicle/link/app_channel_handler.h"
#include "statechart/runtime/system_model.h"
#include "support/calibration_setup.h"
#include "support/log_capture.h"
#include "support/qt_window_tests.h"
#include "widgets/critical_issue.h"

using plix::DevSimPropertyWidget;
using plix::DevSimulation;
using Message = std::vector<std::uint8_t>;

namespace {

// The start-up step runs once per process, as in the program.
DevSimulation* SetUpSimulator() {
    static DevSimulation* const window = []() {
        talvo::test::PrepareCalibrationSettings();
        SetupDevSimulator(0, nullptr);
        return DevSimulation::instance();
    }();
    return window;
}

DevSimPropertyWidget* Row(const char* tab, const char* name) {
    return SetUpSimulator()->getTab(tab)->findChild<DevSimPropertyWidget*>(name);
}

TEST(SetupDevSimulator, TitlesTheWindow) {
    EXPECT_EQ(SetUpSimulator()->windowTitle(), "Talvos Development Simulator");
}

TEST(SetupDevSimulator, BrightnessSliderAndDataFollowEachOther) {
    DevSimPropertyWidget* row = Row("IPC Messages", "BRIGHTNESS");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->slider()->minimum(), 0);
    EXPECT_EQ(row->slider()->maximum(), 65535);

    row->slider()->setValue(300);
    EXPECT_EQ(DisplayBrightness.value(), 300);

    DisplayBrightness.set(40);
    EXPECT_EQ(row->slider()->value(), 40);

    // A set on another thread reaches the slider through the GUI thread.
    std::thread([]() { DisplayBrightness.set(77); }).join();
    EXPECT_TRUE(talvo::test::WaitFor([row]() {
        QCoreApplication::processEvents();
        return row->slider()->value() == 77;
    }));
}

// Each row says in words what it sets; the item's name is its tool tip.
TEST(SetupDevSimulator, VolumeKnobRowsStartAtTheirItems) {
    struct Expected {
        const char* name;
        int maximum;
        plix::Bindable<unsigned char>* data;
        const char* words;
    };
    const std::vector<Expected> rows = {
        {"Data_VOLUME_KNOB_MAX_VOLUME_SCALE_INFO", 63, &Data_VOLUME_KNOB_MAX_VOLUME_SCALE_INFO,
         "Scale: steps of the volume"},
        {"Data_VOLUME_KNOB_MINIMUM_VOLUME_CAP_INFO", 100, &Data_VOLUME_KNOB_MINIMUM_VOLUME_CAP_INFO,
         "Lowest step shown"},
        {"Data_VOLUME_KNOB_MAXIMUM_VOLUME_CAP_INFO", 63, &Data_VOLUME_KNOB_MAXIMUM_VOLUME_CAP_INFO,
         "Highest step shown (sets the bar's limits)"},
        {"Data_VOLUME_KNOB_CURRENT_VOLUME_INFO", 63, &Data_VOLUME_KNOB_CURRENT_VOLUME_INFO, "Volume: its step"},
        {"Data_VOLUME_KNOB_VOLUME_STATUS_INFO", 1, &Data_VOLUME_KNOB_VOLUME_STATUS_INFO, "Muted (1) or sound on (0)"},
    };
    const auto added = SetUpSimulator()->getTab("Volume Knob")->findChildren<DevSimPropertyWidget*>();
    ASSERT_EQ(added.size(), static_cast<int>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        DevSimPropertyWidget* row = added.at(static_cast<int>(i));
        EXPECT_EQ(row->name(), rows[i].name);
        EXPECT_EQ(row->words(), rows[i].words);
        EXPECT_EQ(row->slider()->value(), 0) << rows[i].name;
        EXPECT_EQ(row->slider()->maximum(), rows[i].maximum) << rows[i].name;
        EXPECT_EQ(rows[i].data->value(), 0) << rows[i].name;
    }
    DevSimPropertyWidget* current = Row("Volume Knob", "Data_VOLUME_KNOB_CURRENT_VOLUME_INFO");
    current->slider()->setValue(12);
    EXPECT_EQ(Data_VOLUME_KNOB_CURRENT_VOLUME_INFO.value(), 12);
    // A value above the row's maximum is shown clamped and never written back.
    Data_VOLUME_KNOB_CURRENT_VOLUME_INFO.set(80);
    EXPECT_EQ(current->slider()->value(), 63);
    EXPECT_EQ(Data_VOLUME_KNOB_CURRENT_VOLUME_INFO.value(), 80);
    Data_VOLUME_KNOB_CURRENT_VOLUME_INFO.set(0);
}

// Records the event ids that the system model logs through its listener.
class EventLog : public NullSystemZerm {
public:
    std::vector<std::string> texts;

    void logModelText(const char* text) override { texts.emplace_back(text); }
};

TEST(SetupDevSimulator, ChosenEventsGoToTheStatechartModel) {
    DevSimulation* window = SetUpSimulator();
    EventLog log;
    GetSystemModel().setListener(&log);
    window->fireEvent("evChosen", 21207);
    GetSystemModel().setListener(nullptr);
    EXPECT_EQ(log.texts, std::vector<std::string>{"21207"});
}

// The camera simulation window that a start of the rear-vision channel
// opens takes the place stored for it (beside the host window in the
// sample), not the screen's corner.
TEST(SetupDevSimulator, TheCameraSimulationWindowTakesItsStoredPlace) {
    SetUpSimulator();
    const QRect stored(200, 40, 570, 546);
    QSettings("HmiApp.ini", QSettings::IniFormat).setValue("Window_Simulation_Geometry", stored);
    IpcChannelRVSControl channel;
    channel.Init(nullptr);
    Simulation* window = LastSimulationWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(talvo::test::WaitFor([&] {
        QCoreApplication::processEvents();
        return window->geometry() == stored;
    }));
    channel.unInit();
    delete window;
}

// With no place stored it opens beside the host window, once the host shows.
TEST(SetupDevSimulator, TheCameraSimulationWindowOpensBesideTheHostWithoutAStoredPlace) {
    SetUpSimulator();
    QSettings("HmiApp.ini", QSettings::IniFormat).remove("Window_Simulation_Geometry");
    QWidget host;
    host.setGeometry(0, 0, 100, 100);
    SetCriticalConsoleHost(&host);
    IpcChannelRVSControl channel;
    channel.Init(nullptr);
    Simulation* window = LastSimulationWindow();
    ASSERT_NE(window, nullptr);
    QTimer::singleShot(600, &host, [&host] { host.show(); });
    // It opens where the window system puts it, over the host's corner, and
    // moves clear of the host once the host shows.
    window->move(host.pos());
    EXPECT_TRUE(talvo::test::WaitFor([&] {
        QCoreApplication::processEvents();
        return host.isVisible() && !window->frameGeometry().intersects(host.frameGeometry());
    })) << window->frameGeometry().x() << "," << window->frameGeometry().y();
    SetCriticalConsoleHost(nullptr);
    channel.unInit();
    delete window;
}

TEST(AddSimulatorSlider, KeepsTheBitsThatFitTheItem) {
    static plix::Bindable<unsigned char> narrow;
    static plix::Bindable<unsigned short> wide;
    plix::DevSimTabWidget* tab = SetUpSimulator()->getTab("Widths");
    AddSimulatorSlider(tab, "NARROW", 0, 1000, narrow);
    AddSimulatorSlider(tab, "WIDE", 0, 100000, wide);

    tab->findChild<DevSimPropertyWidget*>("NARROW")->slider()->setValue(300);
    EXPECT_EQ(narrow.value(), 44);
    tab->findChild<DevSimPropertyWidget*>("WIDE")->slider()->setValue(70000);
    EXPECT_EQ(wide.value(), 4464);
}

// The channel object: its panel is a tab of its own, and what it sends is logged.
TEST(AppChannelHandlerTest, EachChannelOwnsItsTabAndLogsWhatItSends) {
    talvo::test::PrepareCalibrationSettings();
    InstallAppChannelPanel();
    auto* tabs = plix::DevSimulation::instance()->findChild<QTabWidget*>("mTabWidget");
    const int before = tabs->count();
    std::vector<Message> received;
    auto receive = [&received](const std::uint8_t* data, std::uint16_t length) {
        received.emplace_back(data, data + length);
        return std::uint8_t{1};
    };
    {
        // A newer channel made before the older one goes: each removes only its own tab.
        auto first = std::make_unique<vz::AppChannelHandler>(receive, 52);
        auto second = std::make_unique<vz::AppChannelHandler>(receive, 52);
        ASSERT_EQ(tabs->count(), before + 2);
        EXPECT_EQ(tabs->tabText(before), "App Channel - 52");
        QWidget* newest = tabs->widget(before + 1);
        first.reset();
        ASSERT_EQ(tabs->count(), before + 1);
        EXPECT_EQ(tabs->widget(before), newest);
        newest->findChild<QPushButton*>("mPbSend")->click();
        EXPECT_EQ(received, (std::vector<Message>{{1, 255, 255, 0}}));

        talvo::test::LogCapture log;
        const std::vector<Message> sent = {{18, 1, 5, 0}, {67, 1, 65, 0}, {69, 7, 1, 0}, {2, 1, 5, 0}, {}, {18, 1}};
        for (const Message& message : sent) EXPECT_TRUE(second->sendMessage(message));
        std::vector<std::string> logged;  // the channel's lines (threads may log meanwhile)
        for (const std::string& line : log.lines())
            if (line.rfind("[ThreadLoop]", 0) != 0) logged.push_back(line);
        EXPECT_EQ(logged, (std::vector<std::string>{
                                   "[ThemesSendID] AppID, 1, Acknowledgemnt, 5",
                                   "[KeyBoardInPut] InputKey, *, Length, 1",
                                   "[KeyBoardInput] InputSpecial Key , 7, Long/Short Press , 1",
                                   "[AppChannel] Message shorter than 4 bytes not logged, length, 2",
                               }));
    }
    EXPECT_EQ(tabs->count(), before);
    vz::SetAppChannelPanelFactory(nullptr);
}

}  // namespace
