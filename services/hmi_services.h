#pragma once
// HmiServices: the process-wide HMI services. It owns the HMI data server
// for the console controllers and the list of garage-door remotes that the
// front console reports under geofencing, answers the display and vehicle
// predicates the service channels ask, applies the themes that the Android
// side chooses, keeps the bridge to the Android side's keyboard, and connects
// all of it to the channel handler and the app channel at start-up
// (InstallHmiServices).
//
// Threads: init and unInit may run on any thread and twice; the data
// server's effects on screen values are posted to the main loop; the
// geofenced list is guarded.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/calibration/brand_model.h"
#include "app/singleton.h"
#include "plix/binding/bindable.h"
#include "services/android_keyboard_handler.h"
#include "services/aux_persistant_data_handler.h"
#include "services/keyboard_controller.h"
#include "services/mfc_focus_state.h"
#include "services/smart_control_handler.h"
#include "services/theme_handler.h"
#include "services/time_display.h"
#include "services/vc_feature_controller.h"
#include "services/vehicle_images.h"
#include "vehicle/link/hmi_data_server.h"
#include "vehicle/link/keys_dispatch_handler.h"
#include "vehicle/link/safety_data_manager.h"

namespace vz::csm {

// The rear-control-lock item (2 at start), set by the rear console.
extern plix::Bindable<int> RearControlLockItem;
// Set once a list has shown the passive-power-mode control.
extern plix::Bindable<bool> PassivePowerModeShownFlag;
// The theme that the Android side chose last, and its kind (0 static,
// 1 dynamic).
extern plix::Bindable<std::uint16_t> CurrentThemeId;
extern plix::Bindable<std::uint8_t> CurrentThemeType;

// Display and vehicle predicates.
bool IsDisplayType12();
bool IsDisplayGroupA();
bool IsRearControlLockModel();
bool IsPowerTileOn();
bool IsCameraListFeatureOn();
bool IsDisplayType10Or11();    // configured type of the display-configuration record
bool IsDisplayType3To5Or13();
bool IsSafetyCardSupported();  // type 5 with model 16/17, or type 9 with model 11/9/32
bool IsSeatMassageAvailable();
bool IsAltLayoutVehicle();     // configured type 11 and model 36, 37 or 39
bool IsPopupFullListDisplay(); // type 7, 9 or 12
bool IsParkCardModel();        // model 27, 18, 11 or 9
bool IsParkAssistCardOn();
bool IsRearSteeringModeAvailable();  // the rear-steering indication 3, 4 or 5
// Icons in the last row of the auxiliary switches: 2 for type 4 or 5, else 4.
int GetAuxLastRowIconCount();
// The name of the diagonal-driving mode: catalogue text 17805 (type 4),
// 17804 (type 5), 17810 (type 12), else "".
std::string GetDiagonalDriveModeName();
// The driver position and field 6 of the display configuration are both 1.
bool IsRightHandDrive();
bool IsRegionalVariant();   // model 10 with country code 92
// The night-vision menu of the services' feature controller (or the one
// given), configured type 11 and model 36, 37 or 39.
bool IsNightVisionModel();
bool IsNightVisionModel(const VCFeatureController& features);

// The park-assist configuration, read when the services are built.
struct ApaConfig {
    std::int32_t variant = 0;         // "AUTOMATED_PARKING_VARIANT"
    bool homeScreenEnabled = false;  // "APPLICATION_HOMESCREEN_APA_ENABLED"
};
ApaConfig ReadApaConfig();

class HmiServices : public plix::Singleton<HmiServices> {
public:
    static HmiServices& instance();

    // Starts the HMI data server; logs "init failed" when it does not start
    // in the vehicle's console role, and that there is none when the vehicle
    // has no console role.
    void init();
    // Stops the data server.
    void unInit();

    vz::odi::HmiDataServer& dataServer() { return *mDataServer; }
    ::SafetyDataManager& safetyDataManager() { return mSafetyData; }
    KeysDispatchHandler& keysDispatchHandler() { return mKeysDispatch; }
    // The safety icon's start-up step (displays with a start-up animation).
    void initSafetyIconImages() { InitSafetyIconImages(); }

