#include "services/aux_persistant_data_handler.h"

#include <istream>
#include <sstream>

#include "app/atomic_file.h"
#include "app/event_loop.h"
#include "app/kept_copy.h"
#include "app/log.h"
#include "app/record_line.h"
#include "app/regular_file.h"
#include "app/store_file.h"
#include "app/text_util.h"
#include "vehicle/link/susd_data_items.h"

plix::Bindable<std::string> Data_VIRTUAL_CONTROLS_UPDATED_AUX1_NAME;
plix::Bindable<std::string> Data_VIRTUAL_CONTROLS_UPDATED_AUX2_NAME;
plix::Bindable<std::string> Data_VIRTUAL_CONTROLS_UPDATED_AUX3_NAME;
plix::Bindable<std::string> Data_VIRTUAL_CONTROLS_UPDATED_AUX4_NAME;
plix::Bindable<std::string> Data_VIRTUAL_CONTROLS_UPDATED_AUX5_NAME;
plix::Bindable<std::string> Data_VIRTUAL_CONTROLS_UPDATED_AUX6_NAME;
plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX1_ICON{1};
plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX2_ICON{1};
plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX3_ICON{1};
plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX4_ICON{1};
plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX5_ICON{1};
plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX6_ICON{1};
plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX1_HELD{0};
plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX2_HELD{0};
plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX3_HELD{0};
plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX4_HELD{0};
plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX5_HELD{0};
plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX6_HELD{0};
plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX1_LIGHTBAR{0};
plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX2_LIGHTBAR{0};
plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX3_LIGHTBAR{0};
plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX4_LIGHTBAR{0};
plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX5_LIGHTBAR{0};
plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX6_LIGHTBAR{0};

