#pragma once
// The text splitters of the renderer's event texts and a float comparison.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// One user-input text of the renderer: screen id, widget id, event name and
// value. `valid` is false when the text was malformed and must be dropped.
struct UserInputEvent {
    std::string screenId;
    std::string widgetId;
    std::string eventName;
    std::string value;
    bool valid = true;
};

// Splits at each separator; with a maximum of n parts (0: no limit) the last
// part keeps the rest of the text, separators included.
std::vector<std::string> SplitText(const std::string& text, const std::string& separator, std::size_t maxParts);

// Parses "screen_widget_event(value)". A text with exactly one "_" is
// malformed: it is logged and gives an empty record with `valid` false.
UserInputEvent SplitEventName(const char* text);

// "7015_slider" gives ("slider", "7015") when the part before the first "_"
// reads as a number above 0; otherwise (text, "").
std::pair<std::string, std::string> SplitAtUnderscore(const std::string& text);

// True when |a - b| is strictly below epsilon.
bool NearlyEqual(float a, float b, float epsilon);
