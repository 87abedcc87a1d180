// Languages on the sample, end to end: the application root, the view-manager
// chart and the Qt renderer on the sample project, the display language chosen
// as the Android side chooses it (app channel message 16). The controls
// home's tiles and its own words name their controls in each language the
// sample has texts for, at once, while the home stays shown; and every screen
// of the sample shows its words in every language the program serves, takes
// the new ones at once while it is shown, and its English ones again after;
// and in every one of those languages every text of every screen fits the
// box it is drawn in.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/store/shared_bindables.h"
#include "description/project/configuration.h"
#include "description/text/language_strings.h"
#include "hmi/channels/rtos_handler.h"
#include "plix/binding/pools/pools_group4.h"
#include "sample_controls_fixture.h"
#include "support/crawl/layout.h"
#include "sample_screen_walk.h"
#include "support/qt_message_capture.h"
#include "text/catalogue_types.h"
#include "text/display_languages.h"
#include "text/text_front_end.h"
#include "widgets/core_widget.h"
#include "widgets/image_widget.h"
#include "widgets/label_widget.h"
#include "widgets/list_data_adapter.h"
#include "widgets/list_widget.h"
#include "widgets/state_selectors.h"

namespace {

using talvo::test::Beside;
using talvo::test::DrawnLayout;
using talvo::test::Gap;
using talvo::test::LayoutOf;
using talvo::test::NearestOption;
using talvo::test::OptionOf;
using talvo::test::PlaceOf;
using talvo::test::Where;

class SampleLanguagesEndToEnd : public SampleServicesEndToEnd {
protected:
    void TearDown() override {
        chooseLanguage(0);
        SampleServicesEndToEnd::TearDown();
    }

    void chooseLanguage(std::uint8_t id) {
        const std::uint8_t message[4] = {16, id, 255, 255};
        vz::csm::RtosHandler::handleAndroidMessage(message, sizeof message);
        settleAll();
    }
    // The names the home's tiles show now: the texts of their groups' labels.
    std::set<std::string> tileNames() {
        std::set<std::string> names;
        RhmiWidget::Screen* home = screenNamed(QStringLiteral("vc_home"));
        if (home == nullptr) return names;
        for (auto* label : home->screenWidget->findChildren<vz_widgets::LabelWidget*>())
            if (label->property("id").toString().startsWith(QLatin1String("lbl_home_txt_")) &&
                !label->text().isEmpty())
                names.insert(label->text().toStdString());
        return names;
    }
    static bool Has(const std::set<std::string>& names, const char* name) { return names.count(name) != 0; }
    // The walk over the screens begun: the displays found and every screen
    // but the ones the program keeps hidden.
    bool startWalk() {
        center = renderer.displays().value(QStringLiteral("center"));
        hud = renderer.displays().value(QStringLiteral("hud"));
        if (center == nullptr || hud == nullptr) return false;
        walk.start();
        return true;
    }

