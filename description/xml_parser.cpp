/*
 * Supports the description readers with state and checks around an XmlParser. It gathers distinct
 * image URLs and font names in the order first met, answers configuration questions with a
 * fallback when no configuration is set, and reports file problems as critical issues.
 */
#include "description/xml_parser.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "app/regular_file.h"
#include "widgets/critical_issue.h"

namespace vzxml {

// Lists and sets must be emptied together: a URL left in the set would never be listed again.
void XmlParser::clearLists() {
    imageUrls.clear();
    fontNames.clear();
    mImageUrlSet.clear();
    mFontNameSet.clear();
}

void AddImageUrl(XmlParser& parser, const QString& url) {
    if (parser.mImageUrlSet.contains(url)) return;
    parser.mImageUrlSet.insert(url);
    parser.imageUrls.append(url);
}

void AddFontName(XmlParser& parser, const QString& name) {
    if (parser.mFontNameSet.contains(name)) return;
    parser.mFontNameSet.insert(name);
    parser.fontNames.append(name);
}

bool MergeEnabled(const XmlParser& parser, const QString& text) {
    if (parser.configuration) return parser.configuration->isMergeEnabled(text);
    // Without a configuration only the exact text "false" disables merging; "False" and empty text
    // leave it on.
    return text != QLatin1String("false");
}

QString ConfiguredUserInput(const XmlParser& parser, const QString& input) {
    if (!parser.configuration) return input;
    // Input without a mapping is returned unchanged.
    return parser.configuration->userInputMap().value(input, input);
}

bool CheckFileOpen(QFile& file) {
    // Only a regular file is opened: a FIFO would wait for a writer for good.
    const QString path = file.fileName();
    switch (OpenRegularQFile(file, path, QIODevice::ReadOnly | QIODevice::Text)) {
    case FileRead::Ok:
        return true;
    case FileRead::Missing:
        ReportCriticalIssue(QStringLiteral("Aborting file Open"), QStringLiteral("File does not exsit \"%1\"").arg(path));
        return false;
    case FileRead::Unreadable:
        // Leaves the switch for the general failure report below; a missing file has its own
        // message.
        break;
    }
    ReportCriticalIssue(QStringLiteral("Unable To Open File"), QStringLiteral("Failed to open file %1").arg(path));
    return false;
}

// Judges the file name alone: "Img/a.png" gives false, "img/A.png" is reported and gives true.
bool HasCapitalLetter(const QString& path) {
    static const QRegularExpression capital(QStringLiteral("^(?=.*[A-Z]).+$"));
    const QString fileName = QFileInfo(path).fileName();
    // The expression needs a capital letter; most names have none.
    bool any = false;
    // A cheap check for A to Z that spares most names the regular expression.
    for (const QChar c : fileName) any = any || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
    if (!any || !capital.match(fileName).hasMatch()) return false;
    ReportCriticalIssue(QStringLiteral("HasCapitalLetter"),
                        QStringLiteral("URL is having capital letters %1,").arg(path));
    return true;
}

}  // namespace vzxml
