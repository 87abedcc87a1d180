#pragma once
// The park-assist drawers: the park drawer ("7001", with its exit-park tab),
// the exit-park drawer ("7002") and the park selection drawer ("7030"). Each
// offers the four park options; a press sends the park-type request and the
// next screen follows from the module's status. The drawers keep the screen
// state (or the option states) in step with the side request items, move the
// rotary focus over their stops and keep their focus members between
// showings. Main loop only.

#include "screens/park_assist/apa_screen_logic.h"
#include "services/hmi_services.h"

namespace vz::csm {

class ics_apa_park_drawer : public ApaScreenLogic {
public:
    // The configuration is the HMI services' (fixed once they are built).
    ics_apa_park_drawer();
    explicit ics_apa_park_drawer(const ApaConfig& config);
    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;

    // The focus step with the exit tab counted only while its request is 2.
    void stepDrawerFocus(int eventId);
    // The exit tab is shown while its request is not 0, outside variant 1.
    bool exitTabShown() const;
    // The knob's turn: the focus goes to the next stop as they stand on the
    // drawer (the four options from the left, the tab to the exit-park
    // drawer while it shows, the exit button while it shows) or back, round
    // at the ends; from no focus to the first option.
    void turnDrawerFocus(bool clockwise);

private:
    ApaConfig mConfig;
};

class ics_apa_exit_park_drawer : public ApaScreenLogic {
public:
    ics_apa_exit_park_drawer();
    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;

    // The perpendicular park requests that also mark the front camera as
    // wanted when they were sent.
    static void SendPerpLeftExitRequest();
    static void SendPerpRightExitRequest();
};

class ics_apa_park_selection_drawer : public ApaScreenLogic {
public:
    ics_apa_park_selection_drawer();
    explicit ics_apa_park_selection_drawer(const ApaConfig& config);
    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;

    // The event of the screen that the last status names; variant 3 takes
    // the remote-park space-found screens.
    void ParkSelectionEventFromStatus() const;

private:
    ApaConfig mConfig;
};

// The screen state from the right side's request item (5 when it is 1,
// else 7) and from the left side's (6 when it is 1, else 8).
void ApplyRightScreenStateRule();
void ApplyLeftScreenStateRule();

}  // namespace vz::csm
