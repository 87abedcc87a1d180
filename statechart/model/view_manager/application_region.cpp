/*
 * Decides what stands in the application area: the start-up animation, one of the Home,
 * virtual-controls or pin leaves, park assist or the camera. One member per level (mArea, mNormal,
 * mHov, mStartup, mRvc) holds the active child, and mLeaf repeats the innermost one. dispatch
 * starts at the handler for mLeaf; a handler that does not take the event passes it outwards,
 * ending in dispatchArea. Transitions run the old branch's exit before the new entry, so events
 * raised by the exit are queued first. mHistory carries a home-or-controls leaf across park
 * assist, the camera and the region's own exit.
 */
#include "statechart/model/view_manager/application_region.h"

#include <string>

#include "statechart/model/events/events.h"

namespace {

using VM = CViewManager;

// Shortest showing of the animation when iviReadySeen is already set; evG_IVI_Ready can end it
// sooner.
constexpr std::int32_t kStartupTimeoutMs = 1000;
constexpr std::int32_t kKeepAliveMs = 15000;

// Attributes of the statechart attribute table read here.
constexpr std::int32_t kAttrBlockFlyouts = 514;
constexpr std::int32_t kAttrPinToStartKind = 516;

}  // namespace

ApplicationRegion::ApplicationRegion(CViewManager& vm) : ViewManagerRegion(vm) {
    watchTimeout(mStartupTimeout);
    watchTimeout(mKeepAliveTimeout);
}

// ------------------------------------------------------------------ entries

void ApplicationRegion::enterTowards(CViewManager::AppTarget target) {
    // The camera target needs no enterNormal, because enterRvc sets mArea itself and the camera is
    // a sibling of the normal applications, not one of them.
    switch (target) {
    case VM::AppTarget::History:
        enterNormal();
        enterHovByHistory();
        break;
    case VM::AppTarget::Home:
        enterNormal();
        enterHov(VM::kHome);
        break;
    case VM::AppTarget::VcSystemModel:
        enterNormal();
        enterHov(VM::kVcSystemModel);
        break;
    case VM::AppTarget::VsdChoice:
        enterNormal();
        enterHov(VM::kVsdChoice);
        break;
    case VM::AppTarget::StartupAnimation:
        enterNormal();
        enterStartup();
        break;
    case VM::AppTarget::RvcVpmSystemModel:
        enterRvc();
        break;
    }
    // The Android side's home gives the steering-wheel keys to this side
    // when an application leaves it for the front; an application entered
    // with the region itself (the controls opened over a camera, or after
    // an animation) comes in front without it, so it claims them as the
    // home's leaving does: the key region was entered with the keys at the
    // system's.
    if (target != VM::AppTarget::StartupAnimation && mLeaf != VM::kHome) vm().raise(new evI_Mfc_Consume());
}

void ApplicationRegion::exit() {
    // mHistory is not cleared here, so a later entry with the History target comes back to the
    // leaf that exitHov stored.
    exitAreaChild();
    mLeaf = 0;
}

void ApplicationRegion::exitAreaChild() {
    if (mArea == VM::kNormalApplications) {
        // exitNormalChild leaves mArea alone, which lets dispatchNormal swap one normal
        // application for another; here the whole branch goes, so mArea is cleared as well.
        // exitRvc clears it by itself.
        exitNormalChild();
        mArea = 0;
    } else if (mArea == VM::kRvcVpmSystemModel) {
        exitRvc();
    }
}

void ApplicationRegion::exitNormalChild() {
    switch (mNormal) {
    case VM::kStartupAnimation: exitStartup(); break;
    case VM::kHomeOrVirtualControls: exitHov(); break;
    case VM::kApaSystemModel: exitApa(); break;
    default: break;
    }
}

void ApplicationRegion::enterStartup() {
    CViewManager& m = vm();
    mNormal = VM::kStartupAnimation;
    m.show(1001, 0);
    m.notify(510, 1);
    m.startTimeout(mStartupTimeout, kStartupTimeoutMs);
    // The keep-alive state is the single leaf of the animation, so both timers run side by side:
    // the start-up one is not re-armed when it expires, the keep-alive one is.
    mStartup = mLeaf = VM::kStartupKeepAlive;
    m.notify(509, 1);
    m.startTimeout(mKeepAliveTimeout, kKeepAliveMs);
}

