#pragma once
// Screen "8017": the cargo-bed camera view. Its one-row view list selects
// the cargo-bed viewport; its cargo-lamp button shows and switches the cargo
// lamps, which also go on when a cargo viewport is entered (while
// cargoBedLampRestore holds) and off when it is left. Main loop.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "plix/screen/screen_base.h"
#include "screens/cameras/base/vpm_list.h"

namespace vz::csm {

class ics_camera_cargo_bed_view : public plix::ScreenBase {
public:
    static constexpr const char* kListName = "vpm_cargobed_view_list";
    // Entering a cargo viewport switches the lamps on (process-wide, true at
    // start); a press or the reported lamp state changes it.
    static bool cargoBedLampRestore;

    ics_camera_cargo_bed_view();
    ~ics_camera_cargo_bed_view() override;

    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;
    void onListRowElementEvent(const std::string& listName, int row, const std::string& elementId,
                               const std::string& eventName) override;

    const VPMList* list() const { return mList.get(); }

private:
    void refreshList();
    void followViewport();
    void updateButtonState();
    void pressCargoLamp();

    std::unique_ptr<VPMList, void (*)(VPMList*)> mList{nullptr, &DeleteVPMList};
    std::vector<std::uint16_t> mRowCodes;
};

}  // namespace vz::csm
