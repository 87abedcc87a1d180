// Loading a whole project: the document, the per-display files, the side files
// and the queries over them.

#include <gtest/gtest.h>

#include <QDir>

#include "description/project/configuration.h"
#include "support/project_dir.h"
#include "support/qt_message_capture.h"

namespace vz_xml {
namespace {

using talvo::test::ProjectDir;
using talvo::test::QtMessageCapture;

// The XML declaration has to follow the opening parenthesis directly, since a line break before it
// would make the document ill-formed. Paths are relative to the project folder. The first display
// set has both an id and a cal-id, and the two themes share vars/common with the project-wide
// variables, so the queries can be tested for both ids and for duplicates.
const QByteArray kProject = R"(<?xml version="1.0"?>
<Configuration name="demo">
 <VzXmlRenderer>
  <VzXmls><Path>screens</Path><Filter>*.xml</Filter></VzXmls>
  <EnumValueCallBacks><Path>enum_screens</Path></EnumValueCallBacks>
  <Strings language-prefix="lang"><Path>strings/a.xml</Path><StringDirPath>strings</StringDirPath>
   <LanguageInputsPath path="config"/></Strings>
  <Display path="displays/center.display.xml" target="0" targetID="1" referenceId="center">
   <VzXmls><Path>center</Path><Filter>*.xml</Filter></VzXmls>
   <DeepScreenUrls path="urls/center_urls.xml"/>
  </Display>
  <Display path="displays/cluster.display.xml" target="1" targetID="2" referenceId="cluster"/>
  <DisplaySet id="0" name="main" cal-id="10">
   <DisplayRefId>center</DisplayRefId>
   <DisplayRefId dynamic_enable="true" merge="false">cluster</DisplayRefId>
   <Themes>
    <Theme id="Default"><Assets><Path>assets/day</Path></Assets><Fonts><Path>fonts</Path></Fonts>
     <Variables><Path>vars/day</Path><Path>vars/common</Path></Variables></Theme>
    <Theme id="Night"><Assets><Path>assets/night</Path></Assets>
     <Variables><Path>vars/night</Path><Path>vars/common</Path></Variables></Theme>
   </Themes>
   <QnXConfigPath src_path="qnx" des_path="/target"/>
   <RhmiConfigPath path="rhmi/rhmi.xml"/>
  </DisplaySet>
  <DisplaySet id="1" cal-id="11"><DisplayRefId>missing</DisplayRefId></DisplaySet>
  <Variables><Path>vars/common</Path><Path>vars/global</Path></Variables>
 </VzXmlRenderer>
 <ZermDesigner>
  <UserInputs path="config"/>
  <ScreenConfig path="config/"/>
  <CodeGenParams><ScreenIdRange path="config/screen_names.xml"/></CodeGenParams>
  <DeepScreenUrls path="urls/project_urls.xml"/>
  <BaseURLPath><Path>base</Path><URLPath>config/base_urls.xml</URLPath></BaseURLPath>
 </ZermDesigner>
 <ModelParser><CallbacksPath path="config"/></ModelParser>
</Configuration>
)";

// Writes the project and those side files whose content is checked. The display files and the
// folders for themes, fonts and strings are not created, so the queries for them are checked only
// as path texts.
void WriteProject(const ProjectDir& dir) {
    dir.write("project.xml", kProject);
    dir.write("config/ScreenId.ini", "[ScreenIdConfig]\nhome=6001\n");
    // One file feeds three separate maps, one for each section.
    dir.write("config/UserInputs.ini",
              "[UserInputs]\nRelease=17\n[TextAlign]\nCenterMiddle=2\n[WidgetInput]\nKnob=5\n");
    dir.write("config/CallbacksConfig.ini", "[CallbacksConfig]\nSeatButton=SEAT_BUTTON\n");
    // The names are written in mixed case on purpose; the loaded map has them in lower case and
    // keyed by the id.
    dir.write("config/screen_names.xml",
              "<ScreenNameToScreenId><VC_Home>6001</VC_Home><vc_seat>6002</vc_seat></ScreenNameToScreenId>");
    dir.write("config/base_urls.xml",
              "<VZXML><URLTypes><BaseURL url=\"img\"><URL type=\"0\">a.png</URL></BaseURL></URLTypes></VZXML>");
    dir.write("urls/center_urls.xml",
              "<VZXML><Merger><CopyToDeepScreen><URL skinid=\"s1\">x.png</URL></CopyToDeepScreen></Merger></VZXML>");
    dir.write("urls/project_urls.xml",
              "<VZXML><Merger><CopyToDeepScreen><URL skinid=\"p\">y.png</URL></CopyToDeepScreen></Merger></VZXML>");
    // The number in the file name is the target of the display center. There is no such file for
    // cluster, whose target is 1.
    dir.write("qnx/qnx_0.xml", "<VZXML><Qnx><Target>center</Target><QnxZOrder>5</QnxZOrder></Qnx></VZXML>");
    dir.write("rhmi/rhmi.xml",
              "<rhmi><target_display id=\"0\"><activity_indicators count=\"3\"/>"
              "<screen id=\"6001\" z_order=\"12\"/></target_display></rhmi>");
}

// One load is followed by all the queries, going from the document itself through the composed
// paths to the contents of the side files.
TEST(ConfigurationLoad, ReadsTheProjectAndItsSideFiles) {
    ProjectDir dir;
    WriteProject(dir);
    QtMessageCapture log;
    auto config = Configuration::load(dir.file("project.xml"), QString());
    ASSERT_TRUE(config);
    const QString root = dir.path();

    EXPECT_EQ(config->name, "demo");
    EXPECT_EQ(config->projectDir, root);
    ASSERT_EQ(config->displaySets().size(), 2);
    EXPECT_EQ(config->renderer.displays.size(), 2);

    const QStringList info = log.texts(QtInfoMsg);
    const QStringList summary = {"*********************", "Configuration Summary", "*********************",
                                 "Display Sets 2", "Displays 2", "*********************"};
    // Other messages may come before the summary, so only the tail of the log is compared. This
    // check keeps the start position passed to mid() from going negative.
    ASSERT_GE(info.size(), summary.size());
    EXPECT_EQ(info.mid(info.size() - summary.size()), summary);

    EXPECT_EQ(config->displaySetDisplayPaths("0"),
              QVector<QString>({root + "/displays/center.display.xml", root + "/displays/cluster.display.xml"}));
    // A display set is found by its cal-id 10 as well as by its id 0, and both give the same
    // displays in the order of the references.
    EXPECT_EQ(config->displaySetDisplayPaths("10"), config->displaySetDisplayPaths("0"));
    // A theme's own paths come first, followed by those of the theme Default, so a file present in
    // both is met in night before day.
    EXPECT_EQ(config->themeAssetPaths("10", "Night"),
              QVector<QString>({root + "/assets/night", root + "/assets/day"}));
    EXPECT_EQ(config->themeFontPaths("0", "Default"), QVector<QString>({root + "/fonts"}));
    // The search order is Night, then Default, then the project-wide variables. Of the six paths
    // this gives, vars/common occurs three times and is kept only at its first place, which leaves
    // four.
    EXPECT_EQ(config->themeVariablePaths("0", "Night"),
              QStringList({root + "/vars/night", root + "/vars/common", root + "/vars/day", root + "/vars/global"}));
    EXPECT_EQ(config->enumValueCallbackFiles(), QStringList({root + "/enum_screens"}));
    EXPECT_EQ(config->stringDirPath(), root + "/strings");
    EXPECT_EQ(config->languageInputsPath(), root + "/config");

    const DisplaySet& set = config->displaySets().first();
    const DisplayEntry& center = config->displayEntry("center");
    EXPECT_EQ(config->qnxConfigPath(set, center), root + "/qnx/qnx_0.xml");
    EXPECT_EQ(config->rhmiConfigPath(set), root + "/rhmi/rhmi.xml");
    // The second set has no RhmiConfigPath element, and the answer is an empty string, not the
    // project folder.
    EXPECT_EQ(config->rhmiConfigPath(config->displaySets()[1]), QString());
    // The key is the pair of reference id and target, both as text.
    ASSERT_TRUE(set.qnxConfigs.contains({"center", "0"}));
    EXPECT_EQ(set.qnxConfigs.value({"center", "0"}).target, "center");
    EXPECT_EQ(set.qnxConfigs.value({"center", "0"}).zOrder.value, "5");
    // An entry exists for cluster even though no file was written for it, so its presence does not
    // mean that a configuration was read.
    EXPECT_TRUE(set.qnxConfigs.contains({"cluster", "1"}));
    ASSERT_EQ(set.rhmiConfigs.value({"center", "0"}).size(), 1);
    EXPECT_EQ(set.rhmiConfigs.value({"center", "0"}).first().activityIndicatorCount, 3u);
    EXPECT_EQ(set.rhmiConfigs.value({"center", "0"}).first().screens.first().zOrder, 12u);
    EXPECT_TRUE(set.displayRefs[1].dynamicEnable);
    EXPECT_FALSE(set.displayRefs[1].merge);
    // The first reference has no merge attribute, so merging is on unless it is switched off.
    EXPECT_TRUE(set.displayRefs[0].merge);
    // The second set refers to a display that does not exist: an empty entry stands in.
    EXPECT_TRUE(config->displaySets()[1].qnxConfigs.contains({"missing", ""}));

    EXPECT_EQ(config->screenIdConfigValue("home"), "6001");
    // An unknown name is returned unchanged, so a caller cannot tell a missing entry from one that
    // maps to itself.
    EXPECT_EQ(config->screenIdConfigValue("other"), "other");
    EXPECT_EQ(config->userInputs().value("Release"), "17");
    // Text alignments are looked up in lower case although the file says CenterMiddle, while user
    // inputs keep their spelling.
    EXPECT_EQ(config->textAlign().value("centermiddle"), "2");
    EXPECT_EQ(config->widgetInput().value("Knob"), "5");
    EXPECT_EQ(config->callbacksConfig().value("SeatButton"), "SEAT_BUTTON");
    // The maps run from URL to skin id. The URLs of a display and those of the project stay apart,
    // so y.png must not appear here.
    EXPECT_EQ(config->deepScreenUrls(), (QMap<QString, QString>{{"x.png", "s1"}}));
    EXPECT_EQ(config->projectDeepScreenUrls(), (QMap<QString, QString>{{"y.png", "p"}}));
    EXPECT_EQ(config->designer.baseUrls.value("img").value("0"), "a.png");
    EXPECT_EQ(config->designer.codeGenParams.screenIdRange.screenNames,
              (QHash<QString, QString>{{"6001", "vc_home"}, {"6002", "vc_seat"}}));

    EXPECT_EQ(config->displayEntry("nothing").referenceId, QString());
    // Comparing addresses shows that unknown ids share one empty entry, so the returned reference
    // does not point at something made for a single call.
    EXPECT_EQ(&config->displayEntry("nothing"), &config->displayEntry("other"));
}

// Without a project document no side paths are known, so the three files are looked for beside the
// project file. That is why they are written to the top folder here and not to config.
TEST(ConfigurationLoad, MissingProjectFileStillLooksForSideFiles) {
    ProjectDir dir;
    dir.write("ScreenId.ini", "[ScreenIdConfig]\na=b\n");
    dir.write("UserInputs.ini", "[UserInputs]\nRelease=17\n");
    dir.write("CallbacksConfig.ini", "[CallbacksConfig]\nX=Y\n");
    QtMessageCapture log;
    const QString path = dir.file("absent.xml");
    auto config = Configuration::load(path, QString());
    // A file that cannot be opened still gives a configuration object; the failure shows in the
    // log, and the summary counts are zero.
    ASSERT_TRUE(config);
    EXPECT_TRUE(log.contains("Configuration, Failed to open file as read only " + path));
    EXPECT_TRUE(log.contains("Display Sets 0"));
    EXPECT_TRUE(log.contains("Displays 0"));
    EXPECT_EQ(config->name, QString());
    EXPECT_EQ(config->screenIdConfigValue("a"), "b");
    EXPECT_EQ(config->userInputs().value("Release"), "17");
    EXPECT_EQ(config->callbacksConfig().value("X"), "Y");
}

// A loader that waits for a closing tag could loop forever at the end of the input, so finishing
// at all is the main point here.
TEST(ConfigurationLoad, EveryTruncationOfTheProjectFinishes) {
    ProjectDir dir;
    WriteProject(dir);
    // The cut moves on by seven bytes, which lands inside tags, attributes and text alike while
    // keeping the number of loads low. The first round loads an empty file.
    for (int cut = 0; cut < kProject.size(); cut += 7) {
        SCOPED_TRACE(cut);
        dir.write("project.xml", kProject.left(cut));
        QtMessageCapture quiet;
        auto config = Configuration::load(dir.file("project.xml"), QString());
        ASSERT_TRUE(config);
        // Depending on the cut, none, one or both display sets were read, so only the upper limit
        // is fixed.
        EXPECT_LE(config->displaySets().size(), 2);
    }
    // Not well formed in the middle: what was read before the error stays.
    dir.write("project.xml", "<Configuration><VzXmlRenderer><Display referenceId=\"a\"/><Display <</VzXmlRenderer>");
    QtMessageCapture quiet;
    // The first Display is complete and counts, while the second breaks off inside its tag and
    // does not.
    EXPECT_EQ(Configuration::load(dir.file("project.xml"), QString())->renderer.displays.size(), 1);
}

// A project file cut short is the one file named: what was read of it does
// not send the reader to files at places the project may not mean (a QNX
// configuration in the project folder itself, the screen-id file beside the
// project file), nor is a side file's absence there named.
TEST(ConfigurationLoad, ACutProjectFileIsTheOneFileNamed) {
    ProjectDir dir;
    WriteProject(dir);
    const QString project = dir.file("project.xml");
    // The side files all exist during these loads, so following a path from the part that was read
    // would work and could go unnoticed. The log is therefore searched for any path other than the
    // project's.
    for (int cut = 0; cut < kProject.size(); cut += 7) {
        SCOPED_TRACE(cut);
        dir.write("project.xml", kProject.left(cut));
        QtMessageCapture log;
        auto config = Configuration::load(project, QString());
        // The cut has to be recorded as a problem of the document, so that a caller can tell a
        // partial project from a small one.
        ASSERT_FALSE(config->documentProblem().isEmpty());
        QStringList others;
        for (const QString& message : log.texts()) {
            QString rest = message;
            // The project file lies in the same folder, so its path is removed first; otherwise
            // each message that rightly names it would match the search for the folder below.
            rest.replace(project, QString());
            if (rest.contains(dir.path())) others << message;
        }
        EXPECT_TRUE(others.isEmpty()) << others.join('\n').toStdString();
    }
}

// With no folder in the file name, the project folder becomes a dot, and composed paths stay
// relative to the current directory.
TEST(ConfigurationLoad, BareFileNameHasTheCurrentDirectory) {
    ProjectDir dir;
    dir.write("p.xml", "<Configuration><VzXmlRenderer><Display path=\"d.xml\" referenceId=\"a\"/>"
                       "<DisplaySet id=\"s\"><DisplayRefId>a</DisplayRefId></DisplaySet></VzXmlRenderer>"
                       "</Configuration>");
    // The current directory belongs to the whole process, so it is saved here and restored right
    // after loading, before later tests can depend on it. The checks that follow only compare path
    // texts and no longer need it.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    QtMessageCapture quiet;
    auto config = Configuration::load("p.xml", QString());
    QDir::setCurrent(previous);
    EXPECT_EQ(config->projectDir, ".");
    EXPECT_EQ(config->displaySetDisplayPaths("s"), QVector<QString>({"./d.xml"}));
    // This form ends in a slash, unlike projectDir. Together with the empty source path and the
    // slash before the file name it gives the double slash in the QNX path below, and the display
    // without a target leaves nothing between the underscore and the extension.
    EXPECT_EQ(config->projectDirectory(), "./");
    // Without a QnXConfigPath element the QNX file name still gets built.
    EXPECT_EQ(config->qnxConfigPath(config->displaySets().first(), config->displayEntry("a")), ".//qnx_.xml");
}

}  // namespace
}  // namespace vz_xml
