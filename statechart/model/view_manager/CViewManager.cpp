/*
 * Runs the top chart of the display: it owns the application charts and the regions, and switches
 * between an inactive state, the applications and the animations. An event goes first to the
 * innermost active states, and the wider transitions are tried only when none of those took it.
 * Each exit must be followed by the entry of a sibling state, because the child fields are 0 in
 * between. Epoch counters tell a dispatch loop that its state was left under it. Events raised on
 * the way are queued and handled after the current one.
 */
#include "statechart/model/view_manager/CViewManager.h"

#include <atomic>
#include <iterator>
#include <mutex>

#include "statechart/model/apps/CAPAAppState.h"
#include "statechart/model/apps/CCameraAppState.h"
#include "statechart/model/apps/CClimateState.h"
#include "statechart/model/apps/CVirtualAppState.h"
#include "statechart/model/apps/CVirtualSnackBarState.h"
#include "statechart/model/events/events.h"
#include "statechart/model/view_manager/application_region.h"
#include "statechart/model/view_manager/climate_region.h"
#include "statechart/model/view_manager/key_regions.h"
#include "statechart/model/view_manager/overlay_regions.h"
#include "statechart/model/view_manager/small_regions.h"
#include "statechart/runtime/system_model.h"

namespace {

using VM = CViewManager;

// These two live outside the object because static functions read and write them; being atomic,
// they can be read from another thread without a lock.
std::atomic<std::int32_t> gCurrentApplication{0};
std::atomic<bool> gHomeInFront{false};

std::mutex& HomeWatcherLock() {
    static std::mutex lock;
    return lock;
}

// The function object is never deleted, so it stays usable while static objects are destroyed at
// exit. HomeWatcherLock guards this watcher and the one below.
std::function<void(bool)>& HomeWatcher() {
    static auto* watcher = new std::function<void(bool)>();
    return *watcher;
}

std::function<void()>& ReturnHomeWatcher() {
    static auto* watcher = new std::function<void()>();
    return *watcher;
}

// A watcher of one of the view manager's block fields, told each change.
struct BlockWatcher {
    std::mutex lock;
    std::function<void(bool)> watcher;

    void set(std::function<void(bool)> told) {
        std::lock_guard<std::mutex> hold(lock);
        watcher = std::move(told);
    }
    void tell(bool blocked) {
        // The watcher is called under the lock, so once set returns, the previous watcher is no
        // longer running. In turn a watcher must not replace itself from inside the call, which
        // would lock the same mutex twice.
        std::lock_guard<std::mutex> hold(lock);
        if (watcher) watcher(blocked);
    }
};

BlockWatcher& FlyoutsWatcher() {
    static auto* watcher = new BlockWatcher();
    return *watcher;
}

BlockWatcher& PopupsWatcher() {
    static auto* watcher = new BlockWatcher();
    return *watcher;
}

// Attributes of the statechart attribute table read here.
constexpr std::int32_t kAttrApproachSeconds = 508;

CApp* makeApplicationPart(CViewManager::Part part, IOxfActive* context) {
    switch (part) {
    case CViewManager::Part::ParkAssist: return new CAPAAppState(context);
    case CViewManager::Part::Climate: return new CClimateState(context);
    case CViewManager::Part::Camera: return new CCameraAppState(context);
    case CViewManager::Part::SnackBar: return new CVirtualSnackBarState(context);
    case CViewManager::Part::VirtualControls: return new CVirtualAppState(context);
    }
    return new CApp(context);
}

// Regions of AppsActive: entry order (left in reverse), and dispatch order.
constexpr VM::Region kAppsActiveEntry[] = {
    VM::Region::Climate,           VM::Region::VolumeKnob,    VM::Region::OverlayHost,
    VM::Region::SmartControlsPopup, VM::Region::Application,  VM::Region::ReverseCamera,
    VM::Region::Touch,             VM::Region::PopupBlocking, VM::Region::SteeringWheelKeys,
    VM::Region::TimeDisplay,
};
// VolumeKnob and TimeDisplay are entered and left with the others but are offered no events here.
// The order matters when an event makes one region leave AppsActive, since the regions after it
// are then skipped.
constexpr VM::Region kAppsActiveDispatch[] = {
    VM::Region::Climate, VM::Region::OverlayHost,   VM::Region::SmartControlsPopup, VM::Region::Application,
    VM::Region::ReverseCamera, VM::Region::Touch, VM::Region::PopupBlocking,      VM::Region::SteeringWheelKeys,
};

}  // namespace

