// Label texts, paging, text measures, localized texts and layouts on screens
// built from small descriptions.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "built_screens.h"
#include "description/project/configuration.h"
#include "description/text/text_lookup.h"
#include "support/project_dir.h"
#include "support/qt_message_capture.h"
#include "widgets/label_widget.h"
#include "widgets/resource_manager.h"

namespace {

using talvo::test::BuiltScreensTest;
using talvo::test::CallbackRecorder;
using talvo::test::Renderer;
using vz_widgets::LabelWidget;

// Drives the renderer through its by-id operations on screens built in memory from XML fragments,
// then reads the resulting widget state back. The operations answer 0 when they found something to
// act on and -1 when they did not. The error text of a failed call reaches a registered callback,
// so the tests that read it pump updates first. Texts, paging intervals and layouts set before a
// matching screen exists are held by the renderer and show up in screens built afterwards. The
// layout and localized-text fixtures change process-wide settings and put them back or clear them
// in TearDown, so the tests do not depend on their order.
const QByteArray kTitle =
    "<LabelWidget><ID>Title</ID><Location><LocationX>10</LocationX><LocationY>10</LocationY></Location>"
    "<Size><SizeW>300</SizeW><SizeH>40</SizeH></Size><Font><Name>DejaVuSans</Name><Size>20</Size></Font>"
    "</LabelWidget>";

class LabelOpsTest : public BuiltScreensTest {
protected:
    // Yields null for an id the screen does not have, and the tests dereference the result
    // unchecked, so pass ids that the description declares. Where two labels share an id this
    // gives one of them; use labels.values(id) to reach both.
    LabelWidget* label(const RhmiWidget::Screen* screen, const QString& id = "Title") const {
        return qobject_cast<LabelWidget*>(screen->labels.value(id));
    }
};

// Encoding 1 is read as UTF-16; 0 and the otherwise unused 7 are read as 8-bit text. The case for
// 7 is plain ASCII, so it shows that the text is not taken for UTF-16 but says nothing about
// non-ASCII bytes.
TEST_F(LabelOpsTest, SetLabelTextReachesEveryScreenInEitherEncoding) {
    RhmiWidget::Screen* first = build("100", kTitle);
    RhmiWidget::Screen* second = build("200", kTitle);
    RhmiWidget::Screen* remote = build("remote", kTitle, "MainView", false, 3);

    const struct {
        int encoding;
        std::u16string utf16;
        // Null marks a UTF-16 case, whose text is then taken from utf16 instead.
        const char* utf8;
        QString shown;
    } cases[] = {
        {0, {}, "Ünïcode", QString::fromUtf8("Ünïcode")},
        {7, {}, "plain", "plain"},
        {1, u"Wide 😀", nullptr, QString::fromUtf16(u"Wide 😀")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoding);
        // The operation takes a char pointer for both encodings, so UTF-16 goes in reinterpreted.
        // The pointer refers into the case table, which outlives the call.
        const char* text = c.utf8 != nullptr ? c.utf8 : reinterpret_cast<const char*>(c.utf16.c_str());
        EXPECT_EQ(Renderer().setLabelText("Title", c.encoding, text), 0);
        for (const RhmiWidget::Screen* screen : {first, second, remote}) {
            EXPECT_EQ(label(screen)->text(), c.shown);
            EXPECT_EQ(label(screen)->textId(), "Title");
            EXPECT_TRUE(label(screen)->literal());
        }
    }
}

// Labels and label elements are filed in separate maps of the screen. The label map is looked up
// first, and a hit there ends the search, so the element "Title" keeps its own text.
TEST_F(LabelOpsTest, ScreenLabelsWinOverLabelElementsOfTheSameName) {
    RhmiWidget::Screen* screen = build("100", kTitle +
                                                  "<GroupWidget><ID>Box</ID><LabelElements><ID>Title</ID>"
                                                  "</LabelElements><LabelElements><ID>Inner</ID></LabelElements>"
                                                  "</GroupWidget>");
    LabelWidget* element = qobject_cast<LabelWidget*>(screen->labelElements.value("Title"));
    // Stops here on a missing element, since the checks below dereference it.
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(Renderer().setLabelText("Title", 0, "top"), 0);
    EXPECT_EQ(label(screen)->text(), "top");
    EXPECT_NE(element->text(), "top");
    // A name only among the label elements reaches them.
    EXPECT_EQ(Renderer().setLabelText("Inner", 0, "inner"), 0);
    EXPECT_EQ(qobject_cast<LabelWidget*>(screen->labelElements.value("Inner"))->text(), "inner");
}

// Two labels of one screen that carry one id (the words of two buttons, as
// the power-assist steps' page names both "lbl_words") are both filed, both
// take a text set by the id and both change their paging; a group's label
// elements of one id alike.
TEST_F(LabelOpsTest, EveryLabelOfOneIdIsSet) {
    // QByteArray::replace changes the object it is called on, so it works on a copy of the
    // constant. Each label is 40 high: the first covers y 10 to 50 and the moved one 60 to 100, so
    // the two do not overlap.
    const QByteArray second = QByteArray(kTitle).replace("<LocationY>10</LocationY>", "<LocationY>60</LocationY>");
    RhmiWidget::Screen* screen =
        build("100", kTitle + second +
                         "<GroupWidget><ID>A</ID><LabelElements><ID>Inner</ID></LabelElements></GroupWidget>"
                         "<GroupWidget><ID>B</ID><LabelElements><ID>Inner</ID></LabelElements></GroupWidget>");
    for (const auto* map : {&screen->labels, &screen->labelElements}) {
        // Comparing the map's address tells which of the two is being checked, and so which
        // duplicated id it holds.
        const QString id = map == &screen->labels ? "Title" : "Inner";
        SCOPED_TRACE(id.toStdString());
        const QList<QWidget*> both = map->values(id);
        // Guards the two index accesses that follow.
        ASSERT_EQ(both.size(), 2);
        // Without this, one widget filed twice under the id would pass the checks below.
        ASSERT_NE(both[0], both[1]);
        // The temporary byte array behind constData lives until the end of the full expression,
        // which covers the call.
        EXPECT_EQ(Renderer().setLabelText(id.toUtf8().constData(), 0, "both"), 0);
        for (QWidget* widget : both) EXPECT_EQ(qobject_cast<LabelWidget*>(widget)->text(), "both");
    }
    EXPECT_EQ(Renderer().setLabelPagingMode("Title", 2), 0);
    for (QWidget* widget : screen->labels.values("Title"))
        EXPECT_EQ(qobject_cast<LabelWidget*>(widget)->pagingMode(), "StopAtLastPage");
}

// The call fails because no built screen has the label, yet the text is kept under the id. The
// label built afterwards shows it with no second call.
TEST_F(LabelOpsTest, AMissingLabelReportsAndALabelBuiltLaterShowsTheText) {
    CallbackRecorder recorder;
    // Registered before the failing call so that its report has a receiver.
    Renderer().registerCallback(9, &CallbackRecorder::Receive);
    build("100", kTitle);
    EXPECT_EQ(Renderer().setLabelText("Later", 0, "kept"), -1);
    // The report is waited for while updates run rather than expected at return. The assertion
    // also protects first(), which needs a non-empty list.
    ASSERT_TRUE(updateUntil([&] { return !recorder.texts(9).isEmpty(); }));
    EXPECT_EQ(recorder.texts(9).first(),
              "[RHMIAPI] ERROR: LabelWidget not found, Failed to find \"Later\" LabelWidget in any visible screen");

    RhmiWidget::Screen* later = build("300", "<LabelWidget><ID>Later</ID></LabelWidget>");
    EXPECT_EQ(label(later, "Later")->text(), "kept");
}

// A maximum of -1 means no limit and 0 gives an empty text. The limit counts characters of the
// decoded text, not input bytes: "Ünï" passes a maximum of 3 although it takes 5 bytes in UTF-8.
TEST_F(LabelOpsTest, MaxLengthCutsInUtf16Units) {
    RhmiWidget::Screen* screen = build("100", kTitle);
    const std::u16string wide = u"Ünïcode";
    const struct {
        int encoding;
        const char* text;
        int maximum;
        QString shown;
    } cases[] = {
        {0, "Hello", 3, "Hel"},
        {0, "Hello", -1, "Hello"},
        {0, "Hello", 5, "Hello"},
        {0, "Hello", 0, ""},
        {0, "Ünïcode", 3, QString::fromUtf8("Ünï")},
        {1, reinterpret_cast<const char*>(wide.c_str()), 2, QString::fromUtf8("Ün")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.encoding) + " " + std::to_string(c.maximum));
        // The return value tells that the label was found; a text that was cut still gives 0.
        EXPECT_EQ(Renderer().setMaxLengthLabelText("Title", c.encoding, c.text, c.maximum), 0);
        EXPECT_EQ(label(screen)->text(), c.shown);
    }
    EXPECT_EQ(Renderer().setMaxLengthLabelText("Nope", 0, "x", 1), -1);
}

