#include "screens/virtual_controls/common/card_list_handlers.h"

#include "app/log.h"
#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group3.h"
#include "screens/data/data_items.h"
#include "services/hmi_services.h"

namespace {

template <typename Pool>
bool IsOne(const Pool& pool) {
    return static_cast<int>(pool.value()) == 1;
}

bool AppOpen() { return DATA_VC_APP_OPEN.value(); }

void LogCount(const char* tag, const CardTypes& cards) { plix::Logger(tag).log(static_cast<int>(cards.size())); }

}  // namespace

const CardTypes& lights_listhandler::getLightsList() {
    mCardTypes.clear();
    mDomeLight = IsOne(VCDLS_DomeLgtAval);
    mHeadParkLamps = IsOne(FTPP_VirtCtlHdPrkLmpsAvalAuth);
    mFrontFog = IsOne(VCFLFS_CtlAval) && AppOpen();
    mRearFog = IsOne(VCFLRS_CtlAval) && AppOpen();
    mCargoLights = static_cast<int>(Data_CARGO_LIGHTS_AVAILABLE.value()) >= 1;
    mTaskLights = IsOne(VCTLS_CtlAval) && AppOpen();
    mAutoHighBeams = IsOne(VCAHBS_CtlAval) && AppOpen();

    if (mDomeLight) mCardTypes.push_back(0);
    if (mFrontFog && mRearFog) {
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
    if (IsOne(VCCSLS_CtlAval)) mCardTypes.push_back(0);
    if (IsOne(VCPWLS_CtlAval)) mCardTypes.push_back(1);
    if (IsOne(VirtCtlIntrCmptRelCtlAval)) mCardTypes.push_back(2);
    if (IsOne(ChrgPortDrClsrVirtCtlAval)) mCardTypes.push_back(4);
    LogCount("doors_and_windows_listhandler::getDoorsWindowsList :: ", mCardTypes);
    return mCardTypes;
}

CardTypes drive_and_park_listhandler::getDriveParkCardsList() {
    mDriveParkCardsList.clear();
    CardTypes& cards = mDriveParkCardsList;
    const bool open = AppOpen();
    const bool parkCardModel = vz::csm::IsParkCardModel();
    const int traction = static_cast<int>(TrcStbScrConfig.value());
    if (traction >= 1 && traction <= 3 && open) cards.push_back(0);
    if (vz::csm::HmiServices::instance().apaConfig().homeScreenEnabled && !parkCardModel && open) cards.push_back(3);
    if (IsOne(AutoVehHldVirtCtlAval) && open) cards.push_back(4);
    if (IsOne(HillDscntCtlVirtSwAvl) && open) cards.push_back(10);
    if (IsOne(VirtCtlAuxAlrmSnsCtlAval) && !parkCardModel) cards.push_back(5);
    checkLaneAvailability();
    if (IsOne(DrvrSeltdSpdLmtrVirtCtlAval) && open) cards.push_back(12);
    if (vz::csm::IsParkAssistCardOn() && !parkCardModel && open) cards.push_back(1);
    if (IsOne(RrVirtBmpVirtCtlAval) && !parkCardModel && open) cards.push_back(2);
    LogCount("drive_and_park_listhandler::mDriveParkCardsList :: ", cards);
    return cards;
}

void drive_and_park_listhandler::checkLaneAvailability() {
    if (!AppOpen()) {
        plix::Logger("checkLaneAvailability::No action").log("VIRTUALCONTROLS_ANDROID_LAUNCH_VISIBILITY = ", 0);
        return;
    }
    const bool trafficJam = IsOne(TrfcJamAsstVirtCtlAval);
    const bool blindZone = IsOne(BlndZnStrgAsstVirtCtlAval);
    if (IsOne(LnKpAsstVirtCtlAval)) {
        mDriveParkCardsList.push_back(trafficJam || blindZone ? 6 : 7);
        return;
    }
    if (blindZone) mDriveParkCardsList.push_back(9);
    if (trafficJam) mDriveParkCardsList.push_back(8);
}

const CardTypes& safety_listhandler::getSafetyCardsList() {
    mCardTypes.clear();
    const bool open = AppOpen();
    if (IsOne(VCCSLS_CtlAval)) mCardTypes.push_back(0);
    if (IsOne(VCPWLS_CtlAval)) mCardTypes.push_back(1);
    if (open && vz::csm::HmiServices::instance().featureController().isIccEnabled()) mCardTypes.push_back(3);
    if (vz::csm::IsRearControlLockModel()) mCardTypes.push_back(2);
    if (open && IsOne(PsngrAirbgCtfVirtCtlAval)) mCardTypes.push_back(4);
    LogCount("safety_listhandler::getSafetyCardsList :: ", mCardTypes);
    return mCardTypes;
}
