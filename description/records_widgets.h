#pragma once
// Records of the widget elements: each holds its WidgetBase first (where it
// has one) and is a plain value, copied member by member.

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include "description/records_common.h"

namespace vzxml {

struct FrameAnimation {
    Optional<int32_t> frameCount;
    Optional<QString> frameBasename;
    // Frame image names in play order.
    QStringList frames;
};

struct ImageSelectorState {
    Optional<int32_t> dataValue;
    Optional<ImageUrl> normalUrl;
    Optional<ImageUrl> focusUrl;
    Optional<ImageUrl> dragUrl;
    QVector<InputWidgetMapping> inputMappings;
    Optional<FrameAnimation> stateAnimation;
};

struct ImageWidget {
    WidgetBase base;
    QString var;
    Optional<ImageUrl> normalUrl;
    Optional<ImageUrl> focusUrl;
    Optional<ImageUrl> dragUrl;
    QVector<InputWidgetMapping> inputMappings;
    Optional<QString> onFocusCallback;
    QVector<ImageSelectorState> selectorStates;
    Optional<Draggable> draggable;
    Optional<PointOrSize> rtlLocationOverride;
    Optional<FrameAnimation> focusAnimation;
    Optional<int32_t> rtl;
    Optional<int32_t> scaling;
    Optional<int32_t> haptic;
    Optional<int32_t> ignoreTouchMovement;
    // Carried with the record for the loaders; no element sets it.
    bool reservedFlag = false;
};

// The content of a "Value" (or list letter "Character") element.
struct TextValue {
    Optional<QString> Encoding;
    Optional<QString> Text;
};

struct LabelSelectorState {
    Optional<uint16_t> DataValue;
    Optional<QString> StaticValue;
    Optional<QString> LiteralValue;
    FontSlot Font;
    FontSlot FocusFont;
    QVector<InputWidgetMapping> inputMappings;
};

struct LabelWidget {
    WidgetBase base;
    QString var;
    Optional<TextValue> Value;
    FontSlot Font;
    FontSlot FocusFont;
    FontSlot DragFont;
    Optional<uint16_t> TextWrap;
    Optional<uint16_t> TextScroll;
    QVector<InputWidgetMapping> inputMappings;
    Optional<QString> OnFocusCallback;
    QVector<LabelSelectorState> selectorStates;
    Optional<Draggable> draggable;
    Optional<PointOrSize> RTLLocationOverride;
    Optional<int32_t> RTL;
    Optional<bool> LongText;
    // Set by the readers of "LabelElements" children (groups, list rows).
    bool element = false;
    // Carried with the record for the loaders; no element sets it.
    uint16_t reservedValue = 0;
};

struct Cursor {
    Optional<ImageUrl> CursorURL;
    Optional<PointOrSize> Size;
    // Enabled while absent.
    Optional<int32_t> Enabled{1};
};

struct EditTextWidget {
    LabelWidget label;
    Cursor cursor;
};

// The image template of a text button: URLs keyed by type number.
struct ImageWidgetType {
    ImageWidget image;
    QMap<int32_t, QString> urls;
};

// The label template of a text button: fonts keyed by type number.
struct LabelWidgetType {
    LabelWidget label;
    QMap<int32_t, vzxml::Font> fonts;
};

struct TextButton {
    QString type;
    QString TextButtonID;
    Optional<PointOrSize> Size;
    Optional<ImageWidgetType> ImageWidget;
    Optional<LabelWidgetType> LabelWidget;
    QString StringID;
    QString WidgetCallback;
};

struct Layout {
    QString direction;
    Optional<PointOrSize> Location;
    Optional<uint32_t> ZOrder;
    Optional<vzxml::Spacing> Spacing;
    QVector<TextButton> textButtons;
    // Carried with the record for the loaders; no element sets it.
    bool reservedFlag = false;
};

struct GroupWidgetDuplicate {
    WidgetBase base;
    QString var;
    QVector<vzxml::ImageWidget> ImageElements;
    QVector<vzxml::LabelWidget> LabelElements;
    QStringList Includes;
};

struct GroupWidget {
    WidgetBase base;
    QString var;
    QVector<vzxml::ImageWidget> ImageElements;
    QVector<vzxml::LabelWidget> LabelElements;
    QVector<InputWidgetMapping> inputMappings;
    Optional<QString> OnFocusCallback;
    Optional<vzxml::Draggable> draggable;
    Optional<GroupWidgetDuplicate> GroupWidget_Duplicate;
    Optional<int32_t> Haptic;
    Optional<int32_t> IgnoreTouchMovement;
};

struct DragableInputWidgetMapping {
    QString UserInput;
    QString DragCallbackStr;
};

struct DraggableWidget {
    QString DraggableID;
    Optional<PointOrSize> Location;
    Optional<PointOrSize> AlternateLocation;
    Optional<PointOrSize> Size;
    Optional<PointOrSize> AlternateSize;
    QVector<vzxml::ImageWidget> imageWidgets;
    QVector<vzxml::LabelWidget> labelWidgets;
    QVector<DragableInputWidgetMapping> dragInputMappings;
};

struct ThumbOffset {
    Optional<float> left;
    Optional<float> right;
    Optional<float> top;
    Optional<float> bottom;
};

struct ProgressBarWidget {
    WidgetBase base;
    QString var;
    Optional<int32_t> value;
    Optional<int32_t> progressBarTouch;
    Optional<ImageUrl> progressBarUrl;
    Optional<PointOrSize> progressBarUrlLocation;
    Optional<PointOrSize> progressBarUrlSize;
    Optional<ImageUrl> housingUrl;
    Optional<PointOrSize> housingUrlLocation;
    Optional<PointOrSize> housingUrlSize;
    Optional<ImageUrl> thumbUrl;
    Optional<PointOrSize> thumbUrlLocation;
    Optional<PointOrSize> thumbUrlSize;
    QVector<InputWidgetMapping> inputMappings;
    Optional<QString> onFocusCallback;
    Optional<uint16_t> orientation;
    Optional<uint16_t> isThumbLimited;
    QVector<ThumbOffset> thumbOffsets;
    Optional<bool> isScaledProgressBar;
    Optional<uint32_t> isAsymThumb;
    Optional<bool> circular;
    Optional<int32_t> haptic;
};

struct Spinner {
    Optional<PointOrSize> SpinnerLocation;
    Optional<PointOrSize> SpinnerSize;
    // Animation frames in file order.
    QVector<ImageUrl> SpinnerURL;
};

struct ActivityIndicatorWidget {
    WidgetBase base;
    Optional<ImageUrl> BackgroundURL;
    vzxml::Spinner Spinner;
    QVector<vzxml::InputWidgetMapping> InputWidgetMapping;
    Optional<QString> OnFocusCallback;
};

// Lists: row layouts, rows, list input mappings and the letter index.

struct SwipeableRows {
    Optional<uint32_t> Enabled;
    Optional<uint32_t> Fade;
};

struct RowLayout {
    Optional<QString> RowLayoutID;
    Optional<PointOrSize> Size;
    Optional<int32_t> RowSpacing;
    Optional<PointOrSize> Location;
    Optional<ImageUrl> NormalURL;
    Optional<ImageUrl> FocusURL;
    Optional<ImageUrl> RowSeparatorImageURL;
    Optional<ImageUrl> DragURL;
};

// One row of a list, or the template of every row of a list filled at run
// time.
struct ElementData {
    // Carried with the record for the loaders; no element sets it.
    int32_t reservedValue = 0;
    // Set when the element had a RowIndex child; the value may be set by
    // the list reader's numbering as well.
    bool RowIndexGiven = false;
    Optional<int32_t> RowIndex;
    Optional<QString> UniqueID;
    Optional<QString> RowLayoutID;
    Optional<QString> OnFocusCallback;
    QVector<ImageWidget> ImageElements;
    QVector<LabelWidget> LabelElements;
    QVector<ProgressBarWidget> ProgressBarElements;
    QVector<ActivityIndicatorWidget> ActivityIndicatorElements;
};

struct ListInputWidgetMapping {
    Optional<QString> UserInput;
    Optional<int32_t> WidgetInput;
    Optional<QString> EventCallbackString;
};

struct LetterIndexArray {
    Optional<TextValue> Character;
    Optional<uint16_t> DisplayNumber;
    Optional<QString> UniqueID;
};
using LetterIndex = LetterIndexArray;

struct AlphaData {
    Optional<ImageUrl> ImageURL;
    Optional<PointOrSize> BackgroundPosition;
    Optional<PointOrSize> Size;
    Optional<int32_t> ZOrder;
    QVector<vzxml::LetterIndexArray> LetterIndexArray;
    // given: the element had a Font child.
    FontSlot Font;
    Optional<PointOrSize> CharacterPosition;
};

// The record of ListWidget and DynamicListWidget elements.
struct ListWidget {
    WidgetBase base;
    QString var;
    Optional<uint16_t> Orientation;
    Optional<int32_t> RTL;
    Optional<int32_t> DraggableRows;
    Optional<vzxml::SwipeableRows> SwipeableRows;
    Optional<int32_t> FocusedRow;
    Optional<ImageUrl> BackgroundURL;
    Optional<int32_t> ActivityIndicatorPeriod;
    QVector<vzxml::RowLayout> RowLayout;
    // present: the list had a TotalRowCount.
    Optional<uint32_t> TotalRowCount;
    // present: the list had an AlphaData.
    Optional<vzxml::AlphaData> AlphaData;
    QVector<vzxml::ElementData> ElementData;
    QVector<vzxml::ListInputWidgetMapping> ListInputWidgetMapping;
    QVector<vzxml::ActivityIndicatorWidget> ActivityIndicatorWidget;
    QVector<vzxml::ProgressBarWidget> ProgressBarWidget;
    Optional<bool> AutoAdjust;
    Optional<uint32_t> Circular;
    Optional<int32_t> Haptic;
    // The number of rows to lay out; set by converted remote screens only.
    Optional<int32_t> layoutRowCount;
    Optional<uint32_t> EnableFullRowTouchFocus;
};

// Scroll bars.

// One image part of a scroll bar: an arrow or a housing of its track.
struct ScrollBarPart {
    ImageWidget image;
    Optional<QString> ImageWidgetID;
    // The outer flag: the element was read; the inner one: its value was set.
    Optional<Optional<int32_t>> Scaling;
    Optional<Optional<int32_t>> MinimumSize;
};

struct Track {
    // Carried with the record for the loaders; the Track element leaves it
    // empty.
    ImageWidget image;
    Optional<ScrollBarPart> TrackHousing;
    Optional<ScrollBarPart> ThumbHousing;
};

struct ScrollBarWidget {
    WidgetBase base;
    QString var;
    Optional<QString> ListID;
    Optional<QString> LabelID;
    Optional<vzxml::Track> Track;
    Optional<ScrollBarPart> IncrementArrow;
    Optional<ScrollBarPart> DecrementArrow;
    Optional<int32_t> Haptic;
};

// Paged containers.

struct PageWidget {
    QString ID;
    QString IncludeScreen;
    // Left alone when the page has no PageIndex; pages are built in list
    // order.
    uint32_t PageIndex = 0;
};

struct ScrollPageWidget {
    WidgetBase base;
    // Carried with the record for the loaders; no element sets it.
    QString var;
    // Holds an unsigned 16-bit value.
    Optional<uint32_t> CircularScroll;
    uint16_t InitialPage = 0;
    uint16_t MinPageCount = 0;
    uint16_t MaxPageCount = 0;
    QVector<PageWidget> pages;
    Optional<uint16_t> Orientation;
};

// Widgets drawn by plug-ins or from animation names and scene items. The
// var texts of these records are carried for the loaders; no element sets
// them.

// The record of A3dWidget and CustomWidget elements.
struct CustomWidget {
    WidgetBase base;
    QString var;
    Optional<ImageUrl> URL;
    QVector<Optional<QString>> AnimationName;
    QStringList CallbackAnimation;
    Optional<PointOrSize> BoxLocation;
    Optional<PointOrSize> BoxSize;
    Optional<uint32_t> UseRuntimeOverride;
    Optional<ImageUrl> AlternateURL;
    Optional<QString> Configuration;
};

struct SceneItem {
    WidgetBase base;
    Optional<ImageUrl> URL;
    QVector<Optional<QString>> AnimationName;
};

struct ExternalWidget {
    WidgetBase base;
    QString type;
    Optional<QString> Datatype;
    QVector<SceneItem> sceneItems;
    Optional<ImageUrl> URL;
    QVector<Optional<QString>> AnimationName;
};

struct AdasWidget {
    WidgetBase base;
    QString var;
    Optional<int32_t> MaxActorInstances;
    Optional<int32_t> MaxTCBInstances;
    Optional<int32_t> UncategObjAnimDuration;
    Optional<ImageUrl> URL;
};

// Graphs.

struct AxisScale {
    Optional<float> IntervalMinor;
    Optional<float> IntervalMajor;
    Optional<float> IntervalMax;
    Optional<float> IntervalMinorImperial;
    Optional<float> IntervalMajorImperial;
    Optional<int32_t> GridMinorWidth;
    Optional<int32_t> GridMajorWidth;
    Optional<QString> GridMinorColor;
    Optional<QString> GridMajorColor;
    Optional<int32_t> ValueMin;
    Optional<int32_t> ValueMax;
};
using GraphAxis = AxisScale;

struct Axis {
    Optional<AxisScale> AxisX;
    Optional<AxisScale> AxisY;
};

struct GraphLine {
    Optional<QString> ColorSchemeURL;
    Optional<int32_t> Width;
};

struct DottedLine {
    Optional<int32_t> LineSize;
    Optional<int32_t> GapSize;
    Optional<QString> Color;
    Optional<int32_t> Width;
};

struct GraphWidget {
    WidgetBase base;
    QString var;
    Optional<QString> BackgroundColor;
    Optional<vzxml::Axis> Axis;
    Optional<vzxml::GraphLine> GraphLine;
    Optional<vzxml::DottedLine> DottedLine;
};

// Drive tubes, camera guide lines, drawing surfaces and blurs.

struct DriveTubeWidget {
    WidgetBase base;
    QString var;
    Optional<QString> TargetWidget;
    // Colours written "r,g,b" or "r,g,b,a".
    Optional<QString> GuidelinesColor;
    Optional<QString> InnerColor;
    Optional<QString> OuterColor;
};

struct RVCGuideLinesWidget {
    WidgetBase base;
    QString var;
    Optional<ImageUrl> URL;
};

struct CustomDrawingWidget {
    WidgetBase base;
    QString var;
    QVector<vzxml::InputWidgetMapping> InputWidgetMapping;
};

struct BlurWidget {
    WidgetBase base;
    QString var;
    Optional<float> Deviation;
    Optional<ImageUrl> URL;
};

// The one widget kind that belongs to the Screen element.
struct ProjectionWidget {
    WidgetBase base;
    QString var;
};

}  // namespace vzxml

