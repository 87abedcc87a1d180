/*
 * Lets a person play the susd states by hand and passes each change on synchronously. A holder per
 * enumeration turns button toggles into a pair of current and previous value; the handlers in the
 * SusdWidget constructor deliver system, PLC and animation states, and merely store animation type
 * and derived mode for the next animation report. The push buttons take the same path by checking
 * radio buttons by name. The shown system state is also kept in an atomic, from which
 * QuerySusdPanelSystemState answers without touching a widget.
 */
#include "simulator/susd_widget.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QThread>
#include <QVBoxLayout>
#include <QVariant>
#include <algorithm>
#include <atomic>
#include <utility>

#include "app/event_loop.h"
#include "app/log.h"
#include "platform/susd_client.h"
#include "simulator/dev_simulation.h"

namespace {

using Enumeration = QMap<QString, int>;
using Entry = std::pair<const char*, int>;

// The system state the panel made last shows; below 0 while none is made.
std::atomic<int> gShownSystemState{-1};

// Each list becomes, once, a map from name to value ordered by name.
template <std::size_t N>
Enumeration MakeEnumeration(const Entry (&entries)[N]) {
    Enumeration map;
    for (const Entry& entry : entries) map.insert(QString::fromLatin1(entry.first), entry.second);
    return map;
}

// The # operator makes the identifier itself the text, so SUSD_ENTRY(SUSD_SYS_STATE_RUN) pairs
// "SUSD_SYS_STATE_RUN" with its value. selectByName looks buttons up by exactly these texts.
#define SUSD_ENTRY(name) Entry(#name, name)

const Enumeration& SystemStates() {
    static const Entry entries[] = {
        SUSD_ENTRY(SUSD_SYS_STATE_SLEEP),        SUSD_ENTRY(SUSD_SYS_STATE_ANIMINIT),
        SUSD_ENTRY(SUSD_SYS_STATE_HMIINIT),      SUSD_ENTRY(SUSD_SYS_STATE_HMIINACTIVE),
        SUSD_ENTRY(SUSD_SYS_STATE_START),        SUSD_ENTRY(SUSD_SYS_STATE_RUN),
        SUSD_ENTRY(SUSD_SYS_STATE_PROPULSION),   SUSD_ENTRY(SUSD_SYS_STATE_ACCESSORY),
        SUSD_ENTRY(SUSD_SYS_STATE_LOCALINFOTAIN), SUSD_ENTRY(SUSD_SYS_STATE_LOCALPHONE),
        SUSD_ENTRY(SUSD_SYS_STATE_LOCALVALET),   SUSD_ENTRY(SUSD_SYS_STATE_VALETMODE),
        SUSD_ENTRY(SUSD_SYS_STATE_THEFTLOCK),    SUSD_ENTRY(SUSD_SYS_STATE_NOCALIB),
        SUSD_ENTRY(SUSD_SYS_STATE_NOVIN),        SUSD_ENTRY(SUSD_SYS_STATE_REMOTEREFLASH),
        SUSD_ENTRY(SUSD_SYS_STATE_VIRTUALSWITCHDISPLAY), SUSD_ENTRY(SUSD_SYS_STATE_NOIVI),
    };
    static const Enumeration map = MakeEnumeration(entries);
    return map;
}

const Enumeration& PlcStates() {
    static const Entry entries[] = {
        SUSD_ENTRY(SUSD_PLC_STATE_INVALID),
        SUSD_ENTRY(SUSD_PLC_STATE_RTOS_START),
        SUSD_ENTRY(SUSD_PLC_STATE_RTOS_ON),
        SUSD_ENTRY(SUSD_PLC_STATE_IVI_ON),
        SUSD_ENTRY(SUSD_PLC_STATE_IVI_SHUTDOWN_PREPARE),
        SUSD_ENTRY(SUSD_PLC_STATE_IVI_SLEEP),
        SUSD_ENTRY(SUSD_PLC_STATE_RTOS_SHUTDOWN_PREPARE),
        SUSD_ENTRY(SUSD_PLC_STATE_RTOS_OFF),
        SUSD_ENTRY(SUSD_PLC_STATE_RTOS_SUSPEND),
        SUSD_ENTRY(SUSD_PLC_STATE_RTOS_RESUME),
        SUSD_ENTRY(SUSD_PLC_STATE_RTOS_SHUTDOWN_PULLBACK),
        SUSD_ENTRY(SUSD_PLC_STATE_IVI_FACTORY_RESET),
        SUSD_ENTRY(SUSD_PLC_STATE_RTOS_FACTORY_RESET),
        SUSD_ENTRY(SUSD_PLC_STATE_ALL),
    };
    static const Enumeration map = MakeEnumeration(entries);
    return map;
}

const Enumeration& AnimStates() {
    static const Entry entries[] = {
        SUSD_ENTRY(SUSD_ANIMATION_PLAY),
        SUSD_ENTRY(SUSD_AUDIO_CUE_PLAY),
        SUSD_ENTRY(SUSD_IVI_SCREEN_READY),
    };
    static const Enumeration map = MakeEnumeration(entries);
    return map;
}

const Enumeration& AnimTypes() {
    static const Entry entries[] = {
        SUSD_ENTRY(SUSD_ANIM_UNINITIALIZED), SUSD_ENTRY(SUSD_ANIM_WELCOME),  SUSD_ENTRY(SUSD_ANIM_STARTUP),
        SUSD_ENTRY(SUSD_ANIM_SHUTDOWN),      SUSD_ENTRY(SUSD_ANIM_APPROACH),
    };
    static const Enumeration map = MakeEnumeration(entries);
    return map;
}

const Enumeration& DerivedPowerModes() {
    static const Entry entries[] = {
        SUSD_ENTRY(SUSD_DERIVED_POWER_MODE_NONE),
        SUSD_ENTRY(SUSD_DERIVED_POWER_MODE_OFF),
        SUSD_ENTRY(SUSD_DERIVED_POWER_MODE_ON),
    };
    static const Enumeration map = MakeEnumeration(entries);
    return map;
}

#undef SUSD_ENTRY

QString SusdTr(const char* text) { return QCoreApplication::translate("SusdWidget", text); }

// The scrolling frame of the state groups: as wide as the groups, so that no
// state name is cut, and as low as a few states.
class StatesArea : public QScrollArea {
public:
    // The horizontal scroll bar is off, so the width has to hold the whole group box plus a
    // vertical bar, whether or not that bar is showing. With 350 pixels of groups, a 14 pixel bar
    // and no frame, the minimum is 350 + 14 + 0 = 364.
    QSize minimumSizeHint() const override {
        const QSize groups = widget() != nullptr ? widget()->minimumSizeHint() : QSize(0, 0);
        const int bar = verticalScrollBar()->sizeHint().width();
        return QSize(groups.width() + bar + 2 * frameWidth(), QScrollArea::minimumSizeHint().height());
    }
};

}  // namespace

