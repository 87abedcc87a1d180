#pragma once
// Replacing a file's content atomically: the bytes go to a temporary file of
// a unique name in the same folder (created exclusively, so it never follows
// a symbolic link or meets another writer's file), which is synced and
// renamed over the file; the folder is synced after the rename. A failed or
// interrupted write leaves the previous file as it was, and two writers of
// one file each leave a whole file.

#include <chrono>
#include <string>

enum class AtomicWriteResult {
    Written,
    CannotCreate,  // the temporary file could not be made (no such folder, no rights)
    WriteFailed,   // writing, syncing or renaming failed; the file is unchanged
};

// `error`, when given, receives the system's text of a failure. The writer
// holds a lock on its temporary file while it lives.
AtomicWriteResult WriteFileAtomically(const std::string& path, const std::string& content,
                                      std::string* error = nullptr);

// Removes the temporary files that writers of `path` left behind when they
// were killed: files named as WriteFileAtomically names them, last changed
// more than `age` ago and with no writer holding them. Answers how many.
int RemoveStaleTempFiles(const std::string& path, std::chrono::seconds age = std::chrono::seconds(60));
