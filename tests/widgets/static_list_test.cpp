/*
 * Checks how a ListRecord, which describes row layouts and the labels and images of each row,
 * becomes rows that a ListWidget can lay out and paint through a StaticList adapter. The fixture
 * tests fill the record first, hand it to the adapter and then read the adapter directly or sample
 * pixels of the grabbed list. An image selector works on the adapter and swaps the pictures of the
 * items that carry its id. The last two tests put a one-row list on a display and switch the
 * language or theme of the shared resource manager, which reaches the rows through the display.
 */
#include "widgets/static_list.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "widget_test_support.h"
#include "widgets/display_widget.h"
#include "widgets/list_image_state_selector.h"
#include "widgets/list_widget.h"
#include "widgets/resource_manager.h"

namespace {

using talvo::test::Grab;
using talvo::test::ImageFolder;
using talvo::test::MessageLog;
using vz_widgets::ListImageRecord;
using vz_widgets::ListImageStateSelector;
using vz_widgets::ListLabelRecord;
using vz_widgets::ListRecord;
using vz_widgets::ListWidget;
using vz_widgets::StaticList;

// Rows of 40 px with a 4 px separator; each row has one label and the image
// "icon" (red, focus none); the first row has a second label.
class StaticListTest : public ::testing::Test {
protected:
    // The colours tell the pictures apart in the pixel checks: red is the icon's normal look,
    // green and blue are its state pictures, white is the row and black the separator.
    void SetUp() override {
        red = folder.writeImage("red.png", QSize(10, 10), Qt::red);
        green = folder.writeImage("green.png", QSize(10, 10), Qt::green);
        blue = folder.writeImage("blue.png", QSize(10, 10), Qt::blue);
        const QString row = folder.writeImage("row.png", QSize(100, 40), Qt::white);
        const QString separator = folder.writeImage("sep.png", QSize(100, 4), Qt::black);
        record.id = "Songs";
        // The second layout has another size and no images, so a row that took its geometry from
        // it would measure 50 by 20 instead of the expected 100 by 40.
        record.rowLayouts = {{"first", QRect(0, 0, 100, 40), 0, {row, ""}, {green, ""}, {separator, ""}, {}},
                             {"second", QRect(0, 0, 50, 20), 0, {}, {}, {}, {}}};
        label.base.rect = QRect(0, 0, 60, 40);
        // A percentage: 50 is expected back from the adapter as an opacity of 0.5.
        label.base.alpha = 50;
        label.text = "Title";
        label.font.name = "DejaVu Sans";
        label.font.size = 18;
        label.font.textAlign = 2;
        label.font.color = Qt::blue;
        image.base.id = "icon";
        image.base.rect = QRect(70, 10, 10, 10);
        image.base.zOrder = 2;
        image.normal = {red, ""};
        // State 1 has a normal and a focused picture, state 2 a normal one only. Any other number,
        // such as the 7 used below, has no entry.
        image.states = {{1, {green, ""}, {blue, ""}}, {2, {blue, ""}, {}}};
    }

    // Appends copies of the label and image members, so a test has to change those two before it
    // calls this. Row 0 gets the label twice: addRows(3) gives rows of 3, 2 and 2 elements.
    void addRows(int count) {
        for (int i = 0; i < count; ++i) {
            vz_widgets::ListElementData entry;
            entry.labels = {label};
            if (i == 0) entry.labels.append(label);
            entry.images = {image};
            record.elementData.append(entry);
        }
        record.totalRowCount = static_cast<std::uint32_t>(count);
    }

