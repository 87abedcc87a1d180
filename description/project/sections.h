/*
 * Plain value structs that the parser's read methods fill and return, each caller storing the
 * result in the record one level up. Small parts such as sizes and screen orders nest into display
 * and layer records, and these into the sections for the renderer, the designer and the model
 * parser. The initializers given here are what a reader of the data sees when nothing was
 * assigned. Records own their contents by value, so copying one copies the whole tree beneath it
 * without shared pointers to look after.
 */
#pragma once
// Records of the project configuration file, its tool-chain sections and the
// per-display layer and renderer files. Members keep the file's values as
// read; nothing here interprets them.

#include <QHash>
#include <QList>
#include <QMap>
#include <QMultiMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

namespace vz_xml {

// A value with a flag saying whether its element or attribute was met.
template <typename T>
struct Optional {
    // Keep present ahead of value: the parser fills this type by position, as in {true, text}.
    bool present = false;
    // The braces zero a number or bool, which would otherwise be indeterminate when the element is
    // absent.
    T value{};
};

// ---- QNX display configuration file -------------------------------------

struct QnxCompressionFormats {
    // The layer comes from an attribute and the formats from the element's text, kept as one
    // unsplit string.
    QString layer;
    QString formats;
};

struct QnxLocation {
    // Each coordinate carries its own flag, so a location may be present with just one of the two
    // set.
    Optional<qint32> x;
    Optional<qint32> y;
};

struct QnxSize {
    Optional<qint32> width;
    Optional<qint32> height;
};

struct QnxTouchLayer {
    // Set by position from the id and pipeline attributes, so swapping these fields would silently
    // swap their values. Without a flag, a missing element looks the same as one with empty
    // attributes.
    QString id;
    QString pipeline;
};

struct QnxLayerConfig {
    QString id;
    QString layerFormat;
    // A layer without a Location or Size element keeps present false here, which differs from an
    // element that was met but had no children.
    Optional<QnxLocation> location;
    Optional<QnxSize> size;
};

struct QnxConfig {
    QString target;
    // One entry per CompressionSupportedFormats element, in document order; a repeated layer is
    // not merged.
    QList<QnxCompressionFormats> compressionSupportedFormats;
    QString layerSupportedFormats;
    QString windowContext;
    QString windowType;
    QString displayId;
    QString format;
    QString transparency;
    // Flagged, unlike the neighbouring strings, so an empty element can be told from a missing
    // one.
    Optional<QString> zOrder;
    QString pipelineId;
    QString sensitivity;
    Optional<QnxLocation> location;
    QnxTouchLayer touchLayer;
    QList<QnxLayerConfig> layers;
};

// ---- Renderer configuration file -----------------------------------------

struct RhmiScreenOrder {
    QString id;
    quint32 zOrder = 0;
};

struct RhmiTargetDisplay {
    QString id;
    // Stays 0 when no activity_indicators element is met, so a count of 0 in the file looks the
    // same.
    quint32 activityIndicatorCount = 0;
    QList<RhmiScreenOrder> screens;
};

// ---- "VzXmlRenderer" -----------------------------------------------------

struct StringsSection {
    QString languagePrefix;
    QString languageInit;
    QStringList paths;
    QString stringDirPath;
    QString languageInputsPath;
    QString keyboardStringPath;
};

struct DisplayEntry {
    QString path;
    QStringList vzXmlPaths;
    QStringList vzXmlFilters;
    QString target;
    QString transparentImagesPath;
    QString targetId;
    QString dummyScreen;
    QString referenceId;
    QString targetFile;
    // The flag separates a list that was given but is empty from one that was never given.
    Optional<QStringList> deepScreenUrlFiles;
    QMap<QString, QString> deepScreenUrls;
};

struct DisplayRef {
    QString referenceId;
    bool dynamicEnable = false;
    // Merging is on unless turned off, the reverse of dynamicEnable, so a default DisplayRef is a
    // static one that merges.
    bool merge = true;
};

struct ThemeEntry {
    QString id;
    QStringList assetPaths;
    QStringList fontPaths;
    QStringList variablePaths;
    Optional<QString> themePack;
    Optional<QString> hardware;
};

struct QnxConfigPath {
    // Plays the part of Optional's flag for a pair of paths that belong together.
    bool present = false;
    QString srcPath;
    QString desPath;
};

// (display reference id, display target)
using DisplayKey = QPair<QString, QString>;

struct DisplaySet {
    QStringList assetPaths;
    QStringList fontPaths;
    QStringList variablePaths;
    QList<DisplayRef> displayRefs;
    QString id;
    QString name;
    QString calId;
    QnxConfigPath qnxConfigPath;
    Optional<QString> rhmiConfigPath;
    bool groupWidgetAnim = false;
    QList<ThemeEntry> themes;
    // Keyed by reference id and target together, so the same id with two targets gives two
    // entries. Iteration follows key order, not document order; use displayRefs where the order of
    // the references matters.
    QMap<DisplayKey, QnxConfig> qnxConfigs;
    QMap<DisplayKey, QList<RhmiTargetDisplay>> rhmiConfigs;
};

struct CompressionDefault {
    // One flag covers all three strings, so an empty string does not by itself mean the default
    // was left out.
    bool present = false;
    QString layer;
    QString format;
    QString quality;
};

struct RendererSection {
    QStringList vzXmlPaths;
    QStringList vzXmlFilters;
    QStringList enumValueCallbackPaths;
    StringsSection strings;
    QList<DisplaySet> displaySets;
    QList<DisplayEntry> displays;
    bool rhmiPlix = false;
    Optional<QString> qnxConfigPath;
    Optional<QString> buildType;
    Optional<QStringList> assetPaths;
    CompressionDefault compressionDefault;
    QMap<QString, QString> aliasTypes;
    QMap<QString, QString> alternateFonts;
    QStringList variablePaths;
    Optional<QString> targetPathPrefix;
    bool oneVisibleScreenInView = false;
    bool debugPainter = false;
    // Has a value even while debugPainter is false, so test that flag rather than this number.
    qint32 debugPainterZOrder = 1055;
    QMap<QString, bool> mergeVariables;
};

// ---- "ZermDesigner" ------------------------------------------------------

struct BuildTargetParams {
    QString target;
    QStringList includeDirectories;
    QStringList linkLibraries;
};

struct ScreenIdRange {
    // With nothing assigned the bounds are 1 and 999. Both are unsigned, so subtracting past 0
    // wraps round to a huge number.
    quint32 startId = 1;
    quint32 endId = 999;
    QString path;
    // Screen id text to lower-cased screen name; filled by load, not by the file.
    QHash<QString, QString> screenNames;
};

struct CodeGenParams {
    QString path;
    bool generateStringTable = false;
    bool generatePluralTable = false;
    bool generateKeyboardStringTable = false;
    bool generateRemoteScreen = false;
    QString namespaceName;
    QString namespaceScreen;
    BuildTargetParams buildTarget;
    ScreenIdRange screenIdRange;
    bool banner = false;
    QString screenBase;
    QString stringTableMacro;
    bool generateWidgetTable = false;
    // Starts non-empty, unlike the other strings here, so an untouched record still supplies a
    // prefix.
    QString fsaScreenPrefix = QStringLiteral("FSA_screen_");
    QStringList fileBanner;
    QString bindableNamespace;
};

// Base URL to (type to URL text); a base URL met twice is kept twice and a
// look-up finds the one added last.
using BaseUrlTable = QMultiMap<QString, QMap<QString, QString>>;

struct DesignerSection {
    QStringList bindableImportIncludes;
    QStringList bindableImportFiles;
    QStringList bindingPaths;
    CodeGenParams codeGenParams;
    QString userInputsPath;
    QString screenConfigPath;
    QString tickBindable;
    Optional<QString> deepScreenUrlsFile;
    QString baseUrlPath;
    QString urlPath;
    // Because a base URL may have several entries, use value() for the latest and values() when
    // the older ones matter too.
    BaseUrlTable baseUrls;
};

// ---- "ModelParser" -------------------------------------------------------

struct EnumInclude {
    bool standard = false;
    QString path;
};

struct EnumEntry {
    QString name;
    QString type;
    // An entry with no underlying type assigned falls back to int32_t, so this is not empty by
    // default.
    QString underlyingType = QStringLiteral("int32_t");
    QList<EnumInclude> includes;
    bool withHelpers = false;
};

struct ModelParserSection {
    QStringList modelInputPaths;
    QString callbacksPath;
    QString modelOutputPath;
    QString eventsEnumName;
    bool eventsSortByName = false;
    // A list, so enums keep their order and two with the same name can both be held.
    QList<EnumEntry> dataPoolEnums;
    QString modelNamespace;
};

}  // namespace vz_xml
