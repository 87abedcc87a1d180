/*
 * Cuts the renderer's event texts into their fields and compares floats within a tolerance.
 * SplitEventName builds on SplitText, limiting it to three parts so that underscores in the event
 * name or value survive; SplitAtUnderscore separates a leading number from the rest.
 */
#include "app/event_text.h"

#include <cmath>

#include "app/log.h"
#include "app/text_util.h"

std::vector<std::string> SplitText(const std::string& text, const std::string& separator, std::size_t maxParts) {
    std::vector<std::string> parts;
    // An empty separator would match at every position without moving forward, so the text is
    // returned whole.
    if (maxParts == 1 || separator.empty()) {
        parts.push_back(text);
        return parts;
    }
    std::size_t position = 0;
    for (;;) {
        // Stops one part short of the limit, leaving the rest for the last part: "a_b_c_d" with a
        // limit of 3 gives "a", "b" and "c_d".
        if (maxParts != 0 && parts.size() == maxParts - 1) break;
        const std::size_t found = text.find(separator, position);
        if (found == std::string::npos) break;
        parts.push_back(text.substr(position, found - position));
        position = found + separator.size();
    }
    // Added even when empty, so "a_" gives "a" and "", and the result has at least one part.
    parts.push_back(text.substr(position));
    return parts;
}

UserInputEvent SplitEventName(const char* text) {
    UserInputEvent event;
    // A null text gives an empty record that still counts as valid.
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
    // The value ends at the first ")" and what follows is dropped: "set(a)b" gives "a". Without a
    // ")" it runs to the end of the text.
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

// A NaN on either side, or an epsilon of 0, gives false.
bool NearlyEqual(float a, float b, float epsilon) { return epsilon > std::fabs(a - b); }
