// Whether the files a display set needs can be read whole, on a copy of the
// bundled sample project: each damage names the file that is damaged, with
// what is wrong, for the display sets that need it and for no other.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QFile>
#include <QString>
#include <QXmlStreamReader>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "description/loading/display_set_files.h"
#include "description/project/configuration.h"
#include "support/qt_message_capture.h"
#include "support/temp_dir.h"
#include "support/watchdog.h"
#include "test_paths.h"

namespace vzxml {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

void CutInHalf(const fs::path& path) {
    const std::string text = ReadText(path);
    WriteText(path, text.substr(0, text.size() / 2));
}

// Every problem's words, one a line, for a failure's message.
std::string Texts(const QVector<UnreadableProjectFile>& found) {
    std::string text;
    for (const UnreadableProjectFile& problem : found) text += problem.text().toStdString() + "\n";
    return text;
}

// The sample's display sets: 7 (the sample's own), 9 and 3.
const char* const kSets[] = {"7", "9", "3"};

class DisplaySetFiles : public ::testing::Test {
protected:
    void SetUp() override { fs::copy(TALVO_SAMPLE_DIR "/project", project, fs::copy_options::recursive); }

    // The problems of each display set, with the project's folder left out of the paths.
    std::map<std::string, QVector<UnreadableProjectFile>> problems(const char* file = "project.xml") const {
        talvo::test::QtMessageCapture quiet;
        const vz_xml::ConfigurationPtr configuration =
            vz_xml::Configuration::load(QString::fromStdString((project / file).string()), QString());
        std::map<std::string, QVector<UnreadableProjectFile>> bySet;
        for (const char* set : kSets) {
            QVector<UnreadableProjectFile> found = DisplaySetFileProblems(*configuration, set);
            for (UnreadableProjectFile& problem : found)
                problem.path.remove(0, static_cast<int>(project.string().size()) + 1);
            bySet[set] = found;
        }
        return bySet;
    }

