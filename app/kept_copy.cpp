#include "app/kept_copy.h"

#include <algorithm>
#include <cctype>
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
// cannot be read).
std::string ContentOf(const std::string& path, FileRead* state = nullptr) {
    std::string content;
    const FileRead read = ReadRegularFile(path, content);
    if (state) *state = read;
    return read == FileRead::Ok ? content : std::string();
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

bool KeepCopyBeforeWrite(const std::string& path, const plix::Logger& log, std::string* error) {
    Notes& notes = NotesOfFiles();
    const std::string absolute = Absolute(path);
    std::lock_guard<std::mutex> hold(notes.lock);
    const auto noted = notes.paths.find(absolute);
    if (noted == notes.paths.end()) return true;
    const KeptCopy copy = KeepCopyOf(path);
    if (copy.kept == KeptCopy::Kept::Failed) {
        const std::string why = "no copy of the file as it was read could be kept, as " + copy.error;
        log.log(absolute + ": " + why + ", so it is left as it is");
        if (error) *error = why;
        return false;
    }
    notes.paths.erase(noted);
    if (copy.kept == KeptCopy::Kept::ThisFile)
        log.log(absolute + ": the file as it was read is kept in " + copy.copy + " before it is written anew" +
                (copy.earlierMovedTo.empty() ? std::string()
                                             : " (an earlier copy is now in " + copy.earlierMovedTo + ")"));
    return true;
}

KeptCopy KeepCopyOf(const std::string& path) {
    KeptCopy result;
    const std::string copyFile = path + ".bak";
    const std::string content = ContentOf(path);
    FileRead copyRead = FileRead::Missing;
    const std::string earlier = ContentOf(copyFile, &copyRead);

    if (!HoldsData(content)) {
        // Nothing to keep: an earlier copy stays where it is, untouched.
        if (copyRead != FileRead::Missing) result.copy = Absolute(copyFile);
        return result;
    }
    if (copyRead == FileRead::Ok && earlier == content) {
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
