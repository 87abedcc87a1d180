/*
 * Turns availability signals into lists of card numbers, where the order of the appends is the
 * display order. Each builder empties its member list first, so repeated calls do not pile up
 * cards. The lights and safety builders return a reference to that member, whose contents change
 * at the next call, while the other two return copies. Many cards also require the app to be open.
 */
#include "screens/virtual_controls/common/card_list_handlers.h"

#include "app/log.h"
#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group3.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/common/pool_value.h"
#include "services/hmi_services.h"

namespace {

using vz::csm::PoolIsOne;

bool AppOpen() { return DATA_VC_APP_OPEN.value(); }

void LogCount(const char* tag, const CardTypes& cards) { plix::Logger(tag).log(static_cast<int>(cards.size())); }

}  // namespace

const CardTypes& lights_listhandler::getLightsList() {
    mCardTypes.clear();
    mDomeLight = PoolIsOne(VCDLS_DomeLgtAval);
    // Adds no card of its own here; it counts towards the fog decision below and feeds its
    // accessor.
    mHeadParkLamps = PoolIsOne(FTPP_VirtCtlHdPrkLmpsAvalAuth);
    mFrontFog = PoolIsOne(VCFLFS_CtlAval) && AppOpen();
    mRearFog = PoolIsOne(VCFLRS_CtlAval) && AppOpen();
    mCargoLights = static_cast<int>(Data_CARGO_LIGHTS_AVAILABLE.value()) >= 1;
    mTaskLights = PoolIsOne(VCTLS_CtlAval) && AppOpen();
    mAutoHighBeams = PoolIsOne(VCAHBS_CtlAval) && AppOpen();

    if (mDomeLight) mCardTypes.push_back(0);
    if (mFrontFog && mRearFog) {
        // The 2 stands for the two fogs and each true flag adds 1, so 7 is the maximum. If only
        // the head and park lamps are absent, the sum is 6 and the list becomes 0, 2, 3, 7, 5, 6;
        // with them it is 0, 4, 7, 5, 6.
        const int conditions = 2 + mDomeLight + mCargoLights + mAutoHighBeams + mTaskLights + mHeadParkLamps;
        if (conditions > 6) {
            mCardTypes.push_back(4);
        } else {
            mCardTypes.push_back(2);
            mCardTypes.push_back(3);
        }
    } else if (mFrontFog) {
        mCardTypes.push_back(1);
    } else if (mRearFog) {
        mCardTypes.push_back(3);
    }
    if (mCargoLights) mCardTypes.push_back(7);
    if (mAutoHighBeams) mCardTypes.push_back(5);
    if (mTaskLights) mCardTypes.push_back(6);
    LogCount("lights_listhandler::getLightsList :: ", mCardTypes);
    return mCardTypes;
}

CardTypes doors_and_windows_listhandler::getDoorsWindowsList() {
    mCardTypes.clear();
    if (PoolIsOne(VCCSLS_CtlAval)) mCardTypes.push_back(0);
    if (PoolIsOne(VCPWLS_CtlAval)) mCardTypes.push_back(1);
    if (PoolIsOne(VirtCtlIntrCmptRelCtlAval)) mCardTypes.push_back(2);
    if (PoolIsOne(ChrgPortDrClsrVirtCtlAval)) mCardTypes.push_back(4);
    LogCount("doors_and_windows_listhandler::getDoorsWindowsList :: ", mCardTypes);
    return mCardTypes;
}

CardTypes drive_and_park_listhandler::getDriveParkCardsList() {
    mDriveParkCardsList.clear();
    // An alias, not a copy: checkLaneAvailability appends to the member, and its cards must land
    // in this same list.
    CardTypes& cards = mDriveParkCardsList;
    const bool open = AppOpen();
    const bool parkCardModel = vz::csm::IsParkCardModel();
    const int traction = static_cast<int>(TrcStbScrConfig.value());
    if (traction >= 1 && traction <= 3 && open) cards.push_back(0);
    if (vz::csm::HmiServices::instance().apaConfig().homeScreenEnabled && !parkCardModel && open) cards.push_back(3);
    if (PoolIsOne(AutoVehHldVirtCtlAval) && open) cards.push_back(4);
    if (PoolIsOne(HillDscntCtlVirtSwAvl) && open) cards.push_back(10);
    // The one card of this list that does not depend on the app being open. The lane call after it
    // must stay in this place to keep its cards between 5 and 12.
    if (PoolIsOne(VirtCtlAuxAlrmSnsCtlAval) && !parkCardModel) cards.push_back(5);
    checkLaneAvailability();
    if (PoolIsOne(DrvrSeltdSpdLmtrVirtCtlAval) && open) cards.push_back(12);
    if (vz::csm::IsParkAssistCardOn() && !parkCardModel && open) cards.push_back(1);
    if (PoolIsOne(RrVirtBmpVirtCtlAval) && !parkCardModel && open) cards.push_back(2);
    LogCount("drive_and_park_listhandler::mDriveParkCardsList :: ", cards);
    return cards;
}

void drive_and_park_listhandler::checkLaneAvailability() {
    if (!AppOpen()) {
        plix::Logger("checkLaneAvailability::No action").log("VIRTUALCONTROLS_ANDROID_LAUNCH_VISIBILITY = ", 0);
        return;
    }
    const bool trafficJam = PoolIsOne(TrfcJamAsstVirtCtlAval);
    const bool blindZone = PoolIsOne(BlndZnStrgAsstVirtCtlAval);
    // Lane keep assist yields a single card: 6 if either other function is available, 7 if neither
    // is. Without it, the other two get their own cards, so both together append 9 and then 8.
    if (PoolIsOne(LnKpAsstVirtCtlAval)) {
        mDriveParkCardsList.push_back(trafficJam || blindZone ? 6 : 7);
        return;
    }
    if (blindZone) mDriveParkCardsList.push_back(9);
    if (trafficJam) mDriveParkCardsList.push_back(8);
}

const CardTypes& safety_listhandler::getSafetyCardsList() {
    mCardTypes.clear();
    const bool open = AppOpen();
    if (PoolIsOne(VCCSLS_CtlAval)) mCardTypes.push_back(0);
    if (PoolIsOne(VCPWLS_CtlAval)) mCardTypes.push_back(1);
    // Testing open first means the feature controller is not asked while the app is closed. Cards
    // 0, 1 and 2 do not depend on it.
    if (open && vz::csm::HmiServices::instance().featureController().isIccEnabled()) mCardTypes.push_back(3);
    if (vz::csm::IsRearControlLockModel()) mCardTypes.push_back(2);
    if (open && PoolIsOne(PsngrAirbgCtfVirtCtlAval)) mCardTypes.push_back(4);
    LogCount("safety_listhandler::getSafetyCardsList :: ", mCardTypes);
    return mCardTypes;
}
