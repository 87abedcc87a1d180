// Typing on the sample, end to end: the application root, the view-manager
// chart and the Qt renderer on the sample project, with the simulator's app
// channel panel as the Android side. A tap on an auxiliary switch's name (a
// garage-door remote's) asks for the keyboard; the simulator's keyboard opens
// and acknowledges, the naming screen shows what is typed (a letter deleted,
// non-ASCII included), a tap on its field asks again for the keyboard hidden
// meanwhile, the computer's Left and Right move the field's cursor, and Done
// stores the name and leads back to the switch's edit screen (the remote's
// options).

#include <QApplication>
#include <QKeyEvent>

#include "simulator/app_channel_panel.h"
#include "hmi/channels/rtos_handler.h"
#include "hmi/controller/zerm_services.h"
#include "sample_controls_fixture.h"
#include "services/android_keyboard_handler.h"
#include "services/aux_persistant_data_handler.h"
#include "services/hmi_services.h"
#include "simulator/android_keyboard_win.h"
#include "vehicle/link/app_channel_adapter.h"
#include "vehicle/link/app_channel_messages.h"
#include "vehicle/link/image_display_desktop.h"
#include "widgets/edit_text_widget.h"
#include "widgets/label_widget.h"

namespace {

class SampleKeyboardEndToEnd : public SampleServicesEndToEnd {
protected:
    void SetUp() override {
        SampleServicesEndToEnd::SetUp();
        if (HasFatalFailure()) return;
        savedName = Data_VIRTUAL_CONTROLS_UPDATED_AUX1_NAME.value();
        // The edit page's name as the tests before left it: opening a
        // switch's edit page writes the switch's name there.
        savedEditName = AuxNameEditText.value();
        // The app channel's peer is the simulator's panel, as the program's
        // start-up makes it; its keyboard opens over this renderer's display.
        SetDisplayWindowLookup([this](int index) { return renderer.displayWidget(static_cast<quint64>(index)); });
        InstallAppChannelPanel();
        vz::csm::AppChannelAdapter::getInstance().init(&vz::csm::RtosHandler::handleAndroidMessage);
    }
    void TearDown() override {
        vz::csm::AppChannelAdapter::getInstance().unInit();
        vz::SetAppChannelPanelFactory(nullptr);
        SetDisplayWindowLookup(nullptr);
        settleAll();
        Data_VIRTUAL_CONTROLS_UPDATED_AUX1_NAME.set(savedName);
        AuxNameEditText.set(savedEditName);
        vz::csm::HmiServices::instance().auxStore().updateAuxReminder();
        KEYBOARD_AVAILABILITY_STATUS.set(false);
        SampleServicesEndToEnd::TearDown();
    }

    // The Android side's keyboard: a window of the simulator's app channel panel.
    static vz::AndroidKeyboard_Win* keyboard() {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<vz::AndroidKeyboard_Win*>(window)) return found;
        return nullptr;
    }
    // The text of a label or an edit field.
    std::string textOf(const char* screen, const char* widget) {
        const QString screenName = QString::fromLatin1(screen), name = QString::fromLatin1(widget);
        if (auto* label = widgetOf<vz_widgets::LabelWidget>(screenName, name)) return label->text().toStdString();
        if (auto* edit = widgetOf<vz_widgets::EditTextWidget>(screenName, name)) return edit->text().toStdString();
        return std::string("no ") + widget;
    }

    // Hidden, the keyboard comes back with a tap on the name field, given as
    // a pointer gives it: to whatever lies topmost there.
    void tapFieldWithTheKeyboardHidden(vz::AndroidKeyboard_Win* typing, const char* screen, const char* field) {
        typing->hideKeyboard();
        settleAll();
        ASSERT_FALSE(typing->isVisible());
        auto* edit = widgetOf<QWidget>(QString::fromLatin1(screen), QString::fromLatin1(field));
        ASSERT_NE(edit, nullptr);
        QWidget* display = renderer.displayWidget(0);
        QWidget* top = display->childAt(edit->mapTo(display, edit->rect().center()));
        ASSERT_NE(top, nullptr);
        Tap(top);
        settleAll();
        EXPECT_TRUE(typing->isVisible()) << "a tap on the name field asks for the keyboard";
    }