    talvo::test::ScopedTempDir dir{false};
    fs::path project = dir.path() / "project";
};

// The sample is read whole for every display set, with both project files;
// the widget bench's faulty screen, whose faults are its content's, among it.
TEST_F(DisplaySetFiles, TheSampleIsReadWholeForEveryDisplaySet) {
    for (const char* file : {"project.xml", "project_one_visible.xml"}) {
        SCOPED_TRACE(file);
        for (const auto& [set, found] : problems(file)) {
            SCOPED_TRACE(set);
            EXPECT_TRUE(found.isEmpty()) << Texts(found);
        }
    }
    EXPECT_EQ(XmlFileProblem(QString::fromStdString((project / "screens/faulty.xml").string())), QString());
}

// Each damage is named for the display sets whose files it reaches, once,
// with the file's part in the project and what is wrong with it; the other
// sets start as before.
TEST_F(DisplaySetFiles, AFileThatCannotBeReadWholeIsNamedForTheSetsThatNeedIt) {
    const auto remove = [this](const char* file) { return [this, file] { fs::remove(project / file); }; };
    const auto cut = [this](const char* file) { return [this, file] { CutInHalf(project / file); }; };
    const auto write = [this](const char* file, const char* text) {
        return [this, file, text] { WriteText(project / file, text); };
    };
    struct Case {
        const char* what;
        std::function<void()> damage;
        std::vector<std::string> sets;  // the sets that need the file
        const char* kind;
        const char* file;
        std::string problem;  // how the words of what is wrong begin
    };
    const std::string cutXml = "is damaged (XML error at line ";
    const std::string emptyXml = "is damaged (XML error at line 1, column 0: Premature end of document.)";
    const std::vector<Case> cases = {
        {"the home's view cut in half", cut("views/main_view.xml"), {"7"}, "view file", "views/main_view.xml",
         cutXml},
        {"the type 9 home's view cut in half", cut("views/type9/main_view.xml"), {"9"}, "view file",
         "views/type9/main_view.xml", cutXml},
        {"the home screen missing", remove("screens/vc_home.xml"), {"7"}, "screen file", "screens/vc_home.xml",
         "is missing"},
        {"the climate bar's screen a FIFO",
         [this] {
             fs::remove(project / "screens/hvac_dual_zone.xml");
             ::mkfifo((project / "screens/hvac_dual_zone.xml").c_str(), 0600);
         },
         {"7", "3"}, "screen file", "screens/hvac_dual_zone.xml", "cannot be read (a FIFO, not a regular file)"},
        {"the head-up display's file empty", write("displays/hud.display.xml", ""), {"7", "3"}, "display file",
         "displays/hud.display.xml", emptyXml},
        {"the centre display's id maps cut in half", cut("displays/center.ini"), {"7"}, "id-map file",
         "displays/center.ini", "is damaged (not a well-formed INI file: line "},
        {"the centre display's id maps cut at the end of a line",
         [this] {
             const std::string text = ReadText(project / "displays/center.ini");
             WriteText(project / "displays/center.ini", text.substr(0, text.rfind('\n', text.size() / 2) + 1));
         },
         {"7"}, "id-map file", "displays/center.ini", "is damaged ([ScreenIdToScreenName] has no entry count"},
        {"the type 3 id maps missing", remove("displays/type3/center.ini"), {"3"}, "id-map file",
         "displays/type3/center.ini", "is missing"},
        {"a skin URL file a folder",
         [this] {
             fs::remove(project / "displays/center_skinurl.ini");
             fs::create_directory(project / "displays/center_skinurl.ini");
         },
         {"7"}, "skin URL file", "displays/center_skinurl.ini", "cannot be read (Is a directory)"},
        {"the Night theme's variables cut in half", cut("themes/night/vars/vars.xml"), {"7", "9", "3"},
         "theme variables file", "themes/night/vars/vars.xml", cutXml},
        {"the common variables' folder missing", [this] { fs::remove_all(project / "themes/common"); },
         {"7", "9", "3"}, "theme variables folder", "themes/common/vars", "is missing"},
        {"the German strings empty", write("strings/strings-de-rDE/strings.xml", ""), {"7", "9", "3"},
         "strings file", "strings/strings-de-rDE/strings.xml", emptyXml},
        {"the language inputs not well-formed", write("strings/LanguageInputs.ini", "[LanguageInputs]\nLanguage_en"),
         {"7", "9", "3"}, "language inputs file", "strings/LanguageInputs.ini",
         "is damaged (not a well-formed INI file: line 2 is no [section] and no key=value)"},
        {"the user inputs cut in their first section", write("config/UserInputs.ini", "[UserInp"), {"7", "9", "3"},
         "user-input file", "config/UserInputs.ini",
         "is damaged (not a well-formed INI file: line 1 is no [section] and no key=value)"},
        {"the callbacks empty", write("config/CallbacksConfig.ini", ""), {"7", "9", "3"}, "callback file",
         "config/CallbacksConfig.ini", "is empty"},
        {"the screen-name table cut in half", cut("config/screen_names.xml"), {"7", "9", "3"}, "screen-name table",
         "config/screen_names.xml", cutXml},
        {"the centre display's deep-screen URLs cut in half", cut("skins/deep_center.xml"), {"7", "9", "3"},
         "deep-screen URL file", "skins/deep_center.xml", cutXml},
        {"the project's deep-screen URLs missing", remove("skins/deep_project.xml"), {"7", "9", "3"},
         "deep-screen URL file", "skins/deep_project.xml", "is missing"},
        {"the head-up display's QNX configuration missing", remove("qnx/qnx_1.xml"), {"7", "3"},
         "QNX configuration", "qnx/qnx_1.xml", "is missing"},
        {"the renderer configuration cut in half", cut("rhmi/rhmi_config.xml"), {"7", "9", "3"},
         "renderer configuration", "rhmi/rhmi_config.xml", cutXml},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path saved = dir.path() / "saved";
        fs::copy(project, saved, fs::copy_options::recursive);
        c.damage();
        // One case's check at a time is limited: the FIFO's would block for
        // good if its file were opened for reading.
        const auto bySet = [this] {
            const talvo::test::Watchdog watchdog("a project file read from a FIFO");
            return problems();
        }();
        for (const auto& [set, found] : bySet) {
            SCOPED_TRACE("display set " + set);
            if (std::find(c.sets.begin(), c.sets.end(), set) == c.sets.end()) {
                EXPECT_TRUE(found.isEmpty()) << Texts(found);
                continue;
            }
            ASSERT_EQ(found.size(), 1) << Texts(found);
            EXPECT_EQ(found.first().kind, c.kind);
            EXPECT_EQ(found.first().path, c.file);
            EXPECT_TRUE(found.first().problem.startsWith(QString::fromStdString(c.problem)))
                << found.first().problem.toStdString();
        }
        fs::remove_all(project);
        fs::rename(saved, project);
    }
}

// A screen-id, user-input or callback file, a skin URL file or the language
// inputs may be missing (their tables are empty), but not the project's
// other files; every one of them is named when it is there and cannot be
// read whole.
TEST_F(DisplaySetFiles, AnOptionalSettingsFileMayBeMissing) {
    for (const char* file : {"config/ScreenId.ini", "config/UserInputs.ini", "config/CallbacksConfig.ini",
                             "strings/LanguageInputs.ini", "displays/center_skinurl.ini"})
        fs::remove(project / file);
    for (const auto& [set, found] : problems()) {
        SCOPED_TRACE(set);
        EXPECT_TRUE(found.isEmpty()) << Texts(found);
    }
    const QString path = QString::fromStdString((project / "config/ScreenId.ini").string());
    EXPECT_EQ(IniFileProblem(path, false), QString());
    EXPECT_EQ(IniFileProblem(path, true), "is missing");
    EXPECT_EQ(XmlFileProblem(path), "is missing");
}

// The check gives each screen file's widget ids from its own reading, as a
// reading of the file for them alone finds them; a screen file that cannot be
// read whole gives none.
TEST_F(DisplaySetFiles, TheScreenFilesWidgetIdsComeFromTheCheck) {
    const auto idsOf = [](const QString& path) {
        QSet<QString> ids;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return ids;
        QXmlStreamReader reader(&file);
        while (!reader.atEnd())
            if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("ID")) {
                const QString id = reader.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
                if (!id.isEmpty()) ids.insert(id);
            }
        return ids;
    };
    const QString home = QString::fromStdString((project / "screens/vc_home.xml").string());
    CutInHalf(project / "screens/hvac_dual_zone.xml");
    talvo::test::QtMessageCapture quiet;
    const vz_xml::ConfigurationPtr configuration =
        vz_xml::Configuration::load(QString::fromStdString((project / "project.xml").string()), QString());
    ScreenFileIds ids;
    const QVector<UnreadableProjectFile> found = DisplaySetFileProblems(*configuration, "7", &ids);
    ASSERT_EQ(found.size(), 1) << Texts(found);
    EXPECT_FALSE(ids.contains(QString::fromStdString((project / "screens/hvac_dual_zone.xml").string())));
    ASSERT_TRUE(ids.contains(home));
    EXPECT_TRUE(ids.value(home).contains(QStringLiteral("img_background")));
    EXPECT_GT(ids.size(), 100);
    for (auto it = ids.cbegin(); it != ids.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        EXPECT_EQ(it.value(), idsOf(it.key()));
    }
}

