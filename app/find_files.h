#pragma once
// Recursive listing of the files under a directory that match name filters.

#include <QString>
#include <QStringList>

// Paths of the entries under `directory` whose names match one of the
// patterns: those of the directory itself first, then those of each
// subdirectory, depth first, in the order the file system lists them.
// Directory links are not followed and no directory is searched twice. A
// missing or unreadable directory contributes nothing. With `specialFiles`,
// FIFOs, sockets and devices whose names match are listed too, for a reader
// that refuses them by name instead of passing over them unseen.
QStringList FindFilesRecursive(const QString& directory, const QStringList& patterns, bool specialFiles = false);
