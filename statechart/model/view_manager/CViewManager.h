#pragma once
// The view manager: the top statechart of the screen flow, the root that the
// system model sends every number to (as evG_Event).
//
// It holds the five application charts as parts, re-posts every number it
// receives to itself as a plain event of that id (which drives its own
// transitions) and as an evA_Event (which the application region hands to
// the application in front), and keeps in parallel regions which screens,
// overlays, pop-ups and applications are up. It acts only through the
// listener (ISystemZerm of the HMI controller) and events it queues to itself
// or to its parts.
//
// State tree (ids in the enum below): ViewManagerMain > ViewManagerRunning >
// {HmiInactive, HmiActive}. HmiActive is an and-state of four regions: the
// applications host (AppsHost > {AppsActive, AnimationHost}), the
// power-mode snack bars, virtual off and the persistent smart controls.
// AppsActive is an and-state of ten regions (ViewManagerRegion), entered in
// the order climate, volume knob, overlay host, smart-controls pop-up,
// application, reverse camera, touch, pop-up blocking, steering-wheel keys,
// time display; offered events in the same order without the volume knob and
// the time display; and left in the reverse of the entry order.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "statechart/model/apps/CApp.h"
#include "statechart/model/model_chart.h"
#include "statechart/runtime/null_system_zerm.h"
#include "statechart/model/view_manager/view_manager_region.h"
#include "statechart/runtime/om_port.h"

class ApplicationRegion;

// The attribute of the statechart attribute table that holds the system state
// the start-up/shut-down controller reports.
inline constexpr std::int32_t kAttrSystemState = 513;

// Its own listener operations do nothing (nothing calls them).
class CViewManager : public ModelChart, public NullSystemZerm {
public:
    // State ids of the upper levels and the application region.
    enum : std::int32_t {
        kViewManagerMain = 1,
        kViewManagerRunning = 2,
        kHmiInactive = 3,
        kHmiActive = 4,
        kPersistentSmartControls = 21,
        kAppsHost = 23,
        kAppsActive = 24,
        kApplicationArea = 68,
        kNormalApplications = 69,
        kStartupAnimation = 70,
        kStartupKeepAlive = 71,
        kHomeOrVirtualControls = 72,
        kVcSystemModel = 73,
        kVsdChoice = 74,
        kPinToStartNfc = 75,
        kPinToStart = 76,
        kPinToStartSuccessful = 77,
        kHome = 78,
        kApaSystemModel = 79,
        kRvcVpmSystemModel = 80,
        kRvcInReverse = 81,
        kRvcNotInReverse = 82,
        kAnimationHost = 194,
        kWelcomeAnimation = 195,
        kShutDownAnimation = 196,
        kApproachAnimation = 198,
    };

    // The application charts held as parts.
    enum class Part { ParkAssist, Climate, Camera, VirtualControls, SnackBar };
    static constexpr int kPartCount = 5;
    // Makes the chart of a part on the context (the view manager's).
    using PartMaker = CApp* (*)(Part part, IOxfActive* context);

    // The regions of AppsActive and HmiActive, in entry order.
    enum class Region {
        Climate,
        VolumeKnob,
        OverlayHost,
        SmartControlsPopup,
        Application,
        ReverseCamera,
        Touch,
        PopupBlocking,
        SteeringWheelKeys,
        TimeDisplay,
        PowerModeSnackBar,  // of HmiActive
        VirtualOff,         // of HmiActive
    };
    static constexpr int kRegionCount = 12;

    // Where "enter towards" leads in the application region.
    enum class AppTarget { History, Home, VcSystemModel, VsdChoice, StartupAnimation, RvcVpmSystemModel };

    // Requests a screen through the listener; the view manager holds one and
    // never calls it.
    class CScreenReq {
    public:
        virtual ~CScreenReq() = default;
        virtual void reserved() {}
        virtual void requestScreen(int screenId);
    };
    // Passes a second-level screen request on to the listener.
    class CScreenManagerSecndLvlProxy {
    public:
        virtual ~CScreenManagerSecndLvlProxy() = default;
        virtual bool requestSecondLevelScreen(unsigned screenId, std::uint64_t context, unsigned flags);
    };
    // The view manager's port "screen"; nothing sends through it.
    class screen_C : public OMDefaultReactivePort {
    public:
        std::int32_t field = 0;
    };

    // Builds the parts with the maker (none: the application charts) and runs everything on the context (none: the run-time's main
    // thread).
    explicit CViewManager(IOxfActive* context = nullptr, PartMaker makeParts = nullptr);
    ~CViewManager() override;

    // The system model's root factory.
    static OMReactive* make();
    // Installs make as the system model's root factory.
    static void install();

    // Begins the parts (park assist, climate, camera, virtual controls, snack
    // bars), then the view manager itself; true when all six succeeded.
    bool startBehavior() override;
    // Terminates the parts in the same order, then the view manager.
    void terminate() override;
    void rootStateEntry() override;
    int rootStateDispatch() override;

