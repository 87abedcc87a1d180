/*
 * Stores theme variables by kind and id for lookups through out parameters. VzXmlVariables only
 * forwards: each add and get goes to the VariableTable of its kind, so the handling of empty,
 * repeated and unknown ids sits in that one template. ReadVariablesElement fills the tables while
 * it reads a file, and lookups find only what was added before them. Nothing here locks, so
 * filling and reading from different threads needs outside ordering.
 */
#pragma once
// The theme variables store: one table per kind of variable, each from an id
// (case-sensitive) to a copy of the record the variables file gave. The
// first definition of an id wins; lookups copy the whole stored record.

#include <QMap>
#include <QString>

#include <memory>

#include "description/records_common.h"
#include "description/records_files.h"
#include "description/records_widgets.h"

namespace vzxml {

namespace detail {

// Declared here and defined in the .cpp file, so this header needs neither the logging nor the
// issue-reporting include.
void ReportDuplicateVariable(const QString& id);
void LogVariableNotFound(const QString& id);

// One kind's table. T has to be copyable, because records are copied both on the way in and on the
// way out.
template <typename T>
class VariableTable {
public:
    // An empty id is ignored without a report.
    void add(const QString& id, const T& value) {
        if (id.isEmpty()) return;
        // Needed because QMap::insert would replace the stored value. After add("a", 1) and
        // add("a", 2) the table still holds 1, and "a" has been reported.
        if (mValues.contains(id)) {
            ReportDuplicateVariable(id);
            return;
        }
        mValues.insert(id, value);
    }
    // On failure out keeps what the caller put there, so a default can be set before the call.
    // There is no return value to tell the two cases apart; use find for that.
    void get(const QString& id, T& out) const {
        if (id.isEmpty()) return;
        // constFind neither inserts a missing id nor detaches the map, as operator [] on a
        // non-const map could.
        const auto it = mValues.constFind(id);
        if (it == mValues.constEnd()) {
            LogVariableNotFound(id);
            return;
        }
        out = it.value();
    }
    // Needs no test for an empty id: add never stores one, so the search simply fails.
    bool find(const QString& id, T& out) const {
        const auto it = mValues.constFind(id);
        if (it == mValues.constEnd()) return false;
        out = it.value();
        return true;
    }
    // A reference to the live map, ordered by id. It shows later additions and is valid only as
    // long as the table exists.
    const QMap<QString, T>& values() const { return mValues; }

private:
    // Changed only by add, so no key is empty and a stored record is neither replaced nor removed.
    QMap<QString, T> mValues;
};

}  // namespace detail

// Ids have to be unique within a table, not across tables: a Size and a Location may both be
// called "a".
class VzXmlVariables {
public:
    void addSpacing(const QString& id, const Spacing& v) { spacings.add(id, v); }
    void addSize(const QString& id, const PointOrSize& v) { sizes.add(id, v); }
    void addLocation(const QString& id, const PointOrSize& v) { locations.add(id, v); }
    void addFont(const QString& id, const Font& v) { fonts.add(id, v); }
    // Also receives the label part of EditTextWidget elements.
    void addLabelWidget(const QString& id, const LabelWidget& v) { labelWidgets.add(id, v); }
    void addImageWidget(const QString& id, const ImageWidget& v) { imageWidgets.add(id, v); }
    void addListWidget(const QString& id, const ListWidget& v) { listWidgets.add(id, v); }
    void addGroupWidget(const QString& id, const GroupWidget& v) { groupWidgets.add(id, v); }
    void addLayer(const QString& id, const Layer& v) { layers.add(id, v); }
    // Receives both ZOrder and NativeZOrder elements, which therefore compete for the same ids.
    void addZOrder(const QString& id, const ValueOrVar& v) { zOrders.add(id, v); }
    void addTabOrder(const QString& id, const TabOrder& v) { tabOrders.add(id, v); }
    void addTextButton(const QString& id, const TextButton& v) { textButtons.add(id, v); }
    void addScrollBarWidget(const QString& id, const ScrollBarWidget& v) { scrollBarWidgets.add(id, v); }
    void addProgressBarWidget(const QString& id, const ProgressBarWidget& v) { progressBarWidgets.add(id, v); }
    void addGroupWidgetDuplicate(const QString& id, const GroupWidgetDuplicate& v) {
        groupWidgetDuplicates.add(id, v);
    }
    void addBehaviorStateAnimation(const QString& id, const BehaviorStateAnimation& v) {
        behaviorStateAnimations.add(id, v);
    }
    void addProjectionWidget(const QString& id, const ProjectionWidget& v) { projectionWidgets.add(id, v); }
    void addBehaviorState(const QString& id, const BehaviorState& v) { behaviorStates.add(id, v); }
    void addLayoutOverride(const QString& id, const LayoutOverride& v) { layoutOverrides.add(id, v); }

