#include "app/find_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

// The listing reads each directory once with readdir and looks at an entry's
// inode only where the directory does not say its type (or it is a link),
// where QDir looked at every one: the calibration table lists its folder at
// every value it reads for the first time. The rules are QDir's default
// filter's: hidden names left out, name patterns as wildcards matched without
// regard to case, directories that match listed too, links listed as what
// they point to, and the rest (FIFOs, sockets, devices, broken links) only
// with `specialFiles`.

namespace {

enum class Kind { File, Directory, Special };

struct Entry {
    std::string name;
    Kind kind = Kind::Special;
    bool realDirectory = false;  // a directory, not a link to one
};

Kind KindOf(mode_t mode) {
    if (S_ISREG(mode)) return Kind::File;
    if (S_ISDIR(mode)) return Kind::Directory;
    return Kind::Special;
}

// The entries of `path` other than "." and "..", in the order the file system
// gives them; nothing when it cannot be opened.
std::vector<Entry> ReadEntries(const std::string& path) {
    std::vector<Entry> entries;
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return entries;
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return entries;
    }
    while (const dirent* item = ::readdir(dir)) {
        const std::string name = item->d_name;
        if (name == "." || name == "..") continue;
        Entry entry{name};
        unsigned char type = item->d_type;
        if (type == DT_UNKNOWN) {
            struct stat status {};
            if (::fstatat(::dirfd(dir), item->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
            type = S_ISLNK(status.st_mode)   ? DT_LNK
                   : S_ISDIR(status.st_mode) ? DT_DIR
                   : S_ISREG(status.st_mode) ? DT_REG
                                             : DT_FIFO;
        }
        if (type == DT_LNK) {
            struct stat target {};
            const bool resolves = ::fstatat(::dirfd(dir), item->d_name, &target, 0) == 0;
            entry.kind = resolves ? KindOf(target.st_mode) : Kind::Special;
        } else {
            entry.kind = type == DT_REG ? Kind::File : type == DT_DIR ? Kind::Directory : Kind::Special;
            entry.realDirectory = type == DT_DIR;
        }
        entries.push_back(std::move(entry));
    }
    ::closedir(dir);
    return entries;
}

bool Matches(const std::vector<std::string>& patterns, const std::string& name) {
    for (const std::string& pattern : patterns)
        if (::fnmatch(pattern.c_str(), name.c_str(), FNM_NOESCAPE | FNM_CASEFOLD) == 0) return true;
    return false;
}

void FindFilesInto(const QString& directory, const std::vector<std::string>& patterns, bool specialFiles,
                   QSet<QString>& visited, QStringList& result) {
    const QString canonical = QFileInfo(directory).canonicalFilePath();
    if (!canonical.isEmpty()) {
        if (visited.contains(canonical)) return;
        visited.insert(canonical);
    }
    const std::vector<Entry> entries = ReadEntries(QFile::encodeName(directory).toStdString());
    const QString prefix = directory + QLatin1Char('/');
    std::vector<const Entry*> subdirectories;
    for (const Entry& entry : entries) {
        if (entry.name.front() == '.') continue;  // hidden
        if (entry.realDirectory) subdirectories.push_back(&entry);
        if (entry.kind == Kind::Special && !specialFiles) continue;
        if (Matches(patterns, entry.name)) result.append(prefix + QFile::decodeName(entry.name.c_str()));
    }
    for (const Entry* sub : subdirectories)
        FindFilesInto(prefix + QFile::decodeName(sub->name.c_str()), patterns, specialFiles, visited, result);
}

}  // namespace

QStringList FindFilesRecursive(const QString& directory, const QStringList& patterns, bool specialFiles) {
    std::vector<std::string> wildcards;
    for (const QString& pattern : patterns) wildcards.push_back(QFile::encodeName(pattern).toStdString());
    QSet<QString> visited;
    QStringList result;
    FindFilesInto(QDir(directory).path(), wildcards, specialFiles, visited, result);
    return result;
}
