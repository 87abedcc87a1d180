#include "screens/virtual_controls/common/mfc_handler.h"

#include <utility>

#include "app/log.h"
#include "plix/screen/rhmi_api.h"
#include "plix/screen/screen_base.h"

namespace {

const plix::Logger& Log() {
    static const plix::Logger logger("MfcHandler");
    return logger;
}

// The universal-remotes list screen.
const char* const kRemotesScreen = "6028";

// Where the screen's own widgets take the focus when it leaves the lists.
constexpr int kFocusGroup = 1;
constexpr int kPositionRightOfLists = 4;
// evG_AppHome_back: Left with nowhere to go leaves the screen.
constexpr int kAppHomeBack = 27605;

// Focus element ids.
enum Element : std::int32_t {
    kAirbagLauncher = 920,
    kLauncher = 997,
    kCardSmall = 998,
    kCardWarning = 999,
    kCardLarge = 1000,
    kCardMedium = 1001,
    kOptionA = 1008,
    kOptionB = 1009,
    kOptionC = 1010,
    kOptionD = 1011,
    kOff = 1012,
    kOn = 1013,
};

int Number(std::uint8_t index) { return index; }

}  // namespace

MfcHandler::MfcHandler(std::string screenId) : mScreenId(std::move(screenId)) {}

bool MfcHandler::isRemotesScreen() const { return mScreenId == kRemotesScreen; }

void MfcHandler::addStop(const std::string& listId, std::uint16_t row, std::int32_t element,
                         const std::string& eventText) {
    if (mStops.size() >= kMaxStops) {
        Log().log("stop table full, dropped:", listId, row, element);
        return;
    }
    mStops.push_back(Stop{listId, row, element, eventText});
}

void MfcHandler::addFocusElement(const std::string& listId, std::uint16_t row, int rowKind,
                                 const std::string& eventText, bool flag) {
    switch (rowKind) {
    case kPlainRow:
        addStop(listId, row, kCardSmall, eventText);
        break;
    case kLauncherRow:
        if (flag) {
            addStop(listId, row, kAirbagLauncher, "PAB_Launcher");
        } else {
            addStop(listId, row, kLauncher, "Launcher");
        }
        addStop(listId, row, kCardSmall, eventText);
        break;
    case kOffOnRow:
        if (isRemotesScreen()) {
            addStop(listId, row, kOff, "Actuate");
            addStop(listId, row, kOn, "EditRemote");
        } else {
            addStop(listId, row, kOff, "radiobuttonX");
            addStop(listId, row, kOn, "radiobuttonY");
            addStop(listId, row, flag ? kCardWarning : kCardSmall, eventText);
        }
        break;
    case kThreeOptionRow:
        addStop(listId, row, kOptionA, "radiobuttonA");
        addStop(listId, row, kOptionB, "radiobuttonB");
        addStop(listId, row, kOptionC, "radiobuttonC");
        addStop(listId, row, kCardMedium, eventText);
        break;
    case kFourOptionRow:
        addStop(listId, row, kOptionA, "radiobuttonA");
        addStop(listId, row, kOptionB, "radiobuttonB");
        addStop(listId, row, kOptionC, "radiobuttonC");
        addStop(listId, row, kOptionD, "radiobuttonD");
        addStop(listId, row, kCardLarge, eventText);
        break;
    default:
        clear();
        break;
    }
}

void MfcHandler::clear() { mStops.clear(); }

void MfcHandler::resetFocus() {
    mFocusIndex = kNone;
    mNewIndex = 0;
    mDrawn = false;
}

void MfcHandler::setListPair(const std::string& leftListId, const std::string& rightListId) {
    auto firstOf = [this](const std::string& listId) {
        for (std::size_t i = 0; i < mStops.size(); ++i)
            if (mStops[i].listId == listId) return static_cast<std::uint8_t>(i);
        return kNone;
    };
    mLeftFirst = firstOf(leftListId);
    mRightFirst = firstOf(rightListId);
}

std::size_t MfcHandler::getStopCount() {
    if (mStops.empty()) {
        mFocusIndex = kNone;
        mNewIndex = 0;
        mDrawn = false;
    } else if (mFocusIndex >= kMaxStops) {
        setInitialFocus();
    } else if (mDrawn) {
        // The rows came anew without the focus: it is drawn again where it
        // was (an option chosen by Enter, a vehicle answer), on the last
        // stop when the stops became fewer.
        if (!isStop(mFocusIndex)) mFocusIndex = static_cast<std::uint8_t>(mStops.size() - 1);
        mNewIndex = mFocusIndex;
        mLastStop = mFocusIndex + 1u == mStops.size();
        Log().log("redraw focus:", Number(mFocusIndex));
        if (!isRemotesScreen()) updateRowFocus(mFocusIndex, 1);
        drawStop(mFocusIndex, 1);
    }
    return mStops.size();
}

