#pragma once
// The Android side's keyboard on the desktop: a window of keys that a person
// types on, with the keys of the keyboard type asked for, Shift, Space,
// Backspace, Done and Hide. Each key sends what the Android side's keyboard
// sends the HMI on the app channel:
//   a character    [17, 1, high byte, low byte] of its UTF-16 code unit
//   Done           [25, 0, 0, 0]
//   Backspace      [25, 1, 0, 0]
//   Hide           [25, 2, 0, 0] (the keyboard was hidden on the Android side)
// The computer's keyboard types into it as well while it has the focus
// (Return is Done, Escape is Hide); its Left and Right move the cursor of the
// field being typed into.
//
// The message carries a character as two bytes of which a low byte 0 means
// "the high byte alone", so a code unit whose low byte is 0 (U+0100, U+4E00,
// ...) cannot be sent: such a character is logged and not sent.
//
// GUI thread only.

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

class QGridLayout;
class QLabel;
class QPushButton;

namespace vz {

class AndroidKeyboard_Win : public QWidget {
    Q_OBJECT
public:
    using Send = std::function<void(const std::vector<std::uint8_t>& message)>;
    // Where the window opens: a rectangle in screen coordinates, or an empty
    // one to leave the place to the window system.
    using Placement = std::function<QRect()>;

    // The keyboard types of the Android side (the app channel's "KeyBoard
    // Type"): None and DWL show the standard keys.
    enum Type { None = 0, Standard = 1, Numeric = 2, Phone = 3, Email = 4, Password = 5, Dwl = 6 };

    explicit AndroidKeyboard_Win(Send send, QWidget* parent = nullptr);
    ~AndroidKeyboard_Win() override;

    void setPlacement(Placement placement) { mPlacement = std::move(placement); }
    // Where the computer's Left and Right go (Qt::Key_Left, Qt::Key_Right):
    // to the field being typed into.
    using CursorKey = std::function<void(int key)>;
    void setCursorKeyTarget(CursorKey target) { mCursorKey = std::move(target); }

    // Shows the keys of the type (an unknown type shows the standard ones)
    // and brings the window forward, at its place.
    void open(int type);
    int type() const { return mType; }

    // What a key sends; also what the computer's keyboard types.
    void typeText(const QString& text);
    void backspace();
    void done();
    // Hides the window and tells the HMI so.
    void hideKeyboard();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Closing the window (its title bar's close) hides the keyboard.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildKeys();
    QPushButton* key(const QString& caption, const char* objectName, int row, int column, int span = 1);
    void setShift(bool on);

    Send mSend;
    Placement mPlacement;
    CursorKey mCursorKey;
    int mType = Standard;
    bool mShift = false;
    QLabel* mTitle = nullptr;
    QWidget* mKeys = nullptr;
    QGridLayout* mGrid = nullptr;
};

}  // namespace vz