void ApplicationRegion::exitStartup() {
    CViewManager& m = vm();
    if (mStartup == VM::kStartupKeepAlive) {
        m.stopTimeout(mKeepAliveTimeout);
        mStartup = 0;
    }
    m.stopTimeout(mStartupTimeout);
    m.hide(1001, 0);
    m.notify(501, 1);
    m.notify(510, 0);
    mNormal = mLeaf = 0;
}

void ApplicationRegion::enterHov(std::int32_t leaf) {
    mNormal = VM::kHomeOrVirtualControls;
    enterHovLeaf(leaf);
}

// A history of 0 means no leaf has been stored yet, and Home stands in for it.
void ApplicationRegion::enterHovByHistory() { enterHov(mHistory != 0 ? mHistory : VM::kHome); }

void ApplicationRegion::exitHov() {
    // Must come before exitHovLeaf, which sets mHov to 0; the other way round the history would
    // always fall back to Home. Transitions that swap leaves through exitHovLeaf and enterHovLeaf
    // directly do not touch the history.
    mHistory = mHov;
    exitHovLeaf();
    mNormal = 0;
}

void ApplicationRegion::enterHovLeaf(std::int32_t leaf) {
    CViewManager& m = vm();
    // Sets the leaf but not mNormal, so callers must already be inside kHomeOrVirtualControls or
    // come through enterHov.
    mHov = mLeaf = leaf;
    auto pinScreen = [&m](int screen) {
        m.show(screen, 0);
        m.show(6100, 0);
        m.notify(510, 1);
    };
    switch (leaf) {
    case VM::kVcSystemModel:
        m.show(6100, 0);
        m.part(VM::Part::VirtualControls).restart();
        VM::setCurrentApplication(2);
        m.notify(510, 1);
        break;
    // No screen is shown for this leaf. The null configuration lets dispatchVsdChoice run on the
    // null event and move on at once; exitHovLeaf pops it, and the two must stay paired.
    case VM::kVsdChoice: m.pushNullConfig(); break;
    case VM::kPinToStartNfc: pinScreen(6111); break;
    case VM::kPinToStart: pinScreen(6091); break;
    case VM::kPinToStartSuccessful: pinScreen(6110); break;
    case VM::kHome:
        VM::setCurrentApplication(0);
        VM::setHomeInFront(true);
        // The exits of Home, park assist and the camera raise evG_UnBlockFlyouts. Raised after
        // them, this block is handled last and stands while the attribute is non-zero.
        if (VM::attribute(kAttrBlockFlyouts) != 0) m.raise(new evG_BlockFlyouts());
        m.raise(new evI_Mfc_Ignore());
        m.raise(new evI_Home_Entry());
        break;
    default: break;
    }
}

void ApplicationRegion::exitHovLeaf() {
    CViewManager& m = vm();
    auto pinScreen = [&m](int screen) {
        m.hide(screen, 0);
        m.hide(6100, 0);
        m.notify(510, 0);
        m.raise(new evI_VSD_EXIT());
    };
    switch (mHov) {
    case VM::kVcSystemModel:
        m.part(VM::Part::VirtualControls).close();
        m.hide(6100, 0);
        m.notify(510, 0);
        m.raise(new evI_VSD_EXIT());
        break;
    case VM::kVsdChoice: m.popNullConfig(); break;
    case VM::kPinToStartNfc: pinScreen(6111); break;
    case VM::kPinToStart: pinScreen(6091); break;
    case VM::kPinToStartSuccessful: pinScreen(6110); break;
    case VM::kHome:
        VM::setHomeInFront(false);
        m.raise(new evG_UnBlockFlyouts());
        // Undoes the evI_Mfc_Ignore of Home's entry. When Home is re-entered on evG_Home, the
        // Ignore is queued after this one and wins.
        m.raise(new evI_Mfc_Consume());
        m.raise(new evI_Home_Exit());
        break;
    default: break;
    }
    mHov = mLeaf = 0;
}

void ApplicationRegion::enterApa() {
    CViewManager& m = vm();
    // Set here because the camera's way in (evS_Home_APA) runs exitRvc first, which leaves mArea
    // at 0.
    mArea = VM::kNormalApplications;
    mNormal = mLeaf = VM::kApaSystemModel;
    m.part(VM::Part::ParkAssist).restart();
    // Queued after the evG_UnBlockFlyouts of a Home or camera exit, so the fly-outs end up
    // blocked.
    m.raise(new evG_BlockFlyouts());
    VM::setCurrentApplication(3);
    m.notify(510, 1);
    m.notify(522, 1);
}

