#include "services/aux_persistant_data_handler.h"

#include "app/log.h"

plix::Bindable<std::string> Data_VIRTUAL_CONTROLS_UPDATED_AUX1_NAME;
plix::Bindable<std::string> Data_VIRTUAL_CONTROLS_UPDATED_AUX2_NAME;
plix::Bindable<std::string> Data_VIRTUAL_CONTROLS_UPDATED_AUX3_NAME;
plix::Bindable<std::string> Data_VIRTUAL_CONTROLS_UPDATED_AUX4_NAME;
plix::Bindable<std::string> Data_VIRTUAL_CONTROLS_UPDATED_AUX5_NAME;
plix::Bindable<std::string> Data_VIRTUAL_CONTROLS_UPDATED_AUX6_NAME;
plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX1_ICON{1};
plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX2_ICON{1};
plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX3_ICON{1};
plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX4_ICON{1};
plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX5_ICON{1};
plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX6_ICON{1};
plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX1_HELD{0};
plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX2_HELD{0};
plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX3_HELD{0};
plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX4_HELD{0};
plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX5_HELD{0};
plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX6_HELD{0};
plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX1_LIGHTBAR{0};
plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX2_LIGHTBAR{0};
plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX3_LIGHTBAR{0};
plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX4_LIGHTBAR{0};
plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX5_LIGHTBAR{0};
plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX6_LIGHTBAR{0};

namespace vz::csm {

const std::array<AuxSwitchItems, 6>& AuxSwitches() {
    static const std::array<AuxSwitchItems, 6> items = {{
        {&Data_VIRTUAL_CONTROLS_UPDATED_AUX1_NAME, &Data_VIRTUAL_CONTROLS_AUX1_ICON, &Data_VIRTUAL_CONTROLS_AUX1_HELD,
         &Data_VIRTUAL_CONTROLS_AUX1_LIGHTBAR},
        {&Data_VIRTUAL_CONTROLS_UPDATED_AUX2_NAME, &Data_VIRTUAL_CONTROLS_AUX2_ICON, &Data_VIRTUAL_CONTROLS_AUX2_HELD,
         &Data_VIRTUAL_CONTROLS_AUX2_LIGHTBAR},
        {&Data_VIRTUAL_CONTROLS_UPDATED_AUX3_NAME, &Data_VIRTUAL_CONTROLS_AUX3_ICON, &Data_VIRTUAL_CONTROLS_AUX3_HELD,
         &Data_VIRTUAL_CONTROLS_AUX3_LIGHTBAR},
        {&Data_VIRTUAL_CONTROLS_UPDATED_AUX4_NAME, &Data_VIRTUAL_CONTROLS_AUX4_ICON, &Data_VIRTUAL_CONTROLS_AUX4_HELD,
         &Data_VIRTUAL_CONTROLS_AUX4_LIGHTBAR},
        {&Data_VIRTUAL_CONTROLS_UPDATED_AUX5_NAME, &Data_VIRTUAL_CONTROLS_AUX5_ICON, &Data_VIRTUAL_CONTROLS_AUX5_HELD,
         &Data_VIRTUAL_CONTROLS_AUX5_LIGHTBAR},
        {&Data_VIRTUAL_CONTROLS_UPDATED_AUX6_NAME, &Data_VIRTUAL_CONTROLS_AUX6_ICON, &Data_VIRTUAL_CONTROLS_AUX6_HELD,
         &Data_VIRTUAL_CONTROLS_AUX6_LIGHTBAR},
    }};
    return items;
}

bool AuxPersistantDataHandler::updateAuxReminder() {
    mAuxInfo.clear();
    for (const AuxSwitchItems& items : AuxSwitches())
        mAuxInfo.push_back({items.name->value(), items.icon->value(), items.held->value(), items.lightbar->value()});
    const plix::Logger log("AuxPersistantDataHandler::updateAuxReminder");
    log.log("updateAuxReminder");
    log.log("mAuxInfo", mAuxInfo.size());
    return true;
}

}  // namespace vz::csm
