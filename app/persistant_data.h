#pragma once
// Small key/value files: one line of "key=value," pairs in key order, read
// into and written from a caller's map.

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/event_text.h"  // the event-text helpers lived here; callers still find them

class PersistantData {
public:
    using Map = std::map<std::string, std::string>;

    explicit PersistantData(std::string fileName);

    // Replaces the file's content with the pairs of the map. The pairs go to a
    // temporary file in the same folder, which is flushed, synced and renamed
    // over the file, so a failed or interrupted store leaves the previous
    // file as it was. A file that its last restore (or its reader, through
    // noteNotReadWhole) could not take whole, or that cannot be read, is
    // first kept in a copy beside it (app/kept_copy.h); a file of which that
    // copy cannot be kept is not written (app/store_file.h). Logs
    // "To_Store_File_Created", or a failure with the file and its reason:
    // "To_Store_File_Not_Found" when the file's folder is not there,
    // "To_Store_File_Write_Failed" otherwise. False on any error, with what
    // failed in `error` when given.
    bool store(const Map& map, std::string* error = nullptr) const;

    // Adds the pairs of the file to the map (keys already present keep their
    // value). The result is that of the last pair read. Temporary files that
    // earlier stores left behind (older than a minute, no writer at them) are
    // removed first. Of the pairs that do not parse, the first ten are logged
    // one by one, with the file, and the rest as one line with their count;
    // a file that cannot be read is named in a line. Either is logged once
    // while the file stays as it was (a store read again and again is named
    // once), and again once it has read well in between. Text after the
    // first word, and the first word's text after its last "," (a pair cut
    // short), are dropped and named the same way ("To_Restore_File_Damaged:"
    // with the file's absolute path and what was dropped). A file whose
    // content is not taken whole (a pair that does not parse, a word without
    // its ",", text after the first word or after the last ",") is noted for
    // a copy before its next store or removal.
    bool restore(Map& map) const;

    // For the store's reader: the file held what the reader could not take
    // (a value refused, a key it does not know), which its next store would
    // lose; the file is kept in a copy first.
    void noteNotReadWhole() const;

    // Adds the pairs of a file's content to the map, as restore does for the
    // file: only the first word counts, and each pair ends with ",".
    bool restoreText(const std::string& content, Map& map) const;

    // Deletes the file; true when it was deleted. A file noted as not read
    // whole, or that cannot be read, is kept in a copy first, as for store
    // (not deleted when the copy cannot be kept).
    bool removeFile() const;
    // Deletes the file if there is one, as removeFile does: true when it is
    // gone (deleted, or there was none, so nothing was left to reset), false
    // with the reason in `error` when what is there cannot be deleted.
    bool removeFileIfAny(std::string* error = nullptr) const;

    // Parses one "key=value" token into the map; false when it holds no separator.
    bool tokenize(const std::string& token, const std::string& separator, Map& map) const;

    // True when the text can be written as a key or value without breaking
    // the file format: no ",", no "=" and no white space.
    static bool canStore(const std::string& text);

    static constexpr unsigned kLoggedFailures = 10;

    const std::string& fileName() const { return mFileName; }
    // The file's key among the faults named once (NameFileFaultOnce): its
    // absolute path, so that stores of one name in two folders are two files.
    std::string faultKey() const;

private:
    // restoreText, its failed pairs logged or not; `failed` tells whether any
    // pair failed, `leftOver` whether text that no pair takes (after the first
    // word, after the last ",") was passed over.
    bool restoreText(const std::string& content, Map& map, bool logFailures, bool* failed,
                     bool* leftOver = nullptr) const;

    std::string mFileName;
};