void ApplicationRegion::exitApa() {
    CViewManager& m = vm();
    m.part(VM::Part::ParkAssist).close();
    m.raise(new evG_UnBlockFlyouts());
    m.notify(510, 0);
    m.notify(522, 0);
    mNormal = mLeaf = 0;
}

void ApplicationRegion::enterRvc() {
    CViewManager& m = vm();
    mArea = VM::kRvcVpmSystemModel;
    m.part(VM::Part::Camera).restart();
    m.raise(new evG_BlockFlyouts());
    m.raise(new evI_Block_Layouts());
    m.raise(new evI_Camera_Disable_settingIcon());
    VM::setCurrentApplication(1);
    m.notify(510, 1);
    m.notify(519, 1);
    m.notify(515, 1);
    // The starting leaf follows the gear state at entry; later changes arrive as evG_Rvc_Start and
    // evG_Not_In_Reverse in dispatchRvcLeaf.
    mRvc = mLeaf = m.reverseEngaged ? VM::kRvcInReverse : VM::kRvcNotInReverse;
}

void ApplicationRegion::exitRvc() {
    CViewManager& m = vm();
    mRvc = 0;
    m.raise(new evG_UnBlockFlyouts());
    m.raise(new evI_UnBlock_Layouts());
    m.raise(new evI_Camera_Enable_settingIcon());
    m.notify(511, 1);
    m.notify(510, 0);
    m.notify(519, 0);
    m.notify(515, 0);
    m.part(VM::Part::Camera).close();
    // Left as it was before it came in front: open, with no view, its
    // smart-controls bar up, as from the start.
    m.part(VM::Part::Camera).restart();
    mArea = mLeaf = 0;
}

// ----------------------------------------------------------------- dispatch

bool ApplicationRegion::dispatch() {
    // An inner handler hides the outer ones: 15801 in Home is taken by dispatchHome and does not
    // reach dispatchNormal. With mLeaf at 0 the region is not active and takes nothing.
    switch (mLeaf) {
    case VM::kStartupKeepAlive: return dispatchKeepAlive();
    case VM::kVcSystemModel: return dispatchVcSystemModel();
    case VM::kVsdChoice: return dispatchVsdChoice();
    case VM::kPinToStartNfc:
    case VM::kPinToStart:
    case VM::kPinToStartSuccessful: return dispatchHov();
    case VM::kHome: return dispatchHome();
    case VM::kApaSystemModel: return dispatchApa();
    case VM::kRvcInReverse:
    case VM::kRvcNotInReverse: return dispatchRvcLeaf();
    default: return false;
    }
}

bool ApplicationRegion::dispatchKeepAlive() {
    CViewManager& m = vm();
    // Each expiry sends 509 again and arms the next wait, so with enterStartup's first one it goes
    // out at about 0, 15 and 30 seconds for as long as the animation lasts.
    if (m.isTimeout(mKeepAliveTimeout)) {
        m.stopTimeout(mKeepAliveTimeout);
        m.notify(509, 1);
        m.startTimeout(mKeepAliveTimeout, kKeepAliveMs);
        return true;
    }
    return dispatchStartup();
}

bool ApplicationRegion::dispatchStartup() {
    CViewManager& m = vm();
    if (m.isEvent(evG_IVI_Ready::kId)) {
        m.raise(new evG_Exit_Animation());
        return true;
    }
    if (m.isTimeout(mStartupTimeout)) {
        m.stopTimeout(mStartupTimeout);
        m.notify(501, 1);
        // Without iviReadySeen the animation stays up until evG_IVI_Ready arrives. endOfStartup
        // sets the flag, so a second animation can end after 1000 ms with no new evG_IVI_Ready.
        if (m.iviReadySeen) m.raise(new evG_Exit_Animation());
        return true;
    }
    if (m.isEvent(15802)) {
        // Goes straight to the virtual controls without passing endOfStartup, so iviReadySeen
        // keeps its value.
        exitStartup();
        enterHov(VM::kVcSystemModel);
        return true;
    }
    if (m.isEvent(evG_Exit_Animation::kId)) {
        endOfStartup();
        return true;
    }
    return dispatchNormal();
}

