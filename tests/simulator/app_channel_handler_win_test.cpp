#include "simulator/app_channel_handler_win.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <string>
#include <vector>

#include "simulator/dev_simulation.h"
#include "support/calibration_setup.h"
#include "support/log_capture.h"

namespace {

using Message = std::vector<std::uint8_t>;

class AppChannelHandlerWinTest : public ::testing::Test {
protected:
    void SetUp() override {
        talvo::test::PrepareCalibrationSettings();
        plix::DevSimulation::instance();
        panel = std::make_unique<vz::AppChannelHandler_Win>([this](const std::uint8_t* data, std::uint16_t length) {
            received.emplace_back(data, data + length);
            return std::uint8_t{1};
        });
    }

    template <typename T>
    T* control(const char* name) {
        T* found = panel->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void check(const char* name) { control<QRadioButton>(name)->click(); }
    Message send() {
        received.clear();
        control<QPushButton>("mPbSend")->click();
        return received.size() == 1 ? received.front() : Message{};
    }

    std::unique_ptr<vz::AppChannelHandler_Win> panel;
    std::vector<Message> received;
};

TEST_F(AppChannelHandlerWinTest, EachPageComposesItsMessage) {
    EXPECT_EQ(send(), (Message{1, 255, 255, 0}));  // right after start: nothing chosen

    struct Case {
        std::vector<const char*> choices;
        Message sent;
    };
    const std::vector<Case> cases = {
        {{"mRbRecievedId", "mRbOpen", "mRbCamera"}, {1, 1, 0, 0}},
        {{"mRbClose", "mRbRearClimate"}, {1, 0, 6, 0}},
        {{"mRbLangBtn"}, {16, 255, 255, 255}},
        {{"mRbEnglish"}, {16, 0, 255, 255}},
        {{"mRbGLaSpanish"}, {16, 48, 255, 255}},
        {{"mRbInEnglish"}, {16, 99, 255, 255}},
        {{"mRbKeyScreen", "mRbKeyClose"}, {65, 0, 255, 255}},
        {{"mRbKeyOpen", "mRbDwl"}, {65, 1, 6, 255}},
        {{"mRbVolBarSetup"}, {22, 63, 99, 63}},
        {{"mRbVolData"}, {0, 255, 255, 255}},
        {{"mRbFlyout", "mRbDisableFlyout"}, {19, 1, 255, 255}},
        {{"mRbAmbientLightingScreen", "mRbAmbientLightingStyleType_1"}, {48, 19, 0, 0}},
        {{"mRbAmbientLightingScreenLoading_1"}, {48, 19, 0, 0}},
        {{"mRbThemeId"}, {21, 255, 0, 0}},
        // A choice made earlier is kept across page changes.
        {{"mRbRecievedId"}, {1, 0, 6, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choices.front());
        for (const char* choice : c.choices) check(choice);
        EXPECT_EQ(send(), c.sent);
    }
}

TEST_F(AppChannelHandlerWinTest, FieldsAreUnsignedTextCutToEightBits) {
    check("mRbThemeId");
    check("mRbDynamic");
    auto* byte2 = control<QLineEdit>("mLeThemeValue1");
    auto* byte3 = control<QLineEdit>("mLeThemeValue2");
    const std::vector<std::pair<std::pair<const char*, const char*>, Message>> cases = {
        {{"1", "2"}, {21, 1, 1, 2}},
        {{"300", ""}, {21, 1, 44, 0}},
        {{"x", "-1"}, {21, 1, 0, 0}},
    };
    for (const auto& [fields, sent] : cases) {
        byte2->setText(fields.first);
        byte3->setText(fields.second);
        EXPECT_EQ(send(), sent);
    }
    check("mRbAmbientLightingScreen");
    check("mRbAmbientLightingScreenLoading_1");
    control<QSpinBox>("mLeColorValue1")->setValue(127);
    EXPECT_EQ(send(), (Message{48, 19, 127, 0}));
}

TEST_F(AppChannelHandlerWinTest, SendWithoutCallbackIsDropped) {
    vz::AppChannelHandler_Win empty(nullptr);
    talvo::test::LogCapture log;
    empty.findChild<QPushButton*>("mPbSend")->click();
    EXPECT_TRUE(log.contains("[AppChannelHandler_Win] No receive callback, message dropped"));
}

}  // namespace
