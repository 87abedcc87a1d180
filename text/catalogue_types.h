#pragma once
// The records of the compiled-in text catalogue: a language's row of texts
// by text index (catalogue_row.h) and its plural table of count-dependent
// texts by text id.

#include <array>
#include <cstddef>
#include <map>
#include <string>

#include "text/catalogue_row.h"

// Plural categories: zero, one, two, few, many, other.
constexpr std::size_t kPluralFormCount = 6;

// The six forms of a count-dependent text, by plural category.
using PluralForms = std::array<std::string, kPluralFormCount>;

// One element of the list a plural table is built from.
struct PluralEntry {
    std::string textId;
    PluralForms forms;
};

// Text id to its forms, ordered by plain byte-wise comparison of the ids.
using PluralTable = std::map<std::string, PluralForms>;
