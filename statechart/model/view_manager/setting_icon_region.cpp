/*
 * Keeps the setting icon enabled, disabled or hidden and reports it through data items 524 and
 * 523. dispatch() offers an event first to the inner regions of the disabled or hidden state, and
 * only if none takes it to the outer transitions that disable or hide the icon. An inner region
 * flips between clear and busy on its own pair of events. Once all inner regions of the state are
 * clear, the null event takes the join back to the enabled icon. For this, enterLeaf() and
 * exitLeaf() must keep the pushed and popped null configurations balanced.
 */
#include <utility>

#include "statechart/model/events/events.h"
#include "statechart/model/view_manager/CViewManager.h"
#include "statechart/model/view_manager/overlay_regions.h"

namespace {

using VM = CViewManager;
using SIR = SettingIconRegion;

constexpr unsigned kDataShown = 524;    // 1 shown, 0 after it is left
constexpr unsigned kDataEnabled = 523;  // 2 enabled, 1 disabled

}  // namespace

// Rows follow DisabledRegion, because a row and its leaf in mDisabled are found by the same index.
const SIR::Inner SIR::kDisabledInner[kDisabledRegionCount] = {
    {kNoIviInactive, kNoIviActive, evI_NOIVI_ENTRY::kId, evI_NOIVI_EXIT::kId},
    {kVsdInactive, kVsdActive, evI_VSD_ENTRY::kId, evI_VSD_EXIT::kId},
    {kCameraInactive, kCameraActive, evI_Camera_Disable_settingIcon::kId, evI_Camera_Enable_settingIcon::kId},
};

const SIR::Inner SIR::kHiddenInner[kHiddenRegionCount] = {
    {kWelcomeAnimClear, kWelcomeAnimHiding, evI_Welcome_Anim_HideSettingIcon::kId,
     evI_Welcome_Anim_EnableSettingIcon::kId},
    {kApproachAnimClear, kApproachAnimHiding, evI_Approach_Anim_HideSettingIcon::kId,
     evI_Approach_Anim_EnableSettingIcon::kId},
    {kShutDownAnimClear, kShutDownAnimHiding, evI_ShutDown_Anim_HideSettingIcon::kId,
     evI_ShutDown_Anim_EnableSettingIcon::kId},
    {kBrandAnimClear, kBrandAnimHiding, evI_Brand_Anim_HideSettingIcon::kId, evI_Brand_Anim_EnableSettingIcon::kId},
};

namespace {

// These leaves hold a null configuration while active. A clear leaf added to the inner tables must
// be listed here too, or none is pushed for it.
bool isClearLeaf(std::int32_t leaf) {
    switch (leaf) {
    case SIR::kCameraInactive:
    case SIR::kVsdInactive:
    case SIR::kNoIviInactive:
    case SIR::kBrandAnimClear:
    case SIR::kShutDownAnimClear:
    case SIR::kApproachAnimClear:
    case SIR::kWelcomeAnimClear: return true;
    default: return false;
    }
}

// The entry orders of the transitions into the disabled and hidden states,
// by the region that is entered busy (the last one).
constexpr SIR::DisabledRegion kDisabledEntry[SIR::kDisabledRegionCount][SIR::kDisabledRegionCount] = {
    /* NOIVI  */ {SIR::kVsd, SIR::kCamera, SIR::kNoIvi},
    /* VSD    */ {SIR::kNoIvi, SIR::kCamera, SIR::kVsd},
    /* camera */ {SIR::kNoIvi, SIR::kVsd, SIR::kCamera},
};
constexpr SIR::HiddenRegion kHiddenEntry[SIR::kHiddenRegionCount][SIR::kHiddenRegionCount] = {
    /* welcome   */ {SIR::kApproach, SIR::kShutDown, SIR::kBrand, SIR::kWelcome},
    /* approach  */ {SIR::kWelcome, SIR::kShutDown, SIR::kBrand, SIR::kApproach},
    /* shut-down */ {SIR::kWelcome, SIR::kApproach, SIR::kBrand, SIR::kShutDown},
    /* brand     */ {SIR::kWelcome, SIR::kApproach, SIR::kShutDown, SIR::kBrand},
};

}  // namespace

void SettingIconRegion::enterLeaf(std::int32_t& field, std::int32_t leaf) {
    field = leaf;
    if (!isClearLeaf(leaf)) return;
    vm().pushNullConfig();
    if (leaf == kCameraInactive) VM::trace("Camera_INACTIVE STATE TRACE 1 ENTRY");
}

// Looks at the field before clearing it, since the old leaf decides whether a null configuration
// is given back. A field that is already 0 is not a clear leaf, so nothing is popped twice.
void SettingIconRegion::exitLeaf(std::int32_t& field) {
    if (isClearLeaf(field)) {
        vm().popNullConfig();
        if (field == kCameraInactive) VM::trace("Camera_INACTIVE STATE TRACE 1 EXIT");
    }
    field = 0;
}

void SettingIconRegion::enter() {
    mMonitor = kSettingIconMonitor;
    enterShownEnabled();
}

void SettingIconRegion::enterShownEnabled() {
    mControl = kSettingIconShown;
    VM::data(kDataShown, 1);
    mShown = kSettingIconEnabled;
    VM::data(kDataEnabled, 2);
}

void SettingIconRegion::exit() {
    if (mMonitor == 0) return;
    if (mControl == kSettingIconShown) exitShown();
    if (mControl == kSettingIconHidden) exitHidden();
    mControl = mMonitor = 0;
}

