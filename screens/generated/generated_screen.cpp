#include "screens/generated/generated_screen.h"

namespace vz::csm::generated {

GeneratedScreen::GeneratedScreen(const std::string& screenId, const Row* rows, std::size_t rowCount, Handle* handles)
    : plix::BindableScreenLogic(screenId), mRows(rows), mRowCount(rowCount), mHandles(handles) {}

void GeneratedScreen::onScreenShow() {
    std::size_t stored = 0;
    for (std::size_t i = 0; i < mRowCount; ++i) {
        const Row& row = mRows[i];
        switch (row.kind) {
        case RowKind::Helper:
            mHandles[stored++] = row.bindHelper(row);
            break;
        case RowKind::Lambda:
            if (row.itemCount == 1) {
                row.items[0].bindToLogic(*this, row.items[0].item, row, rhmi_helpers::kBindNow);
            } else {
                for (std::size_t k = 0; k < row.itemCount; ++k)
                    row.items[k].bindToLogic(*this, row.items[k].item, row, 0);
                row.render(row);
            }
            break;
        case RowKind::Direct:
            row.render(row);
            break;
        }
    }
}

void GeneratedScreen::onScreenHide() {
    std::size_t stored = 0;
    for (std::size_t i = 0; i < mRowCount; ++i) {
        const Row& row = mRows[i];
        if (row.kind != RowKind::Helper) continue;
        Handle& handle = mHandles[stored++];
        if (handle != nullptr) row.items[0].unbind(row.items[0].item, handle);
        handle = nullptr;
    }
}

void GeneratedScreen::removeBindingsIfShown() {
    if (shown) onScreenHide();
}

}  // namespace vz::csm::generated
