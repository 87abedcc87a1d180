// Edit text operations on built screens: typing, removal, encodings, the
// shared read-back buffer, several screens and the cursor blink.

#include <gtest/gtest.h>

#include <QString>
#include <cstring>

#include "operation_screens.h"
#include "widgets/edit_text_widget.h"

namespace {

using talvo::test::BuiltScreens;
using vz_widgets::EditTextWidget;

QString EditText(const QString& id) {
    return QStringLiteral(
               "<EditTextWidget><ID>%1</ID><Location><LocationX>0</LocationX><LocationY>0</LocationY></Location>"
               "<Size><SizeW>300</SizeW><SizeH>40</SizeH></Size></EditTextWidget>")
        .arg(id);
}

class EditTextOpsTest : public talvo::test::OperationTest {
protected:
    EditTextWidget* field(RhmiWidget::Screen* screen, const QString& id) {
        return BuiltScreens::widget<EditTextWidget>(screen, &RhmiWidget::Screen::editTexts, id);
    }
};

TEST_F(EditTextOpsTest, TypesRemovesAndReplacesText) {
    RhmiWidget::Screen* screen = screens.build("S1", EditText("search"));
    EditTextWidget* edit = field(screen, "search");
    ASSERT_NE(edit, nullptr);
    ASSERT_EQ(renderer().setEditText("search", 0, ""), 0);

    EXPECT_EQ(renderer().removeEditTextChar("search"), 0);  // nothing before the cursor
    EXPECT_EQ(renderer().addEditText("search", 0, "a"), 0);
    EXPECT_EQ(renderer().addEditText("search", 0, "b"), 0);
    EXPECT_EQ(edit->text(), "ab");
    EXPECT_EQ(edit->cursorIndex(), 2);
    EXPECT_EQ(renderer().removeEditTextChar("search"), 0);
    EXPECT_EQ(edit->text(), "a");
    EXPECT_EQ(edit->cursorIndex(), 1);

    // Encoding 1 reads 16-bit units up to the first zero unit, also from an
    // odd address; any other encoding reads UTF-8.
    const char16_t units[] = {u'h', u'\u00e9', u'!', 0, u'x', 0};
    alignas(char16_t) char buffer[sizeof units + 1];
    std::memcpy(buffer + 1, units, sizeof units);
    EXPECT_EQ(renderer().setEditText("search", 1, buffer + 1), 0);
    EXPECT_EQ(edit->text(), QString::fromUtf16(u"h\u00e9!"));
    EXPECT_EQ(edit->cursorIndex(), 3);
    EXPECT_EQ(renderer().setEditText("search", 2, "\xc3\xbc"), 0);
    EXPECT_EQ(edit->text(), QString::fromUtf16(u"\u00fc"));

    EXPECT_EQ(renderer().setCursorFlashing(250), 0);
    EXPECT_GT(edit->blinkTimerId(), 0);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(EditTextOpsTest, ReadsBackThroughOneSharedBuffer) {
    screens.build("S1", EditText("first") + EditText("second"));
    renderer().setEditText("first", 0, "one");
    renderer().setEditText("second", 0, "two");

    const char16_t* first = nullptr;
    const char16_t* second = nullptr;
    ASSERT_EQ(renderer().getEditText("first", &first), 0);
    EXPECT_EQ(QString::fromUtf16(first), "one");
    ASSERT_EQ(renderer().getEditText("second", &second), 0);
    EXPECT_EQ(QString::fromUtf16(second), "two");
    EXPECT_EQ(QString::fromUtf16(first), "two");  // the same buffer, overwritten

    const char16_t* untouched = nullptr;
    EXPECT_EQ(renderer().getEditText("missing", &untouched), -1);
    EXPECT_EQ(untouched, nullptr);
}

TEST_F(EditTextOpsTest, ChangesEveryScreenAndReadsTheLastVisited) {
    RhmiWidget::Screen* a = screens.build("A", EditText("field"));
    RhmiWidget::Screen* b = screens.build("B", EditText("field"));
    EXPECT_EQ(renderer().setEditText("field", 0, "same"), 0);
    EXPECT_EQ(field(a, "field")->text(), "same");
    EXPECT_EQ(field(b, "field")->text(), "same");

    field(b, "field")->setText("from B");
    const char16_t* text = nullptr;
    ASSERT_EQ(renderer().getEditText("field", &text), 0);
    EXPECT_EQ(QString::fromUtf16(text), "from B");
}

TEST_F(EditTextOpsTest, ReportsMissingFields) {
    EXPECT_EQ(renderer().setCursorFlashing(500), -1);
    EXPECT_EQ(renderer().setEditText("nope", 0, "x"), -1);
    EXPECT_EQ(renderer().addEditText("nope", 0, "x"), -1);
    EXPECT_EQ(messages(), QStringList({"ERROR: Widget not found setCursorFlashing, Failed to find widget in any "
                                       "visible screen",
                                       "ERROR: Widget not found setEditText, Failed to find \"nope\" widget in any "
                                       "visible screen",
                                       "ERROR: Widget not found addEditText, Failed to find \"nope\" widget in "
                                       "visible screens"}));
}

}  // namespace
