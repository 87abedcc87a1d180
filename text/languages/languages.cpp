/*
 * Expands the language list twice: first into one plural-table accessor per language, then into
 * the rows of the list that registers them. That list holds function addresses, so reading it
 * builds no plural table; a table is built when its accessor is first called.
 */
#include "text/languages/languages.h"

#include "text/text_front_end.h"

#define CATALOGUE_LANGUAGE(id, name, keySet)                                                         \
    const PluralTable& PluralTableOfLanguage##id() {                                                \
        static const PluralTable table = PluralTableFromEntries(PluralEntriesOfLanguage##id());     \
        return table;                                                                                \
    }
#include "text/languages/catalogue_languages.def"

const std::vector<CatalogueLanguage>& CatalogueLanguages() {
    static const std::vector<CatalogueLanguage> languages = {
#define CATALOGUE_LANGUAGE(id, name, keySet) {id, &CatalogueRowOfLanguage##id, &PluralTableOfLanguage##id},
#include "text/languages/catalogue_languages.def"
    };
    return languages;
}

// Each entry is seven offsets: slot 0 is the text id and slots 1 to 6 are the forms, so forms[2]
// comes from slot 3.
PluralTable PluralTableFromEntries(PluralEntryList list) {
    std::vector<PluralEntry> entries;
    entries.reserve(list.count);
    for (std::size_t i = 0; i < list.count; ++i) {
        PluralEntry entry;
        entry.textId = CatalogueTextAt(list.entries[i][0]);
        for (std::size_t form = 0; form < kPluralFormCount; ++form)
            entry.forms[form] = CatalogueTextAt(list.entries[i][1 + form]);
        entries.push_back(std::move(entry));
    }
    return PluralTableFromList(entries.data(), entries.data() + entries.size());
}
