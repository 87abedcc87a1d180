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

plix::Bindable<bool> MFC_ENABLED{false};
plix::Bindable<bool> MFC_KEYPRESS{false};
plix::Bindable<bool> DIALOG_MFC_KEYPRESS{false};
plix::Bindable<std::int32_t> MfcListFocusRow{0};

plix::Bindable<bool> StateAnimationDone{false};
plix::Bindable<bool> IviReadyFlag{true};
plix::Bindable<bool> ParkAssistActiveFlag{true};

plix::Bindable<std::int32_t> Data_VIRTUAL_OFF_BURNDOWN_PROGRESS{0};
plix::Bindable<bool> Data_PSC_WELCOME_VISIBILITY{false};
plix::Bindable<bool> Data_PSC_APPROACH_VISIBILITY{false};
plix::BindableEvent<bool> BrightnessRefreshEvent{false};
plix::Bindable<bool> DATA_MFC_KEY_ENABLE{false};
plix::Bindable<bool> DATA_APA_AVAILABLE{false};
plix::BindableEvent<bool> Data_CAMERA_AVAILABLE{false};

namespace {

PLIX_DATA_POOL(int, HmiData500, 500);
PLIX_DATA_POOL(int, HmiData501, 501);
PLIX_DATA_POOL(int, HmiData503, 503);
PLIX_DATA_POOL(int, HmiData504, 504);
PLIX_DATA_POOL(int, HmiData505, 505);
PLIX_DATA_POOL(int, HmiData506, 506);
PLIX_DATA_POOL(int, HmiData507, 507);
PLIX_DATA_POOL(int, HmiData508, 508);
PLIX_DATA_POOL(int, HmiData509, 509);
PLIX_DATA_POOL(int, HmiData510, 510);
PLIX_DATA_POOL(int, HmiData511, 511);
PLIX_DATA_POOL(int, HmiData512, 512);
PLIX_DATA_POOL(int, HmiData513, 513);
PLIX_DATA_POOL(int, HmiData514, 514);
PLIX_DATA_POOL(int, HmiData515, 515);
PLIX_DATA_POOL(int, HmiData516, 516);
PLIX_DATA_POOL(int, HmiData517, 517);
PLIX_DATA_POOL(int, HmiData518, 518);
PLIX_DATA_POOL(int, HmiData519, 519);
PLIX_DATA_POOL(int, HmiData520, 520);
PLIX_DATA_POOL(int, HmiData521, 521);
PLIX_DATA_POOL(int, HmiData522, 522);
PLIX_DATA_POOL(int, HmiData523, 523);
PLIX_DATA_POOL(int, HmiData524, 524);
PLIX_DATA_POOL(int, HmiData525, 525);
PLIX_DATA_POOL(int, HmiData526, 526);

}  // namespace
