#pragma once
// The outlets start screen ("6113"): where the driver sets up the power
// outlets that run while the vehicle is off. It offers the timer switch, the
// hour picker (a list of the hours 1 to 24 between two blank end rows) and
// the keep-on button, shows the range reserve, sends the timer switch, the
// chosen time and the keep-on request, and turns the vehicle's outlet
// statuses into statechart events (fault snack bars, the peek-in or
// summary screen, vehicle moving). The generated screen of the same id
// shows the items it writes.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "plix/binding/bindable.h"
#include "plix/screen/screen_base.h"

namespace vz::csm {

class VirtualControlsList;

class ics_virtualcontrols_outlets_start_screen : public plix::ScreenBase {
public:
    ics_virtualcontrols_outlets_start_screen();
    ~ics_virtualcontrols_outlets_start_screen() override;

    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;
    // The hour row the picker settled on; the blank end rows count as the
    // nearest hour.
    void onListInitialRowIndexEvent(const std::string& listName, int rowIndex) override;
    // A tapped hour row chooses its hour, and the picker settles on it.
    void onListRowEvent(const std::string& listName, int row, const std::string& text) override;

    void toggleTime();
    // The hours the vehicle confirms; the same answer again (the page shown
    // anew) keeps the hours the driver chose since.
    void updateHoursFromResponse();
    void prepareScrollList();
    // The hour list as the display type lays it out (3 and 4: layouts of
    // their own, without a separator below the last hour).
    void buildHourList(int displayType);
    static void updateRange();
    static void updateRangePercent();
    static void startScreenSnackbars();
    static void enableTessarnButton();
    static void updateTessarn();
    static void updateScreen();
    static void onVehicleMove();

    // The row layout of the display types 3 and 4.
    static std::string getListRowLayout(bool defaultRow, bool withoutSeparator);

    // The time request: the minutes now, 0 with the DUD flag 12 ticks later.
    void sendAddTime(int minutes);
    void onAddTimeTimeOut(std::uint32_t tick);
    void ClearAddTime();
    bool addTimePending() const { return mAddTimeHandle != nullptr; }

    VirtualControlsList& list() { return *mList; }

private:
    void prepareLayoutRows();

    std::unique_ptr<VirtualControlsList> mList;
    std::uint32_t mAddTimeStartTick = 0;
    plix::Bindable<std::uint32_t>::Handle mAddTimeHandle = nullptr;
    // The confirmed time last taken into the hours, -1 before the first.
    int mTakenResponse = -1;
};

}  // namespace vz::csm
