#include "app/kept_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

#include "app/atomic_file.h"
#include "app/log.h"
#include "app/regular_file.h"

namespace {

namespace fs = std::filesystem;

bool HoldsData(const std::string& content) {
    return std::any_of(content.begin(), content.end(),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)) == 0; });
}

std::string Absolute(const std::string& path) {
    std::error_code ignored;
    const fs::path absolute = fs::absolute(path, ignored);
    return absolute.empty() ? path : absolute.lexically_normal().string();
}

// The content of a regular file, or nothing when there is none (or it
// cannot be read, why in `error`).
std::string ContentOf(const std::string& path, FileRead* state = nullptr, std::string* error = nullptr) {
    std::string content;
    const FileRead read = ReadRegularFile(path, content, error);
    if (state) *state = read;
    return read == FileRead::Ok ? content : std::string();
}

// Whether a regular file (or a link to one) lies at `path`: something that
// may hold what the person stored. A folder, a FIFO or a device holds none.
bool RegularFileAt(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// Whether the regular file at `path` cannot be read: it cannot be opened (no
// read right) or its first read fails. Only its first bytes are read.
bool CannotBeRead(const std::string& path) {
    if (!RegularFileAt(path)) return false;
    FileRead state = FileRead::Ok;
    const int fd = OpenRegularFile(path, &state);
    if (fd < 0) return state == FileRead::Unreadable;
    char bytes[4096];
    ssize_t got = 0;
    do {
        got = ::read(fd, bytes, sizeof bytes);
    } while (got < 0 && errno == EINTR);
    ::close(fd);
    return got < 0;
}

// Whether the two names are one file (a link kept under the second name).
bool SameFile(const std::string& first, const std::string& second) {
    struct stat a {};
    struct stat b {};
    return ::lstat(first.c_str(), &a) == 0 && ::lstat(second.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

// The files noted as not read whole, by absolute path. The lock is held
// while a copy is kept, so that no other writer of the file replaces it
// meanwhile.
struct Notes {
    std::mutex lock;
    std::set<std::string> paths;
};

Notes& NotesOfFiles() {
    static auto* notes = new Notes();
    return *notes;
}

}  // namespace

void NoteNotReadWhole(const std::string& path) {
    Notes& notes = NotesOfFiles();
    std::lock_guard<std::mutex> hold(notes.lock);
    notes.paths.insert(Absolute(path));
}

void NoteReadWhole(const std::string& path) {
    Notes& notes = NotesOfFiles();
    std::lock_guard<std::mutex> hold(notes.lock);
    notes.paths.erase(Absolute(path));
}

bool KeepCopyBeforeWrite(const std::string& path, const plix::Logger& log, std::string* error, FileChange change) {
    Notes& notes = NotesOfFiles();
    const std::string absolute = Absolute(path);
    std::lock_guard<std::mutex> hold(notes.lock);
    const auto noted = notes.paths.find(absolute);
    // A file that cannot be read is kept whether its reader noted it or not:
    // the store may never have read it (a reset before its screen was shown).
    if (noted == notes.paths.end() && !CannotBeRead(path)) return true;
    const KeptCopy copy = KeepCopyOf(path);
    if (copy.kept == KeptCopy::Kept::Failed) {
        const std::string why =
            copy.unreadable.empty()
                ? "no copy of the file as it was read could be kept, as " + copy.error
                : "it cannot be read (" + copy.unreadable + ") and it could not be kept as it is, as " + copy.error;
        log.log(absolute + ": " + why + ", so it is left as it is");
        if (error) *error = why;
        notes.paths.insert(absolute);
        return false;
    }
    if (noted != notes.paths.end()) notes.paths.erase(noted);
    if (copy.kept == KeptCopy::Kept::ThisFile) {
        const std::string next = change == FileChange::Write ? " before it is written anew" : " before it is deleted";
        const std::string earlier =
            copy.earlierMovedTo.empty() ? std::string() : " (an earlier copy is now in " + copy.earlierMovedTo + ")";
        if (copy.unreadable.empty())
            log.log(absolute + ": the file as it was read is kept in " + copy.copy + next + earlier);
        else
            log.log(absolute + " cannot be read (" + copy.unreadable + "): the file is kept as it is in " + copy.copy +
                    next + earlier);
    }
    return true;
}

KeptCopy KeepCopyOf(const std::string& path) {
    KeptCopy result;
    const std::string copyFile = path + ".bak";
    FileRead read = FileRead::Missing;
    std::string readError;
    const std::string content = ContentOf(path, &read, &readError);
    // A regular file that cannot be read is kept as it is, under the copy's
    // name: what it holds is not known, so nothing of it may be passed over.
    const bool unreadable = read == FileRead::Unreadable && RegularFileAt(path);
    if (unreadable) result.unreadable = readError;
    FileRead copyRead = FileRead::Missing;
    const std::string earlier = ContentOf(copyFile, &copyRead);

    if (!unreadable && !HoldsData(content)) {
        // Nothing to keep: an earlier copy stays where it is, untouched.
        if (copyRead != FileRead::Missing) result.copy = Absolute(copyFile);
        return result;
    }
    if (unreadable ? SameFile(path, copyFile) : copyRead == FileRead::Ok && earlier == content) {
        result.kept = KeptCopy::Kept::ThisFile;
        result.copy = Absolute(copyFile);
        return result;
    }
    std::error_code failure;
    if (copyRead != FileRead::Missing && (copyRead != FileRead::Ok || HoldsData(earlier))) {
        // An earlier copy with data (or something that is no file) makes
        // room under the first free number.
        for (int n = 1;; ++n) {
            const std::string aside = copyFile + "." + std::to_string(n);
            if (fs::exists(fs::symlink_status(aside, failure))) continue;
            fs::rename(copyFile, aside, failure);
            if (failure) {
                result.kept = KeptCopy::Kept::Failed;
                result.error = "the copy kept in " + Absolute(copyFile) + " cannot be moved aside (" +
                               failure.message() + ")";
                return result;
            }
            result.earlierMovedTo = Absolute(aside);
            break;
        }
    }
    if (unreadable) {
        // An earlier copy without data (an empty file, a link to nothing)
        // gives way to the second name.
        if (fs::exists(fs::symlink_status(copyFile, failure))) fs::remove(copyFile, failure);
        if (::link(path.c_str(), copyFile.c_str()) != 0) {
            result.kept = KeptCopy::Kept::Failed;
            result.error = Absolute(copyFile) + " cannot be made (" + std::strerror(errno) + ")";
            return result;
        }
        result.kept = KeptCopy::Kept::ThisFile;
        result.copy = Absolute(copyFile);
        return result;
    }
    std::string error;
    if (WriteFileAtomically(copyFile, content, &error) != AtomicWriteResult::Written) {
        result.kept = KeptCopy::Kept::Failed;
        result.error = Absolute(copyFile) + " cannot be written (" + error + ")";
        return result;
    }
    result.kept = KeptCopy::Kept::ThisFile;
    result.copy = Absolute(copyFile);
    return result;
}
