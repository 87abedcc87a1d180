#pragma once
// The virtual-controls application chart: which controls screen is up — the
// controls home (6001), the home cards (6002) and the feature screens
// reached from them. Its only effects are screen shows and hides and, for
// the back key on the controls home, a request to close the application
// (19403 through the system model).
//
// The chart has one active path (no and-states) and no actions but screen
// calls, so it is a table: every state with its parent and, for a leaf, its
// screen with the show and hide flags of that state; every transition with
// its source, event and target (or an internal effect). Taking a transition
// leaves the active path up to the innermost state containing source and
// target and enters down to the target. The universal-remotes subtree is in
// the table twice (under the controls home and under the home cards), built
// from one template with distinct state ids.

#include <cstdint>
#include <vector>

#include "statechart/model/apps/CApp.h"

class CVirtualAppState : public CApp {
public:
    explicit CVirtualAppState(IOxfActive* context = nullptr);

    bool startBehavior() override;
    void rootStateEntry() override;
    int rootStateDispatch() override;

    // Operations of the chart's interface that nothing calls. The flags live
    // in a process-wide store of 1024 bits for ids 10000 to 11023; ids
    // outside read false and are not written.
    virtual bool getFlag(std::uint16_t& id);
    // Answers 0 for every id (only 12002 to 13003 name a value, and none is
    // kept).
    virtual std::int32_t getInteger(std::uint16_t& id);
    virtual void reservedOperation1() {}
    virtual void reservedOperation2() {}
    virtual void setFlag(std::uint16_t& id, bool value);
    virtual void reservedOperation3() {}

    // The state id of a state by name ("VcHome", "VcCardRemoteLearn"; 0 when
    // there is none), and the name of a state id.
    static std::int32_t stateId(const char* name);
    static const char* stateName(std::int32_t id);
    // The active leaf (0 before the behaviour begins) and the current child
    // of a composite (0 when it is not active).
    std::int32_t activeLeaf() const { return mRootLeaf; }
    std::int32_t currentChild(std::int32_t composite) const;

private:
    void takeTransition(std::int32_t source, std::int32_t target);
    void enterDown(std::int32_t domain, std::int32_t target);
    void exitUpTo(std::int32_t domain);

    // The current child of every composite, by state id.
    std::vector<std::int32_t> mChild;
};
