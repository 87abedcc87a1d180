/*
 * Turns a small XML table into a hash for looking up a screen's name by its id. The path function
 * opens the file and hands it to the device function, which uses a reader of its own and so shares
 * no state with other parsing. Failures are logged, and the caller still receives a hash, possibly
 * empty.
 */
#include "description/project/screen_names.h"

#include <QDebug>
#include <QFile>
#include <QXmlStreamReader>

#include "app/regular_file.h"
#include "description/project/xml_loop.h"

namespace vz_xml {

namespace {

void ReportIssue(const QString& issue, const QString& detail) {
    qCritical().noquote() << QStringLiteral("Critical Issue: %1 - %2").arg(issue, detail);
}

const QLatin1String kTableElement("screennametoscreenid");

}  // namespace

QHash<QString, QString> OpenScreenNameToScreenIdFile(const QString& path) {
    QFile file(path);
    const FileRead opened = OpenRegularQFile(file, path, QIODevice::ReadOnly | QIODevice::Text);
    if (opened == FileRead::Missing) {
        ReportIssue(QStringLiteral("Aborting file Open"), QStringLiteral("File does not exsit \"%1\"").arg(path));
        return {};
    }
    if (opened != FileRead::Ok) {
        ReportIssue(QStringLiteral("Unable To Open File"), QStringLiteral("Failed to open file %1").arg(path));
        return {};
    }
    return ParseScreenNameToScreenIdFile(file, path);
}

QHash<QString, QString> ParseScreenNameToScreenIdFile(QIODevice& device, const QString& path) {
    QHash<QString, QString> table;
    QXmlStreamReader reader(&device);
    ReadDocument(reader, [&](QXmlStreamReader& r) {
        // Lower-casing the tag makes the match ignore case, so kTableElement itself must stay in
        // lower case.
        if (r.name().toString().toLower() != kTableElement) return;
        while (NextToken(r)) {
            if (r.isEndElement() && r.name().toString().toLower() == kTableElement) break;
            if (!r.isStartElement()) continue;
            // Copied before the text is read, because that moves the reader off this tag.
            const QString name = r.name().toString().toLower();
            // The text is the key and the tag the value: a tag Main with text 7 is stored as "7"
            // to "main". If an id repeats, the later tag wins.
            table.insert(ReadTextValue(r), name);
        }
    });
    ReportDocumentError(reader, path);
    return table;
}

}  // namespace vz_xml
