// The universal-remotes start screen and its four dialogs through the
// framework's show and event dispatch, on a remote store in a fresh folder:
// the rows and focus stops of the list, what each row element does and
// refuses, the remote a learning screen reports, the rotary focus, and the
// dialogs' LIN commands, location save and focus.

#include "screens/virtual_controls/remotes/universal_remotes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "plix/binding/pools/pools_group3.h"
#include "plix/screen/list_widget.h"
#include "../rotary_fixture.h"
#include "screens/virtual_controls/common/mfc_handler.h"
#include "services/vehicle_images.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "text/text_front_end.h"
#include "vehicle/link/ugdo_remote_store.h"

namespace {

using namespace vz::csm;
using talvo::test::LogCapture;
using talvo::test::Set;
using Texts = std::vector<std::string>;

// 45 * 3600000 = 162000000 fits in 32 bits. Latitude and longitude differ, so a test would notice
// the two being swapped.
constexpr std::int32_t kLat = 45 * 3600000;
constexpr std::int32_t kLong = 9 * 3600000;

// Builds the adapter's log line exactly: RemoteLin(3, 2) ends in "Action:, 3, ChNum:, 2". The
// tests compare whole lines, so a change to the log's wording or commas has to be made here too.
std::string RemoteLin(int action, int channel) {
    return "[LinChannelAdapter] sendToLin, Action:, " + std::to_string(action) + ", ChNum:, " + std::to_string(channel);
}

// Drives the list screen and its dialogs without a renderer. Touches and events go in through the
// framework's dispatch; results are read from the rows the fake receives, the model events, the
// captured LIN log lines and the store. The screens share their state through the data items and
// the one store, so a test sets the selected index and channel itself when it starts at a dialog.
class UniversalRemotes : public talvo::test::RotaryFixture {
protected:
    void SetUp() override {
        RotaryFixture::SetUp();
        InstallImageLookups();
        store.restore();  // the fresh folder holds no remotes
        // Turns the rows into text inside the call, so no pointer to the caller's row memory is
        // kept. Each update replaces the previous one, and listed therefore holds the latest list
        // only.
        fake.hooks.updateDynamicListData = [this](const char*, int rowCount, int, void* rows) {
            listed = Rows(static_cast<const plix::RhmiListRow*>(rows), rowCount);
            return 0;
        };
        MFC_ENABLED.set(false);
        MFC_KEYPRESS.set(false);
        standStill();
        usablePosition(true);
        // Drops the events raised by the preparation, so that a test's first modelEvents() holds
        // just its own.
        modelEvents();
    }
    // Puts back the shared items after the base has finished, since they would otherwise carry
    // over into the next test. The count goes to 0 together with the emptied store: a count one
    // above the store's is taken as a newly learned remote.
    void TearDown() override {
        RotaryFixture::TearDown();
        store.deleteAllRemotes();
        Data_VIRTUALCONTROLS_UGDO_REMOTE_COUNT.set(0);
        Data_VIRTUALCONTROLS_UGDO_SELECTED_INDEX.set(-1);
        Data_VIRTUALCONTROLS_UGDO_SELECTED_CHANNEL.set(0);
        Data_VIRTUALCONTROLS_UGDO_TARGET_CHANNEL.set(0);
        Data_VIRTUALCONTROLS_UGDO_LOCATION_AVAILABLE.set(false);
        Data_VIRTUALCONTROLS_UGDO_SAVE_REQUEST.set(0);
        Data_VIRTUALCONTROLS_UGDO_MISMATCH_CHECK.set(false);
        Data_IS_OVERLAY.set(false);
        LIN_ANTENNA_STATUS.set(UGDOAntSts_Idle);
        usablePosition(false);
        standStill();
    }

