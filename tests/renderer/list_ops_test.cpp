// List operations on built screens: the rows of a dynamic list handed over
// in the caller's records, element states, progress and activity overrides,
// reading back, and the frame's reports.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <cstring>
#include <memory>

#include "built_screens.h"
#include "widgets/dynamic_list_data_adapter.h"
#include "widgets/label_widget.h"
#include "widgets/list_widget.h"
#include "widgets/resource_manager.h"

namespace {

using talvo::test::Renderer;
using vz_widgets::ListWidget;

// A dynamic list of 400 x 60 rows: an image "icon" (red, blue in state 2),
// a label "name", a 100 x 10 progress bar "level" and an activity
// indicator "busy" of three frames.
const QString kDynamicList = QStringLiteral(
    "<ListWidget><ListID>dyn</ListID><Location><LocationX>0</LocationX><LocationY>0</LocationY></Location>"
    "<Size><SizeW>400</SizeW><SizeH>300</SizeH></Size><TotalRowCount>0</TotalRowCount>"
    "<RowLayout><RowLayoutID>row</RowLayoutID><Size><SizeW>400</SizeW><SizeH>60</SizeH></Size></RowLayout>"
    "<ElementData><RowLayoutID>row</RowLayoutID>"
    "<ImageElements><ID>icon</ID><Location><LocationX>0</LocationX><LocationY>0</LocationY></Location>"
    "<Size><SizeW>10</SizeW><SizeH>10</SizeH></Size><NormalURL>red.png</NormalURL>"
    "<SelectorState><DataValue>2</DataValue><NormalURL>blue.png</NormalURL></SelectorState></ImageElements>"
    "<LabelElements><ID>name</ID><Location><LocationX>20</LocationX><LocationY>0</LocationY></Location>"
    "<Size><SizeW>100</SizeW><SizeH>20</SizeH></Size></LabelElements>"
    "<ProgressBarElements><ID>level</ID><Location><LocationX>20</LocationX><LocationY>30</LocationY></Location>"
    "<Size><SizeW>100</SizeW><SizeH>10</SizeH></Size></ProgressBarElements>"
    "<ActivityIndicatorElements><ID>busy</ID><Location><LocationX>300</LocationX><LocationY>0</LocationY>"
    "</Location><Size><SizeW>10</SizeW><SizeH>10</SizeH></Size><Spinner><SpinnerURL>red.png</SpinnerURL>"
    "<SpinnerURL>green.png</SpinnerURL><SpinnerURL>blue.png</SpinnerURL></Spinner></ActivityIndicatorElements>"
    "</ElementData></ListWidget>");

// Twenty rows as the application hands them over: the icon has a state 1
// showing green, the label the text "Row n", the bar 30 percent.
struct RowRecords {
    // The element records point into iconStates, nameStates and texts, and the rows point into
    // elements, all within the same object. A copied RowRecords would still point into the old
    // one, and an entry of texts must not change once its constData() has been taken.
    RowRecords() {
        // Clearing comes before the loop because the loop sets just some of the fields; the rest,
        // such as the bar of the label, stay zero or null instead of holding leftover bytes.
        std::memset(elements, 0, sizeof elements);
        for (int r = 0; r < kRecords; ++r) {
            texts[r] = QByteArray("Row ") + QByteArray::number(r + 1);
            iconStates[r] = {1, "green.png", "green.png"};
            nameStates[r] = {0, texts[r].constData(), nullptr};
            DynamicListElement* e = elements[r];
            e[0].kind = 0;
            e[0].name = "icon";
            e[0].look.stateCount = 1;
            e[0].look.states = &iconStates[r];
            e[1].kind = 1;
            e[1].name = "name";
            e[1].look.stateCount = 1;
            e[1].look.states = &nameStates[r];
            e[2].kind = 2;
            e[2].name = "level";
            e[2].bar.track = "red.png";
            e[2].bar.fill = "green.png";
            e[2].value = 30;
            e[3].kind = 3;
            e[3].name = "busy";
            // The 4 must match the elements filled in above. Their order, the same as in
            // kDynamicList, gives the element index used by CachedElement and the adapter: 0 icon,
            // 1 name, 2 level, 3 busy.
            rows[r] = {4, nullptr, elements[r], nullptr};
        }
    }
    static constexpr int kRecords = 20;
    QByteArray texts[kRecords];
    DynamicListElementState iconStates[kRecords];
    DynamicListElementState nameStates[kRecords];
    DynamicListElement elements[kRecords][4];
    DynamicListRow rows[kRecords];
};

QColor PixelOf(const QPixmap& pixmap, int x, int y) { return QColor(pixmap.toImage().pixel(x, y)); }

// The cached image of an element of a shown row.
template <typename E = ListWidget::IElement>
E* CachedElement(const ListWidget* list, std::uint32_t row, std::uint32_t element) {
    // Keys of the row cache count from 0, so key 1 is the second row. Null means that the row is
    // not cached, that the index is absent or that the element is not of type E. The cache owns
    // the element, so the tests fetch it again after an operation.
    const auto cached = list->rowCache().find(row);
    if (cached == list->rowCache().end()) return nullptr;
    for (const ListWidget::ElementPtr& e : cached->second.elements)
        if (e->index() == element) return dynamic_cast<E*>(e.get());
    return nullptr;
}

class ListOpsTest : public talvo::test::BuiltScreensTest {
protected:
    void SetUp() override {
        BuiltScreensTest::SetUp();
        // The file names are those used in kDynamicList and in the row records. At 100 x 10 each
        // picture has the size of the "level" bar, so one percent of progress is one pixel of
        // width.
        for (const auto& [file, colour] : {std::pair{"red.png", Qt::red}, {"green.png", Qt::green},
                                           {"blue.png", Qt::blue}}) {
            QPixmap pixmap(100, 10);
            pixmap.fill(colour);
            pixmap.save(images.filePath(file));
        }
        core_widget::ResourceManager::defaultManager()->addImageDirectories({images.path()});
    }
    ListWidget* list(RhmiWidget::Screen* screen, const QString& id) {
        return widget<ListWidget>(screen, id);
    }

