/*
 * Builds a climate screen's handlers from a list of function types and tears them down again.
 * enableHvacTypes looks each type up in a table of member functions; the matching one passes its
 * handler class, event ids and indications to enableHandler, which creates the handler, binds its
 * updateDisp and registers it. From then on indications drive the display through the bindings,
 * and handleEvent finds the handler of an event in eventHandlers. The maps and the binding
 * callbacks share ownership of each handler, so disableAll has to drop both.
 */
#include "screens/climate/hvac_screen_base.h"

#include "app/log.h"
#include "app/store/shared_bindables.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group4.h"
#include "screens/climate/hvac_handlers.h"
#include "screens/virtual_controls/base/event_action_handler.h"

namespace vz::csm {

namespace {

plix::Logger& HvacBaseLog() {
    static plix::Logger log("HvacScreenBase");
    return log;
}

using Base = HvacScreenBase;

// Types 4 and 18 share an operation, as do 7 and 20, so each operation is passed its type to tell
// them apart. The null entries end in the same log and skip as an unknown type.
std::map<HvacType, Base::EnableFunction> EnableFunctions() {
    return {
        {0, &Base::enableLeftTemperature},  {1, &Base::enableRightTemperature}, {2, &Base::enableLeftSeatControls},
        {3, &Base::enableRightSeatControls}, {4, &Base::enableFanSpeedControl}, {5, &Base::enableSync},
        {6, &Base::enablePower},             {7, &Base::enableDefrostControl},  {8, &Base::enableRecirculation},
        {9, &Base::enableAuto},              {10, &Base::enableAirDirection},   {11, &Base::enableAirCondition},
        {12, &Base::enableRearControls},     {13, nullptr},                     {14, nullptr},
        {15, nullptr},                       {16, nullptr},                     {17, &Base::enableRearTemperature},
        {18, &Base::enableFanSpeedControl},  {19, nullptr},                     {20, &Base::enableDefrostControl},
        {21, &Base::enableHvacTempRear},
    };
}

}  // namespace

HvacScreenBase::HvacScreenBase(const std::string& screenId)
    : plix::ScreenBase(screenId), enableFunctions(EnableFunctions()) {}

HvacScreenBase::~HvacScreenBase() = default;

void HvacScreenBase::enableHvacTypes(const std::vector<HvacType>& types) {
    HvacBaseLog().log("enableHvacTypes: SIZE", static_cast<int>(types.size()));
    for (HvacType type : types) {
        const auto found = enableFunctions.find(type);
        // An unknown type is skipped like one without an operation, so the
        // rest of the list is still enabled.
        if (found == enableFunctions.end() || found->second == nullptr) {
            HvacBaseLog().log("enableHvacTypes: Failed to enable type ", type);
            continue;
        }
        (this->*(found->second))(type);
    }
}

// The binding callbacks hold a shared pointer to their handler, so clearing the maps alone would
// leave bound handlers alive and still writing display values. A handler in the middle of
// handleEvent lives on until that call returns.
void HvacScreenBase::disableAll() {
    HvacBaseLog().log("disableAll");
    unbindAll();
    eventHandlers.clear();
    typeHandlers.clear();
}

void HvacScreenBase::handleEvent(int eventId) {
    HvacBaseLog().log("handleEvent: ", eventId);
    const auto found = eventHandlers.find(eventId);
    if (found != eventHandlers.end()) {
        // The map entry may go while the handler runs: keep it alive.
        const std::shared_ptr<HvacHandler> handler = found->second;
        // After this call `found` must not be used: if the handler led to disableAll, the map is
        // empty and the iterator dangles. A false result lets the event go on to the dispatcher
        // below, as if no handler were registered.
        const bool taken = handler->handleEvent(eventId);
        HvacBaseLog().log("handleEvent: EVT and Status", eventId, taken);
        if (taken) return;
    }
    EventActionHandler::handleEvent(static_cast<std::uint32_t>(eventId));
}

// The handlers whose display writes texts of the catalogue.
template <typename Handler>
constexpr bool kShowsCatalogueWords = false;
// These specialisations must stand before the enable operations, whose calls instantiate
// enableHandler and with it the value for each handler class. A new handler that shows catalogue
// text needs one too, or its words stay in the old language until another bound item changes.
template <>
constexpr bool kShowsCatalogueWords<HvacScreenBase::HvacTemperature> = true;
template <>
constexpr bool kShowsCatalogueWords<HvacScreenBase::HvacAirDirection> = true;
template <>
constexpr bool kShowsCatalogueWords<HvacScreenBase::HVACAirCondition> = true;

// For Sync (AtOnce, one item) flags starts at 1, the binding makes the immediate call and flags
// drops to 0, so the direct call is skipped. For the left temperature (AfterBinding, two items)
// flags stays 0 throughout, and the direct call follows both bindings.
template <typename Handler, typename... Items>
void HvacScreenBase::enableHandler(HvacType type, FirstDisplay first, std::initializer_list<int> eventIds,
                                   Items&... items) {
    const std::shared_ptr<HvacHandler> handler = std::make_shared<Handler>(type);
    typeHandlers[type] = handler;
    // The first binding makes the immediate call, so the handler shows its
    // state exactly once before any event.
    int flags = first == FirstDisplay::AtOnce ? 1 : 0;
    auto bindTo = [&](auto& item) {
        bind([handler] { handler->updateDisp(); }, flags, item);
        flags = 0;
    };
    (bindTo(items), ...);
    (void)bindTo;  // a handler may bind nothing
    // flags is still 1 here only when AtOnce was given no items, so that no binding made the
    // immediate call.
    if (flags != 0 || first == FirstDisplay::AfterBinding) handler->updateDisp();
    // A handler that shows catalogue words ("HI", "AUTO", "A/C") shows them
    // in each new display language.
    if constexpr (kShowsCatalogueWords<Handler>) bind([handler] { handler->updateDisp(); }, 0, DisplayLang);
    // An id registered twice goes to the later handler. The id lists below have no id in common,
    // and a new list has to keep that, or the earlier handler stops getting its event.
    for (int eventId : eventIds) eventHandlers[eventId] = handler;
}

void HvacScreenBase::enableLeftTemperature(HvacType type) {
    HvacBaseLog().log("enableLeftTemperature: ", type);
    if (type != hvac_type::LeftTemperature) return;
    enableHandler<HvacTemperature>(type, FirstDisplay::AfterBinding, {9406, 9407}, IndTmpStngStFL, IndTmpStngLvlFL);
}

void HvacScreenBase::enableRightTemperature(HvacType type) {
    HvacBaseLog().log("enableRightTemperature: ", type);
    if (type != hvac_type::RightTemperature) return;
    enableHandler<HvacTemperature>(type, FirstDisplay::AfterBinding, {9409, 9408}, IndTmpStngStFR, IndTmpStngLvlFR);
}

// The last four items are bound for the right seat too, so a change in one refreshes both seats
// where a screen shows both.
void HvacScreenBase::enableLeftSeatControls(HvacType type) {
    HvacBaseLog().log("enableLeftSeatControls: ", type);
    if (type != hvac_type::LeftSeat) return;
    enableHandler<HvacSeat>(type, FirstDisplay::AfterBinding,
                            {21235, 21288, 21261, 21262, 21263, 21264, 21270, 21376, 21377, 21378, 21379, 21384},
                            StHtdBkLvlLFSet, StHtdCushLvlLFSet, StVntdCoolCushLvlLFSet, StVntdCoolBkLvlLFSet,
                            VirtCtlHtdVntStSwFrtAval, FrtStHtdBkLvlAval, FrtStHtdCushBkLvlAval, FrtStVntCoolLvlAval);
}

void HvacScreenBase::enableRightSeatControls(HvacType type) {
    HvacBaseLog().log("enableRightSeatControls: ", type);
    if (type != hvac_type::RightSeat) return;
    enableHandler<HvacSeat>(type, FirstDisplay::AfterBinding,
                            {21236, 21289, 21266, 21267, 21268, 21269, 21265, 21380, 21381, 21382, 21383, 21385},
                            StHtdBkLvlRFSet, StHtdCushLvlRFSet, StVntdCoolBkLvlRFSet, StVntdCoolCushLvlRFSet,
                            VirtCtlHtdVntStSwFrtAval, FrtStHtdBkLvlAval, FrtStHtdCushBkLvlAval, FrtStVntCoolLvlAval);
}

void HvacScreenBase::enableFanSpeedControl(HvacType type) {
    HvacBaseLog().log("enableFanSpeedControl: ", type);
    if (type == hvac_type::FrontFan) {
        enableHandler<HvacFanSpeedControl>(type, FirstDisplay::AfterBinding, {9402, 9401}, IndBlwStngLvlFrt,
                                           IndBlwStngStFrt);
    } else if (type == hvac_type::RearFan) {
        // No event ids: the rear fan only displays, and its type has no entry in the request
        // tables either.
        enableHandler<HvacFanSpeedControl>(type, FirstDisplay::AfterBinding, {}, IndBlwStngStRr,
                                           HvacRearFanLevelState);
    }
}

void HvacScreenBase::enableSync(HvacType type) {
    HvacBaseLog().log("enableSync: ", type);
    if (type != hvac_type::Sync) return;
    enableHandler<HvacSync>(type, FirstDisplay::AtOnce, {9411}, IndSYNC_All);
}

void HvacScreenBase::enablePower(HvacType type) {
    HvacBaseLog().log("enablePower: ", type);
    if (type != hvac_type::Power) return;
    enableHandler<HvacPower>(type, FirstDisplay::AtOnce, {21320}, IndFrtHVAC_On);
}

// Front defrost is bound to IndAirDstFL, which also drives Auto and the air outlets, so one change
// there refreshes three handlers on a screen that has them all.
void HvacScreenBase::enableDefrostControl(HvacType type) {
    HvacBaseLog().log("enableDefrostControl: ", type);
    if (type == hvac_type::FrontDefrost) {
        enableHandler<HvacDefrost>(type, FirstDisplay::AtOnce, {21323}, IndAirDstFL);
    } else if (type == hvac_type::RearDefrost) {
        enableHandler<HvacDefrost>(type, FirstDisplay::AtOnce, {21324}, IndRrWndDfgStng);
    }
}

void HvacScreenBase::enableRecirculation(HvacType type) {
    HvacBaseLog().log("enableRecirculation: ", type);
    if (type != hvac_type::Recirculation) return;
    enableHandler<HvacRecirculation>(type, FirstDisplay::AtOnce, {9405}, IndRecircStng);
}

void HvacScreenBase::enableAuto(HvacType type) {
    HvacBaseLog().log("enableAuto: ", type);
    if (type != hvac_type::Auto) return;
    enableHandler<HvacAuto>(type, FirstDisplay::AfterBinding, {21321}, IndBlwStngStFrt, IndAirDstFL);
}

void HvacScreenBase::enableAirDirection(HvacType type) {
    HvacBaseLog().log("enableAirDirection: ", type);
    if (type != hvac_type::AirDirection) return;
    enableHandler<HvacAirDirection>(type, FirstDisplay::AtOnce, {21335, 21336, 21272, 21273, 21271}, IndAirDstFL);
}

void HvacScreenBase::enableAirCondition(HvacType type) {
    HvacBaseLog().log("enableAirCondition: ", type);
    if (type != hvac_type::AirCondition) return;
    enableHandler<HVACAirCondition>(type, FirstDisplay::AfterBinding, {9410}, IndHtgACSet, IndCompStng);
}

// Nothing is bound and no event is taken, so updateDisp runs once per show and not again until the
// type is enabled anew.
void HvacScreenBase::enableRearControls(HvacType type) {
    HvacBaseLog().log("enableRearControls: ", type);
    if (type != hvac_type::RearControls) return;
    enableHandler<HvacRearControls>(type, FirstDisplay::AfterBinding, {});
}

void HvacScreenBase::enableRearTemperature(HvacType type) {
    HvacBaseLog().log("enableRearTemperature: ", type);
    if (type != hvac_type::RearTemperature) return;
    enableHandler<HvacTemperature>(type, FirstDisplay::AfterBinding, {}, IndTmpStngStRL, IndTmpStngLvlRL);
}

// The measurement system is bound beside the temperature, so the text can change its unit even
// while the temperature stands still.
void HvacScreenBase::enableHvacTempRear(HvacType type) {
    HvacBaseLog().log("enableHvacTempRear: ", type);
    if (type != hvac_type::OutsideTemperature) return;
    enableHandler<HvacTempRear>(type, FirstDisplay::AfterBinding, {}, OATP_OtsAirTmpCrValAuth,
                                VCU_Internal_DispMeasSysExtnd);
}

}  // namespace vz::csm
