/*
 * Derives vehicle and display answers from the display handler, the brand model and live items,
 * and builds the one HmiServices object that ties the data server, themes, language and keyboard
 * together. InstallHmiServices() fills the hook tables of the channel handler, the controller and
 * the app channel, whose calls then reach the singleton through instance(). The start hook runs
 * init(), which starts the data server, and the server acts back on the program through the host
 * that makeHost() filled.
 */
#include "services/hmi_services.h"
#include "services/vehicle_images.h"

#include "app/calibration/brand_model.h"
#include "app/calibration/calibration_wrapper.h"
#include "app/event_loop.h"
#include "app/log.h"
#include "app/store/shared_bindables.h"
#include "hmi/channels/rtos_handler.h"
#include "hmi/controller/hmi_data.h"
#include "hmi/controller/vehicle_display_handler.h"
#include "hmi/controller/zerm.h"
#include "hmi/controller/zerm_services.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "plix/screen/rhmi_api.h"
#include "services/video_player.h"
#include "text/display_languages.h"
#include "text/text_front_end.h"
#include "vehicle/link/app_channel_adapter.h"
#include "vehicle/link/app_channel_messages.h"
#include "vehicle/link/ugdo_remote_store.h"

namespace vz::csm {

plix::Bindable<int> RearControlLockItem{2};
plix::Bindable<bool> PassivePowerModeShownFlag;
plix::Bindable<std::uint16_t> CurrentThemeId;
plix::Bindable<std::uint8_t> CurrentThemeType;

namespace {

const plix::Logger& ServicesLog() {
    static const plix::Logger logger("RTOS_HmiServices");
    return logger;
}

// Two different type numbers are in use: this one comes from the display handler,
// ConfigurationCode() from the configuration record. A predicate's codes belong to the number it
// reads, so swapping the two changes which vehicles match.
int DisplayType() { return VehicleDisplayHandler::instance().getDisplayType(); }
int Model() { return static_cast<int>(vz::BrandModel::getModel()); }
// Field 1 of the display-configuration record.
int ConfigurationCode() { return vz::BrandModel::getConfiguredDisplayType(); }

template <std::size_t N>
bool OneOf(int value, const int (&values)[N]) {
    for (int v : values)
        if (v == value) return true;
    return false;
}

}  // namespace

bool IsDisplayType12() { return DisplayType() == 12; }

bool IsDisplayGroupA() {
    const int type = DisplayType();
    return type == 4 || type == 5 || (type == 12 && Model() == 3);
}

bool IsRearControlLockModel() {
    const int type = DisplayType();
    const int model = Model();
    const bool vehicle = (type == 5 && (model == 16 || model == 17)) ||
                         (type == 9 && (model == 11 || model == 9 || model == 32));
    const int field5 = vz::BrandModel::getDisplayConfigField5();
    // The display and model pairs are those of IsSafetyCardSupported(); field 5 narrows them. Type
    // 9 with model 11 and field 5 at 20 therefore has the safety card but not the rear control
    // lock.
    return vehicle && (field5 == 27 || field5 == 31);
}

bool IsPowerTileOn() {
    static const int codes[] = {5, 6, 11, 12, 21, 22, 24};
    return DrvrSeltdOtltOffPwrMdVirCtlAvl.value() == 1 && OneOf(ConfigurationCode(), codes);
}

bool IsCameraListFeatureOn() {
    static const int codes[] = {8, 10, 11, 12, 14};
    // The flag and the geofencing value are live items, so the answer can change while the program
    // runs; a caller that keeps it may hold an outdated one.
    return OneOf(ConfigurationCode(), codes) && PassivePowerModeShownFlag.value() &&
           VIRTUALCONTROLS_UGDO_REMOTES_UNDER_GEOFENCING.value() > 0;
}

bool IsDisplayType10Or11() {
    const int type = ConfigurationCode();
    return type == 10 || type == 11;
}

bool IsDisplayType3To5Or13() {
    const int type = DisplayType();
    return (type >= 3 && type <= 5) || type == 13;
}

bool IsSafetyCardSupported() {
    const int type = DisplayType();
    const int model = Model();
    return (type == 5 && (model == 16 || model == 17)) || (type == 9 && (model == 11 || model == 9 || model == 32));
}

bool IsSeatMassageAvailable() {
    return DisplayType() == 9 && Model() == 9 &&
           (static_cast<int>(StMasgTyp1LFVirtCtlAval.value()) == 1 ||
            static_cast<int>(StMasgTyp1RFVirtCtlAval.value()) == 1);
}

bool IsAltLayoutVehicle() {
    static const int models[] = {36, 37, 39};
    return ConfigurationCode() == 11 && OneOf(Model(), models);
}

bool IsPopupFullListDisplay() {
    static const int types[] = {7, 9, 12};
    return OneOf(DisplayType(), types);
}

bool IsParkCardModel() {
    static const int models[] = {27, 18, 11, 9};
    return OneOf(Model(), models);
}

bool IsParkAssistCardOn() {
    // The value 3 hands the decision to PAVirtCtlAval, which must then be exactly 1. With another
    // value PrkAsstONOFFCstStAvl alone decides, even if PAVirtCtlAval is 1.
    if (static_cast<int>(SUM_PAVirtCtlAval_Av.value()) == 3) return static_cast<int>(PAVirtCtlAval.value()) == 1;
    return PrkAsstONOFFCstStAvl.value();
}

bool IsRearSteeringModeAvailable() {
    const int mode = LatchedRearSteeringIndication.value();
    return mode >= 3 && mode <= 5;
}

int GetAuxLastRowIconCount() {
    const int type = DisplayType();
    return type == 4 || type == 5 ? 2 : 4;
}

bool IsRightHandDrive() {
    return vz::BrandModel::getDisplayConfigField6() == 1 && static_cast<int>(vz::BrandModel::getDriverPosition()) == 1;
}

bool IsRegionalVariant() { return Model() == 10 && vz::BrandModel::isCountryCode92(); }

// This overload goes through instance(), which builds the services on first use. Code that runs
// inside the HmiServices constructor must pass the controller to the other overload, since
// re-entering a static's initialisation is undefined.
bool IsNightVisionModel() { return IsNightVisionModel(HmiServices::instance().featureController()); }

bool IsNightVisionModel(const VCFeatureController& features) {
    static const int models[] = {36, 39, 37};
    return features.isNightVisionMenuEnabled() && ConfigurationCode() == 11 && OneOf(Model(), models);
}

ApaConfig ReadApaConfig() {
    plix::CalibrationWrapper& calibrations = plix::CalibrationWrapper::instance();
    return {calibrations.getEnum("AUTOMATED_PARKING_VARIANT"), calibrations.getBool("APPLICATION_HOMESCREEN_APA_ENABLED")};
}

std::string GetDiagonalDriveModeName() {
    switch (DisplayType()) {
    case 4:
        return GetCatalogueText(17805);
    case 5:
        return GetCatalogueText(17804);
    case 12:
        return GetCatalogueText(17810);
    default:
        return std::string();
    }
}

HmiServices& HmiServices::instance() {
    // Built by the first caller, on that caller's thread; the language guarantees that
    // simultaneous first calls build it once.
    static HmiServices services;
    return services;
}

// Members are built in the order the class declares them. mBrandModel must stay declared before
// mLayoutConfigName, which reads the program name from it. The data server is made before the
// theme handler and the auxiliary store exist, so makeHost() may capture this but must not use
// those members.
HmiServices::HmiServices()
    : mLayoutConfigName(mBrandModel.programName()),
      mDataServer(std::make_unique<vz::odi::HmiDataServer>(makeHost())),
      mSafetyData(GetSafetyDataManager()),
      mKeysDispatch(GetKeysDispatchHandler()),
      mApaConfig(ReadApaConfig()) {
    for (const auto& [displayLanguage, nameText] : DisplayLanguageNameTexts())
        SetDisplayLanguageNameText(displayLanguage, nameText);
    // The position in the list is the display language id, so the ids are added in order and
    // without gaps.
    for (std::uint32_t displayLanguage = 0; displayLanguage < 20; ++displayLanguage)
        mKeyboardLanguages.push_back(KeyboardLanguageOf(displayLanguage));
    mThemeHandler.setSkinApplier([this](const std::string& theme) { setTheme(theme); });
    // The list screens name their row images by image id.
    InstallImageLookups();
}

// The server is stopped before the members are destroyed, because its host holds a callback that
// captures this. The stop hook may have run already; a second stop is allowed.
HmiServices::~HmiServices() { mDataServer->unInit(); }

vz::odi::HmiDataServerHost HmiServices::makeHost() {
    vz::odi::HmiDataServerHost host;
    host.isDisplayType12 = &IsDisplayType12;
    host.isRearControlLockModel = &IsRearControlLockModel;
    host.headlightReminder = &HeadlightReminderSetting;
    host.opdVisible = &OnePedalDriveVisibility;
    host.rearControlLock = &RearControlLockItem;
    host.ugdoRemotesUnderGeofencing = &VIRTUALCONTROLS_UGDO_REMOTES_UNDER_GEOFENCING;
    // The hook is looked up when the server asks, not when the host is filled, so one installed
    // later is still found; an empty hook does nothing.
    host.openParkAssist = [] {
        if (auto& open = GetRtosHandlerHooks().openApaOrShowSnackbar) open();
    };
    host.openRearViewCamera = [] {
        RtosHandler::HandleOpenTalvo(static_cast<std::uint8_t>(AndroidApp::RearViewCamera), 0);
    };
    host.setGeoRemotes = [this](const std::vector<vz::odi::UgdoRemoteInfo>& remotes) { setGeofencedRemotes(remotes); };
    return host;
}

void HmiServices::useDataServerPort(int port) {
    // The old server is stopped first because the assignment builds the new one before it destroys
    // the old. References taken from dataServer() before this call dangle afterwards, and the new
    // server needs its own init().
    mDataServer->unInit();
    mDataServer = std::make_unique<vz::odi::HmiDataServer>(makeHost(), port);
}

void HmiServices::init() {
    // Zero is success. Another result does not by itself tell a failed start from a vehicle that
    // needs no server, so hasRole() picks the message.
    if (mDataServer->init() == 0) return;
    // A vehicle without a console role has no server to start: nothing failed.
    if (mDataServer->hasRole())
        ServicesLog().log("init failed");
    else
        ServicesLog().log("No console role on this vehicle (front console, rear control lock): no HMI data server");
}

void HmiServices::unInit() { mDataServer->unInit(); }

void HmiServices::setLanguage(int displayLanguage) {
    if (displayLanguage == mLanguage) {
        ServicesLog().log("Warning, Language is same as previous");
        return;
    }
    ServicesLog().log("Setting Language", displayLanguage);
    // Stored before the calls below, so language() already gives the new id while they run, and a
    // repeated id is dropped at the check above whatever the renderer answered.
    mLanguage = displayLanguage;
    GetRhmiApi()->inspectResult(SetRendererDisplayLanguage(displayLanguage), "setLanguage", "failed");
    mKeyboardController.setLanguageCode(KeyboardLanguageOf(static_cast<std::uint32_t>(displayLanguage)));
}

bool HmiServices::isVirtualOffavailable() const {
    const int region = RegionsSetting.value();
    plix::Logger("HmiServices::isVirtualOffavailable ").log("FU_ZERM_REGION_CALIBRATION_TYPE = ", region);
    return region == 7;
}

void HmiServices::setThemeIdAndType(std::uint16_t themeId, std::uint8_t themeType) {
    mThemeHandler.setThemeIdAndType(themeId, themeType);
}

std::vector<vz::odi::UgdoRemoteInfo> HmiServices::geofencedRemotes() const {
    return GetUniversalRemoteStore().getGeofencedRemotes();
}

void HmiServices::setGeofencedRemotes(const std::vector<vz::odi::UgdoRemoteInfo>& remotes) {
    // A complete report replaces the list; an empty one leaves it empty.
    UGDOPersistantDataHandler& store = GetUniversalRemoteStore();
    store.clearGeofencedRemotes();
    if (!remotes.empty()) store.setGeofencedRemotes(remotes);
}

void InstallHmiServices() {
    // The lambdas stored below call instance() when they run, so storing them does not build the
    // services.
    RtosHandlerHooks& handler = GetRtosHandlerHooks();
    handler.startHmiServices = [] { HmiServices::instance().init(); };
    handler.stopHmiServices = [] { HmiServices::instance().unInit(); };
    handler.setThemeIdAndType = [](std::uint16_t id, std::uint8_t type) {
        HmiServices::instance().setThemeIdAndType(id, type);
    };
    handler.isVirtualOffAvailable = [] { return HmiServices::instance().isVirtualOffavailable(); };
    handler.setLanguage = [](int id) { HmiServices::instance().setLanguage(id); };
    handler.keyboardText = [](std::uint8_t first, std::uint8_t second) {
        HmiServices::instance().keyboard().updateReceivedText(first, second);
    };
    handler.keyboardSpecialKey = [](std::uint8_t key) { HmiServices::instance().keyboard().HandleSpecialKeys(key); };
    // Every acknowledgement is seen, also when the keyboard was open already.
    handler.keyboardOpenAcknowledged = [] { plix::PostToMainLoop([] { KEYBOARD_AVAILABILITY_STATUS.set(true); }); };
    handler.sendFccMessage = [](std::uint8_t value) {
        return HmiServices::instance().dataServer().sendMessage(static_cast<vz::odi::FccMsg>(value));
    };

    ZermServices& zerm = Services();
    zerm.handleKey = [](std::uint64_t keyEvent) { HmiServices::instance().keyboardController().handleKey(keyEvent); };
    zerm.closeKeyboardPopup = [] { HmiServices::instance().keyboardController().closePopup(); };
    zerm.isRightHandDrive = &IsRightHandDrive;
    zerm.layoutConfigName = [] { return HmiServices::instance().layoutConfigName(); };
    InstallVideoServices();

    AppChannelHooks& channel = AppChannelServices();
    channel.displayType = [] { return DisplayType(); };
    channel.isCameraListFeatureOn = &IsCameraListFeatureOn;
    channel.isPowerTileOn = &IsPowerTileOn;
    channel.isDisplayGroupA = &IsDisplayGroupA;
    // The change is posted so that the item is set on the main loop; the caller cannot count on
    // the id being 0 when the hook returns.
    channel.clearCurrentScreen = [] { plix::PostToMainLoop([] { Data_CURRENT_SCREEN_ID.set(0); }); };
    channel.clearScreenActive = [] { PostClearNotifyEvent(GetSusdStateFlag()); };
    channel.remoteChannel = [](std::uint8_t remoteIndex) {
        return static_cast<unsigned>(GetUniversalRemoteStore().getRemoteInfo(remoteIndex).getChannelNum());
    };
    channel.geofencedRemoteChannels = [] {
        std::vector<std::uint8_t> channels;
        // The list is a returned copy that the loop keeps alive, so a new report cannot change it
        // midway. Channels come out in list order, duplicates included, and no remotes give an
        // empty vector.
        for (const vz::odi::UgdoRemoteInfo& remote : HmiServices::instance().geofencedRemotes())
            channels.push_back(remote.channel);
        return channels;
    };
}

}  // namespace vz::csm
