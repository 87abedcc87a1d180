// The reading rules of the project file, its tool-chain sections and the
// files read beside it, one project text per case.

#include <functional>

#include <gtest/gtest.h>

#include "description/project/configuration.h"
#include "support/project_dir.h"
#include "support/qt_message_capture.h"

namespace vz_xml {
namespace {

using talvo::test::ProjectDir;
using talvo::test::QtMessageCapture;

// One project text with the check to run on the configuration read from it. The tests below load
// the cases one after another and name the failing one through SCOPED_TRACE.
struct Case {
    const char* name;
    QByteArray body;  // inside <Configuration>
    std::function<void(const Configuration&)> check;
    // The variant passed to Configuration::load. One renderer case sets it, to "A"; the others
    // leave the null string.
    QString hardware = QString();
};

// Wraps inner in one VzXmlRenderer element. Joining two results gives a body with two renderer
// elements side by side, which the replacement case relies on.
QByteArray R(const QByteArray& inner) { return "<VzXmlRenderer>" + inner + "</VzXmlRenderer>"; }

// Writes body as project.xml into dir and loads it from there. A further call with the same dir
// replaces that file, so one folder serves a whole table of cases, and side files written to dir
// beforehand can be named by relative path.
std::shared_ptr<Configuration> Load(const ProjectDir& dir, const QByteArray& body, const QString& hardware) {
    dir.write("project.xml", "<?xml version=\"1.0\"?><Configuration>" + body + "</Configuration>");
    return Configuration::load(dir.file("project.xml"), hardware);
}

TEST(ProjectFile, RendererSectionRules) {
    const std::vector<Case> cases = {
        {"each VzXmls replaces both lists; empty paths and filters kept",
         R("<VzXmls><Path>a</Path><Filter>f</Filter></VzXmls><VzXmls><Path/><Filter></Filter></VzXmls>"),
         [](const Configuration& c) {
             // The second VzXmls starts both lists afresh, so "a" and "f" are gone. Its empty Path
             // and Filter each count as one entry, the empty string.
             EXPECT_EQ(c.renderer.vzXmlPaths, QStringList({""}));
             EXPECT_EQ(c.renderer.vzXmlFilters, QStringList({""}));
         }},
        {"empty paths skipped in Assets, Fonts, Variables and Asset, kept in Strings",
         R("<Asset><Path/><Path>a</Path></Asset><Variables><Path></Path><Path>v</Path></Variables>"
           "<Variables><Path>w</Path></Variables><Strings><Path/></Strings><EnumValueCallBacks><Path/>"
           "</EnumValueCallBacks><DisplaySet id=\"s\"><Assets><Path/><Path>x</Path></Assets>"
           "<Assets><Path>y</Path></Assets></DisplaySet>"),
         [](const Configuration& c) {
             EXPECT_TRUE(c.renderer.assetPaths.present);
             EXPECT_EQ(c.renderer.assetPaths.value, QStringList({"a"}));
             // Unlike VzXmls, repeated Variables elements add to the list: the first gives "v",
             // its empty path being skipped, and the second appends "w". The two Assets blocks of
             // the display set below join in the same way.
             EXPECT_EQ(c.renderer.variablePaths, QStringList({"v", "w"}));
             // Strings and EnumValueCallBacks keep an empty path as an entry, so code that walks
             // these lists has to expect "".
             EXPECT_EQ(c.renderer.strings.paths, QStringList({""}));
             EXPECT_EQ(c.renderer.enumValueCallbackPaths, QStringList({""}));
             EXPECT_EQ(c.displaySets().first().assetPaths, QStringList({"x", "y"}));
         }},
        {"CompressionDefault concatenates; AlternateFont and Themes replace",
         R("<CompressionDefault layer=\"a\" format=\"f\"/><CompressionDefault layer=\"b\"/>"
           "<AlternateFont><File original=\"o\" alternate=\"p\"/></AlternateFont>"
           "<AlternateFont><File original=\"x\" alternate=\"y\"/><File original=\"z\" alternate=\"\"/>"
           "<File original=\"x\" alternate=\"w\"/></AlternateFont>"
           "<DisplaySet id=\"s\"><Themes><Theme id=\"A\"/></Themes><Themes><Theme id=\"B\" theme-pack=\"p\"/>"
           "</Themes></DisplaySet>"),
         [](const Configuration& c) {
             EXPECT_TRUE(c.renderer.compressionDefault.present);
             // The attribute texts of repeated elements are appended, "a" and then "b". The second
             // element has no format, which leaves "f" as it was.
             EXPECT_EQ(c.renderer.compressionDefault.layer, "ab");
             EXPECT_EQ(c.renderer.compressionDefault.format, "f");
             // The second AlternateFont drops the pair o to p. Within it "x" is listed twice and
             // the later "w" replaces "y", while "z" is left out because its alternate is empty.
             EXPECT_EQ(c.renderer.alternateFonts, (QMap<QString, QString>{{"x", "w"}}));
             ASSERT_EQ(c.displaySets().first().themes.size(), 1);
             // Only the last Themes element of a display set counts, so theme "A" is gone.
             EXPECT_EQ(c.displaySets().first().themes.first().id, "B");
             EXPECT_EQ(c.displaySets().first().themes.first().themePack.value, "p");
             // Theme "B" has no hardware attribute, and the field records that as not present.
             EXPECT_FALSE(c.displaySets().first().themes.first().hardware.present);
         }},
        {"a second VzXmlRenderer replaces everything",
         R("<Display referenceId=\"a\"/><DisplaySet id=\"s\"/><RhmiPlix>true</RhmiPlix>") +
             R("<Display referenceId=\"b\"/>"),
         [](const Configuration& c) {
             // Nothing of the first renderer element survives: display "a" and set "s" are gone,
             // and rhmiPlix is back to false although the first element set it.
             ASSERT_EQ(c.renderer.displays.size(), 1);
             EXPECT_EQ(c.renderer.displays.first().referenceId, "b");
             EXPECT_TRUE(c.displaySets().isEmpty());
             EXPECT_FALSE(c.renderer.rhmiPlix);
         }},
        {"flags: MergeVariables any case, DebugPainter, OneVisibleScreenInView exact",
         R("<MergeVariables Foo=\"TRUE\" Bar=\"yes\"/><DebugPainter>true</DebugPainter>"
           "<OneVisibleScreenInView enable=\"True\"/><RhmiPlix>true</RhmiPlix>"),
         [](const Configuration& c) {
             // Attribute names become keys with their case kept. The value "TRUE" counts as true
             // whatever its casing, and "yes" gives a stored false rather than no entry.
             EXPECT_EQ(c.renderer.mergeVariables, (QMap<QString, bool>{{"Foo", true}, {"Bar", false}}));
             EXPECT_TRUE(c.renderer.debugPainter);
             // With no z_order attribute the value is 1055; the next case shows that an attribute
             // that is not a number stores 0 instead.
             EXPECT_EQ(c.renderer.debugPainterZOrder, 1055);
             // This flag is compared exactly, so "True" does not switch it on, unlike the values
             // of MergeVariables.
             EXPECT_FALSE(c.renderer.oneVisibleScreenInView);
             EXPECT_TRUE(c.renderer.rhmiPlix);
             EXPECT_TRUE(c.isMergeEnabled("Foo"));
             // "Bar" has to be stored as false for this to hold, since a name missing from the
             // table would count as enabled.
             EXPECT_FALSE(c.isMergeEnabled("Bar"));
         }},
        {"DebugPainter z_order that is no number stores 0; texts keep their spaces",
         R("<DebugPainter z_order=\"x\"/><TargetPathPrefix> /p </TargetPathPrefix>"
           "<AliasType id=\"a\">b</AliasType><AliasType id=\"\">c</AliasType><AliasType id=\"d\"/>"),
         [](const Configuration& c) {
             EXPECT_EQ(c.renderer.debugPainterZOrder, 0);
             EXPECT_EQ(c.renderer.targetPathPrefix.value, " /p ");
             // An alias needs both an id and a text: the entry with the empty id and the entry "d"
             // without text are left out.
             EXPECT_EQ(c.renderer.aliasTypes, (QMap<QString, QString>{{"a", "b"}}));
         }},
        {"a Display wrapped in another element is still read",
         R("<Group><Display referenceId=\"w\" targetID=\"3\"><VzXmls><Filter>*.xml</Filter></VzXmls></Display></Group>"),
         [](const Configuration& c) {
             // Display is found below the Group element, and its attributes and nested lists are
             // read as they would be directly under the renderer.
             ASSERT_EQ(c.renderer.displays.size(), 1);
             EXPECT_EQ(c.renderer.displays.first().targetId, "3");
             EXPECT_EQ(c.renderer.displays.first().vzXmlFilters, QStringList({"*.xml"}));
         }},
        {"the hardware filter drops references of another variant",
         R("<DisplaySet id=\"s\"><DisplayRefId hardware=\"B\">b</DisplayRefId><DisplayRefId hardware=\"\">e"
           "</DisplayRefId><DisplayRefId>n</DisplayRefId><DisplayRefId hardware=\"A\">a</DisplayRefId></DisplaySet>"),
         [](const Configuration& c) {
             QStringList ids;
             for (const DisplayRef& r : c.displaySets().first().displayRefs) ids << r.referenceId;
             // For variant "A" the reference marked "B" is dropped. An empty or absent hardware
             // attribute fits the variant too, and the rest stay in document order.
             EXPECT_EQ(ids, QStringList({"e", "n", "a"}));
         },
         "A"},
    };
    ProjectDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QtMessageCapture quiet;
        // The shared pointer returned by Load lives until the end of this statement, so the
        // reference handed to check is valid while it runs. A check must not keep it.
        c.check(*Load(dir, c.body, c.hardware));
    }
}

TEST(ProjectFile, DocumentElementAtAnyDepthAndExactCase) {
    ProjectDir dir;
    QtMessageCapture log;
    dir.write("project.xml", "<root><configuration name=\"x\"><VzXmlRenderer><Display/></VzXmlRenderer>"
                             "</configuration><Configuration><VzXmlRenderer><DisplaySet/></VzXmlRenderer>"
                             "</Configuration><Configuration name=\"n\"/></root>");
    auto config = Configuration::load(dir.file("project.xml"), QString());
    // The lower-case configuration element is not taken for the document element, so the Display
    // inside it is never read.
    EXPECT_TRUE(config->renderer.displays.isEmpty());
    EXPECT_EQ(config->displaySets().size(), 1);
    // The display set comes from the first Configuration and the name from the second. A repeated
    // Configuration therefore adds to what was read and does not start over, as a repeated
    // VzXmlRenderer does.
    EXPECT_EQ(config->name, "n");
    EXPECT_TRUE(log.texts(QtCriticalMsg).filter("Configuration,").isEmpty());
}

TEST(ProjectFile, ToolChainSectionRules) {
    const std::vector<Case> cases = {
        {"CodeGenParams starts from its defaults each time",
         "<ZermDesigner><CodeGenParams generate-string-table=\"true\" fsa-sreeen-prefix=\"F_\"/>"
         "<CodeGenParams generate-plural-table=\"yes\" namespace=\"n\"><ScreenIdRange path=\"p\"><StartId>abc"
         "</StartId></ScreenIdRange><CMake target=\"t\"><target_inclue_directories/><target_link_libraries>l"
         "</target_link_libraries></CMake><FileBanner/></CodeGenParams></ZermDesigner>",
         [](const Configuration& c) {
             const CodeGenParams& p = c.designer.codeGenParams;
             // The first CodeGenParams switched this on and set the prefix "F_". The second resets
             // both to their defaults, since it names neither attribute.
             EXPECT_FALSE(p.generateStringTable);
             // The attribute is given here, but "yes" does not count as true.
             EXPECT_FALSE(p.generatePluralTable);
             EXPECT_EQ(p.fsaScreenPrefix, "FSA_screen_");
             EXPECT_EQ(p.namespaceName, "n");
             // The StartId text "abc" is not a number and stores 0, while the missing EndId leaves
             // the default 999.
             EXPECT_EQ(p.screenIdRange.startId, 0u);
             EXPECT_EQ(p.screenIdRange.endId, 999u);
             EXPECT_EQ(p.buildTarget.target, "t");
             // An empty element still adds an entry, here and for FileBanner below, so each list
             // holds one empty string.
             EXPECT_EQ(p.buildTarget.includeDirectories, QStringList({""}));
             EXPECT_EQ(p.buildTarget.linkLibraries, QStringList({"l"}));
             EXPECT_EQ(p.fileBanner, QStringList({""}));
         }},
        {"BindableImports and Bindings replace; empty entries kept",
         "<ZermDesigner><BindableImports><File>x</File></BindableImports><BindableImports><Includes><Path/>"
         "<Path>i</Path></Includes><File/></BindableImports><Bindings><Binding path=\"a\"/></Bindings>"
         "<Bindings><Binding/></Bindings><TickBindable>tick</TickBindable></ZermDesigner>",
         [](const Configuration& c) {
             // The second BindableImports replaces the file "x" of the first. Its empty Path and
             // File elements are kept as empty entries, and so is the Binding without a path in
             // the second Bindings.
             EXPECT_EQ(c.designer.bindableImportIncludes, QStringList({"", "i"}));
             EXPECT_EQ(c.designer.bindableImportFiles, QStringList({""}));
             EXPECT_EQ(c.designer.bindingPaths, QStringList({""}));
             EXPECT_EQ(c.designer.tickBindable, "tick");
         }},
        {"ModelParser: input paths split at commas, enum defaults, sort flag any case",
         "<ModelParser input-path=\"a,,b\" output-path=\"o\"><Events enum-name=\"E\" sort-by-name=\"TRUE\"/>"
         "<DataPool><Enum name=\"x\"/></DataPool><DataPool><Enum name=\"y\" helpers=\"yes\">"
         "<Include standard=\"true\">s.h</Include><Include>u.h</Include></Enum></DataPool></ModelParser>",
         [](const Configuration& c) {
             const ModelParserSection& m = c.modelParser;
             // Splitting "a,,b" keeps the empty piece between the commas, which gives three paths
             // and not two.
             EXPECT_EQ(m.modelInputPaths, QStringList({"a", "", "b"}));
             EXPECT_TRUE(m.eventsSortByName);
             // The second DataPool replaces the enum "x" of the first. The size is asserted so
             // that the first() calls below never run on an empty list.
             ASSERT_EQ(m.dataPoolEnums.size(), 1);
             EXPECT_EQ(m.dataPoolEnums.first().name, "y");
             // The Enum element names no type, which gives int32_t; its helpers value "yes" does
             // not count as true.
             EXPECT_EQ(m.dataPoolEnums.first().underlyingType, "int32_t");
             EXPECT_FALSE(m.dataPoolEnums.first().withHelpers);
             ASSERT_EQ(m.dataPoolEnums.first().includes.size(), 2);
             EXPECT_TRUE(m.dataPoolEnums.first().includes[0].standard);
             EXPECT_EQ(m.dataPoolEnums.first().includes[1].path, "u.h");
         }},
        {"an empty input-path gives one empty path; none gives none",
         "<ModelParser input-path=\"\"/><ModelParser/>",
         [](const Configuration& c) { EXPECT_TRUE(c.modelParser.modelInputPaths.isEmpty()); }},
        {"an empty URLPath reads no file",
         "<ZermDesigner><BaseURLPath><Path>b</Path><URLPath/></BaseURLPath></ZermDesigner>",
         [](const Configuration& c) {
             EXPECT_EQ(c.designer.baseUrlPath, "b");
             // QString compares null and empty as equal, so this does not tell whether the path
             // was left unset or stored as an empty text.
             EXPECT_EQ(c.designer.urlPath, QString());
             EXPECT_TRUE(c.designer.baseUrls.isEmpty());
         }},
    };
    ProjectDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QtMessageCapture quiet;
        c.check(*Load(dir, c.body, c.hardware));
    }
    QtMessageCapture quiet;
    // The attribute is present but empty, and splitting an empty text gives one empty piece. In
    // the table above a second ModelParser without the attribute followed and replaced that entry,
    // which left the list empty.
    EXPECT_EQ(Load(dir, "<ModelParser input-path=\"\"/>", {})->modelParser.modelInputPaths, QStringList({""}));
}

