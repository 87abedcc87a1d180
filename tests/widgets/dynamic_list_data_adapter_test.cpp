/*
 * Builds packed rows in the C-style layout that the adapter takes, hands them over and checks what
 * the adapter answers for each row and element. The answers combine the packed data (names, texts,
 * states, values) with templates from a list record, matched by element name, and with row layouts
 * matched by id. A list widget is attached to the adapter, so the tests also follow changes
 * through signals, the list's cached rows, painted pixels and taps. A test attaches the adapter
 * before it sets rows, and the packed memory is overwritten right after the call.
 */
#include "widgets/dynamic_list_data_adapter.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "list_fake_adapter.h"
#include "widget_test_support.h"
#include "widgets/list_widget.h"

namespace {

using talvo::test::Grab;
using talvo::test::ImageFolder;
using talvo::test::MessageLog;
using talvo::test::SendMouse;
using vz_widgets::DynamicListDataAdapter;
using vz_widgets::ListRecord;
using vz_widgets::ListWidget;

// Packed rows as the screen side builds them, in storage the test can free.
class PackedRows {
public:
    using States = std::vector<std::pair<int, std::pair<std::string, std::string>>>;

    // The packed kinds are numbered differently from the adapter's element types: an image is kind
    // 0 but type 1, a label kind 1 but type 0, a bar kind 2 but type 3, an activity indicator kind
    // 3 but type 2.
    DynamicListElement image(const std::string& name, const States& states = {}, bool longPress = false) {
        DynamicListElement element = look(0, name, states);
        element.look.longPress = longPress ? 1 : 0;
        return element;
    }
    // A label carries its text as the first text of a single entry for state 0.
    DynamicListElement label(const std::string& name, const std::string& text) {
        return look(1, name, {{0, {text, ""}}});
    }
    DynamicListElement bar(const std::string& name, int value, const std::string& track, const std::string& fill) {
        DynamicListElement element = blank(2, name);
        element.bar.track = this->text(track);
        element.bar.fill = this->text(fill);
        element.value = value;
        return element;
    }
    DynamicListElement activity(const std::string& name) { return blank(3, name); }

    void row(const std::string& layout, std::vector<DynamicListElement> elements) {
        // The elements are moved into storage first. The count and the pointer below must come
        // from the stored vector, as the parameter has been moved from by then.
        mElements.push_back(std::move(elements));
        DynamicListRow row;
        // Zeroed so that a field not set below reads as zero or null.
        std::memset(&row, 0, sizeof row);
        row.elementCount = static_cast<std::uint32_t>(mElements.back().size());
        row.layoutId = text(layout);
        row.elements = mElements.back().data();
        rows.push_back(row);
    }

    // Overwrites every text, as a caller reusing its buffers would.
    void scribble() {
        // The texts are overwritten in place at their old length, so the packed pointers stay
        // valid and an adapter that had kept them would read '#' characters.
        for (std::string& text : mTexts) std::fill(text.begin(), text.end(), '#');
    }

    std::vector<DynamicListRow> rows;

private:
    // Returns a pointer into the stored copy, which stays good as long as this object lives, so
    // callers may pass temporaries.
    const char* text(const std::string& value) {
        mTexts.push_back(value);
        return mTexts.back().c_str();
    }
    DynamicListElement blank(int kind, const std::string& name) {
        DynamicListElement element;
        std::memset(&element, 0, sizeof element);
        element.kind = kind;
        element.name = text(name);
        return element;
    }
    // Shared by images and labels. With no states the count is 0, which makes the adapter use the
    // template's states for an image.
    DynamicListElement look(int kind, const std::string& name, const States& states) {
        DynamicListElement element = blank(kind, name);
        std::vector<DynamicListElementState> packed;
        for (const auto& [value, texts] : states) {
            DynamicListElementState state;
            state.state = value;
            state.first = text(texts.first);
            state.second = text(texts.second);
            packed.push_back(state);
        }
        mStates.push_back(std::move(packed));
        element.look.stateCount = static_cast<std::int32_t>(states.size());
        element.look.states = mStates.back().data();
        return element;
    }

