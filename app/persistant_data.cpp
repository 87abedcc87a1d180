#include "app/persistant_data.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/log.h"
#include "app/text_util.h"

namespace {

// Writes all bytes, retrying after interruptions and short writes.
bool WriteAll(int fd, const std::string& content) {
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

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

    const std::string tempName = mFileName + ".tmp";
    const int fd = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log.log("To_Store_File_Not_Found");
        return false;
    }
    bool ok = WriteAll(fd, content);
    int error = ok ? 0 : errno;
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && std::rename(tempName.c_str(), mFileName.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        std::remove(tempName.c_str());
        log.log("To_Store_File_Write_Failed", std::strerror(error));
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

std::vector<std::string> SplitText(const std::string& text, const std::string& separator, std::size_t maxParts) {
    std::vector<std::string> parts;
    if (maxParts == 1 || separator.empty()) {
        parts.push_back(text);
        return parts;
    }
    std::size_t position = 0;
    for (;;) {
        if (maxParts != 0 && parts.size() == maxParts - 1) break;
        const std::size_t found = text.find(separator, position);
        if (found == std::string::npos) break;
        parts.push_back(text.substr(position, found - position));
        position = found + separator.size();
    }
    parts.push_back(text.substr(position));
    return parts;
}

UserInputEvent SplitEventName(const char* text) {
    UserInputEvent event;
    if (text == nullptr) return event;
    const std::string whole(text);
    if (whole.find('_') == std::string::npos) {
        event.eventName = whole;
        return event;
    }
    const std::vector<std::string> parts = SplitText(whole, "_", 3);
    if (parts.size() < 3) {
        plix::Logger("SplitEventName").log("Malformed user input text, dropped", whole);
        event.valid = false;
        return event;
    }
    event.screenId = parts[0];
    event.widgetId = parts[1];
    const std::string& rest = parts[2];
    const std::size_t open = rest.find('(');
    if (open == std::string::npos) {
        event.eventName = rest;
        return event;
    }
    event.eventName = rest.substr(0, open);
    const std::size_t close = rest.find(')', open + 1);
    event.value = close == std::string::npos ? rest.substr(open + 1) : rest.substr(open + 1, close - open - 1);
    return event;
}

std::pair<std::string, std::string> SplitAtUnderscore(const std::string& text) {
    const std::size_t underscore = text.find('_');
    if (underscore == std::string::npos) return {text, std::string()};
    const std::string head = text.substr(0, underscore);
    if (ParseInt(head.c_str()) > 0) return {text.substr(underscore + 1), head};
    return {text, std::string()};
}

bool NearlyEqual(float a, float b, float epsilon) { return epsilon > std::fabs(a - b); }
