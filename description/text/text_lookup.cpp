/*
 * Keeps the loaded language strings in one process-wide state object and answers text queries from
 * it. Strings enter through LoadLanguage, which SelectLanguage and PluralTextById call when a
 * language is not yet stored. The look-ups try the current theme's overrides first, then the
 * language's defaults, then its plural entries, and give a null string when the language is not
 * stored. The configuration has to be set before SelectLanguage has any effect.
 */
#include "description/text/text_lookup.h"

#include <QDebug>
#include <QMap>
#include <QSet>

#include "description/project/configuration.h"
#include "widgets/resource_manager.h"

namespace vzxml {

namespace {

struct TextState {
    QMap<qint32, LanguageStringMaps> languageStore;
    QString currentTheme = QStringLiteral("Default");
    // Stays -1 until SelectLanguage succeeds in switching; with nothing stored under -1 the
    // look-ups give null strings.
    qint32 currentLanguage = -1;
    std::shared_ptr<const vz_xml::Configuration> configuration;
};

TextState& State() {
    static TextState state;
    return state;
}

// The pointer refers into the store itself, so use it at once and do not keep it across a
// LoadLanguage call.
const LanguageStringMaps* Language(qint32 id) {
    auto it = State().languageStore.constFind(id);
    return it == State().languageStore.cend() ? nullptr : &it.value();
}

// Both value() calls fall back to an empty result, so an unknown id or an entry without "zero"
// gives a null string.
QString ZeroForm(const LanguageStringMaps& maps, const QString& id) {
    return maps.plurals.value(id).value(QStringLiteral("zero"));
}

}  // namespace

void SetLanguageConfiguration(std::shared_ptr<const vz_xml::Configuration> configuration) {
    State().configuration = std::move(configuration);
}

// Look-ups follow the new theme at once, but tables built earlier by InitLanguageStrings are not
// rebuilt here.
void SetCurrentTheme(const QString& theme) { State().currentTheme = theme; }

qint32 CurrentLanguage() { return State().currentLanguage; }

bool SelectLanguage(qint32 languageId) {
    TextState& state = State();
    // Without a configuration there is nothing to load from, so the current language stays as it
    // was.
    if (!state.configuration) return true;
    if (!state.languageStore.contains(languageId)) LoadLanguage(languageId);
    if (!state.languageStore.contains(languageId))
        qDebug().noquote() << "No project strings for language" << languageId;
    // The language becomes current even when it has no strings. Nothing was stored for it then, so
    // selecting it again tries the load again.
    state.currentLanguage = languageId;
    return true;
}

void LoadLanguage(qint32 languageId) {
    LanguageStringMaps maps = LanguageStringLoader(State().configuration).LoadLanguageStrings(languageId);
    // An empty result leaves both an earlier entry of the store and the resource manager's table
    // untouched.
    if (maps.isEmpty()) return;
    // Must come before the next statement: InitLanguageStrings reads the strings back from the
    // store.
    State().languageStore.insert(languageId, std::move(maps));
    core_widget::ResourceManager::defaultManager()->setLanguageStrings(languageId, InitLanguageStrings(languageId));
}

TextTable InitLanguageStrings(qint32 languageId) {
    const LanguageStringMaps* maps = Language(languageId);
    if (!maps) return {};
    TextTable table;
    for (auto it = maps->defaults.cbegin(); it != maps->defaults.cend(); ++it)
        if (!table.contains(it.key())) table.insert(it.key(), it.value());  // the newest definition comes first
    const TextTable overrides = maps->themes.value(State().currentTheme);
    // Runs after the defaults so that a theme's text replaces the default of the same id.
    for (auto it = overrides.cbegin(); it != overrides.cend(); ++it) table.insert(it.key(), it.value());
    return table;
}

QString TextById(const QString& id) {
    const LanguageStringMaps* maps = Language(State().currentLanguage);
    if (!maps) return QString();
    const QString themed = maps->themes.value(State().currentTheme).value(id);
    // An empty override counts as missing here, and so does an empty default below; the search
    // then goes on to the next source.
    if (!themed.isEmpty()) return themed;
    const QString text = maps->defaults.value(id);
    if (!text.isEmpty()) return text;
    if (!maps->plurals.value(id).isEmpty()) return ZeroForm(*maps, id);
    return QString();
}

QString PluralTextById(const QString& id, qint32 languageId) {
    // Loads a language without making it current.
    if (!State().languageStore.contains(languageId)) LoadLanguage(languageId);
    const LanguageStringMaps* maps = Language(languageId);
    if (!maps) return QString();
    const QString themed = maps->themes.value(State().currentTheme).value(id);
    if (!themed.isEmpty()) return themed;
    // Tests for presence, not for content: an empty default ends the search here, where TextById
    // would go on to the plural entry.
    if (maps->defaults.contains(id)) return maps->defaults.value(id);
    if (maps->plurals.contains(id)) return ZeroForm(*maps, id);
    return QString();
}

QString PluralTextForCount(const QString& id, int count) {
    const LanguageStringMaps* maps = Language(State().currentLanguage);
    if (!maps) return QString();
    const QString themed = maps->themes.value(State().currentTheme).value(id);
    if (!themed.isEmpty()) return themed;
    if (maps->defaults.contains(id)) return maps->defaults.value(id);
    const TextTable items = maps->plurals.value(id);
    // Also guarantees that items.first() below has an element to return.
    if (items.isEmpty()) return QString();
    static const char* const kExact[] = {"zero", "one", "two"};
    // The range check keeps count inside kExact. With items "one" and "other", 1 gives "one",
    // while 0, 2, 5 and -1 give "other".
    if (count >= 0 && count <= 2) {
        auto exact = items.constFind(QLatin1String(kExact[count]));
        if (exact != items.cend()) return exact.value();
    }
    auto other = items.constFind(QStringLiteral("other"));
    return other != items.cend() ? other.value() : items.first();
}

QString ResolveTextId(const QString& text, const QString& id) {
    if (!text.isEmpty()) return text;
    if (id.startsWith(QLatin1String("dyn_"))) return QString();
    const QString found = TextById(id);
    // An id without text stays visible on screen: "ok_label" is shown as "<ok_label>".
    return found.isEmpty() ? QLatin1Char('<') + id + QLatin1Char('>') : found;
}

}  // namespace vzxml
