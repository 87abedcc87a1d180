// Edit text operations on built screens: typing, removal, encodings, the
// shared read-back buffer, several screens and the cursor blink.

#include <gtest/gtest.h>

#include <QString>
#include <cstring>

#include "built_screens.h"
#include "widgets/edit_text_widget.h"

namespace {

using talvo::test::Renderer;
using vz_widgets::EditTextWidget;

QString EditText(const QString& id) {
    return QStringLiteral(
               "<EditTextWidget><ID>%1</ID><Location><LocationX>0</LocationX><LocationY>0</LocationY></Location>"
               "<Size><SizeW>300</SizeW><SizeH>40</SizeH></Size></EditTextWidget>")
        .arg(id);
}

class EditTextOpsTest : public talvo::test::BuiltScreensTest {
protected:
    EditTextWidget* field(RhmiWidget::Screen* screen, const QString& id) {
        return widget<EditTextWidget>(screen, id);
    }
};

TEST_F(EditTextOpsTest, TypesRemovesAndReplacesText) {
    RhmiWidget::Screen* screen = build("S1", EditText("search"));
    EditTextWidget* edit = field(screen, "search");
    ASSERT_NE(edit, nullptr);
    ASSERT_EQ(Renderer().setEditText("search", 0, ""), 0);

    EXPECT_EQ(Renderer().removeEditTextChar("search"), 0);  // nothing before the cursor
    EXPECT_EQ(Renderer().addEditText("search", 0, "a"), 0);
    EXPECT_EQ(Renderer().addEditText("search", 0, "b"), 0);
    EXPECT_EQ(edit->text(), "ab");
    EXPECT_EQ(edit->cursorIndex(), 2);
    EXPECT_EQ(Renderer().removeEditTextChar("search"), 0);
    EXPECT_EQ(edit->text(), "a");
    EXPECT_EQ(edit->cursorIndex(), 1);

    // Encoding 1 reads 16-bit units up to the first zero unit, also from an
    // odd address; any other encoding reads UTF-8.
    const char16_t units[] = {u'h', u'\u00e9', u'!', 0, u'x', 0};
    alignas(char16_t) char buffer[sizeof units + 1];
    std::memcpy(buffer + 1, units, sizeof units);
    EXPECT_EQ(Renderer().setEditText("search", 1, buffer + 1), 0);
    EXPECT_EQ(edit->text(), QString::fromUtf16(u"h\u00e9!"));
    EXPECT_EQ(edit->cursorIndex(), 3);
    EXPECT_EQ(Renderer().setEditText("search", 2, "\xc3\xbc"), 0);
    EXPECT_EQ(edit->text(), QString::fromUtf16(u"\u00fc"));

    EXPECT_EQ(Renderer().setCursorFlashing(250), 0);
    EXPECT_GT(edit->blinkTimerId(), 0);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(EditTextOpsTest, ReadsBackThroughOneSharedBuffer) {
    build("S1", EditText("first") + EditText("second"));
    Renderer().setEditText("first", 0, "one");
    Renderer().setEditText("second", 0, "two");

    const char16_t* first = nullptr;
    const char16_t* second = nullptr;
    ASSERT_EQ(Renderer().getEditText("first", &first), 0);
    EXPECT_EQ(QString::fromUtf16(first), "one");
    ASSERT_EQ(Renderer().getEditText("second", &second), 0);
    EXPECT_EQ(QString::fromUtf16(second), "two");
    EXPECT_EQ(QString::fromUtf16(first), "two");  // the same buffer, overwritten

    const char16_t* untouched = nullptr;
    EXPECT_EQ(Renderer().getEditText("missing", &untouched), -1);
    EXPECT_EQ(untouched, nullptr);
}

TEST_F(EditTextOpsTest, ChangesEveryScreenAndReadsTheLastVisited) {
    RhmiWidget::Screen* a = build("A", EditText("field"));
    RhmiWidget::Screen* b = build("B", EditText("field"));
    EXPECT_EQ(Renderer().setEditText("field", 0, "same"), 0);
    EXPECT_EQ(field(a, "field")->text(), "same");
    EXPECT_EQ(field(b, "field")->text(), "same");

    field(b, "field")->setText("from B");
    const char16_t* text = nullptr;
    ASSERT_EQ(Renderer().getEditText("field", &text), 0);
    EXPECT_EQ(QString::fromUtf16(text), "from B");
}

TEST_F(EditTextOpsTest, ReportsMissingFields) {
    EXPECT_EQ(Renderer().setCursorFlashing(500), -1);
    EXPECT_EQ(Renderer().setEditText("nope", 0, "x"), -1);
    EXPECT_EQ(Renderer().addEditText("nope", 0, "x"), -1);
    EXPECT_EQ(messages(), QStringList({"ERROR: Widget not found setCursorFlashing, Failed to find widget in any "
                                       "visible screen",
                                       "ERROR: Widget not found setEditText, Failed to find \"nope\" widget in any "
                                       "visible screen",
                                       "ERROR: Widget not found addEditText, Failed to find \"nope\" widget in "
                                       "visible screens"}));
}

}  // namespace
