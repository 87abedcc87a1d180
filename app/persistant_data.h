#pragma once
// Small key/value files: one line of "key=value," pairs in key order, read
// into and written from a caller's map. Also the text splitters of the
// renderer's event texts and a float comparison.

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

class PersistantData {
public:
    using Map = std::map<std::string, std::string>;

    explicit PersistantData(std::string fileName);

    // Replaces the file's content with the pairs of the map. The pairs go to a
    // temporary file in the same folder, which is flushed, synced and renamed
    // over the file, so a failed or interrupted store leaves the previous
    // file as it was. False on any error.
    bool store(const Map& map) const;

    // Adds the pairs of the file to the map (keys already present keep their
    // value). The result is that of the last pair read.
    bool restore(Map& map) const;

    // Adds the pairs of a file's content to the map, as restore does for the
    // file: only the first word counts, and each pair ends with ",".
    bool restoreText(const std::string& content, Map& map) const;

    // Deletes the file; true when it was deleted.
    bool removeFile() const;

    // Parses one "key=value" token into the map; false when it holds no separator.
    bool tokenize(const std::string& token, const std::string& separator, Map& map) const;

    // True when the text can be written as a key or value without breaking
    // the file format: no ",", no "=" and no white space.
    static bool canStore(const std::string& text);

    const std::string& fileName() const { return mFileName; }

private:
    std::string mFileName;
};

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
