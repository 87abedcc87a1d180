/*
 * Runs a chart with a single active path from a table that is built on first use and then shared,
 * read-only, by the instances. An instance keeps just the active leaf and the current child of
 * each active composite. An event is offered to the leaf and then to its ancestors, and the first
 * matching row ends the search. A row with a target hides the old leaf's screen, clears the path
 * up to a common ancestor, records the way down to the new leaf and shows its screen. A bit store
 * for flags sits beside the chart and has no influence on it.
 */
#include "statechart/model/apps/CVirtualAppState.h"

#include <array>
#include <cstring>
#include <string>

#include "plix/binding/app_context.h"
#include "statechart/model/events/events.h"

namespace {

constexpr unsigned kS = 17;  // the flags of a screen call that carries them

// One row per state, where the row's index is the state's id. A parent of 0 means the state hangs
// directly under the root. The flags matter only for a state with a screen, since entering and
// leaving pass them to show and hide.
struct State {
    std::string name;
    std::int32_t parent;
    int screen;  // 0: none
    unsigned showFlags;
    unsigned hideFlags;
};

// Go moves to the row's target. Consume reports the event as handled and changes nothing, which
// also keeps it from the ancestors. AskToClose requests closing and leaves the active path as it
// is.
enum class Effect { Go, Consume, AskToClose };

struct VirtualTransition {
    std::int32_t source;
    OMEventId event;
    Effect effect;
    std::int32_t target;
};

class Table {
public:
    static const Table& get() {
        static const Table table;
        return table;
    }

    std::vector<State> states;  // by id; 0 is the root
    std::vector<VirtualTransition> transitions;
    std::int32_t home = 0;
    std::int32_t closed = 0;

    // Scans from id 1, so the root is never found and 0 can mean that there is no such name. With
    // equal names the lowest id would win, which is why the repeated subtrees and groups give
    // their states distinct names.
    std::int32_t find(const char* name) const {
        for (std::size_t i = 1; i < states.size(); ++i)
            if (states[i].name == name) return static_cast<std::int32_t>(i);
        return 0;
    }
    // Climbs from the state's parent, so a state is not inside itself. The loop stops at the root
    // without comparing it, so the last line answers for the root: it contains each state but
    // itself.
    bool inside(std::int32_t state, std::int32_t ancestor) const {  // strictly
        for (std::int32_t s = states[state].parent; s; s = states[s].parent)
            if (s == ancestor) return true;
        return ancestor == 0 && state != 0;
    }

private:
    // Ids follow the order of insertion, so a parent has to be added before its children, and
    // inserting a state shifts the ids of those added after it.
    std::int32_t add(std::string name, std::int32_t parent, int screen = 0, unsigned show = 0, unsigned hide = 0) {
        states.push_back({std::move(name), parent, screen, show, hide});
        return static_cast<std::int32_t>(states.size() - 1);
    }
    void go(std::int32_t source, OMEventId event, std::int32_t target) {
        transitions.push_back({source, event, Effect::Go, target});
    }
    void consume(std::int32_t source, OMEventId event) { transitions.push_back({source, event, Effect::Consume, 0}); }

