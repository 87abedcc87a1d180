#include "screens/generated/generated_screen.h"

#include "screens/data/data_items.h"

namespace vz::csm::generated {

GeneratedScreen::GeneratedScreen(const std::string& screenId, const Row* rows, std::size_t rowCount, Handle* handles)
    : plix::BindableScreenLogic(screenId), mRows(rows), mRowCount(rowCount), mHandles(handles) {
    for (std::size_t i = 0; i < rowCount; ++i)
        if (rows[i].kind == RowKind::Blink) mBlinks.push_back(std::make_unique<BlinkSlot>());
}

void GeneratedScreen::runRequest(const Row& row, BlinkSlot& slot) {
    const bool visible = static_cast<plix::Bindable<bool>*>(row.items[0].item)->value();
    if (!slot.state) slot.state = std::make_unique<BlinkState>(row.widget);
    slot.requested.set(visible);
    UnbindTick(*slot.state, TickCount20ms);
    BindDerivedFlag(*slot.state, *static_cast<plix::Bindable<int>*>(row.items[1].item), TickCount20ms, slot.requested);
    rhmi_helpers::VisibilityBinder(row.widget)(visible);
    // The pushed value is the blink's last one, so an off phase that follows
    // hides a widget that this call showed.
    slot.state->applied = true;
    slot.state->last = visible;
}

void GeneratedScreen::destroyBlinkRecords() {
    for (const std::unique_ptr<BlinkSlot>& slot : mBlinks) {
        if (!slot->state) continue;
        UnbindTick(*slot->state, TickCount20ms);
        slot->state.reset();
    }
}

void GeneratedScreen::onScreenShow() {
    std::size_t stored = 0;
    std::size_t blink = 0;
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
        case RowKind::Blink: {
            BlinkSlot* slot = mBlinks[blink++].get();
            bind([this, &row, slot]() { runRequest(row, *slot); }, rhmi_helpers::kBindNow,
                 *static_cast<plix::Bindable<bool>*>(row.items[0].item));
            break;
        }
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
    destroyBlinkRecords();
}

void GeneratedScreen::removeBindingsIfShown() {
    if (shown) onScreenHide();
}

}  // namespace vz::csm::generated