    // Speed and motion state are separate inputs, and either one can count as moving, so both have
    // to be cleared.
    static void standStill() {
        VSADP_VehSpdAvgDrvnAuth.set(0.0f);
        Set(VMMP_VehMtnMvmtStatAuth, 0);
    }
    // The error estimate is the same in both cases; the mode and the coordinates make the
    // difference. An unusable position also zeroes the coordinates, so a test that wants
    // coordinates in an unusable mode sets them afterwards.
    static void usablePosition(bool usable) {
        Set(GPSQM_PPSMode, usable ? 1 : 2);
        GPSQM_PPS2DAbsPstnErrEst.set(1.0f);
        GPSC_PPSLat.set(usable ? kLat : 0);
        GPSC_PPSLong.set(usable ? kLong : 0);
    }
    // Adds to what is already stored. The store is filled before the count item is set, and the
    // count is read from the store, so a shown list refreshes with matching numbers and does not
    // take the change for a remote learned elsewhere.
    void remotes(std::vector<int> channels) {
        for (int channel : channels) store.addRemote(channel, 0, 0);
        Data_VIRTUALCONTROLS_UGDO_REMOTE_COUNT.set(static_cast<std::uint8_t>(store.getRemoteCount()));
    }
    // A touch on a row element, as the list widget hands it over.
    static void touch(int row, const std::string& element) {
        // Rows count from 0 here: with channels 5 and 2 stored, row 0 is channel 5, row 1 is
        // channel 2 and row 2 is "Add Remote". The element name decides what the touch does.
        plix::ScreenBase::dispatchListEvent("6028", &plix::ScreenBase::onListRowElementEvent,
                                            std::string("ics_vc_remotestart_list"), row, std::string("img"),
                                            element);
    }

    // Each row as "label text|image element=picture|...".
    static Texts Rows(const plix::RhmiListRow* rows, int count) {
        Texts out;
        for (int r = 0; r < count; ++r) {
            std::string row;
            for (std::uint32_t e = 0; e < rows[r].elementCount; ++e) {
                const plix::RhmiListElement& element = rows[r].elements[e];
                if (!row.empty()) row += "|";
                // The kind tells what the states pointer refers to, so it must be checked before
                // the cast. Kind 1 is a label; the rest are read as images. Just the first state
                // of each is used, which is enough for one text or picture per element.
                if (element.kind == 1) {
                    const auto* states = static_cast<const plix::RhmiListLabelState*>(element.states);
                    row += static_cast<const char*>(states[0].text);
                } else {
                    row += std::string(element.name) + "=" +
                           static_cast<const plix::RhmiListImageState*>(element.states)->normalUrl;
                }
            }
            out.push_back(row);
        }
        return out;
    }

