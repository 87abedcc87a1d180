// The consistency checks of completed screen elements and their reports.

#include <gtest/gtest.h>

#include "builder_support.h"

namespace vzxml {
namespace {

using talvo::test::EditTextXml;
using talvo::test::IssueCapture;
using talvo::test::ProgressBarXml;

// Each row is parsed into a label and its font handed to the check with a fixed screen id, so the
// expected texts can be written out in full. A report needs a size other than zero together with
// an empty name, so the name alone or a bare Font element passes.
TEST(ScreenChecks, FontSizeWithoutName) {
    struct Case {
        const char* font;
        QStringList issues;
    };
    const QString prefix = "INVALID_FONT_SIZE - ScreenID_7015 : Non zero font size of ";
    // The -3 row shows that the test is for non-zero and not for positive: a negative size is
    // reported with its sign, just like 24.
    const Case cases[] = {
        {"<Font><Size>24</Size></Font>", {prefix + "24 with an empty font name in LabelWidget(title)"}},
        {"<Font><Size>-3</Size></Font>", {prefix + "-3 with an empty font name in LabelWidget(title)"}},
        {"<Font><Name>Sans</Name><Size>24</Size></Font>", {}},
        {"<Font><Name>Sans</Name></Font>", {}},
        {"<Font/>", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font);
        const LabelWidget label =
            talvo::test::LabelXml(QString("<LabelWidget><ID>title</ID>") + c.font + "</LabelWidget>");
        // The capture is made after the label has been parsed and right before the check, so the
        // list compared below belongs to the check alone. An empty expected list therefore also
        // proves that nothing was reported.
        IssueCapture capture;
        ScreenBuilder builder(nullptr, nullptr);
        builder.checkFontSize("7015", "LabelWidget", label.base.id, label.Font.font);
        EXPECT_EQ(capture.issues(), c.issues);
    }
}

// The flag is checked in two stages. A value other than 0 or 1 gets the report of invalid data,
// and only a valid 1 goes on to require IsThumbLimited.
TEST(ScreenChecks, ProgressBarThumbFlags) {
    struct Case {
        const char* elements;
        QStringList issues;
    };
    // The value 2 gives one report, not two, although IsThumbLimited is absent there as well. For
    // the value 1, an absent IsThumbLimited and an explicit 0 lead to the same report.
    const Case cases[] = {
        {"<IsAsymThumb>2</IsAsymThumb>",
         {"Invalid data - ScreenID_7015 : WidgetID_bar : <IsAsymThumb> contains invalid data :2"}},
        {"<IsAsymThumb>1</IsAsymThumb>",
         {"Invalid data - ScreenID_7015 : WidgetID_bar : <IsAsymThumb> Tag is enabled and <IsThumbLimited> Tag is "
          "not enabled"}},
        {"<IsAsymThumb>1</IsAsymThumb><IsThumbLimited>0</IsThumbLimited>",
         {"Invalid data - ScreenID_7015 : WidgetID_bar : <IsAsymThumb> Tag is enabled and <IsThumbLimited> Tag is "
          "not enabled"}},
        {"<IsAsymThumb>1</IsAsymThumb><IsThumbLimited>1</IsThumbLimited>", {}},
        {"<IsAsymThumb>0</IsAsymThumb>", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elements);
        const ProgressBarWidget bar =
            ProgressBarXml(QString("<ProgressBarWidget><ID>bar</ID>") + c.elements + "</ProgressBarWidget>");
        IssueCapture capture;
        // The check works on its arguments alone, so the builder gets null for both constructor
        // arguments.
        ScreenBuilder builder(nullptr, nullptr);
        builder.checkAsymThumb("7015", bar);
        EXPECT_EQ(capture.issues(), c.issues);
    }
}

// The cursor rules depend on Enabled: when on, both CursorURL and Size are required; when off,
// neither may be given. Validity of the Enabled value is judged separately, so one cursor can earn
// two reports.
TEST(ScreenChecks, EditTextCursor) {
    const QString invalid =
        "INVALID_TAG_CONTENT - ScreenID_7015 : Enabled Tag is set with an invalid value for EditTextWidget(et)";
    const QString missing =
        "MISSING_TAG - ScreenID_7015 : CursorURL and Size Tags are to be mandatory Tags in an EditTextWidget(et),if "
        "Enabled Tag set to true";
    const QString incompatible =
        "INCOMPATIBLE_CONTENT - ScreenID_7015 : CursorURL or Size Tags should not set in an EditTextWidget (et),if "
        "Enabled Tag is set to false";
    const QString url = "<CursorURL>c.png</CursorURL>";
    const QString size = "<Size><SizeW>2</SizeW></Size>";
    struct Case {
        QString cursor;
        QStringList issues;
    };
    // One missing part is enough for the missing report, and one extra part is enough for the
    // incompatible one. The values -1 and 2 are invalid but still count as on: -1 without URL and
    // size also gets the missing report, while 2 with both gets only the invalid one. The lists
    // are compared in order, so the invalid report has to come first.
    const Case cases[] = {
        {"<Enabled>1</Enabled>" + url + size, {}},
        {"<Enabled>1</Enabled>" + url, {missing}},
        {"<Enabled>0</Enabled>" + size, {incompatible}},
        {"", {}},
        // An absent Enabled counts as off, whatever the widget defaults to.
        {url, {incompatible}},
        {"<Enabled>-1</Enabled>", {invalid, missing}},
        {"<Enabled>2</Enabled>" + url + size, {invalid}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cursor.toStdString());
        // The empty row leaves out the whole Cursor element instead of writing an empty one, so it
        // covers an edit text without any cursor.
        const QString cursor = c.cursor.isEmpty() ? QString() : "<Cursor>" + c.cursor + "</Cursor>";
        const EditTextWidget editText = EditTextXml("<EditTextWidget><ID>et</ID>" + cursor + "</EditTextWidget>");
        IssueCapture capture;
        ScreenBuilder builder(nullptr, nullptr);
        builder.checkEditText("7015", editText);
        EXPECT_EQ(capture.issues(), c.issues);
    }
}

// The accepted values are 0 and 1, and the reports quote the rejected number as it was read. The
// loop covers values that were set, and the last lines cover one that was not.
TEST(ScreenChecks, AnimationContentUpdates) {
    const std::pair<int32_t, QStringList> cases[] = {
        {0, {}},
        {1, {}},
        {5, {"Invalid data - ScreenID_7015 : <AnimationContentUpdates> contains invalid data :5"}},
        {-1, {"Invalid data - ScreenID_7015 : <AnimationContentUpdates> contains invalid data :-1"}},
    };
    for (const auto& [value, issues] : cases) {
        SCOPED_TRACE(value);
        Optional<int32_t> updates;
        // The value goes in through set() because that marks it as given; the check depends on
        // this, as the constructor case after the loop shows.
        updates.set(value);
        IssueCapture capture;
        ScreenBuilder builder(nullptr, nullptr);
        builder.checkAnimationContentUpdates("7015", updates);
        EXPECT_EQ(capture.issues(), issues);
    }
    IssueCapture capture;
    // Here 7 is only the constructor's default and was never set, so no report may come, although
    // 7 would be out of range. Dropping the test for presence in the check would make this line
    // fail.
    ScreenBuilder(nullptr, nullptr).checkAnimationContentUpdates("7015", Optional<int32_t>(7));
    EXPECT_TRUE(capture.issues().isEmpty());
}

}  // namespace
}  // namespace vzxml