void ApplicationRegion::endOfStartup() {
    CViewManager& m = vm();
    if (VM::attribute(kAttrSystemState) == 3) {
        // System state 3 leaves HmiActive as a whole, this region with it, so exitStartup is not
        // called separately and no leaf is entered afterwards.
        m.exitHmiActive();
        m.iviReadySeen = true;
        m.enterHmiInactive();
        return;
    }
    exitStartup();
    m.iviReadySeen = true;
    enterHov(VM::kHome);
}

bool ApplicationRegion::forward(CViewManager::Part part, const char* text) {
    auto* carrier = dynamic_cast<const evA_Event*>(vm().getCurrentEvent());
    // A plain event of the carrier's id has no number to hand on.
    if (!carrier) return false;
    // Once the cast succeeds the event counts as taken, whatever the part does with the number,
    // and the outer levels are not offered it.
    VM::trace(text + std::to_string(carrier->eventId));
    vm().part(part).forwardEvent(carrier->eventId);
    return true;
}

bool ApplicationRegion::dispatchVcSystemModel() {
    CViewManager& m = vm();
    if (m.isEvent(evA_Event::kId) && forward(VM::Part::VirtualControls, "Inside VC system model")) return true;
    if (m.isEvent(evI_Close_App::kId)) {
        exitHovLeaf();
        enterHovLeaf(VM::kHome);
        return true;
    }
    return dispatchHov();
}

bool ApplicationRegion::dispatchVsdChoice() {
    CViewManager& m = vm();
    if (m.isEvent(OMNullEventId)) {
        // Maps the attribute to a leaf: 5 gives kPinToStart, 3 gives kPinToStartSuccessful, 8
        // gives kPinToStartNfc. With 0 the system state decides: 18 leads to the virtual controls,
        // anything else to Home.
        const std::int32_t kind = VM::attribute(kAttrPinToStartKind);
        std::int32_t target = 0;
        switch (kind) {
        case 1:
        case 2:
        case 4:
        case 5:
        case 6:
        case 9: target = VM::kPinToStart; break;
        case 3:
        case 7: target = VM::kPinToStartSuccessful; break;
        case 8: target = VM::kPinToStartNfc; break;
        case 0: target = VM::attribute(kAttrSystemState) == 18 ? VM::kVcSystemModel : VM::kHome; break;
        default: break;  // stays, tried again after the next event
        }
        if (target != 0) {
            exitHovLeaf();
            enterHovLeaf(target);
            return true;
        }
    }
    return dispatchHov();
}

bool ApplicationRegion::dispatchHome() {
    CViewManager& m = vm();
    if (m.isEvent(15802)) {
        exitHovLeaf();
        enterHovLeaf(VM::kVcSystemModel);
        return true;
    }
    if (m.isEvent(evAndroid_Unblock_HVAC_Flyouts::kId)) {
        m.raise(new evG_UnBlockFlyouts());
        return true;
    }
    if (m.isEvent(evAndroid_Block_HVAC_Flyouts::kId)) {
        m.raise(new evG_BlockFlyouts());
        return true;
    }
    if (m.isEvent(15801)) {
        // Swaps the leaf only, so mHistory stays as it was, unlike the same event in
        // dispatchNormal, which goes through exitHov.
        exitHovLeaf();
        m.raise(new evI_VSD_ENTRY());
        enterHovLeaf(VM::kVsdChoice);
        return true;
    }
    return dispatchHov();
}

bool ApplicationRegion::dispatchHov() {
    CViewManager& m = vm();
    if (m.isEvent(evG_Home::kId)) {
        exitHov();
        enterHov(VM::kHome);
        return true;
    }
    if (m.isEvent(evG_Home_VirtCtrl::kId)) {
        exitHov();
        enterHov(VM::kVcSystemModel);
        return true;
    }
    if (m.isEvent(evG_Pin_To_Start::kId)) {
        const std::int32_t kind = VM::attribute(kAttrPinToStartKind);
        // On kPinToStart, a kind that maps to that same screen must not close and reopen it: 5
        // falls through to dispatchNormal, while 3 re-enters kVsdChoice, whose null event then
        // picks kPinToStartSuccessful.
        if (mHov != VM::kPinToStart || kind == 0 || kind == 3 || kind == 7 || kind == 8) {
            exitHov();
            enterHov(VM::kVsdChoice);
            return true;
        }
    }
    return dispatchNormal();
}

