#pragma once
// Replacing a file's content atomically: the bytes go to a temporary file of
// a unique name in the same folder (created exclusively, so it never follows
// a symbolic link or meets another writer's file), which is synced and
// renamed over the file; the folder is synced after the rename. A failed or
// interrupted write leaves the previous file as it was, and two writers of
// one file each leave a whole file.

#include <string>

enum class AtomicWriteResult {
    Written,
    CannotCreate,  // the temporary file could not be made (no such folder, no rights)
    WriteFailed,   // writing, syncing or renaming failed; the file is unchanged
};

// `error`, when given, receives the system's text of a failure.
AtomicWriteResult WriteFileAtomically(const std::string& path, const std::string& content,
                                      std::string* error = nullptr);
