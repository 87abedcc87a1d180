#pragma once
// Rows as the renderer reads them from a list push: the layout, every
// element as "label <name>=<text>" or "image <name>=<normal image>", and
// whether the row takes the focus. Element texts of an image id and a label
// style are made with Img and Lbl.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "plix/screen/list_widget.h"
#include "services/vehicle_images.h"
#include "support/fake_rhmi.h"

namespace talvo::test {

struct SeenRow {
    std::string layout;
    std::vector<std::string> elements;
    bool focusable;
};

inline SeenRow DecodeRow(const plix::RhmiListRow* row) {
    SeenRow seen{row->layoutName, {}, row->focusable != 0};
    for (std::uint32_t e = 0; e < row->elementCount; ++e) {
        const plix::RhmiListElement& element = row->elements[e];
        if (element.kind == 0) {
            const auto* state = static_cast<const plix::RhmiListImageState*>(element.states);
            seen.elements.push_back(std::string("image ") + element.name + "=" + state->normalUrl);
        } else {
            const auto* state = static_cast<const plix::RhmiListLabelState*>(element.states);
            seen.elements.push_back(std::string("label ") + element.name + "=" + static_cast<const char*>(state->text));
        }
    }
    return seen;
}

inline std::vector<SeenRow> DecodeRows(const void* rows, int rowCount) {
    std::vector<SeenRow> seen;
    for (int r = 0; r < rowCount; ++r) seen.push_back(DecodeRow(static_cast<const plix::RhmiListRow*>(rows) + r));
    return seen;
}

inline std::string Img(int id) {
    return "image " + vz::csm::ImageNameById(id) + "=" + vz::csm::ImagePathNormalById(id);
}
inline std::string Lbl(int style, const std::string& text) {
    return "label " + plix::ListWidget::labelElementName(style) + "=" + text;
}

// The text of a row's first label (a card's title).
inline std::string Title(const SeenRow& row) {
    for (const std::string& element : row.elements)
        if (element.rfind("label ", 0) == 0) return element.substr(element.find('=') + 1);
    return std::string();
}
inline bool Has(const SeenRow& row, const std::string& element) {
    for (const std::string& e : row.elements)
        if (e == element) return true;
    return false;
}

// The last rows a recording renderer received for each list.
class ListRowRecorder {
public:
    void attach(FakeRhmi& fake) {
        vz::csm::InstallImageLookups();
        fake.hooks.updateDynamicListData = [this](const char* list, int rowCount, int, void* rows) {
            mLists[list] = DecodeRows(rows, rowCount);
            ++mPushes;
            return 0;
        };
    }
    const std::vector<SeenRow>& rows(const std::string& list) { return mLists[list]; }
    std::vector<std::string> titles(const std::string& list) {
        std::vector<std::string> titles;
        for (const SeenRow& row : mLists[list]) titles.push_back(Title(row));
        return titles;
    }
    int pushes() const { return mPushes; }

private:
    std::map<std::string, std::vector<SeenRow>> mLists;
    int mPushes = 0;
};

}  // namespace talvo::test
