#pragma once
// The record of one Screen file: its identity, one vector per widget kind in
// reading order, the screen's own input, focus, animation and drag settings,
// and the resources met while reading it. Shared through std::shared_ptr by
// the loader, the widget factory and the renderer.

#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <cstdint>

#include "description/records_common.h"
#include "description/records_widgets.h"

namespace vzxml {

// One user input of the screen, the focus input it maps to and the focus
// callback it raises.
struct InputScreenMap {
    QString userInput;
    int32_t focusInput = -1;
    QString focusCallback;
    // Filled by later stages; the reader leaves them empty.
    QStringList firstEvents;
    QStringList secondEvents;
};

// The widget that takes focus first: present when a non-empty TabV or TabH
// was read.
using InitialFocus = TabOrder;

// The attributes of a DialogDismiss element.
struct DialogDismiss {
    Optional<QString> callback;
    Optional<int32_t> zOrder;
};

// One entry of a screen's widget-id list: the id-generated flag and the id,
// taken after the widget's id was made unique.
using WidgetIdEntry = QPair<bool, QString>;

struct Screen {
    // Set by the opener to the path it read.
    QString filePath;
    // The ScreenID, translated through the project's screen-id table; the
    // name when the file gave none.
    QString screenId;
    QString name;
    QString bindingScreenId;
    QStringList consumedUserInputs;
    // One entry per widget element read (none for draggable widgets, one per
    // layout that holds a text button), in reading order.
    QVector<WidgetIdEntry> widgetIds;
    ImageUrl background;
    QVector<ImageWidget> images;
    QVector<LabelWidget> labels;
    QVector<BlurWidget> blurs;
    QVector<ListWidget> lists;
    QVector<ListWidget> dynamicLists;
    QVector<ProgressBarWidget> progressBars;
    QVector<ActivityIndicatorWidget> activityIndicators;
    QVector<ScrollBarWidget> scrollBars;
    // Containers of later stages; the reader leaves them empty.
    std::array<QVector<WidgetBase>, 5> reservedWidgetLists;
    QVector<vzxml::InputScreenMap> inputScreenMaps;
    // A container of later stages; the reader leaves it empty.
    QVector<QPair<QString, QString>> reservedPairs;
    Optional<int32_t> transition;
    vzxml::InitialFocus initialFocus;
    Optional<QString> onFocus;
    Optional<QString> offFocus;
    QVector<DraggableWidget> draggableWidgets;
    QVector<ScrollPageWidget> scrollPages;
    QVector<RVCGuideLinesWidget> guideLines;
    QVector<ProjectionWidget> projections;
    QVector<CustomWidget> a3dWidgets;
    QVector<ExternalWidget> externalWidgets;
    QVector<GroupWidget> groups;
    QVector<DriveTubeWidget> driveTubes;
    QVector<Layout> layouts;
    QVector<CustomWidget> customWidgets;
    QVector<CustomDrawingWidget> customDrawings;
    Optional<vzxml::Draggable> draggable;
    QVector<EditTextWidget> editTexts;
    QVector<GraphWidget> graphs;
    QVector<AdasWidget> adasWidgets;
    // Set by any DialogDismiss element; its attributes go to dialogDismissal.
    bool dialogDismiss = false;
    DialogDismiss dialogDismissal;
    Optional<int32_t> animationContentUpdates;
    // Containers of later stages; the reader leaves them empty.
    QVector<ImageUrl> reservedUrls;
    QHash<QString, QString> reservedTexts;
    // Image URL to the skin id first met for it.
    SkinnedUrlTable skinnedUrls;
    QVector<QPair<QString, QString>> reservedPairs2;
    Optional<QString> showAnimation;
    Optional<QString> hideAnimation;
    Optional<QString> needleSweep;
    // The image URLs and font names met while reading, no two equal; the
    // loader appends the ones met while building.
    QStringList imageUrls;
    QStringList fontNames;
    Optional<int32_t> dragSelection;
    Optional<int32_t> dragSelectionOffsetX;
    Optional<int32_t> dragSelectionOffsetY;
};

}  // namespace vzxml

Q_DECLARE_TYPEINFO(vzxml::InputScreenMap, Q_MOVABLE_TYPE);