    std::string savedName, savedEditName;
};

TEST_F(SampleKeyboardEndToEnd, AnAuxiliarySwitchIsNamedOnTheSimulatorsKeyboard) {
    openAuxiliarySwitches();
    if (HasFatalFailure()) return;
    tap("vc_aux_switches", "btn_aux_edit_1");
    ASSERT_TRUE(Shown("6134"));
    // The edit screen draws its grid of sixteen icons and greys its name
    // field by the state the logic sets.
    RhmiWidget::Screen* edit = screenNamed(QStringLiteral("vc_aux_edit"));
    ASSERT_NE(edit, nullptr);
    auto* icons = edit->dynamicListAdapters.value(QStringLiteral("6134_aux_edit_list"));
    ASSERT_NE(icons, nullptr);
    EXPECT_EQ(icons->rowCount(), 4u);
    EXPECT_EQ(renderer.setStateSelector("dyn_lbl_aux_edit", 1), 0);

    tap("vc_aux_edit", "img_text_box");
    vz::AndroidKeyboard_Win* typing = keyboard();
    ASSERT_NE(typing, nullptr);
    EXPECT_TRUE(typing->isVisible()) << "the HMI asked for the keyboard";
    EXPECT_TRUE(KEYBOARD_AVAILABILITY_STATUS.value()) << "the opening was acknowledged";
    ASSERT_TRUE(Shown("6136")) << "the naming screen follows the acknowledgement";
    EXPECT_EQ(textOf("vc_aux_name", "dyn_lbl_aux_edit1"), "AUX 1");
    tapFieldWithTheKeyboardHidden(typing, "vc_aux_name", "dyn_lbl_aux_edit1");

    // The name is typed anew: the five letters of the old one deleted.
    for (int k = 0; k < 5; ++k) typing->backspace();
    typing->typeText(QString::fromUtf8("Wincz"));
    typing->backspace();
    typing->typeText(QString::fromUtf8("h Ölß"));
    settleAll();
    EXPECT_EQ(textOf("vc_aux_name", "dyn_lbl_aux_edit1"), "Winch Ölß");
    // The computer's Left and Right, typed into the keyboard's window, move
    // the field's cursor: what is typed next goes in there.
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Right}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(typing, &press);
    }
    typing->typeText(QString::fromUtf8("-"));
    settleAll();
    EXPECT_EQ(textOf("vc_aux_name", "dyn_lbl_aux_edit1"), "Winch -Ölß");

    typing->done();
    settleAll();
    EXPECT_TRUE(Shown("6134")) << "Done leads back to the edit screen";
    EXPECT_FALSE(Shown("6136"));
    EXPECT_FALSE(typing->isVisible()) << "the HMI closed the keyboard";
    EXPECT_FALSE(KEYBOARD_AVAILABILITY_STATUS.value());
    EXPECT_EQ(Data_VIRTUAL_CONTROLS_UPDATED_AUX1_NAME.value(), "Winch -Ölß");
    EXPECT_EQ(vz::csm::HmiServices::instance().auxStore().mAuxInfo.at(0).name, "Winch -Ölß") << "stored";
    EXPECT_EQ(textOf("vc_aux_edit", "dyn_lbl_aux_edit"), "Winch -Ölß");
}