// ---------------------------------------------------------------------------
// GroupRadioButtonsHolder

SusdGroupRadioButtonsHolder::SusdGroupRadioButtonsHolder(QVBoxLayout* layout, QMap<QString, int> enumeration)
    : QObject(nullptr), mLayout(layout), mEnumeration(std::move(enumeration)) {}

void SusdGroupRadioButtonsHolder::build() {
    // Names that share a value get one button: the values 1, 3, 1 become 1, 3, and key(1) gives
    // the name that sorts first. The other name is not in mButtons, so selectByName does not find
    // it.
    QList<int> values = mEnumeration.values();
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    for (int value : values) {
        const QString name = mEnumeration.key(value);  // the first name, in name order
        auto* button = new QRadioButton(QStringLiteral("%1 (%2)").arg(name).arg(value));
        // Adding to the layout makes the button a child of the group box the layout sits in. Radio
        // buttons with the same parent exclude each other, which keeps one checked per
        // enumeration.
        mLayout->addWidget(button);
        mButtons.insert(name, button);
        button->setProperty("value", value);
        connect(button, &QRadioButton::toggled, this, &SusdGroupRadioButtonsHolder::onToggle);
        // A click presses, changes the check, then reports clicked: what the
        // button held at the press tells a click on the checked one apart.
        connect(button, &QRadioButton::pressed, this, [this, button] { mCheckedAtPress = button->isChecked(); });
        connect(button, &QRadioButton::clicked, this, [this, button] {
            // A click that moved the check has already been reported by onToggle, and stops here
            // because its button was unchecked at the press. A repeated click on value 2 passes
            // and reports (2, 2).
            if (!mClickRepeats || !mCheckedAtPress || button->property("value").toInt() != mCurrentValue) return;
            mPreviousValue = mCurrentValue;
            report();
        });
    }
    // Runs onToggle at once, which moves mCurrentValue from 0 to this button's value; if that
    // value is 0 too, nothing is emitted. mButtons is ordered by name, so the system group starts
    // at SUSD_SYS_STATE_ACCESSORY.
    if (!mButtons.isEmpty()) mButtons.first()->setChecked(true);
}

void SusdGroupRadioButtonsHolder::onToggle(bool checked) {
    if (!checked) return;
    auto* button = qobject_cast<QRadioButton*>(sender());
    if (button == nullptr) return;
    mPreviousValue = mCurrentValue;
    mCurrentValue = button->property("value").toInt();
    if (mCurrentValue == mPreviousValue) return;
    report();
}

