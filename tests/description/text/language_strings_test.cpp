// Language-string files: the folder keys, the file format and its texts.

#include <gtest/gtest.h>

#include "description/project/configuration.h"
#include "description/text/language_strings.h"
#include "support/project_dir.h"
#include "support/qt_message_capture.h"

namespace vzxml {
namespace {

using talvo::test::ProjectDir;
using talvo::test::QtMessageCapture;

// The key is built from the second and third parts between hyphens; a fourth part such as "extra"
// is ignored. Small r's drop out of the region and the rest becomes upper case: "rUS" gives US,
// "rRS" keeps its capital R, and "rfr" loses both r's and ends as F. With fewer than three parts
// there is no key, while "strings--" has three parts, two of them empty, and gives "Language__".
TEST(LanguageStrings, DirectoryKeys) {
    const struct {
        const char* folder;
        const char* key;
    } cases[] = {
        {"strings-en-rUS", "Language_en_US"}, {"strings-de-DE", "Language_de_DE"},
        {"strings-zh-rCN-extra", "Language_zh_CN"}, {"strings-sr-rRS", "Language_sr_RS"},
        {"strings-fr-rfr", "Language_fr_F"}, {"strings-en", ""}, {"strings--", "Language__"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(LanguageKeyOfDirectory(c.folder), c.key);
    }
}

// Some punctuation turns into words, so "Stop!." becomes Stop, _mark and _dot. The ampersand
// entity is decoded before the others, which is why a doubly escaped less-than sign comes out as
// the plain character. The last two rows belong together: in a text with an escaped double quote
// the leftover backslashes vanish too, in one without it the backslash before q stays.
TEST(LanguageStrings, UnescapingSteps) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {R"(a\nb\tc)", "a\nb\tc"},
        {"Stop!.", "Stop_mark_dot"},
        {R"(why\?.)", "why_question_mark_dot"},
        {"&amp;lt;", "<"},
        {R"(\@#=)", "_at_hash_equal"},
        {R"(it\'s \`x\` \^)", "it's `x` ^"},
        {R"(say \"hi\" \\ \q)", "say \"hi\"  q"},
        {R"(no quote \q)", "no quote \\q"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(UnescapeStringValue(QString::fromUtf8(c.in)), QString::fromUtf8(c.out));
    }
}

TEST(LanguageStrings, ParsesStringsPluralsAndThemes) {
    ProjectDir dir;
    // Strings and plurals share one id space here: "b" and "songs" each occur in both forms and
    // are reported for it.
    const QString path = dir.write("s.xml", R"(<?xml version="1.0"?>
<resources>
  <string name="a">x</string>
  <string name="a">  y
     z </string>
  <string name="b">same</string>
  <string name="b">same</string>
  <string theme="Night:title_dark" name="title">Title</string>
  <string name="late" theme="Night:title_dark">Late</string>
  <string name="title_dark">Dark title</string>
  <group><string name="nested">n</string></group>
  <plurals name="songs"><item quantity="zero">No songs</item><item quantity="one">One song</item></plurals>
  <plurals name="songs"><item quantity="one">1 song</item></plurals>
  <plurals name="b"/>
  <string name="songs"></string>
  <string name="cut">before<b>bold</b></string>
  <string name="never">never read</string>
</resources>)");
    QtMessageCapture log;
    const LanguageStringMaps maps = ParseLanguageStringsFile(path);
    EXPECT_EQ(maps.defaults.value("a"), "y z");
    // A repeated id keeps its earlier values; the newest comes first, and that is the one value()
    // returns. Line breaks and runs of blanks within a text shrink to one space.
    EXPECT_EQ(maps.defaults.values("a"), QStringList({"y z", "x"}));
    EXPECT_EQ(maps.defaults.value("nested"), "n");
    // A child element inside a text ends the reading of the file: "before" is kept, and the string
    // that follows is not loaded.
    EXPECT_EQ(maps.defaults.value("cut"), "before");
    EXPECT_FALSE(maps.defaults.contains("never"));
    // The theme attribute takes the id read so far: before "name" it is empty.
    EXPECT_EQ(maps.themes.value("Night"), (TextTable{{"", "title_dark"}, {"late", "title_dark"}}));
    // A second plurals element replaces the first as a whole, so the "zero" form is gone instead
    // of being merged in.
    EXPECT_EQ(maps.plurals.value("songs"), (TextTable{{"one", "1 song"}}));
    EXPECT_FALSE(maps.plurals.contains("b"));

    const QStringList critical = log.texts(QtCriticalMsg);
    // Reports come in document order. Only "a" is said to have different values, since both texts
    // of "b" are equal. The place given for "a" is where its text ends, one line below its start
    // tag. Duplicates found at a plurals element carry no place.
    EXPECT_EQ(critical, QStringList({
                            "Duplicate string id ->a<-, with different values at Line:5, File:" + path,
                            "Duplicate string id ->b<-,  at Line:7, File:" + path,
                            "Duplicate string id ->songs<-, File:" + path,
                            "Duplicate string id ->b<-, File:" + path,
                            "Duplicate string id ->songs<-,  at Line:15, File:" + path,
                        }));
    EXPECT_EQ(log.texts(QtInfoMsg), QStringList({"Loading Strings " + path}));
}

// A strings file whose XML is damaged is named in one warning with the place
// and the reason; the texts before the damage are kept.
TEST(LanguageStrings, ADamagedFileIsNamedAndItsTextsBeforeTheDamageKept) {
    ProjectDir dir;
    const QString path = dir.write("strings.xml", "<resources><string name=\"a\">A</string><string name=");
    QtMessageCapture log;
    const LanguageStringMaps maps = ParseLanguageStringsFile(path);
    EXPECT_EQ(maps.defaults.value("a"), "A");
    EXPECT_EQ(maps.defaults.size(), 1);
    // Only the fixed beginning of the warning is compared, because the column and the reason come
    // from the XML parser. On a failure the whole log is printed.
    EXPECT_EQ(log.texts(QtWarningMsg).filter("XML error in " + path + " at line 1, column ").size(), 1)
        << log.texts().join("\n").toStdString();
}

// Follows a language id to its texts: LanguageInputs.ini turns the id into a key, the folder whose
// name yields that key is looked for, and its strings.xml is parsed.
TEST(LanguageStrings, LoadsTheFileOfTheLanguageFolder) {
    ProjectDir dir;
    dir.write("project.xml", "<Configuration><VzXmlRenderer><Strings><StringDirPath>strings</StringDirPath>"
                             "<LanguageInputsPath path=\"config\"/></Strings></VzXmlRenderer></Configuration>");
    dir.write("config/LanguageInputs.ini", "[LanguageInputs]\nLanguage_en_US=0\nLanguage_de_DE=3\n");
    dir.write("strings/strings-en-rUS/strings.xml",
              "<resources><string name=\"title\" theme=\"Night:title_dark\">Title</string>"
              "<string name=\"title_dark\">Dark</string><string name=\"gone\" theme=\"Night:missing\">G</string>"
              "</resources>");
    dir.write("strings/strings-de/strings.xml", "<resources><string name=\"title\">Titel</string></resources>");
    QtMessageCapture log;
    auto config = vz_xml::Configuration::load(dir.file("project.xml"), QString());
    const LanguageStringLoader loader(config);

    const LanguageStringMaps en = loader.LoadLanguageStrings(0);
    EXPECT_EQ(en.defaults.value("title"), "Title");
    // The loader replaces the ids that parsing leaves in the theme tables by their texts:
    // "title_dark" becomes "Dark", and an id without a text becomes an empty entry.
    EXPECT_EQ(en.themes.value("Night"), (TextTable{{"title", "Dark"}, {"gone", ""}}));
    EXPECT_TRUE(loader.LoadLanguageStrings(3).isEmpty());   // "strings-de" carries no key
    EXPECT_TRUE(loader.LoadLanguageStrings(7).isEmpty());   // no key for the id
    EXPECT_TRUE(LanguageStringLoader(nullptr).LoadLanguageStrings(0).isEmpty());

    // A value that is no number counts as 0; the key listed last wins an id.
    dir.write("other/LanguageInputs.ini", "[LanguageInputs]\nA=1\nB=x\nC=0\n");
    EXPECT_EQ(ReadLanguageInputs(*OpenLanguageInputs(dir.file("other"))), (LanguageMap{{0, "C"}, {1, "A"}}));
}

}  // namespace
}  // namespace vzxml
