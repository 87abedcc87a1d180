#pragma once
// Writing and deleting the files of the program's stores (the application
// store, the theme, the controls home's order, the head-up display, the
// reminders, the auxiliary switches, the garage-door remotes), one way for
// all of them:
// - before a file is written or deleted, the copy that app/kept_copy.h asks
//   for is kept (a file not read whole, or one that cannot be read); a file
//   of which no copy can be kept is left as it is, and the write fails;
// - a file is written atomically (app/atomic_file.h), so a failed write
//   leaves the previous file as it was;
// - a store whose last write or deletion failed stays among the stores not
//   saved until a later write or deletion of its file succeeds: the
//   power-off names them and ends with its own code (README, "Exit codes").
// Any thread.

#include <string>
#include <vector>

namespace plix {
class Logger;
}

enum class StoreWrite {
    Written,
    NoFolder,  // the folder the file belongs in is not there
    Failed,    // anything else: no rights, the disk full, a folder in the file's place, no copy kept
};

// Writes `content` as the file `path` of a store, as said above. `error`
// gets the reason of a failure ("Permission denied"); the copy's lines go
// under `log`, the failure's line is the caller's.
StoreWrite WriteStoreFile(const std::string& path, const std::string& content, const plix::Logger& log,
                          std::string* error = nullptr);

// Deletes the file `path` of a store (a reset), as said above. True when it
// is gone: deleted, or there was none. False, with the reason in `error`,
// when what is there cannot be deleted or no copy of it could be kept.
bool RemoveStoreFile(const std::string& path, const plix::Logger& log, std::string* error = nullptr);

// The stores whose last write or deletion failed, in the order they first
// failed, each as "<file> cannot be written (<why>)" or "<file> cannot be
// reset (<why>)" with the file as its store names it.
std::vector<std::string> StoresNotSaved();