void CViewManager::CScreenReq::requestScreen(int screenId) {
    if (ISystemZerm* listener = GetSystemZermListener()) listener->requestScreen(screenId);
}

bool CViewManager::CScreenManagerSecndLvlProxy::requestSecondLevelScreen(unsigned screenId, std::uint64_t context,
                                                                          unsigned flags) {
    // Without a listener the request counts as refused.
    ISystemZerm* listener = GetSystemZermListener();
    return listener && listener->requestSecondLevelScreen(screenId, context, flags);
}

// ---------------------------------------------------------------- life cycle

CViewManager::CViewManager(IOxfActive* context, PartMaker makeParts) : ModelChart(context) {
    if (!makeParts) makeParts = &makeApplicationPart;
    for (Part part : {Part::ParkAssist, Part::Camera, Part::VirtualControls, Part::Climate, Part::SnackBar}) {
        CApp* chart = makeParts(part, getActiveContext());
        // A maker may return null for a part; a plain CApp then fills the slot, because
        // startBehavior and terminate use every part without a test.
        if (!chart) chart = new CApp(getActiveContext());
        mParts[static_cast<int>(part)].reset(chart);
        chart->setActiveContext(getActiveContext(), false);
        // mParts owns the chart and destroys it, so the framework must not delete it as well.
        chart->setShouldDelete(false);
    }
    mScreen.getInBound().setTarget(this);
    // Every slot first gets a plain region, so that a lookup finds an object whichever slot is
    // asked for; the slots with behaviour are replaced below.
    for (auto& region : mRegions) region = std::make_unique<PlainRegion>(*this);
    auto application = std::make_unique<ApplicationRegion>(*this);
    // The typed pointer is taken before the move, which leaves the local owner empty. It points
    // into mRegions and does not own the region.
    mApplication = application.get();
    mRegions[static_cast<int>(Region::Application)] = std::move(application);
    mRegions[static_cast<int>(Region::Climate)] = std::make_unique<ClimateRegion>(*this);
    mRegions[static_cast<int>(Region::OverlayHost)] = std::make_unique<OverlayHostRegion>(*this);
    mRegions[static_cast<int>(Region::VolumeKnob)] = std::make_unique<VolumeKnobRegion>(*this);
    mRegions[static_cast<int>(Region::SmartControlsPopup)] = std::make_unique<SmartControlsPopupRegion>(*this);
    mRegions[static_cast<int>(Region::ReverseCamera)] = std::make_unique<ReverseCameraRegion>(*this);
    mRegions[static_cast<int>(Region::Touch)] = std::make_unique<TouchRegion>(*this);
    mRegions[static_cast<int>(Region::PopupBlocking)] = std::make_unique<PopupBlockingRegion>(*this);
    mRegions[static_cast<int>(Region::SteeringWheelKeys)] = std::make_unique<SteeringWheelKeyRegion>(*this);
    mRegions[static_cast<int>(Region::TimeDisplay)] = std::make_unique<TimeDisplayRegion>(*this);
    mRegions[static_cast<int>(Region::PowerModeSnackBar)] = std::make_unique<PowerModeSnackBarRegion>(*this);
    mRegions[static_cast<int>(Region::VirtualOff)] = std::make_unique<VirtualOffRegion>(*this);
    watchTimeout(mAnimationTimeout);
}

CViewManager::~CViewManager() {
    // The regions' handles are registered with the chart; cancel them while
    // the regions still live.
    cancelAllTimeouts();
    // The call above also emptied the list of handles, so the base destructor, which runs later,
    // does not follow addresses inside regions destroyed here.
    mRegions = {};
    mApplication = nullptr;
    for (Part part : {Part::SnackBar, Part::VirtualControls, Part::Climate, Part::Camera, Part::ParkAssist})
        mParts[static_cast<int>(part)].reset();
}

OMReactive* CViewManager::make() { return new CViewManager(nullptr); }

void CViewManager::install() { SystemModel::setRootFactory(&CViewManager::make); }

// Starts the parts before the view manager itself. Each start call stands to the left of the && so
// that it runs even after an earlier one failed; the result is true only when all of them
// succeeded.
bool CViewManager::startBehavior() {
    bool ok = true;
    for (Part part : {Part::ParkAssist, Part::Climate, Part::Camera, Part::VirtualControls, Part::SnackBar})
        ok = this->part(part).startBehavior() && ok;
    return ModelChart::startBehavior() && ok;
}

