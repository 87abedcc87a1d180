/*
 * Reads the project XML file into a Configuration and then the files it names. run sets the
 * project directory, parses the document, reads the QNX and RHMI files of each display set, and
 * ends with the settings side files. The section readers share one stream reader, mProject: each
 * is called while it stands on the section's start element, takes the attributes first and then
 * walks the children through ReadElement. Base URL files have a reader of their own, since they
 * are read while the project document is still open.
 */
#include "description/project/configuration_parser.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include "app/regular_file.h"
#include "description/project/side_files.h"
#include "description/project/xml_loop.h"

namespace vz_xml {

namespace {

using L = QLatin1String;

}  // namespace

ConfigurationParser::ConfigurationParser(Configuration& configuration, const QString& path)
    : mConfig(configuration), mPath(path) {}

// Depends on projectDir, which run sets before parsing: URL files are already opened through this
// path while the project document is being read.
QString ConfigurationParser::joined(const QString& projectPath) const {
    return mConfig.projectPath(projectPath);
}

void ConfigurationParser::run() {
    // For "proj/main.xml" this is "proj". It must come first, as every later path is joined to it.
    mConfig.projectDir = QFileInfo(mPath).path();
    readDocument();
    // What was read of a project file that could not be read whole names
    // its display sets' configurations at places it may not mean (a set cut
    // before its QNX path looks in the project folder itself): they are not
    // looked for. The file's fault is the one to name.
    if (mConfig.m_documentProblem.isEmpty()) readDisplayConfigurations();
    readSideFiles();
}

// Opens the project file and passes it on to the overload that parses it. On failure the reason is
// left in m_documentProblem and the method returns normally; run reads that text to decide whether
// to go on to the display configurations.
void ConfigurationParser::readDocument() {
    QFile file(mPath);
    QString error;
    switch (OpenRegularQFile(file, mPath, QIODevice::ReadOnly | QIODevice::Text, &error, kMostProjectFileBytes)) {
    case FileRead::Ok:
        break;
    case FileRead::Missing:
        mConfig.m_documentProblem = QStringLiteral("is missing");
        qCritical().noquote() << "Configuration, Failed to open file as read only" << mPath;
        return;
    case FileRead::Unreadable:
        mConfig.m_documentProblem = QStringLiteral("cannot be read (%1)").arg(error);
        qCritical().noquote() << "Configuration, Failed to open file as read only" << mPath;
        return;
    }
    // The default name, set before the parse so that a "name" attribute on the root element can
    // replace it.
    mConfig.name = mPath;
    readDocument(file, mPath);
}

void ConfigurationParser::readDocument(QIODevice& device, const QString& path) {
    mProject.setDevice(&device);
    // Separates two failures that both end in a reader error: a file that broke off after its
    // Configuration element began, and one that never had such an element.
    bool rootSeen = false;
    ReadDocument(mProject, [this, &rootSeen](QXmlStreamReader& r) {
        if (!IsNamed(r, "Configuration")) return;
        rootSeen = true;
        if (HasAttribute(r, L("name"))) mConfig.name = Attribute(r, L("name"));
        ReadElement(r, L("Configuration"), [this](QXmlStreamReader& c) {
            // The section readers take no argument and go on from mProject, which stands on the
            // child's start element here. Each returns a fresh section that is assigned whole, so
            // a repeated element replaces the earlier section instead of merging with it.
            if (IsNamed(c, "VzXmlRenderer")) mConfig.renderer = readRenderer();
            else if (IsNamed(c, "ZermDesigner")) mConfig.designer = readDesigner();
            else if (IsNamed(c, "ModelParser")) mConfig.modelParser = readModelParser();
        });
    });
    ReportDocumentError(mProject, path);
    // An empty file ends in an error too (no root element); one whose root
    // was read and that ends in an error is damaged (cut short, as a copy
    // broken off or a disk filled while it was written), and what was read
    // of it is no project to start.
    if (mProject.hasError())
        mConfig.m_documentProblem =
            QStringLiteral("%1 (XML error at line %2, column %3: %4)")
                .arg(rootSeen ? QStringLiteral("is damaged") : QStringLiteral("is not a project configuration"))
                .arg(mProject.lineNumber())
                .arg(mProject.columnNumber())
                .arg(mProject.errorString());
    else if (!rootSeen)
        mConfig.m_documentProblem = QStringLiteral("is not a project configuration (no Configuration element)");
    // The device belongs to the caller and may be gone after the return, so the reader lets go of
    // it. This comes after the problem text is built, because setting a device resets the reader's
    // error, line and column.
    mProject.setDevice(nullptr);
}

// Gives each kept display reference of each set a QNX entry, keyed by reference id and target. The
// document must have been read completely, since a DisplaySet may stand before the Display
// elements it refers to.
void ConfigurationParser::readDisplayConfigurations() {
    static const DisplayEntry kNoDisplay;
    for (DisplaySet& set : mConfig.renderer.displaySets) {
        for (const DisplayRef& ref : set.displayRefs) {
            // A reference that matches no display still gets its entries, under the target of an
            // empty DisplayEntry.
            const DisplayEntry* display = &kNoDisplay;
            for (const DisplayEntry& entry : mConfig.renderer.displays) {
                if (entry.referenceId == ref.referenceId) {
                    display = &entry;
                    break;
                }
            }
            const DisplayKey key(ref.referenceId, display->target);
            set.qnxConfigs.insert(key, parseQnxConfigXml(mConfig.qnxConfigPath(set, *display)));
            // The RHMI path depends on the set alone, so each reference of a set stores the
            // content of the same file under its own key.
            if (set.rhmiConfigPath.present)
                set.rhmiConfigs.insert(key, parseRhmiConfigXml(mConfig.rhmiConfigPath(set)));
        }
    }
}

void ConfigurationParser::readSideFiles() {
    const DesignerSection& designer = mConfig.designer;
    // The side files are looked for all the same, at the places that were
    // read or at their default ones; a project file that was not read whole
    // may not have said where they are, so one missing there is no fault.
    const bool projectWhole = mConfig.m_documentProblem.isEmpty();
    mConfig.m_screenIdConfig =
        ReadScreenIdConfig(*OpenScreenIdSettings(joined(designer.screenConfigPath), projectWhole));
    {
        // One opened settings object serves three tables, and the block ends its scope before the
        // next file is opened.
        auto inputs = OpenUserInputsSettings(joined(designer.userInputsPath));
        mConfig.m_userInputs = ReadUserInputs(*inputs);
        mConfig.m_textAlign = ReadTextAlign(*inputs);
        mConfig.m_widgetInput = ReadWidgetInput(*inputs);
    }
    mConfig.m_callbacksConfig = ReadCallbacksConfig(*OpenCallbacksSettings(joined(mConfig.modelParser.callbacksPath)));
    // Only this file is optional: without a DeepScreenUrls element nothing is opened and the table
    // keeps its content, whereas the files above are looked for in any case.
    if (designer.deepScreenUrlsFile.present)
        mConfig.m_projectDeepScreenUrls = UrlParser(joined(designer.deepScreenUrlsFile.value)).urls();
}

// ---- "VzXmlRenderer" -----------------------------------------------------

QStringList ConfigurationParser::readPaths(QLatin1String element, bool keepEmpty) {
    // The element name must be that of the element the reader stands on. The text is read before
    // the test for emptiness, so a dropped Path is consumed like a kept one. keepEmpty preserves
    // the positions of blank entries.
    QStringList paths;
    ReadElement(mProject, element, [&](QXmlStreamReader& r) {
        if (!IsNamed(r, "Path")) return;
        const QString text = ReadTextValue(r);
        if (keepEmpty || !text.isEmpty()) paths.append(text);
    });
    return paths;
}

RendererSection ConfigurationParser::readRenderer() {
    // Repeated children are treated in two ways. Display, DisplaySet, AliasType, MergeVariables
    // and Variables add to what was read before, while VzXmls, EnumValueCallBacks, Strings, Asset
    // and AlternateFont start again, so the last one counts.
    RendererSection s;
    auto readVzXmls = [this](QStringList& paths, QStringList& filters) {
        // Both lists are cleared together, so that filters of an earlier VzXmls element do not
        // stay behind with the paths of a later one.
        paths.clear();
        filters.clear();
        ReadElement(mProject, L("VzXmls"), [&](QXmlStreamReader& r) {
            if (IsNamed(r, "Path")) paths.append(ReadTextValue(r));
            else if (IsNamed(r, "Filter")) filters.append(ReadTextValue(r));
        });
    };
    ReadElement(mProject, L("VzXmlRenderer"), [&](QXmlStreamReader& r) {
        if (IsNamed(r, "VzXmls")) {
            readVzXmls(s.vzXmlPaths, s.vzXmlFilters);
        } else if (IsNamed(r, "EnumValueCallBacks")) {
            s.enumValueCallbackPaths = readPaths(L("EnumValueCallBacks"), true);
        } else if (IsNamed(r, "Strings")) {
            s.strings = readStrings();
        } else if (IsNamed(r, "Display")) {
            DisplayEntry display = readDisplay();
            s.displays.append(display);
        } else if (IsNamed(r, "DisplaySet")) {
            s.displaySets.append(readDisplaySet());
        } else if (IsNamed(r, "RhmiPlix")) {
            s.rhmiPlix = ExactTrue(ReadTextValue(r));
        } else if (IsNamed(r, "QnXConfigPath")) {
            s.qnxConfigPath = {true, Attribute(r, L("path"))};
        } else if (IsNamed(r, "TargetPathPrefix")) {
            s.targetPathPrefix = {true, ReadTextValue(r)};
        } else if (IsNamed(r, "Asset")) {
            s.assetPaths = {true, readPaths(L("Asset"), false)};
        } else if (IsNamed(r, "Build")) {
            s.buildType = {true, Attribute(r, L("type"))};
        } else if (IsNamed(r, "AlternateFont")) {
            s.alternateFonts.clear();
            ReadElement(mProject, L("AlternateFont"), [&](QXmlStreamReader& f) {
                if (!IsNamed(f, "File")) return;
                const QString original = Attribute(f, L("original"));
                const QString alternate = Attribute(f, L("alternate"));
                // A pair is kept only when both names are given; a File with just an original has
                // nothing to be replaced by and is ignored.
                if (!original.isEmpty() && !alternate.isEmpty()) s.alternateFonts.insert(original, alternate);
            });
        } else if (IsNamed(r, "CompressionDefault")) {
            // The values are added to those of an earlier CompressionDefault element, not put in
            // their place.
            s.compressionDefault.present = true;
            s.compressionDefault.layer += Attribute(r, L("layer"));
            s.compressionDefault.format += Attribute(r, L("format"));
            s.compressionDefault.quality += Attribute(r, L("quality"));
        } else if (IsNamed(r, "AliasType")) {
            // The id is taken before the text, because reading the text moves the reader off the
            // start element, where the attributes are.
            const QString id = Attribute(r, L("id"));
            const QString text = ReadTextValue(r);
            if (!id.isEmpty() && !text.isEmpty()) s.aliasTypes.insert(id, text);
        } else if (IsNamed(r, "OneVisibleScreenInView")) {
            s.oneVisibleScreenInView = ExactTrue(Attribute(r, L("enable")));
        } else if (IsNamed(r, "DebugPainter")) {
            // Read before the element text for the same reason as the AliasType id. Without the
            // attribute the z order stays as it was.
            if (HasAttribute(r, L("z_order"))) s.debugPainterZOrder = ToInt32(Attribute(r, L("z_order")));
            s.debugPainter = ExactTrue(ReadTextValue(r));
        } else if (IsNamed(r, "MergeVariables")) {
            // The attribute names themselves are the keys: speed="true" stores an entry for
            // "speed". Configuration::isMergeEnabled looks names up in this table and takes one
            // that is not listed as enabled.
            const QXmlStreamAttributes attributes = r.attributes();
            for (const QXmlStreamAttribute& a : attributes)
                s.mergeVariables.insert(a.qualifiedName().toString(), AnyCaseTrue(a.value().toString()));
        } else if (IsNamed(r, "Variables")) {
            s.variablePaths += readPaths(L("Variables"), false);
        }
    });
    return s;
}

StringsSection ConfigurationParser::readStrings() {
    StringsSection s;
    // The language attributes sit on the Strings element itself and must be taken before
    // ReadElement moves on to its children. Among those, Path and StringDirPath carry their value
    // as text, the other two in a "path" attribute.
    s.languagePrefix = Attribute(mProject, L("language-prefix"));
    s.languageInit = Attribute(mProject, L("language-init"));
    ReadElement(mProject, L("Strings"), [&](QXmlStreamReader& r) {
        if (IsNamed(r, "Path")) s.paths.append(ReadTextValue(r));
        else if (IsNamed(r, "StringDirPath")) s.stringDirPath = ReadTextValue(r);
        else if (IsNamed(r, "LanguageInputsPath")) s.languageInputsPath = Attribute(r, L("path"));
        else if (IsNamed(r, "KeyBoardStringPath")) s.keyboardStringPath = Attribute(r, L("path"));
    });
    return s;
}

DisplayEntry ConfigurationParser::readDisplay() {
    DisplayEntry d;
    // Only another name for mProject, not a snapshot: once ReadElement below advances the reader,
    // the Display attributes can no longer be fetched through it.
    const QXmlStreamReader& start = mProject;
    d.path = Attribute(start, L("path"));
    d.target = Attribute(start, L("target"));
    d.transparentImagesPath = Attribute(start, L("transparentimages-path"));
    d.targetId = Attribute(start, L("targetID"));
    d.dummyScreen = Attribute(start, L("dummy_screen"));
    d.referenceId = Attribute(start, L("referenceId"));
    d.targetFile = Attribute(start, L("targetFile"));
    ReadElement(mProject, L("Display"), [&](QXmlStreamReader& r) {
        if (IsNamed(r, "VzXmls")) {
            d.vzXmlPaths.clear();
            d.vzXmlFilters.clear();
            ReadElement(mProject, L("VzXmls"), [&](QXmlStreamReader& v) {
                if (IsNamed(v, "Path")) d.vzXmlPaths.append(ReadTextValue(v));
                else if (IsNamed(v, "Filter")) d.vzXmlFilters.append(ReadTextValue(v));
            });
        } else if (IsNamed(r, "DeepScreenUrls")) {
            const QString path = Attribute(r, L("path"));
            d.deepScreenUrlFiles.present = true;
            d.deepScreenUrlFiles.value.append(path);
            // The URL file is read at once, in the middle of the project document. A key that
            // occurs in more than one file of a display takes the value of the file named last.
            const SettingsTable urls = UrlParser(joined(path)).urls();
            for (auto it = urls.cbegin(); it != urls.cend(); ++it) d.deepScreenUrls.insert(it.key(), it.value());
            // Overwritten, not merged, for each display that names a URL file: after the whole
            // document it holds the table of the last such display, while displays without one
            // leave it alone.
            mConfig.m_deepScreenUrls = d.deepScreenUrls;
        }
    });
    return d;
}

// Builds one set from its attributes and children. Asset, font and variable paths add up over
// repeated elements, while a second Themes element discards the themes of the first.
DisplaySet ConfigurationParser::readDisplaySet() {
    DisplaySet s;
    s.id = Attribute(mProject, L("id"));
    s.name = Attribute(mProject, L("name"));
    s.calId = Attribute(mProject, L("cal-id"));
    ReadElement(mProject, L("DisplaySet"), [&](QXmlStreamReader& r) {
        if (IsNamed(r, "DisplayRefId")) {
            const QString hardware = Attribute(r, L("hardware"));
            DisplayRef ref;
            ref.dynamicEnable = ExactTrue(Attribute(r, L("dynamic_enable")));
            if (HasAttribute(r, L("merge"))) ref.merge = ExactTrue(Attribute(r, L("merge")));
            ref.referenceId = ReadTextValue(r);
            // With hardware "B" configured, references marked "B" or not marked at all are kept
            // and one marked "A" is dropped. The test comes after the text was read, so a dropped
            // reference is consumed as well.
            if (mConfig.hardware.isEmpty() || hardware.isEmpty() || hardware == mConfig.hardware)
                s.displayRefs.append(ref);
        } else if (IsNamed(r, "Themes")) {
            s.themes.clear();
            ReadElement(mProject, L("Themes"), [&](QXmlStreamReader& t) {
                // Document order matters: the theme queries of Configuration use the first theme
                // of a set as the fallback for the others.
                if (IsNamed(t, "Theme")) s.themes.append(readTheme());
            });
        } else if (IsNamed(r, "Assets")) {
            s.assetPaths += readPaths(L("Assets"), false);
        } else if (IsNamed(r, "Fonts")) {
            s.fontPaths += readPaths(L("Fonts"), false);
        } else if (IsNamed(r, "Variables")) {
            s.variablePaths += readPaths(L("Variables"), false);
        } else if (IsNamed(r, "RhmiConfigPath")) {
            s.rhmiConfigPath = {true, Attribute(r, L("path"))};
        } else if (IsNamed(r, "QnXConfigPath")) {
            // The element alone sets the flag. Each path changes only when its attribute is there,
            // so two elements can supply one path each.
            s.qnxConfigPath.present = true;
            if (HasAttribute(r, L("src_path"))) s.qnxConfigPath.srcPath = Attribute(r, L("src_path"));
            if (HasAttribute(r, L("des_path"))) s.qnxConfigPath.desPath = Attribute(r, L("des_path"));
        } else if (IsNamed(r, "GroupWidgetAnim")) {
            if (HasAttribute(r, L("enable"))) s.groupWidgetAnim = ExactTrue(Attribute(r, L("enable")));
        }
    });
    return s;
}

ThemeEntry ConfigurationParser::readTheme() {
    ThemeEntry t;
    t.id = Attribute(mProject, L("id"));
    // The flag stored with the value keeps an attribute that is present but empty apart from one
    // that is absent.
    if (HasAttribute(mProject, L("theme-pack"))) t.themePack = {true, Attribute(mProject, L("theme-pack"))};
    if (HasAttribute(mProject, L("hardware"))) t.hardware = {true, Attribute(mProject, L("hardware"))};
    ReadElement(mProject, L("Theme"), [&](QXmlStreamReader& r) {
        if (IsNamed(r, "Assets")) t.assetPaths += readPaths(L("Assets"), false);
        else if (IsNamed(r, "Fonts")) t.fontPaths += readPaths(L("Fonts"), false);
        else if (IsNamed(r, "Variables")) t.variablePaths += readPaths(L("Variables"), false);
    });
    return t;
}

// ---- "ZermDesigner" ------------------------------------------------------

DesignerSection ConfigurationParser::readDesigner() {
    // Starts from the section's defaults; an element that does not occur leaves its field at the
    // default, which readSideFiles then uses for the user inputs and screen configuration paths.
    DesignerSection d;
    ReadElement(mProject, L("ZermDesigner"), [&](QXmlStreamReader& r) {
        if (IsNamed(r, "BindableImports")) {
            // Collected in locals and assigned together, so a second BindableImports replaces both
            // lists. Within one element the File entries add up, while a later Includes replaces
            // an earlier one.
            QStringList includes;
            QStringList files;
            ReadElement(mProject, L("BindableImports"), [&](QXmlStreamReader& b) {
                if (IsNamed(b, "Includes")) includes = readPaths(L("Includes"), true);
                else if (IsNamed(b, "File")) files.append(ReadTextValue(b));
            });
            d.bindableImportIncludes = includes;
            d.bindableImportFiles = files;
        } else if (IsNamed(r, "UserInputs")) {
            d.userInputsPath = Attribute(r, L("path"));
        } else if (IsNamed(r, "ScreenConfig")) {
            d.screenConfigPath = Attribute(r, L("path"));
        } else if (IsNamed(r, "TickBindable")) {
            d.tickBindable = ReadTextValue(r);
        } else if (IsNamed(r, "Bindings")) {
            // Cleared for each Bindings element: the last one decides, even when it is empty.
            d.bindingPaths.clear();
            ReadElement(mProject, L("Bindings"), [&](QXmlStreamReader& b) {
                if (IsNamed(b, "Binding")) d.bindingPaths.append(Attribute(b, L("path")));
            });
        } else if (IsNamed(r, "CodeGenParams")) {
            d.codeGenParams = readCodeGenParams();
        } else if (IsNamed(r, "DeepScreenUrls")) {
            d.deepScreenUrlsFile = {true, Attribute(r, L("path"))};
        } else if (IsNamed(r, "BaseURLPath")) {
            ReadElement(mProject, L("BaseURLPath"), [&](QXmlStreamReader& b) {
                if (IsNamed(b, "Path")) {
                    const QString text = ReadTextValue(b);
                    // An empty Path does not erase a base path read earlier.
                    if (!text.isEmpty()) d.baseUrlPath = text;
                } else if (IsNamed(b, "URLPath")) {
                    const QString text = ReadTextValue(b);
                    // Leaves only the handler of this child; the remaining children of BaseURLPath
                    // are still read.
                    if (text.isEmpty()) return;
                    d.urlPath = text;
                    // Works through mUrl, so mProject keeps its place in the project document. Of
                    // several URLPath elements with text, the last one supplies the whole table.
                    d.baseUrls = readBaseUrlFile(text);
                }
            });
        }
    });
    return d;
}

// Attributes first, then the children, since ReadElement leaves the start element behind. A
// repeated CMake or ScreenIdRange replaces the earlier one as a whole, while FileBanner texts are
// collected in document order.
CodeGenParams ConfigurationParser::readCodeGenParams() {
    CodeGenParams p;
    const QXmlStreamReader& start = mProject;
    p.path = Attribute(start, L("path"));
    TrueOrFalse(Attribute(start, L("generate-string-table")), p.generateStringTable);
    TrueOrFalse(Attribute(start, L("generate-plural-table")), p.generatePluralTable);
    TrueOrFalse(Attribute(start, L("generate-keyboard-string-table")), p.generateKeyboardStringTable);
    TrueOrFalse(Attribute(start, L("generate-remote-screen")), p.generateRemoteScreen);
    p.namespaceName = Attribute(start, L("namespace"));
    p.namespaceScreen = Attribute(start, L("namespace-screen"));
    p.bindableNamespace = Attribute(start, L("Bindable-namespace"));
    TrueOrFalse(Attribute(start, L("banner")), p.banner);
    p.screenBase = Attribute(start, L("screen-base"));
    p.stringTableMacro = Attribute(start, L("generate-string-table-macro"));
    TrueOrFalse(Attribute(start, L("generate-widget-table")), p.generateWidgetTable);
    // Guarded by HasAttribute so that a missing attribute keeps the default prefix instead of
    // replacing it.
    if (HasAttribute(start, L("fsa-sreeen-prefix"))) p.fsaScreenPrefix = Attribute(start, L("fsa-sreeen-prefix"));
    ReadElement(mProject, L("CodeGenParams"), [&](QXmlStreamReader& r) {
        if (IsNamed(r, "CMake")) {
            BuildTargetParams target;
            target.target = Attribute(r, L("target"));
            ReadElement(mProject, L("CMake"), [&](QXmlStreamReader& c) {
                if (IsNamed(c, "target_inclue_directories")) target.includeDirectories.append(ReadTextValue(c));
                else if (IsNamed(c, "target_link_libraries")) target.linkLibraries.append(ReadTextValue(c));
            });
            p.buildTarget = target;
        } else if (IsNamed(r, "ScreenIdRange")) {
            // Only the path and the two ids are filled here. The screen names follow in
            // Configuration::load, which opens the table at range.path after the parse.
            ScreenIdRange range;
            range.path = Attribute(r, L("path"));
            ReadElement(mProject, L("ScreenIdRange"), [&](QXmlStreamReader& c) {
                if (IsNamed(c, "StartId")) range.startId = ToUInt32(ReadTextValue(c));
                else if (IsNamed(c, "EndId")) range.endId = ToUInt32(ReadTextValue(c));
            });
            p.screenIdRange = range;
        } else if (IsNamed(r, "FileBanner")) {
            p.fileBanner.append(ReadTextValue(r));
        }
    });
    return p;
}

// Reads a table from base URL to its addresses by type. A file that will not open is logged and
// gives an empty table; the project document is then read on without being marked as damaged.
BaseUrlTable ConfigurationParser::readBaseUrlFile(const QString& urlPath) {
    BaseUrlTable fileTable;
    QFile file(joined(urlPath));
    if (OpenRegularQFile(file, joined(urlPath), QIODevice::ReadOnly | QIODevice::Text) != FileRead::Ok) {
        qCritical().noquote() << "Configuration, Failed to open file as read only" << urlPath;
        return fileTable;
    }
    mUrl.setDevice(&file);
    ReadDocument(mUrl, [&](QXmlStreamReader& r) {
        if (!IsNamed(r, "VZXML")) return;
        // Each level fills a table of its own and hands it up when its element ends, so of two
        // URLTypes elements the second replaces the first instead of adding to it.
        BaseUrlTable rootTable;
        ReadElement(mUrl, L("VZXML"), [&](QXmlStreamReader& v) {
            if (!IsNamed(v, "URLTypes")) return;
            BaseUrlTable types;
            ReadElement(mUrl, L("URLTypes"), [&](QXmlStreamReader& t) {
                if (!IsNamed(t, "BaseURL")) return;
                QString key = Attribute(t, L("url"));
                QMap<QString, QString> byType;
                ReadElement(mUrl, L("BaseURL"), [&](QXmlStreamReader& b) {
                    // Runs for every child, whatever its name, before the URL test. The last "url"
                    // attribute seen becomes the key: a BaseURL with url="a" and a child with
                    // url="b" is stored under "b".
                    if (HasAttribute(b, L("url"))) key = Attribute(b, L("url"));
                    if (IsNamed(b, "URL")) {
                        const QString type = Attribute(b, L("type"));
                        // A type that occurs twice in one BaseURL keeps the later address.
                        byType.insert(type, ReadTextValue(b));
                    }
                });
                // Addresses for which neither the BaseURL nor a child gave a url have no key to be
                // found by and are dropped.
                if (!key.isEmpty()) types.insert(key, byType);
            });
            rootTable = types;
        });
        fileTable = rootTable;
    });
    ReportDocumentError(mUrl, joined(urlPath));
    // The file is a local, so the reader must release it before the return; the error report above
    // needs the reader's state and therefore comes first.
    mUrl.setDevice(nullptr);
    return fileTable;
}

// ---- "ModelParser" -------------------------------------------------------

ModelParserSection ConfigurationParser::readModelParser() {
    ModelParserSection m;
    const QXmlStreamReader& start = mProject;
    // "a,b" gives two entries. Blanks around the comma stay part of the paths, and an attribute
    // that is present but empty gives one empty entry, not an empty list.
    if (HasAttribute(start, L("input-path"))) m.modelInputPaths = Attribute(start, L("input-path")).split(QLatin1Char(','));
    m.modelOutputPath = Attribute(start, L("output-path"));
    m.modelNamespace = Attribute(start, L("namespace"));
    ReadElement(mProject, L("ModelParser"), [&](QXmlStreamReader& r) {
        if (IsNamed(r, "CallbacksPath")) {
            m.callbacksPath = Attribute(r, L("path"));
        } else if (IsNamed(r, "Events")) {
            m.eventsEnumName = Attribute(r, L("enum-name"));
            // Without the attribute the sorting flag keeps its value, while the enum name is set
            // from each Events element.
            if (HasAttribute(r, L("sort-by-name"))) m.eventsSortByName = AnyCaseTrue(Attribute(r, L("sort-by-name")));
        } else if (IsNamed(r, "DataPool")) {
            // Cleared for each DataPool element, so enums of an earlier one do not mix with those
            // of the last.
            m.dataPoolEnums.clear();
            ReadElement(mProject, L("DataPool"), [&](QXmlStreamReader& d) {
                if (!IsNamed(d, "Enum")) return;
                EnumEntry e;
                e.name = Attribute(d, L("name"));
                e.type = Attribute(d, L("type"));
                if (HasAttribute(d, L("underlying-type"))) e.underlyingType = Attribute(d, L("underlying-type"));
                TrueOrFalse(Attribute(d, L("helpers")), e.withHelpers);
                ReadElement(mProject, L("Enum"), [&](QXmlStreamReader& i) {
                    if (!IsNamed(i, "Include")) return;
                    EnumInclude include;
                    // The flag comes from an attribute and is read before the text that holds the
                    // path. Includes keep their document order.
                    TrueOrFalse(Attribute(i, L("standard")), include.standard);
                    include.path = ReadTextValue(i);
                    e.includes.append(include);
                });
                // Appended after its Include children were read, so the stored copy is complete;
                // an Enum without any Include is kept too.
                m.dataPoolEnums.append(e);
            });
        }
    });
    return m;
}

}  // namespace vz_xml
