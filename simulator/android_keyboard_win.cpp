/*
 * Builds a window of push buttons and turns clicks and computer key presses into four-byte
 * messages for the mSend callback. Opening the window picks a layout, rebuilds the keys for it,
 * then places and shows it. Clicks and key presses meet in the same few sending methods, so both
 * ways of typing give the same bytes. The Shift state and the captions change together, and the
 * character keys are found again through the object name they share.
 */
#include "simulator/android_keyboard_win.h"

#include <algorithm>

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/log.h"
#include "simulator/panel_controls.h"

namespace vz {

namespace {

constexpr sim_panel::Texts KeyboardTr("AndroidKeyboard");

constexpr std::uint8_t kKeyboardCharacter = 17;
constexpr std::uint8_t kKeyboardSpecialKey = 25;
constexpr std::uint8_t kKeyboardDone = 0;
constexpr std::uint8_t kKeyboardBackspace = 1;
constexpr std::uint8_t kKeyboardHidden = 2;

const plix::Logger& KeyboardLog() {
    static const plix::Logger logger("AndroidKeyboard_Win");
    return logger;
}

// A code unit the message can carry: its low byte 0 would read as "the high
// byte alone" on the HMI side.
bool KeyboardSendable(char16_t unit) { return (unit & 0xFF) != 0; }

// The rows of character keys of each layout.
const QStringList& KeyboardLetterRows(int type) {
    // Each string is one row and each UTF-16 unit in it one key, because buildKeys cuts the rows
    // unit by unit. The lists are static, so the returned reference stays valid after the call.
    static const QStringList standard = {QStringLiteral("1234567890"), QStringLiteral("qwertyuiop"),
                                         QStringLiteral("asdfghjkl"), QStringLiteral("zxcvbnm"),
                                         QStringLiteral("äöüßéèàçñ")};
    static const QStringList email = {QStringLiteral("1234567890"), QStringLiteral("qwertyuiop"),
                                      QStringLiteral("asdfghjkl"), QStringLiteral("zxcvbnm@._-"),
                                      QStringLiteral("äöüßéèàçñ")};
    static const QStringList numeric = {QStringLiteral("123"), QStringLiteral("456"), QStringLiteral("789"),
                                        QStringLiteral(".0")};
    static const QStringList phone = {QStringLiteral("123"), QStringLiteral("456"), QStringLiteral("789"),
                                      QStringLiteral("*0#"), QStringLiteral("+")};
    switch (type) {
    case AndroidKeyboard_Win::Numeric:
        return numeric;
    case AndroidKeyboard_Win::Phone:
        return phone;
    case AndroidKeyboard_Win::Email:
        return email;
    // Password, DWL and Standard share these rows; only the name in the title differs.
    default:
        return standard;
    }
}

QString KeyboardTypeName(int type) {
    switch (type) {
    case AndroidKeyboard_Win::Numeric:
        return KeyboardTr("Numeric");
    case AndroidKeyboard_Win::Phone:
        return KeyboardTr("Phone");
    case AndroidKeyboard_Win::Email:
        return KeyboardTr("Email");
    case AndroidKeyboard_Win::Password:
        return KeyboardTr("Password");
    case AndroidKeyboard_Win::Dwl:
        return KeyboardTr("DWL");
    default:
        return KeyboardTr("Standard");
    }
}

bool KeyboardHasLetters(int type) { return type != AndroidKeyboard_Win::Numeric && type != AndroidKeyboard_Win::Phone; }

}  // namespace

// The title and the key area must exist before buildKeys runs, since it writes to both. Until open
// is called the window holds the standard keys.
AndroidKeyboard_Win::AndroidKeyboard_Win(Send send, QWidget* parent) : QWidget(parent), mSend(std::move(send)) {
    setObjectName(QStringLiteral("AndroidKeyboard"));
    setWindowTitle(KeyboardTr("Android Keyboard"));
    setFocusPolicy(Qt::StrongFocus);
    auto* column = new QVBoxLayout(this);
    mTitle = new QLabel(this);
    mTitle->setObjectName(QStringLiteral("mLbTitle"));
    column->addWidget(mTitle);
    mKeys = new QWidget(this);
    column->addWidget(mKeys, 1);
    buildKeys();
}

AndroidKeyboard_Win::~AndroidKeyboard_Win() = default;

void AndroidKeyboard_Win::open(int type) {
    // The conditional covers the whole chain of comparisons: 5 stays 5, while 0 or 42 becomes
    // Standard, so type() never returns None.
    mType = type == Numeric || type == Phone || type == Email || type == Password || type == Dwl ? type : Standard;
    // Cleared before the rebuild, because new keys start in lower case with Shift unchecked.
    mShift = false;
    buildKeys();
    if (mPlacement) {
        // The place is asked for at each opening; an empty rectangle leaves the geometry as it
        // was.
        const QRect place = mPlacement();
        if (!place.isEmpty()) setGeometry(place);
    }
    show();
    raise();
    activateWindow();
    setFocus();
}

QPushButton* AndroidKeyboard_Win::key(const QString& caption, const char* objectName, int row, int column, int span) {
    auto* button = new QPushButton(caption, mKeys);
    button->setObjectName(QString::fromLatin1(objectName));
    // The keys leave the focus to the window, which takes the computer's keys.
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumHeight(40);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    mGrid->addWidget(button, row, column, 1, span);
    return button;
}

void AndroidKeyboard_Win::buildKeys() {
    // A widget holds one layout at a time, so the old grid goes before a new one is made. Deleting
    // a layout leaves its widgets alive, hence the loop. The keys are deleted at once, so this
    // must not run from the click of one of them.
    delete mGrid;
    for (QWidget* child : mKeys->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) delete child;
    mGrid = new QGridLayout(mKeys);
    mGrid->setSpacing(4);
    mTitle->setText(KeyboardTr("The Android side's keyboard (%1): the keys go to the HMI's text field").arg(KeyboardTypeName(mType)));

    const QStringList& rows = KeyboardLetterRows(mType);
    int widest = 0;
    for (const QString& row : rows) widest = std::max(widest, static_cast<int>(row.size()));
    widest = std::max(widest, 5);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            const QString character = rows[r].mid(c, 1);
            QPushButton* button = key(character, "mPbCharacter", r, c);
            // Keeps the unshifted character, from which setShift restores the caption.
            button->setProperty("character", character);
            connect(button, &QPushButton::clicked, this, [this, character] {
                // Upper case can be longer than the key's character: "ß" becomes "SS" and goes out
                // as two characters. Shift lasts for one character key, then releases itself.
                typeText(mShift ? character.toUpper() : character);
                if (mShift) setShift(false);
            });
        }
    }
    const int bottom = static_cast<int>(rows.size());
    int column = 0;
    if (KeyboardHasLetters(mType)) {
        QPushButton* shift = key(KeyboardTr("Shift"), "mPbShift", bottom, column++);
        shift->setCheckable(true);
        connect(shift, &QPushButton::clicked, this, [this](bool on) { setShift(on); });
        // Shift, Backspace, Done and Hide take one column each and Space fills the rest: the
        // standard layout is 10 wide, so Space spans 6; the email layout is 11 wide, so it spans
        // 7.
        const int spaceSpan = std::max(2, widest - 4);
        QPushButton* space = key(KeyboardTr("Space"), "mPbSpace", bottom, column, spaceSpan);
        column += spaceSpan;
        connect(space, &QPushButton::clicked, this, [this] { typeText(QStringLiteral(" ")); });
    }
    connect(key(KeyboardTr("⌫"), "mPbBackspace", bottom, column++), &QPushButton::clicked, this, [this] { backspace(); });
    connect(key(KeyboardTr("Done"), "mPbDone", bottom, column++), &QPushButton::clicked, this, [this] { done(); });
    connect(key(KeyboardTr("Hide"), "mPbHide", bottom, column++), &QPushButton::clicked, this, [this] { hideKeyboard(); });
}

