/*
 * Writes and deletes the files of the stores and remembers those whose last attempt failed. Both
 * operations have a copy kept first, touch the file only when that succeeded, and report the
 * outcome to one process-wide list. A success removes the file's entry there, a failure adds or
 * rewrites it. The list has its own mutex, which is not held during the file work.
 */
#include "app/store_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <utility>

#include "app/atomic_file.h"
#include "app/kept_copy.h"
#include "app/log.h"

namespace {

namespace fs = std::filesystem;

// Gives one key per file: "a.txt" and "./a.txt" become the same absolute path, so a later success
// finds the earlier failure. The path is normalised as text only; links are not followed.
std::string StorePath(const std::string& path) {
    std::error_code ignored;
    const fs::path absolute = fs::absolute(path, ignored);
    return absolute.empty() ? path : absolute.lexically_normal().string();
}

// The stores not saved, by absolute path, in the order they failed.
struct NotSaved {
    std::mutex lock;
    std::vector<std::pair<std::string, std::string>> stores;  // absolute path, line
};

// Allocated once and never deleted, so that a store written during static destruction still finds
// the list.
NotSaved& StoresNotSavedList() {
    static auto* list = new NotSaved();
    return *list;
}

void Record(const std::string& path, const std::string* failure) {
    NotSaved& list = StoresNotSavedList();
    const std::string absolute = StorePath(path);
    std::lock_guard<std::mutex> hold(list.lock);
    for (auto it = list.stores.begin(); it != list.stores.end(); ++it) {
        if (it->first != absolute) continue;
        // A repeated failure replaces the line in place, so the store keeps the position of its
        // first failure.
        if (failure)
            it->second = *failure;
        else
            list.stores.erase(it);
        return;
    }
    if (failure) list.stores.emplace_back(absolute, *failure);
}

bool FolderMissing(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    std::error_code ignored;
    // A bare file name has no parent part and belongs in the working directory, so it never counts
    // as a missing folder.
    return !parent.empty() && !fs::is_directory(parent, ignored);
}

}  // namespace

StoreWrite WriteStoreFile(const std::string& path, const std::string& content, const plix::Logger& log,
                          std::string* error) {
    std::string why;
    StoreWrite result = StoreWrite::Failed;
    if (KeepCopyBeforeWrite(path, log, &why)) {
        switch (WriteFileAtomically(path, content, &why)) {
        case AtomicWriteResult::Written:
            result = StoreWrite::Written;
            break;
        case AtomicWriteResult::CannotCreate:
            result = FolderMissing(path) ? StoreWrite::NoFolder : StoreWrite::Failed;
            break;
        case AtomicWriteResult::WriteFailed:
            break;
        }
    }
    if (result == StoreWrite::Written) {
        Record(path, nullptr);
        return result;
    }
    const std::string line = path + " cannot be written (" + why + ")";
    Record(path, &line);
    if (error) *error = why;
    return result;
}

bool RemoveStoreFile(const std::string& path, const plix::Logger& log, std::string* error) {
    std::string why;
    if (KeepCopyBeforeWrite(path, log, &why, FileChange::Removal)) {
        // A file already gone (ENOENT) counts as reset, which also clears an earlier failure.
        if (std::remove(path.c_str()) == 0 || errno == ENOENT) {
            Record(path, nullptr);
            return true;
        }
        why = std::strerror(errno);
    }
    const std::string line = path + " cannot be reset (" + why + ")";
    Record(path, &line);
    if (error) *error = why;
    return false;
}

std::vector<std::string> StoresNotSaved() {
    NotSaved& list = StoresNotSavedList();
    std::lock_guard<std::mutex> hold(list.lock);
    std::vector<std::string> lines;
    for (const auto& store : list.stores) lines.push_back(store.second);
    return lines;
}