void CViewManager::terminate() {
    for (Part part : {Part::ParkAssist, Part::Climate, Part::Camera, Part::VirtualControls, Part::SnackBar})
        this->part(part).terminate();
    ModelChart::terminate();
}

void CViewManager::setRegion(Region slot, std::unique_ptr<ViewManagerRegion> region) {
    if (!region) return;
    // mApplication must point at the very object in the Application slot, so a region of another
    // type is refused there and destroyed on return, leaving the old one in place.
    if (slot == Region::Application) {
        auto* application = dynamic_cast<ApplicationRegion*>(region.get());
        if (!application) return;
        mApplication = application;
    }
    mRegions[static_cast<int>(slot)] = std::move(region);
}

std::int32_t CViewManager::currentApplication() { return gCurrentApplication.load(); }

void CViewManager::setCurrentApplication(std::int32_t application) { gCurrentApplication.store(application); }

bool CViewManager::homeInFront() { return gHomeInFront.load(); }

void CViewManager::setHomeInFront(bool inFront) {
    // The value is stored before the watcher is told, so a watcher that reads homeInFront sees the
    // new one. Unlike the block setters below, this one also reports a value that has not changed.
    gHomeInFront.store(inFront);
    std::lock_guard<std::mutex> hold(HomeWatcherLock());
    if (HomeWatcher()) HomeWatcher()(inFront);
}

void CViewManager::setHomeInFrontWatcher(std::function<void(bool inFront)> watcher) {
    std::lock_guard<std::mutex> hold(HomeWatcherLock());
    HomeWatcher() = std::move(watcher);
}

void CViewManager::setReturnHomeWatcher(std::function<void()> watcher) {
    std::lock_guard<std::mutex> hold(HomeWatcherLock());
    ReturnHomeWatcher() = std::move(watcher);
}

void CViewManager::setFlyoutsBlocked(bool blocked) {
    // Setting the same value again is dropped here, so the watcher hears changes only.
    if (flyoutsBlocked == blocked) return;
    flyoutsBlocked = blocked;
    FlyoutsWatcher().tell(blocked);
}

void CViewManager::setFlyoutsBlockedWatcher(std::function<void(bool blocked)> watcher) {
    FlyoutsWatcher().set(std::move(watcher));
}

void CViewManager::setPopupsBlocked(bool blocked) {
    if (popupsBlocked == blocked) return;
    popupsBlocked = blocked;
    PopupsWatcher().tell(blocked);
}

void CViewManager::setPopupsBlockedWatcher(std::function<void(bool blocked)> watcher) {
    PopupsWatcher().set(std::move(watcher));
}

std::int32_t CViewManager::applicationLeaf() const { return mApplication ? mApplication->leaf() : 0; }

bool CViewManager::inRvcVpmSystemModel() const {
    return mApplication && mApplication->areaChild() == kRvcVpmSystemModel;
}

// ------------------------------------------------------------- root entry

void CViewManager::rootStateEntry() {
    mRootChild = kViewManagerMain;
    logText("Inside View Manager Main state");
    show(7050, 0);
    show(6132, 0);
    mMainChild = kViewManagerRunning;
    mRunningChild = kHmiActive;
    // The counter moves on entry and on exit. A transition from HmiActive back into HmiActive adds
    // 2, so a dispatch loop notices it although mRunningChild has the same value before and after.
    ++mHmiActiveEpoch;
    // Applications host first: AppsHost, AppsActive and all its regions.
    mAppsHostChild = kAppsActive;
    ++mAppsActiveEpoch;
    // On this first entry the Application region is entered like the others, without a target, and
    // the applications host comes before the regions beside it.
    for (Region slot : kAppsActiveEntry) region(slot).enter();
    mSmartControls = kPersistentSmartControls;
    show(6078, 0);
    region(Region::PowerModeSnackBar).enter();
    region(Region::VirtualOff).enter();
}

// ------------------------------------------------------------ named roads

void CViewManager::enterHmiActiveRegions() {
    mSmartControls = kPersistentSmartControls;
    show(6078, 0);
    region(Region::PowerModeSnackBar).enter();
    region(Region::VirtualOff).enter();
}

// Enters HmiActive with a chosen application. Here the regions beside the applications host come
// up before the host, the other way round from the first entry. The caller must have left the
// previous running state.
void CViewManager::enterHmiActiveTowards(AppTarget target) {
    mRunningChild = kHmiActive;
    ++mHmiActiveEpoch;
    enterHmiActiveRegions();
    enterAppsActiveTowards(target);
}

