#pragma once
// The base of every hand-written climate screen, and the climate function
// handlers it is made of.
//
// A climate screen is made of one handler per climate function it shows. A
// handler turns the screen's events into climate requests (handleEvent, true
// when it took the event) and the climate indications into display values
// (updateDisp).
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
// The screen part: while the screen is shown (enableHvacTypes at show,
// disableAll at hide) it holds the handlers of its function list, each
// registered under its type and under every event id it takes, with its
// updateDisp bound to the indications it shows. handleEvent routes an event
// to its handler; what no handler takes goes to the event-action dispatcher.
// Concrete screens supply onScreenShow, onScreenHide and onEvent.
//
// Main thread only.

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "plix/screen/screen_base.h"
#include "screens/climate/hvac_request_handler.h"
#include "screens/climate/hvac_types.h"

namespace vz::csm {

class HvacScreenBase : public plix::ScreenBase {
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

    explicit HvacScreenBase(const std::string& screenId);
    ~HvacScreenBase() override;

    // Creates and binds the handlers of the listed types, in list order. A
    // type without an enable operation (13 to 16, 19, or one outside 0 to
    // 21) is logged and skipped.
    void enableHvacTypes(const std::vector<HvacType>& types);
    // Undoes every binding of the screen logic and destroys every handler.
    void disableAll();
    // To the handler registered for the id; what it does not take (or an id
    // without a handler) goes to the event-action dispatcher.
    void handleEvent(int eventId);

    // The enable operations, reached through enableFunctions. Each serves the
    // types of its row and only logs for any other.
    void enableLeftTemperature(HvacType type);
    void enableRightTemperature(HvacType type);
    void enableLeftSeatControls(HvacType type);
    void enableRightSeatControls(HvacType type);
    void enableFanSpeedControl(HvacType type);
    void enableSync(HvacType type);
    void enablePower(HvacType type);
    void enableDefrostControl(HvacType type);
    void enableRecirculation(HvacType type);
    void enableAuto(HvacType type);
    void enableAirDirection(HvacType type);
    void enableAirCondition(HvacType type);
    void enableRearControls(HvacType type);
    void enableRearTemperature(HvacType type);
    void enableHvacTempRear(HvacType type);

    using EnableFunction = void (HvacScreenBase::*)(HvacType);
    // Types 0 to 21; the entries of 13 to 16 and 19 hold no operation.
    const std::map<HvacType, EnableFunction> enableFunctions;
    std::map<std::int32_t, std::shared_ptr<HvacHandler>> eventHandlers;
    std::map<HvacType, std::shared_ptr<HvacHandler>> typeHandlers;

private:
    // When the handler shows its state first: during the bindings (every
    // item bound with the immediate call) or once after them.
    enum class FirstDisplay { AtOnce, AfterBinding };

    // Creates the handler of `type`, binds its updateDisp to the items and
    // registers it under its type and the event ids.
    template <typename Handler, typename... Items>
    void enableHandler(HvacType type, FirstDisplay first, std::initializer_list<int> eventIds, Items&... items);
};

}  // namespace vz::csm
