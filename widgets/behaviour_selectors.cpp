/*
 * Turns a state value into a position, size or rotation of one widget. The base class's setState()
 * calls the virtual applyState(), which looks up the property's entries, interpolates between them
 * and hands the result to animate() for a rotation or to applyPlacement() for the rest. The image
 * variant runs the same path but first checks the result's range and picks the sign of the
 * rotation by the value.
 */
#include "widgets/behaviour_selectors.h"

#include <QPropertyAnimation>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <cstdint>

namespace vz_widgets {

namespace {

// These numbers are also the keys of the element's behaviour table.
enum Property { kOffsetX = 0, kOffsetY = 1, kRotation = 2, kScale = 3 };
// The order must match the name list in alignmentFromName(), which returns a list index that
// applyPlacement() compares with these constants.
enum Anchor { kTopLeft, kTopCenter, kTopRight, kCenterLeft, kCenter, kCenterRight, kBottomLeft, kBottomCenter,
              kBottomRight };

}  // namespace

int IBehaviourSelector::alignmentFromName(const QString& name) {
    static const QStringList names{"TopLeft",     "TopCenter",  "TopRight",     "CenterLeft", "Center",
                                   "CenterRight", "BottomLeft", "BottomCenter", "BottomRight"};
    const int index = names.indexOf(name);
    return index < 0 ? kTopLeft : index;
}

// Entries must be in ascending order of stateValue, because the search stops at the first one
// above the value. With entries (0, 0) and (100, 50), value 30 gives 50 * 30 / 100 = 15, and value
// 120 stays at the last entry's 50.
int IBehaviourSelector::interpolate(const QVector<BehaviourEntry>& entries, int value) {
    int previous = -1;
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].stateValue > value) break;
        previous = i;
    }
    // The list is empty or the value lies before the first entry: the state value itself is the
    // result.
    if (previous < 0) return value;
    if (previous == entries.size() - 1) return entries[previous].propertyValue;
    const BehaviourEntry& before = entries[previous];
    const BehaviourEntry& after = entries[previous + 1];
    if (after.stateValue == before.stateValue) return value;
    // A 32-bit product (wrapping as the original arithmetic does), then float.
    const auto product = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(after.propertyValue - before.propertyValue) *
        static_cast<std::uint32_t>(value - before.stateValue));
    const float result = static_cast<float>(product) / static_cast<float>(after.stateValue - before.stateValue) +
                         static_cast<float>(before.propertyValue);
    // The cast drops the fraction towards zero, so 15.9 becomes 15 and -15.9 becomes -15.
    return static_cast<int>(result);
}

WidgetBehaviourSelector::WidgetBehaviourSelector(const BehaviourElement& element, QWidget* widget, void*)
    : mWidget(widget), mElement(element) {}

// With a duration of 0 the end value is set as soon as the animation starts; the animation then
// deletes itself, so nothing here keeps or frees it.
void WidgetBehaviourSelector::animate(const char* property, const QVariant& end) {
    auto* animation = new QPropertyAnimation(mWidget, property);
    animation->setDuration(0);
    // A property the widget lacks has no start value to run from.
    const QVariant current = mWidget->property(property);
    animation->setStartValue(current.isValid() ? current : end);
    animation->setEndValue(end);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void WidgetBehaviourSelector::applyPlacement(int result, int value, int property) {
    const QPoint current = mWidget->pos();
    QPoint position = current;
    const QPoint l = mElement.location;
    const int w0 = mElement.size.width();
    const int h0 = mElement.size.height();
    if (property == kOffsetX) {
        // The offset counts from the element's location, not from the current position, so
        // repeated calls do not add up: location x 40 with result 15 gives 55 each time.
        position.setX(l.x() + result);
    } else if (property == kOffsetY) {
        position.setY(l.y() + result);
    } else if (property == kScale) {
        // The geometry is read before setMinimumSize() below, which can enlarge the widget at
        // once.
        const int x = mWidget->x(), y = mWidget->y(), w = mWidget->width(), h = mWidget->height();
        const int anchor = alignmentFromName(mElement.scaleAnchor);
        switch (anchor) {
            case kTopCenter: position = QPoint(l.x() + w0 / 2, l.y()); break;
            case kTopRight: position = QPoint(l.x() + w0, l.y()); break;
            case kCenterLeft: position = QPoint(x, y + h / 2); break;
            case kCenter: position = QPoint(x + w / 2, y + h / 2); break;
            case kCenterRight: position = QPoint(x + w, y + h / 2); break;
            case kBottomLeft: position = QPoint(x, y + h); break;
            case kBottomCenter: position = QPoint(x + w / 2, y + h); break;
            case kBottomRight: position = QPoint(x + w, y + h); break;
            default: position = l; break;
        }
        // The percentage is added to the element's own size: width 200 with value 50 gives 300,
        // with value -50 gives 100. The interpolated result plays no part in scaling.
        if (anchor != kBottomRight) mWidget->setMinimumSize(w0 + w0 * value / 100, h0 + h0 * value / 100);
    }
    if (position != current) animate("pos", position);
}

int WidgetBehaviourSelector::applyState(int value, int property) {
    auto entries = mElement.table.constFind(property);
    // Fewer than two entries leave nothing to interpolate, so the widget is not touched, yet the
    // value is still returned and setState() records it.
    if (entries == mElement.table.constEnd() || entries->size() < 2) return value;
    const int result = interpolate(*entries, value);
    if (property == kRotation) {
        // Labels and groups have no "rotation" property: Qt keeps it as a
        // dynamic property.
        animate("rotation", QVariant(-result));
        return value;
    }
    applyPlacement(result, value, property);
    return value;
}

int ImageBehaviourSelector::applyState(int value, int property) {
    auto entries = mElement.table.constFind(property);
    if (entries == mElement.table.constEnd() || entries->size() < 2) return value;
    const int result = interpolate(*entries, value);
    // Both bounds start at 0, so a table holding only 20 and 50 allows results from 0 to 50.
    int low = 0, high = 0;
    for (const BehaviourEntry& entry : *entries) {
        low = std::min(low, entry.propertyValue);
        high = std::max(high, entry.propertyValue);
    }
    if (result < low || result > high) return value;
    if (property == kRotation) {
        // With entries (-100, -90) and (100, 90), value 50 gives result 45 and value -50 gives
        // -45; both set a rotation of -45.
        animate("rotation", QVariant(value >= 0 ? -result : result));
        return value;
    }
    applyPlacement(result, value, property);
    return value;
}

}  // namespace vz_widgets
