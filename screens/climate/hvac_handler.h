#pragma once
// The climate function handlers: a climate screen is made of one handler per
// climate function it shows. A handler turns the screen's events into
// climate requests (handleEvent, true when it took the event) and the
// climate indications into display values (updateDisp).
//
// Conventions every handler keeps:
// - a class may serve several HvacTypes; each operation checks `type` and
//   does nothing for a type it does not serve;
// - indications are read from their pools at each call, never kept;
// - display values are written only with set, so their listeners run only
//   on a change;
// - each class logs under its own tag;
// - requests go only through `requestHandler`.
//
// The handlers are nested in the climate screen base, whose screen part
// (handler registry, event routing) the climate screens add. Main thread only.

#include "screens/climate/hvac_request_handler.h"
#include "screens/climate/hvac_types.h"

namespace vz::csm {

class HvacScreenBase {
public:
    class HvacHandler {
    public:
        explicit HvacHandler(HvacType handlerType) : type(handlerType), requestHandler(handlerType) {}
        virtual ~HvacHandler() = default;
        HvacHandler(const HvacHandler&) = delete;
        HvacHandler& operator=(const HvacHandler&) = delete;

        virtual bool handleEvent(int eventId) = 0;
        virtual void updateDisp() = 0;

        const HvacType type;
        const HvacRequestHandler requestHandler;
    };

    class HvacTemperature;
    class HvacTempRear;
    class HvacFanSpeedControl;
    class HvacAirDirection;
    class HVACAirCondition;
    class HvacSeat;
    class HvacRecirculation;
    class HvacSync;
    class HvacAuto;
    class HvacDefrost;
    class HvacPower;
    class HvacRearControls;
};

}  // namespace vz::csm
