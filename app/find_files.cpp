#include "app/find_files.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

void FindFilesInto(const QString& directory, const QStringList& patterns, bool specialFiles, QSet<QString>& visited,
                   QStringList& result) {
    QDir dir(directory);
    const QString canonical = QFileInfo(dir.path()).canonicalFilePath();
    if (!canonical.isEmpty()) {
        if (visited.contains(canonical)) return;
        visited.insert(canonical);
    }

    const QStringList subdirectories =
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Unsorted);
    dir.setNameFilters(patterns);
    const QStringList matches =
        dir.entryList(specialFiles ? dir.filter() | QDir::System : dir.filter(), QDir::Unsorted);

    const QString prefix = dir.path() + QLatin1Char('/');
    for (const QString& entry : matches) result.append(prefix + entry);
    for (const QString& sub : subdirectories) FindFilesInto(prefix + sub, patterns, specialFiles, visited, result);
}

}  // namespace

QStringList FindFilesRecursive(const QString& directory, const QStringList& patterns, bool specialFiles) {
    QSet<QString> visited;
    QStringList result;
    FindFilesInto(directory, patterns, specialFiles, visited, result);
    return result;
}