    // The folder comes first so that it is there before the store is fetched and the screens are
    // built. The screen objects only need to exist to receive what show() and event() dispatch by
    // id.
    talvo::test::ScopedTempDir folder;
    UGDOPersistantDataHandler& store = GetUniversalRemoteStore();
    ics_virtual_controls_universal_remotes_start start;
    ics_virtualcontrols_options_delete_dialog deleteDialog;
    ics_virtualcontrols_options_delete_all_dialog deleteAllDialog;
    UniversalRemotesLocationSaveDialog locationSave;
    ics_virtualcontrols_geolocation_not_detected locationNotDetected;
    Texts listed;
};

TEST_F(UniversalRemotes, TheListShowsEachRemoteAndTheAddRemoteRowWithTheStandingPicture) {
    const std::string add = GetCatalogueText(18177);
    show("6028");
    EXPECT_EQ(listed, Texts{add + "|img_add_remote=11/btn_add_remote_normal.png"});
    ASSERT_NE(start.focusModel(), nullptr);
    // With nothing stored, "Add Remote" is the one place the focus can stop.
    EXPECT_EQ(start.focusModel()->getStopCount(), 1u);

    // Done while the screen is shown: setting the count must refresh the list. Channel 3 before 1
    // shows that rows keep the order of adding and are not sorted by channel.
    remotes({3, 1});
    const std::string remoteRow =
        "|img_icn_bg_white_small=11/img_remotes_container_bg.png|img_controls_ugdo_edit_normal=11/btn_remotes_edit_bg.png";
    EXPECT_EQ(listed, (Texts{"Remote 3|" + remoteRow, "Remote 1|" + remoteRow,
                             add + "|img_add_remote=11/btn_add_remote_normal.png"}));
    EXPECT_EQ(start.rowCount(), 3);
    EXPECT_EQ(start.focusModel()->getStopCount(), 5u) << "Actuate and EditRemote per remote, one for Add Remote";

    // The picture follows the speed: below 0.01 still counts as standing.
    struct Case {
        float speed;
        const char* picture;
    };
    for (const Case& c : {Case{0.005f, "11/btn_add_remote_normal.png"}, Case{3.0f, "11/btn_add_remote_disabled.png"}}) {
        SCOPED_TRACE(c.speed);
        VSADP_VehSpdAvgDrvnAuth.set(c.speed);
        EXPECT_EQ(listed.back(), add + "|img_add_remote=" + c.picture);
    }
    // Leaving drops the focus model, so code that uses it has to allow for null while the screen
    // is hidden. It also sets the list's initial row back to 1.
    hide("6028");
    EXPECT_EQ(start.focusModel(), nullptr);
    EXPECT_EQ(fake.callsTo("setDynamicListInitialRowIndex").back(), "6028_ics_vc_remotestart_list, 1");
}

TEST_F(UniversalRemotes, AddRemoteIsRefusedInOrderOrStartsLearningOnTheLowestFreeChannel) {
    struct Case {
        const char* name;
        std::vector<int> stored;
        float speed;
        int motion;
        UGDOAntSts antenna;
        const char* element;
        Texts events;
        int target;
    };
    // The refusals have an order. "Slow but moving" is inhibited as well and still gets 27715, so
    // movement is checked before the antenna. Its 0.005 is refused here although the picture still
    // treats that speed as standing. A target of 0 means that no channel was chosen; the gap in 1,
    // 2, 4 gives 3. The last case has both words in its element name, and adding must win.
    const Case cases[] = {
        {"none stored", {}, 0.0f, 0, UGDOAntSts_Idle, "AddRemote", {"27776"}, 1},
        {"a gap", {1, 2, 4}, 0.0f, 0, UGDOAntSts_Idle, "AddRemote", {"27776"}, 3},
        {"slow but moving", {}, 0.005f, 0, UGDOAntSts_Feature_Inhibit, "AddRemote", {"27715"}, 0},
        {"motion", {}, 0.0f, 1, UGDOAntSts_Idle, "AddRemote", {"27715"}, 0},
        {"inhibited", {1, 2, 3}, 0.0f, 0, UGDOAntSts_Feature_Inhibit, "AddRemote", {"27831"}, 0},
        {"full", {1, 2, 3, 4, 5, 6, 7, 8}, 0.0f, 0, UGDOAntSts_Idle, "AddRemote", {"27714"}, 0},
        {"add wins over actuate", {}, 0.0f, 0, UGDOAntSts_Idle, "ActuateAddRemote", {"27776"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // remotes() only adds, so the case before has to be cleared out first.
        store.deleteAllRemotes();
        remotes(c.stored);
        show("6028");
        VSADP_VehSpdAvgDrvnAuth.set(c.speed);
        Set(VMMP_VehMtnMvmtStatAuth, c.motion);
        LIN_ANTENNA_STATUS.set(c.antenna);
        // Start values opposite to the expected results: 0 shows that a refusal leaves the target
        // alone, and the two flags start true because every touch on this row must clear them,
        // refused or not.
        Data_VIRTUALCONTROLS_UGDO_TARGET_CHANNEL.set(0);
        Data_VIRTUALCONTROLS_FACEPLATE_BACK.set(true);
        Data_VIRTUALCONTROLS_UGDO_LOCATION_AVAILABLE.set(true);
        // The "Add Remote" row follows the last remote, so its row number equals the number of
        // remotes stored.
        touch(static_cast<int>(c.stored.size()), c.element);
        EXPECT_EQ(modelEvents(), c.events);
        EXPECT_EQ(Data_VIRTUALCONTROLS_UGDO_TARGET_CHANNEL.value(), c.target);
        EXPECT_EQ(Data_VIRTUALCONTROLS_UGDO_SELECTED_INDEX.value(), static_cast<int>(c.stored.size()));
        EXPECT_FALSE(Data_VIRTUALCONTROLS_UGDO_LOCATION_AVAILABLE.value());
        EXPECT_FALSE(Data_VIRTUALCONTROLS_FACEPLATE_BACK.value());
        hide("6028");
        standStill();
        LIN_ANTENNA_STATUS.set(UGDOAntSts_Idle);
    }
}

TEST_F(UniversalRemotes, ActuateAndEditActOnTheRowsRemoteAndNeverOnAMissingOne) {
    remotes({5, 2});
    show("6028");
    struct Case {
        const char* name;
        int row;
        const char* element;
        float speed;
        Texts lin;
        Texts events;
        int selectedChannel;
    };
    // Actuating is allowed while moving; editing is refused with 27713 and leaves the selected
    // channel untouched. Row 2 is the "Add Remote" row, where neither element finds a remote to
    // act on.
    const Case cases[] = {
        {"actuate", 1, "Actuate", 0.0f, {RemoteLin(3, 2)}, {}, 2},
        {"actuate while moving", 0, "Actuate", 20.0f, {RemoteLin(3, 5)}, {}, 5},
        {"edit", 1, "EditRemote", 0.0f, {}, {"27676"}, 2},
        {"edit while moving", 0, "EditRemote", 20.0f, {}, {"27713"}, 0},
        {"actuate without a remote", 2, "Actuate", 0.0f, {}, {}, 0},
        {"edit without a remote", 2, "EditRemote", 0.0f, {}, {}, 0},
        {"no known element", 0, "Other", 0.0f, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VSADP_VehSpdAvgDrvnAuth.set(c.speed);
        // Back to 0 for each case, so an expected 0 proves that nothing was selected rather than
        // showing the previous case's channel.
        Data_VIRTUALCONTROLS_UGDO_SELECTED_CHANNEL.set(0);
        LogCapture log;
        touch(c.row, c.element);
        Texts lin;
        // Other log lines are allowed, but the LIN commands must match the expected list exactly,
        // so an extra command fails the case too.
        for (const std::string& line : log.lines())
            if (line.rfind("[LinChannelAdapter] sendToLin", 0) == 0) lin.push_back(line);
        EXPECT_EQ(lin, c.lin);
        if (!c.lin.empty()) {
            EXPECT_TRUE(log.contains("[UniversalRemotes] Actuate Remote of Channel:, " +
                                     std::to_string(c.selectedChannel)));
        }
        EXPECT_EQ(modelEvents(), c.events);
        EXPECT_EQ(Data_VIRTUALCONTROLS_UGDO_SELECTED_CHANNEL.value(), c.selectedChannel);
    }
}

TEST_F(UniversalRemotes, ARemoteReportedByTheLearningScreensIsStoredOnce) {
    remotes({1, 2});
    struct Case {
        const char* name;
        bool usable;
        int raisedBy;
        std::size_t count;
        int latitude;
        Texts events;
    };
    // The count item is raised above the store's 2 to report a learned remote. One more, 3, stores
    // it; two more, 4, is not taken as a report and the store stays at 2. Without a usable
    // position the remote is still stored, at 0, 0, and 27725 is raised.
    const Case cases[] = {
        {"with the position", true, 1, 3, kLat, {}},
        {"without a usable position", false, 1, 3, 0, {"27725"}},
        {"raised by two", true, 2, 2, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        usablePosition(c.usable);
        // The new remote gets its channel from this item and its default name from the channel: 4
        // becomes "Remote 4".
        Data_VIRTUALCONTROLS_UGDO_TARGET_CHANNEL.set(4);
        Data_VIRTUALCONTROLS_UGDO_SELECTED_INDEX.set(2);  // the "Add Remote" row
        Data_VIRTUALCONTROLS_UGDO_LOCATION_AVAILABLE.set(false);
        Data_VIRTUALCONTROLS_UGDO_ERASED_CHANNEL.set(4);
        Data_VIRTUALCONTROLS_UGDO_REMOTE_COUNT.set(static_cast<std::uint8_t>(2 + c.raisedBy));
        show("6028");
        EXPECT_EQ(store.getRemoteCount(), c.count);
        EXPECT_EQ(modelEvents(), c.events);
        if (c.count == 3) {
            EXPECT_EQ(store.getRemoteInfo(2), RemoteInfo("Remote 4", 4, c.latitude, c.usable ? kLong : 0));
            EXPECT_EQ(Data_VIRTUALCONTROLS_UGDO_REMOTE_COUNT.value(), 3);
            EXPECT_EQ(listed.size(), 4u) << "three remotes and Add Remote";
            // The erased channel is reset to 0 only when the position could be stored; otherwise
            // it keeps the 4 set above.
            EXPECT_EQ(Data_VIRTUALCONTROLS_UGDO_ERASED_CHANNEL.value(), c.usable ? 0 : 4);
        }
        hide("6028");
        // Deletes by channel, not by index, so that the next case starts from two remotes again.
        // After "raised by two" there is no channel 4 to remove.
        store.deleteRemote(4);
    }
}

TEST_F(UniversalRemotes, TheMismatchPopUpAndTheSaveRequestAreTakenAndCleared) {
    remotes({1});
    Data_VIRTUALCONTROLS_UGDO_MISMATCH_CHECK.set(true);
    Data_VIRTUALCONTROLS_UGDO_SAVE_REQUEST.set(1);
    store.setRemoteLocation(0, kLat, kLong);
    // With the file gone, finding the location in it afterwards proves that the show wrote it,
    // whatever earlier store calls had saved.
    std::remove(store.filePath().c_str());
    show("6028");
    EXPECT_EQ(modelEvents(), Texts{"27832"});
    EXPECT_FALSE(Data_VIRTUALCONTROLS_UGDO_MISMATCH_CHECK.value());
    EXPECT_EQ(Data_VIRTUALCONTROLS_UGDO_SAVE_REQUEST.value(), 0);
    // A second handler on the same path reads the file, so this checks what is on disk and not the
    // first store's memory.
    EXPECT_EQ(UGDOPersistantDataHandler(store.filePath()).getRemoteInfo(0).getLatitude(), kLat) << "saved";
    // Raised again while the screen is shown: the request must be noticed at once and not only at
    // the next show.
    Data_VIRTUALCONTROLS_UGDO_MISMATCH_CHECK.set(true);
    EXPECT_EQ(modelEvents(), Texts{"27832"});
}

TEST_F(UniversalRemotes, TheRotaryStepsAndEnterReachTheRemotesElements) {
    remotes({6, 7});
    MFC_ENABLED.set(true);
    show("6028");
    MFC_KEYPRESS.set(true);  // rotary mode comes on: the first stop is focused
    ASSERT_EQ(start.focusModel()->focusIndex(), 0);
    // Two remotes give the stops 0 to 4, with stop 3 the second remote's edit and stop 4 "Add
    // Remote". The item returns to 0 between turns.
    MFC_ROTARY_STEPS.set(3);
    MFC_ROTARY_STEPS.set(0);
    EXPECT_EQ(start.focusModel()->focusIndex(), 2) << "the first stop, then two more";

    // The second remote's EditRemote stop opens that remote's options.
    MFC_ROTARY_STEPS.set(1);
    MFC_ROTARY_STEPS.set(0);
    event("6028", 21223);
    EXPECT_EQ(Data_VIRTUALCONTROLS_UGDO_SELECTED_INDEX.value(), 1);
    EXPECT_EQ(Data_VIRTUALCONTROLS_UGDO_SELECTED_CHANNEL.value(), 7);
    EXPECT_EQ(modelEvents(), Texts{"27676"});

    // Ignored under an overlay.
    Data_IS_OVERLAY.set(true);
    MFC_ROTARY_STEPS.set(-2);
    MFC_ROTARY_STEPS.set(0);
    // Had the -2 been taken, the index would now be 1; it stays on 3.
    EXPECT_EQ(start.focusModel()->focusIndex(), 3);
    Data_IS_OVERLAY.set(false);

    // Up leaves the list for the screen's row 2; Left goes home.
    drawn();
    event("6028", 21218);
    EXPECT_EQ(fake.callsTo("setFocus").back(), "6028, 2, 1");
    event("6028", 21221);
    EXPECT_EQ(modelEvents(), Texts{"27605"});
}

TEST_F(UniversalRemotes, TheDialogsCarryOutTheirOwnEventAndPassTheRestOn) {
    remotes({3, 5});
    // Index and channel must name the same remote: the position is written by index, while the LIN
    // command carries the channel.
    Data_VIRTUALCONTROLS_UGDO_SELECTED_INDEX.set(1);
    Data_VIRTUALCONTROLS_UGDO_SELECTED_CHANNEL.set(5);
    struct Case {
        const char* id;
        int eventId;
        Texts lin;
        Texts events;
    };
    // The two delete events end at their dialog as LIN action 4, with the selected channel for one
    // remote and 15 for all of them, and are not passed to the model. The other events must reach
    // the model even where the dialog also does work for them, as 27729 and 27726 do.
    const Case cases[] = {
        {"6043", 27638, {RemoteLin(4, 5)}, {}},
        {"6043", 27686, {}, {"27686"}},
        {"6044", 27637, {RemoteLin(4, 15)}, {}},
        {"6057", 27729, {}, {"27729"}},
        {"6057", 27730, {}, {"27730"}},
        {"6056", 27726, {}, {"27726"}},
        {"6056", 27727, {}, {"27727"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.eventId);
        show(c.id);
        LogCapture log;
        event(c.id, c.eventId);
        Texts lin;
        for (const std::string& line : log.lines())
            if (line.rfind("[LinChannelAdapter] sendToLin", 0) == 0) lin.push_back(line);
        EXPECT_EQ(lin, c.lin);
        EXPECT_EQ(modelEvents(), c.events);
        hide(c.id);
        // Hiding a delete dialog whose request is still unconfirmed raises a refusal of its own,
        // which must not leak into the next case.
        modelEvents();
    }
    // The location save and the try-again wrote the position into the selected remote.
    EXPECT_EQ(store.getRemoteInfo(1), RemoteInfo("Remote 5", 5, kLat, kLong));
    // The dialog itself just requests the save; the start screen takes the request at its next
    // show and clears it.
    EXPECT_EQ(Data_VIRTUALCONTROLS_UGDO_SAVE_REQUEST.value(), 1);
    EXPECT_TRUE(Data_VIRTUALCONTROLS_UGDO_LOCATION_AVAILABLE.value());
}

// A delete dialog waits for the module: when it goes down (its time-out)
// before the module confirmed the deletion, the remotes-unavailable notice
// says that nothing was deleted; not after the module's confirmation, after
// Cancel or when the vehicle moving took it down.
TEST_F(UniversalRemotes, ADeletionTheModuleDidNotConfirmIsRefusedWhenTheDialogGoesDown) {
    // The meanwhile step runs between the delete request and the hide, standing in for what can
    // happen while the dialog waits.
    struct Case {
        const char* name;
        const char* id;
        std::function<void(UGDOPersistantDataHandler&)> meanwhile;
        Texts events;
    };
    // "Another remote erased" is the telling case: deleting channel 3 lowers the count and moves
    // channel 5 from index 1 to 0, yet the refusal must come. The check therefore has to look for
    // the requested channel, not at the count or the index.
    const Case cases[] = {
        {"no answer", "6043", [](UGDOPersistantDataHandler&) {}, {"27831"}},
        {"erased", "6043", [](UGDOPersistantDataHandler& s) { s.deleteRemote(5); }, {}},
        {"another remote erased", "6043", [](UGDOPersistantDataHandler& s) { s.deleteRemote(3); }, {"27831"}},
        {"cancelled", "6043", [](UGDOPersistantDataHandler&) { event("6043", 27686); }, {"27686"}},
        {"vehicle moving", "6043", [](UGDOPersistantDataHandler&) {
             Set(VMMP_VehMtnMvmtStatAuth, 1);
             VSADP_VehSpdAvgDrvnAuth.set(5.0f);
         }, {"27675", "27713"}},
        {"all: no answer", "6044", [](UGDOPersistantDataHandler&) {}, {"27831"}},
        {"all: erased", "6044", [](UGDOPersistantDataHandler& s) { s.deleteAllRemotes(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.deleteAllRemotes();
        remotes({3, 5});
        Data_VIRTUALCONTROLS_UGDO_SELECTED_INDEX.set(1);
        Data_VIRTUALCONTROLS_UGDO_SELECTED_CHANNEL.set(5);
        show(c.id);
        // Each dialog answers to its own delete event, so the id picks 27638 or 27637.
        event(c.id, c.id == std::string("6043") ? 27638 : 27637);
        EXPECT_TRUE(modelEvents().empty()) << "the dialog stays up for the answer";
        c.meanwhile(store);
        hide(c.id);
        EXPECT_EQ(modelEvents(), c.events);
        // Undoes the moving case, which would otherwise make the next delete dialog leave as soon
        // as it is shown.
        standStill();
        modelEvents();
    }
    // Without a deletion asked for, going down says nothing.
    show("6043");
    hide("6043");
    EXPECT_TRUE(modelEvents().empty());
}

// Try again closes the dialog whether or not a position is found now (only
// 27726, which closes it, goes to the charts): with one the remote takes it,
// without one it keeps none.
TEST_F(UniversalRemotes, TryAgainClosesTheDialogAndTakesAPositionFoundNow) {
    remotes({3});
    Data_VIRTUALCONTROLS_UGDO_SELECTED_INDEX.set(0);
    // Without a position comes first, because the store is not reset between the passes and a
    // location taken in the other one would still be there.
    for (const bool usable : {false, true}) {
        SCOPED_TRACE(usable);
        usablePosition(usable);
        show("6056");
        event("6056", 27726);
        EXPECT_EQ(modelEvents(), Texts{"27726"});
        hide("6056");
        EXPECT_EQ(store.getRemoteInfo(0), usable ? RemoteInfo("Remote 3", 3, kLat, kLong) : RemoteInfo("Remote 3", 3, 0, 0));
    }
}

TEST_F(UniversalRemotes, AnUnusablePositionIsNotSavedAsTheRemotesLocation) {
    remotes({3});
    // 11 and 12 match neither the vehicle position nor zero, so both an overwritten and a cleared
    // location would be noticed.
    store.setRemoteLocation(0, 11, 12);
    Data_VIRTUALCONTROLS_UGDO_SELECTED_INDEX.set(0);
    usablePosition(false);
    GPSC_PPSLat.set(kLat);  // a fix, but in a mode that cannot be used
    GPSC_PPSLong.set(kLong);
    show("6057");
    LogCapture log;
    event("6057", 27729);
    EXPECT_EQ(store.getRemoteInfo(0), RemoteInfo("Remote 3", 3, 11, 12));
    EXPECT_TRUE(log.containsSubstring("[UniversalRemotesLocationSaveDialog] Vehicle position not usable"));
    EXPECT_EQ(modelEvents(), Texts{"27729"}) << "the dialog still closes";
}

// The dialogs follow DIALOG_MFC_KEYPRESS, an item separate from the list screen's MFC_KEYPRESS.
TEST_F(UniversalRemotes, TheDialogsFollowTheRotaryModeAndTheDeleteDialogsLeaveWhenMoving) {
    MFC_ENABLED.set(true);
    for (const char* id : {"6043", "6044", "6056", "6057"}) {
        SCOPED_TRACE(id);
        // On before the show, so the dialog must take the focus as it appears; switching it off
        // while shown then gives the focus up with 0, 0.
        DIALOG_MFC_KEYPRESS.set(true);
        drawn();
        show(id);
        DIALOG_MFC_KEYPRESS.set(false);
        const std::string screen(id);
        EXPECT_EQ(fake.callsTo("setFocus"), (Texts{screen + ", 1, 1", screen + ", 0, 0"}));
        // callsTo() leaves the recorded calls in place, so they are cleared before going on.
        fake.clearCalls();
        const bool deleteDialog = screen == "6043" || screen == "6044";
        Set(VMMP_VehMtnMvmtStatAuth, 1);
        VSADP_VehSpdAvgDrvnAuth.set(12.0f);
        // Only the two delete dialogs leave when the vehicle moves. The location dialogs must
        // raise nothing and stay up.
        EXPECT_EQ(modelEvents(), deleteDialog ? (Texts{"27675", "27713"}) : Texts{});
        standStill();
        modelEvents();
        hide(id);
    }
}

}  // namespace
