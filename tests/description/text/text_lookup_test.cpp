// Text look-ups over the loaded languages and the current theme.

#include <gtest/gtest.h>

#include "description/project/configuration.h"
#include "description/text/text_lookup.h"
#include "support/project_dir.h"
#include "support/qt_message_capture.h"
#include "widgets/resource_manager.h"

namespace vzxml {
namespace {

using talvo::test::ProjectDir;
using talvo::test::QtMessageCapture;

// Sets up English as language 0 and German as language 3. Strings are read when a language is
// first needed, not when the project is loaded, so the directory passed in must outlive the
// look-ups.
std::shared_ptr<vz_xml::Configuration> WriteStringsProject(const ProjectDir& dir) {
    dir.write("project.xml", "<Configuration><VzXmlRenderer><Strings><StringDirPath>strings</StringDirPath>"
                             "<LanguageInputsPath path=\"config\"/></Strings></VzXmlRenderer></Configuration>");
    dir.write("config/LanguageInputs.ini", "[LanguageInputs]\nLanguage_en_US=0\nLanguage_de_DE=3\n");
    dir.write("strings/strings-en-rUS/strings.xml", R"(<resources>
<string name="title" theme="Night:title_dark">Title</string><string name="title_dark">Dark title</string>
<string name="blank"></string><plurals name="blank"><item quantity="zero">none</item></plurals>
<plurals name="songs"><item quantity="zero">No songs</item><item quantity="one">One song</item></plurals>
<plurals name="few"><item quantity="one">One</item></plurals></resources>)");
    dir.write("strings/strings-de-DE/strings.xml", "<resources><string name=\"title\">Titel</string></resources>");
    QtMessageCapture quiet;
    return vz_xml::Configuration::load(dir.file("project.xml"), QString());
}

// The language configuration, the current language and the theme are shared by the whole program,
// and each step builds on the state left by the one before. The test therefore starts by clearing
// the configuration and clears it again at the end.
TEST(TextLookup, SelectsLanguagesAndLooksUpTexts) {
    SetLanguageConfiguration(nullptr);
    const qint32 before = CurrentLanguage();
    EXPECT_TRUE(SelectLanguage(0));
    EXPECT_EQ(CurrentLanguage(), before);  // nothing happens without a project

    ProjectDir dir;
    SetLanguageConfiguration(WriteStringsProject(dir));
    SetCurrentTheme("Default");
    QtMessageCapture log;
    EXPECT_TRUE(SelectLanguage(0));
    EXPECT_TRUE(SelectLanguage(0));
    // Two selections, yet one loading message: the second is served from the texts already in
    // memory.
    EXPECT_EQ(log.texts(QtInfoMsg),
              QStringList({"Loading Strings " + dir.file("strings/strings-en-rUS/strings.xml")}));
    EXPECT_EQ(CurrentLanguage(), 0);

    // The plural look-up takes the "zero" form, so "few", which has just a "one" form, gives an
    // empty text. An id without plurals, such as "title", falls back to its plain text with the
    // theme applied. "Day" has no overrides and therefore shows the default title.
    const struct {
        const char* theme;
        const char* id;
        const char* text;
        const char* plural;
    } cases[] = {
        {"Default", "title", "Title", "Title"},
        {"Night", "title", "Dark title", "Dark title"},
        {"Day", "title", "Title", "Title"},
        {"Default", "songs", "No songs", "No songs"},
        {"Default", "few", "", ""},
        {"Default", "blank", "none", ""},  // an empty default text: passed over only by TextById
        {"Default", "unknown", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.theme) + " " + c.id);
        SetCurrentTheme(c.theme);
        EXPECT_EQ(TextById(c.id), c.text);
        // The second argument is a language id, not a number of items.
        EXPECT_EQ(PluralTextById(c.id, 0), c.plural);
    }
    SetCurrentTheme("Night");
    EXPECT_EQ(InitLanguageStrings(0).value("title"), "Dark title");
    // A text given directly wins over the id. Without one the id is looked up in the current
    // theme; when that finds nothing, "abc" comes back in angle brackets, while "dyn_title" stays
    // empty.
    EXPECT_EQ(ResolveTextId("shown", "title"), "shown");
    EXPECT_EQ(ResolveTextId("", "title"), "Dark title");
    EXPECT_EQ(ResolveTextId("", "dyn_title"), "");
    EXPECT_EQ(ResolveTextId("", "abc"), "<abc>");
    SetCurrentTheme("Default");

    // The default resource manager got the language's table when it loaded.
    auto* manager = core_widget::ResourceManager::defaultManager();
    manager->setLanguage(0);
    QString text;
    EXPECT_TRUE(manager->findText("title", text));
    EXPECT_EQ(text, "Title");

    // A language never selected loads on its first plural look-up, once.
    log.clear();
    // Language 0 is still the current one here, so this look-up reaches German without selecting
    // it.
    EXPECT_EQ(PluralTextById("title", 3), "Titel");
    EXPECT_EQ(PluralTextById("title", 3), "Titel");
    EXPECT_EQ(log.texts(QtInfoMsg).size(), 1);

    // A language without strings still becomes current; its look-ups are empty.
    EXPECT_TRUE(SelectLanguage(9));
    EXPECT_EQ(CurrentLanguage(), 9);
    EXPECT_EQ(TextById("title"), "");
    // An empty table is returned, the same as for a language whose file holds no strings.
    EXPECT_EQ(InitLanguageStrings(9), TextTable());
    SetLanguageConfiguration(nullptr);
}

TEST(TextLookup, WrapAnywhereLanguages) {
    EXPECT_TRUE(IsWrapAnywhereLanguage(0));
    EXPECT_TRUE(IsWrapAnywhereLanguage(17));
    EXPECT_FALSE(IsWrapAnywhereLanguage(1));
}

}  // namespace
}  // namespace vzxml
