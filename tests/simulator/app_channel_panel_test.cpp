/*
 * Drives the panel through its own controls and checks that both directions end up in one list. A
 * message sent with the button or sendComposed reaches the constructor's callback, while showSent
 * only lists what the HMI sent, here from two threads. The panel is a tab of the shared simulation
 * window until it is deleted.
 */
#include "simulator/app_channel_panel.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QTabWidget>
#include <thread>
#include <vector>

#include "simulator/dev_simulation.h"
#include "support/calibration_setup.h"
#include "support/wait_for.h"

namespace {

using plix::AppChannelPanelWidget;
using Message = AppChannelPanelWidget::Message;

TEST(AppChannelPanelTest, SendsComposedMessagesAndShowsBothDirections) {
    talvo::test::PrepareCalibrationSettings();
    std::vector<Message> delivered;
    auto* panel = new AppChannelPanelWidget([&](const Message& message) {
        delivered.push_back(message);
    });
    plix::DevSimulation::instance()->addTab(QStringLiteral("App Channel - 52"), panel);

    // Picking a message type fills byte 0.
    auto* type = panel->findChild<QComboBox*>(QStringLiteral("MessageType"));
    ASSERT_NE(type, nullptr);
    type->setCurrentIndex(type->findData(19));
    panel->findChild<QPushButton*>(QStringLiteral("Send"))->click();
    EXPECT_EQ(delivered, (std::vector<Message>{{19, 0, 0, 0}}));

    panel->compose({3, 0, 0, 0});
    panel->sendComposed();
    panel->showSent({3, 0, 0, 0});
    std::thread other([panel] { panel->showSent({4, 2, 0, 0}); });
    // The join shows only that the call returned, so the wait below processes Qt events until all
    // four lines, two for each direction, are listed.
    other.join();
    EXPECT_TRUE(talvo::test::WaitFor([&] {
        QCoreApplication::processEvents();
        return panel->lines().size() == 4;
    }));
    EXPECT_EQ(panel->lines(), (QStringList{"Android -> HMI: [19, 0, 0, 0]", "Android -> HMI: [3, 0, 0, 0]",
                                           "HMI -> Android: [3, 0, 0, 0]", "HMI -> Android: [4, 2, 0, 0]"}));

    auto* tabs = plix::DevSimulation::instance()->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    const int index = tabs->indexOf(panel);
    ASSERT_GE(index, 0);
    EXPECT_EQ(tabs->tabText(index), QStringLiteral("App Channel - 52"));
    // The window outlives this test while the panel's callback refers to the local vector, so the
    // panel must go here; destroying a page also takes its tab away.
    delete panel;
    EXPECT_EQ(tabs->indexOf(panel), -1);
}

}  // namespace
