#pragma once
// The value changes a log shows, signal by signal and in their order: the
// lines of their own ("[VDataPool] Signal, 950, Signal_name, DM1Name, Value,
// 3", "[Vdata] Entered into Signal, DM1Name, 3") and the log output's lines that fold a busy second's changes ("[Log]
// Signal changes: DM1Name=3, DM2Name=6 (3 more of DM1Name: 1, 32 left out,
// 2)"; app/log_output.h).

#include <cstddef>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace talvo::test {

// One signal's values as a line shows them; `leftOut` counts the values
// between the ones shown that the line counts only (a flood's middle), which
// came before `values[leftOutAt]`.
struct LoggedValues {
    std::vector<std::string> values;
    long leftOut = 0;
    std::size_t leftOutAt = 0;
};

namespace detail {

inline std::vector<std::string> SplitLoggedList(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    for (std::size_t from = 0;;) {
        const std::size_t end = text.find(separator, from);
        pieces.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
        if (end == std::string::npos) return pieces;
        from = end + separator.size();
    }
}

}  // namespace detail

// The signals a "[Log] Signal changes: ..." line names, each with its values,
// in the order the line names them; empty for any other line, and for a line
// of that head that is not of its form (`wellFormed` then false).
inline std::vector<std::pair<std::string, LoggedValues>> SignalChangesOf(const std::string& line,
                                                                         bool* wellFormed = nullptr) {
    static const std::string head = "[Log] Signal changes: ";
    std::vector<std::pair<std::string, LoggedValues>> found;
    if (wellFormed != nullptr) *wellFormed = true;
    const std::size_t at = line.find(head);
    if (at == std::string::npos) return found;
    const auto malformed = [&] {
        if (wellFormed != nullptr) *wellFormed = false;
        return std::vector<std::pair<std::string, LoggedValues>>();
    };
    std::string text = line.substr(at + head.size());
    std::string more;
    const std::size_t open = text.find(" (");
    if (open != std::string::npos) {
        if (text.back() != ')') return malformed();
        more = text.substr(open + 2, text.size() - open - 3);
        text.resize(open);
    }
    for (const std::string& piece : detail::SplitLoggedList(text, ", ")) {
        const std::size_t equals = piece.rfind('=');
        if (equals == std::string::npos || equals == 0) return malformed();
        found.push_back({piece.substr(0, equals), LoggedValues{{piece.substr(equals + 1)}}});
    }
    if (more.empty()) return found;
    for (const std::string& entry : detail::SplitLoggedList(more, "; ")) {
        // "3 more of DM1Name: 1, 0, 2"
        const std::size_t of = entry.find(" more of ");
        const std::size_t colon = entry.rfind(": ");
        if (of == std::string::npos || colon == std::string::npos || colon < of) return malformed();
        const long count = std::stol(entry.substr(0, of));
        const std::string name = entry.substr(of + 9, colon - of - 9);
        LoggedValues* values = nullptr;
        for (auto& [signal, logged] : found)
            if (signal == name) values = &logged;
        if (values == nullptr) return malformed();
        long shown = 0;
        for (const std::string& value : detail::SplitLoggedList(entry.substr(colon + 2), ", ")) {
            static const std::string leftOut = " left out";
            if (value.size() > leftOut.size() && value.compare(value.size() - leftOut.size(), leftOut.size(), leftOut) == 0) {
                values->leftOut = std::stol(value.substr(0, value.size() - leftOut.size()));
                values->leftOutAt = values->values.size();
                continue;
            }
            values->values.push_back(value);
            ++shown;
        }
        if (shown + values->leftOut != count) return malformed();
    }
    return found;
}

// The signal and the value of a change's line of its own, or false: a
// pool's ("[VDataPool] Signal, 950, Signal_name, DM1Name, Value, 3") or a
// signal group's, as the vehicle-data handler stores it ("[Vdata] Entered
// into Signal, DM1Name, 3").
inline bool ChangeLineOf(const std::string& line, std::string& signal, std::string& value) {
    static const std::string entered = "[Vdata] Entered into Signal, ";
    if (const std::size_t at = line.find(entered); at != std::string::npos) {
        const std::size_t nameAt = at + entered.size();
        const std::size_t comma = line.find(", ", nameAt);
        if (comma == std::string::npos) return false;
        signal = line.substr(nameAt, comma - nameAt);
        value = line.substr(comma + 2);
        return true;
    }
    static const std::string head = "[VDataPool] Signal, ";
    static const std::string name = ", Signal_name, ";
    static const std::string valueHead = ", Value, ";
    const std::size_t at = line.find(head);
    if (at == std::string::npos) return false;
    const std::size_t nameAt = line.find(name, at);
    const std::size_t valueAt = nameAt == std::string::npos ? nameAt : line.find(valueHead, nameAt);
    if (valueAt == std::string::npos) return false;
    signal = line.substr(nameAt + name.size(), valueAt - nameAt - name.size());
    value = line.substr(valueAt + valueHead.size());
    return true;
}

// Every signal's values through the whole log, in their order (a value
// counted only is left out of `values` and counted in `leftOut`; `leftOutAt`
// is where the last of the lines that count some had them).
inline std::map<std::string, LoggedValues> LoggedChanges(const std::string& log) {
    std::map<std::string, LoggedValues> changes;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        std::string signal, value;
        if (ChangeLineOf(line, signal, value)) {
            changes[signal].values.push_back(value);
            continue;
        }
        for (auto& [name, logged] : SignalChangesOf(line)) {
            LoggedValues& all = changes[name];
            if (logged.leftOut > 0) all.leftOutAt = all.values.size() + logged.leftOutAt;
            all.values.insert(all.values.end(), logged.values.begin(), logged.values.end());
            all.leftOut += logged.leftOut;
        }
    }
    return changes;
}

}  // namespace talvo::test