    // Deques, because push_back leaves their existing items where they are. In a vector a growing
    // buffer would move short strings and leave the c_str() pointers of earlier rows dangling.
    std::deque<std::string> mTexts;
    std::deque<std::vector<DynamicListElementState>> mStates;
    std::deque<std::vector<DynamicListElement>> mElements;
};

// Templates: label "title", image "icon" (selector states 1 and 2, mapping
// 78 "open"), image "grip" (mapping 79 "drag"), progress bar "bar" and
// activity indicator "spin"; row layouts "tall" (60 px) and "short" (30 px).
class DynamicListTest : public ::testing::Test {
protected:
    void SetUp() override {
        red = folder.writeImage("red.png", QSize(20, 20), Qt::red);
        green = folder.writeImage("green.png", QSize(20, 20), Qt::green);
        blue = folder.writeImage("blue.png", QSize(20, 20), Qt::blue);
        white = folder.writeImage("white.png", QSize(40, 10), Qt::white);
        black = folder.writeImage("black.png", QSize(40, 10), Qt::black);
        record.id = "Dyn";
        // The order matters: a row with an unknown layout id gets the last entry, so "short" has
        // to stay at the end.
        record.rowLayouts = {{"tall", QRect(0, 0, 200, 60), 2, {}, {}, {}, {}},
                             {"short", QRect(0, 0, 200, 30), 0, {}, {}, {}, {}}};
        vz_widgets::ListElementData templates;
        vz_widgets::ListLabelRecord title;
        // The last two numbers are the opacity in percent and the z-order: 40 is read back as 0.4,
        // and 1 as the element's z-order.
        title.base = {"title", QRect(0, 0, 100, 30), 40, 1};
        title.font.style.color = Qt::black;
        title.font.style.pixelSize = 16;
        title.textWrap = 1;
        TextStyle bold;
        bold.color = Qt::red;
        // State 3 appears twice, first without a style. The red style of the second entry must
        // still be found.
        title.states = {{3, std::nullopt, std::nullopt}, {3, bold, std::nullopt}};
        templates.labels = {title};
        vz_widgets::ListImageRecord icon;
        icon.base = {"icon", QRect(120, 0, 20, 20), 100, 3};
        icon.normal = {red, ""};
        // State 1 has a normal image only, state 2 has a normal and a focus image, so both ways of
        // choosing a focus image can be tested.
        icon.states = {{1, {green, ""}, {}}, {2, {blue, ""}, {green, ""}}};
        // Mapping 77 comes first, so taking the first entry instead of looking for 78 would give
        // "no".
        icon.inputMappings = {{"77", "no"}, {"78", "open"}};
        vz_widgets::ListImageRecord grip = icon;
        grip.base = {"grip", QRect(160, 0, 20, 20), 100, 0};
        grip.states.clear();
        grip.inputMappings = {{"79", "drag"}};
        templates.images = {icon, grip};
        vz_widgets::ListProgressBarRecord bar;
        bar.base = {"bar", QRect(0, 40, 40, 10), 100, 0};
        templates.progressBars = {bar};
        vz_widgets::ListActivityRecord spin;
        spin.base = {"spin", QRect(180, 0, 20, 20), 100, 0};
        spin.frames = {{red, ""}, {green, ""}};
        templates.activityIndicators = {spin};
        record.elementData = {templates};
        list.resize(200, 300);
    }

    // Row 0 (tall): title, icon, bar; row 1 (unknown layout): icon with its
    // own states, grip; row 2 (short): spin and an unknown image.
    void setRows() {
        // Local on purpose: beyond being overwritten, the packed memory is gone when this method
        // returns.
        PackedRows packed;
        packed.row("tall", {packed.label("title", "First\\nline"), packed.image("icon"),
                            packed.bar("bar", 50, white.toStdString(), black.toStdString())});
        packed.row("nowhere", {packed.image("icon", {{1, {red.toStdString(), ""}},
                                                     {2, {blue.toStdString(), green.toStdString()}}}),
                               packed.image("grip", {}, true)});
        packed.row("short", {packed.activity("spin"), packed.image("stray")});
        adapter->setRows(3, 3, packed.rows.data());
        packed.scribble();  // the adapter holds its own copy
    }