// The length getter counts UTF-16 units while the text getter writes UTF-8, so the two numbers
// differ for non-ASCII text. "Ünïcode" is 7 units but 9 bytes, and needs a buffer of 10 with its
// terminator.
TEST_F(LabelOpsTest, GettersCountUtf16UnitsAndNeverOverrunTheBuffer) {
    build("100", kTitle);
    ASSERT_EQ(Renderer().setLabelText("Title", 0, "Ünïcode"), 0);
    int length = 0;
    EXPECT_EQ(Renderer().getLabelTextByteSize("Title", &length), 0);
    EXPECT_EQ(length, 7);

    // The size includes the terminator, and a character that does not fit whole is left out. Size
    // 9 leaves 8 bytes, enough for "Ünïcod". Size 5 leaves 4: "Ün" takes 3 and the two bytes of
    // "ï" would make 5, so the copy stops before it. Size 1 holds just the terminator.
    const struct {
        int size;
        const char* written;  // null: the buffer stays untouched
    } cases[] = {
        {100, "Ünïcode"}, {10, "Ünïcode"}, {9, "Ünïcod"}, {5, "Ün"}, {4, "Ün"}, {1, ""}, {0, nullptr}, {-1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        char buffer[128];
        // The filler makes written bytes distinguishable from untouched ones.
        std::memset(buffer, '#', sizeof buffer);
        // Starts at a value other than the expected 0, so that the check proves the getter wrote
        // it.
        int encoding = 5;
        // A size of 0 or below is no failure: the call still gives 0 and reports the encoding, but
        // leaves the buffer alone.
        EXPECT_EQ(Renderer().getLabelText("Title", &encoding, buffer, c.size), 0);
        EXPECT_EQ(encoding, 0);
        if (c.written == nullptr) {
            EXPECT_EQ(buffer[0], '#');
            continue;
        }
        EXPECT_STREQ(buffer, c.written);
        // This index is the first byte after the terminator. For size 9 the terminator sits at
        // index 8, so index 9 is also the first byte past the size given. For size 5 it sits at
        // index 3, which shows that the rest of the buffer is not padded either.
        EXPECT_EQ(buffer[std::strlen(c.written) + 1], '#');  // nothing beyond the zero
    }

    // A failed lookup leaves the output arguments as they were, so callers must go by the return
    // value. The preset values 5 and 42 would reveal a write.
    char untouched[4] = "abc";
    int encoding = 5;
    length = 42;
    EXPECT_EQ(Renderer().getLabelText("Nope", &encoding, untouched, 4), -1);
    EXPECT_EQ(Renderer().getLabelTextByteSize("Nope", &length), -1);
    EXPECT_STREQ(untouched, "abc");
    EXPECT_EQ(encoding, 5);
    EXPECT_EQ(length, 42);
}

// The measured width follows the text while it fits and is capped at the widget's width once the
// text is wider.
TEST_F(LabelOpsTest, TextWidthIsAtMostTheLabelsWidth) {
    RhmiWidget::Screen* screen = build("100", kTitle);
    ASSERT_EQ(Renderer().setLabelText("Title", 0, "Hi"), 0);
    int narrow = -1;
    EXPECT_EQ(Renderer().getLabelTextWidth("Title", &narrow), 0);
    EXPECT_GT(narrow, 0);
    EXPECT_LT(narrow, label(screen)->width());

    // Two hundred wide letters in a label 300 wide overflow it as soon as a letter takes more than
    // 1.5 pixels.
    ASSERT_EQ(Renderer().setLabelText("Title", 0, QByteArray(200, 'W').constData()), 0);
    int wide = -1;
    EXPECT_EQ(Renderer().getLabelTextWidth("Title", &wide), 0);
    EXPECT_EQ(wide, label(screen)->width());
    // The group name plays no part.
    int viaGroup = -1;
    EXPECT_EQ(Renderer().getGroupLabelTextWidth("NoSuchGroup", "Title", &viaGroup), 0);
    EXPECT_EQ(viaGroup, wide);
    EXPECT_EQ(Renderer().getLabelTextWidth("Nope", &wide), -1);
}

// Setting a mode, requesting a page and resetting answer 0 for a label that exists and -1 for one
// that does not.
TEST_F(LabelOpsTest, PagingModesRequestsAndInterval) {
    RhmiWidget::Screen* screen = build("100", kTitle);
    EXPECT_EQ(Renderer().setLabelPagingMode("Title", 2), 0);
    EXPECT_EQ(label(screen)->pagingMode(), "StopAtLastPage");
    // An unknown mode number is ignored without an error: the call gives 0 and the mode set before
    // stays.
    EXPECT_EQ(Renderer().setLabelPagingMode("Title", 5), 0);
    EXPECT_EQ(label(screen)->pagingMode(), "StopAtLastPage");
    EXPECT_EQ(Renderer().setLabelPagingMode("Nope", 1), -1);
    // No text has been set on the label, so there is no further page to turn to, and the requests
    // still succeed.
    EXPECT_EQ(Renderer().labelNextPage("Title"), 0);
    EXPECT_EQ(Renderer().labelPreviousPage("Title"), 0);
    EXPECT_EQ(Renderer().labelResetPaging("Title"), 0);
    // The three requests share one signature, so a pointer to member covers them in one loop.
    for (int (RhmiWidget::*operation)(const char*) :
         {&RhmiWidget::labelNextPage, &RhmiWidget::labelPreviousPage, &RhmiWidget::labelResetPaging})
        EXPECT_EQ((Renderer().*operation)("Nope"), -1);

    // The interval restarts the paging timer of the built labels and waits
    // for the labels built later.
    const int before = label(screen)->pagingTimerId();
    EXPECT_EQ(Renderer().setPagingInterval(2000), 0);
    // The id -1 stands for no running timer. This check keeps the next one honest, because a timer
    // that was merely stopped would also have a different id.
    EXPECT_NE(label(screen)->pagingTimerId(), -1);
    EXPECT_NE(label(screen)->pagingTimerId(), before);
    RhmiWidget::Screen* later = build("200", kTitle);
    EXPECT_NE(label(later)->pagingTimerId(), -1);
}

TEST_F(LabelOpsTest, PagingIntervalBeforeAnyScreenIsKept) {
    EXPECT_EQ(Renderer().setPagingInterval(2000), 0);
    RhmiWidget::Screen* screen = build("100", kTitle);
    EXPECT_NE(label(screen)->pagingTimerId(), -1);
}

// Localized texts from a small project with two languages.
class LocalizedTextTest : public ::testing::Test {
protected:
    // The files must be written before the configuration is loaded, and the configuration must be
    // in place before a language is selected from it.
    void SetUp() override {
        dir.write("project.xml", "<Configuration><VzXmlRenderer><Strings><StringDirPath>strings</StringDirPath>"
                                 "<LanguageInputsPath path=\"config\"/></Strings></VzXmlRenderer></Configuration>");
        // Ties the numeric language ids used by SelectLanguage to the locale names of the string
        // directories.
        dir.write("config/LanguageInputs.ini", "[LanguageInputs]\nLanguage_en_US=41\nLanguage_de_DE=43\n");
        // The directory name here carries an "r" before the region and the German one below does
        // not; both forms are found. Only the English plurals have a "zero" item, which the plural
        // test relies on.
        dir.write("strings/strings-en-rUS/strings.xml",
                  "<resources><string name=\"title\">Title</string><plurals name=\"songs\">"
                  "<item quantity=\"zero\">No songs</item><item quantity=\"one\">One song</item>"
                  "<item quantity=\"other\">Many songs</item></plurals></resources>");
        dir.write("strings/strings-de-DE/strings.xml",
                  "<resources><string name=\"title\">Titel</string><plurals name=\"songs\">"
                  "<item quantity=\"one\">Ein Lied</item><item quantity=\"other\">Lieder</item></plurals></resources>");
        talvo::test::QtMessageCapture quiet;
        vzxml::SetLanguageConfiguration(vz_xml::Configuration::load(dir.file("project.xml"), QString()));
        // Languages of ids of their own: the text store keeps what it loaded
        // for the life of the process.
        vzxml::SelectLanguage(41);
    }
    // The configuration is process-wide, so it is cleared for the tests that follow. TearDown runs
    // before the fixture's members are destroyed, so the project directory object still exists at
    // this point.
    void TearDown() override { vzxml::SetLanguageConfiguration(nullptr); }

    talvo::test::ProjectDir dir;
};

// The getters return bare pointers that the caller does not free. A pointer must stay readable
// after a lookup of another id, and an unknown id gives an empty string, not null.
TEST_F(LocalizedTextTest, AnswersTheCurrentLanguageAndKeepsEarlierTextsReadable) {
    const char* title = Renderer().getLocalizedText("title");
    const char* missing = Renderer().getLocalizedText("no_such_text");
    EXPECT_STREQ(title, "Title");
    EXPECT_STREQ(missing, "");
    EXPECT_STREQ(title, "Title");  // another id leaves it alone

    // A missing quantity falls back to "other": a count of 0 gives "No songs" in English, but
    // "Lieder" in German, which has no "zero" item. A count of 3 takes "other" in both.
    const struct {
        int count;
        const char* english;
        const char* german;
    } plurals[] = {{0, "No songs", "Lieder"}, {1, "One song", "Ein Lied"}, {3, "Many songs", "Lieder"}};
    for (const auto& c : plurals) {
        SCOPED_TRACE(c.count);
        EXPECT_STREQ(Renderer().getLocalizedTextPlural("songs", c.count), c.english);
    }

    // Lookups made after the switch answer in the new language without reloading the
    // configuration.
    vzxml::SelectLanguage(43);
    EXPECT_STREQ(Renderer().getLocalizedText("title"), "Titel");
    for (const auto& c : plurals) {
        SCOPED_TRACE(c.count);
        EXPECT_STREQ(Renderer().getLocalizedTextPlural("songs", c.count), c.german);
    }
    // An id that has just a plain string answers the plural lookup with that string, whatever the
    // count.
    EXPECT_STREQ(Renderer().getLocalizedTextPlural("title", 2), "Titel");
}

// A widget with a plain and a right-to-left "RHD" layout and a generic
// right-to-left one.
const QByteArray kLaidOut =
    "<ImageWidget><ID>Seat</ID><Location><LocationX>10</LocationX><LocationY>20</LocationY></Location>"
    "<Size><SizeW>40</SizeW><SizeH>40</SizeH></Size>"
    "<LayoutOverride><ID>RHD</ID><Location><LocationX>500</LocationX><LocationY>20</LocationY></Location>"
    "</LayoutOverride>"
    "<LayoutOverride><ID>RHD</ID><RTL>1</RTL><Location><LocationX>40</LocationX><LocationY>90</LocationY>"
    "</Location></LayoutOverride>"
    "<LayoutOverride><RTL>1</RTL><Location><LocationX>300</LocationX><LocationY>300</LocationY></Location>"
    "</LayoutOverride></ImageWidget>";

// The resource manager is shared by the whole process, so the fixture remembers its language and
// layout and restores them after the test.
class LayoutTest : public BuiltScreensTest {
protected:
    // Widgets are built in the manager's current layout; one that no widget
    // has keeps them where their records place them.
    void SetUp() override { core_widget::ResourceManager::defaultManager()->setLayout("LHD"); }
    void TearDown() override {
        core_widget::ResourceManager::defaultManager()->setLanguage(languageBefore);
        core_widget::ResourceManager::defaultManager()->setLayout(layoutBefore);
        BuiltScreensTest::TearDown();
    }
    // Gives null when the screen has no such widget; callers dereference it, so build the screen
    // from kLaidOut.
    QWidget* seat(const RhmiWidget::Screen* screen) const { return screen->widgetsByName.value("Seat"); }

    // These initializers run while the fixture is constructed, before SetUp switches the layout,
    // so they hold the values from before the test.
    int languageBefore = core_widget::ResourceManager::defaultManager()->language();
    QString layoutBefore = core_widget::ResourceManager::defaultManager()->currentLayout();
};

TEST_F(LayoutTest, MovesWidgetsAndScreensBuiltLaterStartInTheLayout) {
    RhmiWidget::Screen* screen = build("100", kLaidOut);
    // The renderer needs a display to apply a layout to; without one setLayout merely keeps the
    // name and the widgets stay put.
    Access::firstDisplay(Renderer()) = displayOf(screen);
    // Language 1 runs left to right, so of the two "RHD" overrides the one without the RTL mark
    // applies.
    core_widget::ResourceManager::defaultManager()->setLanguage(1);
    ASSERT_EQ(seat(screen)->pos(), QPoint(10, 20));

    EXPECT_EQ(Renderer().setLayout("RHD"), 0);
    EXPECT_EQ(seat(screen)->pos(), QPoint(500, 20));
    EXPECT_EQ(core_widget::ResourceManager::defaultManager()->currentLayout(), "RHD");
    RhmiWidget::Screen* later = build("200", kLaidOut);
    EXPECT_EQ(seat(later)->pos(), QPoint(500, 20));

    // The empty name puts every widget back where it was built, also in a
    // screen built in the layout.
    EXPECT_EQ(Renderer().setLayout(""), 0);
    EXPECT_EQ(seat(screen)->pos(), QPoint(10, 20));
    EXPECT_EQ(seat(later)->pos(), QPoint(10, 20));
    // The applied names are listed oldest first, with the empty name recorded like any other.
    EXPECT_EQ(Access::appliedLayouts(Renderer()), QStringList({"RHD", ""}));

    CallbackRecorder recorder;
    Renderer().registerCallback(9, &CallbackRecorder::Receive);
    EXPECT_EQ(Renderer().setLayout("camera_view_update"), -1);
    ASSERT_TRUE(updateUntil([&] { return !recorder.texts(9).isEmpty(); }));
    EXPECT_EQ(recorder.texts(9).first(), "[RHMIAPI] ERROR: Widget not found applyLayout, Failed to find "
                                         "\"camera_view_update\" layout in any visible widgets");
}

// Screen logic applies its layouts again and again (the seats at every value
// change): each name is kept once, at its last turn, and screens built later
// still start where the last layouts put them.
TEST_F(LayoutTest, LayoutsAppliedAgainAreKeptOnceAtTheirLastTurn) {
    RhmiWidget::Screen* screen = build("100", kLaidOut);
    Access::firstDisplay(Renderer()) = displayOf(screen);
    core_widget::ResourceManager::defaultManager()->setLanguage(1);
    // Two hundred calls with two distinct names: a list that grew with the calls would show in the
    // comparison below.
    for (int round = 0; round < 100; ++round) {
        EXPECT_EQ(Renderer().setLayout("RHD"), 0);
        EXPECT_EQ(Renderer().setLayout(""), 0);
    }
    EXPECT_EQ(Renderer().setLayout("RHD"), 0);
    // The last round ended with "RHD" followed by the empty name. Applying "RHD" once more moves
    // its entry to the end instead of adding a second one.
    EXPECT_EQ(Access::appliedLayouts(Renderer()), QStringList({"", "RHD"}));
    EXPECT_EQ(seat(build("200", kLaidOut))->pos(), QPoint(500, 20));
    EXPECT_EQ(Renderer().setLayout(""), 0);
    EXPECT_EQ(Access::appliedLayouts(Renderer()), QStringList({"RHD", ""}));
    // The order of the kept names matters: with the empty name last, the new screen starts at its
    // built position and not at the "RHD" one.
    EXPECT_EQ(seat(build("300", kLaidOut))->pos(), QPoint(10, 20));
}

// The empty name puts widgets back where they were built: with no widget that
// a layout moves there is nothing to put back, which is no fault (the start-up
// of every left-hand-drive vehicle asks for it). A named layout that no widget
// has is.
TEST_F(LayoutTest, TheBuiltPositionsAreNoFaultWhereNoWidgetHasALayout) {
    // This screen has a single label without any layout override.
    RhmiWidget::Screen* screen = build("100", kTitle);
    Access::firstDisplay(Renderer()) = displayOf(screen);
    CallbackRecorder recorder;
    Renderer().registerCallback(9, &CallbackRecorder::Receive);
    EXPECT_EQ(Renderer().setLayout(""), 0);
    EXPECT_EQ(Renderer().setLayout("RHD"), -1);
    ASSERT_TRUE(updateUntil([&] { return !recorder.texts(9).isEmpty(); }));
    // Compares the whole list, so that a report from the earlier call with the empty name would
    // fail the test too.
    EXPECT_EQ(recorder.texts(9), QStringList({"[RHMIAPI] ERROR: Widget not found applyLayout, Failed to find "
                                              "\"RHD\" layout in any visible widgets"}));
}

TEST_F(LayoutTest, RightToLeftLanguagesTakeTheRtlVariantLast) {
    RhmiWidget::Screen* screen = build("100", kLaidOut);
    Access::firstDisplay(Renderer()) = displayOf(screen);
    // Language 17 runs right to left.
    core_widget::ResourceManager::defaultManager()->setLanguage(17);
    EXPECT_EQ(Renderer().setLayout("RHD"), 0);
    // Two right-to-left overrides fit here, the generic one at (300, 300) and the "RHD" one at
    // (40, 90). The named one has the last word.
    EXPECT_EQ(seat(screen)->pos(), QPoint(40, 90));
    // The name is recorded with the direction it was applied in.
    EXPECT_EQ(Access::appliedLayouts(Renderer()), QStringList({"RHD-RTL"}));
    // Only the generic right-to-left layout: moved, yet not found.
    EXPECT_EQ(Renderer().setLayout("Other"), -1);
    EXPECT_EQ(seat(screen)->pos(), QPoint(300, 300));
}

// A language of the other direction turns the built screens at once: their
// widgets take the places that the layouts applied so far give in that
// direction, and their own again on the way back; screens built later start
// in the direction of the language.
TEST_F(LayoutTest, ALanguageOfTheOtherDirectionTurnsTheBuiltScreensAtOnce) {
    RhmiWidget::Screen* screen = build("100", kLaidOut);
    Access::firstDisplay(Renderer()) = displayOf(screen);
    // Goes through the renderer and not straight to the resource manager, because the renderer's
    // own call is what turns the built screens.
    ASSERT_EQ(Renderer().setLanguage(1), 0);
    // Puts the empty name on the applied list, which gives the language switch an entry to turn
    // into "-RTL".
    ASSERT_EQ(Renderer().setLayout(""), 0);
    ASSERT_EQ(seat(screen)->pos(), QPoint(10, 20));

    ASSERT_EQ(Renderer().setLanguage(17), 0);
    EXPECT_EQ(seat(screen)->pos(), QPoint(300, 300));
    EXPECT_EQ(Access::appliedLayouts(Renderer()), QStringList({"-RTL"}));
    EXPECT_EQ(seat(build("200", kLaidOut))->pos(), QPoint(300, 300));
    ASSERT_EQ(Renderer().setLanguage(0), 0);  // right to left as well: nothing moves
    EXPECT_EQ(seat(screen)->pos(), QPoint(300, 300));

    // The way back rewrites the entry "-RTL" to the empty name, which returns the widget to where
    // it was built.
    ASSERT_EQ(Renderer().setLanguage(1), 0);
    EXPECT_EQ(seat(screen)->pos(), QPoint(10, 20));
    EXPECT_EQ(Access::appliedLayouts(Renderer()), QStringList({""}));
    ASSERT_EQ(Renderer().setLayout("RHD"), 0);
    ASSERT_EQ(Renderer().setLanguage(17), 0);
    EXPECT_EQ(seat(screen)->pos(), QPoint(40, 90));
    // The entries are turned in place and keep their order. "-RTL" alone would put the widget at
    // (300, 300); "RHD-RTL" comes after it and leaves it at (40, 90).
    EXPECT_EQ(Access::appliedLayouts(Renderer()), QStringList({"-RTL", "RHD-RTL"}));
    ASSERT_EQ(Renderer().setLanguage(1), 0);
    // Turned back, the same two entries are the empty name and then "RHD", so the plain "RHD"
    // place wins over the built one.
    EXPECT_EQ(seat(screen)->pos(), QPoint(500, 20));
}

// Having nothing to apply a layout to yet is no failure, unlike a named layout that no widget of a
// built screen has.
TEST_F(LayoutTest, BeforeDisplaysOrScreensExistTheLayoutIsKept) {
    EXPECT_EQ(Renderer().setLayout("RHD"), 0);
    EXPECT_EQ(Access::layoutName(Renderer()), "RHD");
    // The requested name is held apart from the list of applied layouts, which stays empty because
    // no widget was there to move.
    EXPECT_TRUE(Access::appliedLayouts(Renderer()).isEmpty());

    // Displays but no screen yet: kept for the screens to come.
    QWidget display;
    Access::firstDisplay(Renderer()) = &display;
    core_widget::ResourceManager::defaultManager()->setLanguage(1);
    EXPECT_EQ(Renderer().setLayout("RHD"), 0);
    RhmiWidget::Screen* screen = build("100", kLaidOut);
    // The screen takes the "RHD" place while it is built, with no further setLayout call.
    EXPECT_EQ(seat(screen)->pos(), QPoint(500, 20));
}

}  // namespace
