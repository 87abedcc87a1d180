#pragma once
// What the generated sources of each catalogue language define: its row
// accessor and its plural entries, as offsets into the one text store
// (CatalogueTextAt). Kept free of heavy includes so the generated files
// compile fast.

#include <cstddef>
#include <cstdint>

#include "text/catalogue_row.h"

// A plural entry: the offsets of its text id and of its six forms.
using PluralEntryOffsets = std::uint32_t[7];

struct PluralEntryList {
    const PluralEntryOffsets* entries;
    std::size_t count;
};

// Row accessors: the language's constant row; no work, any thread.
// Plural entry lists: constant data, in ascending text-id order.
#define CATALOGUE_LANGUAGE(id, name, keySet) \
    CatalogueRow CatalogueRowOfLanguage##id(); \
    PluralEntryList PluralEntriesOfLanguage##id();
#include "text/languages/catalogue_languages.def"
