// Logic bases: bindings recorded and undone, and the screen registry that
// shows and hides the logics of a screen id.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plix/binding/bindable.h"
#include "plix/screen/bindable_logic.h"
#include "support/log_capture.h"
#include "support/pool_nearly_full.h"

namespace {

using plix::Bindable;
using plix::BindableLogic;
using plix::BindableScreenLogic;
using talvo::test::LogCapture;

// A bindable that notes its unbind notifications.
class NotedInt : public Bindable<int> {
public:
    // The journal is held by reference and can be shared between items, so it must outlive them,
    // and the order of its lines is the order of the undos across all of them.
    NotedInt(std::string name, std::vector<std::string>& journal) : mName(std::move(name)), mJournal(journal) {}
    void onUnbind(Handle) override { mJournal.push_back("unbind " + mName); }

private:
    std::string mName;
    std::vector<std::string>& mJournal;
};

TEST(BindableLogic, FlagsChooseTheImmediateCallAndTheTable) {
    Bindable<int> value;
    int changes = 0;
    int sets = 0;
    {
        BindableLogic logic;
        logic.bind([&] { ++changes; }, 0x0001, value);  // called now, then on change
        logic.bind([&] { ++sets; }, 0x0100, value);     // every set, not now
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(sets, 0);
        // The value is already 0, so only the binding made with 0x0100 runs, giving changes 1 and
        // sets 1. The set to 5 then runs both, giving 2 and 2.
        value.set(0);  // no change
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(sets, 1);
        value.set(5);
        EXPECT_EQ(changes, 2);
        EXPECT_EQ(sets, 2);
        EXPECT_EQ(logic.unbindTable.count, 2u);
    }
    // The destructor undid both bindings.
    value.set(6);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(sets, 2);
    EXPECT_TRUE(value.callBacks.empty());
    EXPECT_TRUE(value.noDataChangeCallBacks.empty());
}

TEST(BindableLogic, UnbindAllRunsEntriesInBindingOrderOnce) {
    std::vector<std::string> journal;
    NotedInt a("a", journal), b("b", journal), c("c", journal);
    BindableLogic logic;
    // The items are bound as b, a, c, unlike their order of declaration, and c goes into the
    // item's other table. The undo follows the order of the binds alone.
    logic.bind([] {}, 0, b);
    logic.bind([] {}, 0, a);
    logic.bind([] {}, 0x0100, c);
    logic.unbindAll();
    EXPECT_EQ(journal, (std::vector<std::string>{"unbind b", "unbind a", "unbind c"}));
    EXPECT_TRUE(logic.unbindTable.empty());
    // The first run emptied the table, so a second one finds nothing to undo and the journal stays
    // at 3 lines.
    logic.unbindAll();
    EXPECT_EQ(journal.size(), 3u);
}

using talvo::test::PoolNearlyFull;

// A binding whose undo entry finds no node is removed again at once (the
// item hears of it), so no later change reaches it and no node stays taken.
TEST(BindableLogic, AnUnrecordedBindingIsRemovedAndLogged) {
    LogCapture capture;
    std::vector<std::string> journal;
    NotedInt value("value", journal);
    int calls = 0;
    BindableLogic logic;
    // Counted before the pool is filled and compared after it is released, so a node kept by the
    // failed binding would show as a lower count.
    const std::size_t freeBefore = plix::FunctionTable::freeNodeCount();
    {
        PoolNearlyFull full;
        // One bind needs two nodes, one for the callback and one for its undo entry. The callback
        // gets the last one and the undo entry gets none, so the callback is taken out again; left
        // in place, it would have nothing to remove it when the logic goes.
        logic.bind([&] { ++calls; }, 1, value);  // runs once, then takes the last node
    }
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(capture.contains("[BindableLogic] append failed"));
    EXPECT_EQ(journal, std::vector<std::string>{"unbind value"});
    EXPECT_TRUE(value.callBacks.empty());
    EXPECT_EQ(plix::FunctionTable::freeNodeCount(), freeBefore);
    value.set(1);
    EXPECT_EQ(calls, 1);

    logic.bind(std::function<void()>(), 1, value);
    EXPECT_TRUE(capture.containsSubstring("[BindableLogic] "));
    EXPECT_TRUE(value.callBacks.empty());
}

// A screen logic that notes its hooks, with one binding made at show.
class JournalLogic : public BindableScreenLogic {
public:
    JournalLogic(const std::string& id, std::vector<std::string>& journal, Bindable<int>* data = nullptr)
        : BindableScreenLogic(id), mJournal(journal), mData(data) {}
    JournalLogic(const std::vector<std::string>& ids, std::vector<std::string>& journal)
        : BindableScreenLogic(ids), mJournal(journal) {}

