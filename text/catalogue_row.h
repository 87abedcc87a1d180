#pragma once
// One catalogue language's row of texts by text index. Kept free of heavy
// includes: every generated row file includes it.

#include <cstddef>
#include <cstdint>

// Text indices run from 0 to kCatalogueTextCount - 1 in every language.
constexpr std::size_t kCatalogueTextCount = 18774;

// The text at `offset` of the catalogue's one constant text store; offset 0
// is the empty text that every empty slot shares.
const char* CatalogueTextAt(std::uint32_t offset);

// kCatalogueTextCount NUL-terminated UTF-8 texts in constant storage, the
// same text index meaning the same message in every language. No entry is
// null; an untranslated text is empty or marked. Equal texts share storage,
// within a row and across rows. A row is a view of constant data: copying it
// copies one pointer.
class CatalogueRow {
public:
    constexpr CatalogueRow() = default;
    constexpr explicit CatalogueRow(const std::uint32_t* offsets) : mOffsets(offsets) {}

    static constexpr std::size_t size() { return kCatalogueTextCount; }
    // Index below size(), unchecked.
    const char* operator[](std::size_t index) const { return CatalogueTextAt(mOffsets[index]); }
    // Throws std::out_of_range("invalid array<T, N> subscript") for an index
    // of size() or more.
    const char* at(std::size_t index) const;

private:
    const std::uint32_t* mOffsets = nullptr;
};
