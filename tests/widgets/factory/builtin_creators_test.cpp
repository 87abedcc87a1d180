// The built-in creators' configuration of their widgets from the records.

#include <gtest/gtest.h>

#include <QWidget>

#include "description/records_widgets.h"
#include "support/fake_vz_xml.h"
#include "support/recording_factory_user.h"
#include "widgets/drive_tube_widget.h"
#include "widgets/edit_text_widget.h"
#include "widgets/factory/widget_factory.h"
#include "widgets/graph_widget.h"
#include "widgets/group_widget.h"
#include "widgets/image_widget.h"
#include "widgets/label_widget.h"
#include "widgets/progress_bar_widget.h"
#include "widgets/resource_manager.h"
#include "widgets/scroll_bar_widget.h"
#include "widgets/factory/factory_records.h"
#include "widgets/widget_test_support.h"

namespace {

using talvo::test::Element;
using talvo::test::Pair;

// An unlimited thumb may stick out of the bar, so the widget grows by the size of the thumb offset
// on each side, whatever its sign. For (-10, 4) the left edge goes from 100 to 90 and the width
// from 200 to 220, the top from 50 to 46 and the height from 20 to 28. A limited thumb leaves the
// rectangle as it is.
TEST(ProgressBarCreatorTest, UnlimitedThumbWidensTheWidget) {
    struct Case {
        const char* name;
        bool limited;
        QRect expected;
    };
    const Case cases[] = {{"thumb not limited", false, QRect(90, 46, 220, 28)},
                          {"thumb limited", true, QRect(100, 50, 200, 20)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget screen;
        vzxml::ProgressBarWidget element;
        element.base = Element("bar", QRect(100, 50, 200, 20));
        element.thumbUrlSize = Pair(-10, 4);
        element.isThumbLimited.set(c.limited ? 1 : 0);
        element.value.set(40);
        // The creators return a plain QWidget pointer. The static_cast here and in the tests below
        // is unchecked and relies on the creator making exactly this type.
        auto* bar = static_cast<vz_widgets::ProgressBarWidget*>(CreateProgressBarWidget(element, nullptr, &screen));
        EXPECT_EQ(bar->geometry(), c.expected);
        // The property keeps the location from the record even when the widget itself has moved to
        // (90, 46).
        EXPECT_EQ(bar->property("InitialLocation").toPoint(), QPoint(100, 50));
        EXPECT_FLOAT_EQ(bar->value(), 40.0f);
    }
}

// The element's id doubles as the key of its language text. A literal text in the record takes
// precedence over it, although the id still has a translation.
TEST(LabelCreatorTest, ShowsTheLanguageTextOfItsIdOrItsLiteral) {
    auto* manager = core_widget::ResourceManager::defaultManager();
    // The default manager is shared, so the strings and the language must be in place before the
    // label is created and looks up its text.
    manager->setLanguageStrings(5, {{"lbl_greeting", "Hallo"}});
    manager->setLanguage(5);
    QWidget screen;
    vzxml::LabelWidget element;
    element.base = Element("lbl_greeting", QRect(0, 0, 200, 40));
    element.TextScroll.set(2);
    auto* byId = static_cast<vz_widgets::LabelWidget*>(CreateLabelWidget(element, nullptr, &screen));
    EXPECT_EQ(byId->textId(), "lbl_greeting");
    EXPECT_EQ(byId->text(), "Hallo");
    EXPECT_FALSE(byId->literal());
    EXPECT_EQ(byId->property("TextScroll").toInt(), 2);

    // The same record is used again with only the literal added, so the changed result comes from
    // that alone.
    element.Value.present = true;
    element.Value.value.Text.set("Literal text");
    auto* literal = static_cast<vz_widgets::LabelWidget*>(CreateLabelWidget(element, nullptr, &screen));
    EXPECT_TRUE(literal->literal());
    EXPECT_EQ(literal->text(), "Literal text");
}

// The two creators treat the same record differently. With a draggable that is present but
// disabled, the image gets no drag handler while the group gets one, and the group loses it only
// when the draggable is absent.
TEST(DragCreatorTest, GroupDragsWheneverDraggableIsPresentImageOnlyWhenEnabled) {
    QWidget screen;
    vzxml::Draggable disabled;
    disabled.enabled = false;
    disabled.directional.set("Horizontal");

    vzxml::ImageWidget image;
    image.base = Element("img", QRect(0, 0, 10, 10));
    image.draggable.set(disabled);
    auto* imageWidget = static_cast<vz_widgets::ImageWidget*>(CreateImageWidget(image, nullptr, &screen));
    EXPECT_EQ(imageWidget->dragHandler(), nullptr);

    vzxml::GroupWidget group;
    group.base = Element("grp", QRect(0, 0, 100, 100));
    group.draggable.set(disabled);
    // The group holds its own copy of the draggable, so the bounding rectangle is added to that
    // copy and not to the image's.
    group.draggable.value.boundingRect.present = true;
    group.draggable.value.boundingRect.value.location = Pair(1, 2);
    group.draggable.value.boundingRect.value.size = Pair(30, 40);
    auto* groupWidget = static_cast<vz_widgets::GroupWidget*>(CreateGroupWidget(group, nullptr, &screen));
    ASSERT_NE(groupWidget->dragHandler(), nullptr);
    // The record says "Horizontal"; the handler keeps the direction in lower case.
    EXPECT_EQ(groupWidget->dragHandler()->direction(), "horizontal");
    // Outside a display the area is kept but not enforced.
    EXPECT_EQ(groupWidget->dragHandler()->boundingArea(), QRect(1, 2, 30, 40));

    // Resets the draggable to absent, which differs from present with enabled set to false.
    group.draggable = {};
    auto* still = static_cast<vz_widgets::GroupWidget*>(CreateGroupWidget(group, nullptr, &screen));
    EXPECT_EQ(still->dragHandler(), nullptr);
}

// The group creator builds its children too and gives a child with selector states a selector that
// the group finds by element id. Selecting a state then swaps the child's image.
TEST(GroupCreatorTest, ChildrenAndTheirStateSelectors) {
    talvo::test::ImageFolder folder;
    // The images differ in size, 4 x 4 and 6 x 6, so the size of the pixmap alone tells which one
    // is shown.
    folder.writeImage("off.png", QSize(4, 4), Qt::red);
    folder.writeImage("on.png", QSize(6, 6), Qt::green);
    auto* manager = core_widget::ResourceManager::defaultManager();
    // The records name bare files, so the folder has to be known to the manager before the widgets
    // are created.
    manager->addImageDirectories({folder.path()});

    QWidget screen;
    vzxml::GroupWidget group;
    group.base = Element("grp", QRect(0, 0, 100, 100));
    vzxml::ImageWidget icon;
    icon.base = Element("icon", QRect(5, 5, 10, 10));
    // set() marks the optional field as present; the file name is filled in afterwards.
    icon.normalUrl.set({});
    icon.normalUrl.value.url = "off.png";
    vzxml::ImageSelectorState on;
    on.dataValue.set(1);
    on.normalUrl.set({});
    on.normalUrl.value.url = "on.png";
    icon.selectorStates = {on};
    vzxml::LabelWidget caption;
    caption.base = Element("caption", QRect(0, 50, 100, 20));
    group.ImageElements = {icon};
    group.LabelElements = {caption};

    auto* widget = static_cast<vz_widgets::GroupWidget*>(CreateGroupWidget(group, nullptr, &screen));
    auto* child = widget->findChild<vz_widgets::ImageWidget*>();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->property("id").toString(), "icon");
    EXPECT_EQ(child->geometry(), QRect(5, 5, 10, 10));
    EXPECT_NE(widget->findChild<vz_widgets::LabelWidget*>(), nullptr);
    EXPECT_EQ(child->currentPixmap().size(), QSize(4, 4));

    // The value 1 matches the data value of the icon's only selector state.
    EXPECT_TRUE(widget->selectElementState("icon", 1));
    EXPECT_EQ(child->normalImage().url, "on.png");
    EXPECT_EQ(child->currentPixmap().size(), QSize(6, 6));
    // The label has no selector states, so it got no selector.
    EXPECT_FALSE(widget->selectElementState("caption", 1));
}

// The text sits in the label nested in the record, and the cursor starts behind it: index 3 for
// "abc". The blink timer runs straight after creation, without a call to start it; an id of -1
// would mean no timer.
TEST(EditTextCreatorTest, TextCursorAndBlink) {
    QWidget screen;
    vzxml::EditTextWidget element;
    element.label.base = Element("edit", QRect(0, 0, 300, 40));
    element.label.Value.present = true;
    element.label.Value.value.Text.set("abc");
    element.cursor.Size = Pair(2, 30);
    auto* edit = static_cast<vz_widgets::EditTextWidget*>(CreateEditTextWidget(element, nullptr, &screen));
    EXPECT_EQ(edit->text(), "abc");
    EXPECT_EQ(edit->cursorIndex(), 3);
    EXPECT_EQ(edit->cursorRect().size(), QSize(2, 30));
    EXPECT_NE(edit->blinkTimerId(), -1);
}

// One scroll bar record yields several widgets: the bar first, then one for each part present,
// ordered by scroll type. Here these are the arrow with type 0 and the track housing with type 3,
// so the result has three entries.
TEST(ScrollBarCreatorTest, PresentPartsFollowTheBarInScrollTypeOrder) {
    auto screen = std::make_shared<vzxml::Screen>();
    vzxml::ScrollBarWidget element;
    element.base = Element("bar", QRect(0, 0, 20, 200));
    element.IncrementArrow.present = true;
    element.IncrementArrow.value.image = talvo::test::Image("up", QRect(0, 0, 20, 20));
    element.IncrementArrow.value.MinimumSize.set({});
    element.IncrementArrow.value.MinimumSize.value.set(12);
    element.Track.present = true;
    element.Track.value.TrackHousing.present = true;
    element.Track.value.TrackHousing.value.image = talvo::test::Image("track", QRect(0, 20, 20, 160));
    // A fully transparent part is still created and listed, but it comes out hidden.
    element.Track.value.TrackHousing.value.image.base.alpha.set(0);
    screen->scrollBars = {element};

    talvo::test::FakeVzXml loader;
    talvo::test::RecordingFactoryUser user;
    QWidget parent;
    const QVector<QWidget*> created =
        CreateWidget(talvo::test::View("V", QSize(100, 100)), screen, &loader, &user, &parent);
    ASSERT_EQ(created.size(), 3);
    EXPECT_EQ(created[0]->property("id").toString(), "bar");
    EXPECT_EQ(created[1]->property("ScrollType").toInt(), 0);
    EXPECT_EQ(created[1]->property("MinimumSize").toInt(), 12);
    EXPECT_EQ(created[2]->property("ScrollType").toInt(), 3);
    EXPECT_EQ(created[2]->property("id").toString(), "track");
    EXPECT_EQ(created[2]->geometry(), QRect(0, 20, 20, 160));
    EXPECT_TRUE(created[2]->isHidden());
    auto* bar = qobject_cast<vz_widgets::ScrollBarWidget*>(created[0]);
    ASSERT_NE(bar, nullptr);
    // The bar knows its parts by scroll type, and absent parts leave no entry behind.
    EXPECT_EQ(bar->parts().keys(), QList<int>({0, 3}));
    // The user is told once for the whole scroll bar, with the bar's id, and not for each part.
    EXPECT_EQ(user.trace(), QStringList({"scrollBarCreated:bar"}));
}

TEST(ProjectionCreatorTest, RedPatternOverTransparency) {
    QWidget screen;
    vzxml::ProjectionWidget element;
    element.base = Element("proj", QRect(0, 0, 16, 16));
    auto* widget = static_cast<vz_widgets::ImageWidget*>(CreateProjectionWidget(element, nullptr, &screen));
    // Brought into a format with a plain alpha channel, so pixels can be compared with exact
    // colour values.
    const QImage image = widget->currentPixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(16, 16));
    int red = 0, clear = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (pixel == qRgba(255, 0, 0, 255)) ++red;
            if (qAlpha(pixel) == 0) ++clear;
        }
    EXPECT_GT(red, 0);
    EXPECT_GT(clear, 0);
    // The image has 16 x 16 = 256 pixels. As a pixel cannot be counted twice, the sum proves that
    // each is either solid red or fully transparent, with no blended ones between.
    EXPECT_EQ(red + clear, 256);
}