    // Lookups: an empty id leaves out alone; an unknown id leaves it alone
    // and writes a critical log line.
    void getSpacing(const QString& id, Spacing& out) const { spacings.get(id, out); }
    // A successful lookup overwrites out as a whole and merges nothing. A caller that combines a
    // variable with values of its own has to apply its own values after the call.
    void getSize(const QString& id, PointOrSize& out) const { sizes.get(id, out); }
    void getLocation(const QString& id, PointOrSize& out) const { locations.get(id, out); }
    void getFont(const QString& id, Font& out) const { fonts.get(id, out); }
    // Silent: false when the id is not stored.
    bool findFont(const QString& id, Font& out) const { return fonts.find(id, out); }
    void getLabelWidget(const QString& id, LabelWidget& out) const { labelWidgets.get(id, out); }
    void getImageWidget(const QString& id, ImageWidget& out) const { imageWidgets.get(id, out); }
    void getListWidget(const QString& id, ListWidget& out) const { listWidgets.get(id, out); }
    void getGroupWidget(const QString& id, GroupWidget& out) const { groupWidgets.get(id, out); }
    void getLayer(const QString& id, Layer& out) const { layers.get(id, out); }
    void getZOrder(const QString& id, ValueOrVar& out) const { zOrders.get(id, out); }
    void getTextButton(const QString& id, TextButton& out) const { textButtons.get(id, out); }
    void getScrollBarWidget(const QString& id, ScrollBarWidget& out) const { scrollBarWidgets.get(id, out); }
    void getProgressBarWidget(const QString& id, ProgressBarWidget& out) const {
        progressBarWidgets.get(id, out);
    }
    void getGroupWidgetDuplicate(const QString& id, GroupWidgetDuplicate& out) const {
        groupWidgetDuplicates.get(id, out);
    }
    void getBehaviorStateAnimation(const QString& id, BehaviorStateAnimation& out) const {
        behaviorStateAnimations.get(id, out);
    }
    void getProjectionWidget(const QString& id, ProjectionWidget& out) const { projectionWidgets.get(id, out); }
    void getBehaviorState(const QString& id, BehaviorState& out) const { behaviorStates.get(id, out); }
    void getLayoutOverride(const QString& id, LayoutOverride& out) const { layoutOverrides.get(id, out); }

    // The tables are public, so callers can walk a whole kind through values(). Adding to a table
    // directly still follows the duplicate rule, since the map itself is private.
    detail::VariableTable<Spacing> spacings;
    // Sizes and locations have the same record type, so the compiler will not notice when one
    // table is used for the other.
    detail::VariableTable<PointOrSize> sizes;
    detail::VariableTable<PointOrSize> locations;
    detail::VariableTable<Font> fonts;
    detail::VariableTable<LabelWidget> labelWidgets;
    detail::VariableTable<ImageWidget> imageWidgets;
    detail::VariableTable<ListWidget> listWidgets;
    detail::VariableTable<GroupWidget> groupWidgets;
    detail::VariableTable<Layer> layers;
    detail::VariableTable<ValueOrVar> zOrders;
    // Read through the table itself, with get, find or values(); the class has no forwarding
    // getter for this kind.
    detail::VariableTable<TabOrder> tabOrders;
    detail::VariableTable<TextButton> textButtons;
    detail::VariableTable<ScrollBarWidget> scrollBarWidgets;
    detail::VariableTable<ProgressBarWidget> progressBarWidgets;
    detail::VariableTable<GroupWidgetDuplicate> groupWidgetDuplicates;
    detail::VariableTable<BehaviorStateAnimation> behaviorStateAnimations;
    detail::VariableTable<ProjectionWidget> projectionWidgets;
    detail::VariableTable<BehaviorState> behaviorStates;
    detail::VariableTable<LayoutOverride> layoutOverrides;
};

using VzXmlVariablesPtr = std::shared_ptr<VzXmlVariables>;

}  // namespace vzxml