    // The universal-remotes subtree under its instance composite; every
    // leaf shows with 17 and hides with 0.
    std::int32_t addRemotes(const std::string& prefix, std::int32_t instance) {
        // The prefix keeps the names of the two copies apart, and the start leaf is returned as
        // the target for the caller's opening transition.
        const std::int32_t start = add(prefix + "RemotesStart", instance, 6028, kS);
        const std::int32_t options = add(prefix + "RemoteOptions", instance);
        const std::int32_t list = add(prefix + "RemoteOptionsList", options, 6035, kS);
        const std::int32_t name = add(prefix + "RemoteOptionsName", options, 6041, kS);
        const std::int32_t automatic = add(prefix + "RemoteOptionsAuto", options, 6042, kS);
        const std::int32_t programming = add(prefix + "RemoteProgramming", instance);
        const std::int32_t handheld = add(prefix + "RemoteHandheldMode", programming, 6085, kS);
        const std::int32_t dMode = add(prefix + "RemoteDModeDialog", programming, 6086, kS);
        const std::int32_t urMode = add(prefix + "RemoteUrModeDialog", programming, 6087, kS);
        const std::int32_t program = add(prefix + "RemoteProgram", programming, 6029, kS);
        const std::int32_t detected = add(prefix + "RemoteDetected", programming, 6030, kS);
        const std::int32_t successTest = add(prefix + "RemoteSuccessTest", programming, 6031, kS);
        const std::int32_t learn = add(prefix + "RemoteLearn", programming, 6032, kS);
        const std::int32_t learnSuccess = add(prefix + "RemoteLearnSuccessTest", programming, 6033, kS);

        go(start, 27776, handheld);
        go(start, 27676, list);
        go(start, 27602, handheld);
        go(list, 27681, name);
        go(list, 27680, automatic);
        for (std::int32_t leaf : {name, automatic}) {
            // These rows shadow the composite's 27746 row below, because the leaf is tried first:
            // from the name leaf 27746 leads to the list, and from the list, which has no such
            // row, it leads to the start.
            go(leaf, 27746, list);
            go(leaf, 27677, list);
        }
        go(options, 27746, start);
        go(options, 27675, start);
        go(handheld, 27777, dMode);
        go(handheld, 27778, urMode);
        go(handheld, 27779, program);
        for (std::int32_t dialog : {dMode, urMode}) {
            go(dialog, 27780, learn);
            go(dialog, 27776, handheld);
        }
        go(program, 27682, detected);
        go(program, 27776, handheld);
        go(detected, 27738, successTest);
        go(successTest, 27684, learn);
        go(learn, 27738, learnSuccess);
        go(learn, 27737, successTest);
        go(learnSuccess, 27684, learn);
        // Set on the composite, these three rows serve each programming leaf that has no row of
        // its own for the event, so 27746 in the learn leaf goes straight to the start and not one
        // step back.
        go(programming, 27746, start);
        go(programming, 27685, start);
        go(programming, 27675, start);
        return start;
    }

    struct Sub {
        const char* name;
        int screen;
        OMEventId opens;
        unsigned hide;
    };
    // A feature group: its menu leaf and sub-screens, each opened from the
    // menu and going back on the group's back events (then consuming the
    // given events without effect).
    std::int32_t addGroup(const char* group, std::int32_t parent, const char* menuName, int menuScreen,
                          std::initializer_list<Sub> subs, std::initializer_list<OMEventId> backs) {
        // Only the menu's id is returned. A caller that adds more leaves to the group gets the
        // composite back as the menu's parent.
        const std::int32_t composite = add(group, parent);
        const std::int32_t menu = add(menuName, composite, menuScreen, kS);
        for (const Sub& sub : subs) {
            const std::int32_t leaf = add(sub.name, composite, sub.screen, kS, sub.hide);
            go(menu, sub.opens, leaf);
            for (OMEventId back : backs) go(leaf, back, menu);
        }
        return menu;
    }

