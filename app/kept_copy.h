#pragma once
// The copies of a file that the program keeps before it resets or rewrites
// what the person stored: the file is copied to "<file>.bak" beside it, so
// that they can bring it back. A file that cannot be read (no read right, a
// failing disk) cannot be copied: it is kept as it is under that name
// instead (a second name for the same file, which the write or removal that
// follows leaves in place). No copy is ever lost to a later one: a file
// without data (missing, empty, only white space) keeps nothing and replaces
// nothing, and a copy kept earlier that holds other data moves to
// "<file>.bak.<n>" (the first free n from 1) before the new copy takes its
// place.

#include <string>

namespace plix {
class Logger;
}

struct KeptCopy {
    enum class Kept {
        ThisFile,  // the file held data: `copy` holds it now
        None,      // the file held none; `copy` (when not empty) is an earlier copy that stays
        Failed,    // the file held data and no copy could be written: it must not be reset
    };
    Kept kept = Kept::None;
    // Absolute paths: the copy of the file (or the one kept earlier), and
    // where an earlier copy was moved to make room.
    std::string copy;
    std::string earlierMovedTo;
    // What failed, for a line.
    std::string error;
    // Why the file could not be read, when it was kept as it is rather than
    // copied; empty for a copy of its content.
    std::string unreadable;
};

// Keeps a copy of the file `path` (relative to the working directory or
// absolute) as the comment above says; the file itself is not touched. The
// copy is written atomically.
KeptCopy KeepCopyOf(const std::string& path);

// The stores' guard. A store whose reader could not take the whole of its
// file (a pair or record that does not parse, a value refused, bytes its
// format does not read, a file it could not read at all) notes it; the
// store's next write or removal of that file first keeps a copy of the file
// as it is then, as above, so that what could not be read is never lost to a
// write. A file read whole again needs no copy any more. Files are told
// apart by their absolute paths. Any thread.
void NoteNotReadWhole(const std::string& path);
void NoteReadWhole(const std::string& path);

// What follows the copy, for its line.
enum class FileChange {
    Write,    // the file is written anew
    Removal,  // the file is deleted (a reset)
};

// Before `path` is written or removed: keeps the copy that a note asks for,
// or that a regular file there which cannot be read asks for (noted or not:
// the program never knew its content), and says under `log` where it lies.
// False when a copy was due and could not be kept (said under `log` too, and
// why in `error` when given): the file must then be left as it is, and the
// note stays for the next write.
bool KeepCopyBeforeWrite(const std::string& path, const plix::Logger& log, std::string* error = nullptr,
                         FileChange change = FileChange::Write);
