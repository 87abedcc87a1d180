/*
 * Walks a constant row table to tie a screen's widgets to data items, and releases the stored
 * handles and blink records at hide. Helper rows fill the handle array and blink rows take the
 * slots made in the constructor, each with its own running index. Blink requests pass through
 * runRequest, which leaves the further blinking to the tick. The row table and handle array are
 * held as plain pointers, so both must outlive the screen's use of them.
 */
#include "screens/generated/generated_screen.h"

#include "app/event_loop.h"
#include "app/store/shared_bindables.h"
#include "screens/data/data_items.h"

namespace vz::csm::generated {

GeneratedScreen::GeneratedScreen(const std::string& screenId, const Row* rows, std::size_t rowCount, Handle* handles)
    : plix::BindableScreenLogic(screenId), mRows(rows), mRowCount(rowCount), mHandles(handles) {
    for (std::size_t i = 0; i < rowCount; ++i)
        if (rows[i].kind == RowKind::Blink) mBlinks.push_back(std::make_unique<BlinkSlot>());
}

void GeneratedScreen::runRequest(const Row& row, BlinkSlot& slot) {
    const bool visible = row.request(row);
    if (!slot.state) slot.state = std::make_unique<BlinkState>(row.widget);
    // Set before the rebinding, because BindDerivedFlag runs a step at once that reads this value.
    slot.requested.set(visible);
    // BindDerivedFlag overwrites the stored handle, so the old binding has to go first or it could
    // no longer be removed. The record itself stays, which keeps counter and phase running.
    UnbindTick(*slot.state, TickCount20ms);
    BindDerivedFlag(*slot.state, *static_cast<plix::Bindable<int>*>(row.period.item), TickCount20ms, slot.requested);
    rhmi_helpers::VisibilityBinder(row.widget)(visible);
    // The pushed value is the blink's last one, so an off phase that follows
    // hides a widget that this call showed.
    slot.state->applied = true;
    slot.state->last = visible;
}

void GeneratedScreen::bindRequest(const Row& row, BlinkSlot& slot, std::size_t item, int flags) {
    const ItemRef& source = row.items[item];
    BlinkSlot* bound = &slot;
    const Row* request = &row;
    source.bindToLogic(*this, source.item, [this, request, bound]() { runRequest(*request, *bound); }, flags);
}

void GeneratedScreen::destroyBlinkRecords() {
    for (const std::unique_ptr<BlinkSlot>& slot : mBlinks) {
        if (!slot->state) continue;
        // The tick callback points at the record, so it is unbound before the record is freed.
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
        case RowKind::Lambda: {
            const Row* bound = &row;
            auto render = [bound]() { bound->render(*bound); };
            if (row.itemCount == 1) {
                row.items[0].bindToLogic(*this, row.items[0].item, render, rhmi_helpers::kBindNow);
            } else {
                // Flags 0 binds without running, so a row with three items renders once below
                // instead of three times.
                for (std::size_t k = 0; k < row.itemCount; ++k)
                    row.items[k].bindToLogic(*this, row.items[k].item, render, 0);
                row.render(row);
            }
            break;
        }
        case RowKind::Direct:
            row.render(row);
            break;
        case RowKind::Blink: {
            BlinkSlot& slot = *mBlinks[blink++];
            if (row.itemCount == 1) {
                bindRequest(row, slot, 0, rhmi_helpers::kBindNow);
            } else {
                for (std::size_t k = 0; k < row.itemCount; ++k) bindRequest(row, slot, k, 0);
                runRequest(row, slot);
            }
            break;
        }
        }
    }
    // The display language changes before the renderer takes it (the same
    // main-loop job then switches the renderer), so the rows run after it.
    bind(
        [this] {
            plix::PostToMainLoop([this, alive = std::weak_ptr<const bool>(mAlive)] {
                // The alive test comes first, since `shown` is a member and the screen may be gone
                // when the job runs.
                if (alive.lock() && shown) renderAgain();
            });
        },
        0, DisplayLang);
}

void GeneratedScreen::renderAgain() {
    for (std::size_t i = 0; i < mRowCount; ++i) {
        const Row& row = mRows[i];
        if (row.kind == RowKind::Lambda || row.kind == RowKind::Direct) row.render(row);
    }
}

void GeneratedScreen::onScreenHide() {
    std::size_t stored = 0;
    for (std::size_t i = 0; i < mRowCount; ++i) {
        const Row& row = mRows[i];
        // The index moves on helper rows only, as in the show, so each slot meets the row that
        // filled it.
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