namespace vz::csm {

const std::array<AuxSwitchItems, 6>& AuxSwitches() {
    static const std::array<AuxSwitchItems, 6> items = {{
        {&Data_VIRTUAL_CONTROLS_UPDATED_AUX1_NAME, &Data_VIRTUAL_CONTROLS_AUX1_ICON, &Data_VIRTUAL_CONTROLS_AUX1_HELD,
         &Data_VIRTUAL_CONTROLS_AUX1_LIGHTBAR},
        {&Data_VIRTUAL_CONTROLS_UPDATED_AUX2_NAME, &Data_VIRTUAL_CONTROLS_AUX2_ICON, &Data_VIRTUAL_CONTROLS_AUX2_HELD,
         &Data_VIRTUAL_CONTROLS_AUX2_LIGHTBAR},
        {&Data_VIRTUAL_CONTROLS_UPDATED_AUX3_NAME, &Data_VIRTUAL_CONTROLS_AUX3_ICON, &Data_VIRTUAL_CONTROLS_AUX3_HELD,
         &Data_VIRTUAL_CONTROLS_AUX3_LIGHTBAR},
        {&Data_VIRTUAL_CONTROLS_UPDATED_AUX4_NAME, &Data_VIRTUAL_CONTROLS_AUX4_ICON, &Data_VIRTUAL_CONTROLS_AUX4_HELD,
         &Data_VIRTUAL_CONTROLS_AUX4_LIGHTBAR},
        {&Data_VIRTUAL_CONTROLS_UPDATED_AUX5_NAME, &Data_VIRTUAL_CONTROLS_AUX5_ICON, &Data_VIRTUAL_CONTROLS_AUX5_HELD,
         &Data_VIRTUAL_CONTROLS_AUX5_LIGHTBAR},
        {&Data_VIRTUAL_CONTROLS_UPDATED_AUX6_NAME, &Data_VIRTUAL_CONTROLS_AUX6_ICON, &Data_VIRTUAL_CONTROLS_AUX6_HELD,
         &Data_VIRTUAL_CONTROLS_AUX6_LIGHTBAR},
    }};
    return items;
}

namespace {

constexpr std::size_t kSwitchCount = 6;
// A record of the longest name takes fewer bytes (numbers, commas and at
// most three bytes a character); the rest of a longer line is never held.
constexpr std::size_t kKeptLineBytes = 256;

bool IsNameTooLong(const std::string& name) { return Utf16Length(name) > kAuxMaxNameLength; }

// One switch per line: "icon,held,lightbar,name"; the name is the rest of
// the line. Icons outside 1 to 16 are never stored.
const char* const kRecordNumbers[] = {"icon", "held", "lightbar"};
const RecordLineFormat kRecordFormat{kRecordNumbers, 3, kAuxMaxNameLength};

// What is wrong with the line as a record; empty for a record, in `out`.
std::string ParseRecord(const std::string& line, bool cut, AuxSwitchInfo& out) {
    std::int32_t numbers[3] = {};
    std::string name;
    std::string fault = ReadRecordLine(line, cut, kRecordFormat, numbers, name);
    if (!fault.empty()) return fault;
    if (numbers[0] < 1 || numbers[0] > 16) return "icon not 1 to 16";
    out = {std::move(name), numbers[0], numbers[1], numbers[2]};
    return std::string();
}

// Names never break a line of the file.
std::string FileSafeName(std::string name) {
    for (char& c : name)
        if (c == '\n' || c == '\r') c = ' ';
    return name;
}

}  // namespace

AuxPersistantDataHandler::AuxPersistantDataHandler(std::string filePath) : mFilePath(std::move(filePath)) {
    // The next update writes the six records as the switches hold them: a
    // file whose records were not all taken is kept in a copy first.
    if (restore())
        NoteReadWhole(mFilePath);
    else
        NoteNotReadWhole(mFilePath);
    // Raised on the start-up/shut-down service's thread; the items and the
    // file's writes belong to the main loop.
    std::weak_ptr<bool> alive = mAlive;
    mFactoryResetHandle = FactoryResetEvent.bind([this, alive] {
        plix::PostToMainLoop(
            [this, alive] {
                if (alive.lock()) factoryReset();
            },
            "AuxPersistantDataHandler::factoryReset");
    });
}

AuxPersistantDataHandler::~AuxPersistantDataHandler() {
    FactoryResetEvent.unbind(mFactoryResetHandle);
    mAlive.reset();
}

void AuxPersistantDataHandler::factoryReset() {
    const plix::Logger log("AuxPersistantDataHandler::factoryReset");
    std::string error;
    if (!RemoveStoreFile(mFilePath, log, &error))
        log.log(mFilePath + " cannot be deleted (" + error + "), it is left as it is");
    mAuxInfo.clear();
    for (const AuxSwitchItems& items : AuxSwitches()) {
        items.name->set(std::string());
        items.icon->set(1);
        items.held->set(0);
        items.lightbar->set(0);
    }
    log.log("the switches have their defaults again");
}

bool AuxPersistantDataHandler::restore() {
    const plix::Logger log("AuxPersistantDataHandler::restore");
    if (const int removed = RemoveStaleTempFiles(mFilePath)) log.log("stale temporary files removed", removed);
    FileRead state = FileRead::Ok;
    std::string error;
    const int fd = OpenRegularFile(mFilePath, &state, &error);
    if (fd < 0) {
        if (state == FileRead::Unreadable)
            log.log(mFilePath + " cannot be read (" + error + "), the switches keep their defaults");
        return state == FileRead::Missing;
    }
    FileReadBuffer buffer(fd);
    std::istream in(&buffer);
    std::vector<AuxSwitchInfo> records;
    std::uint64_t count = 0;  // records read, kept or not: only six are kept
    std::string line;
    bool cut = false;
    std::uint64_t lineNumber = 0;
    while (ReadLineCapped(in, line, kKeptLineBytes, &cut)) {
        ++lineNumber;
        if (!cut && !line.empty() && line.back() == '\r') line.pop_back();
        AuxSwitchInfo record;
        const std::string fault = ParseRecord(line, cut, record);
        if (!fault.empty()) {
            // The six switches are stored together: a record that does not
            // read leaves every switch as it is. White space alone is an
            // empty store, which says nothing.
            if (buffer.failed() || NothingStoredAt(mFilePath)) break;
            log.log(mFilePath + ": bad record (" + fault + "), stored switches ignored, line", lineNumber);
            return false;
        }
        if (++count > kSwitchCount) continue;
        records.push_back(std::move(record));
    }
    if (buffer.failed()) {
        log.log(mFilePath + " cannot be read (" + buffer.error() + "), the switches keep their defaults");
        return false;
    }
    // An empty file is an empty store and says nothing.
    if (count == 0 && NothingStoredAt(mFilePath)) return true;
    if (count != kSwitchCount) {
        log.log(mFilePath + ": stored switches ignored, records", count);
        return false;
    }
    mAuxInfo = std::move(records);
    return true;
}

bool AuxPersistantDataHandler::updateAuxReminder() {
    const plix::Logger log("AuxPersistantDataHandler::updateAuxReminder");
    mAuxInfo.clear();
    for (const AuxSwitchItems& items : AuxSwitches()) {
        std::string name = items.name->value();
        if (IsNameTooLong(name)) {
            log.log("name too long, refused, switch", mAuxInfo.size() + 1);
            name.clear();
        }
        mAuxInfo.push_back({std::move(name), items.icon->value(), items.held->value(), items.lightbar->value()});
    }
    log.log("updateAuxReminder");
    log.log("mAuxInfo", mAuxInfo.size());
    std::ostringstream out;
    for (const AuxSwitchInfo& info : mAuxInfo)
        out << info.iconIndex << ',' << info.held << ',' << info.lightbar << ',' << FileSafeName(info.name) << '\n';
    std::string error;
    if (WriteStoreFile(mFilePath, out.str(), log, &error) != StoreWrite::Written) {
        log.log("write failed", mFilePath, error);
        return false;
    }
    return true;
}

}  // namespace vz::csm