// A remote's name page starts from its name and counts the characters left;
// a tap on its field asks for the keyboard; the typed name replaces it in the
// store and in the options' title. Neither page puts a fault into the
// critical-issue console.
TEST_F(SampleKeyboardEndToEnd, AGarageDoorRemoteIsRenamedOnTheSimulatorsKeyboard) {
    SampleRemote remote;
    const auto faults = [] { return talvo::test::ConsoleText().count(QStringLiteral("Widget not found")); };
    const int faultsBefore = faults();
    openFirstRemotesOptions();
    EXPECT_EQ(textOf("vc_remote_options", "virtualcontrols_1_5_6_OptionsTitle_csm"), "Remote 1 options");

    tap("vc_remote_options", "btn_remote_name");
    vz::AndroidKeyboard_Win* typing = keyboard();
    ASSERT_NE(typing, nullptr);
    EXPECT_TRUE(typing->isVisible()) << "the HMI asked for the keyboard";
    ASSERT_TRUE(Shown("6041")) << "the name page follows the acknowledgement";
    EXPECT_EQ(textOf("vc_remote_name", "dyn_lbl_ugdo_edit1"), "Remote 1");
    EXPECT_EQ(textOf("vc_remote_name", "virtualcontrols_1_5_6_1_OptionCharCount_csm"), "32 characters");

    tapFieldWithTheKeyboardHidden(typing, "vc_remote_name", "dyn_lbl_ugdo_edit1");

    for (int k = 0; k < 8; ++k) typing->backspace();
    typing->typeText(QString::fromUtf8("Garáge"));
    settleAll();
    EXPECT_EQ(textOf("vc_remote_name", "dyn_lbl_ugdo_edit1"), "Garáge");
    EXPECT_EQ(textOf("vc_remote_name", "virtualcontrols_1_5_6_1_OptionCharCount_csm"), "34 characters");

    typing->done();
    settleAll();
    EXPECT_TRUE(Shown("6035")) << "Done leads back to the options";
    EXPECT_FALSE(Shown("6041"));
    EXPECT_FALSE(typing->isVisible()) << "the HMI closed the keyboard";
    EXPECT_EQ(remote.store.getRemoteInfo(0).getRemoteName(), "Garáge") << "stored";
    EXPECT_EQ(textOf("vc_remote_options", "virtualcontrols_1_5_6_OptionsTitle_csm"), "Garáge options");
    EXPECT_EQ(faults(), faultsBefore) << talvo::test::ConsoleText().toStdString();
}

// The keyboard opens over the lower part of the centre display, as the
// Android side's does; a name page keeps its Back above it, so that Back is
// in reach while the keyboard is up: a tap on it closes the keyboard and
// leads back, without a name stored.
TEST_F(SampleKeyboardEndToEnd, BackOnANamePageIsInReachWhileTheKeyboardIsUp) {
    SampleRemote remote;
    struct Case {
        const char* page;
        const char* screen;
        const char* backTo;
    };
    const Case cases[] = {{"vc_remote_name", "6041", "6035"}, {"vc_aux_name", "6136", "6134"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        if (std::string(c.screen) == "6041") {
            openFirstRemotesOptions();
            tap("vc_remote_options", "btn_remote_name");
        } else {
            openAuxiliarySwitches();
            if (HasFatalFailure()) return;
            tap("vc_aux_switches", "btn_aux_edit_1");
            tap("vc_aux_edit", "img_text_box");
        }
        vz::AndroidKeyboard_Win* typing = keyboard();
        ASSERT_NE(typing, nullptr);
        ASSERT_TRUE(typing->isVisible());
        ASSERT_TRUE(Shown(c.screen));
        QWidget* display = renderer.displayWidget(0);
        EXPECT_GT(typing->frameGeometry().top(), display->mapToGlobal(display->rect().center()).y())
            << "over the lower part of the display";
        auto* back = widgetOf<QWidget>(QString::fromLatin1(c.page), QStringLiteral("btn_back"));
        ASSERT_NE(back, nullptr);
        const QRect backPlace(back->mapToGlobal(QPoint(0, 0)), back->size());
        EXPECT_FALSE(typing->frameGeometry().intersects(backPlace)) << "Back lies under the keyboard";

        QWidget* top = display->childAt(back->mapTo(display, back->rect().center()));
        ASSERT_NE(top, nullptr);
        Tap(top);
        settleAll();
        EXPECT_TRUE(Shown(c.backTo));
        EXPECT_FALSE(Shown(c.screen));
        EXPECT_FALSE(typing->isVisible()) << "leaving closes the keyboard";
        EXPECT_FALSE(KEYBOARD_AVAILABILITY_STATUS.value());
        // Back to the controls home for the next page.
        for (int k = 0; k < 4 && !Shown("6001"); ++k) backKey();
        ASSERT_TRUE(Shown("6001"));
    }
    EXPECT_EQ(remote.store.getRemoteInfo(0).getRemoteName(), "Remote 1");
    EXPECT_EQ(Data_VIRTUAL_CONTROLS_UPDATED_AUX1_NAME.value(), savedName);
}

}  // namespace
