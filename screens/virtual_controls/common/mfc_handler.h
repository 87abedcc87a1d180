#pragma once
// The rotary-controller focus model of one virtual-controls list screen.
//
// While a screen builds its one or two lists it tells the handler, row by
// row, which elements of the row can take the focus (the focus stops, in
// display order: left list first). The handler keeps the focus index,
// draws and clears the focus through the lists' state selectors (a row's
// card is drawn focused only as a stop of its own, never around a focused
// element of the row: one frame shows), stops at the first stop,
// and at the last (a further step leaves the frame where it is), jumps between the left and right list on Right and Left,
// and tells the screen which stop is focused when Enter is pressed.
//
// An index that names no stop (255, anything of 128 or more, or an index at
// or past the number of stops) reads and draws nothing.
//
// A list scrolls with the focus: the row that takes it is the third shown.
//
// The universal-remotes screen "6028" has rules of its own: its two-button
// rows have no whole-row stop and no row is ever highlighted.
//
// Main thread only (renderer calls).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class MfcHandler {
public:
    static constexpr std::uint8_t kNone = 255;
    // Stops beyond this many are not added.
    static constexpr std::size_t kMaxStops = 128;

    // How a row takes the focus (addFocusElement).
    enum RowKind : int {
        kPlainRow = 0,
        kLauncherRow = 1,  // launcher (or the airbag launcher), then the row
        kOffOnRow = 2,     // Off, On, then the row (its warning card when flagged)
        kThreeOptionRow = 3,
        kFourOptionRow = 4,
    };

    // Focus index 0 (not none, and not drawn), no stops.
    explicit MfcHandler(std::string screenId);

    // Appends the stops of one row; an unknown row kind empties the table.
    void addFocusElement(const std::string& listId, std::uint16_t row, int rowKind, const std::string& eventText,
                         bool flag = false);
    // Empties the stop table; the indices and flags stay.
    void clear();
    // No focus (the next build focuses stop 0).
    void resetFocus();
    // The first stop of each list of a two-list screen.
    void setListPair(const std::string& leftListId, const std::string& rightListId);
    // The number of stops. Without stops there is no focus; with stops and
    // no focus, stop 0 and its row are focused. A focus drawn before the
    // lists were built again (their rows sent anew show no focus) is drawn
    // again on its stop, the last one when the stops became fewer: call it
    // once the rows are sent.
    std::size_t getStopCount();

    void setInitialFocus();
    // Positive steps are clockwise.
    void handleRotary(std::int8_t steps);
    void handleRightLeft(bool right);
    // Takes the renderer focus off the screen's widgets and clears the
    // focused stop and its row; the indices stay.
    void removeListFocus();

    // -1 without focus; else the focused stop's list, row and event text,
    // and 1 for a whole-row stop (a row event), 0 for an element (an element
    // event).
    std::int32_t getFocusedItem(std::string& listId, std::uint16_t& row, std::string& eventText) const;

    // The row element that shows the focus for a focus element id; "" for
    // an id without one.
    std::string getElementName(std::int32_t focusElementId) const;
    // Draws (state 1) or clears (0) one element of a row; a row drawn is
    // scrolled into the list's view.
    void MfcsetDynamicListStateSelector(const std::string& listId, std::uint16_t row, std::int32_t focusElementId,
                                        int state);

    // The steps of a move.
    void updateRowFocus(std::uint8_t index, int state);
    void removePreviousFocus();
    void setNewFocus();

    std::uint8_t focusIndex() const { return mFocusIndex; }
    std::size_t stopCount() const { return mStops.size(); }
    std::uint8_t newIndex() const { return mNewIndex; }
    std::uint8_t leftListFirstStop() const { return mLeftFirst; }
    std::uint8_t rightListFirstStop() const { return mRightFirst; }
    bool lastStopFocused() const { return mLastStop; }
    bool focusDrawn() const { return mDrawn; }
    const std::string& screenId() const { return mScreenId; }

private:
    struct Stop {
        std::string listId;
        std::uint16_t row;
        std::int32_t element;
        std::string eventText;
    };

    bool isStop(std::uint8_t index) const { return index < kMaxStops && index < mStops.size(); }
    bool isRemotesScreen() const;
    static bool isWholeRow(std::int32_t element) { return element >= 998 && element <= 1001; }
    bool sameRow(std::uint8_t a, std::uint8_t b) const;
    void drawStop(std::uint8_t index, int state);
    void addStop(const std::string& listId, std::uint16_t row, std::int32_t element, const std::string& eventText);
    void rendererFocus(int group, int position) const;
    // The whole-row stop of the row whose element stop is at the index.
    std::uint8_t rowStopOf(std::uint8_t index) const;

    std::uint8_t mFocusIndex = 0;
    std::uint8_t mNewIndex = 0;
    std::uint8_t mLeftFirst = kNone;
    std::uint8_t mRightFirst = kNone;
    std::string mScreenId;
    bool mLastStop = false;
    // The focus is drawn on the lists (from a focus step until the focus is
    // taken off them).
    bool mDrawn = false;
    std::vector<Stop> mStops;
};