    // Installs a region (replacing the plain one of that slot); the view
    // manager owns it. Only before the behaviour begins.
    void setRegion(Region slot, std::unique_ptr<ViewManagerRegion> region);
    ViewManagerRegion& region(Region slot) { return *mRegions[static_cast<int>(slot)]; }

    CApp& part(Part which) { return *mParts[static_cast<int>(which)]; }

    // ---------------------------------------------- state, for the regions
    std::int32_t runningChild() const { return mRunningChild; }
    std::int32_t appsHostChild() const { return mAppsHostChild; }
    std::int32_t animationLeaf() const { return mAnimationLeaf; }
    std::int32_t applicationLeaf() const;
    bool inRvcVpmSystemModel() const;

    bool reverseEngaged = false;
    bool iviReadySeen = false;
    bool popupsBlocked = false;
    bool flyoutsBlocked = false;
    std::int32_t climateZoneEvent = 0;
    std::int32_t notificationPopup = 0;
    std::int32_t burndownTickMs = 100;
    std::int32_t ppmSnackBarTimeMs = 3000;
    std::int32_t burndownDurationMs = 3750;
    float burndownProgress = 0.0f;

    // The application in front: 0 none (Home), 1 camera, 2 virtual
    // controls, 3 park assist; shared by all instances.
    static std::int32_t currentApplication();
    static void setCurrentApplication(std::int32_t application);

    // Whether the application region rests in Home: no application of this
    // side owns the application area, which the Android side's screen
    // fills. Written by Home's entry and exit; shared by all instances. The
    // watcher (one; empty to remove it) is told each change on the statechart
    // thread.
    static bool homeInFront();
    static void setHomeInFront(bool inFront);
    static void setHomeInFrontWatcher(std::function<void(bool inFront)> watcher);
    // The watcher (one; empty to remove it) told, on the statechart thread,
    // each time HmiInactive is left for HmiActive with Home in front: the
    // display is the Android side's again, as after the start.
    static void setReturnHomeWatcher(std::function<void()> watcher);
    // Sets fly-outs blocked; on a change the watcher (one; empty to remove
    // it) is told the new value on the statechart thread.
    void setFlyoutsBlocked(bool blocked);
    static void setFlyoutsBlockedWatcher(std::function<void(bool blocked)> watcher);
    // The same for pop-ups blocked (snack bars, dialogs and full-screen
    // pop-ups held back).
    void setPopupsBlocked(bool blocked);
    static void setPopupsBlockedWatcher(std::function<void(bool blocked)> watcher);

    // ----------------------------------------- named roads, for the regions
    // Leaves HmiActive (whatever is active in it) and enters HmiInactive.
    void leaveToHmiInactive();
    void exitHmiActive();
    void enterHmiInactive() { mRunningChild = kHmiInactive; }
    // Enter HmiActive towards an application target, or an animation leaf.
    void enterHmiActiveTowards(AppTarget target);
    void enterHmiActiveTowardsAnimation(std::int32_t leaf);
    // Enter AppsActive towards an application target (inside AppsHost).
    void enterAppsActiveTowards(AppTarget target);
    void exitAppsActive();
    void exitAnimationHost();

    // Changes whenever AppsActive or HmiActive is entered or left: a region
    // whose transition changed it has left the and-state.
    std::uint32_t appsActiveEpoch() const { return mAppsActiveEpoch; }
    std::uint32_t hmiActiveEpoch() const { return mHmiActiveEpoch; }

private:
    // Dispatch by level; each answers whether a transition took the event.
    bool dispatchRunning();
    bool dispatchHmiInactive();
    bool dispatchHmiActive();
    bool dispatchAppsHost();
    bool dispatchAppsActive();
    bool dispatchAnimationHost();
    bool runningTransitions();
    bool repostRoad();

    void enterHmiActiveRegions();  // smart controls, power-mode snack bars, virtual off
    void enterAnimationLeaf(std::int32_t leaf);
    void endOfAnimation();

    std::array<std::unique_ptr<CApp>, kPartCount> mParts;
    CScreenReq mScreenReq;
    screen_C mScreen;
    std::array<std::unique_ptr<ViewManagerRegion>, kRegionCount> mRegions;
    ApplicationRegion* mApplication = nullptr;

    std::int32_t mRootChild = 0;
    std::int32_t mMainChild = 0;
    std::int32_t mRunningChild = 0;
    std::int32_t mSmartControls = 0;
    std::int32_t mAppsHostChild = 0;
    std::int32_t mAnimationLeaf = 0;
    std::uint32_t mAppsActiveEpoch = 0;
    std::uint32_t mHmiActiveEpoch = 0;
    IOxfTimeout* mAnimationTimeout = nullptr;
};
