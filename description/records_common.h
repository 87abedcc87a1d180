#pragma once
// Records shared by the readers of the description files: optional values,
// the composite values a theme variable may stand for, the common block of
// every widget element and the small records nested in it.

#include <QMap>
#include <QString>
#include <QVector>

#include <cstdint>
#include <utility>

namespace vzxml {

// A value with a present flag. A reader sets the flag when it meets the
// element, whether or not its text converted.
template <typename T>
struct Optional {
    bool present = false;
    T value{};

    Optional() = default;
    // Absent, holding a default other than T's own.
    explicit Optional(T absentValue) : value(std::move(absentValue)) {}

    void set(T v) {
        present = true;
        value = std::move(v);
    }
    bool operator==(const Optional& o) const { return present == o.present && value == o.value; }
    bool operator!=(const Optional& o) const { return !(*this == o); }
};

// A single value or the id of a theme variable ("ZOrder", "NativeZOrder").
struct ValueOrVar {
    QString var;
    int32_t value = 0;
    bool operator==(const ValueOrVar& o) const { return var == o.var && value == o.value; }
};

// A location (LocationX, LocationY) or a size (SizeW, SizeH).
struct PointOrSize {
    QString var;
    Optional<int32_t> first;
    Optional<int32_t> second;
    bool operator==(const PointOrSize& o) const {
        return var == o.var && first == o.first && second == o.second;
    }
};

struct Spacing {
    QString var;
    Optional<int32_t> value;
    bool operator==(const Spacing& o) const { return var == o.var && value == o.value; }
};

// One user input of a widget and the callback it raises.
struct InputWidgetMapping {
    Optional<QString> userInput;
    Optional<QString> widgetCallback;
    bool operator==(const InputWidgetMapping& o) const {
        return userInput == o.userInput && widgetCallback == o.widgetCallback;
    }
};

// The record of every image URL element.
struct ImageUrl {
    QString url;
    Optional<QString> compression;
    bool skinned = false;
    QString skinId;
    QString skinUrl;
    Optional<QString> compressionFormat;
    Optional<QString> compressionQuality;
    bool operator==(const ImageUrl& o) const {
        return url == o.url && compression == o.compression && skinned == o.skinned &&
               skinId == o.skinId && skinUrl == o.skinUrl &&
               compressionFormat == o.compressionFormat && compressionQuality == o.compressionQuality;
    }
};

// Map from image URL to the skin id first met for it in one Screen file.
using SkinnedUrlTable = QMap<QString, QString>;

// The text style of a label-like element. The three alignments carry a
// given flag (the child was there) beside the value's own present flag
// (the child had text).
struct Font {
    QString var;
    QString skinid;
    Optional<QString> Name;
    Optional<int32_t> Size;
    Optional<uint16_t> Decoration;
    bool TextAlignGiven = false;
    Optional<uint32_t> TextAlign;
    bool TextAlignHGiven = false;
    Optional<uint32_t> TextAlignH;
    bool TextAlignVGiven = false;
    Optional<uint32_t> TextAlignV;
    Optional<QString> Color;
    Optional<uint16_t> TextDirection;
    Optional<uint32_t> AutoSizeMinTextSize;
    Optional<int32_t> LineSpacing;
    Optional<QString> HeightRef;

    // True when a drawn property differs from a default font.
    bool isModified() const;
};

// A font of a label or label state with its given and modified flags.
struct FontSlot {
    bool given = false;
    bool modified = false;
    Font font;
};

struct BoundingRect {
    Optional<PointOrSize> location;
    Optional<PointOrSize> size;
};

struct Draggable {
    bool enabled = false;
    Optional<QString> refIconWidget;
    Optional<QString> dragHandle;
    Optional<int32_t> activationLag;
    Optional<BoundingRect> boundingRect;
    Optional<QString> directional;
};

struct BehaviorState {
    QString var;
    Optional<int32_t> stateValue;
    Optional<int32_t> property;
    Optional<int32_t> propertyValue;
    Optional<QString> interpolation;
};

struct BehaviorStateInit {
    Optional<int32_t> property;
    Optional<int32_t> stateValue;
};

struct LayoutOverride {
    QString var;
    Optional<QString> themeId;
    Optional<int32_t> rtl;
    Optional<PointOrSize> location;
};

struct TabOrder {
    bool given = false;
    Optional<QString> tabV;
    Optional<QString> tabH;
};

// The names the loaders use for the same records.
using TabPosition = TabOrder;
using Placement = Optional<PointOrSize>;

// The alternate id of a widget and the id it replaced.
struct AlternateId {
    QString alternateId;
    QString replacedId;
};

// The common block that stands first in every widget element record.
struct WidgetBase {
    bool idGiven = false;
    bool idGenerated = false;
    QString id;
    QString alternateWidget;
    Optional<AlternateId> alternateId;
    QString uuid;
    Optional<PointOrSize> location;
    Optional<PointOrSize> alternateLocation;
    Optional<PointOrSize> size;
    Optional<PointOrSize> alternateSize;
    TabOrder tabOrder;
    Optional<int32_t> alpha{100};
    Optional<QString> theme;
    Optional<uint32_t> zOrder;
    QVector<LayoutOverride> layoutOverrides;
    QMap<int32_t, QVector<BehaviorState>> behaviorStates;
    QMap<int32_t, QVector<BehaviorStateInit>> behaviorStateInits;
    Optional<QString> scaleAnchor;
    Optional<QString> type;
    Optional<bool> merge{true};
};

}  // namespace vzxml

// Every member is a Qt implicitly shared value or a plain value, so vectors
// of these records may move them by memory copy.
Q_DECLARE_TYPEINFO(vzxml::ValueOrVar, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(vzxml::PointOrSize, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(vzxml::Spacing, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(vzxml::InputWidgetMapping, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(vzxml::ImageUrl, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(vzxml::Font, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(vzxml::Draggable, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(vzxml::BehaviorState, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(vzxml::BehaviorStateInit, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(vzxml::LayoutOverride, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(vzxml::WidgetBase, Q_MOVABLE_TYPE);