TEST(ProjectFile, BaseUrlFile) {
    ProjectDir dir;
    dir.write("b.xml",
              "<r><VZXML><URLTypes><BaseURL url=\"old\"/></URLTypes></VZXML>"
              "<VZXML><URLTypes><BaseURL url=\"k\"><URL type=\"1\">a</URL><URL type=\"1\">b</URL><URL>c</URL>"
              "</BaseURL><BaseURL><URL type=\"2\">lost</URL></BaseURL><BaseURL url=\"k\"><X url=\"j\"/>"
              "<URL type=\"3\">d</URL></BaseURL></URLTypes></VZXML></r>");
    QtMessageCapture log;
    auto config = Load(dir, "<ZermDesigner><BaseURLPath><URLPath>b.xml</URLPath></BaseURLPath></ZermDesigner>", {});
    const BaseUrlTable& urls = config->designer.baseUrls;
    // The two keys are "k" and "j". The second VZXML replaces the table of the first, so "old" is
    // gone, and the BaseURL without a url attribute leaves no entry, which loses its type "2".
    EXPECT_EQ(urls.size(), 2);
    // Under "k" the type "1" appears twice and the later text "b" wins. The URL without a type is
    // stored under the empty key.
    EXPECT_EQ(urls.value("k"), (QMap<QString, QString>{{"1", "b"}, {"", "c"}}));
    // The X element inside the second "k" block carries a url of its own, and the URL after it is
    // filed under that "j". The earlier entries of "k" stay untouched.
    EXPECT_EQ(urls.value("j"), (QMap<QString, QString>{{"3", "d"}}));

    config = Load(dir, "<ZermDesigner><BaseURLPath><URLPath>none.xml</URLPath></BaseURLPath></ZermDesigner>", {});
    // The message names the file as the project wrote it, not as a full path. Loading goes on: the
    // table stays empty and urlPath keeps the configured text.
    EXPECT_TRUE(log.contains("Configuration, Failed to open file as read only none.xml"));
    EXPECT_TRUE(config->designer.baseUrls.isEmpty());
    EXPECT_EQ(config->designer.urlPath, "none.xml");
}

