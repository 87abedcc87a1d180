#pragma once
// The simulator's "App Channel - <channel>" tab: a developer picks a message
// type of the Android side, sets its values and presses Send; the panel
// builds the four bytes [type, byte 1, byte 2, byte 3] that the Android side
// would send and hands them at once, on the GUI thread, to the channel's
// receive callback.

#include <QList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

class QAbstractSpinBox;
class QRadioButton;
class QStackedWidget;

namespace vz {

class AppChannelHandler_Win : public QWidget {
    Q_OBJECT
public:
    // The received bytes and their number.
    using Receive = std::function<std::uint8_t(const std::uint8_t* data, std::uint16_t length)>;

    explicit AppChannelHandler_Win(Receive receive, QWidget* parent = nullptr);
    ~AppChannelHandler_Win() override;

    // The four bytes that Send hands on for what the panel shows now.
    std::vector<std::uint8_t> composeMessage() const;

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

    Receive mReceive;
    QStackedWidget* mStackedWidget = nullptr;
};

}  // namespace vz