// The check hands on the id maps of every display of the set, as read from
// the id-map file beside its Display file, by the Display file's path as the
// loader joins it; a set whose id-map file is damaged hands on none of it.
TEST_F(DisplaySetFiles, HandsOnTheIdMapsItRead) {
    talvo::test::QtMessageCapture quiet;
    const vz_xml::ConfigurationPtr configuration =
        vz_xml::Configuration::load(QString::fromStdString((project / "project.xml").string()), QString());
    for (const char* set : {"7", "3"}) {
        SCOPED_TRACE(set);
        DisplayIdMaps maps;
        ASSERT_TRUE(DisplaySetFileProblems(*configuration, set, nullptr, &maps).isEmpty());
        const QVector<QString> displays = configuration->displaySetDisplayPaths(set);
        ASSERT_FALSE(displays.isEmpty());
        EXPECT_EQ(maps.size(), displays.size());
        for (const QString& display : displays) {
            SCOPED_TRACE(display.toStdString());
            ASSERT_TRUE(maps.contains(display));
            const DisplayIniMaps read = ReadDisplayIniMaps(display);
            const DisplayIniMaps& given = maps.value(display);
            EXPECT_GT(given.screenIdToFilename.size(), 10);
            EXPECT_EQ(given.viewIdToFilename, read.viewIdToFilename);
            EXPECT_EQ(given.screenIdToFilename, read.screenIdToFilename);
            EXPECT_EQ(given.screenNameToViewId, read.screenNameToViewId);
            EXPECT_EQ(given.screenIdToScreenName, read.screenIdToScreenName);
            EXPECT_EQ(given.viewIdToDisplayId, read.viewIdToDisplayId);
        }
    }
    const QString center = configuration->displaySetDisplayPaths("7").first();
    CutInHalf(project / "displays/center.ini");
    DisplayIdMaps maps;
    EXPECT_FALSE(DisplaySetFileProblems(*configuration, "7", nullptr, &maps).isEmpty());
    EXPECT_FALSE(maps.contains(center));
}

}  // namespace
}  // namespace vzxml

