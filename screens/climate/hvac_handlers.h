#pragma once
// The climate function handlers of the climate screens, by function.

#include <map>
#include <string>
#include <utility>

#include "screens/climate/hvac_screen_base.h"

namespace vz::csm {

// Left (0), right (1) and rear (17) zone temperature.
class HvacScreenBase::HvacTemperature : public HvacScreenBase::HvacHandler {
public:
    explicit HvacTemperature(HvacType type);
    bool handleEvent(int eventId) override;
    void updateDisp() override;

    // The calibration "True_Manual_HVAC_System" is 1: the left level is a percentage.
    bool isTempResInPercent() const;
    void updateFrontLeftTemp();
    void decreaseLeft();
    void increaseLeft();
    void decreaseRight();
    void increaseRight();
    void requestLeftTemperature(int value);
    void requestRightTemperature(int value);

    const int step = 1;

private:
    std::map<int, void (HvacTemperature::*)()> eventCallbacks;
    std::map<std::pair<int, int>, int> percentBands;
};

// The outside-air temperature (21).
class HvacScreenBase::HvacTempRear : public HvacScreenBase::HvacHandler {
public:
    using HvacHandler::HvacHandler;
    bool handleEvent(int eventId) override;
    void updateDisp() override;
};

// The front (4) and rear (18) fan.
class HvacScreenBase::HvacFanSpeedControl : public HvacScreenBase::HvacHandler {
public:
    using HvacHandler::HvacHandler;
    bool handleEvent(int eventId) override;
    void updateDisp() override;
    void requestFrontFanSpeed(int level);
    void updateFrontFanSpeed();
};

// The front air outlets (10).
class HvacScreenBase::HvacAirDirection : public HvacScreenBase::HvacHandler {
public:
    explicit HvacAirDirection(HvacType type);
    bool handleEvent(int eventId) override;
    void updateDisp() override;
    bool handleFrontAirDirectionEvent(int eventId);
    // Requests the toggle's target for the current air distribution; false
    // (nothing sent) when the toggle has none.
    bool request(const std::map<int, int>& toggle, int current);
    int displayState(int value) const;

private:
    std::map<int, int> displayStates;
    std::map<int, int> ventToggle;
    std::map<int, int> floorToggle;
    std::map<int, int> windshieldToggle;
};

// The air conditioning (11).
class HvacScreenBase::HVACAirCondition : public HvacScreenBase::HvacHandler {
public:
    using HvacHandler::HvacHandler;
    bool handleEvent(int eventId) override;
    void updateDisp() override;
};

// The left (2) and right (3) front seat.
class HvacScreenBase::HvacSeat : public HvacScreenBase::HvacHandler {
public:
    using HvacHandler::HvacHandler;
    bool handleEvent(int eventId) override;
    void updateDisp() override;
    bool requestSeatLevels(int eventId);
    // The request levels (1 off to 4) after the button `eventId`; false for
    // an event that is no seat button.
    bool getSeatReqInfo(int eventId, int& backHeat, int& cushionHeat, int& backCool, int& cushionCool) const;
    void updateBottomBarLeftSeat();
    void updateBottomBarRightSeat();
    void updateFlyoutLeftSeat();
    void updateFlyoutRightSeat();

    bool available = false;
    bool heatBoth = false;
    bool coolBoth = false;
    bool heatLevelsEqual = false;
    bool coolLevelsEqual = false;
};

// Recirculation (8).
class HvacScreenBase::HvacRecirculation : public HvacScreenBase::HvacHandler {
public:
    using HvacHandler::HvacHandler;
    bool handleEvent(int eventId) override;
    void updateDisp() override;
};

// Sync (5): the right temperature follows the left.
class HvacScreenBase::HvacSync : public HvacScreenBase::HvacHandler {
public:
    using HvacHandler::HvacHandler;
    bool handleEvent(int eventId) override;
    void updateDisp() override;
    const int onState = 1;
    const int offState = 0;
};

// Auto (9).
class HvacScreenBase::HvacAuto : public HvacScreenBase::HvacHandler {
public:
    using HvacHandler::HvacHandler;
    bool handleEvent(int eventId) override;
    void updateDisp() override;
};

// Front (7) and rear (20) defrost.
class HvacScreenBase::HvacDefrost : public HvacScreenBase::HvacHandler {
public:
    using HvacHandler::HvacHandler;
    bool handleEvent(int eventId) override;
    void updateDisp() override;
};

// Climate power (6).
class HvacScreenBase::HvacPower : public HvacScreenBase::HvacHandler {
public:
    using HvacHandler::HvacHandler;
    bool handleEvent(int eventId) override;
    void updateDisp() override;
};

// Rear controls (12).
class HvacScreenBase::HvacRearControls : public HvacScreenBase::HvacHandler {
public:
    using HvacHandler::HvacHandler;
    bool handleEvent(int eventId) override;
    void updateDisp() override;
};

// The level followed by the degree sign.
std::string DegreesText(int level);
// The text of a zone temperature state: "--", the degrees, the catalogue's
// low-end or high-end text (current display language); "" for other states.
std::string TemperatureText(int state, int level);
// The outside-air temperature in the display's measurement system.
std::string OutsideTemperatureText();

}  // namespace vz::csm
