#pragma once
// Display-language ids: the language the user selects for the displays, kept
// under "DisplayLang" in the application store. Compared as unsigned 32-bit
// numbers; ids without a name here (18, 33, 34, 36 to 39, ...) are served as
// North American English.

#include <cstdint>

namespace plix {

enum eLanguageType : std::uint32_t {
    LANG_ENGLISH_NORTH_AMERICA = 0,
    LANG_GERMAN = 1,
    LANG_ITALIAN = 2,
    LANG_SWEDISH = 3,
    LANG_FRENCH = 4,
    LANG_SPANISH = 5,
    LANG_DUTCH = 6,
    LANG_PORTUGUESE = 7,
    LANG_NORWEGIAN = 8,
    LANG_FINNISH = 9,
    LANG_DANISH = 10,
    LANG_GREEK = 11,
    LANG_JAPANESE = 12,
    LANG_ARABIC = 13,
    LANG_CHINESE_STANDARD = 14,
    LANG_POLISH = 15,
    LANG_TURKISH = 16,
    LANG_KOREAN = 17,
    LANG_ENGLISH_UNITED_KINGDOM = 19,
    LANG_HUNGARIAN = 20,
    LANG_CZECH = 21,
    LANG_SLOVAK = 22,
    LANG_RUSSIAN = 23,
    LANG_PORTUGUESE_BRAZIL = 24,
    LANG_THAI = 25,
    LANG_BULGARIAN = 26,
    LANG_ROMANIAN = 27,
    LANG_SLOVENIAN = 28,
    LANG_CROATIAN = 29,
    LANG_UKRAINIAN = 30,
    LANG_FRENCH_NORTH_AMERICA = 31,
    LANG_SPANISH_NORTH_AMERICA = 32,
    LANG_SERBIAN = 35,
    LANG_ENGLISH_AUSTRALIA = 40,
    LANG_ENGLISH_SOUTH_AFRICA = 41,
    LANG_HEBREW = 42,
    LANG_SPANISH_LATIN_AMERICA = 43,
    LANG_SPANISH_LATIN_AMERICA_2 = 48,
    LANG_ENGLISH_UNITED_KINGDOM_TEXTS = 99,
};

}  // namespace plix