// Colour text may be short: "10,20" gives blue 0, "7" gives green and blue 0, and the minor colour
// of the y axis, which is not set at all, comes out black.
TEST(GraphCreatorTest, GridColoursReadMissingComponentsAsZero) {
    QWidget screen;
    vzxml::GraphWidget element;
    element.base = Element("graph", QRect(0, 0, 200, 100));
    element.Axis.present = true;
    // A reference into the record, so the settings below land in the element that is passed to the
    // creator.
    vzxml::GraphAxis& x = element.Axis.value.AxisX.value;
    x.IntervalMinor.set(0.5f);
    x.IntervalMax.set(10.0f);
    x.GridMinorColor.set("10,20");
    x.GridMajorColor.set("1,2,3");
    vzxml::GraphAxis& y = element.Axis.value.AxisY.value;
    y.IntervalMinor.set(25.0f);
    y.ValueMax.set(80);
    y.GridMajorColor.set("7");
    auto* graph = static_cast<vz_widgets::GraphWidget*>(CreateGraphWidget(element, nullptr, &screen));
    // Zeroed first, so a field that the call does not write has a defined value.
    vz_widgets::GraphConfiguration axes{};
    graph->getGraphConfiguration(axes);
    const auto rgb = [](vz_widgets::GraphColor c) { return QColor(c.red, c.green, c.blue); };
    EXPECT_EQ(rgb(axes.xGridMinorColor), QColor(10, 20, 0));
    EXPECT_EQ(rgb(axes.xGridMajorColor), QColor(1, 2, 3));
    EXPECT_EQ(rgb(axes.yGridMinorColor), QColor(0, 0, 0));
    EXPECT_EQ(rgb(axes.yGridMajorColor), QColor(7, 0, 0));
    EXPECT_DOUBLE_EQ(axes.xIntervalMinor, 0.5);
    EXPECT_DOUBLE_EQ(axes.yIntervalMinor, 25.0);
    EXPECT_DOUBLE_EQ(axes.yValueMax, 80.0);
    // The 20 matches the x axis's major interval divided by its minor one, 10.0 / 0.5.
    EXPECT_DOUBLE_EQ(graph->visiblePoints(), 20.0);
}