    // Has to run before setRows(), which uses the adapter pointer that is null until then.
    DynamicListDataAdapter* attach() {
        adapter = new DynamicListDataAdapter(record, &list);
        list.setAdapter(adapter);
        return adapter;
    }

    // Members are destroyed in reverse order, so the list goes before the record and the image
    // folder.
    ImageFolder folder;
    QString red, green, blue, white, black;
    ListRecord record;
    ListWidget list;
    DynamicListDataAdapter* adapter = nullptr;
};

TEST_F(DynamicListTest, RowsAreCopiedAndReadWithTheirTemplates) {
    attach();
    // The packed title holds a backslash and an "n" as two characters. This function turns them
    // into one line break.
    vz_widgets::SetListTextUnescaper([](const QString& text) { return QString(text).replace("\\n", "\n"); });
    // Created before the rows are set, as the report about the stray image appears while the list
    // builds them.
    MessageLog messages;
    setRows();
    ASSERT_EQ(adapter->rowCount(), 3u);
    EXPECT_EQ(adapter->totalRowCount(), 3u);
    EXPECT_EQ(adapter->elementCount(0), 3u);
    EXPECT_EQ(adapter->elementCount(2), 2u);

    struct Case {
        std::uint32_t row, element;
        int type;
        QString id;
        QString context;
        std::uint32_t z;
    };
    // Type numbers here are the adapter's own. The grip has no mapping 78, and its context "drag"
    // comes from mapping 79.
    const Case cases[] = {
        {0, 0, 0, "title", "", 1}, {0, 1, 1, "icon", "open", 3}, {0, 2, 3, "bar", "", 0},
        {1, 1, 1, "grip", "drag", 0}, {2, 0, 2, "spin", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        EXPECT_EQ(adapter->elementType(c.row, c.element), c.type);
        EXPECT_EQ(adapter->elementId(c.row, c.element), c.id);
        EXPECT_EQ(adapter->elementContext(c.row, c.element), c.context);
        EXPECT_EQ(adapter->elementZOrder(c.row, c.element), c.z);
    }
    // Opacity goes by position over labels, images, bars, indicators.
    EXPECT_DOUBLE_EQ(adapter->elementOpacity(2, 0), 0.4);
    // Only the position counts, not the element's name. Element 0 of row 2 is the spin, yet it
    // reads the 40 of the title, the first template, while position 1 is the icon with 100.
    EXPECT_DOUBLE_EQ(adapter->elementOpacity(0, 1), 1.0);

    const TextStyle style = adapter->labelTextStyle(0, 0);
    EXPECT_EQ(style.text, "First\nline");
    // The function is set outside the fixture and would stay for later tests. The style fetched
    // above already holds its converted text.
    vz_widgets::SetListTextUnescaper(nullptr);
    EXPECT_EQ(style.wrapMode, 1);
    EXPECT_EQ(style.pixelSize, 16);
    EXPECT_EQ(adapter->progressValue(0, 2), 50);
    EXPECT_EQ(adapter->progressBarImage(0, 2, 1).toImage().pixel(1, 1), QColor(Qt::black).rgba());
    // Image 0 is the track and 1 the fill. The packed bar names no third image, so 2 is null.
    EXPECT_TRUE(adapter->progressBarImage(0, 2, 2).isNull());
    EXPECT_EQ(adapter->activityFrames(2, 0).size(), 2u);
    EXPECT_TRUE(adapter->activityFrames(0, 1).empty());
    // The grip has both the packed long-press flag and mapping 79. The icon in row 0 has neither.
    EXPECT_TRUE(adapter->isElementLongPressEnabled(1, 1));
    EXPECT_FALSE(adapter->isElementLongPressEnabled(0, 1));  // no mapping 79
    EXPECT_EQ(adapter->activityIndicatorPeriod(), -1);

    // Layouts by id, the last one for an unknown id.
    EXPECT_EQ(adapter->rowRect(0), QRect(0, 0, 200, 60));
    EXPECT_EQ(adapter->rowSpacing(0), 2);
    EXPECT_EQ(adapter->rowRect(1), QRect(0, 0, 200, 30));
    EXPECT_EQ(adapter->rowSize(2), 30);

    // The stray image has no template: reported when its row is built.
    // The log quotes the report, escaping its inner quotes.
    EXPECT_TRUE(messages.contains(
        R"(elementRectangle not found - Failed to find \"1\" elementRectangle in ListWidget \"Dyn\")"));
    // The row itself is kept, with only the spin in it.
    EXPECT_EQ(list.rowCache().at(2).elements.size(), 1u);
}

TEST_F(DynamicListTest, ImageStatesComeFromTheRowOrTheTemplate) {
    attach();
    setRows();
    QSignalSpy changed(adapter, &DynamicListDataAdapter::elementStateChanged);
    int state = -5;
    // These calls count rows from one: row 2 is index 1, which holds an icon and a grip but no
    // title. A failed lookup leaves the output argument as it was, here -5.
    EXPECT_FALSE(adapter->stateSelector(2, "title", state));
    EXPECT_EQ(state, -5);

    // The row's own second state entry.
    adapter->setElementData(2, "icon", 2);
    ASSERT_EQ(changed.count(), 1);
    // The signal carries the index counted from zero, so row 2 is reported as 1.
    EXPECT_EQ(changed.at(0).at(0).toUInt(), 1u);
    EXPECT_EQ(adapter->elementImage(1, 0, false).toImage().pixel(1, 1), QColor(Qt::blue).rgba());
    EXPECT_EQ(adapter->elementImage(1, 0, true).toImage().pixel(1, 1), QColor(Qt::green).rgba());
    EXPECT_TRUE(adapter->isElementFocusable(1, 0));
    adapter->setElementData(2, "icon", 2);
    EXPECT_EQ(changed.count(), 1);  // unchanged images emit nothing

    // No entries in the row: the template's selector state.
    adapter->setStateSelector(1, "icon", 1);
    // Row 1 is index 0, whose icon was packed without states.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(adapter->elementImage(0, 1, false).toImage().pixel(1, 1), QColor(Qt::green).rgba());
    // Without a focus image of its own the state's normal image stands in.
    EXPECT_EQ(adapter->elementImage(0, 1, true).toImage().pixel(1, 1), QColor(Qt::green).rgba());
    EXPECT_TRUE(adapter->isElementFocusable(0, 1));
    EXPECT_TRUE(adapter->stateSelector(1, "icon", state));
    EXPECT_EQ(state, 1);
    // No selector state 9: the template's own image.
    adapter->setElementData(1, "icon", 9);
    EXPECT_EQ(adapter->elementImage(0, 1, false).toImage().pixel(1, 1), QColor(Qt::red).rgba());
    EXPECT_TRUE(adapter->elementImage(2, 0, false).isNull());
    EXPECT_FALSE(adapter->stateSelector(3, "icon", state));  // the row has no icon
    adapter->setElementData(40, "icon", 1);                    // beyond the rows: nothing
    // The three changes are row 2 to blue, row 1 to green, and row 1 back to red for state 9. The
    // repeated call and the one beyond the rows added none.
    EXPECT_EQ(changed.count(), 3);
}

TEST_F(DynamicListTest, LabelStateStylesStayUntilAnotherStateIsSelected) {
    attach();
    setRows();
    EXPECT_EQ(adapter->labelTextStyle(0, 0).color, QColor(Qt::black));
    adapter->setStateSelector(1, "title", 3);
    EXPECT_EQ(adapter->labelTextStyle(0, 0).color, QColor(Qt::red));
    // Read a second time to show that reading does not use up the selected style.
    EXPECT_EQ(adapter->labelTextStyle(0, 0).color, QColor(Qt::red));
    int state = 0;
    EXPECT_TRUE(adapter->stateSelector(1, "title", state));
    EXPECT_EQ(state, 3);
    adapter->setStateSelector(1, "title", 4);  // no style for 4: the template's
    EXPECT_EQ(adapter->labelTextStyle(0, 0).color, QColor(Qt::black));
}

TEST_F(DynamicListTest, ProgressBarImagesAreCopiedIntoTheFirstRowForRowZero) {
    attach();
    setRows();
    QSignalSpy changed(adapter, &DynamicListDataAdapter::elementStateChanged);
    std::string track = red.toStdString();
    std::string fill = green.toStdString();
    // Row 0 is no valid row when counting from one. It is taken as the first row, and the signal
    // reports index 0.
    adapter->setProgressBarImages(0, "bar", track.c_str(), fill.c_str(), nullptr);
    // Overwritten before the images are read, so the adapter cannot depend on the caller's text
    // after the call.
    track.assign(track.size(), '#');
    fill.assign(fill.size(), '#');
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toUInt(), 0u);
    EXPECT_EQ(adapter->progressBarImage(0, 2, 0).toImage().pixel(1, 1), QColor(Qt::red).rgba());
    EXPECT_EQ(adapter->progressBarImage(0, 2, 1).toImage().pixel(1, 1), QColor(Qt::green).rgba());
    // The list redraws that element: half of the green fill over the red track.
    const QImage bar = list.rowCache().at(0).elements.front()->image(false).toImage();
    EXPECT_EQ(bar.pixel(5, 5), QColor(Qt::green).rgba());
    EXPECT_EQ(bar.pixel(15, 5), QColor(Qt::red).rgba());
}

TEST_F(DynamicListTest, TapsOnTheListReportRowsAndMappedImages) {
    attach();
    setRows();
    // Turns the icon of the first row green, so the pixel check below can tell it from the red
    // template image.
    adapter->setElementData(1, "icon", 1);
    QStringList events;
    QObject::connect(&list, &ListWidget::rowSelected, [&](uint32_t row) { events << QString("row %1").arg(row); });
    QObject::connect(&list, &ListWidget::elementSelected, [&](uint32_t row, QString id, QString context) {
        events << QString("element %1 %2 %3").arg(row).arg(id, context);
    });
    QObject::connect(&list, &ListWidget::getIndex, [&](uint32_t row) { events << QString("index %1").arg(row); });
    const QImage shown = Grab(&list);
    EXPECT_EQ(shown.pixel(125, 5), QColor(Qt::green).rgba());
    // The icon covers x 120 to 139 and y 0 to 19, so this tap hits it. Its context makes it an
    // element event, and no row event follows.
    SendMouse(&list, QEvent::MouseButtonPress, {125, 5});
    SendMouse(&list, QEvent::MouseButtonRelease, {125, 5});
    // Row 0 is 60 px high with a spacing of 2, so row 1 starts at y = 62 and y = 70 lies in it. At
    // x = 60 it has no element, which leaves a plain row event.
    SendMouse(&list, QEvent::MouseButtonPress, {60, 70});
    SendMouse(&list, QEvent::MouseButtonRelease, {60, 70});
    EXPECT_EQ(events, (QStringList{"element 0 icon open", "index 0", "row 1", "index 0"}));
}

TEST_F(DynamicListTest, RecordFlagsAndBackground) {
    record.draggableRows = 1;
    record.swipeEnabled = 1;
    record.circular = 0;
    record.orientation = 1;
    record.activityIndicatorPeriod = 120;
    record.backgroundUrl = vz_widgets::ImageRef{blue, ""};
    // Built here and not through attach(), because the flags have to be in the record before the
    // adapter is made.
    DynamicListDataAdapter flagged(record, &list);
    EXPECT_TRUE(flagged.isRowDragEnabled());
    EXPECT_TRUE(flagged.isRowSwipeEnabled());
    EXPECT_FALSE(flagged.isCircular());
    EXPECT_FALSE(flagged.isVertical());
    EXPECT_EQ(flagged.activityIndicatorPeriod(), 120);
    EXPECT_EQ(flagged.rowCount(), 0u);
    PackedRows packed;
    packed.row("short", {});
    flagged.setRows(1, 1, packed.rows.data());
    EXPECT_EQ(flagged.rowSize(0), 200);  // a horizontal list measures rows by width
    // A null pixmap replaces the current background. Reloading then goes back to the image named
    // in the record.
    flagged.setBackgroundImage(QPixmap());
    EXPECT_TRUE(flagged.backgroundImage().isNull());
    flagged.reloadBackgroundImage();
    EXPECT_EQ(flagged.backgroundImage().toImage().pixel(1, 1), QColor(Qt::blue).rgba());
    // The numbers go into the key as given, without a shift between counting from zero and from
    // one.
    EXPECT_EQ(DynamicListDataAdapter::elementKey(3, 4), "Row3_Element4");
}

}  // namespace
