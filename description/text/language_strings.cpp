/*
 * Builds the string tables of one language from the project's XML files. LoadLanguageStrings turns
 * a language id into a key through the ini file, picks the first file whose folder name yields
 * that key, and has ParseLanguageStringsFile fill the tables. The element readers share one
 * LanguageParseContext, which carries the reader position and the ids met so far. Theme entries
 * hold the id of another string until LoadLanguageStrings replaces it with that string's text.
 */
#include "description/text/language_strings.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/regular_file.h"
#include "description/project/configuration.h"
#include "description/project/side_files.h"
#include "description/project/xml_loop.h"
#include "widgets/critical_issue.h"

namespace vzxml {

namespace {

void ReportDuplicate(const LanguageParseContext& c, const QString& id, const QString& text) {
    const QString different =
        c.ids.value(id) != text ? QStringLiteral("with different values") : QString();
    qCritical().noquote() << QStringLiteral("Duplicate string id ->%1<-, %2 at Line:%3, File:%4")
                                 .arg(id, different, QString::number(c.reader.lineNumber()), c.path);
}

void ReadString(LanguageParseContext& c) {
    const QXmlStreamAttributes attributes = c.reader.attributes();
    // The attributes are copied first because readElementText moves the reader to the end tag,
    // where they are gone. simplified() has to run before the unescaping, as it would turn the
    // line breaks and tabs made there back into spaces.
    const QString text = c.reader.readElementText().simplified();
    QString id;
    for (const QXmlStreamAttribute& attribute : attributes) {
        const QStringRef name = attribute.name();
        if (name == QLatin1String("name")) {
            id = attribute.value().toString();
            if (c.ids.contains(id)) ReportDuplicate(c, id, text);
            const QString value = UnescapeStringValue(text);
            c.ids.insert(id, value);
            c.maps.defaults.insert(id, value);
        } else if (name == QLatin1String("theme")) {
            const QStringList parts = attribute.value().toString().split(QLatin1Char(':'));
            if (parts.size() < 2) continue;
            // For a string named "title" with the theme "dark:title_dark", themes["dark"]["title"]
            // becomes "title_dark", still an id and not a text.
            c.maps.themes[parts[0]].insert(id, parts[1]);
        }
    }
}

void ReadPlurals(LanguageParseContext& c) {
    QXmlStreamReader& r = c.reader;
    const QString id = r.attributes().value(QLatin1String("name")).toString();
    TextTable forms;
    while (!r.atEnd() && !r.hasError()) {
        r.readNext();
        if (r.isEndElement() && r.name() == QLatin1String("plurals")) break;
        if (!r.isStartElement() || r.name() != QLatin1String("item")) continue;
        const QString keyword = r.attributes().value(QLatin1String("quantity")).toString();
        forms.insert(keyword, UnescapeStringValue(r.readElementText().simplified()));
        // Stored again after each item, so an element without items leaves no entry, and one cut
        // short by an XML error keeps the forms read so far. A later element with the same id
        // replaces the table.
        c.maps.plurals.insert(id, forms);
    }
    if (c.ids.contains(id))
        qCritical().noquote() << QStringLiteral("Duplicate string id ->%1<-, File:%2").arg(id, c.path);
    // Registered after the check above, which would otherwise report every id. The entry makes a
    // later string of the same id count as a duplicate.
    c.ids.insert(id, QString());
}

}  // namespace

std::unique_ptr<QSettings> OpenLanguageInputs(const QString& directory) {
    return vz_xml::OpenProjectIni(directory + QLatin1String("/LanguageInputs.ini"));
}

LanguageMap ReadLanguageInputs(QSettings& settings) {
    LanguageMap map;
    settings.beginGroup(QStringLiteral("LanguageInputs"));
    const QStringList keys = settings.childKeys();
    // The ini file maps key to number, and this reverses it: Language_en_US=0 is stored as 0 to
    // "Language_en_US". If two keys share a number, the later one in childKeys() wins.
    for (const QString& key : keys) map.insert(settings.value(key).toString().toInt(), key);
    settings.endGroup();
    return map;
}

QString LanguageKeyOfDirectory(const QString& directoryName) {
    const QStringList parts = directoryName.split(QLatin1Char('-'));
    // For example, "values-fr-rCA" splits into "values", "fr" and "rCA"; without its "r" the last
    // part is "CA", which gives "Language_fr_CA".
    if (parts.size() < 3) return QString();
    QString region = parts[2];
    region.remove(QLatin1Char('r'));
    return QStringLiteral("Language_%1_%2").arg(parts[1], region.toUpper());
}

LanguageStringLoader::LanguageStringLoader(std::shared_ptr<const vz_xml::Configuration> configuration)
    : mConfiguration(std::move(configuration)) {}

LanguageStringMaps LanguageStringLoader::LoadLanguageStrings(qint32 languageId) const {
    if (!mConfiguration) return {};
    const QDir stringDir(mConfiguration->stringDirPath());
    if (!stringDir.exists()) return {};
    const QString key = ReadLanguageInputs(*OpenLanguageInputs(mConfiguration->languageInputsPath())).value(languageId);
    if (key.isEmpty()) return {};
    const QStringList files = ListFilesCached(stringDir, {QStringLiteral("*.xml")});
    for (const QString& file : files) {
        if (LanguageKeyOfDirectory(QFileInfo(file).dir().dirName()) != key) continue;
        LanguageStringMaps maps = ParseLanguageStringsFile(file);
        // Resolving waits until the whole file is parsed, because an override may name a string
        // defined further down. An id without a default becomes an empty text.
        for (TextTable& overrides : maps.themes)
            for (auto it = overrides.begin(); it != overrides.end(); ++it) it.value() = maps.defaults.value(it.value());
        return maps;
    }
    return {};
}

LanguageStringMaps ParseLanguageStringsFile(const QString& path) {
    LanguageStringMaps maps;
    QFile file(path);
    if (OpenRegularQFile(file, path, QIODevice::ReadOnly | QIODevice::Text) != FileRead::Ok) {
        qCritical().noquote() << "Failed to open file for reading" << path;
        return maps;
    }
    qInfo().noquote() << "Loading Strings" << path;
    QXmlStreamReader reader(&file);
    LanguageParseContext context{reader, path, maps, {}};
    while (!reader.atEnd() && !reader.hasError()) {
        reader.readNext();
        // ParseLanguageStringsXml reads on to the end of the document, so this loop ends after the
        // first resources element.
        if (reader.isStartElement() && reader.name() == QLatin1String("resources")) ParseLanguageStringsXml(context);
    }
    vz_xml::ReportDocumentError(reader, path);
    return maps;
}

void ParseLanguageStringsXml(LanguageParseContext& context) {
    QXmlStreamReader& r = context.reader;
    while (!r.atEnd() && !r.hasError()) {
        r.readNext();
        if (!r.isStartElement()) continue;
        if (r.name() == QLatin1String("string")) ReadString(context);
        else if (r.name() == QLatin1String("plurals")) ReadPlurals(context);
    }
}

QString UnescapeStringValue(const QString& text) {
    QString result = UnescapeResourceText(text);
    // When the original text holds a double quote, the backslashes still left are dropped: say
    // \"hi\" becomes say "hi".
    if (text.contains(QLatin1Char('"'))) result.remove(QLatin1Char('\\'));
    return result;
}

QString UnescapeResourceText(const QString& text) {
    static const struct {
        const char* from;
        const char* to;
    } kSteps[] = {
        {"\\@", "@"},   {"\\n", "\n"},  {"\\t", "\t"},   {"\\r", "\r"},    {"\\v", "\v"},
        {"\\?", "?"},   {"\\'", "'"},   {"\\`", "`"},    {"&amp;", "&"},   {"&lt;", "<"},
        {"&gt;", ">"},  {"\\^", "^"},   {"!.", "_mark_dot"}, {"?.", "_question_mark_dot"},
        {"@#=", "_at_hash_equal"},
    };
    QString result = text;
    // Each step works on the result of the one before, so the order matters: \?. first becomes ?.
    // and then _question_mark_dot.
    for (const auto& step : kSteps) result.replace(QLatin1String(step.from), QLatin1String(step.to));
    return result;
}

}  // namespace vzxml
