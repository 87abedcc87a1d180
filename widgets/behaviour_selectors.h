#pragma once
// Behaviour selectors move, rotate or scale one widget by a state value,
// interpolating the property values of the element's behaviour table, and
// apply the result at once through a zero-length property animation.
//
// Properties: 0 horizontal offset from the element's x, 1 vertical offset
// from its y, 2 rotation in degrees (applied with the opposite sign), 3 scale
// in percent around the element's scale anchor (the value itself is used).

#include <QMap>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QVariant>
#include <QVector>

class QWidget;

namespace vz_widgets {

// One BehaviorState entry: the property's value at a state value.
struct BehaviourEntry {
    int stateValue = 0;
    int propertyValue = 0;
};

// What an element gives its behaviour selector: its Location, Size,
// ScaleAnchor and behaviour table (entries per property, in file order).
struct BehaviourElement {
    QPoint location;
    QSize size;
    QString scaleAnchor;
    QMap<int, QVector<BehaviourEntry>> table;
};

class IBehaviourSelector {
public:
    virtual ~IBehaviourSelector() = default;

    void setState(int value, int property) { mCurrentValue = applyState(value, property); }
    int currentValue() const { return mCurrentValue; }

    // Applies the property for the value; returns the value.
    virtual int applyState(int value, int property) = 0;

    // "TopLeft" 0 ... "BottomRight" 8; any other text 0.
    static int alignmentFromName(const QString& name);
    // The property value at `value`, between the entries around it.
    static int interpolate(const QVector<BehaviourEntry>& entries, int value);

private:
    int mCurrentValue = 0;
};

// The shared behaviour of labels and groups.
class WidgetBehaviourSelector : public IBehaviourSelector {
public:
    WidgetBehaviourSelector(const BehaviourElement& element, QWidget* widget, void* unused = nullptr);
    int applyState(int value, int property) override;

protected:
    // Moves or scales the widget for a property other than rotation.
    void applyPlacement(int result, int value, int property);
    void animate(const char* property, const QVariant& end);

    QWidget* mWidget;
    BehaviourElement mElement;
};

class LabelBehaviorState : public WidgetBehaviourSelector {
public:
    using WidgetBehaviourSelector::WidgetBehaviourSelector;
};

class GroupBehaviorState : public WidgetBehaviourSelector {
public:
    using WidgetBehaviourSelector::WidgetBehaviourSelector;
};

// Images: a result outside the range of the table's values (0 included)
// does nothing, and a negative value turns the other way.
class ImageBehaviourSelector : public WidgetBehaviourSelector {
public:
    using WidgetBehaviourSelector::WidgetBehaviourSelector;
    int applyState(int value, int property) override;
};

}  // namespace vz_widgets
