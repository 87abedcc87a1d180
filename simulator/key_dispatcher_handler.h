#pragma once
// The "Key Dispatcher" panel: the desktop's stand-in for the key-dispatcher
// service. A page of controller keys (navigation buttons, enter press and
// release, a rotary step box and seven hard keys) and a page of touch input
// (two options and a send button); each control hands its event at once to
// the callback the application registered with the client.
//
// Threads: built and used on the main thread; the application's callbacks
// run inside the panel's event handling.

#include <QWidget>

class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

namespace vz {

class KeyDispatcherHandler : public QWidget {
    Q_OBJECT
public:
    explicit KeyDispatcherHandler(QWidget* parent = nullptr);

private slots:
    void on_mSbRotarySteps_valueChanged(int value);
    void on_mRbMfcKeys_toggled(bool checked);
    void on_mRbTouchInput_toggled(bool checked);
    void on_mRbKeyHome_clicked();
    void on_mRbKeyBack_clicked();
    void on_mRbNaivigation_clicked();
    void on_mRbPower_clicked();
    void on_mRbLongPower_clicked();
    void on_mRbPhoneKey_clicked();
    void on_mRbAudio_clicked();
    void on_mPbSend_clicked();
    void on_mPbUp_clicked();
    void on_mPbDown_clicked();
    void on_mPbLeft_clicked();
    void on_mPbRight_clicked();
    void on_mPbEnterRelease_clicked();
    void on_mPbEnterPress_clicked();

private:
    QStackedWidget* mPages = nullptr;
    QRadioButton* mRbDisableTouch = nullptr;
    QRadioButton* mRbTrnsState = nullptr;
};

}  // namespace vz

// Makes the key-dispatcher client's start open a new panel as the
// simulator's "Key Dispatcher" tab.
void InstallKeyDispatcherPanel();