// Two colours end up in the widget's pens, while the outer one becomes its background through the
// style sheet. The guideline colour has no alpha and compares equal to an opaque red.
TEST(DriveTubeCreatorTest, TakesItsThreeColours) {
    QWidget parent;
    vzxml::DriveTubeWidget element;
    element.base = Element("tube", QRect(0, 0, 200, 100));
    element.GuidelinesColor.set("255,0,0");
    element.InnerColor.set("0,255,0,128");
    element.OuterColor.set("0,0,255,64");
    auto screen = std::make_shared<vzxml::Screen>();
    screen->driveTubes = {element};
    talvo::test::FakeVzXml loader;
    // Created through the general entry point with no factory user, which is allowed to be null
    // here.
    const QVector<QWidget*> created = CreateWidget(talvo::test::View("V", QSize(100, 100)), screen, &loader,
                                                   nullptr, &parent);
    ASSERT_EQ(created.size(), 1);
    auto* tube = static_cast<vz_widgets::DriveTubeWidget*>(created[0]);
    EXPECT_EQ(tube->edgeColor(), QColor(255, 0, 0));
    EXPECT_EQ(tube->innerColor(), QColor(0, 255, 0, 128));
    EXPECT_TRUE(tube->styleSheet().contains("rgba(0,0,255,64)")) << tube->styleSheet().toStdString();
}

}  // namespace