    // The binding made here has no matching unbind in the hide hook, because the base undoes it
    // when the screen is hidden. Without a data item nothing is bound.
    void onScreenShow() override {
        note("show");
        if (mData != nullptr) bind([] {}, 0, *mData);
    }
    // Notes the state as seen from inside the hook: the flag and the list entry are both still
    // there and go only after it returns.
    void onScreenHide() override {
        note("hide shown=" + std::to_string(shown) + " listed=" + std::to_string(listed()));
    }
    void onScreenShowAuxiliary() override { note("showAux listed=" + std::to_string(listed())); }
    void onScreenHideAuxiliary() override { note("hideAux"); }
    void onScreenShowAnimationCompleted() override { note("showDone"); }

    // Looks for this very object in the shown list, which lets a hook tell whether its entry has
    // been made yet.
    bool listed() const {
        const auto shownLogics = BindableScreenLogic::shownLogics();
        return std::find(shownLogics.begin(), shownLogics.end(), this) != shownLogics.end();
    }
    // A logic registered under several ids has an empty screenId, so its lines begin with the bare
    // colon, as in ":show".
    void note(const std::string& what) { mJournal.push_back(screenId + ":" + what); }

private:
    std::vector<std::string>& mJournal;
    Bindable<int>* mData = nullptr;
};

class Attachment : public plix::ScreenAttachment {
public:
    Attachment(JournalLogic& logic, std::vector<std::string>& journal) : mLogic(logic), mJournal(journal) {}
    void activate() override { mJournal.push_back("activate listed=" + std::to_string(mLogic.listed())); }
    void deactivate() override { mJournal.push_back("deactivate"); }

private:
    JournalLogic& mLogic;
    std::vector<std::string>& mJournal;
};

TEST(BindableScreenLogic, LogicsOfAScreenAreShownAndHiddenInConstructionOrder) {
    std::vector<std::string> journal;
    NotedInt data("data", journal);
    JournalLogic first("6001", journal, &data);
    JournalLogic second("6001", journal);
    JournalLogic other("6002", journal);
    Attachment attachment(first, journal);
    first.attachments.push_back(&attachment);

    BindableScreenLogic::onScreenShown("6001");
    // Each logic goes through all its steps before the next one starts: show hook, auxiliary hook,
    // entry in the shown list, then attachments. That is why the auxiliary hook sees listed=0 and
    // the attachment sees listed=1.
    EXPECT_EQ(journal, (std::vector<std::string>{"6001:show", "6001:showAux listed=0", "activate listed=1",
                                                 "6001:show", "6001:showAux listed=0"}));
    EXPECT_EQ(BindableScreenLogic::shownLogics(), (std::vector<BindableScreenLogic*>{&first, &second}));

    journal.clear();
    BindableScreenLogic::onScreenHidden("6001");
    // Hiding goes attachment, bindings, auxiliary hook, hide hook. The bindings are gone before
    // either hook runs, so a hide hook can't count on further changes reaching it. The second
    // logic has no attachment and no binding and gives just its two hook lines.
    EXPECT_EQ(journal, (std::vector<std::string>{"deactivate", "unbind data", "6001:hideAux",
                                                 "6001:hide shown=1 listed=1", "6001:hideAux",
                                                 "6001:hide shown=1 listed=1"}));
    EXPECT_FALSE(first.shown || second.shown);
    EXPECT_TRUE(BindableScreenLogic::shownLogics().empty());
    EXPECT_TRUE(data.callBacks.empty());
}

TEST(BindableScreenLogic, RepeatedAndUnmatchedCallbacksOnlyLog) {
    std::vector<std::string> journal;
    JournalLogic a("6001", journal);
    JournalLogic b("6001", journal);
    LogCapture capture;

    BindableScreenLogic::onScreenHidden("6001");  // not shown: nothing at all
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(capture.lines().empty());

    BindableScreenLogic::onScreenShown("6001");
    journal.clear();
    BindableScreenLogic::onScreenShown("6001");
    EXPECT_TRUE(journal.empty());
    // Two logics share the id and each warns for itself, hence 2 lines from one repeated call.
    EXPECT_EQ(capture.count("[BindableScreenLogic] WARNING, Screen already shown, 6001"), 2u);

    capture.clear();
    for (auto entry : {&BindableScreenLogic::onScreenShown, &BindableScreenLogic::onScreenHidden,
                       &BindableScreenLogic::onShowAnimationCompleted}) {
        entry("9999");
    }
    EXPECT_EQ(capture.count("[BindableScreenLogic] iterateScreens failed:, 9999"), 3u);
    BindableScreenLogic::onScreenHidden("6001");

    // A screen declared to have no logic (a picture shown as it is) goes by
    // without a line; the undeclared still get theirs.
    BindableScreenLogic::declareWithoutLogic("9998");
    capture.clear();
    for (auto entry : {&BindableScreenLogic::onScreenShown, &BindableScreenLogic::onScreenHidden,
                       &BindableScreenLogic::onShowAnimationCompleted}) {
        entry("9998");
        entry("9999");
    }
    EXPECT_EQ(capture.count("[BindableScreenLogic] iterateScreens failed:, 9998"), 0u);
    EXPECT_EQ(capture.count("[BindableScreenLogic] iterateScreens failed:, 9999"), 3u);
}

TEST(BindableScreenLogic, ShowTransitionReachesLogicsThatAreNotShown) {
    std::vector<std::string> journal;
    JournalLogic a("6001", journal);
    // Unlike the hide callback, which passes over a logic that is not shown, this one runs the
    // hook with no show before it.
    BindableScreenLogic::onShowAnimationCompleted("6001");
    EXPECT_EQ(journal, std::vector<std::string>{"6001:showDone"});
}

// Overrides nothing but the show and hide hooks and leaves them empty, so the lines logged come
// from the base class.
class PlainLogic : public BindableScreenLogic {
public:
    using BindableScreenLogic::BindableScreenLogic;
    void onScreenShow() override {}
    void onScreenHide() override {}
};

TEST(BindableScreenLogic, DefaultHooksLogTheirNameAndScreen) {
    PlainLogic logic("6050");
    LogCapture capture;
    logic.onScreenShowAnimationCompleted();
    logic.onScreenHideAnimationCompleted();
    logic.show();
    logic.hide("6050");
    // This compares the whole log, so each default hook must write one line and nothing else may.
    // The calls to show and hide add only their auxiliary lines, because the main hooks are empty
    // here.
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"[BindableScreenLogic] onScreenShowAnimationCompleted, 6050",
                                                         "[BindableScreenLogic] onScreenHideAnimationCompleted, 6050",
                                                         "[BindableScreenLogic] onScreenShowAuxiliary, 6050",
                                                         "[BindableScreenLogic] onScreenHideAuxiliary, 6050"}));
    EXPECT_FALSE(logic.acceptsEventsWhenHidden());
}

