/*
 * Checks how a value, looked up in a table of points, becomes a widget's position, rotation or
 * size. A selector is built from an element and a widget; setState takes the value and the key of
 * the table to use, and applies the result to the widget. Labels and images follow different rules
 * for the same table, so two tests drive them side by side. A widget keeps what an earlier call
 * did to it, so the order of the cases can matter.
 */
#include "widgets/behaviour_selectors.h"

#include <gtest/gtest.h>

#include <QVariant>
#include <memory>

#include "widget_test_support.h"
#include "widgets/group_widget.h"
#include "widgets/image_widget.h"
#include "widgets/label_widget.h"

namespace {

using vz_widgets::BehaviourElement;
using vz_widgets::IBehaviourSelector;
using vz_widgets::ImageBehaviourSelector;
using vz_widgets::ImageWidget;
using vz_widgets::LabelBehaviorState;
using vz_widgets::LabelWidget;

// The key decides what the table drives: in these tests 0 moves sideways, 2 rotates and 3 scales.
BehaviourElement Element(int property, QVector<vz_widgets::BehaviourEntry> entries) {
    BehaviourElement element;
    element.location = QPoint(10, 20);
    element.size = QSize(100, 40);
    element.table.insert(property, entries);
    return element;
}

TEST(BehaviourSelectorTest, InterpolatesBetweenTheEntriesAroundTheValue) {
    struct Case {
        int value;
        int expected;
    };
    // Two entries at 100 make a step, and 125 is reckoned from the later one: 300 + (100 - 300) *
    // 25 / 50 = 200. Below the first entry the value itself comes back, so -10 gives -10; past the
    // last entry its result holds, so 400 gives 100.
    const QVector<vz_widgets::BehaviourEntry> entries{{0, 0}, {100, 200}, {100, 300}, {150, 100}};
    for (const Case& c : {Case{-10, -10}, Case{0, 0}, Case{50, 100}, Case{33, 66}, Case{125, 200}, Case{150, 100},
                          Case{400, 100}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(IBehaviourSelector::interpolate(entries, c.value), c.expected);
    }
    // The product wraps at 32 bits before the division: 2e9 x 3 is
    // 1705032704 after the wrap, a quarter of which is 426258176.
    EXPECT_EQ(IBehaviourSelector::interpolate({{0, 0}, {4, 2000000000}}, 3), 426258176);
}

TEST(BehaviourSelectorTest, OffsetsMoveLabelsAndImagesWithinTheirRules) {
    struct Case {
        int value;
        int labelX;
        int imageX;
    };
    QWidget parent;
    LabelWidget label(&parent);
    ImageWidget image(&parent);
    const auto element = Element(0, {{0, 0}, {100, 200}});
    LabelBehaviorState labelSelector(element, &label);
    ImageBehaviourSelector imageSelector(element, &image);
    label.move(10, 20);
    image.move(10, 20);
    // x is location.x plus the interpolated offset: 50 gives 10 + 100 = 110, and 150 is held at 10
    // + 200 = 210. For -10 the label goes to 10 - 10 = 0, while the image stays at the 210 of the
    // case before, so that case must run first.
    for (const Case& c : {Case{50, 110, 110}, Case{150, 210, 210}, Case{-10, 0, 210}}) {
        SCOPED_TRACE(c.value);
        labelSelector.setState(c.value, 0);
        imageSelector.setState(c.value, 0);
        EXPECT_EQ(label.pos(), QPoint(c.labelX, 20));
        EXPECT_EQ(image.pos(), QPoint(c.imageX, 20));
        EXPECT_EQ(labelSelector.currentValue(), c.value);
    }

    // This table has one entry and moves nothing: the label stays at the (0, 20) left by the last
    // case.
    LabelBehaviorState single(Element(1, {{0, 5}}), &label);
    single.setState(50, 1);
    EXPECT_EQ(label.pos(), QPoint(0, 20));
}

TEST(BehaviourSelectorTest, RotationTurnsImagesByTheSignOfTheValue) {
    // The table is flat at 45, so the sign comes from the selectors: the image turns against the
    // sign of the value, the label gets -45 for both.
    const auto element = Element(2, {{-10, 45}, {10, 45}});
    ImageWidget image;
    LabelWidget label;
    ImageBehaviourSelector imageSelector(element, &image);
    LabelBehaviorState labelSelector(element, &label);
    struct Case {
        int value;
        double imageAngle;
    };
    for (const Case& c : {Case{5, -45.0}, Case{-5, 45.0}}) {
        SCOPED_TRACE(c.value);
        imageSelector.setState(c.value, 2);
        labelSelector.setState(c.value, 2);
        EXPECT_DOUBLE_EQ(image.rotation(), c.imageAngle);
        EXPECT_EQ(label.property("rotation").toInt(), -45);  // a dynamic property on labels
    }
}

TEST(BehaviourSelectorTest, ScaleGrowsAroundTheAnchor) {
    struct Case {
        const char* anchor;
        QPoint position;
        QSize minimum;
    };
    // Value 50 gives a growth of 50 percent, so 100x40 becomes 150x60. The position moves by the
    // unscaled size, for Center by half of it: 10 + 50 = 60 and 20 + 20 = 40. An unknown anchor
    // acts as TopLeft, and BottomRight moves without setting a minimum size.
    const Case cases[] = {
        {"TopLeft", QPoint(10, 20), QSize(150, 60)},
        {"Somewhere", QPoint(10, 20), QSize(150, 60)},
        {"TopRight", QPoint(110, 20), QSize(150, 60)},
        {"Center", QPoint(60, 40), QSize(150, 60)},
        {"BottomRight", QPoint(110, 60), QSize(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anchor);
        // Built anew for each case, since the position and minimum size would carry over into the
        // next.
        QWidget parent;
        vz_widgets::GroupWidget group(&parent);
        group.setGeometry(10, 20, 100, 40);
        auto element = Element(3, {{0, 0}, {100, 100}});
        element.scaleAnchor = c.anchor;
        vz_widgets::GroupBehaviorState selector(element, &group);
        selector.setState(50, 3);
        EXPECT_EQ(group.pos(), c.position);
        EXPECT_EQ(group.minimumSize(), c.minimum);
    }

    // The centre anchors start from the current geometry: twice moves twice.
    QWidget parent;
    LabelWidget label(&parent);
    label.setGeometry(0, 0, 100, 40);
    auto element = Element(3, {{0, 0}, {100, 100}});
    element.scaleAnchor = "Center";
    LabelBehaviorState selector(element, &label);
    // Value 0 asks for no growth, yet the call still moves the label by half its size, and
    // repeating the value is not skipped.
    selector.setState(0, 3);
    const QPoint once = label.pos();
    selector.setState(0, 3);
    EXPECT_EQ(label.pos() - once, QPoint(label.width() / 2, label.height() / 2));
}

}  // namespace
