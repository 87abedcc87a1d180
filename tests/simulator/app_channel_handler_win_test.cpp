#include "simulator/app_channel_handler_win.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QKeyEvent>
#include <QTest>
#include <string>
#include <vector>

#include "simulator/android_keyboard_win.h"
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
    // The page's message: the first one Send hands on.
    Message send() {
        received.clear();
        control<QPushButton>("mPbSend")->click();
        return received.empty() ? Message{} : received.front();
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
        // The actual volume: its three fields, as the page shows them at start.
        {{"mRbVolData"}, {23, 10, 1, 1}},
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
    // The actual volume sends what its fields hold.
    check("mRbVolData");
    control<QSpinBox>("spinBox")->setValue(42);
    control<QSpinBox>("spinBox_2")->setValue(0);
    control<QSpinBox>("spinBox_3")->setValue(0);
    EXPECT_EQ(send(), (Message{23, 42, 0, 0}));
}

// The Android side's keyboard: the HMI's open request opens it and is
// acknowledged; its keys send characters (two bytes of a UTF-16 code unit, the
// high byte first), Backspace, Done and Hide; the HMI's close request hides it.
TEST_F(AppChannelHandlerWinTest, TheKeyboardOpensOnRequestAndSendsWhatTheAndroidKeyboardSends) {
    vz::AndroidKeyboard_Win* keyboard = panel->keyboard();
    ASSERT_NE(keyboard, nullptr);
    EXPECT_FALSE(keyboard->isVisible());
    panel->showSent({2, 1, 2, 0});  // opens the virtual controls, not the keyboard
    EXPECT_FALSE(keyboard->isVisible());
    EXPECT_TRUE(received.empty());

    panel->showSent({2, 1, 2, 7});
    EXPECT_TRUE(keyboard->isVisible());
    EXPECT_EQ(received, (std::vector<Message>{{26, 0, 0, 0}}));

    auto press = [&](const QString& caption) {
        for (QPushButton* key : keyboard->findChildren<QPushButton*>())
            if (key->text() == caption) {
                key->click();
                return;
            }
        ADD_FAILURE() << "no key " << caption.toStdString();
    };
    received.clear();
    press(QStringLiteral("z"));
    press(QStringLiteral("Shift"));
    press(QStringLiteral("Ü"));  // Shift shows the capitals
    press(QStringLiteral("r"));  // and lasts one key
    press(QStringLiteral("⌫"));
    press(QStringLiteral("Space"));
    press(QStringLiteral("Done"));
    EXPECT_EQ(received, (std::vector<Message>{{17, 1, 0, 'z'},
                                              {17, 1, 0, 0xDC},
                                              {17, 1, 0, 'r'},
                                              {25, 1, 0, 0},
                                              {17, 1, 0, ' '},
                                              {25, 0, 0, 0}}));

    // The computer's keyboard types too. A character beyond Latin-1 goes as
    // its code unit and one outside the basic plane as its two surrogates;
    // one with a code unit whose low byte is 0 cannot go (it would read as
    // the high byte alone).
    received.clear();
    for (const QString character : {QStringLiteral("Ж"), QStringLiteral("ā"), QStringLiteral("一")}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
        QCoreApplication::sendEvent(keyboard, &press);
    }
    keyboard->typeText(QString::fromUtf8("😊\xF0\x9F\x98\x80"));  // U+1F60A, U+1F600 (DE00)
    QTest::keyClick(keyboard, Qt::Key_Backspace);
    QTest::keyClick(keyboard, Qt::Key_Return);
    EXPECT_EQ(received, (std::vector<Message>{{17, 1, 0x04, 0x16},
                                              {17, 1, 0x01, 0x01},
                                              {17, 1, 0xD8, 0x3D},
                                              {17, 1, 0xDE, 0x0A},
                                              {25, 1, 0, 0},
                                              {25, 0, 0, 0}}));

    panel->showSent({2, 0, 2, 7});
    EXPECT_FALSE(keyboard->isVisible());

    panel->showSent({2, 1, 2, 7});
    received.clear();
    press(QStringLiteral("Hide"));
    EXPECT_FALSE(keyboard->isVisible());
    EXPECT_EQ(received, (std::vector<Message>{{25, 2, 0, 0}}));
}

// The "KeyBoard ScreenID" page: after its message, Open opens the keyboard
// of the type chosen as the Android side's own request would, with the
// acknowledgement; Close hides it with the hidden key.
TEST_F(AppChannelHandlerWinTest, TheKeyboardPageOpensAndHidesTheKeyboard) {
    vz::AndroidKeyboard_Win* keyboard = panel->keyboard();
    check("mRbKeyScreen");
    check("mRbKeyOpen");
    check("mRbNumeric");
    send();
    EXPECT_EQ(received, (std::vector<Message>{{65, 1, 2, 255}, {26, 0, 0, 0}}));
    EXPECT_TRUE(keyboard->isVisible());
    EXPECT_EQ(keyboard->type(), vz::AndroidKeyboard_Win::Numeric);
    QStringList captions;
    for (QPushButton* key : keyboard->findChildren<QPushButton*>(QStringLiteral("mPbCharacter")))
        captions << key->text();
    captions.sort();
    EXPECT_EQ(captions.join(QString()), QStringLiteral(".0123456789"));

    check("mRbKeyClose");
    send();
    EXPECT_EQ(received, (std::vector<Message>{{65, 0, 2, 255}, {25, 2, 0, 0}}));
    EXPECT_FALSE(keyboard->isVisible());
}

TEST_F(AppChannelHandlerWinTest, TheTabListsWhatTheHeadUnitAskedOfTheAndroidSide) {
    EXPECT_EQ(panel->requestsShown(), QStringList{});
    // The bar's gear over park assist: the settings' page 8, then the
    // controls and the park-assist application closed; the keyboard's
    // requests are answered by the keyboard, not listed; other messages are
    // no requests.
    for (const Message& message : {Message{2, 1, 3, 8}, Message{2, 0, 2, 0}, Message{2, 1, 2, 7},
                                   Message{2, 0, 1, 0}, Message{4, 1, 2, 3}, Message{2, 1}})
        panel->showSent(message);
    EXPECT_EQ(panel->requestsShown(),
              (QStringList{"close park assist", "close the controls", "open the settings, page 8"}));
    EXPECT_TRUE(control<QLabel>("mLblRequests")->text().startsWith("Asked by the head unit:"));
    // The newest few stay.
    for (int i = 0; i < 10; ++i) panel->showSent({2, 1, 9, 0});
    EXPECT_EQ(panel->requestsShown().size(), 6);
    EXPECT_EQ(panel->requestsShown().front(), "open application 9");
}

TEST_F(AppChannelHandlerWinTest, SendWithoutCallbackIsDropped) {
    vz::AppChannelHandler_Win empty(nullptr);
    talvo::test::LogCapture log;
    empty.findChild<QPushButton*>("mPbSend")->click();
    EXPECT_TRUE(log.contains("[AppChannelHandler_Win] No receive callback, message dropped"));
}

}  // namespace