TEST(BindableScreenLogic, EmptyIdIsRefusedAndMoreShownThanRegisteredStopsShows) {
    LogCapture capture;
    std::vector<std::string> journal;
    JournalLogic orphan("", journal);
    EXPECT_TRUE(capture.contains("[BindableScreenLogic] FATAL: Empty screen ID"));
    EXPECT_TRUE(BindableScreenLogic::registeredUnder("").empty());
    JournalLogic orphan2("", journal);
    JournalLogic registered("6001", journal);

    // Shown directly: two shown entries against one registry entry.
    orphan.show();
    orphan2.show();
    journal.clear();
    capture.clear();
    // The shown list holds 2 entries and the registry 1, which the callback takes as a broken
    // state. It gives up before it touches any logic, so the registered one runs no hook and its
    // flag stays false.
    BindableScreenLogic::onScreenShown("6001");
    EXPECT_EQ(capture.lines(), std::vector<std::string>{"[BindableScreenLogic] ERROR: Internal Logic error"});
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(registered.shown);

    // Without an id of its own a logic takes out its own shown entry.
    orphan.hide("");
    EXPECT_EQ(BindableScreenLogic::shownLogics(), std::vector<BindableScreenLogic*>{&orphan2});
}

TEST(BindableScreenLogic, RebindRunsHideThenShowOnShownLogicsOnly) {
    std::vector<std::string> journal;
    NotedInt data("data", journal);
    JournalLogic shownLogic("6001", journal, &data);
    JournalLogic hiddenLogic("6002", journal);
    BindableScreenLogic::onScreenShown("6001");
    journal.clear();

    BindableScreenLogic::rebindShownScreens();
    // A rebind runs just the unbind, the hide hook and the show hook, so no auxiliary hook
    // appears. The logic stays shown and listed meanwhile, as the hide line confirms with both
    // values at 1.
    EXPECT_EQ(journal, (std::vector<std::string>{"unbind data", "6001:hide shown=1 listed=1", "6001:show"}));
    EXPECT_TRUE(shownLogic.shown);
    EXPECT_EQ(BindableScreenLogic::shownLogics(), std::vector<BindableScreenLogic*>{&shownLogic});
    EXPECT_EQ(data.callBacks.count, 1u);  // bound again by the show
    BindableScreenLogic::onScreenHidden("6001");
}

