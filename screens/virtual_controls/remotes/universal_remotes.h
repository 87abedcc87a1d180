#pragma once
// The universal garage-door remotes: the start screen and its small dialogs.
//
//   6028 the start screen: one row per stored remote (a tap on the remote
//        actuates it, its edit button opens its options) and an "Add Remote"
//        row that starts the learning sequence, refused while the vehicle
//        moves, while the module reports the feature inhibited and when all
//        eight channels are taken. It also stores the remote a learning
//        screen reports by raising the remote count by one (with the vehicle
//        position when it can be used), saves the table when asked, and
//        raises the mismatch pop-up when the module validation found one.
//   6043 delete the remote being edited, 6044 delete all remotes: the LIN
//        delete command; the module's confirmation removes the records.
//        When the dialog goes down (its time-out) before the module has
//        confirmed, the remotes-unavailable notice says that nothing was
//        deleted; not after Cancel, and not when the vehicle moving took it.
//   6057 save the vehicle position as the selected remote's location.
//   6056 no position found: Try again takes the vehicle position into the
//        remote when it can be used now and closes the dialog; the remote
//        list shows again (a remote without a usable position keeps none).
//
// A remote index without a record (its channel would be 0) actuates and
// opens nothing; it is logged. The location is saved only from a position
// that can be used.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "plix/screen/screen_base.h"
#include "screens/virtual_controls/base/screen_conventions.h"

class MfcHandler;

namespace vz::csm {

class VirtualControlsList;

class ics_virtual_controls_universal_remotes_start : public plix::ScreenBase {
public:
    ics_virtual_controls_universal_remotes_start();
    ~ics_virtual_controls_universal_remotes_start() override;

    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;
    void onListRowEvent(const std::string& listName, int row, const std::string& text) override;
    void onListRowElementEvent(const std::string& listName, int row, const std::string& elementId,
                               const std::string& elementText) override;

    // Listeners bound while shown.
    void showPopUp();
    void saveRemotesRequest();
    void storeLearnedRemote();
    void buildRemoteList();
    void onRotarySteps();
    void onFocusModeChanged();

    // The rows of the last build: the remotes and the "Add Remote" row.
    std::uint8_t rowCount() const { return mRowCount; }
    // The rotary focus model while shown, else null.
    MfcHandler* focusModel() const { return mFocus.get(); }

private:
    void addRemoteChosen();
    void editRemoteChosen();
    void actuateChosen();
    void dropListFocus();

    const float mStationarySpeed = 0.0f;
    const std::uint8_t mMaxRemotes = 8;
    std::uint8_t mRowCount = 0;
    std::uint8_t mRotaryModeState = 0;
    std::uint8_t mUpDownFocused = 0;
    std::uint8_t mInitialFocusShown = 0;
    std::unique_ptr<VirtualControlsList> mList;
    std::unique_ptr<MfcHandler> mFocus;
};

// What tells the four dialogs apart.
struct UgdoDialogBehaviour {
    const char* screenId;
    // "onScreenShow" / "onScreenHide" are logged under it when set.
    const char* tag;
    int ownEvent;
    void (*action)();
    bool passesOwnEvent;
    // Leaves the dialog (and the remote's options) when the vehicle moves.
    bool leavesOnMove;
    // Whether what the own event asked for came about (null: nothing to
    // check). An own event that is passed on closes the dialog: it is checked
    // at once. One that is not leaves the dialog waiting for the module: it
    // is checked when the dialog goes down.
    bool (*done)();
    // Sent when it did not: what says so.
    int refusalEvent;
};

class UgdoDialog : public plix::ScreenBase {
public:
    explicit UgdoDialog(const UgdoDialogBehaviour& behaviour);

    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;

    // The dialog rotary listener: the focus on the dialog at (1, 1) in
    // rotary mode, withdrawn with (0, 0) otherwise.
    void updateDialogFocus();

    // An own event is waiting for the module's answer.
    bool awaitingAnswer() const { return mAwaitingAnswer; }

private:
    void refuseUnlessDone();

    const UgdoDialogBehaviour& mBehaviour;
    bool mAwaitingAnswer = false;
    DialogFirstTurn mFirstTurn{screenId};
};

class ics_virtualcontrols_options_delete_dialog : public UgdoDialog {
public:
    ics_virtualcontrols_options_delete_dialog();
};

class ics_virtualcontrols_options_delete_all_dialog : public UgdoDialog {
public:
    ics_virtualcontrols_options_delete_all_dialog();
};

class UniversalRemotesLocationSaveDialog : public UgdoDialog {
public:
    UniversalRemotesLocationSaveDialog();
};

class ics_virtualcontrols_geolocation_not_detected : public UgdoDialog {
public:
    ics_virtualcontrols_geolocation_not_detected();
};

}  // namespace vz::csm
