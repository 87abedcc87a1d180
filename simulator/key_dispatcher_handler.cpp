/*
 * Builds a form of controls and turns clicks and step changes into calls on the vz::kd client. The
 * constructor lays out the pages first and makes the connections last, so setting up the widgets
 * sends nothing. Key and rotary slots fill a KeyEvent and pass it through Deliver(); the touch
 * page bypasses that path and sends its two values after a callback check of its own. The two page
 * options switch mPages by index, which ties them to the order in which the pages are added. The
 * panel itself is built when the opener set by InstallKeyDispatcherPanel() runs.
 */
#include "simulator/key_dispatcher_handler.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/log.h"
#include "platform/keys_dispatcher_client.h"
#include "simulator/dev_simulation.h"

namespace vz {

namespace {

const plix::Logger kLog("KeyDispatcherHandler");

// Hands the event to the application's callback; before one is registered
// the event is dropped.
void Deliver(const vz::kd::KeyEvent& event) {
    // Asked again for each event, so a callback registered while the panel is open gets the next
    // key; dropped ones are not kept for it.
    if (!vz::kd::HasKeyEventCallback()) {
        kLog.log("No key callback registered, key dropped", event.Keycode);
        return;
    }
    vz::kd::DeliverKeyEvent(event);
}

// Sets the code and the action and leaves Steps and Rotary at the defaults of KeyEvent, so a
// rotary event can't be sent through here.
void SendKey(std::int32_t code, std::int32_t action = 0) {
    vz::kd::KeyEvent event;
    event.Keycode = code;
    event.Action = action;
    Deliver(event);
}

// The parent does more than own the option: radio buttons that share a parent exclude each other
// by default, so the group box passed here decides which options form one choice.
QRadioButton* Option(const char* objectName, const char* caption, QWidget* parent) {
    auto* option = new QRadioButton(KeyDispatcherHandler::tr(caption), parent);
    option->setObjectName(QString::fromLatin1(objectName));
    return option;
}

QPushButton* Button(const char* objectName, const char* caption, QWidget* parent) {
    auto* button = new QPushButton(KeyDispatcherHandler::tr(caption), parent);
    button->setObjectName(QString::fromLatin1(objectName));
    return button;
}

}  // namespace

// The child widgets are owned through their Qt parents, so locals are enough for them; members are
// kept just for what the slots read or switch later.
KeyDispatcherHandler::KeyDispatcherHandler(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("KeyDispatcherHandler"));
    setWindowTitle(tr("Form"));
    resize(707, 466);
    auto* grid = new QGridLayout(this);

    // Row 0: which page shows; row 1: the pages. One column keeps the panel
    // as narrow as the simulator's opening size.
    auto* kinds = new QGroupBox(tr("MFC Key Types"), this);
    auto* kindsLayout = new QHBoxLayout(kinds);
    QRadioButton* mfcKeys = Option("mRbMfcKeys", "MFC Keys", kinds);
    QRadioButton* touchInput = Option("mRbTouchInput", "TouchInput", kinds);
    kindsLayout->addWidget(mfcKeys);
    kindsLayout->addWidget(touchInput);
    kindsLayout->addStretch(1);
    grid->addWidget(kinds, 0, 0);

    // Pages are numbered in the order of the addWidget() calls below: 0 for the controller keys, 1
    // for touch input. The toggled slots use these numbers, so a page inserted earlier would shift
    // them.
    mPages = new QStackedWidget(this);
    grid->addWidget(mPages, 1, 0);
    // The empty row 2 takes the spare height, which keeps the two rows above it at the top of a
    // tall panel.
    grid->setRowStretch(2, 1);

    auto* mfcPage = new QWidget(mPages);
    mfcPage->setObjectName(QStringLiteral("mMfcKeyPage"));
    auto* mfcPageLayout = new QVBoxLayout(mfcPage);
    auto* mfcBox = new QGroupBox(tr("MFC Keys"), mfcPage);
    mfcPageLayout->addWidget(mfcBox);
    auto* mfcBoxLayout = new QHBoxLayout(mfcBox);

    auto* hardKeys = new QGroupBox(tr("HARD KEYS"), mfcBox);
    auto* hardLayout = new QGridLayout(hardKeys);
    QRadioButton* back = Option("mRbKeyBack", "Key Back", hardKeys);
    QRadioButton* navigation = Option("mRbNaivigation", "Key Navigation", hardKeys);
    QRadioButton* home = Option("mRbKeyHome", "Key Home", hardKeys);
    QRadioButton* phone = Option("mRbPhoneKey", "Key Phone", hardKeys);
    QRadioButton* longPower = Option("mRbKeyLongPower", "Key Long Power", hardKeys);
    QRadioButton* audio = Option("mRbAudio", "Key Audio", hardKeys);
    QRadioButton* power = Option("mRbPower", "Key Power", hardKeys);
    hardLayout->addWidget(back, 1, 0);
    hardLayout->addWidget(navigation, 3, 0);
    hardLayout->addWidget(home, 4, 0);
    hardLayout->addWidget(phone, 5, 0);
    hardLayout->addWidget(longPower, 6, 0);
    hardLayout->addWidget(audio, 7, 0);
    hardLayout->addWidget(power, 8, 0);
    mfcBoxLayout->addWidget(hardKeys);

