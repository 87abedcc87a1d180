#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <utility>
#include <vector>

#include "app/calibration/calibration_wrapper.h"
#include "app/thread_loop.h"
#include "simulator/dev_simulation.h"
#include "support/calibration_setup.h"
#include "support/log_capture.h"
#include "support/qt_window_tests.h"
#include "support/main_loop_runner.h"

using plix::DevSimPropertyWidget;
using plix::DevSimTabWidget;
using plix::DevSimulation;
using talvo::test::LogCapture;

namespace {

DevSimulation* Window() {
    talvo::test::PrepareCalibrationSettings();
    return DevSimulation::instance();
}

QString LabelText(DevSimTabWidget* tab, const QString& name) {
    auto* label = tab->findChild<QLabel*>(name);
    return label ? label->text() : QString("<no row>");
}

bool ThreadNamed(const QString& name) {
    for (const QString& task : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm("/proc/self/task/" + task + "/comm");
        if (comm.open(QIODevice::ReadOnly) && QString::fromUtf8(comm.readAll()).trimmed() == name) return true;
    }
    return false;
}

TEST(DevSimulation, OneWindowShownWithItsTickLoop) {
    DevSimulation* window = Window();
    EXPECT_EQ(DevSimulation::instance(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->parent(), nullptr);
    EXPECT_TRUE(talvo::test::WaitFor([]() { return ThreadNamed("QtTick"); }));
}

TEST(DevSimulation, TabsAreMadeOnceUnderTheirName) {
    DevSimulation* window = Window();
    DevSimTabWidget* tab = window->tab("First Tab");
    EXPECT_EQ(window->tab("First Tab"), tab);
    EXPECT_EQ(tab->property("name").toString(), "First Tab");
    auto* tabs = window->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    const int index = tabs->indexOf(tab);
    ASSERT_GE(index, 0);
    EXPECT_EQ(tabs->tabText(index), "First Tab");
}

TEST(DevSimulation, ShownValuesCountTheirShows) {
    DevSimulation* window = Window();
    window->showInt("Counts", "NUMBER", -5);
    DevSimTabWidget* tab = window->tab("Counts");
    EXPECT_EQ(LabelText(tab, "NUMBER"), "-5");
    window->showInt("Counts", "NUMBER", 6);
    EXPECT_EQ(LabelText(tab, "NUMBER"), "6 [Read Count 2]");
    window->showText("Counts", "NUMBER", "TRUE");
    EXPECT_EQ(LabelText(tab, "NUMBER"), "TRUE [Read Count 3]");
    tab->showValue("TEXT", "a");
    EXPECT_EQ(LabelText(tab, "TEXT"), "a");
}

TEST(DevSimulation, EventSenderGetsTheChosenEvent) {
    DevSimulation* window = Window();
    window->sendEvent(1);  // no sender yet: nothing happens
    std::vector<unsigned> sent;
    window->setEventSender([&sent](const unsigned& id) { sent.push_back(id); });
    window->sendEvent(21207);
    window->setEventSender(nullptr);
    EXPECT_EQ(sent, std::vector<unsigned>{21207});
}

TEST(DevSimPropertyWidget, UserMovesAreSignalledAndSetsAreNot) {
    Window();
    DevSimPropertyWidget row("BRIGHTNESS", 0, 65535, 7);
    EXPECT_EQ(row.objectName(), "BRIGHTNESS");
    EXPECT_EQ(row.slider()->value(), 7);
    EXPECT_TRUE(row.findChild<QLabel*>() != nullptr);
    std::vector<std::pair<QString, int>> signalled;
    QObject::connect(&row, &DevSimPropertyWidget::valueChanged,
                     [&signalled](const QString& name, int value) { signalled.emplace_back(name, value); });

    row.slider()->setValue(300);
    EXPECT_EQ(signalled, (std::vector<std::pair<QString, int>>{{"BRIGHTNESS", 300}}));

    row.setValue("BRIGHTNESS", 40);
    EXPECT_EQ(row.slider()->value(), 40);
    row.setValue("OTHER", 10);
    EXPECT_EQ(row.slider()->value(), 40);
    EXPECT_EQ(signalled.size(), 1u);

    QStringList texts;
    for (QLabel* label : row.findChildren<QLabel*>()) texts << label->text();
    EXPECT_EQ(texts, (QStringList{"BRIGHTNESS", "(40)", "0", "65535"}));
}

TEST(DevSimTabWidget, AddedRowsAreNamed) {
    DevSimTabWidget* tab = Window()->tab("Rows");
    auto* row = new DevSimPropertyWidget("LEVEL", 0, 63, 0);
    tab->addWidget("LEVEL", row);
    EXPECT_EQ(tab->findChild<DevSimPropertyWidget*>("LEVEL"), row);
}

// Calibration reads show on the "CALS" tab once the main loop has run.
class CalibrationReportTest : public talvo::test::CalibrationFolderTest {
protected:
    void SetUp() override {
        CalibrationFolderTest::SetUp();
        plix::InstallCalibrationReadReport();
    }
    void TearDown() override { plix::calibrations::SetReadObserver(nullptr); }

    static QString calsRow(const QString& name) { return LabelText(DevSimulation::instance()->tab("CALS"), name); }
};

TEST_F(CalibrationReportTest, EveryReadIsCountedOnTheCalsTab) {
    write("a.override", "COUNTRY_CODE:92\n");
    plix::CalibrationWrapper& calibrations = plix::CalibrationWrapper::instance();
    LogCapture capture;
    for (int i = 0; i < 3; ++i) calibrations.getEnum("COUNTRY_CODE");
    talvo::test::DrainMainLoop();
    EXPECT_EQ(capture.count("[CALW] Enum, COUNTRY_CODE, 92"), 3u);
    EXPECT_EQ(calsRow("COUNTRY_CODE"), "92 [Read Count 3]");
}

TEST_F(CalibrationReportTest, ValuesAreShownByKind) {
    write("a.override", "RVS_ON_HYSTERESIS:-1\nICC_FLAG:1\n");
    plix::CalibrationWrapper& calibrations = plix::CalibrationWrapper::instance();
    LogCapture capture;
    EXPECT_EQ(calibrations.getUnsignedInt("RVS_ON_HYSTERESIS"), 4294967295u);
    calibrations.getBool("ICC_FLAG");
    calibrations.getBool("ABSENT_FLAG");
    calibrations.getEnum("ABSENT_ENUM");
    talvo::test::DrainMainLoop();
    EXPECT_TRUE(capture.contains("[CALW] UnsignedInt, RVS_ON_HYSTERESIS, 4294967295"));
    EXPECT_EQ(calsRow("RVS_ON_HYSTERESIS"), "-1");
    EXPECT_EQ(calsRow("ICC_FLAG"), "TRUE");
    EXPECT_EQ(calsRow("ABSENT_FLAG"), "FALSE");
    EXPECT_EQ(calsRow("ABSENT_ENUM"), "0");
}

}  // namespace