    Table() {
        // The root takes index 0 and is its own parent. Walks up the parents end when they reach
        // 0, so this entry has to come first.
        states.push_back({"", 0, 0, 0, 0});
        // A leaf without a screen: entering or leaving it makes no screen call, so closing the
        // chart just hides what was up.
        closed = add("VcClosed", 0);
        const std::int32_t open = add("VcOpen", 0);
        const std::int32_t main = add("VcMain", open);
        const std::int32_t displayMode = add("VcDisplayMode", main);
        const std::int32_t fullApp = add("VcFullApp", displayMode);
        const std::int32_t topBarOnly = add("VcTopBarOnly", displayMode);
        // Unlike the other leaves directly under these composites, this one passes the flags on
        // hiding too.
        home = add("VcHome", fullApp, 6001, kS, kS);
        const std::int32_t features = add("VcFeatures", fullApp);
        const std::int32_t seatMassage = add("VcSeatMassage", features, 6169);
        const std::int32_t powerAssist = add("VcPowerAssistSteps", features, 6163);
        const std::int32_t homeAirBag = add("VcHomePassengerAirBag", features, 6166);
        const std::int32_t nightVision = add("VcNightVision", features, 6170);
        const std::int32_t headUp = add("VcHeadUpDisplay", features, 6059, kS);
        const std::int32_t homeRemotes = addRemotes("VcHome", add("VcHomeRemotes", features));
        const std::int32_t homeCards = add("VcHomeCards", features);
        const std::int32_t cardsMenu = add("VcCardsMenu", homeCards, 6002);
        const std::int32_t cardFeatures = add("VcCardFeatures", homeCards);

        const std::int32_t safety =
            addGroup("VcSafetyGroup", cardFeatures, "VcSafetyMenu", 6010,
                     {{"VcSafetyPassengerAirBag", 6166, 27855, 0},
                      {"VcRearControlLock", 6162, 27844, 0},
                      {"VcConversationEnhance", 6161, 27840, 0}},
                     {27841, 27746});
        // These two leaves join the safety group by hand because they go back on 27634, where the
        // group's other leaves go back on 27841.
        for (const Sub& sub : {Sub{"VcSafetyWindowLockout", 6006, 27671, 0}, Sub{"VcSafetyChildLocks", 6005, 27626, 0}}) {
            const std::int32_t leaf = add(sub.name, states[safety].parent, sub.screen, kS);
            go(safety, sub.opens, leaf);
            go(leaf, 27746, safety);
            go(leaf, 27634, safety);
        }
        const std::int32_t park = addGroup("VcParkGroup", cardFeatures, "VcParkMenu", 6077,
                                           {{"VcParkRearAutoBraking", 6165, 27853, 0},
                                            {"VcParkAutoParkingAssist", 6014, 27610, 0},
                                            {"VcParkMotionSensor", 6007, 27654, 0}},
                                           {27746, 27635});
        {
            // Added by hand so that 27662 and 27663 can be consumed here. The drive group has its
            // own leaf for the same screen 6016, so that going back returns to the menu the user
            // came from.
            const std::int32_t leaf = add("VcParkParkAssist", states[park].parent, 6016, kS);
            go(park, 27664, leaf);
            go(leaf, 27746, park);
            consume(leaf, 27662);
            consume(leaf, 27663);
            go(leaf, 27635, park);
        }
        const std::int32_t lights = addGroup("VcLightsGroup", cardFeatures, "VcLightsMenu", 6017,
                                             {{"VcRearFogLights", 6024, 27674, 0},
                                              {"VcTaskLights", 6027, 27695, 0},
                                              {"VcFogLights", 6022, 27691, 0},
                                              {"VcCargoLights", 6026, 27624, 0},
                                              {"VcDomeLight", 6019, 27633, 0},
                                              {"VcFrontFogLights", 6023, 27641, 0},
                                              {"VcAutoHighBeams", 6021, 27608, 0},
                                              {"VcHeadlights", 6020, 27646, 0},
                                              {"VcFrontRearFogLights", 6025, 27614, 0}},
                                             {27746, 27604});
        // The name must match exactly. For an unknown name find gives 0, the row would then belong
        // to the root, and dispatch stops before the root, so the row would never be tried.
        consume(find("VcDomeLight"), 27630);
        const std::int32_t drivePark = addGroup("VcDriveParkGroup", cardFeatures, "VcDriveParkMenu", 6009,
                                                {{"VcAutoHold", 6076, 27768, kS},
                                                 {"VcTractionControl", 6012, 27703, 0},
                                                 {"VcOnePedalDriving", 6015, 27661, 0},
                                                 {"VcLaneKeepAssist", 6092, 27785, 0},
                                                 {"VcLaneCenteringAssist", 6074, 27764, 0},
                                                 {"VcHillDescentControl", 6013, 27652, 0},
                                                 {"VcLaneKeepBlindZone", 6094, 27790, kS},
                                                 {"VcDriveRearAutoBraking", 6165, 27853, 0},
                                                 {"VcDriveAutoParkingAssist", 6014, 27610, 0},
                                                 {"VcDriveMotionSensor", 6007, 27654, 0},
                                                 {"VcSpeedLimiter", 6137, 27825, 0},
                                                 {"VcLaneAssistance", 6150, 27792, kS},
                                                 {"VcDriveParkAssist", 6016, 27664, 0}},
                                                {27746, 27635});
        consume(find("VcDriveParkAssist"), 27662);
        consume(find("VcDriveParkAssist"), 27663);
        const std::int32_t doors = addGroup("VcDoorsWindowsGroup", cardFeatures, "VcDoorsWindowsMenu", 6004,
                                            {{"VcWindowLockout", 6006, 27671, 0},
                                             {"VcChildSafetyLocks", 6005, 27626, 0},
                                             {"VcChargePortDoor", 6138, 27829, 0},
                                             {"VcLiftgateHeight", 6008, 27666, 0}},
                                            {27746, 27634});
        const std::int32_t aux = add("VcAuxGroup", cardFeatures);
        const std::int32_t auxMenu = add("VcAuxSwitchesMenu", aux, 6133, kS);
        const std::int32_t auxEdit = add("VcAuxEdit", aux, 6134, kS);
        const std::int32_t auxName = add("VcAuxName", aux, 6136, kS);
        // Six consecutive events, 27798 to 27803, open the same editing leaf; the chart does not
        // record which of them it was.
        for (OMEventId edit = 27798; edit <= 27803; ++edit) go(auxMenu, edit, auxEdit);
        go(auxEdit, 27804, auxMenu);
        // The faceplate's Back on a switch's editing or naming goes one level
        // up, as the page's own Back does, not out of the switches to the cards.
        go(auxEdit, 27746, auxMenu);
        go(auxName, 27746, auxEdit);
        go(auxEdit, 27808, auxName);
        go(auxName, 27809, auxEdit);
        const std::int32_t cardRemotes = addRemotes("VcCard", add("VcCardRemotes", cardFeatures));
        const std::int32_t rearSteering = add("VcRearSteering", cardFeatures, 6159, kS);
        const std::int32_t cardPowerAssist = add("VcCardPowerAssistSteps", cardFeatures, 6163);

        go(closed, evI_ReStart_App::kId, home);
        // The source is the whole open composite, so this works from any open leaf. A row for
        // 27642 on a deeper state would be tried before it.
        go(open, 27642, home);
        go(open, 27697, topBarOnly);
        go(open, evI_Close_App::kId, closed);
        // Taken while the home is already active, this hides its screen and shows it again, since
        // the leaf is left and re-entered.
        go(fullApp, 27761, home);
        consume(fullApp, 27690);
        go(fullApp, 15801, home);
        // Back steps outwards through rows on different levels. From VcDomeLight, 27746 goes to
        // VcLightsMenu by the leaf's own row, then to VcCardsMenu by the row on VcCardFeatures,
        // then to VcHome by this one, and there it asks to close.
        go(features, 27746, home);
        go(features, 27605, home);
        // The home needs its own 27746 row. It lies outside VcFeatures, so the row above does not
        // reach it.
        transitions.push_back({home, 27746, Effect::AskToClose, 0});
        go(home, 27723, headUp);
        go(home, 27847, powerAssist);
        go(home, 27855, homeAirBag);
        go(home, 27897, seatMassage);
        go(home, 27830, cardsMenu);
        go(home, 27900, nightVision);
        go(home, 27704, homeRemotes);
        go(homeAirBag, 27841, home);
        go(cardsMenu, 27782, auxMenu);
        go(cardsMenu, 27847, cardPowerAssist);
        go(cardsMenu, 27839, safety);
        go(cardsMenu, 27636, drivePark);
        go(cardsMenu, 27705, doors);
        go(cardsMenu, 27653, lights);
        go(cardsMenu, 27704, cardRemotes);
        go(cardsMenu, 27772, park);
        go(cardsMenu, 27834, rearSteering);
        go(cardFeatures, 27746, cardsMenu);
        go(cardFeatures, 27605, cardsMenu);

        // Transitions tried by source in their order: keep each source's
        // rows together in insertion order.
        std::vector<VirtualTransition> bySource;
        // Dispatch reads a source's rows as one contiguous range, while the code above adds them
        // in mixed order. The inner loop runs in insertion order, so rows of equal source keep
        // their priority.
        for (std::size_t s = 0; s < states.size(); ++s)
            for (const VirtualTransition& t : transitions)
                if (t.source == static_cast<std::int32_t>(s)) bySource.push_back(t);
        transitions.swap(bySource);
        // Counts each source's rows one slot to the right, then sums them into start offsets.
        // VcClosed (id 1) has one row and VcOpen (id 2) has three, so the array begins 0, 0, 1, 4
        // and VcOpen owns rows 1 to 3. The extra slot gives the last state an end.
        first.assign(states.size() + 1, 0);
        for (const VirtualTransition& t : transitions) ++first[t.source + 1];
        for (std::size_t s = 1; s < first.size(); ++s) first[s] += first[s - 1];
    }

public:
    // The rows of a source are transitions[first[s] .. first[s + 1]).
    std::vector<std::size_t> first;
};

constexpr std::uint16_t kFirstFlag = 10000;
constexpr std::size_t kFlagCount = 1024;
// Sixteen words of 64 bits, zero at start and shared by all instances. Id 10065 is bit 65, which
// is bit 1 of word 1.
std::array<std::uint64_t, kFlagCount / 64> gFlags{};

}  // namespace