std::string MfcHandler::getElementName(std::int32_t focusElementId) const {
    const bool remotes = isRemotesScreen();
    switch (focusElementId) {
    case kAirbagLauncher: return "img_passinger_airbag";
    case kLauncher: return "img_launcher";
    // The remotes screen's Add Remote row carries its button as its one
    // image, "img_add_remote" (whether the vehicle stands or moves): its
    // focus is drawn there.
    case kCardSmall: return remotes ? "img_add_remote" : "img_card_control";
    case kCardWarning: return "img_card_control_warning";
    case kCardLarge: return "img_card_control_Big";
    case kCardMedium: return "img_card_control_Medium";
    case kOptionA: return "img_full_transparent_A";
    case kOptionB: return "img_full_transparent_B";
    case kOptionC: return "img_full_transparent_C";
    case kOptionD: return "img_full_transparent_D";
    case kOff: return remotes ? "img_icn_bg_white_small" : "img_Off_transparent";
    case kOn: return remotes ? "img_controls_ugdo_edit_normal" : "img_On_transparent";
    default: return std::string();
    }
}

void MfcHandler::MfcsetDynamicListStateSelector(const std::string& listId, std::uint16_t row,
                                                std::int32_t focusElementId, int state) {
    plix::RhmiApi* api = GetRhmiApi(false);
    api->inspectResult(
        api->setDynamicListStateSelector(listId.c_str(), row, getElementName(focusElementId).c_str(), state),
        "MfcsetDynamicListStateSelector", "failed");
    // The list scrolls with the focus: the row drawn focused is the third
    // shown (the first rows, and the last ones, where the list begins or
    // ends; a list whose rows all fit does not move). The remotes screen
    // also scrolls at every other state change of a row above 2.
    if (isRemotesScreen() && row > 2) {
        api->inspectResult(api->setDynamicListInitialRowIndex(listId.c_str(), row - 2),
                           "setDynamicListInitialRowIndex", "failed");
    } else if (state == 1) {
        api->inspectResult(api->setDynamicListInitialRowIndex(listId.c_str(), row > 2 ? row - 2 : 1),
                           "setDynamicListInitialRowIndex", "failed");
    }
}

void MfcHandler::drawStop(std::uint8_t index, int state) {
    if (!isStop(index)) return;
    const Stop& stop = mStops[index];
    MfcsetDynamicListStateSelector(stop.listId, stop.row, stop.element, state);
}

void MfcHandler::rendererFocus(int group, int position) const {
    plix::RhmiApi* api = GetRhmiApi(false);
    api->inspectResult(api->setFocus(mScreenId.c_str(), group, position), "setFocus", "failed");
}

bool MfcHandler::sameRow(std::uint8_t a, std::uint8_t b) const {
    return isStop(a) && isStop(b) && mStops[a].row == mStops[b].row && mStops[a].listId == mStops[b].listId;
}

std::uint8_t MfcHandler::rowStopOf(std::uint8_t index) const {
    if (!isStop(index)) return kNone;
    switch (mStops[index].element) {
    case kAirbagLauncher:
    case kLauncher:
    case kOptionA:
    case kOptionB:
    case kOptionC:
    case kOptionD:
    case kOff:
    case kOn:
        break;
    default:
        return kNone;  // a whole-row stop, or an element without a row card
    }
    // The row's card is the next whole-row stop of the same list and row.
    for (std::size_t next = index + 1u; next < mStops.size() && next < kMaxStops; ++next) {
        const auto at = static_cast<std::uint8_t>(next);
        if (!sameRow(index, at)) break;
        if (isWholeRow(mStops[at].element)) return at;
    }
    return kNone;
}

void MfcHandler::updateRowFocus(std::uint8_t index, int state) {
    const std::uint8_t rowStop = rowStopOf(index);
    Log().log("updateRowFocus:", Number(rowStop == kNone ? 0 : rowStop), "State:", state);
    // The card of a row is drawn focused only as a stop of its own: while
    // one of its elements has the focus the card stays plain, so that one
    // frame shows, on what Enter acts on.
    if (rowStop != kNone && state == 0) drawStop(rowStop, state);
}

void MfcHandler::removePreviousFocus() {
    const std::uint8_t old = mFocusIndex;
    if (!isStop(old) || old == mNewIndex) return;
    if (isRemotesScreen()) {
        drawStop(old, 0);
        return;
    }
    if (sameRow(old, mNewIndex)) {
        Log().log("remove element focus:", Number(old));
        drawStop(old, 0);
        return;
    }
    Log().log("remove row focus:", Number(old));
    updateRowFocus(old, 0);
    drawStop(old, 0);
}

