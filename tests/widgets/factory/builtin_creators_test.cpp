// The built-in creators' configuration of their widgets from the records.

#include <gtest/gtest.h>

#include <QWidget>

#include "description/records_widgets.h"
#include "widgets/edit_text_widget.h"
#include "widgets/factory/widget_factory.h"
#include "widgets/group_widget.h"
#include "widgets/image_widget.h"
#include "widgets/label_widget.h"
#include "widgets/progress_bar_widget.h"
#include "widgets/resource_manager.h"
#include "widgets/widget_test_support.h"

namespace {

vzxml::Optional<vzxml::PointOrSize> Pair(int a, int b) {
    vzxml::Optional<vzxml::PointOrSize> placement;
    placement.present = true;
    placement.value.first.set(a);
    placement.value.second.set(b);
    return placement;
}

vzxml::WidgetBase Element(const QString& id, QRect rect) {
    vzxml::WidgetBase base;
    base.id = id;
    base.location = Pair(rect.x(), rect.y());
    base.size = Pair(rect.width(), rect.height());
    return base;
}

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
        auto* bar = static_cast<vz_widgets::ProgressBarWidget*>(CreateProgressBarWidget(element, nullptr, &screen));
        EXPECT_EQ(bar->geometry(), c.expected);
        EXPECT_EQ(bar->property("InitialLocation").toPoint(), QPoint(100, 50));
        EXPECT_FLOAT_EQ(bar->value(), 40.0f);
    }
}

TEST(LabelCreatorTest, ShowsTheLanguageTextOfItsIdOrItsLiteral) {
    auto* manager = core_widget::ResourceManager::defaultManager();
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

    element.Value.present = true;
    element.Value.value.Text.set("Literal text");
    auto* literal = static_cast<vz_widgets::LabelWidget*>(CreateLabelWidget(element, nullptr, &screen));
    EXPECT_TRUE(literal->literal());
    EXPECT_EQ(literal->text(), "Literal text");
}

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
    group.draggable.value.boundingRect.present = true;
    group.draggable.value.boundingRect.value.location = Pair(1, 2);
    group.draggable.value.boundingRect.value.size = Pair(30, 40);
    auto* groupWidget = static_cast<vz_widgets::GroupWidget*>(CreateGroupWidget(group, nullptr, &screen));
    ASSERT_NE(groupWidget->dragHandler(), nullptr);
    EXPECT_EQ(groupWidget->dragHandler()->direction(), "horizontal");
    // Outside a display the area is kept but not enforced.
    EXPECT_EQ(groupWidget->dragHandler()->boundingArea(), QRect(1, 2, 30, 40));

    group.draggable = {};
    auto* still = static_cast<vz_widgets::GroupWidget*>(CreateGroupWidget(group, nullptr, &screen));
    EXPECT_EQ(still->dragHandler(), nullptr);
}

TEST(GroupCreatorTest, ChildrenAndTheirStateSelectors) {
    talvo::test::ImageFolder folder;
    folder.writeImage("off.png", QSize(4, 4), Qt::red);
    folder.writeImage("on.png", QSize(6, 6), Qt::green);
    auto* manager = core_widget::ResourceManager::defaultManager();
    manager->addImageDirectories({folder.path()});

    QWidget screen;
    vzxml::GroupWidget group;
    group.base = Element("grp", QRect(0, 0, 100, 100));
    vzxml::ImageWidget icon;
    icon.base = Element("icon", QRect(5, 5, 10, 10));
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

    EXPECT_TRUE(widget->selectElementState("icon", 1));
    EXPECT_EQ(child->normalImage().url, "on.png");
    EXPECT_EQ(child->currentPixmap().size(), QSize(6, 6));
    // The label has no selector states, so it got no selector.
    EXPECT_FALSE(widget->selectElementState("caption", 1));
}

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

}  // namespace
