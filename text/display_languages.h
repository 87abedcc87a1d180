#pragma once
// Display languages: the language the user selects for the displays (a
// plix::eLanguageType value, compared as an unsigned 32-bit number) mapped to
// the catalogue language of its texts, the keyboard layout language and the
// catalogue text that names the language in its own tongue. Only the
// supported display languages keep their own record; every other id is
// served as display language 0 (North American English).
//
// Threads: the table is built once, thread-safely, on first use; name texts
// are set on the main thread during the HMI services' start-up.

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

struct DisplayLanguageRecord {
    std::int32_t nameTextIndex;       // 0 until the HMI services set it
    std::int32_t keyboardLanguageId;  // display-language id of the keyboard layout
    std::int32_t catalogueLanguageId;
};
static_assert(sizeof(DisplayLanguageRecord) == 12, "three signed 32-bit fields");

// The 39 entries by display-language id, ascending.
const std::map<std::uint32_t, DisplayLanguageRecord>& DisplayLanguageTable();
// The 18 display languages served as themselves, in their fixed order.
const std::vector<std::uint32_t>& SupportedDisplayLanguages();
// Whether the id is one of them: a language the project serves. Any other
// id asked for is refused (not applied, not stored).
bool IsServedDisplayLanguage(std::uint32_t displayLanguage);

// The id's record when the id is in the table and supported, else the
// record of display language 0. Throws std::out_of_range("invalid map<K, T>
// key") only if display language 0 were missing from the table.
DisplayLanguageRecord GetDisplayLanguageRecord(std::uint32_t displayLanguage);
int KeyboardLanguageOf(std::uint32_t displayLanguage);
int CatalogueLanguageOf(std::uint32_t displayLanguage);
int DisplayLanguageNameTextOf(std::uint32_t displayLanguage);

// Sets the name text of the id's entry, supported or not; an id outside the
// table is ignored.
void SetDisplayLanguageNameText(std::uint32_t displayLanguage, int textIndex);

// The name texts the HMI services give the display languages at start-up:
// (display-language id, text index) for 36 languages; 42, 48 and 99 keep 0.
const std::vector<std::pair<std::uint32_t, int>>& DisplayLanguageNameTexts();

// The first display-language id, in ascending order, whose keyboard language
// is `keyboardLanguage`; 0 when none is.
std::uint32_t DisplayLanguageOfKeyboard(int keyboardLanguage);