void CViewManager::enterAppsActiveTowards(AppTarget target) {
    mAppsHostChild = kAppsActive;
    ++mAppsActiveEpoch;
    for (Region slot : kAppsActiveEntry)
        if (slot != Region::Application) region(slot).enter();
    // The Application region is left out of the loop and entered last, so the other regions are
    // already up when the target is entered. The overlay host gets its follow-up call only after
    // that; its slot must hold an OverlayHostRegion, as the cast is unchecked.
    mApplication->enterTowards(target);
    static_cast<OverlayHostRegion&>(region(Region::OverlayHost)).afterAppsActiveEntry();
}

void CViewManager::enterHmiActiveTowardsAnimation(std::int32_t leaf) {
    mRunningChild = kHmiActive;
    ++mHmiActiveEpoch;
    enterHmiActiveRegions();
    mAppsHostChild = kAnimationHost;
    // This event only joins the queue, so it is dispatched after the leaf below has been entered.
    raise(new evI_Entry_Animation());
    enterAnimationLeaf(leaf);
}

void CViewManager::enterAnimationLeaf(std::int32_t leaf) {
    mAnimationLeaf = leaf;
    switch (leaf) {
    case kWelcomeAnimation:
        notify(504, 1);
        raise(new evI_Welcome_Anim_HideSettingIcon());
        startTimeout(mAnimationTimeout, 15000);
        break;
    case kShutDownAnimation:
        // Forgets an earlier ready event, so that after a shutdown animation the flag is true only
        // if repostRoad has met a new evG_IVI_Ready.
        iviReadySeen = false;
        show(1002, 0);
        notify(510, 1);
        raise(new evI_ShutDown_Anim_HideSettingIcon());
        startTimeout(mAnimationTimeout, 2000);
        break;
    case kApproachAnimation: {
        // The duration is read anew at each entry and is in seconds, while the timeout takes
        // milliseconds: a value of 5 starts a timeout of 5000.
        const std::int32_t seconds = attribute(kAttrApproachSeconds);
        notify(506, 1);
        data(526, 1);
        raise(new evI_Approach_Anim_HideSettingIcon());
        startTimeout(mAnimationTimeout, seconds * 1000);
        break;
    }
    default: break;
    }
}

// Leaves whichever host child is active first, then the regions beside it. It leaves mRunningChild
// at 0, so a caller has to enter HmiActive or HmiInactive next, or later events would reach
// neither.
void CViewManager::exitHmiActive() {
    if (mAppsHostChild == kAppsActive)
        exitAppsActive();
    else if (mAppsHostChild == kAnimationHost)
        exitAnimationHost();
    hide(6078, 0);
    mSmartControls = 0;
    region(Region::PowerModeSnackBar).exit();
    region(Region::VirtualOff).exit();
    mRunningChild = 0;
    ++mHmiActiveEpoch;
}

void CViewManager::leaveToHmiInactive() {
    exitHmiActive();
    enterHmiInactive();
}

void CViewManager::exitAppsActive() {
    // The reverse of the order in which the regions were entered.
    for (auto it = std::rbegin(kAppsActiveEntry); it != std::rend(kAppsActiveEntry); ++it) region(*it).exit();
    mAppsHostChild = 0;
    ++mAppsActiveEpoch;
}

void CViewManager::exitAnimationHost() {
    // Stops the timeout so that it cannot fire into the next state. When the animation ended by
    // its own timeout, the handle is already empty here.
    stopTimeout(mAnimationTimeout);
    switch (mAnimationLeaf) {
    case kWelcomeAnimation:
        notify(504, 0);
        notify(501, 1);
        raise(new evI_Welcome_Anim_EnableSettingIcon());
        break;
    case kShutDownAnimation:
        notify(501, 1);
        hide(1002, 0);
        notify(510, 0);
        raise(new evI_ShutDown_Anim_EnableSettingIcon());
        break;
    case kApproachAnimation:
        notify(506, 0);
        notify(501, 1);
        data(526, 0);
        raise(new evI_Approach_Anim_EnableSettingIcon());
        break;
    default: break;
    }
    // The leaf is cleared only after the switch has used it to undo what enterAnimationLeaf set up
    // for that animation.
    mAnimationLeaf = 0;
    raise(new evI_Exit_Animation());
    mAppsHostChild = 0;
}