void SusdGroupRadioButtonsHolder::report() {
    emit changed(mCurrentValue, mPreviousValue);
    plix::Logger log("SusdSim");
    log.log("mCurrentValue = ", mCurrentValue);
    log.log("mPreviousValue = ", mPreviousValue);
}

// ---------------------------------------------------------------------------
// SusdWidget

SusdWidget::SusdWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SusdWidget"));
    setWindowTitle(SusdTr("SUSD Interface Simulator"));
    resize(386, 286);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout_6"));

    // Two columns of state groups inside the switchable frame, the push
    // buttons below them: as wide as the simulator's opening size. The 43
    // states are taller than that size: only the frame scrolls, so the push
    // buttons, and the window's tabs above, stay where they are.
    grid->setContentsMargins(0, 2, 0, 2);
    grid->setSpacing(4);
    auto* statesArea = new StatesArea();
    statesArea->setObjectName(QStringLiteral("mStatesArea"));
    statesArea->setWidgetResizable(true);
    statesArea->setFrameShape(QFrame::NoFrame);
    statesArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* states = new QGroupBox(SusdTr("SIMULATE STATES"));
    states->setObjectName(QStringLiteral("groupBox"));
    // Unchecking the frame disables the radio buttons inside it. The three push buttons are
    // outside, and setChecked works on disabled buttons too, so their sequences still play.
    states->setCheckable(true);
    states->setChecked(true);
    statesArea->setWidget(states);
    grid->addWidget(statesArea, 0, 0, 1, 4);
    grid->setRowStretch(0, 1);
    auto* statesGrid = new QGridLayout(states);
    statesGrid->setObjectName(QStringLiteral("gridLayout_7"));
    statesGrid->setContentsMargins(2, 2, 2, 2);
    statesGrid->setSpacing(2);

    auto* prepare = new QPushButton(SusdTr("PREPARE SHUTDOWN"), this);
    prepare->setObjectName(QStringLiteral("mPbPrepareShutDown"));
    grid->addWidget(prepare, 1, 0);
    auto* resume = new QPushButton(SusdTr("RESUME"), this);
    resume->setObjectName(QStringLiteral("mPbResume"));
    grid->addWidget(resume, 1, 1);
    auto* shutDown = new QPushButton(SusdTr("SHUTDOWN"), this);
    shutDown->setObjectName(QStringLiteral("mPbShutDown"));
    grid->addWidget(shutDown, 1, 2);
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 3);

    // The last four numbers are spacer height, row, column and row span. The system states fill
    // the left column over rows 0 and 1, beside the PLC states and the animation types; row 2
    // holds the animation states and the derived modes.
    QVBoxLayout* system = buildGroupBox(statesGrid, "mSystemStates", "SYSTEM STATES", "gridLayout",
                                        "mSystemStatesLayout", 0, 0, 0, 2);
    QVBoxLayout* plc =
        buildGroupBox(statesGrid, "mPlcStates", "PLC STATES", "gridLayout_2", "mPlcStatesLayout", 0, 0, 1, 1);
    QVBoxLayout* animTypes = buildGroupBox(statesGrid, "mAnmationTypes", "ANIMATION TYPES", "gridLayout_3",
                                           "mAnmationTypesLayout", 0, 1, 1, 1);
    QVBoxLayout* animStates = buildGroupBox(statesGrid, "mAnmationStates", "ANIMATION STATES", "gridLayout_5",
                                            "mAnmationStatesLayout", 0, 2, 0, 1);
    QVBoxLayout* modes = buildGroupBox(statesGrid, "mDrivedMode", "DERIVED MODES", "gridLayout_4",
                                       "mDrivedModeLayout", 0, 2, 1, 1);

    // Ties each on_NAME_clicked slot to the child with that object name, so the push buttons must
    // exist and be named by now. Renaming only the button or only its slot breaks the tie without
    // a compile error.
    QMetaObject::connectSlotsByName(this);

    addGroup(system, SystemStates(), [](int current, int previous) {
        // Stored before the delivery, so a listener that queries the state from inside its call
        // gets the new one.
        gShownSystemState = current;
        platform::susd::DeliverSystemState(current, previous);
    });
    // The initial check reached no handler, so the state shown at start is copied by hand. last()
    // is the holder that addGroup has just appended.
    gShownSystemState = mHolders.last()->currentValue();
    addGroup(plc, PlcStates(), [](int current, int previous) { platform::susd::DeliverPlcState(current, previous); });
    // Type and mode come from members that keep 5 and -1 from the header until their groups
    // change, because the initial checks are not handed on. The setClickRepeats call below must
    // come before the next addGroup, while last() is still this group.
    addGroup(animStates, AnimStates(), [this](int current, int) {
        mAnimationState = current;
        platform::susd::DeliverAnimState(mAnimationState, mAnimationType, mDerivedMode);
    });
    // An animation state is what the service asks for now: the one checked
    // at start (SUSD_ANIMATION_PLAY) plays the chosen animation when pressed,
    // and pressing it again plays it again.
    mHolders.last()->setClickRepeats(true);
    addGroup(animTypes, AnimTypes(), [this](int current, int) { mAnimationType = current; });
    addGroup(modes, DerivedPowerModes(), [this](int current, int) { mDerivedMode = current; });
}

