/*
 * Shows the time of day as text, once when the screen appears and then at every twelfth tick. Each
 * update reads the clock and the format file again, so a changed setting shows without a restart.
 */
#include "services/time_display.h"

#include <sstream>
#include <utility>

#include "app/event_loop.h"
#include "app/regular_file.h"
#include "app/store/shared_bindables.h"
#include "hmi/controller/hmi_data.h"

namespace vz::csm {

namespace {

constexpr int kTicksPerUpdate = 12;

}  // namespace

ics_time_display::ics_time_display(std::string formatFile, std::function<std::time_t()> clock)
    : plix::BindableScreenLogic("9011"), mFormatFile(std::move(formatFile)), mClock(std::move(clock)) {
    if (!mClock) mClock = [] { return std::time(nullptr); };
}

std::string ics_time_display::FormatTime(std::time_t time, bool twentyFourHour) {
    std::tm local{};
    localtime_r(&time, &local);
    char text[16] = {};
    std::strftime(text, sizeof text, twentyFourHour ? "%H:%M" : "%I:%M", &local);
    std::string result(text);
    // "09:05" becomes "9:05", while "12:30" and the 24-hour form stay as they are. Midnight reads
    // 12:00 in the 12-hour form.
    if (!twentyFourHour && result.size() > 1 && result[0] == '0') result.erase(0, 1);
    return result;
}

void ics_time_display::onScreenShow() {
    mTicks = 0;
    update();
    bind([this] { tick(); }, 0, Data_TICK_20MS_INT);
}

void ics_time_display::tick() {
    if (++mTicks % kTicksPerUpdate == 0) update();
}

void ics_time_display::update() {
    std::string text = FormatTime(mClock(), twentyFourHour());
    // The task owns its text and does not use this object, so it can run after the display is
    // gone.
    plix::PostToMainLoop([text = std::move(text)] { TimeOfDayText.set(text); });
}

bool ics_time_display::twentyFourHour() const {
    // Read at every update: a folder or a FIFO in the file's place reads as
    // no file, never waited on.
    std::string content;
    if (ReadRegularFile(mFormatFile, content) != FileRead::Ok) return false;
    std::istringstream file(content);
    std::string word;
    // Only the first word counts, and it must be exactly "true"; an empty file or "TRUE" gives the
    // 12-hour form.
    return static_cast<bool>(file >> word) && word == "true";
}

}  // namespace vz::csm