    QTemporaryDir images;
    RowRecords records;
};

// Rows are numbered in two ways here: the label, state and element data calls take 1 as the first
// row, while the adapter, the row cache and getDynamicListElementVisible begin at 0.
TEST_F(ListOpsTest, ShowsTheCallersRowsAndChangesTheirElements) {
    RhmiWidget::Screen* screen = build("S1", kDynamicList);
    ListWidget* dyn = list(screen, "dyn");
    vz_widgets::DynamicListDataAdapter* adapter = screen->dynamicListAdapters.value("dyn");
    ASSERT_NE(dyn, nullptr);
    ASSERT_NE(adapter, nullptr);
    ASSERT_EQ(Renderer().updateDynamicListData("dyn", 3, 3, records.rows), 0);
    EXPECT_EQ(dyn->rowCount(), 3u);

    int encoding = -1;
    char* text = nullptr;
    ASSERT_EQ(Renderer().getDynamicListLabelText("dyn", 2, "name", &encoding, &text), 0);
    EXPECT_STREQ(text, "Row 2");
    EXPECT_EQ(encoding, 0);
    // The text is an array that the caller owns and releases with delete[]. The pointer is then
    // set to null because the failing read below must leave it null, and it would otherwise still
    // hold the freed address.
    delete[] text;
    text = nullptr;
    EXPECT_EQ(Renderer().getDynamicListLabelText("dyn", 2, "icon", &encoding, &text), -1);
    EXPECT_EQ(text, nullptr);  // a failed read hands nothing over

    // The state of the row record first, else the screen file's selector,
    // else the file's default image; the state is recorded per element id.
    struct Case {
        int state;
        QColor colour;
        int recorded;
    };
    // The order of the cases counts. State 1 is found in the row record and leaves the recorded
    // state at 0; state 2 comes from the selector and is recorded; state 9 is in neither, shows
    // the default red and leaves the 2 of the case before.
    for (const Case& c : {Case{1, Qt::green, 0}, Case{2, Qt::blue, 2}, Case{9, Qt::red, 2}}) {
        SCOPED_TRACE(c.state);
        EXPECT_EQ(Renderer().setDynamicListElementData("dyn", 1, "icon", c.state, nullptr, nullptr), 0);
        EXPECT_EQ(PixelOf(adapter->elementImage(0, 0, false), 1, 1), c.colour);
        int state = -1;
        EXPECT_EQ(Renderer().getDynamicListStateSelector("dyn", 3, "icon", &state), 0);
        EXPECT_EQ(state, c.recorded);
    }
    EXPECT_EQ(Renderer().setDynamicListStateSelector("dyn", 2, "icon", 2), 0);
    EXPECT_EQ(PixelOf(adapter->elementImage(1, 0, false), 1, 1), QColor(Qt::blue));

    EXPECT_EQ(Renderer().getDynamicListElementVisible("dyn", 0, "busy"), 0);
    EXPECT_EQ(Renderer().getDynamicListElementVisible("dyn", 3, "busy"), -1);
    // Two calls above fail, the label read of "icon" and the question about row 3, and two
    // messages are expected. The unknown state 9 counts as a success.
    EXPECT_EQ(messages().size(), 2);
}

// A list's row states set anew on a screen without a use for the knob's
// keys (the smart-controls bar rebuilt under a page) leave the inputs with
// the screen the knob is on; on a screen with keys they take them.
TEST_F(ListOpsTest, RowStatesLeaveTheKnobOnAScreenThatTakesItsKeys) {
    using Access = RhmiWidgetTestAccess;
    RhmiWidget::Screen* bar = build("S1", kDynamicList);
    RhmiWidget::Screen* page = build("S2", "<GroupWidget><ID>Other</ID></GroupWidget>");
    ASSERT_EQ(Renderer().updateDynamicListData("dyn", 3, 3, records.rows), 0);
    // In the first pass no screen holds the knob and the page has no keys, so the list's screen S1
    // takes it. In the second the knob is on S2, which has a screen input, and it stays there
    // because S1 has no inputs.
    for (const char* before : {"", "S2"}) {
        SCOPED_TRACE(before);
        page->screenInputs.clear();
        if (*before != '\0') page->screenInputs.insert(95, {{2, "21225"}});
        Access::focusScreenName(Renderer()) = before;
        EXPECT_EQ(Renderer().setDynamicListStateSelector("dyn", 2, "icon", 2), 0);
        EXPECT_EQ(Access::focusScreenName(Renderer()), *before != '\0' ? "S2" : "S1");
    }
    // The page still has its input from the second pass and the knob is on S2. Now that S1 has a
    // list input of its own, setting a row state moves the knob there.
    bar->listInputs.insert(94, {{0, "next"}});
    EXPECT_EQ(Renderer().setDynamicListStateSelector("dyn", 2, "icon", 1), 0);
    EXPECT_EQ(Access::focusScreenName(Renderer()), "S1");
}

// A read that fails allocates nothing and leaves the caller's pointer alone,
// so a caller that stops at the first failure leaks nothing; a read that
// succeeds hands over a copy of its own each time.
TEST_F(ListOpsTest, LabelTextReadsAllocateOnlyWhenTheyFind) {
    RhmiWidget::Screen* screen = build("S1", kDynamicList);
    ASSERT_NE(list(screen, "dyn"), nullptr);
    ASSERT_EQ(Renderer().updateDynamicListData("dyn", 3, 3, records.rows), 0);

    struct Case {
        const char* what;
        const char* list;
        int row;
        const char* element;
    };
    char untouched[] = "caller's";
    for (const Case& c : {Case{"an element that is no label", "dyn", 2, "icon"},
                          Case{"an element the row lacks", "dyn", 2, "nothing"},
                          Case{"a row past the end", "dyn", 9, "name"}, Case{"row 0", "dyn", 0, "name"},
                          Case{"an unknown list", "none", 1, "name"}, Case{"a null list", nullptr, 1, "name"}}) {
        SCOPED_TRACE(c.what);
        char* text = nullptr;
        EXPECT_EQ(Renderer().getDynamicListLabelText(c.list, c.row, c.element, nullptr, &text), -1);
        EXPECT_EQ(text, nullptr);
        // The second read starts from a pointer that is not null, since a read that cleared the
        // pointer on failure would pass the first check unnoticed.
        text = untouched;
        EXPECT_EQ(Renderer().getDynamicListLabelText(c.list, c.row, c.element, nullptr, &text), -1);
        EXPECT_EQ(text, untouched);
    }

    // Both texts are held at the same time before either is released; otherwise the allocator
    // could hand out the freed address again and comparing the pointers would prove nothing.
    char* first = nullptr;
    char* second = nullptr;
    ASSERT_EQ(Renderer().getDynamicListLabelText("dyn", 1, "name", nullptr, &first), 0);
    ASSERT_EQ(Renderer().getDynamicListLabelText("dyn", 1, "name", nullptr, &second), 0);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_STREQ(first, "Row 1");
    EXPECT_STREQ(second, "Row 1");
    delete[] first;
    delete[] second;
    // Both output pointers may be null: the read still reports that it found the label.
    EXPECT_EQ(Renderer().getDynamicListLabelText("dyn", 1, "name", nullptr, nullptr), 0);
}

// The progress and activity calls checked through the cache count rows from 0, unlike the label
// reads, so their row 1 is the one whose label says "Row 2". A progress override holds for one row
// at a time.
TEST_F(ListOpsTest, OverridesProgressAndActivityOfOneRow) {
    RhmiWidget::Screen* screen = build("S1", kDynamicList);
    ListWidget* dyn = list(screen, "dyn");
    ASSERT_EQ(Renderer().updateDynamicListData("dyn", 3, 3, records.rows), 0);

    // 42.9 percent shows as 42: the fill covers 42 of the bar's 100 pixels.
    ASSERT_EQ(Renderer().setDynamicListLabelText("dyn", 1, "level", 42.9f), 0);
    auto* bar = CachedElement(dyn, 1, 2);
    ASSERT_NE(bar, nullptr);
    // The fill covers pixels 0 to 41, so 41 is the last green one and 42 the first that shows the
    // red track.
    EXPECT_EQ(PixelOf(bar->image(false), 41, 5), QColor(Qt::green));
    EXPECT_EQ(PixelOf(bar->image(false), 42, 5), QColor(Qt::red));
    // Another row takes the override; the first shows its record again.
    ASSERT_EQ(Renderer().setDynamicListLabelText("dyn", 2, "level", 90.f), 0);
    // Back at the record's 30 percent the fill ends at pixel 29, so pixel 41 is track again; the
    // other row at 90 percent is green up to pixel 89.
    EXPECT_EQ(PixelOf(CachedElement(dyn, 1, 2)->image(false), 41, 5), QColor(Qt::red));
    EXPECT_EQ(PixelOf(CachedElement(dyn, 2, 2)->image(false), 89, 5), QColor(Qt::green));

    ASSERT_EQ(Renderer().startListActivityIndicator("dyn", 1, "busy"), 0);
    // The number given here turns up as the frame of the started indicator. Frames count from 0,
    // so 2 is blue.png, the third spinner image.
    ASSERT_EQ(Renderer().setDynamicListActiveRow("dyn", 2), 0);
    auto* busy = CachedElement<ListWidget::ActivityElement>(dyn, 1, 3);
    ASSERT_NE(busy, nullptr);
    EXPECT_EQ(busy->currentFrame(), 2);
    EXPECT_EQ(PixelOf(busy->image(false), 1, 1), QColor(Qt::blue));
    ASSERT_EQ(Renderer().stopListActivityIndicator("dyn", 1, "busy"), 0);
    EXPECT_EQ(CachedElement<ListWidget::ActivityElement>(dyn, 1, 3)->currentFrame(), 0);

    // The replaced progress images of a row take effect in the adapter.
    ASSERT_EQ(Renderer().setDynamicListRowElements("dyn", 0, "level", const_cast<char*>("blue.png"),
                                                   const_cast<char*>("green.png"), nullptr),
              0);
    EXPECT_EQ(PixelOf(screen->dynamicListAdapters.value("dyn")->progressBarImage(0, 2, 0), 1, 1), QColor(Qt::blue));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ListOpsTest, ChangesTheListsOfEveryScreen) {
    // Less than two rows tall, so that the first shown row can move.
    const QString shortList = QString(kDynamicList).replace("<SizeH>300</SizeH>", "<SizeH>100</SizeH>");
    RhmiWidget::Screen* a = build("A", shortList);
    RhmiWidget::Screen* b = build("B", shortList);
    ASSERT_EQ(Renderer().updateDynamicListData("dyn", 3, 3, records.rows), 0);
    for (RhmiWidget::Screen* screen : {a, b}) EXPECT_EQ(list(screen, "dyn")->rowCount(), 3u);

    // This index counts from 1, so 2 makes row 1 the first visible one. The 4 lies past the three
    // rows and is ignored, yet the answer is still 0.
    EXPECT_EQ(Renderer().setDynamicListInitialRowIndex("dyn", 2), 0);
    EXPECT_EQ(Renderer().setDynamicListInitialRowIndex("dyn", 4), 0);  // no such row: unchanged
    EXPECT_EQ(Renderer().setListFocusRow("dyn", 2), 0);
    EXPECT_EQ(Renderer().setListScrollPosition("dyn", 3, 1), 0);
    EXPECT_EQ(Renderer().setDynamicListScrollPosition("dyn", 1, 1), 0);
    EXPECT_EQ(Renderer().setDynamicListScrollPosition("dyn", 1, 0), 0);
    for (RhmiWidget::Screen* screen : {a, b}) {
        // The third row now stands among the kept ones as 2. The first row, given 1 and then 0, is
        // among the dropped ones as 0, and its cached images are gone. The focus row is stored as
        // given.
        ListWidget* dyn = list(screen, "dyn");
        EXPECT_EQ(dyn->firstVisibleRow(), 1u);
        EXPECT_EQ(dyn->focusRow(), 2u);
        EXPECT_EQ(dyn->keptRows(), std::set<std::uint32_t>{2});
        EXPECT_EQ(dyn->droppedRows(), std::set<std::uint32_t>{0});
        EXPECT_EQ(dyn->rowCache().count(0), 0u);
    }

    // Scrolled to its end and back to its first row: the row shows whole at
    // the top, without the offset that the end of the list left.
    EXPECT_EQ(Renderer().setDynamicListInitialRowIndex("dyn", 3), 0);
    // Three rows of 60 make 180 pixels in a list 100 tall, so it scrolls by 80 at most. Row 3
    // would begin at 120; the list stops at its end instead, 20 pixels into the second row, which
    // leaves an offset.
    for (RhmiWidget::Screen* screen : {a, b}) EXPECT_NE(list(screen, "dyn")->scrollOffset(), 0);
    EXPECT_EQ(Renderer().setDynamicListInitialRowIndex("dyn", 1), 0);
    for (RhmiWidget::Screen* screen : {a, b}) {
        EXPECT_EQ(list(screen, "dyn")->firstVisibleRow(), 0u);
        EXPECT_EQ(list(screen, "dyn")->scrollOffset(), 0);
    }

    EXPECT_EQ(Renderer().updateDynamicListRowCount("dyn", 40, 7), 0);
    EXPECT_EQ(RhmiWidgetTestAccess::dynamicListRowOffset(Renderer()), 7);
    // The 7 is kept in the renderer and not in a list, so it would outlast the screens of this
    // test; it is put back to 0 for the tests that follow.
    RhmiWidgetTestAccess::dynamicListRowOffset(Renderer()) = 0;
    EXPECT_EQ(Renderer().setListScrollSpeed(1), 0);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ListOpsTest, ReportsWithEachOperationsTexts) {
    // No screen is built yet in this test, so the four calls find nothing. Their texts are
    // compared exactly and in call order, with 250 standing where a widget name would.
    EXPECT_EQ(Renderer().setListScrollSpeed(2), -1);
    EXPECT_EQ(Renderer().setListScrollValue(250), -1);
    EXPECT_EQ(Renderer().updateDynamicListData("gone", 1, 1, nullptr), -1);
    EXPECT_EQ(Renderer().getDynamicListElementVisible("gone", 0, "x"), -1);
    EXPECT_EQ(messages(),
              QStringList({"ERROR: ListWidget not found, Failed to find setListScrollSpeed",
                           "ERROR: Widget  not found, Failed to find Widget \"250\" in any visible screen",
                           "ERROR: updateDynamicListData, Failed to find ListWidget \"gone\" in visible screens",
                           "ERROR: Widget not found getDynamicListElementVisible, Failed to find \"gone\" "
                           "DynamicListWidget in any visible screen"}));

    // A list of rows from its screen file has no adapter for run-time rows.
    const QString staticList = QString(kDynamicList).replace("<TotalRowCount>0", "<TotalRowCount>1");
    build("S1", staticList);
    EXPECT_EQ(Renderer().setDynamicListRowElements("dyn", 0, "level", nullptr, nullptr, nullptr), -1);
    // The list has one row, so 0 above and 1 here are both within range for their operations, and
    // the failures come from the lacking adapter.
    EXPECT_EQ(Renderer().setDynamicListStateSelector("dyn", 1, "icon", 1), -1);
}

// The receiver is a plain function with no pointer to the test, so it gathers names in this shared
// vector, which lives as long as the process and is therefore cleared before use.
std::vector<QString>& UpdateRequests() {
    static std::vector<QString> names;
    return names;
}

void ReceiveUpdate(const char* name, plix::RhmiCallbackType type, int, void*) {
    if (type == 11) UpdateRequests().push_back(QString::fromUtf8(name));
}

TEST_F(ListOpsTest, AsksForMoreRowsOnceNearTheEnd) {
    const QString shortList = QString(kDynamicList).replace("<SizeH>300</SizeH>", "<SizeH>100</SizeH>");
    RhmiWidget::Screen* screen = build("S1", shortList);
    ListWidget* dyn = list(screen, "dyn");
    // repaint() does nothing for a widget that is not visible, so the display has to be shown for
    // the list to paint and to ask for rows.
    displayOf(screen)->show();
    ASSERT_EQ(Renderer().updateDynamicListData("dyn", 20, 20, records.rows), 0);
    UpdateRequests().clear();
    Renderer().registerCallback(11, &ReceiveUpdate);

    // This call arms the request. With rows of 60 pixels, a list 100 tall that starts at row 18 of
    // 20 shows that row and part of row 19, which is close enough to the end.
    ASSERT_EQ(Renderer().updateDynamicListFocusRow("dyn", 3), 0);
    ASSERT_EQ(Renderer().setDynamicListInitialRowIndex("dyn", 18), 0);
    dyn->repaint();
    deliverCallbacks();
    EXPECT_EQ(UpdateRequests(), std::vector<QString>{"dyn"});
    dyn->repaint();  // once per arming
    deliverCallbacks();
    EXPECT_EQ(UpdateRequests().size(), 1u);
    Renderer().registerCallback(11, nullptr);
}

TEST_F(ListOpsTest, AnswersTheLineCountOfALabel) {
    RhmiWidget::Screen* screen = build(
        "S1", "<LabelWidget><ID>note</ID><Location><LocationX>0</LocationX><LocationY>0</LocationY></Location>"
              "<Size><SizeW>60</SizeW><SizeH>400</SizeH></Size></LabelWidget>");
    auto* note = widget<vz_widgets::LabelWidget>(screen, "note");
    ASSERT_NE(note, nullptr);
    // Text mode 1 in a label 60 pixels wide breaks the words into several lines. The check for
    // more than one line matters, since with a single line the comparison with lineCount() would
    // prove little.
    note->setTextMode(1);
    note->setLiteralText("one two three four five six seven eight");
    int lines = 0;
    ASSERT_EQ(Renderer().getIndex("note", &lines), 0);
    EXPECT_EQ(lines, note->lineCount());
    EXPECT_GT(lines, 1);
    EXPECT_EQ(Renderer().getIndex("gone", &lines), -1);
    EXPECT_EQ(messages(),
              QStringList({"ERROR: ListWidget not found, Failed to find \"gone\" ListWidget in any visible screen"}));
}

}  // namespace
