// The language strings of the bundled sample project: every language the
// program serves has a file under its catalogue language, the files carry the
// same ids, German and Hebrew their own texts and the others the English
// ones, and the Night theme's override of the title resolves.

#include <gtest/gtest.h>

#include <QSet>
#include <cstdint>
#include <vector>

#include "description/project/configuration.h"
#include "description/text/language_strings.h"
#include "description/text/text_lookup.h"
#include "support/qt_message_capture.h"
#include "text/display_languages.h"
#include "test_paths.h"

namespace vzxml {
namespace {

using talvo::test::QtMessageCapture;

std::shared_ptr<const vz_xml::Configuration> SampleConfiguration() {
    QtMessageCapture quiet;
    return vz_xml::Configuration::load(QStringLiteral(TALVO_SAMPLE_DIR "/project/project.xml"), QString());
}

// Joins the ids of plain and plural texts. A set is used because a repeated id would come up more
// than once when walking the defaults.
QSet<QString> Ids(const LanguageStringMaps& maps) {
    QSet<QString> ids;
    for (auto it = maps.defaults.cbegin(); it != maps.defaults.cend(); ++it) ids.insert(it.key());
    for (auto it = maps.plurals.cbegin(); it != maps.plurals.cend(); ++it) ids.insert(it.key());
    return ids;
}

TEST(SampleStrings, EveryLanguageHasItsTextsUnderTheSameIds) {
    const auto config = SampleConfiguration();
    const LanguageMap languages = ReadLanguageInputs(*OpenLanguageInputs(config->languageInputsPath()));
    QSet<qint32> served;
    // Display languages that share a catalogue language count once in the set.
    for (std::uint32_t display : SupportedDisplayLanguages()) served.insert(CatalogueLanguageOf(display));
    EXPECT_EQ(served.size(), 18);
    // Equality checks both directions: a served language without an entry in the ini file fails,
    // and so does an entry for a language that is not served.
    EXPECT_EQ(QSet<qint32>(languages.keyBegin(), languages.keyEnd()), served);
    EXPECT_EQ(languages.value(8), "Language_en_US");
    EXPECT_EQ(languages.value(4), "Language_de_DE");
    EXPECT_EQ(languages.value(17), "Language_he_IL");
    EXPECT_EQ(languages.value(20), "Language_it_IT");

    struct Case {
        qint32 language;
        const char* ok;
        const char* title;
        const char* oneItem;
        const char* exit;
    };
    std::vector<Case> cases = {
        {8, "OK", "Title", "One item", "Exit"},
        {4, "OK", "Titel", "Ein Eintrag", "Beenden"},
        {17, "אישור", "כותרת", "פריט אחד", "יציאה"},
    };
    // The rest of the 18 served languages, 15 of them, are expected to show the English texts,
    // which gives one row per language.
    for (qint32 language : served)
        if (language != 8 && language != 4 && language != 17)
            cases.push_back({language, "OK", "Title", "One item", "Exit"});
    const LanguageStringLoader loader(config);
    QtMessageCapture log;
    // English supplies the reference ids that each language is compared with below.
    const QSet<QString> englishIds = Ids(loader.LoadLanguageStrings(8));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        const LanguageStringMaps maps = loader.LoadLanguageStrings(c.language);
        EXPECT_EQ(maps.defaults.value("TXT_OK"), QString::fromUtf8(c.ok));
        EXPECT_EQ(maps.defaults.value("title"), QString::fromUtf8(c.title));
        EXPECT_EQ(maps.plurals.value("N_ITEMS").value("one"), QString::fromUtf8(c.oneItem));
        EXPECT_EQ(maps.defaults.value("virtualcontrols_1_1_exitBtn_csm"), QString::fromUtf8(c.exit));
        // The theme's title has to equal the "title_dark" text of the same language, so a
        // translated file must resolve the override to its own wording.
        EXPECT_EQ(maps.themes.value("Default_VNightfall").value("title"), maps.defaults.value("title_dark"));
        EXPECT_EQ(Ids(maps), englishIds);
        // Counts real line feeds, so the escape in the file must have been converted by the time
        // the text is loaded.
        EXPECT_EQ(maps.defaults.value("TXT_TWO_LINES").count(QLatin1Char('\n')), 1);
    }
    // Duplicate ids are logged as critical messages. The capture was set up ahead of the first
    // load, so an empty list covers the files of all the languages loaded here.
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList());
    EXPECT_TRUE(IsWrapAnywhereLanguage(17));
}

}  // namespace
}  // namespace vzxml