// Chooses where to go when an animation is over. With the system state attribute at 3 the display
// goes inactive; any other value leads to the home application.
void CViewManager::endOfAnimation() {
    if (attribute(kAttrSystemState) == 3) {
        leaveToHmiInactive();
        // leaveToHmiInactive has already left the animation host through exitHmiActive; going on
        // would run its exit actions a second time.
        return;
    }
    exitAnimationHost();
    enterAppsActiveTowards(AppTarget::Home);
}

// ---------------------------------------------------------------- dispatch

int CViewManager::rootStateDispatch() {
    if (!getCurrentEvent()) return OMEventNotConsumed;
    // Until rootStateEntry has run, these fields do not match and events are reported as not
    // consumed.
    if (mRootChild != kViewManagerMain || mMainChild != kViewManagerRunning) return OMEventNotConsumed;
    return dispatchRunning() ? OMEventConsumed : OMEventNotConsumed;
}

bool CViewManager::dispatchRunning() {
    bool taken = false;
    if (mRunningChild == kHmiInactive)
        taken = dispatchHmiInactive();
    else if (mRunningChild == kHmiActive)
        taken = dispatchHmiActive();
    // The transitions of the running level are a fallback: they are not tried for an event that an
    // inner state took.
    return taken || runningTransitions();
}

bool CViewManager::dispatchHmiInactive() {
    struct Road {
        int id;
        AppTarget target;
    };
    static constexpr Road kRoads[] = {
        {15806, AppTarget::Home},
        {15804, AppTarget::Home},
        {15802, AppTarget::VcSystemModel},
        {15805, AppTarget::Home},
        {evS_System_Apps_Entry::kId, AppTarget::Home},
        {15801, AppTarget::VsdChoice},
        {15803, AppTarget::Home},
    };
    for (const Road& road : kRoads) {
        if (!isEvent(static_cast<OMEventId>(road.id))) continue;
        // The event is queued before the entry below runs, so it stands ahead of events that the
        // entry raises on this chart, and is dispatched once the entry is complete.
        if (road.id == 15801) raise(new evI_VSD_ENTRY());
        enterHmiActiveTowards(road.target);
        // Read after the entry, so a change made by the entry itself counts. The watcher runs
        // under the lock shared with the home watcher and must not call setHomeInFront or install
        // a watcher.
        if (homeInFront()) {
            std::lock_guard<std::mutex> hold(HomeWatcherLock());
            if (ReturnHomeWatcher()) ReturnHomeWatcher()();
        }
        return true;
    }
    return false;
}

bool CViewManager::dispatchHmiActive() {
    // The applications host, the power-mode snack bars, virtual off (the
    // smart-controls region takes nothing); an event taken by one is still
    // offered to the next unless HmiActive was left.
    const std::uint32_t epoch = mHmiActiveEpoch;
    bool taken = dispatchAppsHost();
    // A changed counter means HmiActive was left, and perhaps entered again. The two regions below
    // must not be offered the event that brought them up, so it counts as taken at once.
    if (epoch != mHmiActiveEpoch) return true;
    for (Region slot : {Region::PowerModeSnackBar, Region::VirtualOff}) {
        if (region(slot).dispatch()) {
            taken = true;
            if (epoch != mHmiActiveEpoch) return true;
        }
    }
    return taken;
}

bool CViewManager::dispatchAppsHost() {
    bool taken = false;
    if (mAppsHostChild == kAppsActive)
        taken = dispatchAppsActive();
    else if (mAppsHostChild == kAnimationHost)
        taken = dispatchAnimationHost();
    if (taken) return true;
    // Reached only when the active child did not take the event. Either child is left and the
    // applications are entered at VcSystemModel. HmiActive itself stays, so dispatchHmiActive
    // still offers the event to its other regions.
    if (isEvent(evG_Home_VirtCtrl::kId) && mAppsHostChild != 0) {
        if (mAppsHostChild == kAppsActive)
            exitAppsActive();
        else
            exitAnimationHost();
        enterAppsActiveTowards(AppTarget::VcSystemModel);
        return true;
    }
    return false;
}

bool CViewManager::dispatchAppsActive() {
    const std::uint32_t epoch = mAppsActiveEpoch;
    bool taken = false;
    for (Region slot : kAppsActiveDispatch) {
        if (region(slot).dispatch()) {
            taken = true;
            // Once AppsActive has been left, the remaining regions are either down or freshly
            // entered, so the event must not reach them. While it stays active, a taken event
            // still goes to the later regions.
            if (epoch != mAppsActiveEpoch) return true;
        }
    }
    if (taken) return true;
    // Going inactive is tried last: a region that takes this event keeps the display active.
    if (isEvent(evS_Hmi_Inactive::kId)) {
        leaveToHmiInactive();
        return true;
    }
    return false;
}

