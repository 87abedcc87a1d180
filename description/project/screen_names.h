#pragma once
// The screen-name table of the code-generator parameters: screen id text to
// lower-cased screen name.

#include <QHash>
#include <QIODevice>
#include <QString>

namespace vz_xml {

// Empty when the file does not exist or cannot be opened (reported as a critical issue).
QHash<QString, QString> OpenScreenNameToScreenIdFile(const QString& path);

// A document that ends in an error is named when its path is given.
QHash<QString, QString> ParseScreenNameToScreenIdFile(QIODevice& device, const QString& path = QString());

}  // namespace vz_xml
