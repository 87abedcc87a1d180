#pragma once
// The text front end, the only way into the compiled-in text catalogue: the
// registries of rows and plural tables by catalogue language id, catalogue
// texts in the current display language, and count-dependent texts in the
// current plural language.
//
// Catalogue language ids: 0 to 12, 14 to 22, 26 to 39 and 41. The current
// plural language starts at 8 (North American English) and changes only by
// SetPluralLanguage; it is not persisted.
//
// Threads: the registries and the plural tables are built once, thread-safely,
// on first use and only read afterwards; a build that throws leaves them
// unbuilt and the next call builds again. SetPluralLanguage calls the
// renderer, so it and the lookups of the screens run on the main thread.

#include <cstdint>
#include <map>
#include <string>

#include "text/catalogue_types.h"

// Every language's row by catalogue language id (37 entries).
const std::map<int, CatalogueRow>& CatalogueRows();
// Every language's plural table by catalogue language id (37 entries). The
// first call builds all 37 tables; the registry refers to each language's own
// process-wide table.
const std::map<int, const PluralTable*>& PluralTables();

// The form of `category` (0 zero ... 5 other) of `textId` in the current
// plural language, placeholders untouched; "" when the language has no table
// or its table lacks the id (exact byte-wise match), or for a category above 5.
std::string PluralText(const std::string& textId, std::uint32_t category);

// Makes `catalogueLanguage` the current plural language, then passes it to
// the renderer's setLanguage and returns that result (0, or -1 when the
// renderer refuses it; the language stays changed either way).
int SetPluralLanguage(int catalogueLanguage);
// The renderer's side of a change of the display language, as the program
// makes it: the renderer's setLanguage with the display language's catalogue
// language, then that language made the plural language (which hands it to
// the renderer once more). Answers the first setLanguage's result.
int SetRendererDisplayLanguage(int displayLanguage);
int CurrentPluralLanguage();

// A table holding a copy of each entry in list order; an id already in the
// table keeps its first forms. The lists are in ascending id order, so each
// insertion lands at the end.
PluralTable PluralTableFromList(const PluralEntry* first, const PluralEntry* last);

// The text with index `textIndex` in the catalogue language `catalogueLanguage`;
// "" for a language without a row. Throws std::out_of_range("invalid
// array<T, N> subscript") for an index of kCatalogueTextCount or more.
const char* CatalogueText(int catalogueLanguage, unsigned textIndex);
// The text with index `textIndex` in the current display language (the
// persisted "DisplayLang", through its catalogue language). Same errors.
std::string GetCatalogueText(unsigned textIndex);
