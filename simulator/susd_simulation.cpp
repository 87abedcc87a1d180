/*
 * Builds five groups of radio buttons and turns a newly checked one into a call to the susd client
 * on a separate thread. The group builder stores each enumeration value on its button, OnChecked
 * reads it back, and the constructor's lambdas update the panel's record and post a job that holds
 * plain copies. System and PLC choices carry the value recorded before them. Animation type and
 * power mode choices are only recorded and leave with the next animation state.
 */
#include "simulator/susd_simulation.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QThread>
#include <QVBoxLayout>
#include <QVariant>
#include <atomic>

#include "app/event_loop.h"
#include "app/thread_loop.h"
#include "platform/susd_client.h"
#include "simulator/dev_simulation.h"

namespace plix {

namespace {

const char* const kTabName = "Susd Simulation";

using Entries = QList<QPair<QString, int>>;

const Entries& SystemStates() {
    static const Entries entries = {
        {"SLEEP", SUSD_SYS_STATE_SLEEP},
        {"ANIMINIT", SUSD_SYS_STATE_ANIMINIT},
        {"HMIINIT", SUSD_SYS_STATE_HMIINIT},
        {"HMIINACTIVE", SUSD_SYS_STATE_HMIINACTIVE},
        {"START", SUSD_SYS_STATE_START},
        {"RUN", SUSD_SYS_STATE_RUN},
        {"PROPULSION", SUSD_SYS_STATE_PROPULSION},
        {"ACCESSORY", SUSD_SYS_STATE_ACCESSORY},
        {"LOCALINFOTAIN", SUSD_SYS_STATE_LOCALINFOTAIN},
        {"LOCALPHONE", SUSD_SYS_STATE_LOCALPHONE},
        {"LOCALVALET", SUSD_SYS_STATE_LOCALVALET},
        {"VALETMODE", SUSD_SYS_STATE_VALETMODE},
        {"THEFTLOCK", SUSD_SYS_STATE_THEFTLOCK},
        {"NOCALIB", SUSD_SYS_STATE_NOCALIB},
        {"NOVIN", SUSD_SYS_STATE_NOVIN},
        {"REMOTEREFLASH", SUSD_SYS_STATE_REMOTEREFLASH},
        {"VIRTUALSWITCHDISPLAY", SUSD_SYS_STATE_VIRTUALSWITCHDISPLAY},
        {"NOIVI", SUSD_SYS_STATE_NOIVI},
    };
    return entries;
}

// The labels are shorter than the enumerator names, for example OFF for SUSD_PLC_STATE_RTOS_OFF.
// They also become part of the buttons' object names, so a changed label changes the name a button
// is found by.
const Entries& PlcStates() {
    static const Entries entries = {
        {"INVALID", SUSD_PLC_STATE_INVALID},
        {"RTOS_START", SUSD_PLC_STATE_RTOS_START},
        {"RTOS_ON", SUSD_PLC_STATE_RTOS_ON},
        {"IVI_ON", SUSD_PLC_STATE_IVI_ON},
        {"IVI_SHUTDOWN_PREPARE", SUSD_PLC_STATE_IVI_SHUTDOWN_PREPARE},
        {"IVI_SLEEP", SUSD_PLC_STATE_IVI_SLEEP},
        {"SHUTDOWN_PREPARE", SUSD_PLC_STATE_RTOS_SHUTDOWN_PREPARE},
        {"OFF", SUSD_PLC_STATE_RTOS_OFF},
        {"SUSPEND", SUSD_PLC_STATE_RTOS_SUSPEND},
        {"RESUME", SUSD_PLC_STATE_RTOS_RESUME},
        {"PULLBACK", SUSD_PLC_STATE_RTOS_SHUTDOWN_PULLBACK},
        {"IVI_FACTORY_RESET", SUSD_PLC_STATE_IVI_FACTORY_RESET},
        {"RTOS_FACTORY_RESET", SUSD_PLC_STATE_RTOS_FACTORY_RESET},
        {"ALL", SUSD_PLC_STATE_ALL},
    };
    return entries;
}

const Entries& AnimStates() {
    static const Entries entries = {
        {"ANIMATION_PLAY", SUSD_ANIMATION_PLAY},
        {"AUDIO_CUE_PLAY", SUSD_AUDIO_CUE_PLAY},
        {"IVI_SCREEN_READY", SUSD_IVI_SCREEN_READY},
    };
    return entries;
}

const Entries& AnimTypes() {
    static const Entries entries = {
        {"UNINITIALIZED", SUSD_ANIM_UNINITIALIZED}, {"WELCOME", SUSD_ANIM_WELCOME},
        {"STARTUP", SUSD_ANIM_STARTUP},             {"SHUTDOWN", SUSD_ANIM_SHUTDOWN},
        {"APPROACH", SUSD_ANIM_APPROACH},
    };
    return entries;
}

const Entries& DerivedPowerModes() {
    static const Entries entries = {
        {"NONE", SUSD_DERIVED_POWER_MODE_NONE},
        {"OFF", SUSD_DERIVED_POWER_MODE_OFF},
        {"ON", SUSD_DERIVED_POWER_MODE_ON},
    };
    return entries;
}

// Reports the value of each button as it becomes checked.
template <typename Report>
void OnChecked(QButtonGroup* group, Report report) {
    // When the choice moves, buttonToggled fires for the button that loses the check and for the
    // one that gains it; only the second passes the test below. Clicking the button already
    // checked toggles nothing and so reports nothing.
    QObject::connect(group, QOverload<QAbstractButton*, bool>::of(&QButtonGroup::buttonToggled), group, [report](QAbstractButton* button, bool checked) {
        if (checked) report(button->property("value").toInt());
    });
}

}  // namespace

SusdSimulation::SusdSimulation(QWidget* parent) : QWidget(parent) {
    setObjectName(kTabName);
    mDelivery = new ThreadLoop("SusdSimulation");
    mDelivery->start(-1);

    auto* columns = new QHBoxLayout(this);
    auto* stateColumn = new QVBoxLayout();
    auto* animColumn = new QVBoxLayout();
    columns->addLayout(stateColumn);
    columns->addLayout(animColumn);

    QButtonGroup* system = addGroup("System State", SystemStates(), stateColumn);
    QButtonGroup* plc = addGroup("PLC State", PlcStates(), stateColumn);
    QButtonGroup* animState = addGroup("Animation State", AnimStates(), animColumn);
    QButtonGroup* animType = addGroup("Animation Type", AnimTypes(), animColumn);
    QButtonGroup* powerMode = addGroup("Derived Power Mode", DerivedPowerModes(), animColumn);
    stateColumn->addStretch(1);
    animColumn->addStretch(1);

    // The previous value is the panel's own record, taken on the GUI thread.
    OnChecked(system, [this](int value) {
        // The old value is read before it is overwritten; the first choice reports 0, the member's
        // starting value. Choosing RUN and then SLEEP delivers (RUN, 0) and (SLEEP, RUN). The job
        // copies both numbers, so it reads no member from the other thread and does not need the
        // panel to outlive it.
        const int previous = mSystemState;
        mSystemState = value;
        mDelivery->post([value, previous]() { platform::susd::DeliverSystemState(value, previous); });
    });
    OnChecked(plc, [this](int value) {
        const int previous = mPlcState;
        mPlcState = value;
        mDelivery->post([value, previous]() { platform::susd::DeliverPlcState(value, previous); });
    });
    OnChecked(animType, [this](int value) { mAnimType = value; });
    OnChecked(powerMode, [this](int value) { mDerivedPowerMode = value; });
    OnChecked(animState, [this](int value) {
        // Type and mode are taken as they stand when the state is chosen, so a later change does
        // not alter a report already posted. With WELCOME chosen and no power mode yet,
        // ANIMATION_PLAY goes out with SUSD_ANIM_WELCOME and -1.
        const int type = mAnimType;
        const int mode = mDerivedPowerMode;
        mDelivery->post([value, type, mode]() { platform::susd::DeliverAnimState(value, type, mode); });
    });
}

SusdSimulation::~SusdSimulation() {
    // The thread loop is kept: a report may still be running on it.
    mDelivery->stop(false);
}

// The box and the button group belong to the panel, the buttons to the box. A QButtonGroup is
// exclusive by default, so checking one button unchecks the others. Nothing is checked here, so a
// new panel reports nothing until a choice is made.
QButtonGroup* SusdSimulation::addGroup(const QString& title, const Entries& entries, QBoxLayout* column) {
    auto* box = new QGroupBox(title, this);
    column->addWidget(box);
    box->setObjectName(title);
    auto* rows = new QVBoxLayout(box);
    auto* group = new QButtonGroup(this);
    group->setObjectName(title);
    for (const auto& entry : entries) {
        auto* button = new QRadioButton(entry.first, box);
        button->setObjectName(title + "/" + entry.first);
        button->setProperty("value", entry.second);
        group->addButton(button);
        rows->addWidget(button);
    }
    return group;
}

QRadioButton* SusdSimulation::button(const QString& group, int value) const {
    for (QRadioButton* b : findChildren<QRadioButton*>()) {
        // The slash ends the group title, so only that group's buttons match; the value alone
        // would not do, since different enumerations may share numbers. PLC State with
        // SUSD_PLC_STATE_RTOS_OFF finds the button named PLC State/OFF.
        if (b->objectName().startsWith(group + "/") && b->property("value").toInt() == value) return b;
    }
    return nullptr;
}

void CreateSusdSimulationPanel() {
    QCoreApplication* application = QCoreApplication::instance();
    if (application != nullptr && QThread::currentThread() != application->thread()) {
        PostToMainLoop(&CreateSusdSimulationPanel);
        return;
    }
    static std::atomic<bool> made{false};
    // exchange returns the old value: false lets the first call go on, true ends the later ones.
    // It stands after the thread test, so a call that only reposts itself does not use up the
    // single run.
    if (made.exchange(true)) return;
    DevSimulation* window = DevSimulation::instance();
    window->getTab(kTabName)->addWidget(kTabName, new SusdSimulation());
}

}  // namespace plix
