/*
 * Defines the storage and start values of the controller's shared data items. A reader sees these
 * values until the first set, so a changed default changes start-up behaviour. Initialisation
 * order across source files is not fixed, so static initialisers elsewhere should not read them.
 */
#include "hmi/controller/hmi_data.h"

plix::Bindable<std::uint32_t> Data_TICK_COUNTER{0u};
plix::Bindable<std::uint32_t> Data_TICK_20MS{0u};
plix::Bindable<std::int32_t> Data_TICK_20MS_INT{0};
plix::Bindable<std::uint32_t> Data_TICK_240MS{0u};
plix::Bindable<std::uint32_t> Data_TICK_180MS{0u};
plix::Bindable<std::uint32_t> Data_TICK_3S{0u};

plix::Bindable<std::uint32_t> Data_CURRENT_SCREEN_ID{0u};
plix::Bindable<bool> Data_IS_OVERLAY{false};
plix::Bindable<std::string> Data_CURRENT_POPUP_SCREEN{std::string()};
plix::Bindable<std::string> Data_CURRENT_NOTIFICATION_SCREEN{std::string()};
// A plain bool, so changing it notifies no listener; OverlayHoldsKnob reads it afresh on each
// call.
bool OverlayLeavesKnob = false;

plix::Bindable<bool> MFC_ENABLED{false};
plix::Bindable<bool> MFC_KEYPRESS{false};
plix::Bindable<bool> DIALOG_MFC_KEYPRESS{false};
plix::Bindable<std::int32_t> MfcListFocusRow{0};
plix::Bindable<std::string> MfcListFocusListId;
plix::Bindable<std::int8_t> MFC_ROTARY_STEPS{0};
plix::Bindable<bool> Data_VIRTUALCONTROLS_FACEPLATE_BACK{false};
std::atomic<std::uint32_t> FaceplateBackPresses{0};
std::uint32_t FaceplateBackSettingPress = 0;

plix::Bindable<bool> StateAnimationDone{false};
// Because this starts true, an exit event that comes before the first write is already treated as
// a park-assist exit.
plix::Bindable<bool> ParkAssistActiveFlag{true};
plix::Bindable<bool> CameraViewActive{false};

plix::Bindable<std::int32_t> Data_VIRTUAL_OFF_BURNDOWN_PROGRESS{0};
plix::Bindable<bool> Data_PSC_WELCOME_VISIBILITY{true};
plix::Bindable<bool> Data_PSC_APPROACH_VISIBILITY{true};
plix::BindableEvent<bool> BrightnessRefreshEvent{false};
plix::BindableEvent<bool> AnimationHandBackEvent{false};
plix::BindableEvent<bool> HmiReturnedHomeEvent{false};
plix::Bindable<bool> DATA_MFC_KEY_ENABLE{false};
plix::Bindable<bool> DATA_APA_AVAILABLE{false};
plix::BindableEvent<bool> Data_CAMERA_AVAILABLE{false};

