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
