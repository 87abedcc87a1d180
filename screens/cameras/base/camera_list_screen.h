#pragma once
// The base of the camera screens with a view list ("8010", "8015", "8027",
// the menus "8018" and "8029"). Every row carries a 16-bit code, kept by
// row index; a row is selected only through its transparent button, whose
// element event contains "primarytransparent"; a touch takes the rotary
// highlight away first (MFC_KEYPRESS false) on the screens that follow the
// rotary controller; rotary Enter selects the focused row. Main loop.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "plix/screen/screen_base.h"
#include "screens/cameras/base/vpm_list.h"

namespace vz::csm {

class CameraListScreen : public plix::ScreenBase {
public:
    struct Traits {
        const char* screenId;
        const char* listName;
        const char* logTag;       // the class name
        const char* focusLogTag;  // the rotary-focus log line
        bool touchTakesHighlight;
    };

    explicit CameraListScreen(const Traits& traits);
    ~CameraListScreen() override;

    // Touch: the highlight goes first (a non-empty list id), then the row
    // of the index is selected when the event names the transparent button.
    void onListRowElementEvent(const std::string& listName, int row, const std::string& elementId,
                               const std::string& eventName) override;

    // The rotary-focus protocol while this screen owns the focus (owner 2):
    // the highlight on stop 1, or removed and its restore marked pending.
    void updateMfcFocus();

    const VPMList* list() const { return mList.get(); }
    const std::vector<std::uint16_t>& rowCodes() const { return mRowCodes; }
    bool focusRestorePending() const { return mFocusRestorePending != 0; }

protected:
    // Acts on the code of a selected row.
    virtual void selectRow(std::uint16_t code) = 0;

    // A new list for the screen; the one held before goes first.
    void createList();
    void destroyList() { mList.reset(); }
    // The hide step of the view lists: the lower-row flag cleared, the list
    // destroyed and the focused row back to 0 (the bindings went before).
    void hideList();
    // An event that arrives while the highlight has just come back only
    // clears the pending restore: true when it did.
    bool consumeRestore();
    // Rotary Enter: the focused row as if its transparent button was
    // touched; a focused index outside the rows selects nothing.
    void enterFocusedRow();

    const Traits& traits() const { return mTraits; }

    std::unique_ptr<VPMList, void (*)(VPMList*)> mList{nullptr, &DeleteVPMList};
    std::vector<std::uint16_t> mRowCodes;
    std::uint8_t mFocusRestorePending = 0;

private:
    const Traits& mTraits;
};

}  // namespace vz::csm