TEST(BindableScreenLogic, DestroyedLogicLeavesNoEntryUnderAnyOfItsIds) {
    std::vector<std::string> journal;
    JournalLogic stays("6101", journal);
    {
        JournalLogic several(std::vector<std::string>{"6101", "6102"}, journal);
        EXPECT_EQ(several.screenId, "");
        EXPECT_EQ(BindableScreenLogic::registeredUnder("6101"),
                  (std::vector<BindableScreenLogic*>{&stays, &several}));
        EXPECT_EQ(BindableScreenLogic::registeredUnder("6102"), std::vector<BindableScreenLogic*>{&several});
        BindableScreenLogic::onScreenShown("6102");
        EXPECT_TRUE(several.shown);

        // Hidden through one of its ids, it takes its own shown entry out.
        BindableScreenLogic::onScreenHidden("6102");
        EXPECT_TRUE(BindableScreenLogic::shownLogics().empty());

        BindableScreenLogic::onScreenShown("6101");  // shows both
        // Cleared last, so whatever a hook noted during the destruction that follows would be left
        // in the journal.
        journal.clear();
    }
    // No hide hook ran, and nothing names the destroyed logic any more.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(BindableScreenLogic::registeredUnder("6101"), std::vector<BindableScreenLogic*>{&stays});
    EXPECT_TRUE(BindableScreenLogic::registeredUnder("6102").empty());
    // The other logic was shown by the same call and must keep its entry; only the destroyed one's
    // goes.
    EXPECT_EQ(BindableScreenLogic::shownLogics(), std::vector<BindableScreenLogic*>{&stays});
    BindableScreenLogic::onScreenHidden("6101");
    EXPECT_TRUE(BindableScreenLogic::shownLogics().empty());
}

TEST(BindableScreenLogic, ScreenBindFailureIsLoggedAsNotAppended) {
    LogCapture capture;
    Bindable<int> value;
    PlainLogic logic("6060");
    {
        PoolNearlyFull full;
        // This is the same shortage as with the plain logic, one node for two entries, but a
        // screen logic reports it in its own words. The callback is removed again here too.
        logic.bind([] {}, 0, value);
    }
    EXPECT_TRUE(capture.contains("[BindableScreenLogic] value not appended"));
    EXPECT_TRUE(value.callBacks.empty());
}

}  // namespace