void MfcHandler::setNewFocus() {
    const std::uint8_t next = mNewIndex;
    if (!isStop(next)) return;
    if (!isRemotesScreen() && !sameRow(mFocusIndex, next)) {
        Log().log("set row Focus:", Number(next));
        updateRowFocus(next, 1);
    }
    Log().log("set element Focus:", Number(next));
    drawStop(next, 1);
    mDrawn = true;
    if (next + 1u == mStops.size()) mLastStop = true;
}

void MfcHandler::setInitialFocus() {
    // Stop 0 is where the focus goes: the old stop is cleared against it,
    // so that a row it leaves loses its highlight.
    mNewIndex = 0;
    if (mFocusIndex != kNone) removePreviousFocus();
    mFocusIndex = 0;
    mNewIndex = 0;
    mLastStop = false;
    Log().log("setInitialFocus");
    drawStop(0, 1);
    if (!isRemotesScreen()) updateRowFocus(0, 1);
    mDrawn = isStop(0);
}

void MfcHandler::handleRotary(std::int8_t steps) {
    Log().log("Prev Focus Idx:", Number(mFocusIndex));
    Log().log("MFC Rotary steps:", static_cast<int>(steps));
    Log().log("Last Element Focus:", mLastStop ? 1 : 0);
    // The last stop is the end of the way, as stop 0 is its start: a
    // further clockwise step leaves the frame where it is. (The pages that
    // step their lists here have no control after their lists in their focus
    // grid, whose focus the renderer would refuse.)
    if (mLastStop && steps > 0) return;
    mLastStop = false;
    const auto next = static_cast<std::uint8_t>(mFocusIndex + steps);
    Log().log("Focus Idx::", Number(next));
    if ((next & 0x80u) != 0) {
        // Before the first stop, or backwards from none.
        mNewIndex = 0;
        setInitialFocus();
        return;
    }
    mNewIndex = next;
    const std::size_t count = mStops.size();
    if (mFocusIndex != kNone && next < count) {
        Log().log("removePreviousFocus:", Number(mFocusIndex));
        removePreviousFocus();
    }
    if (next < count) {
        Log().log("setNewFocus:", Number(next));
        setNewFocus();
    } else if (next != 0 && next > mFocusIndex && count > 0) {
        // Past the last stop: rest on it.
        mNewIndex = static_cast<std::uint8_t>(count - 1);
        if (isRemotesScreen()) {
            removePreviousFocus();
            setNewFocus();
        } else {
            Log().log("Set Last Element Focus");
            removeListFocus();
            updateRowFocus(static_cast<std::uint8_t>(mNewIndex - 1), 1);
            drawStop(mNewIndex, 1);
            mDrawn = true;
        }
        mLastStop = true;
    }
    mFocusIndex = mNewIndex;
}

void MfcHandler::handleRightLeft(bool right) {
    const std::size_t count = mStops.size();
    Log().log("handleRightLeft:", right ? 1 : 0);
    Log().log("ListSize:", count);
    Log().log("Steps", Number(mFocusIndex));
    const bool pair = isStop(mLeftFirst) && isStop(mRightFirst);
    if (count == 0) {
        if (right) {
            rendererFocus(kFocusGroup, kPositionRightOfLists);
        } else {
            plix::SendEvent(kAppHomeBack);
        }
    } else if (right) {
        if (pair && isStop(mFocusIndex) && mFocusIndex <= mRightFirst) {
            mFocusIndex = mRightFirst;
        } else if (mFocusIndex == kNone) {
            mFocusIndex = 0;
        }
        mNewIndex = mFocusIndex;
        updateRowFocus(mNewIndex, 1);
        drawStop(mNewIndex, 1);
        mDrawn = isStop(mNewIndex);
    } else if (pair && isStop(mFocusIndex) && mFocusIndex >= mRightFirst && mFocusIndex != 0) {
        setInitialFocus();
    } else {
        plix::SendEvent(kAppHomeBack);
    }
    mLastStop = false;
}

void MfcHandler::removeListFocus() {
    Log().log("removeListFocus:", Number(mFocusIndex));
    rendererFocus(0, 0);
    mDrawn = false;
    if (!isStop(mFocusIndex)) return;
    drawStop(mFocusIndex, 0);
    if (!isRemotesScreen()) updateRowFocus(mFocusIndex, 0);
}

std::int32_t MfcHandler::getFocusedItem(std::string& listId, std::uint16_t& row, std::string& eventText) const {
    if (!isStop(mFocusIndex)) return -1;
    const Stop& stop = mStops[mFocusIndex];
    listId = stop.listId;
    row = stop.row;
    eventText = stop.eventText;
    return isWholeRow(stop.element) && !isRemotesScreen() ? 1 : 0;
}
