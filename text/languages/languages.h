#pragma once
// The catalogue languages as the registries see them: each language's row
// accessor and plural-table accessor, and the list that registers them by id.

#include <vector>

#include "text/catalogue_types.h"
#include "text/languages/language_data.h"

// Plural-table accessors: the language's table, built from its entry list on
// the first call (thread-safe; a build that throws is retried by the next
// call) and kept until the process exits.
#define CATALOGUE_LANGUAGE(id, name, keySet) const PluralTable& PluralTableOfLanguage##id();
#include "text/languages/catalogue_languages.def"

struct CatalogueLanguage {
    int id;
    CatalogueRow (*row)();
    const PluralTable& (*pluralTable)();
};

// Every catalogue language in ascending id order.
const std::vector<CatalogueLanguage>& CatalogueLanguages();

// Builds a table from a generated entry list: makes the list of owned
// entries, builds the table with PluralTableFromList and releases the list.
PluralTable PluralTableFromEntries(PluralEntryList list);
