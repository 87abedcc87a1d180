#pragma once
// Two small operations that screen logic of several subsystems shares: the
// percentage text and the reaction to the outlets control.

#include <cstdint>
#include <functional>
#include <string>

#include "plix/binding/bindable.h"

// The value in decimal, or "--" above 100.
std::string ValueOrDashes(std::uint32_t value);

// Raises the statechart event that fits the vehicle's state: 27866 while the
// vehicle moves (internal pool 4983 not 0); 21293 or 21294 for the outlets
// power-off status (internal pool 6694) 2 or 3; 21291 in the system states RUN
// and PROPULSION, then hides the outlets widget (visibility flag false);
// 27866 otherwise. Runs on the main loop, where the flag's screen binds it.
void HandleOutletsAction();

// What the outlets action reads and raises beyond the internal pools lives in
// higher layers; start-up connects them once:
//   SetOutletsActionSources(SusdSystemState, OutletsVisibilityFlag);  (InstallEventActionHandler)
//   SetOutletsActionEventHandler([](int id) { EventActionHandler::handleEvent(id); });
// Until both are connected the action logs "not connected, no event raised"
// and raises nothing.
void SetOutletsActionEventHandler(std::function<void(int)> raiseEvent);
void SetOutletsActionSystemState(std::function<int()> systemState, plix::Bindable<bool>* visibilityFlag);

template <typename SystemState>
void SetOutletsActionSources(const plix::Bindable<SystemState>& systemState, plix::Bindable<bool>& visibilityFlag) {
    SetOutletsActionSystemState([&systemState]() { return static_cast<int>(systemState.value()); },
                                &visibilityFlag);
}
