#pragma once
// The simulator's "Susd Simulation" panel, which stands in for the vehicle's
// start-up/shut-down service: choosing a system state or a power life-cycle
// state reports it with the one chosen before as the previous state;
// choosing an animation state reports it with the animation type and the
// derived power mode last chosen. Reports are delivered on the panel's own
// thread ("SusdSimulation"), as the service calls back on a thread of its
// own, never on the GUI thread.

#include <QWidget>

class QBoxLayout;
class QButtonGroup;
class QRadioButton;

namespace plix {

class ThreadLoop;

class SusdSimulation : public QWidget {
    Q_OBJECT
public:
    explicit SusdSimulation(QWidget* parent = nullptr);
    ~SusdSimulation() override;

    // The radio button of a group ("System State", "PLC State", "Animation
    // State", "Animation Type", "Derived Power Mode") with that value; null
    // when there is none. Checking it reports as a user's click does.
    QRadioButton* button(const QString& group, int value) const;

private:
    QButtonGroup* addGroup(const QString& title, const QList<QPair<QString, int>>& entries, QBoxLayout* column);

    ThreadLoop* mDelivery = nullptr;
    int mSystemState = 0;
    int mPlcState = 0;
    int mAnimType = 0;
    int mDerivedPowerMode = -1;
};

// Makes the panel and adds it to the simulator window as its "Susd
// Simulation" tab, once; the later calls do nothing. Runs on the GUI thread
// (from any other thread the panel is made by a job on the main loop).
void CreateSusdSimulationPanel();

}  // namespace plix