// One slot per state id, composite or leaf, so ids index it directly. Slot 0 stays unused because
// the root's child is kept in mRootChild.
CVirtualAppState::CVirtualAppState(IOxfActive* context) : CApp(context), mChild(Table::get().states.size(), 0) {}

std::int32_t CVirtualAppState::stateId(const char* name) { return name ? Table::get().find(name) : 0; }

// The pointer refers to the static table, so it stays valid after the call. Id 0 and ids out of
// range give an empty string, not null.
const char* CVirtualAppState::stateName(std::int32_t id) {
    const auto& states = Table::get().states;
    return id > 0 && static_cast<std::size_t>(id) < states.size() ? states[id].name.c_str() : "";
}

std::int32_t CVirtualAppState::currentChild(std::int32_t composite) const {
    if (composite == 0) return mRootChild;
    return composite > 0 && static_cast<std::size_t>(composite) < mChild.size() ? mChild[composite] : 0;
}

bool CVirtualAppState::startBehavior() { return CApp::startBehavior(); }

void CVirtualAppState::rootStateEntry() { enterDown(0, Table::get().home); }

// Records the path from just below the domain down to the target, then shows the target's screen.
// The domain must be an ancestor of the target or 0, and the target a leaf, since no default child
// is entered. From 0 to VcHome this sets mRootChild to VcOpen and ends with VcHome as the child of
// VcFullApp.
void CVirtualAppState::enterDown(std::int32_t domain, std::int32_t target) {
    const Table& table = Table::get();
    std::vector<std::int32_t> path;
    for (std::int32_t s = target; s && s != domain; s = table.states[s].parent) path.push_back(s);
    // The path was collected from the leaf upwards, so it is walked in reverse to enter the outer
    // states first.
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        const State& state = table.states[*it];
        if (state.parent)
            mChild[state.parent] = *it;
        else
            mRootChild = *it;
    }
    mRootLeaf = target;
    const State& leaf = table.states[target];
    if (leaf.screen) show(leaf.screen, leaf.showFlags);
}