// Plain values of Qt implicitly shared members (see records_common.h).
Q_DECLARE_TYPEINFO(vzxml::ImageSelectorState, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(vzxml::ImageWidget, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(vzxml::LabelSelectorState, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(vzxml::LabelWidget, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(vzxml::EditTextWidget, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(vzxml::TextButton, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(vzxml::GroupWidget, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(vzxml::DragableInputWidgetMapping, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(vzxml::DraggableWidget, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(vzxml::ThumbOffset, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(vzxml::ProgressBarWidget, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(vzxml::ActivityIndicatorWidget, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(vzxml::RowLayout, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(vzxml::ElementData, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(vzxml::ListInputWidgetMapping, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(vzxml::LetterIndexArray, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(vzxml::ListWidget, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(vzxml::ScrollBarWidget, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(vzxml::PageWidget, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(vzxml::ScrollPageWidget, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(vzxml::CustomWidget, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(vzxml::SceneItem, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(vzxml::ExternalWidget, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(vzxml::AdasWidget, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(vzxml::GraphWidget, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(vzxml::DriveTubeWidget, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(vzxml::RVCGuideLinesWidget, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(vzxml::CustomDrawingWidget, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(vzxml::BlurWidget, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(vzxml::ProjectionWidget, Q_MOVABLE_TYPE);
