#include "app/store/shared_bindables.h"

#include <memory>

#include "app/store/rtos_data_persister.h"

namespace {

// The application store is installed first, so that the display language
// below starts from the stored file. Both live in this one unit, which fixes
// the order.
const bool gApplicationStoreInstalled = [] {
    plix::SetDataPersister(std::make_shared<vz::csm::RtosDataPersister>());
    return true;
}();

}  // namespace

plix::PersistentBindable<plix::eLanguageType> DisplayLang("DisplayLang", plix::LANG_ENGLISH_NORTH_AMERICA);

plix::Bindable<unsigned short> DisplayBrightness(65535);

plix::Bindable<int> ApaBackgroundMode(0);

plix::Bindable<std::string> TimeOfDayText;

plix::Bindable<unsigned char> Data_VOLUME_KNOB_MAX_VOLUME_SCALE_INFO;
plix::Bindable<unsigned char> Data_VOLUME_KNOB_MINIMUM_VOLUME_CAP_INFO;
plix::Bindable<unsigned char> Data_VOLUME_KNOB_MAXIMUM_VOLUME_CAP_INFO;
plix::Bindable<unsigned char> Data_VOLUME_KNOB_CURRENT_VOLUME_INFO;
plix::Bindable<unsigned char> Data_VOLUME_KNOB_VOLUME_STATUS_INFO;

plix::Bindable<bool> ParkAssistDisplayFlag;
plix::Bindable<bool> UgdoFunctionEnabled;
plix::Bindable<int> RegionsSetting;
plix::Bindable<int> RightHandDriveLayout;

plix::Bindable<bool> OutletsVisibilityFlag(true);

plix::Bindable<susd_system_state_t> SusdSystemState;
plix::Bindable<susd_system_state_t> SusdPreviousSystemState;

plix::CString<20> HomeScrollWidgetName("6001_VC_HomeScroll");
