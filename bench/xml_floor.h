#pragma once
// The floor of any reader of XML files: open each file and visit every token
// with a bare QXmlStreamReader. Returns the number of tokens visited.

#include <QDirIterator>
#include <QFile>
#include <QStringList>
#include <QXmlStreamReader>

inline long VisitXmlTokens(const QStringList& files) {
    long tokens = 0;
    for (const QString& path : files) {
        QFile file(path);
        file.open(QIODevice::ReadOnly | QIODevice::Text);
        QXmlStreamReader reader(&file);
        while (!reader.atEnd()) {
            reader.readNext();
            ++tokens;
        }
    }
    return tokens;
}

// The XML files under each of the folders of the directory, at any depth.
inline QStringList XmlFilesUnder(const QString& directory, const QStringList& folders) {
    QStringList files;
    for (const QString& folder : folders) {
        QDirIterator it(directory + QLatin1Char('/') + folder, {QStringLiteral("*.xml")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) files << it.next();
    }
    return files;
}
