// The files read beside the project file: QNX layer files, renderer files,
// deep-screen URL files and the INI side files.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "description/project/configuration.h"
#include "description/project/configuration_parser.h"
#include "description/project/screen_names.h"
#include "description/project/side_files.h"
#include "support/project_dir.h"
#include "support/qt_message_capture.h"
#include "support/unreadable_file.h"
#include "support/watchdog.h"

namespace vz_xml {
namespace {

using talvo::test::ProjectDir;
using talvo::test::QtMessageCapture;

TEST(QnxConfigFile, LastElementsCountAndValuesKeepTheirText) {
    ProjectDir dir;
    Configuration config;
    ConfigurationParser parser(config, dir.file("p.xml"));
    const QString path = dir.write("q.xml", R"(<VZXML><Qnx><Target>first</Target><QnxFormat>f</QnxFormat></Qnx>
<Qnx><Target>
  second</Target><QnxZOrder/><CompressionSupportedFormats layer="0">a</CompressionSupportedFormats>
<CompressionSupportedFormats layer="1">b</CompressionSupportedFormats><TouchLayer id="t" pipeline="p"/>
<Location><LocationX>1a</LocationX></Location>
<LayerConfig><ID>L1</ID><Location><LocationX>10</LocationX></Location><Size><SizeW>5</SizeW><SizeH>6</SizeH></Size></LayerConfig>
<LayerConfig><ID>L2</ID></LayerConfig></Qnx></VZXML>)");
    const QnxConfig q = parser.parseQnxConfigXml(path);
    EXPECT_EQ(q.target, "\n  second");
    EXPECT_EQ(q.format, QString());
    EXPECT_TRUE(q.zOrder.present);
    EXPECT_EQ(q.zOrder.value, QString());
    ASSERT_EQ(q.compressionSupportedFormats.size(), 2);
    EXPECT_EQ(q.compressionSupportedFormats[1].formats, "b");
    EXPECT_EQ(q.touchLayer.pipeline, "p");
    EXPECT_TRUE(q.location.present);
    EXPECT_TRUE(q.location.value.x.present);
    EXPECT_EQ(q.location.value.x.value, 0);
    ASSERT_EQ(q.layers.size(), 2);
    EXPECT_TRUE(q.layers[0].location.value.x.present);
    EXPECT_EQ(q.layers[0].location.value.x.value, 10);
    EXPECT_FALSE(q.layers[0].location.value.y.present);
    EXPECT_EQ(q.layers[0].size.value.height.value, 6);
    EXPECT_FALSE(q.layers[1].location.present);

    // A later VZXML without Qnx gives the empty record; a missing file logs.
    const QString twice = dir.write("t.xml", "<a><VZXML><Qnx><Target>x</Target></Qnx></VZXML><VZXML/></a>");
    EXPECT_EQ(parser.parseQnxConfigXml(twice).target, QString());
    QtMessageCapture log;
    const QnxConfig missing = parser.parseQnxConfigXml(dir.file("none.xml"));
    EXPECT_FALSE(missing.zOrder.present);
    EXPECT_TRUE(log.contains("parseQnxConfigXml, Failed to open file as read only " + dir.file("none.xml")));
}

TEST(RhmiConfigFile, TargetDisplaysOfTheLastRhmiElement) {
    ProjectDir dir;
    Configuration config;
    ConfigurationParser parser(config, dir.file("p.xml"));
    const QString path = dir.write("r.xml", R"(<x><rhmi><target_display id="old"/></rhmi>
<rhmi><screen id="outside"/><target_display id="a"><activity_indicators count="2"/>
<activity_indicators count="x"/><screen id="s" z_order="12"/><screen id="s"/></target_display>
<target_display id="b"/></rhmi></x>)");
    const QList<RhmiTargetDisplay> displays = parser.parseRhmiConfigXml(path);
    ASSERT_EQ(displays.size(), 2);
    EXPECT_EQ(displays[0].id, "a");
    EXPECT_EQ(displays[0].activityIndicatorCount, 0u);
    ASSERT_EQ(displays[0].screens.size(), 2);
    EXPECT_EQ(displays[0].screens[0].zOrder, 12u);
    EXPECT_EQ(displays[0].screens[1].zOrder, 0u);
    EXPECT_EQ(displays[1].id, "b");
    EXPECT_TRUE(displays[1].screens.isEmpty());

    QtMessageCapture log;
    EXPECT_TRUE(parser.parseRhmiConfigXml(dir.file("none.xml")).isEmpty());
    EXPECT_TRUE(log.contains("parseRhmiConfigXml, Failed to open file as read only " + dir.file("none.xml")));
}

TEST(DeepScreenUrlFile, TheLastBlockCounts) {
    struct UrlCase {
        const char* name;
        QByteArray xml;
        QMap<QString, QString> urls;
    };
    const std::vector<UrlCase> cases = {
        {"two blocks: the second wins",
         "<VZXML><Merger><CopyToDeepScreen><URL skinid=\"a\">1.png</URL></CopyToDeepScreen>"
         "<CopyToDeepScreen><URL skinid=\"b\">2.png</URL><URL>3.png</URL><URL skinid=\"c\">2.png</URL><URL/>"
         "</CopyToDeepScreen></Merger></VZXML>",
         {{"2.png", "c"}, {"3.png", ""}, {"", ""}}},
        {"lower-case root gives nothing",
         "<vzxml><Merger><CopyToDeepScreen><URL skinid=\"a\">1.png</URL></CopyToDeepScreen></Merger></vzxml>", {}},
        {"a block cut short still counts",
         "<VZXML><Merger><CopyToDeepScreen><URL skinid=\"a\">1.png</URL><URL skinid=\"b\">2.png</URL><U", {{"1.png", "a"}, {"2.png", "b"}}},
    };
    ProjectDir dir;
    for (const UrlCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UrlParser(dir.write("u.xml", c.xml)).urls(), c.urls);
    }
    QtMessageCapture log;
    EXPECT_TRUE(UrlParser(dir.file("none.xml")).urls().isEmpty());
    EXPECT_TRUE(log.contains("UrlParser, Failed to open file as read only " + dir.file("none.xml")));
}

TEST(SettingsSideFiles, GroupsKeysAndPlaces) {
    ProjectDir dir;
    dir.write("cfg/UserInputs.ini",
              "[UserInputs]\nRelease=17\nList=a,b\n[TextAlign]\nCenterMiddle=2\n[WidgetInput]\nKnob=5\n[Other]\nx=1\n");
    auto settings = OpenUserInputsSettings(dir.file("cfg"));
    EXPECT_EQ(ReadUserInputs(*settings), (SettingsTable{{"Release", "17"}, {"List", ""}}));
    EXPECT_EQ(ReadTextAlign(*settings), (SettingsTable{{"centermiddle", "2"}}));
    EXPECT_EQ(ReadWidgetInput(*settings), (SettingsTable{{"Knob", "5"}}));
    EXPECT_TRUE(ReadCallbacksConfig(*OpenCallbacksSettings(dir.file("missing"))).isEmpty());

    // "ScreenId.ini" follows the configured path directly: a trailing "/" names a
    // file inside the folder, no "/" makes it part of the last name.
    dir.write("cfg/ScreenId.ini", "[ScreenIdConfig]\nin=folder\n");
    dir.write("cfgScreenId.ini", "[ScreenIdConfig]\nin=name\n");
    struct PathCase {
        QByteArray screenConfig;
        QString expected;
    };
    for (const PathCase& c : std::vector<PathCase>{{"cfg/", "folder"}, {"cfg", "name"}}) {
        SCOPED_TRACE(c.screenConfig.constData());
        dir.write("project.xml", "<Configuration><ZermDesigner><ScreenConfig path=\"" + c.screenConfig +
                                     "\"/><UserInputs path=\"cfg\"/></ZermDesigner></Configuration>");
        QtMessageCapture quiet;
        auto config = Configuration::load(dir.file("project.xml"), QString());
        EXPECT_EQ(config->screenIdConfigValue("in"), c.expected);
        EXPECT_EQ(config->userInputs().value("Release"), "17");
    }
}

// "ScreenId.ini" missing, without its section or unreadable is named in one
// warning; the other side files only when they cannot be read.
TEST(SettingsSideFiles, AScreenIdFileThatIsMissingUnreadableOrWithoutItsSectionIsNamed) {
    // A reader that waits on the FIFO ends the test program, failed, instead of hanging.
    const talvo::test::Watchdog watchdog("a reader of a FIFO");
    struct Case {
        const char* what;
        std::function<void(const QString& path)> make;
        QString warning;  // empty: none
    };
    std::vector<Case> cases = {
        {"sound", [](const QString& path) { ProjectDir::writeAt(path, "[ScreenIdConfig]\na=b\n"); }, ""},
        {"missing", [](const QString&) {}, "missing; screen ids are used as the screen files write them"},
        {"without its section", [](const QString& path) { ProjectDir::writeAt(path, "[Other]\na=b\n"); },
         "holds no [ScreenIdConfig] section; screen ids are used as the screen files write them"},
    };
    for (const talvo::test::UnreadableFile& kind : talvo::test::UnreadableFiles())
        cases.push_back({kind.what, [&kind](const QString& path) { kind.make(path.toStdString()); },
                         QStringLiteral("cannot be read (%1); it counts as empty").arg(kind.reason)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectDir dir;
        c.make(dir.file("ScreenId.ini"));
        QtMessageCapture log;
        EXPECT_EQ(ReadScreenIdConfig(*OpenScreenIdSettings(dir.path() + "/")).isEmpty(), c.what != std::string("sound"));
        EXPECT_EQ(log.texts(QtWarningMsg),
                  c.warning.isEmpty() ? QStringList() : QStringList{dir.file("ScreenId.ini") + ": " + c.warning});
    }
}

// A reader of a project file; it checks that nothing is taken from a file it
// cannot use.
struct SideFileReader {
    const char* name;
    std::function<void(const QString& path)> read;
    bool xml;
};

const std::vector<SideFileReader>& SideFileReaders() {
    static const std::vector<SideFileReader> readers = {
        {"project", [](const QString& path) { Configuration::load(path, QString()); }, true},
        {"url", [](const QString& path) { EXPECT_TRUE(UrlParser(path).urls().isEmpty()); }, true},
        {"qnx",
         [](const QString& path) {
             Configuration config;
             ConfigurationParser(config, path).parseQnxConfigXml(path);
         },
         true},
        {"rhmi",
         [](const QString& path) {
             Configuration config;
             EXPECT_TRUE(ConfigurationParser(config, path).parseRhmiConfigXml(path).isEmpty());
         },
         true},
        {"screen names", [](const QString& path) { EXPECT_TRUE(OpenScreenNameToScreenIdFile(path).isEmpty()); },
         true},
        {"user inputs",
         [](const QString& path) {
             EXPECT_TRUE(ReadUserInputs(*OpenUserInputsSettings(QFileInfo(path).path())).isEmpty());
         },
         false},
    };
    return readers;
}

// The Qt messages of `reader` reading what `make` puts at `path`, in a
// project folder of its own.
QStringList MessagesOfReading(const SideFileReader& reader, const std::function<void(const std::string&)>& make,
                              QString& path) {
    ProjectDir dir;
    path = dir.file("UserInputs.ini");
    make(path.toStdString());
    QtMessageCapture log;
    reader.read(path);
    return log.texts();
}

// Something in the place of a project file that cannot be read as a file (a
// FIFO would keep the start-up waiting) is refused at once, its path named.
TEST(SettingsSideFiles, EveryReaderRefusesWhatIsNotARegularFileNamingIt) {
    // A reader that waits on the FIFO ends the test program, failed, instead of hanging.
    const talvo::test::Watchdog watchdog("a reader of a FIFO");
    for (const talvo::test::UnreadableFile& kind : talvo::test::UnreadableFiles()) {
        for (const SideFileReader& reader : SideFileReaders()) {
            // An XML reader takes a failed read for a damaged document (below).
            if (kind.regular && reader.xml) continue;
            SCOPED_TRACE(std::string(kind.what) + ", " + reader.name);
            QString path;
            EXPECT_GE(MessagesOfReading(reader, kind.make, path).filter(path).size(), 1);
        }
    }
}

// A project file whose XML is damaged (no XML, cut short, or read failing
// half way) is named in one warning with the place and the reason; what was
// read before the damage is kept.
TEST(SettingsSideFiles, EveryXmlReaderNamesADamagedDocument) {
    struct Damage {
        const char* what;
        std::function<void(const std::string& path)> make;
        const char* reason;
    };
    const Damage damages[] = {
        {"no XML", [](const std::string& path) { std::ofstream(path) << "not XML"; }, "Start tag expected."},
        {"cut short", [](const std::string& path) { std::ofstream(path) << "<VZXML><Qnx><Target>"; },
         "Premature end of document."},
        {"a failing read", talvo::test::UnreadableFiles()[2].make, "Premature end of document."},
    };
    for (const Damage& damage : damages) {
        for (const SideFileReader& reader : SideFileReaders()) {
            if (!reader.xml) continue;
            SCOPED_TRACE(std::string(damage.what) + ", " + reader.name);
            QString path;
            const QStringList messages = MessagesOfReading(reader, damage.make, path);
            const QStringList named = messages.filter("XML error in " + path + " at line ");
            ASSERT_EQ(named.size(), 1) << messages.join("\n").toStdString();
            EXPECT_TRUE(named.first().endsWith(damage.reason)) << named.first().toStdString();
        }
    }
}

}  // namespace
}  // namespace vz_xml
