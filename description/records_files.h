#pragma once
// Records of the View and Display files and of their compound elements.

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>

#include "description/records_common.h"

namespace vzxml {

// One screen named by a view or by a screen pack.
struct ScreenRef {
    QString load;
    QString rhmi;
    Optional<QString> hardware;
};

struct Layer {
    QString var;
    int32_t value = 0;
    bool touch = false;
    bool touchGiven = false;
};

struct DriveModeOverride {
    Optional<QString> mode;
    Optional<QString> load;
};

struct ViewOverride {
    Optional<QString> view;
    Optional<vzxml::DriveModeOverride> driveModeOverride;
    Optional<QString> load;
};

struct ThemeOverride {
    Optional<QString> theme;
    Optional<QString> load;
    Optional<vzxml::ViewOverride> viewOverride;
    QStringList includeScreens;
};

struct CustomLocation {
    Optional<QString> theme;
    Optional<QString> layout;
    Optional<QString> driveSide;
    Optional<PointOrSize> location;
};

struct View {
    QString id;
    Optional<bool> isRemoteView;
    QString filePath;
    Optional<ValueOrVar> zOrder;
    Optional<ValueOrVar> nativeZOrder;
    Optional<PointOrSize> location;
    QVector<CustomLocation> customLocations;
    bool dimming = false;
    Optional<QString> dimmingImageId;
    Optional<uint32_t> dimmingZOrder;
    Optional<PointOrSize> size;
    QVector<ScreenRef> screens;
    // Screen name to the theme overrides read for it, in file order.
    QMap<QString, QVector<ThemeOverride>> themeOverrides;
    Optional<bool> ifs;
    Optional<int32_t> alpha{100};
    Optional<vzxml::Layer> layer;
    bool dimmingView = false;
    Optional<PointOrSize> customThemeLocation;
    QVector<ImageUrl> imageUrls;
    // Screen name to the last non-empty include list of its theme overrides.
    QMap<QString, QStringList> includeScreens;
    Optional<bool> opaque;
};

struct Warping {
    Optional<int32_t> enabled;
    bool hasSize = false;
    PointOrSize size;
};

struct TouchArea {
    bool hasLocation = false;
    PointOrSize location;
    bool hasSize = false;
    PointOrSize size;
};

struct BoundaryLayout {
    Optional<int32_t> enable;
    Optional<QString> color;
    Optional<int32_t> alpha{100};
    Optional<int32_t> width;
};

struct Preamble {
    Optional<int32_t> imageBuffersCount;
    bool hasBoundaryLayout = false;
    vzxml::BoundaryLayout boundaryLayout;
};

struct LanguageList {
    bool languageGiven = false;
    QStringList languages;
};

// One font substitution.
struct GlobalOverride {
    bool currentGiven = false;
    QString currentValue;
    bool overrideGiven = false;
    QString overrideValue;
};

// A font substitution table for a list of languages.
struct FontOverride {
    bool hasLanguageList = false;
    vzxml::LanguageList languageList;
    bool hasGlobalOverride = false;
    QVector<GlobalOverride> globalOverrides;
};

struct BehaviorStateAnimation {
    QString var;
    Optional<QString> id;
    Optional<int32_t> behaviorProperty;
    Optional<int32_t> valueStart;
    Optional<int32_t> valueStop;
    Optional<int32_t> valueStep;
    Optional<int32_t> rateMs;
};

struct AssetFolder {
    bool inputGiven = false;
    QStringList inputFolders;
    bool outputGiven = false;
    QString outputFolder;
};

struct ScreenPack {
    QString name;
    QVector<ScreenRef> screens;
};

// One distinct View element of a Display file.
struct ViewEntry {
    QString name;
    bool mergeGiven = false;
    bool mergeEnabled = true;
    bool hardwareGiven = false;
    QString hardware;
};

using CalIdMap = QMap<uint64_t, uint32_t>;

struct Display {
    QString displayId;
    int32_t displayIndex = 0;
    // Set by the loader from the project configuration.
    uint32_t displayNumber = 0;
    bool hasSize = false;
    PointOrSize size;
    // Set by the loader from the display-set entry.
    bool dynamicEnable = false;
    ValueOrVar nativeZOrder;
    QVector<ViewEntry> views;
    QStringList fileSystemImagesPaths;
    QStringList repeatedViews;
    QString includeXml;
    QString target;
    QString remote;
    QString initialFocusTagsEnabled;
    bool touch = false;
    bool imageScaling = false;
    // The path the opener read; empty when the file did not open.
    QString filePath;
    bool hasWarping = false;
    vzxml::Warping warping;
    bool hasHybrid = false;
    int32_t hybrid = 0;
    bool hasTouchArea = false;
    vzxml::TouchArea touchArea;
    bool hasTouchDeadband = false;
    uint32_t touchDeadband = 5;
    bool hasTouchLongPressTime = false;
    uint32_t touchLongPressTime = 0;
    bool hasPreamble = false;
    vzxml::Preamble preamble;
    QVector<BehaviorStateAnimation> behaviorStateAnimations;
    bool hasFontOverride = false;
    QVector<FontOverride> fontOverrides;
    bool hasLocationOffset = false;
    PointOrSize locationOffset;
    QString zOrder;
    QVector<ScreenPack> screenPacks;
    QString rhmiTargetId;
    bool merge = true;
    QStringList imageUrls;
    QStringList fontNames;
    bool hasAssetFolder = false;
    QVector<AssetFolder> assetFolders;
    QString rhmiType;
    CalIdMap displayIndexByCalId;
};

}  // namespace vzxml