TEST(ProjectFile, ThemeDirectoryQueries) {
    ProjectDir dir;
    QtMessageCapture quiet;
    auto config = Load(dir, R("<DisplaySet id=\"s\" cal-id=\"c\"><Themes>"
                              "<Theme id=\"D\"><Assets><Path>d</Path><Path>d</Path></Assets>"
                              "<Variables><Path>x</Path><Path>x</Path><Path>n</Path></Variables></Theme>"
                              "<Theme id=\"N\"><Assets><Path>n</Path></Assets>"
                              "<Variables><Path>n</Path><Path>n</Path></Variables></Theme></Themes></DisplaySet>"
                              "<Variables><Path>g</Path><Path>g</Path><Path>n</Path></Variables>"), {});
    // Both queries return paths with the project folder put in front, while the project file holds
    // them relative.
    const QString r = dir.path() + "/";
    EXPECT_EQ(config->themeAssetPaths("s", "D"), QVector<QString>({r + "d", r + "d"}));
    // The display set is found by its cal-id "c" here. The paths of the named theme come first,
    // then those of the first theme as a fallback, with its repeated "d" kept.
    EXPECT_EQ(config->themeAssetPaths("c", "N"), QVector<QString>({r + "n", r + "d", r + "d"}));
    // An unknown theme still gets the fallback paths of the first theme; only an unknown display
    // set gives an empty list.
    EXPECT_EQ(config->themeAssetPaths("c", "unknown"), QVector<QString>({r + "d", r + "d"}));
    EXPECT_TRUE(config->themeAssetPaths("nope", "D").isEmpty());
    // Named theme's repeats kept; the first theme's repeats kept unless already listed; renderer-level deduplicated.
    EXPECT_EQ(config->themeVariablePaths("s", "N"), QStringList({r + "n", r + "n", r + "x", r + "x", r + "g"}));
    EXPECT_EQ(config->themeVariablePaths("s", "D"), QStringList({r + "x", r + "x", r + "n", r + "g"}));
    // This query does not match the cal-id, unlike themeAssetPaths. Only the renderer's own paths
    // remain, each once, in the order they were written.
    EXPECT_EQ(config->themeVariablePaths("c", "N"), QStringList({r + "g", r + "n"}));
    // An unknown theme leaves just the renderer's paths too; there is no fallback to the first
    // theme as there is for assets.
    EXPECT_EQ(config->themeVariablePaths("s", "unknown"), QStringList({r + "g", r + "n"}));
}

TEST(ProjectFile, DisplayPathQueriesLogMissingDisplays) {
    ProjectDir dir;
    QtMessageCapture log;
    auto config = Load(dir, R("<Display path=\"a.xml\" referenceId=\"a\"/><DisplaySet id=\"s\"><DisplayRefId>a"
                              "</DisplayRefId><DisplayRefId/><DisplayRefId>gone</DisplayRefId></DisplaySet>"), {});
    // Drops what loading logged, so that the comparison below sees the lines of the query alone.
    log.clear();
    // Of the three references only "a" yields a path; the empty one and "gone" add no entry to the
    // result.
    EXPECT_EQ(config->displaySetDisplayPaths("s"), QVector<QString>({dir.path() + "/a.xml"}));
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList({"Configuration::displayPath() display not found gone",
                                                     "Display fielname is empty!"}));
    log.clear();
    EXPECT_TRUE(config->displaySetDisplayPaths("none").isEmpty());
    // An unknown display set is silent, in contrast to a reference to a missing display.
    EXPECT_TRUE(log.lines().isEmpty());
}

}  // namespace
}  // namespace vz_xml
