#pragma once
// A region of the view manager: one orthogonal component of an and-state
// (HmiActive or AppsActive). The view manager enters the regions of an
// and-state in a fixed order, offers them the current event in its dispatch
// order and leaves them in the reverse of the entry order.
//
// A region keeps its own state variables and timeout handles (registered with
// the view manager) and acts through the view manager's helpers. An event it
// consumes is still offered to the regions after it, unless its transition
// left the and-state; the view manager notices that by itself.

#include <vector>

class CViewManager;
class IOxfTimeout;

class ViewManagerRegion {
public:
    explicit ViewManagerRegion(CViewManager& vm) : mVm(vm) {}
    // Cancels the region's pending timeouts and unregisters their handles.
    virtual ~ViewManagerRegion();
    ViewManagerRegion(const ViewManagerRegion&) = delete;
    ViewManagerRegion& operator=(const ViewManagerRegion&) = delete;

    // Default entry of the region, with its entry actions.
    virtual void enter() = 0;
    // Leaves whatever state of the region is active, innermost first, with
    // the exit actions; nothing when the region is not active.
    virtual void exit() = 0;
    // Offers the current event (getCurrentEvent of the view manager); true
    // when a transition of the region took it.
    virtual bool dispatch() = 0;
    virtual bool isActive() const = 0;

protected:
    CViewManager& vm() { return mVm; }
    const CViewManager& vm() const { return mVm; }
    // Registers a timeout handle of the region with the view manager for as
    // long as the region lives.
    void watchTimeout(IOxfTimeout*& handle);

private:
    CViewManager& mVm;
    std::vector<IOxfTimeout**> mHandles;
};

// A region with a single state and no transitions (or one whose states are
// not written yet): entry and exit only mark it active.
class PlainRegion : public ViewManagerRegion {
public:
    using ViewManagerRegion::ViewManagerRegion;
    void enter() override { mActive = true; }
    void exit() override { mActive = false; }
    bool dispatch() override { return false; }
    bool isActive() const override { return mActive; }

private:
    bool mActive = false;
};