    ImageFolder folder;
    QString red, green, blue;
    ListRecord record;
    ListLabelRecord label;
    ListImageRecord image;
    ListWidget list;
};

TEST_F(StaticListTest, RowsAreLabelsThenImagesReadFromTheRecord) {
    // Two entries share the key 78. The context expected below is that of the later one, "second".
    image.inputMappings = {{"78", "first"}, {"79", "other"}, {"78", "second"}};
    addRows(3);
    StaticList adapter(record, &list);
    EXPECT_EQ(adapter.rowCount(), 3u);
    EXPECT_EQ(adapter.totalRowCount(), 3u);
    // Fatal when it fails, because the cases below index elements 0 to 2 of row 0 and would
    // otherwise ask for elements that are not there.
    ASSERT_EQ(adapter.elementCount(0), 3u);
    EXPECT_EQ(adapter.elementCount(1), 2u);
    struct Case {
        std::uint32_t element;
        int type;
        QString id;
        QString context;
        double opacity;
    };
    const Case cases[] = {{0, 0, "", "", 0.5}, {1, 0, "", "", 0.5}, {2, 1, "icon", "second", 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        EXPECT_EQ(adapter.elementType(0, c.element), c.type);
        EXPECT_EQ(adapter.elementId(0, c.element), c.id);
        EXPECT_EQ(adapter.elementContext(0, c.element), c.context);
        EXPECT_DOUBLE_EQ(adapter.elementOpacity(0, c.element), c.opacity);
    }
    EXPECT_EQ(adapter.elementRect(0, 2), QRect(70, 10, 10, 10));
    EXPECT_EQ(adapter.elementZOrder(0, 2), 2u);
    for (std::uint32_t r = 0; r < 3; ++r) {
        // The spacing of 4 is the height of the separator picture, and the row size of 40 is the
        // height of the layout's rectangle without that spacing.
        EXPECT_EQ(adapter.rowSpacing(r), 4);
        EXPECT_EQ(adapter.rowRect(r), QRect(0, 0, 100, 40));
        EXPECT_EQ(adapter.rowSize(r), 40);
    }
    EXPECT_TRUE(adapter.rowDragImage(0).isNull());
    // No focus image: the focused look is the normal one.
    EXPECT_EQ(adapter.elementImage(1, 1, true).toImage().pixel(5, 5), QColor(Qt::red).rgba());

    const TextStyle style = adapter.labelTextStyle(0, 1);
    EXPECT_EQ(style.text, "Title");
    EXPECT_EQ(style.fontFamily, "DejaVu Sans");
    EXPECT_EQ(style.alignment, Qt::AlignCenter);
    EXPECT_EQ(style.pixelSize, 18);
    EXPECT_EQ(style.color, QColor(Qt::blue));
    EXPECT_FALSE(adapter.optionFlagOff());
    EXPECT_TRUE(adapter.optionFlagOn());
}

TEST_F(StaticListTest, MissingEntriesAndLayoutsAreClampedAndReported) {
    addRows(3);
    // Claims five rows while only three entries exist; both counts must come down to 3.
    record.totalRowCount = 5;
    record.rowLayouts.clear();
    // Holds only the lines logged during its lifetime, so it has to exist before the adapter,
    // which reports the gaps while it is constructed.
    MessageLog messages;
    StaticList adapter(record, &list);
    EXPECT_TRUE(messages.contains("List rows missing"));
    EXPECT_TRUE(messages.contains("List row layout missing"));
    EXPECT_EQ(adapter.rowCount(), 3u);
    EXPECT_EQ(adapter.totalRowCount(), 3u);
    EXPECT_EQ(adapter.rowRect(0), QRect());
    // The list lays out and paints what there is.
    list.resize(100, 200);
    list.setAdapter(new StaticList(record, &list));
    Grab(&list);
    EXPECT_EQ(list.lastVisibleRow(), 2u);
}

TEST_F(StaticListTest, TwentyRowsScrollInAListWidget) {
    addRows(20);
    // A row takes 40 px plus the 4 px separator, so 220 px hold exactly five rows (5 * 44), and
    // one page forward puts row 5 at the top.
    list.resize(100, 220);
    list.setAdapter(new StaticList(record, &list));
    EXPECT_TRUE(list.scrollable());
    list.pageForward();
    EXPECT_EQ(list.firstVisibleRow(), 5u);
    list.scrollToRow(10);
    // Row 10 now starts at y 0. The point (75, 15) lies inside its icon, which covers 70 to 79 by
    // 10 to 19, and (30, 2) is row background above the centred title.
    const QImage shown = Grab(&list);
    EXPECT_EQ(shown.pixel(75, 15), QColor(Qt::red).rgba());  // the icon of row 10
    EXPECT_EQ(shown.pixel(30, 2), QColor(Qt::white).rgba());
}

TEST_F(StaticListTest, TheImageSelectorSwapsThePixmapsOfItsItems) {
    addRows(3);
    // Leaves row 1 with just its label, so only rows 0 and 2 have an icon to swap.
    record.elementData[1].images.clear();
    list.resize(100, 200);
    auto* adapter = new StaticList(record, &list);
    list.setAdapter(adapter);
    // Created after setAdapter, so that signals sent while the adapter is being set do not enter
    // the count.
    QSignalSpy relayouts(&list, &ListWidget::setScrollbarStatus);
    ListImageStateSelector selector(adapter, image, &list);
    // Has the same pictures and states under an id that no element carries, which shows that items
    // are matched by id.
    ListImageStateSelector nobody(adapter, [&] {
        ListImageRecord other = image;
        other.base.id = "nobody";
        return other;
    }(), &list);

    // Images come after labels, so the last element is the icon: index 2 in row 0 and index 1 in
    // row 2. It does not work for row 1, whose last element is a label.
    auto shown = [&](std::uint32_t row, bool focused) {
        const std::uint32_t icon = adapter->elementCount(row) - 1;
        return adapter->elementImage(row, icon, focused).toImage().pixel(5, 5);
    };
    EXPECT_EQ(selector.refresh(1), 1);
    EXPECT_EQ(relayouts.count(), 2);  // rows 0 and 2
    EXPECT_EQ(shown(0, false), QColor(Qt::green).rgba());
    EXPECT_EQ(shown(2, true), QColor(Qt::blue).rgba());
    EXPECT_EQ(Grab(&list).pixel(75, 15), QColor(Qt::green).rgba());

    EXPECT_EQ(selector.refresh(7), 1);  // unlisted: the element's own images
    EXPECT_EQ(shown(0, false), QColor(Qt::red).rgba());
    EXPECT_EQ(shown(2, false), QColor(Qt::red).rgba());

    EXPECT_EQ(nobody.refresh(2), 2);
    // Two signals came from refresh(1) and two from refresh(7). The selector without matching
    // items adds none, although its refresh still returns the 2 it was given.
    EXPECT_EQ(relayouts.count(), 4);
    EXPECT_EQ(shown(0, false), QColor(Qt::red).rgba());
}

// A static list of one row shown on a display, so that resource-manager
// changes reach it through the display's widget tree.
struct ShownOneRowList {
    // The record lives only until the constructor ends, while the tests go on using the adapter,
    // so they rely on the adapter not reading this record again. The list gets the size of the
    // row, so the single row fills it.
    ShownOneRowList(const vz_widgets::ListElementData& entry, const QRect& row, const vz_widgets::ImageRef& rowImage) {
        ListRecord record;
        record.rowLayouts = {{"row", row, 0, rowImage, {}, {}, {}}};
        record.elementData = {entry};
        record.totalRowCount = 1;
        list->resize(row.size());
        adapter = new StaticList(record, list);
        list->setAdapter(adapter);
    }

    // Declared before the list, whose initialiser takes its address. As the list's parent it also
    // deletes it.
    vz_widgets::DisplayWidget display;
    ListWidget* list = new ListWidget(&display);
    StaticList* adapter = nullptr;
};

// Rows shown by text id follow a language switch like label widgets; texts
// the Value gave stay, and an id without text keeps its angle brackets.
TEST(StaticListLanguage, LabelsShownByTextIdFollowTheLanguage) {
    core_widget::ResourceManager* manager = core_widget::ResourceManager::defaultManager();
    manager->setLanguageStrings(20, {{"TXT_LIGHTS", "Lights"}});
    manager->setLanguageStrings(21, {{"TXT_LIGHTS", "Licht"}});
    manager->setLanguage(20);

    // Makes a label 20 px high at the given y, so that each of the three labels has its own strip
    // of the row and can be compared separately.
    auto labelOf = [](const QString& id, const QString& text, bool literal, int y) {
        ListLabelRecord label;
        label.base.id = id;
        label.base.rect = QRect(0, y, 100, 20);
        label.text = text;
        label.literal = literal;
        label.font.color = Qt::white;
        label.font.size = 14;
        return label;
    };
    vz_widgets::ListElementData entry;
    entry.labels = {labelOf("TXT_LIGHTS", "Lights", false, 0), labelOf("TXT_LIGHTS", "Fixed", true, 20),
                    labelOf("TXT_NONE", "<TXT_NONE>", false, 40)};
    ShownOneRowList shown(entry, QRect(0, 0, 100, 60), {});
    ListWidget* list = shown.list;
    StaticList* adapter = shown.adapter;
    auto texts = [&] {
        QStringList shown;
        for (std::uint32_t e = 0; e < 3; ++e) shown << adapter->labelTextStyle(0, e).text;
        return shown;
    };
    const QImage english = Grab(list);

    manager->setLanguage(21);  // the display refreshes its tree at once
    EXPECT_EQ(texts(), (QStringList{"Licht", "Fixed", "<TXT_NONE>"}));
    const QImage german = Grab(list);
    EXPECT_NE(german.copy(0, 0, 100, 20), english.copy(0, 0, 100, 20));  // the row was drawn again
    // The strip from y 20 to 59 holds the literal label and the one without a text, neither of
    // which may change by a single pixel.
    EXPECT_EQ(german.copy(0, 20, 100, 40), english.copy(0, 20, 100, 40));

    manager->setLanguage(20);
    EXPECT_EQ(texts(), (QStringList{"Lights", "Fixed", "<TXT_NONE>"}));
    EXPECT_EQ(Grab(list), english);
}

// The rows' images and the image selectors' images follow a theme switch.
TEST(StaticListTheme, RowAndElementImagesFollowTheTheme) {
    ImageFolder folder;
    const QColor grey(90, 90, 90);
    // Both theme folders hold the same three file names in six different colours, so one pixel
    // tells which picture is shown and which theme it came from.
    folder.writeImage("ListDay/row.png", QSize(100, 40), Qt::white);
    folder.writeImage("ListDay/icon.png", QSize(10, 10), Qt::red);
    folder.writeImage("ListDay/on.png", QSize(10, 10), Qt::green);
    folder.writeImage("ListNight/row.png", QSize(100, 40), grey);
    folder.writeImage("ListNight/icon.png", QSize(10, 10), Qt::blue);
    folder.writeImage("ListNight/on.png", QSize(10, 10), Qt::yellow);
    talvo::test::UseThemeFolders(folder, {"ListDay", "ListNight"});
    core_widget::ResourceManager* manager = core_widget::ResourceManager::defaultManager();

    ListImageRecord icon;
    icon.base.id = "icon";
    icon.base.rect = QRect(70, 10, 10, 10);
    // A bare file name is looked up in the current theme's folder; a full path, as in the fixture
    // above, would name the same file in both themes.
    icon.normal = {"icon.png", ""};
    icon.states = {{1, {"on.png", ""}, {}}};
    vz_widgets::ListElementData entry;
    entry.images = {icon};
    ShownOneRowList shown(entry, QRect(0, 0, 100, 40), {"row.png", ""});
    ListWidget* list = shown.list;
    ListImageStateSelector selector(shown.adapter, icon, list);
    // Grabs the list anew on each call, so every check reads the current picture.
    auto at = [&](int x, int y) { return Grab(list).pixel(x, y); };
    EXPECT_EQ(at(30, 2), QColor(Qt::white).rgba());
    EXPECT_EQ(at(75, 15), QColor(Qt::red).rgba());
    selector.refresh(1);
    EXPECT_EQ(at(75, 15), QColor(Qt::green).rgba());

    manager->setTheme("ListNight");  // the display refreshes its tree at once
    EXPECT_EQ(at(30, 2), grey.rgba());
    EXPECT_EQ(at(75, 15), QColor(Qt::yellow).rgba());  // the selected state, in the new theme
    selector.refresh(7);
    EXPECT_EQ(at(75, 15), QColor(Qt::blue).rgba());  // the element's own image

    manager->setTheme("ListDay");
    EXPECT_EQ(at(30, 2), QColor(Qt::white).rgba());
    // The selector was last refreshed with 7, so the icon returns to the day theme's own red and
    // not to the green of state 1.
    EXPECT_EQ(at(75, 15), QColor(Qt::red).rgba());
}

}  // namespace