    talvo::test::ScreenWalk walk{renderer, [this] { settleAll(); }};
    QWidget* center = nullptr;
    QWidget* hud = nullptr;
    // The text a label of the home shows now.
    std::string homeText(const char* id) {
        RhmiWidget::Screen* home = screenNamed(QStringLiteral("vc_home"));
        if (home == nullptr) return {};
        for (auto* label : home->screenWidget->findChildren<vz_widgets::LabelWidget*>())
            if (label->property("id").toString() == QLatin1String(id)) return label->text().toStdString();
        return {};
    }
};

TEST_F(SampleLanguagesEndToEnd, TheHomesTilesFollowEachLanguageAtOnce) {
    ASSERT_TRUE(Shown("6001"));
    const std::size_t tiles = tileNames().size();
    ASSERT_GT(tiles, 5u);
    EXPECT_TRUE(Has(tileNames(), "Child Safety Locks"));

    struct Case {
        std::uint8_t language;
        const char* name;      // of the child safety locks tile
        const char* notThere;  // the name in the language before
        // The home's own words beside its tiles.
        const char* title;
        const char* moreControls;
        const char* exit;
    };
    const Case cases[] = {
        {1, "Kindersicherung", "Child Safety Locks", "Steuerung", "Weitere Funktionen", "Beenden"},  // German
        {42, "נעילות בטיחות לילדים", "Kindersicherung", "בקרות", "בקרות נוספות", "יציאה"},          // Hebrew
        {0, "Child Safety Locks", "נעילות בטיחות לילדים", "Controls", "More controls", "Exit"},     // English
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        chooseLanguage(c.language);
        EXPECT_TRUE(Shown("6001"));
        const std::set<std::string> names = tileNames();
        EXPECT_TRUE(Has(names, c.name));
        EXPECT_FALSE(Has(names, c.notThere));
        EXPECT_EQ(names.size(), tiles) << "every tile has its name";
        EXPECT_EQ(homeText("virtualcontrols_1_0_ControlsSafety_csm"), c.title);
        EXPECT_EQ(homeText("virtualcontrols_1_0_SeeMoreControls_csm"), c.moreControls);
        EXPECT_EQ(homeText("virtualcontrols_1_1_exitBtn_csm"), c.exit);
    }
}

// The words of pages whose other words the sample translates follow the
// language too: the smart-controls pop-up's title, the power assist steps'
// Deploy and Stow, the remotes page's line on opening the garage door, which
// keeps its words after the remote notice (6101) fills a label of the same
// name with its telephone number, and the passenger airbag page's title and
// Change, as its tile does.
TEST_F(SampleLanguagesEndToEnd, ThePopUpsTitleTheStepsButtonsTheRemotesLineAndTheAirbagPageFollowTheLanguage) {
    talvo::test::QtMessageCapture quiet;
    ASSERT_TRUE(startWalk());
    walk.show(6101, center);
    walk.hide(6101);
    struct Case {
        int screen;
        const char* label;
        const char* english;
        const char* german;
        const char* hebrew;
    };
    const Case cases[] = {
        {6090, "virtualcontrols_1_6_3F_SmartControls_csm", "Smart controls", "Intelligente Steuerung", "בקרות חכמות"},
        {6163, "virtualcontrols_1_9_g_stepsDeploy_csm", "Deploy", "Ausfahren", "פריסה"},
        {6163, "virtualcontrols_1_9_g_stepsStow_csm", "Stow", "Einfahren", "קיפול"},
        {6028, "virtualcontrols_1_5_UGDO_start_csm", "Open your garage door from the vehicle.",
         "Öffnen Sie Ihr Garagentor vom Fahrzeug aus.", "פתחו את דלת המוסך מהרכב."},
        {6166, "virtualcontrols_1_8_3_F_PABTitle_csm", "Passenger airbag", "Beifahrerairbag", "כרית אוויר לנוסע"},
        {6166, "virtualcontrols_1_8_3_PABChange_csm", "Change", "Ändern", "שינוי"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        walk.show(c.screen, center);
        RhmiWidget::Screen* screen = walk.shown(c.screen, center);
        ASSERT_NE(screen, nullptr);
        const auto shown = [&] {
            for (auto* label : screen->screenWidget->findChildren<vz_widgets::LabelWidget*>())
                if (label->property("id").toString() == QLatin1String(c.label)) return label->text().toStdString();
            return std::string("(no such label)");
        };
        EXPECT_EQ(shown(), c.english);
        chooseLanguage(1);
        EXPECT_EQ(shown(), c.german);
        chooseLanguage(42);
        EXPECT_EQ(shown(), c.hebrew);
        chooseLanguage(0);
        walk.hide(c.screen);
    }
}

// Arabic and Hebrew draw right to left as the README says, at once on a page
// shown when the language changes: every text (a page's title, its lines)
// written right to left, the title at the right margin, the smart-controls
// pop-up's first slot at the right end of its line; German draws them left
// to right again, in their places.
TEST_F(SampleLanguagesEndToEnd, ArabicAndHebrewDrawTheirPagesRightToLeftAtOnce) {
    talvo::test::QtMessageCapture quiet;
    ASSERT_TRUE(startWalk());
    struct Place {
        int screen;
        const char* widget;
        int leftToRightX;
        int rightToLeftX;
    };
    const Place places[] = {
        {6028, "virtualcontrols_1_5_F_UGDOTitle_csm", 56, 288},
        {6090, "grp_multiple_smart_controls_0", 404, 1172},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.widget);
        walk.show(place.screen, center);
        RhmiWidget::Screen* screen = walk.shown(place.screen, center);
        ASSERT_NE(screen, nullptr);
        QWidget* widget = screen->widgetsByName.value(QString::fromLatin1(place.widget));
        ASSERT_NE(widget, nullptr);
        for (const std::uint8_t language : {std::uint8_t{1}, std::uint8_t{42}, std::uint8_t{13}, std::uint8_t{1}}) {
            SCOPED_TRACE(static_cast<int>(language));
            chooseLanguage(language);
            const bool rightToLeft = language != 1;
            EXPECT_EQ(widget->x(), rightToLeft ? place.rightToLeftX : place.leftToRightX);
            for (auto* label : screen->screenWidget->findChildren<vz_widgets::LabelWidget*>()) {
                if (label->text().isEmpty()) continue;
                EXPECT_EQ(label->rightToLeft(), rightToLeft) << label->property("id").toString().toStdString();
            }
        }
        chooseLanguage(0);
        walk.hide(place.screen);
    }
}

// The words of one language against English: the texts the sample gives in
// both (the project's strings by text id, the catalogue's by index), so that a
// text left in English where the language has its own can be told from a word
// the language writes as English does ("HUD", "Auto", a number).
class LanguageWords {
public:
    LanguageWords(const vzxml::LanguageStringMaps& english, const vzxml::LanguageStringMaps& own, int catalogue) {
        for (auto it = english.defaults.cbegin(); it != english.defaults.cend(); ++it)
            add(it.value(), own.defaults.value(it.key()));
        for (auto it = own.defaults.cbegin(); it != own.defaults.cend(); ++it) mOwn.insert(it.value());
        for (unsigned index = 0; index < kCatalogueTextCount; ++index) {
            const QString ownText = QString::fromUtf8(CatalogueText(catalogue, index));
            add(QString::fromUtf8(CatalogueText(8, index)), ownText);
            mOwn.insert(ownText);
        }
        for (const QString& text : mOwn)
            if (IsTemplate(text)) mOwnTemplates.push_back(Template(text));
    }
    // An English text the language words otherwise, shown as it is.
    bool leftInEnglish(const QString& shown) const {
        if (shown.isEmpty() || mOwn.contains(shown)) return false;
        if (std::any_of(mOwnTemplates.begin(), mOwnTemplates.end(),
                        [&](const QRegularExpression& form) { return form.match(shown).hasMatch(); }))
            return false;
        return mEnglish.contains(shown) ||
               std::any_of(mEnglishTemplates.begin(), mEnglishTemplates.end(),
                           [&](const QRegularExpression& form) { return form.match(shown).hasMatch(); });
    }

private:
    static const QRegularExpression& Placeholder() {
        static const QRegularExpression placeholder(QStringLiteral("%\\d\\$(?:0\\d)?[sdS]"));
        return placeholder;
    }
    // A text with placeholders and words of its own around them ("%1$s kW",
    // not "%1$s", which any text fills).
    static bool IsTemplate(const QString& text) {
        return text.contains(Placeholder()) &&
               QString(text).remove(Placeholder()).remove(QRegularExpression(QStringLiteral("[\\s%|:.]"))).size() > 1;
    }
    // A text with placeholders as the pattern of the texts it fills with a
    // value (a number, a name of one word, nothing): a label's own words
    // that happen to end like a template ("... is on") are not its fill.
    static QRegularExpression Template(const QString& text) {
        QStringList pieces;
        for (QString piece : text.split(Placeholder()))
            pieces << QRegularExpression::escape(piece.replace(QStringLiteral("%%"), QStringLiteral("%")));
        return QRegularExpression(QStringLiteral("^") + pieces.join(QStringLiteral("\\S*")) + QStringLiteral("$"));
    }
    void add(const QString& english, const QString& own) {
        if (english.isEmpty() || own.isEmpty() || own == english) return;
        mEnglish.insert(english);
        if (IsTemplate(english)) mEnglishTemplates.push_back(Template(english));
    }