void AndroidKeyboard_Win::setShift(bool on) {
    mShift = on;
    // The numeric and phone layouts have no Shift key, so the search may find nothing. setChecked
    // does not emit clicked, so this does not call itself again.
    if (auto* shift = mKeys->findChild<QPushButton*>(QStringLiteral("mPbShift"))) shift->setChecked(on);
    for (QPushButton* button : mKeys->findChildren<QPushButton*>(QStringLiteral("mPbCharacter"))) {
        const QString character = button->property("character").toString();
        button->setText(on ? character.toUpper() : character);
    }
}

void AndroidKeyboard_Win::typeText(const QString& text) {
    if (!mSend) return;
    const std::u16string units = text.toStdU16String();
    for (std::size_t i = 0; i < units.size(); ++i) {
        std::u16string character(1, units[i]);
        // A surrogate pair is kept together so that it is sent whole or not at all. U+1F600 is
        // D83D DE00; the second unit ends in a zero byte, so both are dropped. "€" (U+20AC) goes
        // out as [17, 1, 32, 172].
        if (QChar::isHighSurrogate(units[i]) && i + 1 < units.size() && QChar::isLowSurrogate(units[i + 1]))
            character += units[++i];
        bool sendable = true;
        for (char16_t unit : character) sendable = sendable && KeyboardSendable(unit);
        if (!sendable) {
            KeyboardLog().log("A character whose code unit ends in a zero byte cannot be sent, dropped",
                              QString::fromStdU16String(character).toStdString());
            continue;
        }
        for (char16_t unit : character)
            mSend({kKeyboardCharacter, 1, static_cast<std::uint8_t>(unit >> 8), static_cast<std::uint8_t>(unit & 0xFF)});
    }
}

void AndroidKeyboard_Win::backspace() {
    if (mSend) mSend({kKeyboardSpecialKey, kKeyboardBackspace, 0, 0});
}

void AndroidKeyboard_Win::done() {
    if (mSend) mSend({kKeyboardSpecialKey, kKeyboardDone, 0, 0});
}

void AndroidKeyboard_Win::hideKeyboard() {
    // Uses hide() and not close(), which would run closeEvent and send the hidden message a second
    // time.
    hide();
    if (mSend) mSend({kKeyboardSpecialKey, kKeyboardHidden, 0, 0});
}

void AndroidKeyboard_Win::closeEvent(QCloseEvent* event) {
    event->accept();
    if (mSend) mSend({kKeyboardSpecialKey, kKeyboardHidden, 0, 0});
}

void AndroidKeyboard_Win::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Backspace:
        backspace();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        done();
        return;
    case Qt::Key_Escape:
        hideKeyboard();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
        // The arrows are consumed even when no target is set.
        if (mCursorKey) mCursorKey(event->key());
        return;
    default:
        break;
    }
    const QString text = event->text();
    // Modifier keys give no text and Ctrl combinations often give a control character; both go on
    // to the base class. The text already has the computer's own Shift applied, so mShift plays no
    // part here.
    if (!text.isEmpty() && text.at(0).isPrint()) {
        typeText(text);
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace vz
