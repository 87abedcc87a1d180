#pragma once
// The outlets summary screen ("6116"), shown when the outlets' run with the
// vehicle off has ended: the energy used, how long the outlets were active,
// the range used, and a body text saying why the run ended. While shown it
// follows the four vehicle values of the run; the generated screen of the
// same id shows the items it writes.
//
// Main thread only.

#include <string>

#include "plix/screen/screen_base.h"

namespace vz::csm {

class ics_virtualcontrols_summary_screen : public plix::ScreenBase {
public:
    ics_virtualcontrols_summary_screen();

    void onScreenShow() override;
    void onScreenHide() override;
    // evG_PO_Back closes the outlets screens; every other id goes to the
    // statecharts unchanged.
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;

    static void updateSummary();
    static void updateSessionTime();
    static void updatePowerDischarge();
    static void updateRangeDischarge();
};

}  // namespace vz::csm