bool ApplicationRegion::dispatchApa() {
    CViewManager& m = vm();
    if (m.isEvent(evA_Event::kId) && forward(VM::Part::ParkAssist, "Inside APA system model")) return true;
    if (m.isEvent(evG_Exit_APAApp::kId)) {
        exitApa();
        // System state 19 overrides the history; otherwise the leaf that was up before park assist
        // returns.
        if (VM::attribute(kAttrSystemState) == 19)
            enterHov(VM::kVcSystemModel);
        else
            enterHovByHistory();
        return true;
    }
    return dispatchNormal();
}

bool ApplicationRegion::dispatchRvcLeaf() {
    CViewManager& m = vm();
    if (mRvc == VM::kRvcInReverse) {
        if (m.isEvent(evG_Not_In_Reverse::kId)) {
            mRvc = mLeaf = VM::kRvcNotInReverse;
            return true;
        }
        // Taken without effect, so park assist cannot replace the camera while in reverse.
        if (m.isEvent(evG_Home_Apa::kId)) return true;
    } else {
        if (m.isEvent(evG_Rvc_Start::kId)) {
            mRvc = mLeaf = VM::kRvcInReverse;
            return true;
        }
        if (m.isEvent(evG_Home_Apa::kId)) {
            // Only queues the change; dispatchRvc makes it when evS_Home_APA comes round.
            m.raise(new evS_Home_APA());
            return true;
        }
    }
    return dispatchRvc();
}

bool ApplicationRegion::dispatchRvc() {
    CViewManager& m = vm();
    if (m.isEvent(evA_Event::kId) && forward(VM::Part::Camera, "Inside RVC VPM system model")) return true;
    // Home while the camera is in front (a hard key closes the controls the
    // camera came over): the camera's return lands on Home.
    if (m.isEvent(evG_Home::kId)) {
        mHistory = VM::kHome;
        return true;
    }
    if (m.isEvent(evG_Exit_CameraApp::kId)) {
        exitRvc();
        // The flag can still be false here if the camera came in before endOfStartup ran, for
        // example out of the animation.
        if (!m.iviReadySeen) m.data(503, 1);
        enterNormal();
        // States 19 and 18 go ahead of the history. If the camera came over the virtual controls,
        // state 5 brings them back, unless evG_Home meanwhile set the history to Home.
        const std::int32_t state = VM::attribute(kAttrSystemState);
        if (state == 19)
            enterHov(VM::kVcSystemModel);
        else if (state == 18)
            enterHov(VM::kVsdChoice);
        else
            enterHovByHistory();
        return true;
    }
    if (m.isEvent(evS_Home_APA::kId)) {
        exitRvc();
        enterApa();
        return true;
    }
    return dispatchArea();
}

bool ApplicationRegion::dispatchNormal() {
    CViewManager& m = vm();
    if (m.isEvent(15801)) {
        exitNormalChild();
        // Raised after the exit, because leaving the virtual controls or a pin screen raises
        // evI_VSD_EXIT and the entry must be the last of the two.
        m.raise(new evI_VSD_ENTRY());
        enterHov(VM::kVsdChoice);
        return true;
    }
    if (m.isEvent(evG_Home_Apa::kId) && mNormal != VM::kApaSystemModel) {
        exitNormalChild();
        enterApa();
        return true;
    }
    return dispatchArea();
}

bool ApplicationRegion::dispatchArea() {
    CViewManager& m = vm();
    // Also taken while the animation is already up, which then starts over with fresh timers. In
    // reverse it is not taken, so it cannot push the camera away.
    if (m.isEvent(evG_Startup_Animation::kId) && !m.reverseEngaged) {
        exitAreaChild();
        enterNormal();
        enterStartup();
        return true;
    }
    if (m.isEvent(evG_Home_Camera::kId) && mArea != VM::kRvcVpmSystemModel) {
        // Leaving a home-or-controls leaf this way stores it in mHistory, which is what
        // evG_Exit_CameraApp returns to.
        exitAreaChild();
        enterRvc();
        return true;
    }
    return false;
}