namespace vzxml {
namespace {

// Whether Qt's full reader reads `text` to its end without an error.
bool QtReadsWhole(const std::string& text) {
    QXmlStreamReader reader(QByteArray::fromStdString(text));
    while (!reader.atEnd()) reader.readNext();
    return !reader.hasError();
}

// The quick look takes every XML file of the sample, so that the check reads
// each in one quick pass, and never one that Qt's reader does not read whole.
TEST(PlainXml, TakesEveryFileOfTheSample) {
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(TALVO_SAMPLE_DIR)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
        SCOPED_TRACE(entry.path().string());
        const std::string text = ReadText(entry.path());
        ++files;
        EXPECT_TRUE(PlainXmlWellFormed(text));
        EXPECT_TRUE(QtReadsWhole(text));
        // Cut short anywhere past its root's start, it is never taken.
        for (const std::size_t cut : {text.size() / 2, text.size() - 2, text.find('<', 50)}) {
            if (cut >= text.size()) continue;
            EXPECT_FALSE(PlainXmlWellFormed(text.substr(0, cut)));
        }
    }
    EXPECT_GT(files, 300);
}

// Documents it takes are the ones Qt reads whole; whatever it is not sure of
// (or what is damaged) it leaves to the full reader, which gives the words.
TEST(PlainXml, TakesOnlyWhatQtReadsWhole) {
    struct Case {
        const char* text;
        bool taken;
    };
    const Case cases[] = {
        {"<a/>", true},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- c -->\n<a x='1' y = \"&lt;&#65;&#x263A;\">t&amp;<b/>"
         "<![CDATA[<x>]]><!----></a>\n<!-- after -->\n",
         true},
        {"<a><ID> w1 </ID><ID>w2</ID></a>", true},
        {"<a>caf\xc3\xa9 \xe2\x98\xba \xf0\x9f\x98\x80</a>", true},
        {"", false},
        {"   ", false},
        {"<!-- only a comment -->", false},
        {"<?xml version=\"1.0\"?>", false},
        {"<a>", false},
        {"<a></b>", false},
        {"<a><b></a></b>", false},
        {"<a/><b/>", false},
        {"text<a/>", false},
        {"<a/>text", false},
        {" <?xml version=\"1.0\"?><a/>", false},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>", false},
        {"<?xml version=\"1.1\"?><a/>", false},
        {"<?xml-stylesheet href=\"s\"?><a/>", false},
        {"<a><?pi x?></a>", false},
        {"<!DOCTYPE a><a/>", false},
        {"<a x=\"1\" x=\"2\"/>", false},
        {"<a x=\"1\"y=\"2\"/>", false},
        {"<a x=1/>", false},
        {"<a x=\"<\"/>", false},
        {"<a x=\"1/>", false},
        {"<p:a xmlns:p=\"u\"/>", false},
        {"<a p:x=\"1\"/>", false},
        {"<a>&nbsp;</a>", false},
        {"<a>&amp</a>", false},
        {"<a>&#0;</a>", false},
        {"<a>&#xD800;</a>", false},
        {"<a>&#x110000;</a>", false},
        {"<a>]]></a>", false},
        {"<a><!-- a -- b --></a>", false},
        {"<a><!-- a ---></a>", false},
        {"<a><![CDATA[x</a>", false},
        {"<a>\x01</a>", false},
        {"<a>\xc3</a>", false},
        {"<a>\xc0\xaf</a>", false},
        {"<a>\xed\xa0\x80</a>", false},
        {"<a>\xef\xbf\xbe</a>", false},
        {"\xef\xbb\xbf<a/>", false},
        {"<1a/>", false},
        {"<a></ a>", false},
        {"<a></a >", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PlainXmlWellFormed(c.text), c.taken);
        if (c.taken) EXPECT_TRUE(QtReadsWhole(c.text));
    }
    // The ids of a document taken are its <ID> texts, trimmed, as the full reader gives them.
    QSet<QString> ids;
    ASSERT_TRUE(PlainXmlWellFormed("<a><ID> w1 </ID><ID>w2</ID><ID>  </ID><b><ID>w3</ID></b></a>", &ids));
    EXPECT_EQ(ids, (QSet<QString>{QStringLiteral("w1"), QStringLiteral("w2"), QStringLiteral("w3")}));
    // An <ID> with more than text in it is the full reader's.
    QSet<QString> more;
    EXPECT_FALSE(PlainXmlWellFormed("<a><ID>x<b/></ID></a>", &more));
    EXPECT_FALSE(PlainXmlWellFormed("<a><ID>x&amp;y</ID></a>", &more));
}

}  // namespace
}  // namespace vzxml
