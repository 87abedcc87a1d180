#include "app/persistant_data.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <chrono>
#include <filesystem>
#include <functional>

#include "app/atomic_file.h"
#include "app/kept_copy.h"
#include "app/log.h"
#include "app/regular_file.h"
#include "app/repeat_log.h"
#include "app/store_file.h"

PersistantData::PersistantData(std::string fileName) : mFileName(std::move(fileName)) {}

bool PersistantData::store(const Map& map, std::string* failure) const {
    const plix::Logger log("PersistantData");
    std::string content;
    for (const auto& pair : map) {
        content += pair.first;
        content += '=';
        content += pair.second;
        content += ',';
    }

    std::string error;
    const StoreWrite result = WriteStoreFile(mFileName, content, log, &error);
    if (failure && result != StoreWrite::Written) *failure = error;
    switch (result) {
    case StoreWrite::Written:
        log.log("To_Store_File_Created");
        return true;
    case StoreWrite::NoFolder:
        log.log("To_Store_File_Not_Found", mFileName, error);
        return false;
    case StoreWrite::Failed:
        break;
    }
    log.log("To_Store_File_Write_Failed", mFileName, error);
    return false;
}

bool PersistantData::restore(Map& map) const {
    // Temporary files of stores that were killed while writing are removed.
    if (const int removed = RemoveStaleTempFiles(mFileName))
        plix::Logger("PersistantData").log("Removed stale temporary files", removed);
    std::string content;
    std::string error;
    switch (ReadRegularFile(mFileName, content, &error)) {
    case FileRead::Ok: {
        // A damaged content is named once, not at every read of the same
        // content (a store read at every show of its screen).
        const std::string path = faultKey();
        const bool name = NameFileFaultOnce(path, "damaged " + std::to_string(std::hash<std::string>()(content)));
        bool failed = false;
        bool leftOver = false;
        const bool restored = restoreText(content, map, name, &failed, &leftOver);
        if (!failed && !leftOver) FileReadsWell(path);
        if (failed || leftOver)
            NoteNotReadWhole(mFileName);
        else
            NoteReadWhole(mFileName);
        return restored;
    }
    case FileRead::Missing:
        NoteReadWhole(mFileName);
        plix::Logger("PersistantData").log("To_Restore_File_Not_Found");
        return false;
    case FileRead::Unreadable:
        break;
    }
    // A folder, a FIFO or a file that fails to read: the store starts from
    // its defaults, and its next store puts a file in its place where it can
    // (a file that fails to read is kept beside it first). Named once while
    // it stays so.
    NoteNotReadWhole(mFileName);
    if (NameFileFaultOnce(faultKey(), error))
        plix::Logger("PersistantData").log("To_Restore_File_Unreadable: " + mFileName + " (" + error +
                                           "), the defaults are used");
    return false;
}

bool PersistantData::restoreText(const std::string& content, Map& map) const {
    return restoreText(content, map, true, nullptr);
}

void PersistantData::noteNotReadWhole() const { NoteNotReadWhole(mFileName); }

std::string PersistantData::faultKey() const {
    // The file wherever the working directory is: stores of the same name
    // in two folders are two files.
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(mFileName, ignored);
    return absolute.empty() ? mFileName : absolute.string();
}

bool PersistantData::restoreText(const std::string& content, Map& map, bool logFailures, bool* failed,
                                 bool* leftOver) const {
    // Only the first word counts: white space ends the content.
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    std::size_t begin = 0;
    while (begin < content.size() && isSpace(content[begin])) ++begin;
    std::size_t end = begin;
    while (end < content.size() && !isSpace(content[end])) ++end;
    // Words after the first are passed over, and so is the first word's text
    // after its last "," (a pair cut short): named, as a pair that does not
    // parse is, and never taken in part.
    const std::size_t lastComma = end == 0 ? std::string::npos : content.rfind(',', end - 1);
    const bool anyPair = lastComma != std::string::npos && lastComma >= begin;
    const bool cutPair = anyPair && lastComma + 1 < end;
    const bool laterWords = std::any_of(content.begin() + static_cast<std::ptrdiff_t>(end), content.end(),
                                        [&](char c) { return !isSpace(c); });
    if (leftOver) *leftOver = cutPair || laterWords;

    // A damaged file can hold a failure per comma: the first lines are
    // logged, then one with the count.
    plix::RepeatLog failures(plix::Logger("PerstantData"), std::chrono::hours(24 * 365), kLoggedFailures);
    bool any = false;
    bool result = false;
    std::uint32_t index = 0;
    std::string token;
    for (std::size_t start = begin;; ++index) {
        const std::size_t comma = content.find(',', start);
        if (comma == std::string::npos || comma >= end) break;
        any = true;
        token.assign(content, start, comma - start);
        result = tokenize(token, "=", map);
        if (!result) {
            if (failed) *failed = true;
            if (logFailures) failures.log("Failed tokenize at: ", index, mFileName);
        }
        start = comma + 1;
    }
    failures.flush();
    // A first word without any "," is named below as a whole.
    if (logFailures && anyPair && (cutPair || laterWords))
        plix::Logger("PersistantData")
            .log("To_Restore_File_Damaged: " + faultKey() + ": " +
                 (cutPair ? std::string("text after the last \",\" (a pair cut short)") : std::string()) +
                 (cutPair && laterWords ? " and " : "") + (laterWords ? "text after the first word" : "") +
                 " dropped");
    // Words without a pair's end (a damaged file, "a=1" without its ","):
    // nothing is restored, and the file is named. An empty file is an
    // empty store and says nothing.
    if (!any && begin < end) {
        if (failed) *failed = true;
        if (logFailures)
            plix::Logger("PersistantData")
                .log("To_Restore_File_Damaged: " + mFileName + " holds no \",\" in its first word, nothing is restored");
    }
    return any && result;
}

bool PersistantData::removeFile() const {
    // Nothing there: nothing deleted.
    std::error_code ignored;
    if (!std::filesystem::exists(std::filesystem::symlink_status(mFileName, ignored))) return false;
    return RemoveStoreFile(mFileName, plix::Logger("PersistantData"));
}

bool PersistantData::removeFileIfAny(std::string* error) const {
    return RemoveStoreFile(mFileName, plix::Logger("PersistantData"), error);
}

bool PersistantData::tokenize(const std::string& token, const std::string& separator, Map& map) const {
    if (token.empty() || separator.empty()) return false;
    const std::size_t last = token.rfind(separator);
    if (last == std::string::npos) return false;
    // The key is the piece between the separator before the last one (or the
    // start) and the last one: "a=b=c" gives the key "b".
    std::size_t keyStart = 0;
    if (last > 0) {
        const std::size_t previous = token.rfind(separator, last - 1);
        if (previous != std::string::npos) keyStart = previous + separator.size();
    }
    std::string key = token.substr(keyStart, last - keyStart);
    std::string value = token.substr(last + separator.size());
    map.emplace(std::move(key), std::move(value));  // an existing key keeps its value
    return true;
}

bool PersistantData::canStore(const std::string& text) {
    for (char c : text)
        if (c == ',' || c == '=' || std::isspace(static_cast<unsigned char>(c))) return false;
    return true;
}

