/*
 * Looks up display texts and count-dependent texts in two maps keyed by catalogue language id,
 * each built on first use. Display texts start from the current display language, which
 * CatalogueLanguageOf turns into a row key. Plural texts instead use an id held here in an atomic,
 * so the two can differ: changing the display language moves the plural texts only once one of the
 * setters below has run.
 */
#include "text/text_front_end.h"

#include <atomic>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/store/shared_bindables.h"
#include "plix/screen/rhmi_api.h"
#include "text/display_languages.h"
#include "text/languages/languages.h"

namespace {

std::atomic<int> gPluralLanguage{8};

}  // namespace

const char* CatalogueRow::at(std::size_t index) const {
    if (index >= size()) throw std::out_of_range("invalid array<T, N> subscript");
    return (*this)[index];
}

const std::map<int, CatalogueRow>& CatalogueRows() {
    static const std::map<int, CatalogueRow> rows = [] {
        std::map<int, CatalogueRow> built;
        // The end hint makes each insertion cheap while ids ascend; any other order still gives a
        // correct map.
        for (const CatalogueLanguage& language : CatalogueLanguages())
            built.emplace_hint(built.end(), language.id, language.row());
        return built;
    }();
    return rows;
}

const std::map<int, const PluralTable*>& PluralTables() {
    static const std::map<int, const PluralTable*> tables = [] {
        // Every table is built before anything is filed.
        std::vector<std::pair<int, const PluralTable*>> built;
        for (const CatalogueLanguage& language : CatalogueLanguages())
            built.emplace_back(language.id, &language.pluralTable());
        return std::map<int, const PluralTable*>(built.begin(), built.end());
    }();
    return tables;
}

std::string PluralText(const std::string& textId, std::uint32_t category) {
    std::string result;
    const auto& tables = PluralTables();
    const auto table = tables.find(gPluralLanguage.load(std::memory_order_relaxed));
    if (table == tables.end()) return result;
    const auto entry = table->second->find(textId);
    // The category is tested before it indexes the forms, so 6 with a known id yields the empty
    // result.
    if (entry != table->second->end() && category < kPluralFormCount) result = entry->second[category];
    return result;
}

int SetPluralLanguage(int catalogueLanguage) {
    // Stored before the renderer is called, so plural lookups made during that call already see
    // the new language.
    gPluralLanguage.store(catalogueLanguage, std::memory_order_relaxed);
    return GetRhmiApi()->setLanguage(catalogueLanguage);
}

int SetRendererDisplayLanguage(int displayLanguage) {
    const int catalogueLanguage = CatalogueLanguageOf(static_cast<std::uint32_t>(displayLanguage));
    const int result = GetRhmiApi()->setLanguage(catalogueLanguage);
    SetPluralLanguage(catalogueLanguage);
    return result;
}

int CurrentPluralLanguage() { return gPluralLanguage.load(std::memory_order_relaxed); }

PluralTable PluralTableFromList(const PluralEntry* first, const PluralEntry* last) {
    PluralTable table;
    for (; first != last; ++first) table.emplace_hint(table.end(), first->textId, first->forms);
    return table;
}

const char* CatalogueText(int catalogueLanguage, unsigned textIndex) {
    // Checked ahead of the row lookup, so a bad index throws even for a language without a row.
    if (textIndex >= kCatalogueTextCount) throw std::out_of_range("invalid array<T, N> subscript");
    const auto& rows = CatalogueRows();
    const auto row = rows.find(catalogueLanguage);
    return row == rows.end() ? CatalogueTextAt(0) : row->second[textIndex];
}

std::string GetCatalogueText(unsigned textIndex) {
    return CatalogueText(CatalogueLanguageOf(DisplayLang.value()), textIndex);
}