    const VCFeatureController& featureController() const { return mFeatures; }
    vz::BrandModel::VehicleInfo& brandModel() { return mBrandModel; }
    // The program name when the services were built.
    const std::string& layoutConfigName() const { return mLayoutConfigName; }
    const ApaConfig& apaConfig() const { return mApaConfig; }
    AuxPersistantDataHandler& auxStore() { return mAuxStore; }
    MfcFocusState& mfcFocusState() { return mMfcFocus; }
    // Both fields -1 from construction on.
    struct UnsetRecord {
        std::int64_t first = -1;
        std::int32_t second = -1;
    };
    const UnsetRecord& unsetRecord() const { return mUnsetRecord; }

    // The Android side may switch the vehicle off directly (region 7).
    bool isVirtualOffavailable() const;

    // Stores the theme and acknowledges it on the app channel. Main loop.
    void setThemeIdAndType(std::uint16_t themeId, std::uint8_t themeType);

    // Applies a skin theme: the renderer's theme, the colours of the current
    // theme id, the theme's widget alphas. Main loop.
    void setTheme(const std::string& themeName);

    // The brand's welcome video ("Welcome_<brand>.ogv").
    std::string getVideoFileName() const;
    // The approach video of event 506: the approach folder, then
    // "Approach_<brand>_<propulsion>.ogv"; empty for other events.
    void PlayApproachAnimation(std::string& file, int eventId) const;
    // The program folder followed by "/" for models 36, 37 and 39, else "".
    std::string getApproachAnimationFolder() const;

    // The remotes under geofencing, as the front console reported them
    // (kept by the remote store).
    std::vector<vz::odi::UgdoRemoteInfo> geofencedRemotes() const;
    void setGeofencedRemotes(const std::vector<vz::odi::UgdoRemoteInfo>& remotes);

    // Replaces the data server (tests give it a free port); before init.
    void useDataServerPort(int port);

    // The bridge to the Android side's keyboard.
    AndroidKeyboardHandler& keyboard() { return mKeyboard; }

    // The theme the Android side chose, persisted.
    ThemeHandler& themeHandler() { return mThemeHandler; }

    // The one on-screen keyboard.
    KeyboardController& keyboardController() { return mKeyboardController; }

    // Switches the display language: the same id as the last one logs
    // "Warning, Language is same as previous" and does nothing; otherwise
    // logs "Setting Language", gives the display language's catalogue
    // language to the renderer and to the plural lookups, and its keyboard
    // language to the keyboard. No language is set at first, so the start-up
    // call always goes through. Main loop.
    void setLanguage(int displayLanguage);
    // The display language last set; -1 before the first.
    int language() const { return mLanguage; }
    // The keyboard languages of display languages 0 to 19, published when the
    // services are built.
    const std::vector<int>& keyboardLanguages() const { return mKeyboardLanguages; }

private:
    HmiServices();
    ~HmiServices();
    vz::odi::HmiDataServerHost makeHost();

    VCFeatureController mFeatures;
    vz::BrandModel::VehicleInfo mBrandModel;
    const std::string mLayoutConfigName;
    UnsetRecord mUnsetRecord;
    KeyboardController mKeyboardController;
    AndroidKeyboardHandler mKeyboard;
    std::unique_ptr<vz::odi::HmiDataServer> mDataServer;
    ::SafetyDataManager& mSafetyData;
    KeysDispatchHandler& mKeysDispatch;
    AuxPersistantDataHandler mAuxStore;
    SmartControlHandler mSmartControls;
    ThemeHandler mThemeHandler;
    MfcFocusState mMfcFocus;
    ApaConfig mApaConfig;
    ics_time_display mTimeDisplay;
    int mLanguage = -1;
    std::vector<int> mKeyboardLanguages;
};

// Connects the HMI services to the channel handler and the app channel.
// Start-up, on the main thread, before the channels start.
void InstallHmiServices();

}  // namespace vz::csm
