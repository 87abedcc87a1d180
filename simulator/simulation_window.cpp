/*
 * Builds a tabbed window of hand controls and turns the user's choices into Qt signals that carry
 * plain numbers. The constructor lays out the tabs first, then fills named, still empty layouts
 * with one control per entry of the Sim tables. Combo boxes reach their slots through their object
 * names, while the generated radio buttons, check boxes and push buttons use lambdas that read the
 * number back from the control. Three boxes of the UGDO tab share state: a change in one is stored
 * in a member and sent as a whole frame together with the last choices of the other two. In the
 * other direction, showTrailerEntry and showHmiCommand write outside events into the tabs without
 * raising a signal of this class.
 */
#include "simulator/simulation_window.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QTime>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QVariant>

#include "simulator/dev_simulation.h"
#include "simulator/garage_door_module_sim.h"
#include "vehicle/link/sim_name_tables.h"

namespace {

using ControlTable = QMap<QString, int>;  // ordered by UTF-16 code unit

// One combo box with its caption, both placed by fixed coordinates inside a tab page. objectName
// is also the wiring: a box named Upa_Alerts is attached to on_Upa_Alerts_currentIndexChanged, so
// renaming one without the other leaves the box without its slot. The order of items matters as
// much, because the slots work with the index of the chosen item and not with its text.
struct Combo {
    const char* objectName;
    QRect geometry;
    const char* labelName;
    const char* labelText;
    QRect labelGeometry;
    QStringList items;
};

// The position in the list is the channel number: 0 is Idle, 1 to 14 are the single channels and
// 15 is AllChannels. Those 16 entries fill exactly the four bits the channel has in the UGDO
// frame. The ChannelNumber box and the command list both read this order, so an entry inserted in
// the middle would shift the numbers of both.
QStringList Channels() {
    QStringList items{"Idle"};
    for (int channel = 1; channel <= 14; ++channel) items << QStringLiteral("Channel_%1").arg(channel);
    items << "AllChannels";
    return items;
}

// The module's actions, by number: what it reports it did, and what the HMI
// asks of it.
QStringList Actions() {
    // Position is the action number, from 0 (Idle) to 15 (Channel_Sync_Status). A 17th entry would
    // have index 16 and spill into the channel's bits of the frame: channel 0 with action 16 gives
    // the same byte as channel 1 with action 0.
    return {"Idle", "Program Channel", "Program Channel Status", "Actuate Channel", "Delete Channel", "Abort",
            "Run_Selftest", "ExctdActn_UR_Mode", "ExctdActn_D_Mode", "Stored_2_Way_Status_Recall", "2_Way_Open",
            "2_Way_Close", "2_Way_Status_Request", "2_Way_Sync_Status", "Channel_Sync", "Channel_Sync_Status"};
}

// Box and label become children of the tab, which owns and deletes them. The items go in before
// any slot is attached; adding the first one moves the index from -1 to 0, which would otherwise
// run the slot while the window is still being built.
void AddCombo(const Combo& combo, QWidget* tab) {
    auto* box = new QComboBox(tab);
    box->setObjectName(QString::fromLatin1(combo.objectName));
    box->setGeometry(combo.geometry);
    box->addItems(combo.items);
    auto* label = new QLabel(QString::fromLatin1(combo.labelText), tab);
    label->setObjectName(QString::fromLatin1(combo.labelName));
    label->setGeometry(combo.labelGeometry);
}

// A widget at a fixed place holding a vertical layout.
QVBoxLayout* LayoutWidget(const char* widgetName, const QRect& geometry, const char* layoutName, QWidget* parent) {
    // The holder also bounds the radio buttons put into it: Qt makes radio buttons exclusive among
    // those of the same parent. Since the gear states and the camera views have separate holders,
    // choosing one view leaves the chosen gear alone.
    auto* holder = new QWidget(parent);
    holder->setObjectName(QString::fromLatin1(widgetName));
    holder->setGeometry(geometry);
    auto* layout = new QVBoxLayout(holder);
    layout->setObjectName(QString::fromLatin1(layoutName));
    layout->setSpacing(6);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

// One control per entry, in name order; its handler reads the value back
// from the control's property "value".
template <typename Control, typename Handler>
void FillGroup(const ControlTable& table, QBoxLayout* layout, Handler handler) {
    // The layout must exist, as it is used without a check. Adding a control to it hands the
    // control to the layout's parent widget, so nothing has to be deleted here.
    for (auto entry = table.cbegin(); entry != table.cend(); ++entry) {
        // The caption is looked up from the number, and QMap::key returns the first name that has
        // it. The numbers within a table therefore have to be distinct, or two controls would show
        // the same name.
        auto* control = new Control(table.key(entry.value()));
        control->setProperty("value", entry.value());
        layout->addWidget(control);
        handler(control);
    }
}

}  // namespace

// The order is fixed: fillControls finds the layouts by the object names that buildForm gives
// them.
Simulation::Simulation(QWidget* parent) : QMainWindow(parent) {
    buildForm();
    fillControls();
}

Simulation::~Simulation() = default;

// Creates the widget tree and names what other code looks up later. The slots are attached by name
// as the last step, because connectSlotsByName sees only children that are already in the tree; a
// combo box added after it would need a connection of its own.
void Simulation::buildForm() {
    if (objectName().isEmpty()) setObjectName(QStringLiteral("Simulation"));
    resize(plix::kSimulationOpeningWidth, plix::kSimulationOpeningHeight);
    QSizePolicy fixed(QSizePolicy::Fixed, QSizePolicy::Fixed);
    fixed.setHorizontalStretch(0);
    fixed.setVerticalStretch(0);
    setSizePolicy(fixed);
    setStyleSheet(QStringLiteral("QWidget\n{\n    font-size: 12px;\n}"));
    setWindowTitle(QStringLiteral("Simulation"));

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    auto* grid = new QGridLayout(central);
    grid->setObjectName(QStringLiteral("gridLayout_2"));
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    auto* tabs = new QTabWidget(central);
    tabs->setObjectName(QStringLiteral("tabWidget"));
    grid->addWidget(tabs, 1, 0, 1, 1);
    setCentralWidget(central);

    // Camera service.
    auto* camera = new QWidget();
    camera->setObjectName(QStringLiteral("tab_3"));
    auto* status = new QGroupBox(QStringLiteral("CameraService"), camera);
    status->setObjectName(QStringLiteral("mVehicleStatus"));
    status->setGeometry(80, 30, 451, 381);
    LayoutWidget("verticalLayoutWidget", QRect(10, 30, 191, 271), "mVehicleLayout", status);
    LayoutWidget("verticalLayoutWidget_2", QRect(220, 30, 191, 271), "mSupprtView", status);
    // The row chosen is the number sent. In Vpm_Menu, LEFT INDICATOR is the third item, so
    // sendVpmListEnabled carries 2; reordering the items changes what the receivers get.
    const Combo cameraCombos[] = {
        {"Jackknifedetected", {70, 440, 161, 22}, "label_9", "Jackknife", {80, 420, 91, 20},
         {"No_Alert", "Amber Alert", "Red Alert"}},
        {"Upa_Alerts", {90, 370, 161, 22}, "label_11", "UPA Alerts", {100, 350, 91, 20},
         {"UPA_NONE", "RVC_UPA_ZONE1", "RVC_UPA_ZONE2", "RVC_UPA_ZONE3", "RVC_UPA_ZONE4"}},
        {"Pedestrian_Alerts", {300, 370, 161, 22}, "label_12", "Pedestrian Alerts", {310, 350, 91, 20},
         {"No_Alert", "Amber_Alert", "Red_Alert"}},
        {"Vpm_Menu", {310, 470, 151, 21}, "label_13", "VPM Menu Visible", {320, 450, 121, 16},
         {"NO Request", "RIGHT INDICATOR", "LEFT INDICATOR"}},
        {"Transparent_Trailer", {310, 430, 151, 22}, "label_14", "Trailer Rtc status", {310, 410, 101, 20},
         {"Started", "Success", "Failed"}},
    };
    for (const Combo& combo : cameraCombos) AddCombo(combo, camera);
    // The page was made without a parent; addTab gives it one. From here on it is deleted with the
    // window, and findChild and the attaching by name reach its children.
    tabs->addTab(camera, QStringLiteral("Camera Service"));

    // Trailer camera list.
    auto* trailer = new QWidget();
    trailer->setObjectName(QStringLiteral("tab"));
    auto* trailerLabel = new QLabel(QStringLiteral("Camera Trailer List"), trailer);
    trailerLabel->setObjectName(QStringLiteral("label_10"));
    trailerLabel->setGeometry(70, 30, 131, 20);
    QFont labelFont = trailerLabel->font();
    labelFont.setFamily(QStringLiteral("Sans Serif Collection"));
    trailerLabel->setFont(labelFont);
    LayoutWidget("verticalLayoutWidget_3", QRect(70, 60, 251, 401), "mTrailerLayout", trailer);
    tabs->addTab(trailer, QStringLiteral("Trailer Camera"));

    // Garage-door remote module.
    auto* ugdo = new QWidget();
    ugdo->setObjectName(QStringLiteral("tab_6"));
    const Combo ugdoCombos[] = {
        {"ExecutedAction", {0, 50, 161, 22}, "label_4", "Executed Action", {0, 30, 161, 16}, Actions()},
        {"AntennaStatus", {170, 50, 181, 22}, "label_3", "Antenna Status", {170, 30, 141, 20},
         {"Idle", "Transmitting_Rolling_Code", "Transmitting_Fixed_Code", "Programmed_Rolling_Code",
          "Programmed_Fixed_Code", "Wait", "Programming", "Programming_Timeout", "Programming_Abort", "Erased",
          "Feature_Inhibit", "UR_Mode", "D_Mode"}},
        {"ChannelNumber", {360, 50, 181, 22}, "label_5", "Channel Number", {360, 30, 171, 20}, Channels()},
        {"TwoWayFeedBack", {0, 310, 161, 22}, "label_6", "2WayFeedBack", {0, 290, 111, 16}, {"Idle"}},
        {"CommStatus", {170, 310, 181, 22}, "label_7", "CommStatus", {170, 290, 131, 16}, {"Idle"}},
        {"SelfTestResult", {360, 310, 171, 22}, "label_8", "SelfTestResult", {360, 290, 141, 16}, {"Idle"}},
    };
    for (const Combo& combo : ugdoCombos) AddCombo(combo, ugdo);
    // What the HMI asked of the module, newest last: the module's stand-in
    // answers them; the boxes above send a frame by hand.
    auto* commandsLabel = new QLabel(QStringLiteral("Commands from the HMI"), ugdo);
    commandsLabel->setObjectName(QStringLiteral("mHmiCommandsLabel"));
    commandsLabel->setGeometry(0, 90, 341, 16);
    auto* commands = new QListWidget(ugdo);
    commands->setObjectName(QStringLiteral("mHmiCommands"));
    commands->setGeometry(0, 110, 541, 170);
    commands->setSelectionMode(QAbstractItemView::NoSelection);
    // The handheld remote that the module listens for while it programs a
    // channel (the module's stand-in answers the commands by itself).
    auto* handheld = new QPushButton(QStringLiteral("Press the handheld remote"), ugdo);
    handheld->setObjectName(QStringLiteral("mPbHandheldRemote"));
    handheld->setGeometry(360, 86, 181, 22);
    // The button itself is the context object, so the connection ends with it.
    QObject::connect(handheld, &QPushButton::clicked, handheld, [] { vz::csm::PressHandheldRemote(); });
    tabs->addTab(ugdo, QStringLiteral("UGDO"));

    // Input-method features and the phone side's user actions.
    auto* ime = new QWidget();
    ime->setObjectName(QStringLiteral("tabIME"));
    auto* imeBox = new QGroupBox(QStringLiteral("Select IME Feature"), ime);
    imeBox->setObjectName(QStringLiteral("grbIME"));
    imeBox->setGeometry(90, 10, 351, 111);
    LayoutWidget("verticalLayoutWidget_8", QRect(40, 30, 281, 61), "mIMELayout", imeBox);
    auto* actions = new QGroupBox(QStringLiteral("Android User Actions"), ime);
    actions->setObjectName(QStringLiteral("verticalGroupBox_4"));
    actions->setGeometry(120, 130, 311, 361);
    auto* actionsLayout = new QVBoxLayout(actions);
    actionsLayout->setObjectName(QStringLiteral("mSmartControlLayout"));
    actionsLayout->setSpacing(6);
    actionsLayout->setContentsMargins(11, 11, 11, 11);
    tabs->addTab(ime, QStringLiteral("IME/UserAction"));

    tabs->setCurrentIndex(0);
    // The combo boxes have their items already: attaching raises nothing.
    QMetaObject::connectSlotsByName(this);
}

// Fills the five empty layouts and connects their controls. The lookup by name searches the whole
// tree under the window; a name that does not match one set in buildForm gives null, which
// FillGroup would dereference.
void Simulation::fillControls() {
    auto layout = [this](const char* name) { return findChild<QVBoxLayout*>(QString::fromLatin1(name)); };
    FillGroup<QRadioButton>(SimGearStates, layout("mVehicleLayout"), [this](QRadioButton* button) {
        // clicked comes from the button the user picks, not from the one that loses its mark, so a
        // choice raises one signal. toggled would fire for both. Clicking the button that is
        // already marked raises the signal again.
        connect(button, &QRadioButton::clicked, button,
                [this, button]() { emit vehicleStatus(button->property("value").toUInt()); });
    });
    FillGroup<QRadioButton>(SimCameraViewModes, layout("mSupprtView"), [this](QRadioButton* button) {
        connect(button, &QRadioButton::clicked, button,
                [this, button]() { emit camersupportview(button->property("value").toUInt()); });
    });
    FillGroup<QCheckBox>(SimCameraItems, layout("mTrailerLayout"), [this](QCheckBox* box) {
        // clicked follows the user's action and not setChecked, which lets showTrailerEntry change
        // the mark without a signal going back out.
        connect(box, &QCheckBox::clicked, box, [this, box](bool checked) {
            emit sendTrailerListVisible(box->property("value").toUInt(), checked);
        });
    });
    FillGroup<QCheckBox>(SimFeatureBits, layout("mIMELayout"), [this](QCheckBox* box) {
        connect(box, &QCheckBox::clicked, box, [this, box](bool checked) {
            // The id is cut to eight bits, so the table's values must stay within 0 to 255; 256
            // would arrive as 0. The same holds for the smart-control actions below.
            emit onIMEFeatureUpdated(static_cast<quint8>(box->property("value").toInt()), checked ? 1 : 0);
        });
    });
    FillGroup<QPushButton>(SimSmartControlFeatures, layout("mSmartControlLayout"), [this](QPushButton* button) {
        // pressed fires when the button goes down, so the action is raised even if the pointer
        // leaves the button before the release.
        connect(button, &QPushButton::pressed, button, [this, button]() {
            emit onSmartControlClicked(static_cast<quint8>(button->property("value").toInt()));
        });
    });
}

void Simulation::logIndex(const char* combo, int index) const { qDebug().noquote() << combo << index; }

// Sends the current choices of all three boxes, whichever of them changed. Setting up a state
// takes several frames: picking Channel_3 sends 0x30 in the fourth byte, picking Program Channel
// after it sends 0x31. Picking the item already shown sends nothing, since the index does not
// change.
void Simulation::sendUgdoFrame() {
    const quint8 frame[6] = {0x09,
                             0x04,
                             0,
                             static_cast<quint8>(mChannelNumber * 16 + mExecutedAction),
                             mAntennaStatus,
                             0};
    // The array lives on the stack and only its address is passed, so a queued receiver would read
    // it after it is gone.
    emit sendLinMessage(frame, 6);
}

// The member is stored before the frame is sent, because sendUgdoFrame reads the members and not
// the boxes. The two slots below keep the same order.
void Simulation::on_AntennaStatus_currentIndexChanged(int index) {
    logIndex("AntennaStatus", index);
    mAntennaStatus = static_cast<quint8>(index);
    sendUgdoFrame();
}

void Simulation::on_ChannelNumber_currentIndexChanged(int index) {
    logIndex("ChannelNumber", index);
    mChannelNumber = static_cast<quint8>(index);
    sendUgdoFrame();
}

void Simulation::on_ExecutedAction_currentIndexChanged(int index) {
    logIndex("ExecutedAction", index);
    mExecutedAction = static_cast<quint8>(index);
    sendUgdoFrame();
}

// These three choices are logged and have no place in the frame.
void Simulation::on_CommStatus_currentIndexChanged(int index) { logIndex("CommStatus", index); }
void Simulation::on_SelfTestResult_currentIndexChanged(int index) { logIndex("SelfTestResult", index); }
void Simulation::on_TwoWayFeedBack_currentIndexChanged(int index) { logIndex("TwoWayFeedBack", index); }

// The first argument is a fixed number that goes with this box, the second the row chosen: Amber
// Alert gives 1, Red Alert 2. The pedestrian and trailer boxes below work the same way with their
// own numbers.
void Simulation::on_Jackknifedetected_currentIndexChanged(int index) {
    logIndex("Jackknifedetected", index);
    emit sendjackkinfe(1053, static_cast<quint32>(index));
}

void Simulation::on_Upa_Alerts_currentIndexChanged(int index) {
    logIndex("Upa_Alerts", index);
    emit sendUpaAlerts(static_cast<quint32>(index));
}

void Simulation::on_Vpm_Menu_currentIndexChanged(int index) {
    logIndex("Vpm_Menu", index);
    emit sendVpmListEnabled(static_cast<quint32>(index));
}

void Simulation::on_Pedestrian_Alerts_currentIndexChanged(int index) {
    logIndex("Pedestrian_Alerts", index);
    emit sendPedestrianAlerts(1054, static_cast<quint32>(index));
}

void Simulation::on_Transparent_Trailer_currentIndexChanged(int index) {
    logIndex("Transparent_Trailer", index);
    emit sendTransparentTrailer(1058, static_cast<quint32>(index));
}

// Finds the check box by the number stored in its "value" property. A type that no box carries
// changes nothing, and layout items that are not check boxes are passed over.
void Simulation::showTrailerEntry(quint32 type, bool on) {
    auto* layout = findChild<QVBoxLayout*>(QStringLiteral("mTrailerLayout"));
    if (layout == nullptr) return;
    for (int i = 0; i < layout->count(); ++i) {
        auto* box = qobject_cast<QCheckBox*>(layout->itemAt(i)->widget());
        // Set, not clicked: no signal goes out.
        if (box != nullptr && box->property("value").toUInt() == type) box->setChecked(on);
    }
}

// Numbers beyond the name lists are shown as numbers, so an unknown command is still listed:
// channel 16 appears as "Channel 16". Before adding, the oldest rows are removed until fewer than
// 50 remain, so the list ends at 50 at most. takeItem hands the row over to the caller, hence the
// delete.
void Simulation::showHmiCommand(quint8 action, quint8 channel) {
    auto* commands = findChild<QListWidget*>(QStringLiteral("mHmiCommands"));
    if (commands == nullptr) return;
    const QStringList actions = Actions();
    const QStringList channels = Channels();
    const QString what = action < actions.size() ? actions.at(action) : QStringLiteral("Action %1").arg(action);
    const QString where = channel < channels.size() ? channels.at(channel) : QStringLiteral("Channel %1").arg(channel);
    // A long session keeps the newest commands only.
    constexpr int kKept = 50;
    while (commands->count() >= kKept) delete commands->takeItem(0);
    // The three texts are filled in by a single arg call, so a percent sign inside a name could
    // not be taken for a place marker.
    commands->addItem(QStringLiteral("%1  %2, %3").arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")), what, where));
    commands->scrollToBottom();
}
