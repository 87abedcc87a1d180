#pragma once
// Readers of whole description files and of their file-level elements, and
// the openers the loaders call with a path.

#include <QIODevice>
#include <QString>
#include <QXmlStreamReader>

#include <memory>

#include "description/project/configuration.h"
#include "description/records_files.h"
#include "description/screen_record.h"
#include "description/vz_xml_variables.h"
#include "description/xml_parser.h"

namespace vzxml {

// Hands the whole content of device to the parse context's stream reader.
void BindDevice(XmlParser& parser, QIODevice& device);

// A malformed or truncated file is read up to the fault; the fault is named
// with the file and line so that the project can be mended.
void ReportXmlError(const XmlParser& parser, const QString& path);

// Screen files. Images and labels of type "dev" are development aids; the
// desktop build keeps them, and the loaders pass this to the Screen opener.
constexpr bool kOmitDevElements = false;
std::shared_ptr<Screen> ParseScreenFile(XmlParser& parser, QIODevice& device, vz_xml::ConfigurationPtr configuration,
                                        bool skipDevWidgets);
// Reads the children of the Screen element the reader stands on into the
// parser's current Screen record.
void ParseScreenElement(XmlParser& parser, bool skipDevWidgets);
InputScreenMap ReadInputScreenMap(QXmlStreamReader& r);
InitialFocus ReadInitialFocus(QXmlStreamReader& r);

// View files.
std::shared_ptr<View> ParseViewFile(XmlParser& parser, QIODevice& device, vz_xml::ConfigurationPtr configuration);
Layer ReadLayer(QXmlStreamReader& r, const QString& name);
ScreenRef ReadViewScreen(XmlParser& parser, const QString& name);
ThemeOverride ReadThemeOverride(XmlParser& parser, const QString& name);
ViewOverride ReadViewOverride(XmlParser& parser, const QString& name);
DriveModeOverride ReadDriveModeOverride(XmlParser& parser);
CustomLocation ReadCustomLocation(QXmlStreamReader& r);

// Display files. The readers marked "after" start one token past their
// element's start tag; the others on it.
std::shared_ptr<Display> ParseDisplayFile(XmlParser& parser, QIODevice& device,
                                          vz_xml::ConfigurationPtr configuration);
CalIdMap ReadCalIdMap(XmlParser& parser, const QString& name);              // after
PointOrSize ReadLocationOffset(XmlParser& parser, const QString& name);     // after
Warping ReadWarping(XmlParser& parser, const QString& name);                // on
vzxml::TouchArea ReadTouchArea(XmlParser& parser, const QString& name);     // after
vzxml::Preamble ReadPreamble(XmlParser& parser, const QString& name);       // after
BoundaryLayout ReadBoundaryLayout(XmlParser& parser, const QString& name);  // after
FontOverride ReadFontOverride(XmlParser& parser, const QString& name);      // after
LanguageList ReadLanguageList(XmlParser& parser, const QString& name);      // after
GlobalOverride ReadGlobalOverride(XmlParser& parser);                       // after
BehaviorStateAnimation ReadBehaviorStateAnimation(XmlParser& parser);       // on
AssetFolder ReadAssetFolder(XmlParser& parser, const QString& name);        // after
ScreenPack ReadScreenPack(XmlParser& parser);                               // on

// Theme variables files: every variable goes into store (read and dropped
// when store is null).
void ParseVariablesFile(XmlParser& parser, QIODevice& device, const VzXmlVariablesPtr& store);
void ReadVariablesElement(XmlParser& parser, const VzXmlVariablesPtr& store);

// Openers. A Display file that does not open gives an empty record with an
// empty file path (never null); a View file that is missing or does not open
// gives null; a variables file that does not open adds nothing. What kept a
// Display file from being read whole goes to `problem`, as it follows the
// file's name in a line ("is missing", "cannot be read (Is a directory)",
// "is damaged (XML error at line 3, column 1: ...)"); it is emptied when the
// file was read whole.
std::shared_ptr<Display> OpenDisplayFile(const QString& path, vz_xml::ConfigurationPtr configuration,
                                         QString* problem = nullptr);
std::shared_ptr<View> OpenViewFile(const QString& path, vz_xml::ConfigurationPtr configuration);
// A Screen file that is missing or does not open gives null.
std::shared_ptr<Screen> OpenScreenFile(const QString& path, vz_xml::ConfigurationPtr configuration,
                                       bool skipDevWidgets);
void OpenVariablesFile(const QString& path, const VzXmlVariablesPtr& store);

}  // namespace vzxml