// Writes 0 to 524 but leaves 523 at its last value; the next enterShownEnabled() or
// enterDisabled() sets it. Clearing mControl also keeps the hidden check that follows in exit()
// and dispatch() from running.
void SettingIconRegion::exitShown() {
    if (mShown == kSettingIconDisabled) exitDisabled();
    mShown = 0;
    VM::data(kDataShown, 0);
    mControl = 0;
}

void SettingIconRegion::enterDisabled(DisabledRegion busy) {
    mShown = kSettingIconDisabled;
    VM::data(kDataEnabled, 1);
    for (DisabledRegion r : kDisabledEntry[busy])
        enterLeaf(mDisabled[r], r == busy ? kDisabledInner[r].busy : kDisabledInner[r].clear);
}

void SettingIconRegion::exitDisabled() {
    for (std::int32_t& leaf : mDisabled) exitLeaf(leaf);
    mShown = 0;
}

void SettingIconRegion::enterHidden(HiddenRegion busy) {
    mControl = kSettingIconHidden;
    for (HiddenRegion r : kHiddenEntry[busy])
        enterLeaf(mHidden[r], r == busy ? kHiddenInner[r].busy : kHiddenInner[r].clear);
}

void SettingIconRegion::exitHidden() {
    for (std::int32_t& leaf : mHidden) exitLeaf(leaf);
    mControl = 0;
}

bool SettingIconRegion::dispatchInner(const Inner* inner, std::int32_t* leaves, int count, bool& joined) {
    CViewManager& m = vm();
    auto othersClear = [&](int region) {
        for (int j = 0; j < count; ++j)
            if (j != region && leaves[j] != inner[j].clear) return false;
        return true;
    };
    bool taken = false;
    for (int i = 0; i < count; ++i) {
        std::int32_t& leaf = leaves[i];
        if (leaf == inner[i].clear) {
            // The join needs every leaf clear. After an entry by VSD the leaves are 119, 117, 113;
            // evI_VSD_EXIT turns 117 into 116, and the next null event finds region 0 and the
            // others clear and joins. The leaves are not touched here, the caller exits them.
            if (m.isEvent(OMNullEventId)) {
                if (!othersClear(i)) continue;
                // The first region whose guard holds takes the join; the
                // others see nothing more of the event.
                joined = true;
                return true;
            }
            if (m.isEvent(inner[i].toBusy)) {
                exitLeaf(leaf);
                enterLeaf(leaf, inner[i].busy);
                taken = true;
            }
        } else if (leaf == inner[i].busy && m.isEvent(inner[i].toClear)) {
            exitLeaf(leaf);
            enterLeaf(leaf, inner[i].clear);
            taken = true;
        }
    }
    return taken;
}

bool SettingIconRegion::dispatchDisabled() {
    bool joined = false;
    const bool taken = dispatchInner(kDisabledInner, mDisabled.data(), kDisabledRegionCount, joined);
    if (joined) {
        // The join stays inside the shown state, so 523 goes back to 2 and 524 is not written.
        exitDisabled();
        mShown = kSettingIconEnabled;
        VM::data(kDataEnabled, 2);
    }
    return taken;
}

bool SettingIconRegion::dispatchHidden() {
    bool joined = false;
    const bool taken = dispatchInner(kHiddenInner, mHidden.data(), kHiddenRegionCount, joined);
    if (joined) {
        exitHidden();
        enterShownEnabled();
    }
    return taken;
}

bool SettingIconRegion::dispatch() {
    if (mMonitor == 0) return false;
    CViewManager& m = vm();
    if (mControl == kSettingIconShown) {
        if (mShown == kSettingIconDisabled && dispatchDisabled()) return true;
        // SettingIconShown: left and entered again, then disabled.
        constexpr std::pair<OMEventId, DisabledRegion> kDisable[] = {
            {evI_NOIVI_ENTRY::kId, kNoIvi},
            {evI_VSD_ENTRY::kId, kVsd},
            {evI_Camera_Disable_settingIcon::kId, kCamera},
        };
        // Reached from the enabled state, or from the disabled one when no inner region took the
        // event, as when the region it names is already busy. The disabled state is then built
        // anew with that region alone busy, and 524 goes to 0 and back to 1.
        for (const auto& [event, busy] : kDisable) {
            if (!m.isEvent(event)) continue;
            exitShown();
            mControl = kSettingIconShown;
            VM::data(kDataShown, 1);
            enterDisabled(busy);
            return true;
        }
    } else if (mControl == kSettingIconHidden && dispatchHidden()) {
        return true;
    }
    // SettingIconControl.
    constexpr std::pair<OMEventId, HiddenRegion> kHide[] = {
        {evI_ShutDown_Anim_HideSettingIcon::kId, kShutDown},
        {evI_Approach_Anim_HideSettingIcon::kId, kApproach},
        {evI_Brand_Anim_HideSettingIcon::kId, kBrand},
        {evI_Welcome_Anim_HideSettingIcon::kId, kWelcome},
    };
    // While hidden, a hide event for a clear region was already taken by dispatchHidden(). What
    // arrives here comes from the shown state or names an animation already hiding the icon; the
    // hidden state is then entered again with only that region busy.
    for (const auto& [event, busy] : kHide) {
        if (!m.isEvent(event)) continue;
        if (mControl == kSettingIconShown) exitShown();
        if (mControl == kSettingIconHidden) exitHidden();
        enterHidden(busy);
        return true;
    }
    return false;
}
