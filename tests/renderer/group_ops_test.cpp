// Group elements addressed by group name and element id on screens built from
// small descriptions.

#include <gtest/gtest.h>

#include <cstring>

#include "built_screens.h"
#include "widgets/group_widget.h"
#include "widgets/image_widget.h"
#include "widgets/label_widget.h"

namespace {

using talvo::test::BuiltScreensTest;
using talvo::test::CallbackRecorder;
using talvo::test::Renderer;
using vz_widgets::ImageWidget;
using vz_widgets::LabelWidget;

// Two groups that both hold a label "Temp"; the climate group holds it twice
// and an icon with states.
const QByteArray kGroups =
    "<GroupWidget><ID>Climate</ID><Size><SizeW>300</SizeW><SizeH>100</SizeH></Size>"
    "<ImageElements><ID>Fan</ID><NormalURL>fan.png</NormalURL><FocusURL>fan_focus.png</FocusURL>"
    "<SelectorState><DataValue>1</DataValue><NormalURL>fan_on.png</NormalURL></SelectorState></ImageElements>"
    "<LabelElements><ID>Temp</ID></LabelElements><LabelElements><ID>Temp</ID></LabelElements>"
    "</GroupWidget>"
    "<GroupWidget><ID>Seats</ID><LabelElements><ID>Temp</ID></LabelElements></GroupWidget>";

// Finds elements independently of the renderer's own lookup, so that the tests can check each
// match of an id and not just one.
class GroupOpsTest : public BuiltScreensTest {
protected:
    template <typename Kind>
    QList<Kind*> elements(const RhmiWidget::Screen* screen, const QString& group, const QString& id) const {
        // Matches by the "id" property, since an id may occur twice in a group. findChildren
        // searches the whole subtree, so nested elements count as well. The group must exist on
        // the screen, as its pointer is used directly.
        QList<Kind*> found;
        for (Kind* element : screen->groups.value(group)->findChildren<Kind*>())
            if (element->property("id").toString() == id) found << element;
        return found;
    }
};

// Both screens are built from the same description, so each setter has a match on either one. The
// label "Temp" in the Seats group shows that the group name limits the change.
TEST_F(GroupOpsTest, SettersChangeEveryMatchOfTheNamedGroupOnly) {
    RhmiWidget::Screen* first = build("100", kGroups);
    RhmiWidget::Screen* second = build("200", kGroups);

    EXPECT_EQ(Renderer().setGroupLabelText("Climate", "Temp", 0, "21 °C"), 0);
    for (const RhmiWidget::Screen* screen : {first, second}) {
        const QList<LabelWidget*> temps = elements<LabelWidget>(screen, "Climate", "Temp");
        ASSERT_EQ(temps.size(), 2);
        for (LabelWidget* temp : temps) {
            EXPECT_EQ(temp->text(), QString::fromUtf8("21 °C"));
            // The new text does not replace the text id.
            EXPECT_EQ(temp->textId(), "Temp");
        }
        EXPECT_NE(elements<LabelWidget>(screen, "Seats", "Temp").first()->text(), QString::fromUtf8("21 °C"));
    }
    const std::u16string wide = u"Wide";
    // Encoding 1 passes UTF-16 through a char pointer. Read as 8-bit text on a little-endian
    // machine, it would end after the "W", whose second byte is zero.
    EXPECT_EQ(Renderer().setGroupLabelText("Seats", "Temp", 1, reinterpret_cast<const char*>(wide.c_str())), 0);
    EXPECT_EQ(elements<LabelWidget>(first, "Seats", "Temp").first()->text(), "Wide");

    ImageWidget* fan = elements<ImageWidget>(first, "Climate", "Fan").first();
    // The last argument picks the picture: 1 changes the focus image and 0 the normal one, and the
    // other has to stay as it was.
    EXPECT_EQ(Renderer().setGroupImageURL("Climate", "Fan", "fan_focus2.png", 1), 0);
    EXPECT_EQ(fan->focusImage().url, "fan_focus2.png");
    EXPECT_EQ(fan->normalImage().url, "fan.png");
    EXPECT_EQ(Renderer().setGroupImageURL("Climate", "Fan", "fan2.png", 0), 0);
    EXPECT_EQ(fan->normalImage().url, "fan2.png");

    // Elements further down the group are reached too.
    LabelWidget* nested = elements<LabelWidget>(first, "Seats", "Temp").first();
    // Moves the label out of Seats to below the fan, two levels down in Climate. From here on the
    // Seats group of the first screen has no "Temp" left, so a lookup there would come back empty.
    nested->setParent(fan);
    EXPECT_EQ(Renderer().setGroupElementAlpha("Climate", "Temp", 0), 0);
    EXPECT_EQ(nested->alpha(), 0u);
    EXPECT_EQ(elements<LabelWidget>(second, "Climate", "Temp").first()->alpha(), 0u);
    // Set to 0 and then to 100, so that an alpha that merely kept its starting value cannot pass
    // both checks.
    EXPECT_EQ(Renderer().setGroupElementAlpha("Climate", "Temp", 100), 0);
    EXPECT_EQ(nested->alpha(), 100u);
}

// Which name a report carries depends on the call. The image call fails on the group "Nope" yet
// names the element "Fan", while the alpha and state calls name the group.
TEST_F(GroupOpsTest, FailuresNameTheElementOrTheGroup) {
    build("100", kGroups);
    CallbackRecorder recorder;
    Renderer().registerCallback(9, &CallbackRecorder::Receive);
    EXPECT_EQ(Renderer().setGroupLabelText("Climate", "Nope", 0, "x"), -1);
    EXPECT_EQ(Renderer().setGroupImageURL("Nope", "Fan", "x.png", 0), -1);
    EXPECT_EQ(Renderer().setGroupElementAlpha("Nope", "Fan", 10), -1);
    EXPECT_EQ(Renderer().setGroupElementStateSelector("Nope", "Fan", 1), -1);
    // The reports are waited for, as the callback need not have run by the time the failing calls
    // return.
    ASSERT_TRUE(updateUntil([&] { return recorder.texts(9).size() == 4; }));
    EXPECT_EQ(recorder.texts(9), QStringList({
                                     "[RHMIAPI] ERROR: GroupWidget not found, Failed to find GroupWidget \"Nope\" "
                                     "in any visible screen",
                                     "[RHMIAPI] ERROR: GroupImageWidget not found, Failed to find \"Fan\" "
                                     "GroupImageWidget in any visible screen",
                                     "[RHMIAPI] ERROR: Widget not found setGroupElementAlpha, Failed to find "
                                     "\"Nope\" widget in any visible screen",
                                     "[RHMIAPI] ERROR: Widget not found setGroupElementStateSelector, Failed to "
                                     "find \"Nope\" widget in any visible screen",
                                 }));
}

// State 1 matches the DataValue in the fan's SelectorState, so its normal image becomes
// fan_on.png. The focus is first put on "200", which has no Climate group, so that its move to
// "100" can be seen.
TEST_F(GroupOpsTest, ElementStatesFocusTheScreenOfTheGroup) {
    RhmiWidget::Screen* screen = build("100", kGroups);
    build("200", "<GroupWidget><ID>Other</ID></GroupWidget>");
    Access::focusScreenName(Renderer()) = "200";
    EXPECT_EQ(Renderer().setGroupElementStateSelector("Climate", "Fan", 1), 0);
    EXPECT_EQ(elements<ImageWidget>(screen, "Climate", "Fan").first()->normalImage().url, "fan_on.png");
    EXPECT_EQ(Access::focusScreenName(Renderer()), "100");
    // No selector for the element: nothing changes, yet the group answers.
    Access::focusScreenName(Renderer()) = "200";
    EXPECT_EQ(Renderer().setGroupElementStateSelector("Climate", "Temp", 1), 0);
    EXPECT_EQ(Access::focusScreenName(Renderer()), "100");
}

// A screen without a use for the knob's keys does not take the inputs from
// one that has (a bar's icons set anew under a page the knob is on); it
// takes them from a screen that has none, and a screen with keys always
// takes them.
TEST_F(GroupOpsTest, ElementStatesLeaveTheKnobOnAScreenThatTakesItsKeys) {
    using Access = RhmiWidgetTestAccess;
    RhmiWidget::Screen* bar = build("100", kGroups);
    RhmiWidget::Screen* page = build("200", "<GroupWidget><ID>Other</ID></GroupWidget>");
    // One entry is enough to make the page a screen with keys; the bar has none until its
    // listRowInputs entry below.
    page->screenInputs.insert(94, {{3, "21224"}});
    Access::focusScreenName(Renderer()) = "200";
    EXPECT_EQ(Renderer().setGroupElementStateSelector("Climate", "Fan", 1), 0);
    EXPECT_EQ(elements<ImageWidget>(bar, "Climate", "Fan").first()->normalImage().url, "fan_on.png");
    EXPECT_EQ(Access::focusScreenName(Renderer()), "200");
    // Now both screens have keys, and the same call moves the focus to the bar. It still stood on
    // "200" from the check above, so it needs no resetting.
    bar->listRowInputs.insert(137, "enter");
    EXPECT_EQ(Renderer().setGroupElementStateSelector("Climate", "Fan", 1), 0);
    EXPECT_EQ(Access::focusScreenName(Renderer()), "100");
}

// With two labels of the same id the last one is read: "Ünï", not "first".
TEST_F(GroupOpsTest, ReadBackTakesTheLastMatchAndNeverOverrunsTheBuffer) {
    RhmiWidget::Screen* screen = build("100", kGroups);
    const QList<LabelWidget*> temps = elements<LabelWidget>(screen, "Climate", "Temp");
    temps[0]->setLiteralText("first");
    temps[1]->setLiteralText("Ünï");

    int length = 0;
    EXPECT_EQ(Renderer().getGroupElementStateSelector("Climate", "Temp", &length), 0);
    // The length counts characters, not bytes: "Ünï" is 3 characters but 5 bytes in UTF-8.
    EXPECT_EQ(length, 3);

    // The size includes the terminator, and a character is written whole or not at all. Size 5
    // leaves 4 bytes: "Ün" takes 3, and the 2 bytes of "ï" no longer fit. Size 2 leaves one byte,
    // half of "Ü", so the text is empty. With 0 or less not even a terminator is written.
    const struct {
        int size;
        const char* written;  // null: untouched
    } cases[] = {{100, "Ünï"}, {5, "Ün"}, {3, "Ü"}, {2, ""}, {1, ""}, {0, nullptr}, {-4, nullptr}};
    // The size of 100 is larger than the real buffer of 16, so a call that padded the text up to
    // the stated size would overrun it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        char buffer[16];
        std::memset(buffer, '#', sizeof buffer);
        int encoding = 9;
        EXPECT_EQ(Renderer().getGroupElementLabelText("Climate", "Temp", &encoding, buffer, c.size), 0);
        // The encoding is reported even when the size leaves no room for text.
        EXPECT_EQ(encoding, 0);
        // The buffer has no terminator in this case, so the string checks below must be skipped.
        if (c.written == nullptr) {
            EXPECT_EQ(buffer[0], '#');
            continue;
        }
        EXPECT_STREQ(buffer, c.written);
        // The byte after the terminator is still the filler, so no half character or padding was
        // left behind it.
        EXPECT_EQ(buffer[std::strlen(c.written) + 1], '#');
    }

    char buffer[4] = "abc";
    length = 42;
    // A failed read returns -1 and leaves the caller's buffer and length alone.
    EXPECT_EQ(Renderer().getGroupElementLabelText("Climate", "Nope", nullptr, buffer, 4), -1);
    EXPECT_EQ(Renderer().getGroupElementStateSelector("Nope", "Temp", &length), -1);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(length, 42);
}

}  // namespace
