#pragma once
// The simulator's "Susd Simulation" panel, which plays the vehicle's
// start-up/shut-down service by hand: five groups of radio buttons, one per
// enumeration of the client interface, and three buttons that play the
// prepare-shut-down, resume and shut-down sequences.
//
// A change in the system-state, PLC-state or animation-state group is handed
// at once, on the GUI thread, to the listener the application registered for
// it (platform/susd_client.h); the animation type and the derived power mode
// travel with the animation report.

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QWidget>
#include <functional>

class QGridLayout;
class QGroupBox;
class QLayout;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

// One group of radio buttons: the values of one enumeration.
class SusdGroupRadioButtonsHolder : public QObject {
    Q_OBJECT
public:
    SusdGroupRadioButtonsHolder(QVBoxLayout* layout, QMap<QString, int> enumeration);

    // Makes the group's buttons in value order and checks the one whose
    // name sorts first.
    void build();
    const QMap<QString, QRadioButton*>& buttons() const { return mButtons; }
    int currentValue() const { return mCurrentValue; }
    int previousValue() const { return mPreviousValue; }
    // A click on the button already checked reports its value once more, as
    // a change from itself (for a group whose report is a command, such as
    // "play the animation now"); otherwise such a click does nothing.
    void setClickRepeats(bool repeats) { mClickRepeats = repeats; }

signals:
    void changed(int new_value, int prev_value);

public slots:
    void onToggle(bool checked);

private:
    void report();

    QVBoxLayout* mLayout;
    QMap<QString, int> mEnumeration;
    QMap<QString, QRadioButton*> mButtons;
    int mPreviousValue = 0;
    int mCurrentValue = 0;
    bool mClickRepeats = false;
    bool mCheckedAtPress = false;
};

class SusdWidget : public QWidget {
    Q_OBJECT
public:
    // One group of radio buttons (moc takes no nested Qt object classes).
    using GroupRadioButtonsHolder = SusdGroupRadioButtonsHolder;

    explicit SusdWidget(QWidget* parent = nullptr);
    ~SusdWidget() override;

    // Checks the button of that name in every group that has one.
    void selectByName(const QString& name);

private slots:
    void on_mPbPrepareShutDown_clicked();
    void on_mPbResume_clicked();
    void on_mPbShutDown_clicked();

private:
    QVBoxLayout* buildGroupBox(QGridLayout* parent, const char* boxName, const char* caption, const char* innerName,
                               const char* layoutName, int spacerHeight, int row, int column, int rowSpan);
    void addGroup(QVBoxLayout* layout, const QMap<QString, int>& enumeration, std::function<void(int, int)> handler);

    QList<GroupRadioButtonsHolder*> mHolders;
    // Fault-safe starting values: those that the panel shows at start.
    int mAnimationState = 0;
    int mAnimationType = 5;
    int mDerivedMode = -1;
};

namespace plix {

// What susd_client_init does on the desktop: makes a panel and adds it to the
// simulator window as its "Susd Simulation" tab. Runs on the GUI thread (from
// any other thread the panel is made by a task of the main loop).
void CreateSusdSimulationPanel();

// What susd_get_system_state does on the desktop: the service tells the
// system state it is in, the one its panel shows (SUSD_SYS_STATE_ACCESSORY
// once the panel is made, then the one chosen last), so that the start-up
// follows the state the service is in before the first change. 0 with the
// state, or 1 while no panel has been made. Safe from any thread.
int QuerySusdPanelSystemState(int* state);

}  // namespace plix
