/*
 * Answers which keyboard layout, catalogue language and name text belong to a display language. A
 * constant row list is turned once into a map, and the lookups read that map through
 * GetDisplayLanguageRecord, which serves unsupported ids from the record of id 0. Name texts start
 * at 0 in the map and are written into it later, while the list of texts to write comes straight
 * from the constant rows.
 */
#include "text/display_languages.h"

#include <algorithm>
#include <stdexcept>

namespace {

struct TableRow {
    std::uint32_t id;
    // Equals the id in all rows but two: 43 uses keyboard 48 and 99 uses keyboard 19.
    std::int32_t keyboardLanguage;
    std::int32_t catalogueLanguage;
    std::int32_t nameText;  // given by the HMI services; 0 for none
};

// Display id, keyboard language, catalogue language, name text.
constexpr TableRow kTable[] = {
    {0, 0, 8, 9686},    {1, 1, 4, 9678},    {2, 2, 20, 9682},   {3, 3, 36, 9700},   {4, 4, 16, 9677},
    {5, 5, 11, 9698},   {6, 6, 26, 9673},   {7, 7, 30, 9691},   {8, 8, 27, 9689},   {9, 9, 14, 9675},
    {10, 10, 3, 9672},  {11, 11, 5, 9679},  {12, 12, 21, 9683}, {13, 13, 0, 9665},  {14, 14, 41, 9699},
    {15, 15, 28, 9690}, {16, 16, 38, 9702}, {17, 17, 22, 9684}, {19, 19, 7, 9703},  {20, 20, 19, 9681},
    {21, 21, 2, 9671},  {22, 22, 33, 9696}, {23, 23, 32, 9693}, {24, 24, 29, 9667}, {25, 25, 37, 9701},
    {26, 26, 1, 9668},  {27, 27, 31, 9692}, {28, 28, 34, 9697}, {29, 29, 18, 9669}, {30, 30, 39, 9704},
    {31, 31, 15, 9687}, {32, 32, 12, 9688}, {35, 35, 35, 9695}, {40, 40, 6, 9666},  {41, 41, 9, 9705},
    {42, 42, 17, 0},    {43, 48, 10, 9694}, {48, 48, 10, 0},    {99, 19, 7, 0},
};

std::map<std::uint32_t, DisplayLanguageRecord>& MutableTable() {
    static std::map<std::uint32_t, DisplayLanguageRecord> table = [] {
        std::map<std::uint32_t, DisplayLanguageRecord> built;
        // The rows are in ascending id order, so inserting at the end is the right hint each time.
        // The name text is left at 0 even when the row has one: id 2 becomes {0, 2, 20}.
        for (const TableRow& row : kTable)
            built.emplace_hint(built.end(), row.id, DisplayLanguageRecord{0, row.keyboardLanguage, row.catalogueLanguage});
        return built;
    }();
    return table;
}

}  // namespace

const std::map<std::uint32_t, DisplayLanguageRecord>& DisplayLanguageTable() { return MutableTable(); }

const std::vector<std::uint32_t>& SupportedDisplayLanguages() {
    static const std::vector<std::uint32_t> supported = {0,  1,  2,  3,  6,  8,  12, 13, 14,
                                                         17, 23, 24, 25, 30, 31, 32, 42, 43};
    return supported;
}

bool IsServedDisplayLanguage(std::uint32_t displayLanguage) {
    const auto& supported = SupportedDisplayLanguages();
    return std::find(supported.begin(), supported.end(), displayLanguage) != supported.end();
}

DisplayLanguageRecord GetDisplayLanguageRecord(std::uint32_t displayLanguage) {
    const auto& table = DisplayLanguageTable();
    const auto& supported = SupportedDisplayLanguages();
    const auto own = table.find(displayLanguage);
    // Being in the table is not enough. Id 48 has a row with catalogue language 10 but is not
    // supported, so it gets the record of id 0 and catalogue language 8.
    if (own != table.end() && std::find(supported.begin(), supported.end(), displayLanguage) != supported.end())
        return own->second;
    const auto fallback = table.find(0);
    if (fallback == table.end()) throw std::out_of_range("invalid map<K, T> key");
    return fallback->second;
}

int KeyboardLanguageOf(std::uint32_t displayLanguage) {
    return GetDisplayLanguageRecord(displayLanguage).keyboardLanguageId;
}

int CatalogueLanguageOf(std::uint32_t displayLanguage) {
    return GetDisplayLanguageRecord(displayLanguage).catalogueLanguageId;
}

int DisplayLanguageNameTextOf(std::uint32_t displayLanguage) {
    return GetDisplayLanguageRecord(displayLanguage).nameTextIndex;
}

// Uses find, so an unknown id adds no entry. A text set for an unsupported id is stored, but
// DisplayLanguageNameTextOf still answers with that of id 0.
void SetDisplayLanguageNameText(std::uint32_t displayLanguage, int textIndex) {
    auto& table = MutableTable();
    const auto entry = table.find(displayLanguage);
    if (entry != table.end()) entry->second.nameTextIndex = textIndex;
}

const std::vector<std::pair<std::uint32_t, int>>& DisplayLanguageNameTexts() {
    static const std::vector<std::pair<std::uint32_t, int>> names = [] {
        std::vector<std::pair<std::uint32_t, int>> list;
        for (const TableRow& row : kTable)
            if (row.nameText != 0) list.emplace_back(row.id, row.nameText);
        return list;
    }();
    return names;
}

// Goes through the whole table, supported or not. Keyboard 48 gives 43, which comes before 48, and
// keyboard 43 gives 0 because no record uses it.
std::uint32_t DisplayLanguageOfKeyboard(int keyboardLanguage) {
    for (const auto& [id, record] : DisplayLanguageTable())
        if (record.keyboardLanguageId == keyboardLanguage) return id;
    return 0;
}
