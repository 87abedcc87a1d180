/*
 * Builds two ordered lists of control ids from the current pool values, one for the virtual
 * controls and one for the camera view, and sends the actuation of a remote's channel. Each getter
 * clears its list, rebuilds it and returns it; the order of the pushes is the order of the list.
 * The lists share their conditions but number their ids separately, so 14 means different controls
 * in each. Building also sets the passive-power-mode flags. Remotes reach both lists through one
 * loop that finds their channels, and handleUGDO takes such a channel back.
 */
#include "screens/virtual_controls/common/smart_controls_priority_list.h"

#include <string>

#include "app/log.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "screens/virtual_controls/common/pool_value.h"
#include "services/hmi_services.h"
#include "services/mfc_focus_state.h"
#include "vehicle/link/app_channel_messages.h"
#include "vehicle/link/rvs_lin_adapters.h"
#include "vehicle/link/ugdo_distance_monitor.h"
#include "vehicle/link/ugdo_remote_store.h"

namespace vz::csm {

namespace {

bool Moving() { return VMMP_VehMtnMvmtStatAuth.value() != 0; }

bool OnePedalOffered() { return PoolIsOne(OnePedalDriveVisibility) && PoolIsOne(VirtOnePedDrvCtlAval); }

bool ExtendedModeAsked() { return PPMShwVehOnExtModeSwReqd.value() || VhStShVehOnExtdMdSwReqd.value(); }

// All three must hold: the icon is requested, the display is in group A and the latched mode is 3,
// 4 or 5.
bool DiagonalDriveOffered() {
    const int mode = LatchedRearSteeringIndication.value();
    return RrStrgModeSmrtCtlIcnReqd.value() && IsDisplayGroupA() && mode >= 3 && mode <= 5;
}

// Keeps the ids computed from a channel inside their block, and rejects the 0 that
// getChannelNumber returns when it finds no remote.
bool ValidChannel(int channel) { return channel >= 1 && channel <= 8; }

// Actuate, in the LIN module's action codes.
constexpr std::uint8_t kActuate = 3;

}  // namespace

SmartControlsPriorityListHandler::Ids SmartControlsPriorityListHandler::getVCSmartControls() {
    mVcList.clear();
    buildVCList();
    plix::Logger("SmartControlsPriorityListHandler::getVCSmartControls :: ").log(static_cast<int>(mVcList.size()));
    return mVcList;
}

SmartControlsPriorityListHandler::Ids SmartControlsPriorityListHandler::getPriorityList() {
    mCameraList.clear();
    buildCameraList();
    return mCameraList;
}

// Ids 3 and 18 exclude each other. Ids 5 to 12 belong to the remotes, so a new control must not
// take one of them. Ids 4, 15 and 17 are left out while the vehicle moves.
void SmartControlsPriorityListHandler::buildVCList() {
    if (IsPpmAllowed()) {
        mVcList.push_back(3);
        PassivePowerModeShownFlag.set(true);
    } else if (IsCameraListFeatureOn()) {
        mVcList.push_back(18);
    }
    if (!Moving() && ExtendedModeAsked()) mVcList.push_back(4);
    if (PoolIsOne(VirtCtlIntrCmptRelCtlAval)) mVcList.push_back(13);
    if (RemotesAllowed.value()) updateUGDOInVCList();
    if (OnePedalOffered()) mVcList.push_back(0);
    if (DiagonalDriveOffered()) mVcList.push_back(1);
    if (TractionSmartControlAvailable.value()) mVcList.push_back(2);
    if (CrtsyLgtSmrtIconReqd.value()) mVcList.push_back(14);
    if (!Moving() && PoolIsOne(VirtCtlAuxAlrmSnsCtlAval)) mVcList.push_back(15);
    if (AutoHiBmSmrtIconReqd.value()) mVcList.push_back(16);
    // Everything below is for a standing vehicle only; a control that should stay while moving
    // must be pushed above this return.
    if (Moving()) return;
    if (IsPowerTileOn()) mVcList.push_back(17);
}

// The passive-power-mode entry is added first, so id 10 or 11 leads the list when there is one.
// Ids 2 to 9 belong to the remotes.
void SmartControlsPriorityListHandler::buildCameraList() {
    updateCameraList();
    if (IsParkAssistCardOn()) mCameraList.push_back(0);
    if (PoolIsOne(RrVirtBmpVirtCtlAval)) mCameraList.push_back(1);
    if (RemotesAllowed.value()) updateUGDOInCameraList();
    if (CrtsyLgtSmrtIconReqd.value()) mCameraList.push_back(12);
    if (PoolIsOne(VirtCtlIntrCmptRelCtlAval)) mCameraList.push_back(13);
    if (AutoHiBmSmrtIconReqd.value()) mCameraList.push_back(14);
    if (OnePedalOffered()) mCameraList.push_back(15);
    if (TractionSmartControlAvailable.value()) mCameraList.push_back(16);
    if (ExtendedModeAsked()) mCameraList.push_back(17);
    if (DiagonalDriveOffered()) mCameraList.push_back(18);
}

// Adds 10, 11 or nothing. When neither condition holds, both flags keep their earlier values.
void SmartControlsPriorityListHandler::updateCameraList() {
    const plix::Logger log("SmartControlsPriorityListHandler::updateCameraList");
    if (IsPpmAllowed()) {
        log.log("CAMERA_PASSIVE_POWER_MODE");
        mCameraList.push_back(10);
        PpmDisabledIconShown.set(false);
        PassivePowerModeShownFlag.set(true);
    } else if (IsCameraListFeatureOn()) {
        log.log("CAMERA_PASSIVE_POWER_MODE_DISABLE");
        mCameraList.push_back(11);
        PpmDisabledIconShown.set(true);
    }
}

template <typename Add>
void SmartControlsPriorityListHandler::forEachGeofencedChannel(const char* tag, Add add) {
    const unsigned count = VIRTUALCONTROLS_UGDO_REMOTES_UNDER_GEOFENCING.value();
    plix::Logger(std::string(tag) + " ").log("VIRTUALCONTROLS_UGDO_REMOTES_UNDER_GEOFENCING = ", static_cast<int>(count));
    if (count == 0) return;
    const bool displayType12 = IsDisplayType12();
    // A copy taken under the monitor's lock: its worker rewrites the list.
    const std::vector<std::uint8_t> inRange =
        displayType12 ? std::vector<std::uint8_t>() : UGDOVehicleDistanceMonitor::instance().getInRangeRemotes();
    for (std::uint8_t i = 0; i < count; ++i) {
        int channel = 0;
        if (displayType12) {
            channel = getChannelNumber(i);
        } else {
            // The count and the list come from different sources and can disagree. With a count of
            // 3 and two remotes in range, two channels are added and the loop ends here.
            if (i >= inRange.size()) {
                plix::Logger(tag).log("Index is more than list size:", static_cast<int>(i),
                                      static_cast<int>(inRange.size()));
                return;
            }
            // The in-range list holds keys of the remote store, not channels, so each one is
            // looked up.
            channel = GetUniversalRemoteStore().getRemoteInfo(inRange[i]).getChannelNum();
        }
        // The channel is passed on unchecked; the callback has to reject values outside 1 to 8.
        add(channel);
    }
}

void SmartControlsPriorityListHandler::updateUGDOInVCList() {
    forEachGeofencedChannel("SmartControlsPriorityListHandler::updateUGDOInVCList", [this](int channel) {
        if (!ValidChannel(channel)) {
            plix::Logger(" SmartControlsPriorityListHandler::updateUGDOInVCList::Do Nothing ")
                .log("channel_no = ", channel);
            return;
        }
        setUgdoRemotes(channel);
    });
}

void SmartControlsPriorityListHandler::updateUGDOInCameraList() {
    forEachGeofencedChannel("SmartControlsPriorityListHandler::updateUGDOInCameraList", [this](int channel) {
        plix::Logger("SmartControlsPriorityListHandler::updateUGDOInCameraList ").log("channel_no = ", channel);
        // Channel 1 becomes id 2 and channel 8 becomes id 9; other channels add nothing.
        if (ValidChannel(channel)) mCameraList.push_back(static_cast<std::uint16_t>(channel + 1));
    });
}

// Fetches the remotes anew on each call, so the list may have become shorter since the count was
// read; an index past its end gives 0, which the callers drop.
int SmartControlsPriorityListHandler::getChannelNumber(std::uint8_t index) {
    const std::vector<vz::odi::UgdoRemoteInfo> remotes = HmiServices::instance().geofencedRemotes();
    if (index < remotes.size()) return remotes[index].channel;
    plix::Logger("SmartControlsPriorityListHandler::getChannelNumber ").log("index = ", static_cast<int>(index));
    return 0;
}

void SmartControlsPriorityListHandler::setUgdoRemotes(int channel) {
    plix::Logger(" SmartControlsPriorityListHandler::setUgdoRemotes::ugdo_channel_no = ").log(channel);
    // Channel 1 becomes id 5 and channel 8 becomes id 12, offset by 4 where the camera list uses
    // 1.
    if (ValidChannel(channel)) mVcList.push_back(static_cast<std::uint16_t>(channel + 4));
}

// Sends nothing for a channel outside 1 to 8 or when no remote is under geofencing; in both cases
// the actuated-channel item also stays as it was.
void SmartControlsPriorityListHandler::handleUGDO(std::uint8_t channel) {
    plix::Logger("SmartControlsPriorityListHandler::handleUGDO ").log("channel_no = ", static_cast<int>(channel));
    if (!ValidChannel(channel)) {
        plix::Logger("SmartControlsPriorityListHandler::handleUGDO ")
            .log("channel out of range, nothing sent: ", static_cast<int>(channel));
        return;
    }
    if (VIRTUALCONTROLS_UGDO_REMOTES_UNDER_GEOFENCING.value() == 0) {
        plix::Logger("SmartControlsPriorityListHandler::handleUGDO::Do Nothing ")
            .log("VIRTUALCONTROLS_UGDO_REMOTES_UNDER_GEOFENCING =", 0);
        return;
    }
    // The item is set before the send and then read back, so the channel sent is the one the item
    // holds.
    Data_VIRTUALCONTROLS_UGDO_ACTUATED_CHANNEL.set(channel);
    const std::uint8_t current = Data_VIRTUALCONTROLS_UGDO_ACTUATED_CHANNEL.value();
    plix::Logger("SmartControlsPriorityListHandler::handleUGDO ")
        .log("Actuate Remote of Channel = ", static_cast<int>(current));
    if (!IsDisplayType12()) {
        LinChannelAdapter::getInstance().sendToLin(kActuate, current);
        return;
    }
    // On display type 12 the channel number itself is the message code. A failed send is only
    // logged: it is not repeated, and the item keeps the channel.
    if (!HmiServices::instance().dataServer().sendMessage(static_cast<vz::odi::FccMsg>(current)))
        plix::Logger("SmartControlsPriorityListHandler").log("k_channel_status failed ");
}

}  // namespace vz::csm