bool CViewManager::dispatchAnimationHost() {
    // The timeout does not leave the state directly. It queues evG_Exit_Animation, which comes
    // back to this function and ends the animation through endOfAnimation, the same road as an
    // exit event sent from elsewhere.
    if (mAnimationLeaf != 0 && isTimeout(mAnimationTimeout)) {
        stopTimeout(mAnimationTimeout);
        notify(501, 1);
        raise(new evG_Exit_Animation());
        return true;
    }
    struct Road {
        int id;
        AppTarget target;
    };
    static constexpr Road kRoads[] = {
        {15804, AppTarget::Home},
        {15802, AppTarget::VcSystemModel},
        {15805, AppTarget::Home},
        {15801, AppTarget::VsdChoice},
        {15803, AppTarget::Home},
    };
    for (const Road& road : kRoads) {
        if (!isEvent(static_cast<OMEventId>(road.id))) continue;
        // The exit comes first, so evI_Exit_Animation is queued ahead of evI_VSD_ENTRY.
        exitAnimationHost();
        if (road.id == 15801) raise(new evI_VSD_ENTRY());
        enterAppsActiveTowards(road.target);
        return true;
    }
    if (isEvent(evG_Exit_Animation::kId)) {
        endOfAnimation();
        return true;
    }
    return false;
}

// Handles the events that lead to an animation or to the camera from both running states. A
// matching row with a leaf enters that animation; leaf 0 means an application target, and the
// target of an animation row is not used.
bool CViewManager::runningTransitions() {
    struct Road {
        OMEventId id;
        std::int32_t leaf;  // animation leaf, or 0 for an application target
        AppTarget target;
    };
    static constexpr Road kRoads[] = {
        {evG_Approach_Animation::kId, kApproachAnimation, AppTarget::Home},
        {evG_Startup_Animation::kId, 0, AppTarget::StartupAnimation},
        {evG_ShutDown_Animation::kId, kShutDownAnimation, AppTarget::Home},
        {evG_Welcome_Animation::kId, kWelcomeAnimation, AppTarget::Home},
        {evG_Home_Camera::kId, 0, AppTarget::RvcVpmSystemModel},
    };
    for (const Road& road : kRoads) {
        if (!isEvent(road.id)) continue;
        // While reverse is engaged the startup animation is not entered; the event matches no
        // later row and ends up untaken.
        if (road.id == evG_Startup_Animation::kId && reverseEngaged) continue;
        // Already being in the camera's system model blocks the road, which would otherwise tear
        // down and rebuild the whole active state.
        if (road.id == evG_Home_Camera::kId && inRvcVpmSystemModel()) continue;
        // An active state is left completely even when the new one is also HmiActive, so a running
        // animation gets its exit actions before the next begins. From HmiInactive no exit actions
        // are run.
        if (mRunningChild == kHmiActive) exitHmiActive();
        if (road.leaf != 0)
            enterHmiActiveTowardsAnimation(road.leaf);
        else
            enterHmiActiveTowards(road.target);
        return true;
    }
    return repostRoad();
}

// Turns a number carried by evG_Event into an event the chart can act on. With 15804, a plain
// event of id 15804 is queued first and evA_Event(15804) second; if the display is inactive, the
// plain one then takes the road to Home in dispatchHmiInactive. It runs only for events nobody
// else took.
bool CViewManager::repostRoad() {
    if (isEvent(evG_SAS_Request::kId)) {
        notify(518, 1);
        return true;
    }
    // The test is on the class, not the id: a plain event with the same id has no number to read.
    if (auto* carrier = dynamic_cast<const evG_Event*>(getCurrentEvent())) {
        const std::int32_t number = carrier->eventId;
        if (OMEvent* plain = new OMEvent(0, nullptr)) {
            plain->setId(static_cast<OMEventId>(number));
            // The flag is set when the number arrives, before the plain event itself is
            // dispatched.
            if (static_cast<OMEventId>(number) == evG_IVI_Ready::kId) iviReadySeen = true;
            raise(plain);
        }
        // evA_Event keeps the full number, whereas the plain event has only what fits an event id.
        // It is raised even when the plain event could not be allocated.
        raise(new evA_Event(number));
        return true;
    }
    return false;
}
