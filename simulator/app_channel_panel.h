#pragma once
// The simulator's app channel tab: a person composes four-byte messages of
// the Android side and sends them to the HMI, and sees every message that
// went each way.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

class QComboBox;
class QListWidget;
class QSpinBox;

namespace plix {

class AppChannelPanelWidget : public QWidget {
    Q_OBJECT
public:
    using Message = std::vector<std::uint8_t>;
    using Sender = std::function<void(const Message&)>;

    // `send` hands a composed message to the HMI; it runs on the GUI thread.
    explicit AppChannelPanelWidget(Sender send, QWidget* parent = nullptr);

    // Shows a message the HMI sent; may be called from any thread.
    void showSent(const Message& message);

    // Sets the four bytes and presses Send (GUI thread).
    void compose(const Message& message);
    void sendComposed();

    // The lines of the message list, oldest first (GUI thread).
    QStringList lines() const;

    static QString formatMessage(const Message& message);

private:
    void addLine(const QString& line);

    Sender mSend;
    QComboBox* mType = nullptr;
    QSpinBox* mBytes[4] = {};
    QListWidget* mLines = nullptr;
};

}  // namespace plix