// Hides the active leaf's screen, then forgets the path below the domain. The domain and what lies
// above it stay active, and there is no active leaf until enterDown sets one.
void CVirtualAppState::exitUpTo(std::int32_t domain) {
    const Table& table = Table::get();
    std::int32_t s = mRootLeaf;
    if (s) {
        const State& leaf = table.states[s];
        if (leaf.screen) hide(leaf.screen, leaf.hideFlags);
    }
    for (; s && s != domain; s = table.states[s].parent) {
        // Clears both the state's own slot and its parent's, so the domain loses its child as
        // well. Leaving VcHome up to VcFullApp empties VcFullApp's slot, while VcDisplayMode still
        // names VcFullApp.
        mChild[s] = 0;
        if (table.states[s].parent)
            mChild[table.states[s].parent] = 0;
        else
            mRootChild = 0;
    }
    mRootLeaf = 0;
}

// Takes the source that owns the row, which may be an ancestor of the active leaf. From VcHome to
// VcHeadUpDisplay the target is not inside the source, so the search moves to VcFullApp, which
// contains both; VcFullApp stays and VcFeatures is entered. For VcOpen to VcClosed the climb ends
// at 0, and the whole path is replaced.
void CVirtualAppState::takeTransition(std::int32_t source, std::int32_t target) {
    const Table& table = Table::get();
    // The innermost state that contains the target and that the transition
    // does not leave: the source itself when the target lies inside it.
    std::int32_t domain = source;
    if (!table.inside(target, source)) {
        domain = table.states[source].parent;
        while (domain && !table.inside(target, domain)) domain = table.states[domain].parent;
    }
    // Leaving comes first because exitUpTo reads the old leaf from mRootLeaf, which enterDown
    // overwrites.
    exitUpTo(domain);
    enterDown(domain, target);
}

