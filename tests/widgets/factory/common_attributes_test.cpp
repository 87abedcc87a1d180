// The attributes every element widget receives, the debug tooltip, the
// stacking by ZOrder and the view widget.

#include <gtest/gtest.h>

#include <QSizePolicy>
#include <QWidget>
#include <memory>

#include "description/records_files.h"
#include "description/records_widgets.h"
#include "widgets/debug_highlight.h"
#include "widgets/factory/widget_factory.h"
#include "widgets/image_widget.h"
#include "widgets/resource_manager.h"
#include "widgets/factory/factory_records.h"
#include "widgets/widget_test_support.h"

namespace {

using talvo::test::Element;
using talvo::test::Pair;

// The entry carries a location but no size, so a matching override can move a widget while its
// size still comes from the base record.
vzxml::LayoutOverride Override(const QString& layout, QPoint at) {
    vzxml::LayoutOverride entry;
    entry.themeId.set(layout);
    entry.location = Pair(at.x(), at.y());
    return entry;
}

// Sets the default manager's layout for one test.
class LayoutScope {
public:
    // The default manager is shared by the whole process, so a layout set here would reach later
    // tests if the scope did not end. The destructor sets a null QString rather than the layout
    // found on entry, so scopes must not be nested: the end of an inner one would also drop the
    // outer one's layout.
    explicit LayoutScope(const QString& layout) {
        core_widget::ResourceManager::defaultManager()->setLayout(layout);
    }
    ~LayoutScope() { core_widget::ResourceManager::defaultManager()->setLayout(QString()); }
};

// Runs one table of placements through ApplyCommonWidgetAttributes. Every case gets a fresh screen
// that owns its widget, so the raw pointer is deleted with the screen at the end of the pass and
// no state carries over to the next case.
TEST(CommonAttributesTest, SetsPropertiesAlphaPolicyAndPlacement) {
    struct Case {
        const char* name;
        int alpha;
        bool alternateLocation;
        bool alternateSize;
        // The two alternates act independently of each other: an alternate location of 50, 60
        // alone gives 50, 60, 30, 40, and an alternate size of 5, 6 alone gives 10, 20, 5, 6.
        QRect expected;
    };
    const Case cases[] = {
        {"plain", 80, false, false, QRect(10, 20, 30, 40)},
        {"hidden by alpha 0", 0, false, false, QRect(10, 20, 30, 40)},
        {"alternate location keeps the size", 100, true, false, QRect(50, 60, 30, 40)},
        {"alternate size keeps the location", 100, false, true, QRect(10, 20, 5, 6)},
        {"both alternates", 100, true, true, QRect(50, 60, 5, 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget screen;
        vzxml::WidgetBase base = Element("img1", QRect(10, 20, 30, 40), 7);
        base.alpha.set(c.alpha);
        // When the flag is false the field stays not present, which is how the base location
        // remains in force. The size below works the same way.
        if (c.alternateLocation) base.alternateLocation = Pair(50, 60);
        if (c.alternateSize) base.alternateSize = Pair(5, 6);
        auto* widget = new vz_widgets::ImageWidget(&screen);
        ApplyCommonWidgetAttributes(widget, base);

        EXPECT_EQ(widget->property("id").toString(), "img1");
        // The stored type is checked apart from the number because toUInt() would also convert a
        // signed int and hide a change of type.
        EXPECT_EQ(widget->property("ZOrder").userType(), QMetaType::UInt);
        EXPECT_EQ(widget->property("ZOrder").toUInt(), 7u);
        EXPECT_EQ(widget->property("Alpha").userType(), QMetaType::UInt);
        EXPECT_EQ(widget->property("Alpha").toUInt(), static_cast<unsigned>(c.alpha));
        EXPECT_EQ(widget->alpha(), static_cast<uint32_t>(c.alpha));
        // The screen is never shown, so isVisible() would be false in every case. isHidden() still
        // tells a child that was hidden itself from one whose parent is not on screen yet.
        EXPECT_EQ(widget->isHidden(), c.alpha == 0);
        // This property keeps the base location even in the cases where the alternate location
        // moves the widget to 50, 60.
        EXPECT_EQ(widget->property("InitialLocation").toPoint(), QPoint(10, 20));
        EXPECT_EQ(widget->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        EXPECT_EQ(widget->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        EXPECT_EQ(widget->geometry(), c.expected);
    }
}

// Theme ids are compared with case, and the last match wins. Of the four entries the first and
// third match "Wide", so the widget goes to 5, 6 rather than 1, 2. A matching override also beats
// the alternate location of 50, 60, while the size stays 30 by 40.
TEST(CommonAttributesTest, LastExactLayoutOverrideMoves) {
    LayoutScope layout("Wide");
    QWidget screen;
    vzxml::WidgetBase base = Element("img1", QRect(10, 20, 30, 40));
    base.alternateLocation = Pair(50, 60);
    base.layoutOverrides = {Override("Wide", QPoint(1, 2)), Override("wide", QPoint(3, 4)),
                            Override("Wide", QPoint(5, 6)), Override("Narrow", QPoint(7, 8))};
    auto* widget = new vz_widgets::ImageWidget(&screen);
    ApplyCommonWidgetAttributes(widget, base);
    EXPECT_EQ(widget->geometry(), QRect(5, 6, 30, 40));
    EXPECT_EQ(widget->property("InitialLocation").toPoint(), QPoint(10, 20));

    // An override of another layout leaves the placement alone.
    base.layoutOverrides = {Override("wide", QPoint(3, 4))};
    // A second widget is used so that the position left by the first call cannot be mistaken for a
    // result. "wide" does not match "Wide", so the alternate location applies again.
    auto* other = new vz_widgets::ImageWidget(&screen);
    ApplyCommonWidgetAttributes(other, base);
    EXPECT_EQ(other->geometry(), QRect(50, 60, 30, 40));
}

// Compares whole tooltip strings, so the order of the lines, the separators and the lack of a
// closing newline are all fixed here. An element that is not a label passes nullptr as the third
// argument and gets no text lines.
TEST(ToolTipTest, ImageLinesAndLabelAlignNames) {
    const vzxml::WidgetBase base = Element("img1", QRect(10, 20, 30, 40), 5);
    EXPECT_EQ(SetWidgetToolTip("Image", base, nullptr), "Image\nID: img1\nLocation: 10, 20\nSize: 30, 40\nZOrder: 5");

    struct Case {
        uint32_t align;
        const char* name;
    };
    // The value 5 has no name. Its "Text Align" line is still written, with nothing after the
    // colon.
    const Case cases[] = {{0, "Left"}, {1, "Right"}, {2, "Center"}, {3, "HCenter"}, {4, "VCenter"}, {5, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        vzxml::LabelWidget label;
        label.base = Element("lbl", QRect(1, 2, 3, 4), 9);
        label.Value.present = true;
        label.Value.value.Text.set("Hello");
        label.Font.font.TextAlign.set(c.align);
        // For a label, the text and its alignment go between the size and the ZOrder line, not at
        // the end.
        EXPECT_EQ(SetWidgetToolTip("Label", label.base, &label),
                  QString("Label\nID: lbl\nLocation: 1, 2\nSize: 3, 4\nText: Hello\nText Align: %1\nZOrder: 9")
                      .arg(c.name));
    }
}

// The switch is global and is read while a widget is being created. The first check therefore
// relies on tooltips being off when the test starts, and the test has to turn them off again for
// those that follow.
TEST(ToolTipTest, CreatorsSetTheTipOnlyWhileEnabled) {
    QWidget screen;
    vzxml::ImageWidget element;
    element.base = Element("img1", QRect(0, 0, 10, 10));
    QWidget* quiet = CreateImageWidget(element, nullptr, &screen);
    EXPECT_TRUE(quiet->toolTip().isEmpty());
    SetToolTipEnabled(true);
    QWidget* tipped = CreateImageWidget(element, nullptr, &screen);
    SetToolTipEnabled(false);
    // The tip is read after the switch is off again, which shows that turning it off does not
    // clear tips already set.
    EXPECT_TRUE(tipped->toolTip().startsWith("Image\nID: img1\n"));
}

// Widgets are named by creation index. Orders 5, 0, 5, 2 sort to 0, 2, 5, 5, which are the names
// 1, 3, 0, 2. The two fives keep their creation order, so the sort has to be stable.
TEST(StackingTest, AscendingZOrderLaterCreatedOnTop) {
    QWidget screen;
    const uint32_t orders[] = {5, 0, 5, 2};
    QVector<QWidget*> created;
    for (int i = 0; i < 4; ++i) {
        auto* widget = new QWidget(&screen);
        widget->setObjectName(QString::number(i));
        widget->setProperty("ZOrder", orders[i]);
        created.append(widget);
    }
    // Reorders the list it is given and raises the widgets, so both the list and the parent's
    // children are checked afterwards.
    SortAndRaiseByZOrder(created);
    QStringList sorted;
    for (QWidget* widget : created) sorted << widget->objectName();
    EXPECT_EQ(sorted, QStringList({"1", "3", "0", "2"}));
    // Children stack bottom to top in list order.
    QStringList stacked;
    // QWidget::raise() moves a widget to the end of its parent's child list, so that list can be
    // read as the stacking order.
    for (QObject* child : screen.children()) stacked << child->objectName();
    EXPECT_EQ(stacked, sorted);
}

TEST(ViewWidgetTest, TakesTheViewsPropertiesAndGeometry) {
    auto view = std::make_shared<vzxml::View>();
    view->id = "MainView";
    view->zOrder.set({QString(), 4});
    view->location = Pair(10, 20);
    view->size = Pair(800, 480);
    view->opaque.set(true);
    view->layer.present = true;
    view->layer.value.touch = true;
    view->alpha.set(30);
    // The created widget is owned by the caller here, so a unique_ptr deletes it at the end of the
    // test.
    std::unique_ptr<QWidget> widget(CreateViewWidget(view, nullptr, nullptr));
    EXPECT_EQ(widget->objectName(), "MainView");
    EXPECT_EQ(widget->property("id").toString(), "MainView");
    EXPECT_EQ(widget->property("ZOrder").toInt(), 4);
    // The view's own alpha is not copied: the record says 30 and the property is still 100.
    EXPECT_EQ(widget->property("Alpha").toInt(), 100);
    EXPECT_EQ(widget->property("InitialLocation").toPoint(), QPoint(10, 20));
    EXPECT_TRUE(widget->property("Opaque").toBool());
    EXPECT_TRUE(widget->property("TouchEnabled").toBool());
    EXPECT_EQ(widget->geometry(), QRect(10, 20, 800, 480));
}

}  // namespace