    auto* navigations = new QGroupBox(tr("MFC NAVIGATIONS"), mfcBox);
    auto* navLayout = new QGridLayout(navigations);
    navLayout->addWidget(new QLabel(tr("Rotary Events"), navigations), 0, 0);
    auto* steps = new QSpinBox(navigations);
    steps->setObjectName(QStringLiteral("mSbRotarySteps"));
    // The application reads the low 8 bits as a signed count: 128 would turn
    // the focus 128 steps backwards.
    steps->setRange(-128, 127);
    steps->setSingleStep(1);
    // The slot is not connected yet, so this start value sends no rotary event.
    steps->setValue(0);
    navLayout->addWidget(steps, 0, 1, 1, 2);
    QPushButton* up = Button("mPbUp", "KEY UP", navigations);
    QPushButton* down = Button("mPbDown", "KEY DOWN", navigations);
    QPushButton* enterRelease = Button("mPbEnterRelease", "ENTER RELEASE", navigations);
    QPushButton* left = Button("mPbLeft", "KEY LEFT", navigations);
    QPushButton* right = Button("mPbRight", "KEY RIGHT", navigations);
    QPushButton* enterPress = Button("mPbEnterPress", "ENTER PRESS", navigations);
    navLayout->addWidget(up, 2, 0);
    navLayout->addWidget(down, 2, 1);
    navLayout->addWidget(enterRelease, 2, 2);
    navLayout->addWidget(left, 3, 0);
    navLayout->addWidget(right, 3, 1);
    navLayout->addWidget(enterPress, 3, 2);
    mfcBoxLayout->addWidget(navigations);
    mPages->addWidget(mfcPage);

    auto* touchPage = new QWidget(mPages);
    touchPage->setObjectName(QStringLiteral("mTouchInputPage"));
    auto* touchLayout = new QHBoxLayout(touchPage);
    auto* enableBox = new QGroupBox(tr("Touch Enable"), touchPage);
    auto* enableLayout = new QVBoxLayout(enableBox);
    mRbDisableTouch = Option("mRbDisableTouch", "Disable Touch", enableBox);
    // Without exclusivity a second click clears the option, so Send can report both states, even
    // if another option joins this box.
    mRbDisableTouch->setAutoExclusive(false);
    enableLayout->addWidget(mRbDisableTouch);
    auto* reasonBox = new QGroupBox(tr("Reason "), touchPage);
    auto* reasonLayout = new QVBoxLayout(reasonBox);
    mRbTrnsState = Option("mRbTrnsState", "Transimission State Change", reasonBox);
    mRbTrnsState->setAutoExclusive(false);
    reasonLayout->addWidget(mRbTrnsState);
    QPushButton* send = Button("mPbSend", "Send", touchPage);
    touchLayout->addWidget(enableBox);
    touchLayout->addWidget(reasonBox);
    touchLayout->addWidget(send);
    mPages->addWidget(touchPage);

    auto* defaultPage = new QWidget(mPages);
    defaultPage->setObjectName(QStringLiteral("mDefaultPage"));
    mPages->addWidget(defaultPage);
    // The key page shows from the start, although neither page option is checked yet.
    mPages->setCurrentIndex(0);

