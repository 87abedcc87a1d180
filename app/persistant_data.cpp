#include "app/persistant_data.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/atomic_file.h"
#include "app/log.h"

PersistantData::PersistantData(std::string fileName) : mFileName(std::move(fileName)) {}

bool PersistantData::store(const Map& map) const {
    const plix::Logger log("PersistantData");
    std::string content;
    for (const auto& pair : map) {
        content += pair.first;
        content += '=';
        content += pair.second;
        content += ',';
    }

    std::string error;
    const AtomicWriteResult result = WriteFileAtomically(mFileName, content, &error);
    if (result == AtomicWriteResult::CannotCreate) {
        log.log("To_Store_File_Not_Found");
        return false;
    }
    if (result != AtomicWriteResult::Written) {
        log.log("To_Store_File_Write_Failed", error);
        return false;
    }
    log.log("To_Store_File_Created");
    return true;
}

bool PersistantData::restore(Map& map) const {
    std::ifstream file(mFileName);
    if (!file.is_open()) {
        plix::Logger("PersistantData").log("To_Restore_File_Not_Found");
        return false;
    }
    const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return restoreText(content, map);
}

bool PersistantData::restoreText(const std::string& content, Map& map) const {
    // Only the first word counts: white space ends the content.
    std::istringstream stream(content);
    std::string word;
    stream >> word;

    std::vector<std::string> tokens;
    std::size_t start = 0;
    for (std::size_t comma = word.find(','); comma != std::string::npos; comma = word.find(',', start)) {
        tokens.push_back(word.substr(start, comma - start));
        start = comma + 1;
    }
    if (tokens.empty()) return false;

    bool result = false;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        result = tokenize(tokens[i], "=", map);
        if (!result) plix::Logger("PerstantData").log("Failed tokenize at: ", static_cast<std::uint32_t>(i));
    }
    return result;
}

bool PersistantData::removeFile() const { return std::remove(mFileName.c_str()) == 0; }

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

