#pragma once
// The project's language-string files: one XML file of "string" and
// "plurals" elements per language, found through "LanguageInputs.ini" and
// the language and region in the name of the folder that holds it.

#include <memory>

#include <QMap>
#include <QMultiMap>
#include <QSettings>
#include <QString>
#include <QXmlStreamReader>

namespace vz_xml {
class Configuration;
}

namespace vzxml {

using TextTable = QMap<QString, QString>;

// The tables of one language.
struct LanguageStringMaps {
    // String id to text. A second definition is added in front of the first,
    // so a look-up (value()) finds the newest.
    QMultiMap<QString, QString> defaults;
    // Plural id to (quantity keyword to text).
    QMap<QString, TextTable> plurals;
    // Theme name to (string id to text): after loading, the text of the
    // referenced id.
    QMap<QString, TextTable> themes;

    bool isEmpty() const { return defaults.isEmpty() && plurals.isEmpty() && themes.isEmpty(); }
};

// Language id to language key (for example 0 to "Language_en_US").
using LanguageMap = QMap<qint32, QString>;

std::unique_ptr<QSettings> OpenLanguageInputs(const QString& directory);
LanguageMap ReadLanguageInputs(QSettings& settings);

// The language key of a folder named like "strings-en-rUS" ("Language_en_US");
// empty when the name has fewer than three parts.
QString LanguageKeyOfDirectory(const QString& directoryName);

class LanguageStringLoader {
public:
    explicit LanguageStringLoader(std::shared_ptr<const vz_xml::Configuration> configuration);

    // The tables of the first file whose folder carries the language's key;
    // empty tables when there is none.
    LanguageStringMaps LoadLanguageStrings(qint32 languageId) const;

private:
    std::shared_ptr<const vz_xml::Configuration> mConfiguration;
};

LanguageStringMaps ParseLanguageStringsFile(const QString& path);

// What one file's reading needs while it runs.
struct LanguageParseContext {
    QXmlStreamReader& reader;
    QString path;
    LanguageStringMaps& maps;
    // Every id met in this file with its text (plural ids with an empty one).
    QMultiMap<QString, QString> ids;
};

// From the reader's position to the end of the document (or its first error).
void ParseLanguageStringsXml(LanguageParseContext& context);

// The stored form of a "string" or "item" text (already simplified).
QString UnescapeStringValue(const QString& text);
// The fixed sequence of replacements of resource texts.
QString UnescapeResourceText(const QString& text);

}  // namespace vzxml