    // QOverload picks the int form of valueChanged where Qt also has a text form. The slots are
    // connected by hand here; calling connectSlotsByName() as well would connect those whose names
    // match a second time, and one click would send two events.
    connect(steps, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &KeyDispatcherHandler::on_mSbRotarySteps_valueChanged);
    connect(mfcKeys, &QRadioButton::toggled, this, &KeyDispatcherHandler::on_mRbMfcKeys_toggled);
    connect(touchInput, &QRadioButton::toggled, this, &KeyDispatcherHandler::on_mRbTouchInput_toggled);
    // The hard keys use clicked, not toggled: a click on an option that is already checked changes
    // no state, so toggled would stay silent and the repeated key would be lost.
    connect(home, &QRadioButton::clicked, this, &KeyDispatcherHandler::on_mRbKeyHome_clicked);
    connect(back, &QRadioButton::clicked, this, &KeyDispatcherHandler::on_mRbKeyBack_clicked);
    connect(navigation, &QRadioButton::clicked, this, &KeyDispatcherHandler::on_mRbNaivigation_clicked);
    connect(power, &QRadioButton::clicked, this, &KeyDispatcherHandler::on_mRbPower_clicked);
    connect(longPower, &QRadioButton::clicked, this, &KeyDispatcherHandler::on_mRbLongPower_clicked);
    connect(phone, &QRadioButton::clicked, this, &KeyDispatcherHandler::on_mRbPhoneKey_clicked);
    connect(audio, &QRadioButton::clicked, this, &KeyDispatcherHandler::on_mRbAudio_clicked);
    connect(send, &QPushButton::clicked, this, &KeyDispatcherHandler::on_mPbSend_clicked);
    connect(up, &QPushButton::clicked, this, &KeyDispatcherHandler::on_mPbUp_clicked);
    connect(down, &QPushButton::clicked, this, &KeyDispatcherHandler::on_mPbDown_clicked);
    connect(left, &QPushButton::clicked, this, &KeyDispatcherHandler::on_mPbLeft_clicked);
    connect(right, &QPushButton::clicked, this, &KeyDispatcherHandler::on_mPbRight_clicked);
    connect(enterRelease, &QPushButton::clicked, this, &KeyDispatcherHandler::on_mPbEnterRelease_clicked);
    connect(enterPress, &QPushButton::clicked, this, &KeyDispatcherHandler::on_mPbEnterPress_clicked);
}

// Steps carries the box's whole value, not the change: going from 3 to 4 sends 4, and going back
// to 0 sends an event with 0 steps. Setting the value it already has sends nothing. With the spin
// box's default keyboard tracking, typing 12 sends 1 and then 12.
void KeyDispatcherHandler::on_mSbRotarySteps_valueChanged(int value) {
    vz::kd::KeyEvent event;
    event.Keycode = 10;
    event.Action = -1;
    event.Steps = value;
    event.Rotary = 1;
    Deliver(event);
}

void KeyDispatcherHandler::on_mRbMfcKeys_toggled(bool checked) {
    // The option being left emits toggled too, with false; acting on that could bring back the
    // page the user just left.
    if (checked) mPages->setCurrentIndex(0);
}

void KeyDispatcherHandler::on_mRbTouchInput_toggled(bool checked) {
    if (checked) mPages->setCurrentIndex(1);
}

// A hard key sends its key on each click, once, also when it is the one
// chosen last (the option shows the key pressed last).
void KeyDispatcherHandler::on_mRbKeyHome_clicked() { SendKey(3); }
void KeyDispatcherHandler::on_mRbKeyBack_clicked() { SendKey(4); }
void KeyDispatcherHandler::on_mRbNaivigation_clicked() { SendKey(189); }
void KeyDispatcherHandler::on_mRbPower_clicked() { SendKey(26); }
// The long press is a code of its own, sent at once on a click; no hold is timed, and code 26 is
// not involved.
void KeyDispatcherHandler::on_mRbLongPower_clicked() { SendKey(82); }
void KeyDispatcherHandler::on_mRbPhoneKey_clicked() { SendKey(190); }
void KeyDispatcherHandler::on_mRbAudio_clicked() { SendKey(188); }

void KeyDispatcherHandler::on_mPbSend_clicked() {
    if (!vz::kd::HasTouchControlCallback()) {
        kLog.log("No touch-control callback registered, message dropped");
        return;
    }
    // Both options are read at this moment; clicking them sends nothing by itself. The first
    // argument is inverted, since the option says "disable": with both checked the call gets false
    // and 1, with both clear true and 0.
    vz::kd::DeliverTouchControl(!mRbDisableTouch->isChecked(), mRbTrnsState->isChecked() ? 1 : 0);
}

// The four direction buttons send one event per click with the default action 0; no second event
// follows when the button is let go.
void KeyDispatcherHandler::on_mPbUp_clicked() { SendKey(280); }
void KeyDispatcherHandler::on_mPbDown_clicked() { SendKey(281); }
void KeyDispatcherHandler::on_mPbLeft_clicked() { SendKey(282); }
void KeyDispatcherHandler::on_mPbRight_clicked() { SendKey(283); }
// Both enter buttons share code 23 and differ in the action alone, 0 for release and 1 for press.
// The panel does not pair them, so the user decides the order and can send a press without a
// release.
void KeyDispatcherHandler::on_mPbEnterRelease_clicked() { SendKey(23, 0); }
void KeyDispatcherHandler::on_mPbEnterPress_clicked() { SendKey(23, 1); }

}  // namespace vz

void InstallKeyDispatcherPanel() {
    // This just stores the opener, and no widget is created yet. The lambda captures nothing and
    // keeps no pointer to the panel, so each run builds another one and adds another tab.
    vz::kd::SetPanelOpener([]() -> std::int32_t {
        auto* panel = new vz::KeyDispatcherHandler();
        plix::DevSimulation::instance()->addTab(QStringLiteral("Key Dispatcher"), panel);
        return 0;
    });
}
