#pragma once
// The "Simulation" window: stands in for the camera manager, the garage-door
// remote module on the LIN bus (whose tab also lists what the HMI asks of the
// module), the input-method feature service and the
// phone side's smart-control actions. It only raises one signal per choice,
// with the value the real service would deliver; CreateSimulationConnections
// ties the signals to the application.
//
// Threads: made and used on the main thread; every signal is raised there,
// from the processing of the window's input events.

#include <QMainWindow>
#include <QtGlobal>

class QTabWidget;

class Simulation : public QMainWindow {
    Q_OBJECT
public:
    explicit Simulation(QWidget* parent = nullptr);
    ~Simulation() override;

    // A command the HMI sent the garage-door remote module (its action and
    // channel numbers), listed in the UGDO tab.
    void showHmiCommand(quint8 action, quint8 channel);
    // Shows an entry of the "Trailer Camera" tab (its message type) checked
    // or not, raising nothing: the tab shows what the camera manager reports.
    void showTrailerEntry(quint32 type, bool on);

signals:
    void onThemeSelected(quint32 theme_state);
    void vehicleStatus(quint32 current_state);
    void camersupportview(quint32 current_state);
    // The frame is valid only during the emission: connect directly.
    void sendLinMessage(const quint8* linData, quint16 lenght);
    void sendjackkinfe(quint32 current_state, quint32 current_value);
    void sendTrailerListVisible(quint32 current_state, bool current_value);
    void sendUpaAlerts(quint32 current_state);
    void sendVpmListEnabled(quint32 current_state);
    void sendPedestrianAlerts(quint32 current_state, quint32 current_value);
    void onIMEFeatureUpdated(quint8 ime_feture_id, quint16 status);
    void onSmartControlClicked(quint8 current_value);
    void sendTransparentTrailer(quint32 current_state, quint32 current_value);

private slots:
    void on_AntennaStatus_currentIndexChanged(int index);
    void on_ChannelNumber_currentIndexChanged(int index);
    void on_CommStatus_currentIndexChanged(int index);
    void on_ExecutedAction_currentIndexChanged(int index);
    void on_SelfTestResult_currentIndexChanged(int index);
    void on_TwoWayFeedBack_currentIndexChanged(int index);
    void on_Jackknifedetected_currentIndexChanged(int index);
    void on_Upa_Alerts_currentIndexChanged(int index);
    void on_Vpm_Menu_currentIndexChanged(int index);
    void on_Pedestrian_Alerts_currentIndexChanged(int index);
    void on_Transparent_Trailer_currentIndexChanged(int index);

private:
    void buildForm();
    void fillControls();
    void logIndex(const char* combo, int index) const;
    void sendUgdoFrame();

    quint8 mAntennaStatus = 0;
    quint8 mChannelNumber = 0;
    quint8 mExecutedAction = 0;
};