    QSet<QString> mEnglish;
    QSet<QString> mOwn;
    std::vector<QRegularExpression> mEnglishTemplates;
    std::vector<QRegularExpression> mOwnTemplates;
};

// The words the sample's screen files give their labels themselves (a
// label's Value and its states' literal texts), by label id: a screen's own
// words, which it shows as written in every language. A "dyn_" label's Value
// only stands in for the logic's text, and is left out.
std::set<std::pair<QString, QString>> ScreenFileWords() {
    std::set<std::pair<QString, QString>> words;
    static const QRegularExpression label(
        QStringLiteral("<(LabelWidget|LabelElements|EditTextWidget)>(.*?)</\\1>"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression id(QStringLiteral("<ID>([^<]*)</ID>"));
    static const QRegularExpression text(QStringLiteral("<(?:Text|LiteralValue)>([^<]*)</(?:Text|LiteralValue)>"));
    QDirIterator files(QStringLiteral(TALVO_SAMPLE_DIR "/project/screens"), {QStringLiteral("*.xml")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString content = QString::fromUtf8(file.readAll());
        for (auto found = label.globalMatch(content); found.hasNext();) {
            const QString body = found.next().captured(2);
            const QString name = id.match(body).captured(1);
            for (auto given = text.globalMatch(body); given.hasNext();) {
                const QRegularExpressionMatch match = given.next();
                if (name.startsWith(QLatin1String("dyn_")) && match.captured(0).startsWith(QLatin1String("<Text>")))
                    continue;
                QString word = match.captured(1);
                word.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                    .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                    .replace(QStringLiteral("&#x200E;"), QString(QChar(0x200E)))
                    .replace(QStringLiteral("&amp;"), QStringLiteral("&"))
                    .replace(QStringLiteral("\\n"), QStringLiteral("\n"));
                words.emplace(name, word);
            }
        }
    }
    return words;
}

// The texts a shown screen shows, by place: its labels' and its lists' row
// labels', each under the ids of the widgets that hold it.
std::map<QString, QString> ShownTexts(RhmiWidget::Screen* screen) {
    std::map<QString, QString> texts;
    const auto place = [&](QWidget* widget) {
        const QString path = PlaceOf(widget, screen);
        for (int k = 1;; ++k) {
            const QString key = k == 1 ? path : path + QLatin1Char('#') + QString::number(k);
            if (texts.count(key) == 0) return key;
        }
    };
    for (auto* label : screen->screenWidget->findChildren<vz_widgets::LabelWidget*>())
        texts[place(label)] = label->text();
    for (auto* list : screen->screenWidget->findChildren<vz_widgets::ListWidget*>()) {
        vz_widgets::IListWidgetDataAdapter* rows = list->adapter();
        if (rows == nullptr) continue;
        const QString at = place(list);
        for (std::uint32_t row = 0; row < rows->rowCount(); ++row)
            for (std::uint32_t element = 0; element < rows->elementCount(row); ++element)
                if (rows->elementType(row, element) == 0)
                    texts[at + QStringLiteral("[%1]/").arg(row) + rows->elementId(row, element)] =
                        rows->labelTextStyle(row, element).text;
    }
    return texts;
}

// Every screen of the sample's id maps, shown alone on its display, in English
// and then in every display language the program serves while it stays shown:
// no label (nor list row) whose English text is not empty shows nothing, none
// shows an English text that the language words otherwise (a page that kept
// its old words, a text the language lacks), and back in English every place
// shows its English text again.
TEST_F(SampleLanguagesEndToEnd, EveryScreenShowsItsWordsInEveryServedLanguageAtOnce) {
    talvo::test::QtMessageCapture quiet;
    const auto configuration =
        vz_xml::Configuration::load(QStringLiteral(TALVO_SAMPLE_DIR "/project/project.xml"), QString());
    const vzxml::LanguageStringLoader strings(configuration);
    const vzxml::LanguageStringMaps english = strings.LoadLanguageStrings(8);
    std::vector<std::pair<std::uint32_t, LanguageWords>> languages;
    for (std::uint32_t display : SupportedDisplayLanguages()) {
        if (display == 0) continue;
        const int catalogue = CatalogueLanguageOf(display);
        languages.emplace_back(display, LanguageWords(english, strings.LoadLanguageStrings(catalogue), catalogue));
    }
    ASSERT_EQ(languages.size(), 17u);

    ASSERT_TRUE(startWalk());
    const std::set<std::pair<QString, QString>> own = ScreenFileWords();
    const auto ownWord = [&own](const QString& place, const QString& text) {
        return own.count({place.section(QLatin1Char('/'), -1).section(QLatin1Char('#'), 0, 0), text}) != 0;
    };
    QStringList faults;
    const auto fault = [&](int id, std::uint32_t language, const QString& place, const QString& what) {
        faults << QStringLiteral("%1 in language %2: %3 %4").arg(id).arg(language).arg(place, what);
    };
    const std::map<int, QString> screens = talvo::test::MappedScreens();
    ASSERT_GT(screens.size(), 200u);
    for (const auto& [id, on] : screens) {
        QWidget* display = on == QLatin1String("hud") ? hud : center;
        walk.show(id, display);
        RhmiWidget::Screen* screen = walk.shown(id, display);
        if (screen == nullptr) {
            walk.hide(id);
            continue;
        }
        const std::map<QString, QString> inEnglish = ShownTexts(screen);
        for (const auto& [language, words] : languages) {
            chooseLanguage(static_cast<std::uint8_t>(language));
            const std::map<QString, QString> shown = ShownTexts(screen);
            for (const auto& [place, englishText] : inEnglish) {
                const auto found = shown.find(place);
                const QString text = found == shown.end() ? QString() : found->second;
                if (!englishText.isEmpty() && text.isEmpty())
                    fault(id, language, place, QStringLiteral("is empty (English \"%1\")").arg(englishText));
                else if (text == englishText && !ownWord(place, text) && words.leftInEnglish(text))
                    fault(id, language, place, QStringLiteral("stays English: \"%1\"").arg(text));
            }
        }
        chooseLanguage(0);
        const std::map<QString, QString> back = ShownTexts(screen);
        for (const auto& [place, englishText] : inEnglish) {
            const auto found = back.find(place);
            if (found == back.end() || found->second != englishText)
                fault(id, 0, place,
                      QStringLiteral("shows \"%1\" for \"%2\"")
                          .arg(found == back.end() ? QString() : found->second, englishText));
        }
        walk.hide(id);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n"
                                  << faults.mid(0, 200).join(QLatin1Char('\n')).toStdString();
}

// The edges of its box at which a text drawn there is cut (its ink reaches
// beyond them): empty when it fits.
QString CutEdges(const QRect& ink, const QSize& box) {
    QStringList edges;
    if (ink.isEmpty()) return {};
    if (ink.left() < 0) edges << QStringLiteral("left");
    if (ink.right() >= box.width()) edges << QStringLiteral("right");
    if (ink.top() < 0) edges << QStringLiteral("top");
    if (ink.bottom() >= box.height()) edges << QStringLiteral("bottom");
    return edges.join(QLatin1Char('/'));
}

// The texts of a shown screen that their boxes cut, as the renderer draws
// them now: every label's (with its focus style too, and in each state of
// its selector, which the check previews and gives back), a label whose
// text is elided to the lines that fit, and every label element of the
// rows of its lists. Each fault: place -> what is cut.
std::map<QString, QString> CutTexts(RhmiWidget::Screen* screen) {
    std::map<QString, QString> cut;
    const auto place = [screen](QWidget* widget) { return PlaceOf(widget, screen); };
    const auto measure = [&](vz_widgets::LabelWidget* label, const QString& at) {
        const QString text = label->text();
        // A label of a pixel is a stand-in that only carries a value for
        // the logic: it shows no words.
        if (text.isEmpty() || label->width() <= 1 || label->height() <= 1) return;
        const QString size = QStringLiteral("%1 x %2").arg(label->width()).arg(label->height());
        const auto fault = [&](const QString& what) {
            cut.emplace(at + QStringLiteral(" \"%1\"").arg(text), what);
        };
        if (label->textMode() == 1 && label->drawnText() != text) {
            fault(QStringLiteral("elided to \"%1\" in %2").arg(label->drawnText(), size));
            return;
        }
        for (const bool focused : {false, true}) {
            if (focused && !label->hasFocusStyle()) continue;
            const QRect ink = label->drawnTextArea(focused);
            const QString edges = CutEdges(ink, label->size());
            if (!edges.isEmpty())
                fault(QStringLiteral("drawn over %1,%2 %3 x %4 of its %5, cut at the %6%7")
                          .arg(ink.x())
                          .arg(ink.y())
                          .arg(ink.width())
                          .arg(ink.height())
                          .arg(size, edges, focused ? QStringLiteral(" (focused)") : QString()));
        }
    };
    for (auto* label : screen->screenWidget->findChildren<vz_widgets::LabelWidget*>()) {
        const QString at = place(label);
        measure(label, at);
        for (auto* selector : label->findChildren<vz_widgets::IStateSelector*>(QString(), Qt::FindDirectChildrenOnly)) {
            auto* states = dynamic_cast<vz_widgets::LabelStateSelector*>(selector);
            if (states == nullptr) continue;
            for (const int value : states->states().keys()) {
                selector->preview(value);
                measure(label, at + QStringLiteral("(state %1)").arg(value));
            }
            selector->endPreview();
        }
    }
    for (auto* list : screen->screenWidget->findChildren<vz_widgets::ListWidget*>()) {
        vz_widgets::IListWidgetDataAdapter* rows = list->adapter();
        if (rows == nullptr) continue;
        const QString at = place(list);
        for (std::uint32_t row = 0; row < rows->rowCount(); ++row)
            for (std::uint32_t element = 0; element < rows->elementCount(row); ++element) {
                if (rows->elementType(row, element) != 0) continue;
                const QString text = rows->labelTextStyle(row, element).text;
                if (text.isEmpty()) continue;
                const QSize box = rows->elementRect(row, element).size();
                const QRect ink = list->elementTextArea(row, element);
                const QString edges = CutEdges(ink, box);
                if (!edges.isEmpty())
                    cut.emplace(at + QStringLiteral("[%1]/%2 \"%3\"").arg(row).arg(rows->elementId(row, element), text),
                                QStringLiteral("drawn over %1,%2 %3 x %4 of its %5 x %6, cut at the %7")
                                    .arg(ink.x())
                                    .arg(ink.y())
                                    .arg(ink.width())
                                    .arg(ink.height())
                                    .arg(box.width())
                                    .arg(box.height())
                                    .arg(edges));
            }
    }
    return cut;
}

// Every screen of the sample's id maps, shown alone on its display, in every
// display language the program serves: no text of a label, of a label's
// selector state or of a list row's label element is cut by its box, as the
// renderer draws it (its font, its wrapping, its alignment and direction).
// The climate chooses the air direction, so that the climate strip's "AUTO"
// is drawn too; the faulty screen (6999) is wrong on purpose.
TEST_F(SampleLanguagesEndToEnd, EveryTextFitsItsBoxInEveryServedLanguage) {
    talvo::test::QtMessageCapture quiet;
    const auto airDirection = IndAirDstFL.value();
    IndAirDstFL.set(static_cast<vz::inc::vdata::IndAirDstFL>(1));
    settleAll();
    ASSERT_TRUE(startWalk());
    // What is cut -> the screens and languages it is cut in.
    std::map<QString, std::map<int, std::set<std::uint32_t>>> faults;
    const std::map<int, QString> screens = talvo::test::MappedScreens();
    ASSERT_GT(screens.size(), 200u);
    for (const auto& [id, on] : screens) {
        if (id == 6999) continue;
        QWidget* display = on == QLatin1String("hud") ? hud : center;
        walk.show(id, display);
        RhmiWidget::Screen* screen = walk.shown(id, display);
        if (screen != nullptr) {
            for (std::uint32_t language : SupportedDisplayLanguages()) {
                chooseLanguage(static_cast<std::uint8_t>(language));
                for (const auto& [where, what] : CutTexts(screen))
                    faults[where + QStringLiteral(": ") + what][id].insert(language);
            }
            chooseLanguage(0);
        }
        walk.hide(id);
    }
    IndAirDstFL.set(airDirection);
    settleAll();
    QStringList lines;
    for (const auto& [what, where] : faults) {
        QStringList at;
        for (const auto& [id, languages] : where) {
            QStringList names;
            for (std::uint32_t language : languages) names << QString::number(language);
            at << QStringLiteral("%1 (languages %2)").arg(id).arg(names.join(QLatin1Char(',')));
        }
        lines << QStringLiteral("%1 on %2").arg(what, at.join(QStringLiteral(", ")));
    }
    EXPECT_TRUE(lines.isEmpty()) << lines.size() << " texts cut by their boxes:\n"
                                 << lines.mid(0, 300).join(QLatin1Char('\n')).toStdString();
}

// Every screen of the sample's id maps, shown alone on its display, laid out
// in Arabic and in Hebrew as in English: a word that lies inside a button, a
// card or a picture in English lies inside it there too (none stands beside
// its empty button), and a label beside a radio button or a check box in
// English stands beside the same one there, nearer to it than to any other.
TEST_F(SampleLanguagesEndToEnd, ArabicAndHebrewKeepEveryWordInItsControlAndEachLabelBesideItsOwn) {
    talvo::test::QtMessageCapture quiet;
    ASSERT_TRUE(startWalk());
    constexpr int kBeside = talvo::test::kOptionLabelGap;
    QStringList faults;
    const std::map<int, QString> screens = talvo::test::MappedScreens();
    ASSERT_GT(screens.size(), 200u);
    for (const auto& [id, on] : screens) {
        if (id == 6999) continue;  // wrong on purpose
        QWidget* display = on == QLatin1String("hud") ? hud : center;
        walk.show(id, display);
        RhmiWidget::Screen* screen = walk.shown(id, display);
        if (screen == nullptr) {
            walk.hide(id);
            continue;
        }
        const DrawnLayout english = LayoutOf(screen, display);
        for (const std::uint8_t language : {std::uint8_t{13}, std::uint8_t{42}}) {
            chooseLanguage(language);
            const DrawnLayout shown = LayoutOf(screen, display);
            const auto fault = [&](const QString& place, const QString& text, const QString& what) {
                faults << QStringLiteral("%1 in language %2: %3 \"%4\" %5").arg(id).arg(language).arg(place, text, what);
            };
            for (const auto& [place, word] : english.words) {
                const auto there = shown.words.find(place);
                if (there == shown.words.end()) continue;
                const auto& [text, ink] = there->second;
                for (const auto& [box, rect] : english.boxes) {
                    if (!rect.contains(word.second)) continue;
                    const auto now = shown.boxes.find(box);
                    if (now != shown.boxes.end() && !now->second.contains(ink))
                        fault(place, text,
                              QStringLiteral("drawn at %1 outside %2 at %3").arg(Where(ink), box, Where(now->second)));
                }
                const QString own = OptionOf(english, word.second, kBeside);
                const auto ownThere = shown.options.find(own);
                if (own.isEmpty() || ownThere == shown.options.end()) continue;
                const auto nearest = NearestOption(shown, ink);
                if (!Beside(ink, ownThere->second, kBeside) || nearest.first != own)
                    fault(place, text,
                          QStringLiteral("drawn at %1 is %2 px from its %3, nearest %4 (%5 px)")
                              .arg(Where(ink))
                              .arg(Gap(ink, ownThere->second))
                              .arg(own, nearest.first)
                              .arg(nearest.second));
            }
        }
        chooseLanguage(0);
        walk.hide(id);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n"
                                  << faults.mid(0, 200).join(QLatin1Char('\n')).toStdString();
}

}  // namespace