int CVirtualAppState::rootStateDispatch() {
    if (!getCurrentEvent()) return OMEventNotConsumed;
    const Table& table = Table::get();
    // Inner states take precedence over outer ones, and within a state the earlier row wins. After
    // a match the method must return at once, because a transition changes the path that this loop
    // is climbing.
    for (std::int32_t s = mRootLeaf; s; s = table.states[s].parent) {
        for (std::size_t i = table.first[s]; i < table.first[s + 1]; ++i) {
            const VirtualTransition& t = table.transitions[i];
            if (!isEvent(t.event)) continue;
            switch (t.effect) {
            case Effect::Go: takeTransition(s, t.target); break;
            case Effect::Consume: break;
            case Effect::AskToClose:
                // The controls closed from their home (its X or Exit) open on
                // its first page next time, as when the Android side closes them.
                AppContext::instance().setResetHomePage(true);
                // This is only a request. The home stays active and shown until evI_Close_App is
                // dispatched to this chart and the row on VcOpen takes it to VcClosed.
                sendToModel(evI_Close_App::kId);
                break;
            }
            return OMEventConsumed;
        }
    }
    return OMEventNotConsumed;
}

// The range check comes before the subtraction, so the bit number stays within 0 to 1023 and the
// word index within 0 to 15.
bool CVirtualAppState::getFlag(std::uint16_t& id) {
    if (id < kFirstFlag || id >= kFirstFlag + kFlagCount) return false;
    const unsigned bit = id - kFirstFlag;
    return (gFlags[bit / 64] >> (bit % 64)) & 1u;
}

std::int32_t CVirtualAppState::getInteger(std::uint16_t&) { return 0; }

void CVirtualAppState::setFlag(std::uint16_t& id, bool value) {
    if (id < kFirstFlag || id >= kFirstFlag + kFlagCount) return;
    const unsigned bit = id - kFirstFlag;
    // The one is widened to 64 bits before the shift, because the shift count can reach 63.
    const std::uint64_t mask = std::uint64_t{1} << (bit % 64);
    if (value)
        gFlags[bit / 64] |= mask;
    else
        gFlags[bit / 64] &= ~mask;
}
