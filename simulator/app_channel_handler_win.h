#pragma once
// The simulator's "App Channel - <channel>" tab: a developer picks a message
// type of the Android side, sets its values and presses Send; the panel
// builds the four bytes [type, byte 1, byte 2, byte 3] that the Android side
// would send and hands them at once, on the GUI thread, to the channel's
// receive callback.
//
// The panel is the Android side's keyboard too (AndroidKeyboard_Win): when
// the HMI asks for the keyboard ([2, 1, 2, 7]) it opens and acknowledges the
// opening ([26, 0, 0, 0]); when the HMI closes it ([2, 0, 2, 7]) it hides. The
// "KeyBoard ScreenID" page opens it as the Android side's own request would
// (Open: the keys of the type chosen, and the acknowledgement) and hides it
// (Close: the hidden key [25, 2, 0, 0]), after sending the page's message.

#include <QList>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

class QAbstractSpinBox;
class QLabel;
class QRect;
class QRadioButton;
class QStackedWidget;

namespace vz {

class AndroidKeyboard_Win;

class AppChannelHandler_Win : public QWidget {
    Q_OBJECT
public:
    // The received bytes and their number.
    using Receive = std::function<std::uint8_t(const std::uint8_t* data, std::uint16_t length)>;

    explicit AppChannelHandler_Win(Receive receive, QWidget* parent = nullptr);
    ~AppChannelHandler_Win() override;

    // The four bytes that Send hands on for what the panel shows now.
    std::vector<std::uint8_t> composeMessage() const;

    // A message the HMI sent: a request to open or close an application of
    // the Android side is listed in words on the tab (the last few, newest
    // first), the keyboard's requests open and hide the keyboard. GUI thread.
    void showSent(const std::vector<std::uint8_t>& message);
    // The requests listed, newest first.
    QStringList requestsShown() const;

    // The Android side's keyboard (a window of its own, owned by the panel).
    AndroidKeyboard_Win* keyboard() const { return mKeyboard; }
    // Where the keyboard window opens (see AndroidKeyboard_Win::Placement).
    void setKeyboardPlacement(std::function<QRect()> placement);

private slots:
    void on_mPbSend_clicked();
    void on_mRbRecievedId_toggled(bool checked);
    void on_mRbVolBarSetup_toggled(bool checked);
    void on_mRbVolData_toggled(bool checked);
    void on_mRbLangBtn_toggled(bool checked);
    void on_mRbKeyScreen_toggled(bool checked);
    void on_mRbThemeId_toggled(bool checked);
    void on_mRbFlyout_toggled(bool checked);
    void on_mRbAmbientLightingScreen_toggled(bool checked);

private:
    void showPage(const char* pageName, bool checked);
    // Hands a message to the HMI as one the Android side sent.
    void deliver(std::vector<std::uint8_t> message);
    // The Android side opens its keyboard and says so.
    void openKeyboard(int type);

    Receive mReceive;
    QStackedWidget* mStackedWidget = nullptr;
    QLabel* mRequests = nullptr;
    AndroidKeyboard_Win* mKeyboard = nullptr;
};

}  // namespace vz
