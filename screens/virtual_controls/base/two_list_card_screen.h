#pragma once
// What the two-list card screens (doors and windows, drive and park) share:
// the two lists and the focus model of a showing, the card of each list row,
// and the rotary-controller side: the keys, the rotary steps and the start
// and end of rotary focus mode, over the screen's focus model. The screen says where Up
// and Down put the renderer focus, whether its lists hold anything to focus,
// and how a focused row or element acts when Enter is pressed.
//
// The flags:
//   movedOut       Up or Down took the focus out of the lists; the next
//                  rotation starts again at the first stop.
//   initialFocus   rotary focus mode just placed the focus on the first stop.
//   mfcAction      0 at first; 2 when the screen was shown in rotary focus
//                  mode on a rotary display; 1 once, on a rotary display,
//                  rotary focus mode was off while the screen showed. From
//                  then on the event that follows an initial placement is
//                  dropped, so the key that brought the focus back does not
//                  also act on the screen.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "plix/screen/screen_base.h"
#include "screens/virtual_controls/common/mfc_handler.h"
#include "screens/virtual_controls/common/virtual_controls_list.h"

namespace vz::csm {

// The display type the list screens lay their cards out for.
int ListScreenDisplayType();
// Tests replace where it comes from; null restores the vehicle's display.
void SetListScreenDisplayTypeSource(std::function<int()> source);
// Cards the left list takes: 4 on display types 3 and 4, else 3.
std::uint8_t LeftListCapacity();

// A plain substring test of an event text.
inline bool TextContains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }
// An item's value as a signed 32-bit number.
template <typename Item>
int IntValue(const Item& item) {
    return static_cast<int>(item.value());
}

class ListScreenRotary {
public:
    struct FocusPosition {
        int row;
        int position;
    };
    struct Behaviour {
        const char* screenId;
        const char* logTag;
        FocusPosition (*up)();
        FocusPosition (*down)();
        // While a pop-up is shown, the event that follows an initial
        // placement puts the focus on the pop-up (its (1, 1)) and the drop
        // stays armed, instead of only being dropped.
        bool refocusPopup = false;
    };
    // A row stop: (list id, row, its text); an element stop: (list id, row
    // index from 0, element name).
    using RowAction = std::function<void(const std::string&, int, const std::string&)>;

    explicit ListScreenRotary(const Behaviour& behaviour) : mBehaviour(behaviour) {}

    // At show, before the focus-mode listener is bound.
    void atShow();
    // At hide: all flags 0; a stop that Enter acted on last (the page it
    // opened hides this one) is where the focus comes back at the next show.
    void reset();

    // The screen's onEvent: true when the event was taken here (dropped, or
    // one of the keys 21218 to 21223); false leaves it to the dispatcher.
    bool onEvent(int eventId, MfcHandler* focus, const RowAction& onRow, const RowAction& onElement);
    // A change of the rotary steps.
    void onRotarySteps(MfcHandler* focus, bool listsHaveContent);
    // A change of rotary focus mode (and once at show).
    void onFocusModeChanged(MfcHandler* focus, bool listsHaveContent);

    const char* tag() const { return mBehaviour.logTag; }
    bool movedOut() const { return mMovedOut; }
    bool initialFocusSet() const { return mInitialFocusSet; }
    std::uint8_t mfcAction() const { return mMfcAction; }

private:
    const Behaviour& mBehaviour;
    bool mMovedOut = false;
    bool mInitialFocusSet = false;
    std::uint8_t mMfcAction = 0;
    // The stop Enter acted on, while no other key came since; the stop the
    // focus comes back to at the next show.
    std::uint8_t mEnteredStop = MfcHandler::kNone;
    std::uint8_t mReturnStop = MfcHandler::kNone;
};

// A card screen with a left and a right list of cards. The derived page
// builds the rows and the focus stops; this base keeps, per showing, the two
// lists and the focus model (made by createLists, deleted at hide), the card
// type of every row of each list, and the rotary handling.
class TwoListCardScreen : public plix::ScreenBase {
public:
    TwoListCardScreen(const ListScreenRotary::Behaviour& rotary, const char* leftListName, const char* rightListName);
    ~TwoListCardScreen() override;

    // Undoes the bindings, clears the rotary flags and deletes the lists and
    // the focus model; the row vectors keep their last contents.
    void onScreenHide() override;
    // The rotary keys (and the event dropped after an initial placement);
    // every other id goes to the event-action dispatcher.
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;

    const std::vector<std::uint8_t>& leftRows() const { return mLeftListRowIndex; }
    const std::vector<std::uint8_t>& rightRows() const { return mRightListRowIndex; }
    MfcHandler* focusModel() const { return mFocusModel.get(); }
    const ListScreenRotary& rotary() const { return mRotary; }

protected:
    using Context = VirtualControlsList::ContextPtr;

    // The lists and the focus model of a new showing.
    void createLists();
    // Arms the rotary flags for the showing and binds the rotary steps and the
    // rotary focus mode (the latter called at once).
    void bindRotary();
    // Whether the lists hold anything the rotary focus can reach.
    virtual bool listsHaveContent() const = 0;
    // The card on a renderer row (from 0) of a list; false, logged, when the
    // row lies outside the cards of that list.
    bool cardAt(const std::string& listId, int rowIndex, std::uint8_t& card) const;
    const std::vector<std::uint8_t>& rowsOf(const std::string& listId) const;

    std::unique_ptr<MfcHandler> mFocusModel;
    std::unique_ptr<VirtualControlsList> mLeftList;
    std::unique_ptr<VirtualControlsList> mRightList;
    std::vector<std::uint8_t> mLeftListRowIndex;
    std::vector<std::uint8_t> mRightListRowIndex;

private:
    ListScreenRotary mRotary;
    const char* mLeftListName;
    const char* mRightListName;
};

}  // namespace vz::csm
