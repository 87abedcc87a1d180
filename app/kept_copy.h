#pragma once
// The copies of a file that the program keeps before it resets or rewrites
// what the person stored: the file is copied to "<file>.bak" beside it, so
// that they can bring it back. No copy is ever lost to a later one: a file
// without data (missing, empty, only white space) keeps nothing and replaces
// nothing, and a copy kept earlier that holds other data moves to
// "<file>.bak.<n>" (the first free n from 1) before the new copy takes its
// place.

#include <string>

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
};

// Keeps a copy of the file `path` (relative to the working directory or
// absolute) as the comment above says; the file itself is not touched. The
// copy is written atomically.
KeptCopy KeepCopyOf(const std::string& path);
