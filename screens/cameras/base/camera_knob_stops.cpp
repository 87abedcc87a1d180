/*
 * Moves one focus frame over the stops of a camera page as the knob turns: Exit, the usable list
 * rows, then the rows of the bars over the picture. Pages register by screen id when built and
 * leave when destroyed. The resting stop is not stored in one place: current() works it out from
 * the second focus flag, gBarStop and MfcListFocusRow, which focus() writes. turn() and intoList()
 * choose from stops() and hand the choice to focus(), which also records the page that bar keys go
 * to.
 */
#include "screens/cameras/base/camera_knob_stops.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "hmi/controller/hmi_data.h"
#include "plix/screen/rhmi_api.h"
#include "plix/screen/screen_base.h"
#include "screens/cameras/base/camera_events.h"
#include "screens/cameras/base/camera_screen_steps.h"
#include "services/mfc_keys.h"

namespace vz::csm {

namespace {

// The pages' stops by screen id (the one made last for an id).
std::map<std::string, const CameraKnobStops*>& Pages() {
    // Built on the first call, so a page can register whatever the order in which the program's
    // statics are set up.
    static std::map<std::string, const CameraKnobStops*> pages;
    return pages;
}

// The bars shown over the picture, by slot.
const CameraKnobStops::Bar* gBars[CameraKnobStops::kSlots] = {};
// The bar's stop the frame is on, or -1 (the page's own stops).
int gBarStop = -1;
// The page that put the frame on its stop last.
const CameraKnobStops* gFraming = nullptr;
// The camera menu's row the next view page shown frames (-1: none).
int gMenuRowAtShow = -1;

// Stop 2003 is slot 1, row 3: 2003 / 1000 - 1 = 1 and 2003 % 1000 = 3. Page stops give slot -1, so
// callers check for kBarStops or more before they index gBars.
int SlotOf(int stop) { return stop / CameraKnobStops::kBarStops - 1; }
int RowOf(int stop) { return stop % CameraKnobStops::kBarStops; }

}  // namespace

// Holds references to the list pointer and the row flags, so both must outlive this object; a list
// made anew is seen on the next call.
CameraKnobStops::CameraKnobStops(std::string screenId, const List& list, const std::vector<bool>& rowUsable)
    : mScreenId(std::move(screenId)), mList(list), mRowUsable(rowUsable) {
    Pages()[mScreenId] = this;
}

CameraKnobStops::~CameraKnobStops() {
    const auto page = Pages().find(mScreenId);
    // A newer page may have taken over the id, and its entry must survive the older page's end.
    if (page != Pages().end() && page->second == this) Pages().erase(page);
    if (gFraming == this) gFraming = nullptr;
}

void CameraKnobStops::setBar(Slot slot, const Bar* bar) {
    gBars[slot] = bar;
    // With its bar gone the stop means nothing, so current() falls back to the list's focus row.
    if (bar == nullptr && gBarStop >= 0 && SlotOf(gBarStop) == slot) gBarStop = -1;
}

void CameraKnobStops::dropBar(const Bar* bar) {
    for (int slot = 0; slot < kSlots; ++slot)
        if (gBars[slot] == bar) setBar(static_cast<Slot>(slot), nullptr);
}

bool CameraKnobStops::isKnobKey(int key) {
    switch (key) {
    case MfcKey::kUp:
    case MfcKey::kDown:
    case MfcKey::kLeft:
    case MfcKey::kRight:
    case MfcKey::kEnter:
    case MfcKey::kClockwise:
    case MfcKey::kCounterClockwise:
        return true;
    default:
        return false;
    }
}

void CameraKnobStops::keyFromBar(int key) {
    // Until a page has framed a stop, or once that page is destroyed, the key has no taker and is
    // dropped.
    if (gFraming == nullptr) return;
    plix::ScreenBase::dispatchUserInput(gFraming->mScreenId.c_str(), "", std::to_string(key));
}

const CameraKnobStops* CameraKnobStops::ofScreen(const std::string& screenId) {
    const auto page = Pages().find(screenId);
    return page == Pages().end() ? nullptr : page->second;
}

void CameraKnobStops::frameMenuRowAtShow(int row) { gMenuRowAtShow = row; }

int CameraKnobStops::takeMenuRowAtShow() { return std::exchange(gMenuRowAtShow, -1); }

int CameraKnobStops::current() {
    // The flag is checked first: while it is clear the answer is Exit, even if gBarStop still
    // names a bar's row.
    if (CameraFocus().secondFlag() == 0) return kExit;
    return gBarStop >= 0 ? gBarStop : MfcListFocusRow.value();
}

std::vector<int> CameraKnobStops::stops() const {
    std::vector<int> all;
    if (CameraCloseButtonVisible.value()) all.push_back(kExit);
    for (std::size_t row = 0; row < mRowUsable.size(); ++row)
        if (mRowUsable[row]) all.push_back(static_cast<int>(row));
    for (int slot = 0; slot < kSlots; ++slot) {
        if (gBars[slot] == nullptr) continue;
        const std::vector<bool>& usable = gBars[slot]->rowUsable;
        // The cap keeps the slots' numbers apart: row 1000 of the strip would be stop 2000, which
        // is row 0 of the views bar.
        for (std::size_t row = 0; row < usable.size() && row < kBarStops; ++row)
            if (usable[row]) all.push_back(kBarStops * (slot + 1) + static_cast<int>(row));
    }
    return all;
}

void CameraKnobStops::focus(int stop) const {
    // The camera menu, which takes the focus as well when the highlight comes
    // back, gives it up first: the renderer clears the focus of the screen
    // that held it last, so only this page's stop shows its frame.
    SetCameraFocus(kMenuScreen, 1, 1);
    // So do the bars, which may hold it from before.
    for (const Bar* bar : gBars)
        if (bar != nullptr) SetCameraFocus(bar->screenId, 0, 0);
    gFraming = this;
    gBarStop = -1;
    if (stop >= kBarStops) {
        const Bar* bar = SlotOf(stop) < kSlots ? gBars[SlotOf(stop)] : nullptr;
        // The bar has gone since the stop was chosen. Exit lies below kBarStops, so this second
        // call cannot come back here.
        if (bar == nullptr) return focus(kExit);
        gBarStop = stop;
        CameraFocus().setSecondFlag(1);
        SetCameraFocus(bar->screenId, 1, 1);
        plix::RhmiApi* rhmi = GetRhmiApi();
        rhmi->inspectResult(rhmi->setListFocusRow(bar->listId.c_str(), static_cast<std::int16_t>(RowOf(stop))),
                            "setListFocusRow", "failed");
        return;
    }
    if (stop == kExit) {
        CameraFocus().setSecondFlag(0);
        SetCameraFocus(mScreenId, 1, 1);
        return;
    }
    CameraFocus().setSecondFlag(1);
    SetCameraFocus(mScreenId, 2, 1);
    if (mList) {
        plix::RhmiApi* rhmi = GetRhmiApi();
        rhmi->inspectResult(rhmi->setListFocusRow(mList->listId().c_str(), static_cast<std::int16_t>(stop)),
                            "setListFocusRow", "failed");
    }
    // Stored so that current() finds this row on the next turn.
    MfcListFocusRow.set(stop);
}

void CameraKnobStops::turn(int steps) const {
    const std::vector<int> all = stops();
    if (all.empty()) return;
    const auto at = std::find(all.begin(), all.end(), current());
    const int count = static_cast<int>(all.size());
    // From a stop not in the list, one step clockwise gives -1 + 1 = 0, the first stop, and one
    // step back gives count - 1, the last. Without these starting values the first turn would skip
    // an end stop.
    int index = at == all.end() ? (steps > 0 ? -1 : count) : static_cast<int>(at - all.begin());
    index = std::clamp(index + steps, 0, count - 1);
    focus(all[static_cast<std::size_t>(index)]);
}

void CameraKnobStops::intoList() const {
    // Cleared before current() is asked, or a bar's stop would be taken as the resting place
    // instead of the page's list row.
    gBarStop = -1;
    const std::vector<int> all = stops();
    const int resting = current();
    if (resting != kExit && std::find(all.begin(), all.end(), resting) != all.end()) return focus(resting);
    const auto row =
        std::find_if(all.begin(), all.end(), [](int stop) { return stop != kExit && stop < kBarStops; });
    if (row != all.end()) return focus(*row);
    // No list row can be chosen: the list takes the focus, and MfcListFocusRow keeps its old
    // value.
    gFraming = this;
    CameraFocus().setSecondFlag(1);
    SetCameraFocus(mScreenId, 2, 1);
}

bool CameraKnobStops::enterBar() const {
    const int stop = current();
    if (stop < kBarStops) return false;
    const Bar* bar = SlotOf(stop) < kSlots ? gBars[SlotOf(stop)] : nullptr;
    // True although nothing runs: the frame is on a bar's stop, so the key must not pass on to the
    // page's own rows.
    if (bar == nullptr || !bar->enter) return true;
    const std::size_t row = static_cast<std::size_t>(RowOf(stop));
    if (row < bar->rowUsable.size() && bar->rowUsable[row]) bar->enter(static_cast<int>(row));
    return true;
}

}  // namespace vz::csm
