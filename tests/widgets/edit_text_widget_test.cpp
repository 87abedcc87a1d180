/*
 * Drives a text field through its methods, key presses, mouse presses and its blink timer, and
 * checks the text, the cursor index and the cursor's place in the painted image. Character
 * positions are measured while painting, so a test paints before it touches the text or reads the
 * cursor's rectangle. Keys and touches move the cursor only while input is enabled.
 */
#include "widgets/edit_text_widget.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>

#include "widget_test_support.h"

namespace {

using talvo::test::Grab;
using talvo::test::SendMouse;
using vz_widgets::EditTextWidget;

// Delivers the event directly, so it is handled before this returns and the widget needs no
// keyboard focus.
void Key(QWidget* widget, int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

class EditTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        edit.resize(300, 40);
        TextStyle style;
        style.pixelSize = 20;
        style.color = Qt::white;
        style.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        edit.setTextStyle(style);
        QPixmap cursor(2, 20);
        cursor.fill(Qt::blue);
        edit.addCursorImage(cursor);
        edit.setCursorSize(2, 20);
        edit.setInputEnabled(true);
    }

    // Paints once, as the widget measures its characters when painting.
    QImage paint() { return Grab(&edit); }

    EditTextWidget edit;
};

TEST_F(EditTextTest, AddedCharactersShowWithTheCursorBehindThem) {
    edit.insertText("ab");
    edit.insertText("c");
    EXPECT_EQ(edit.text(), "abc");
    EXPECT_EQ(edit.cursorIndex(), 3);
    const QImage image = paint();
    const int x = edit.cursorRect().x();
    EXPECT_GT(x, 10);
    // The cursor's left edge is sampled at half height, where the 2 x 20 image is solid blue.
    EXPECT_EQ(image.pixel(x, edit.cursorRect().center().y()), QColor(Qt::blue).rgba());

    edit.removeCharBeforeCursor();
    EXPECT_EQ(edit.text(), "ab");
    edit.setText("");
    edit.removeCharBeforeCursor();  // nothing before the cursor
    EXPECT_EQ(edit.text(), "");
    EXPECT_EQ(edit.cursorIndex(), 0);
}

TEST_F(EditTextTest, KeysMoveTheCursorAndWrapAtTheEnds) {
    edit.setText("abc");
    paint();
    struct Case {
        int key;
        int expected;
    };
    // Setting text puts the cursor behind it, at 3. Right wraps from there to 0 and Left wraps
    // back to 3. A letter key leaves the index alone.
    edit.setText("abc");
    for (const Case& c : {Case{Qt::Key_Right, 0}, Case{Qt::Key_Left, 3}, Case{Qt::Key_Left, 2},
                          Case{Qt::Key_Right, 3}, Case{Qt::Key_A, 3}}) {
        SCOPED_TRACE(c.key);
        Key(&edit, c.key);
        EXPECT_EQ(edit.cursorIndex(), c.expected);
    }
    edit.setInputEnabled(false);
    Key(&edit, Qt::Key_Left);
    EXPECT_EQ(edit.cursorIndex(), 3);
}

TEST_F(EditTextTest, TouchPlacesTheCursorBetweenCharacters) {
    edit.setText("abcdef");
    paint();
    // Close to the left edge, in front of the first character.
    SendMouse(&edit, QEvent::MouseButtonPress, QPoint(1, 20));
    EXPECT_EQ(edit.cursorIndex(), 0);
    SendMouse(&edit, QEvent::MouseButtonPress, QPoint(290, 20));  // beyond the end
    paint();
    EXPECT_EQ(edit.cursorIndex(), 6);

    edit.setInputEnabled(false);
    SendMouse(&edit, QEvent::MouseButtonPress, QPoint(1, 20));
    EXPECT_EQ(edit.cursorIndex(), 6);
}

TEST_F(EditTextTest, CursorBlinksAndATimerWithoutImagesStops) {
    edit.startCursorTimer(1);
    // Waiting runs the event loop, without which the timer could not fire. One image is enough for
    // the frame to alternate between 1 and 0.
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit.cursorFrame() == 1; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit.cursorFrame() == 0; }));
    edit.stopCursorTimer();
    EXPECT_EQ(edit.blinkTimerId(), -1);

    EditTextWidget bare;
    bare.startCursorTimer(1);
    // Nobody stops this timer: without images it ends by itself, and the id returns to -1.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bare.blinkTimerId() == -1; }));
}

}  // namespace