// The holders have no parent, so they are deleted here. The radio buttons belong to the group
// boxes and go later, with the child widgets.
SusdWidget::~SusdWidget() { qDeleteAll(mHolders); }

QVBoxLayout* SusdWidget::buildGroupBox(QGridLayout* parent, const char* boxName, const char* caption,
                                       const char* innerName, const char* layoutName, int spacerHeight, int row,
                                       int column, int rowSpan) {
    auto* box = new QGroupBox(SusdTr(caption), parent->parentWidget());
    box->setObjectName(QString::fromLatin1(boxName));
    auto* inner = new QGridLayout(box);
    inner->setObjectName(QString::fromLatin1(innerName));
    inner->setContentsMargins(2, 0, 2, 0);
    auto* buttons = new QVBoxLayout();
    buttons->setObjectName(QString::fromLatin1(layoutName));
    buttons->setSpacing(0);
    inner->addLayout(buttons, 0, 0);
    inner->addItem(new QSpacerItem(20, spacerHeight, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
    parent->addWidget(box, row, column, rowSpan, 1);
    return buttons;
}

void SusdWidget::addGroup(QVBoxLayout* layout, const QMap<QString, int>& enumeration,
                          std::function<void(int, int)> handler) {
    auto* holder = new GroupRadioButtonsHolder(layout, enumeration);
    holder->build();
    // Connected only now: the initial check reaches no listener.
    connect(holder, &GroupRadioButtonsHolder::changed, this, std::move(handler), Qt::DirectConnection);
    mHolders.append(holder);
}

void SusdWidget::selectByName(const QString& name) {
    for (GroupRadioButtonsHolder* holder : mHolders) {
        QRadioButton* button = holder->buttons().value(name);
        // Checking a button that is already checked emits no toggle, so a step that is already
        // shown reports nothing.
        if (button != nullptr) button->setChecked(true);
    }
}

// Each check is delivered before the next begins, so the steps go out in this order. From RUN, the
// system reports are LOCALINFOTAIN after RUN, then HMIINACTIVE after LOCALINFOTAIN. A second press
// repeats both, but not the PLC state, which is still checked.
void SusdWidget::on_mPbPrepareShutDown_clicked() {
    selectByName(QStringLiteral("SUSD_SYS_STATE_LOCALINFOTAIN"));
    selectByName(QStringLiteral("SUSD_SYS_STATE_HMIINACTIVE"));
    selectByName(QStringLiteral("SUSD_PLC_STATE_RTOS_SHUTDOWN_PREPARE"));
}

// The PLC state goes first; then the system state passes through ANIMINIT, so the RUN report
// carries ANIMINIT as its previous state.
void SusdWidget::on_mPbResume_clicked() {
    selectByName(QStringLiteral("SUSD_PLC_STATE_RTOS_SHUTDOWN_PULLBACK"));
    selectByName(QStringLiteral("SUSD_SYS_STATE_ANIMINIT"));
    selectByName(QStringLiteral("SUSD_SYS_STATE_RUN"));
}

void SusdWidget::on_mPbShutDown_clicked() { selectByName(QStringLiteral("SUSD_SYS_STATE_SLEEP")); }

namespace plix {

void CreateSusdSimulationPanel() {
    QCoreApplication* application = QCoreApplication::instance();
    // Widgets must be made on the GUI thread, so a call from another thread posts this function to
    // the main loop and returns without waiting for the panel. Each run on the GUI thread adds one
    // more panel.
    if (application != nullptr && QThread::currentThread() != application->thread()) {
        PostToMainLoop(&CreateSusdSimulationPanel);
        return;
    }
    auto* panel = new SusdWidget();
    DevSimulation::instance()->addTab(QStringLiteral("Susd Simulation"), panel);
}

int QuerySusdPanelSystemState(int* state) {
    // A single load, so the value tested is the value handed out even if the GUI thread changes
    // the state in between. When 1 is returned, the caller's variable is left untouched.
    const int shown = gShownSystemState.load();
    if (shown < 0 || state == nullptr) return 1;
    *state = shown;
    return 0;
}

}  // namespace plix
