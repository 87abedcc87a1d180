/*
 * Keeps the table of garage-door remotes in memory and in a text file, along with the display
 * range and a list of geofenced remotes that are held in memory only. The constructor fills the
 * table through restore; later changes are made under mMutex, and saveLocked writes the whole
 * table anew. mChannelsInUse mirrors the channels in mRemotes, so both have to change together.
 * Callers address a remote by its index in the table or by its channel, which are different
 * numbers. A deletion is passed on to the distance monitor, which goes by index.
 */
#include "vehicle/link/ugdo_remote_store.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <istream>
#include <sstream>

#include "app/atomic_file.h"
#include "app/kept_copy.h"
#include "app/log.h"
#include "app/persistant_data.h"
#include "app/record_line.h"
#include "app/regular_file.h"
#include "app/repeat_log.h"
#include "app/store_file.h"
#include "app/text_util.h"
#include "plix/binding/pools/pools_group3.h"
#include "vehicle/link/ugdo_distance_monitor.h"

namespace vz::csm {

plix::Bindable<UGDOActn> LIN_EXECUTED_ACTION{UGDOActn_Idle};
// The channel items start at 0, which IsChannel refuses, so none of them names a remote at first.
plix::Bindable<std::uint8_t> LIN_EXECUTED_CHANNEL_NUMBER{0};
plix::Bindable<UGDOAntSts> LIN_ANTENNA_STATUS{UGDOAntSts_Idle};
plix::Bindable<bool> Data_VIRTUALCONTROLS_UGDO_MISMATCH_CHECK{false};
plix::Bindable<int> Data_VIRTUALCONTROLS_UGDO_SELECTED_INDEX{-1};
plix::Bindable<std::uint8_t> Data_VIRTUALCONTROLS_UGDO_TARGET_CHANNEL{0};
plix::Bindable<std::uint8_t> Data_VIRTUALCONTROLS_UGDO_ERASED_CHANNEL{0};
plix::Bindable<std::uint8_t> Data_VIRTUALCONTROLS_UGDO_ACTUATED_CHANNEL{0};
plix::Bindable<std::uint8_t> Data_VIRTUALCONTROLS_UGDO_SELECTED_CHANNEL{0};
plix::Bindable<int> Data_VIRTUALCONTROLS_UGDO_SAVE_REQUEST{0};
plix::Bindable<bool> Data_VIRTUALCONTROLS_UGDO_LOCATION_AVAILABLE{false};
// Read by the distance monitor in every pass; while it is true the monitor empties its in-range
// list and measures nothing.
plix::Bindable<bool> VIRTUALCONTROLS_UGDO_DELETE_IN_PROGRESS{false};

namespace {

const plix::Logger& StoreLog() {
    static const plix::Logger logger("UGDOPersistantDataHandler");
    return logger;
}

// A record of the longest name takes fewer bytes (numbers, commas and at
// most three bytes a character); the rest of a longer line is never held.
constexpr std::size_t kKeptLineBytes = 512;

// Channel 3 gets "Remote 3"; addRemote uses it until setRemoteName gives another name.
std::string DefaultName(std::int32_t channel) { return "Remote " + std::to_string(channel); }

// Counts UTF-16 units, not bytes, so an accented letter that takes two bytes in UTF-8 counts once.
bool IsNameTooLong(const std::string& name) { return Utf16Length(name) > kUgdoMaxNameLength; }

// Failures of one kind during one read: the first lines, then a count.
plix::RepeatLog FoldedLog() {
    return plix::RepeatLog(StoreLog(), std::chrono::hours(24 * 365), PersistantData::kLoggedFailures);
}

std::string AbsolutePath(const std::string& path) {
    std::error_code ignored;
    // This overload reports failure through the error code and returns an empty path instead of
    // throwing; the path is then used as it was given.
    const std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
    return absolute.empty() ? path : absolute.lexically_normal().string();
}

bool IsChannel(std::int64_t channel) { return channel >= 1 && channel <= static_cast<std::int64_t>(kUgdoMaxRemotes); }

// The whole text has to be a number in range: "12a", " 5", "+5" and "2147483648" are all refused,
// while "-7" is read.
bool ParseInt(const std::string& text, std::int32_t& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, out);
    return error == std::errc() && end == last && !text.empty();
}

// One record per line: "channel,latitude,longitude,name"; the name is the
// rest of the line. A line that does not read whole is no remote: a remote
// kept from a part of a line would be one that noise made.
const char* const kRecordNumbers[] = {"channel", "latitude", "longitude"};
// The order of the names is that of the numbers in ParseRecord and of the fields saveLocked
// writes, so the three have to change together.
const RecordLineFormat kRecordFormat{kRecordNumbers, 3, kUgdoMaxNameLength};

// What is wrong with the line as a record; empty for a record, in `out`.
std::string ParseRecord(const std::string& line, bool cut, RemoteInfo& out) {
    std::int32_t numbers[3] = {};
    std::string name;
    std::string fault = ReadRecordLine(line, cut, kRecordFormat, numbers, name);
    if (!fault.empty()) return fault;
    if (!IsChannel(numbers[0])) return "channel not 1 to 8";
    out = RemoteInfo(std::move(name), numbers[0], numbers[1], numbers[2]);
    return std::string();
}

// A remote's automatic options follow its record on a line of their own,
// "auto,channel,open,close" (0 or 1 each), written only when one is set; a
// record line never starts with a letter.
constexpr char kAutoOptionsKey[] = "auto,";

// Searching backwards from position 0 compares the start of the line only, not the rest of it.
bool IsAutoOptionsLine(const std::string& line) { return line.rfind(kAutoOptionsKey, 0) == 0; }

// The channel and the two options of an options line; false when it does
// not read as one.
bool ParseAutoOptions(const std::string& line, std::int32_t& channel, bool& open, bool& close) {
    // For "auto,3,1,0" the rest is "3,1,0" with commas at 1 and 3, giving channel 3, open on,
    // close off. A further comma ends up in the last field, where ParseInt refuses it.
    const std::string rest = line.substr(sizeof(kAutoOptionsKey) - 1);
    const std::size_t first = rest.find(',');
    const std::size_t second = first == std::string::npos ? first : rest.find(',', first + 1);
    if (second == std::string::npos) return false;
    std::int32_t openValue = 0, closeValue = 0;
    if (!ParseInt(rest.substr(0, first), channel) || !ParseInt(rest.substr(first + 1, second - first - 1), openValue) ||
        !ParseInt(rest.substr(second + 1), closeValue))
        return false;
    if (!IsChannel(channel) || (openValue != 0 && openValue != 1) || (closeValue != 0 && closeValue != 1)) return false;
    // The options are set only after all checks, so a refused line leaves both as the caller had
    // them.
    open = openValue == 1;
    close = closeValue == 1;
    return true;
}

// Names never break a line of the file.
std::string FileSafeName(const std::string& name) {
    std::string safe = name;
    for (char& c : safe)
        if (c == '\n' || c == '\r') c = ' ';
    return safe;
}

}  // namespace

UGDOPersistantDataHandler::UGDOPersistantDataHandler(std::string filePath) : mFilePath(std::move(filePath)) {
    restore();
}

const std::string& UGDOPersistantDataHandler::getRemotesFilePath() {
    static const std::string path = "PPSRemotes";
    return path;
}

// Builds the table anew from the file. True means that everything in the file was taken, or that
// there was no file; false means that something was dropped or the file could not be read.
bool UGDOPersistantDataHandler::restore() {
    std::lock_guard<std::mutex> lock(mMutex);
    mRemotes.clear();
    mChannelsInUse.reset();
    if (const int removed = RemoveStaleTempFiles(mFilePath))
        StoreLog().log("restore: stale temporary files removed", removed);
    FileRead state = FileRead::Ok;
    std::string error;
    const int fd = OpenRegularFile(mFilePath, &state, &error);
    if (fd < 0) {
        // A missing file is the normal state of an empty table, since deleting the last remote
        // removes the file.
        if (state == FileRead::Missing) {
            NoteReadWhole(mFilePath);
            return true;
        }
        // Its next write or removal keeps it beside it first.
        NoteNotReadWhole(mFilePath);
        StoreLog().log("restore: " + mFilePath + " cannot be read (" + error + "), the table starts without remotes");
        return false;
    }
    FileReadBuffer buffer(fd);
    std::istream in(&buffer);
    // Each line names the file: a program may keep stores of this name in
    // more than one folder.
    const std::string where = "restore: " + AbsolutePath(mFilePath) + ": ";
    plix::RepeatLog badRecords = FoldedLog();
    plix::RepeatLog takenChannels = FoldedLog();
    plix::RepeatLog badOptions = FoldedLog();
    bool clean = true;
    std::string line;
    bool cut = false;
    std::uint64_t lineNumber = 0;
    while (ReadLineCapped(in, line, kKeptLineBytes, &cut)) {
        ++lineNumber;
        // Takes off the carriage return of a line ending. The last byte of a cut line is not the
        // end of the line, so it is left alone.
        if (!cut && !line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (IsAutoOptionsLine(line)) {
            // The options of a remote read before them.
            std::int32_t channel = 0;
            bool open = false, close = false;
            RemoteInfo* owner = nullptr;
            if (!cut && ParseAutoOptions(line, channel, open, close))
                for (RemoteInfo& remote : mRemotes)
                    if (remote.getChannelNum() == channel) owner = &remote;
            // An options line counts only when a remote with its channel was read earlier, which
            // is why saveLocked writes it straight after the record.
            if (owner == nullptr) {
                badOptions.log(where + "bad automatic options dropped, line", lineNumber);
                clean = false;
            } else {
                owner->setAutoOptions(open, close);
            }
            continue;
        }
        RemoteInfo record;
        const std::string fault = ParseRecord(line, cut, record);
        if (!fault.empty()) {
            // The kind of fault goes with the first lines; the count folds
            // every bad record of the read.
            badRecords.log(where + "bad record dropped (" + fault + "), line", lineNumber);
            clean = false;
        } else if (mChannelsInUse.test(record.getChannelNum())) {
            takenChannels.log(where + "channel already stored, record dropped, line", lineNumber);
            clean = false;
        } else {
            mChannelsInUse.set(record.getChannelNum());
            mRemotes.push_back(std::move(record));
        }
    }
    // Flushed ahead of the test for a read error, so that the folded counts are logged on either
    // way out.
    badRecords.flush();
    takenChannels.flush();
    badOptions.flush();
    if (buffer.failed()) {
        // Half a table is not what was stored: none of it is used, and the
        // file is kept in a copy before it is written anew.
        mRemotes.clear();
        mChannelsInUse.reset();
        NoteNotReadWhole(mFilePath);
        StoreLog().log("restore: " + mFilePath + " cannot be read (" + buffer.error() +
                       "), the table starts without remotes");
        return false;
    }
    // The next write puts the table as it was read in the file's place:
    // what it could not take is kept in a copy of the file first.
    if (!clean)
        NoteNotReadWhole(mFilePath);
    else
        NoteReadWhole(mFilePath);
    return clean;
}

// Longitude comes before latitude here, unlike in setRemoteLocation and in the file. False means
// either that the channel is invalid or taken, or that the write failed; in the latter case the
// remote stays in the table.
bool UGDOPersistantDataHandler::addRemote(std::int32_t channel, std::int32_t longitude, std::int32_t latitude) {
    std::lock_guard<std::mutex> lock(mMutex);
    // The range test has to come first, so that the bit set is asked only about channels 1 to 8.
    if (!IsChannel(channel) || mChannelsInUse.test(channel)) {
        StoreLog().log("addRemote: channel not free", channel);
        return false;
    }
    mChannelsInUse.set(channel);
    mRemotes.emplace_back(DefaultName(channel), channel, latitude, longitude);
    return saveLocked();
}

void UGDOPersistantDataHandler::deleteRemote(unsigned channel) {
    // Kept beyond the locked block so that the monitor is told after mMutex is released; it takes
    // its own lock, and neither lock is then held while waiting for the other.
    int deletedAt = -1;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (!IsChannel(channel)) {
            StoreLog().log("channel Number out of range", channel);
        } else {
            for (auto it = mRemotes.begin(); it != mRemotes.end(); ++it) {
                if (it->getChannelNum() != static_cast<std::int32_t>(channel)) continue;
                mChannelsInUse.reset(channel);
                deletedAt = static_cast<int>(it - mRemotes.begin());
                mRemotes.erase(it);
                break;
            }
        }
        // An empty table is stored as no file at all, which restore reads as a table without
        // remotes.
        if (mRemotes.empty()) {
            mChannelsInUse.reset();
            removeFileLocked("deleteRemote:Delete Remotes failed");
        } else {
            saveLocked();
        }
    }
    // The distance monitor's list names table positions: later ones moved down.
    if (deletedAt >= 0) UGDOVehicleDistanceMonitor::instance().onRemoteDeleted(static_cast<std::uint8_t>(deletedAt));
}

void UGDOPersistantDataHandler::deleteAllRemotes() {
    std::lock_guard<std::mutex> lock(mMutex);
    mRemotes.clear();
    mChannelsInUse.reset();
    removeFileLocked("deleteAllRemotes:Delete All Remotes failed");
}

std::size_t UGDOPersistantDataHandler::getRemoteCount() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mRemotes.size();
}

// Returns a copy, so the caller can go through it without the lock while the table changes.
std::vector<RemoteInfo> UGDOPersistantDataHandler::getRemotes() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mRemotes;
}

// The index is a place in the table, not a channel. Beyond the end the caller gets a default-built
// RemoteInfo.
RemoteInfo UGDOPersistantDataHandler::getRemoteInfo(std::uint8_t index) const {
    std::lock_guard<std::mutex> lock(mMutex);
    if (index >= mRemotes.size()) {
        StoreLog().log("RemotesInfo out of index", index);
        return RemoteInfo();
    }
    return mRemotes[index];
}

// The result tells only whether the index exists; a failed write is logged by saveLocked and the
// new position stays in memory.
bool UGDOPersistantDataHandler::setRemoteLocation(std::uint8_t index, std::int32_t latitude, std::int32_t longitude) {
    std::lock_guard<std::mutex> lock(mMutex);
    if (index >= mRemotes.size()) {
        StoreLog().log("RemotesInfo out of index", index);
        return false;
    }
    mRemotes[index].setLatitude(latitude);
    mRemotes[index].setLongitude(longitude);
    saveLocked();
    return true;
}

bool UGDOPersistantDataHandler::setRemoteName(std::uint8_t index, std::string name) {
    std::lock_guard<std::mutex> lock(mMutex);
    if (index >= mRemotes.size()) {
        StoreLog().log("RemotesInfo out of index", index);
        return false;
    }
    if (IsNameTooLong(name)) {
        StoreLog().log("setRemoteName: name too long, refused, characters", Utf16Length(name));
        return false;
    }
    // Changes the name in memory only. It reaches the file with the next save, for instance
    // through updateAndSaveRemotesData.
    mRemotes[index].setRemoteName(std::move(name));
    return true;
}

bool UGDOPersistantDataHandler::setRemoteAutoOptions(std::uint8_t index, bool open, bool close) {
    std::lock_guard<std::mutex> lock(mMutex);
    if (index >= mRemotes.size()) {
        StoreLog().log("RemotesInfo out of index", index);
        return false;
    }
    mRemotes[index].setAutoOptions(open, close);
    saveLocked();
    return true;
}

bool UGDOPersistantDataHandler::updateAndSaveRemotesData() {
    std::lock_guard<std::mutex> lock(mMutex);
    return saveLocked();
}

// Gives the lowest free channel: with 1, 2 and 4 in use it is 3. The result 0 means that the table
// is full. The channel is not reserved; addRemote tests it again.
std::uint8_t UGDOPersistantDataHandler::getFreeChannel() const {
    std::lock_guard<std::mutex> lock(mMutex);
    for (std::uint8_t channel = 1; channel <= kUgdoMaxRemotes; ++channel)
        if (!mChannelsInUse.test(channel)) return channel;
    return 0;
}

void UGDOPersistantDataHandler::setDisplayRangeFeet(unsigned feet) {
    std::lock_guard<std::mutex> lock(mMutex);
    // Kept as configured, in feet; getDisplayRange converts it at each call and turns 0 into the
    // default of 500 feet.
    mDisplayRangeFeet = feet;
}

double UGDOPersistantDataHandler::getDisplayRange() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return UgdoDisplayRangeMetres(mDisplayRangeFeet);
}

// Replaces the whole list, so positions obtained from an earlier list may then mean other remotes.
void UGDOPersistantDataHandler::setGeofencedRemotes(std::vector<GeofencedRemote> remotes) {
    std::lock_guard<std::mutex> lock(mMutex);
    mGeofencedRemotes = std::move(remotes);
}

void UGDOPersistantDataHandler::clearGeofencedRemotes() {
    std::lock_guard<std::mutex> lock(mMutex);
    mGeofencedRemotes.clear();
}

std::vector<GeofencedRemote> UGDOPersistantDataHandler::getGeofencedRemotes() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mGeofencedRemotes;
}

// Returns 0 beyond the end of the list, which cannot be mistaken for a stored remote because their
// channels start at 1.
std::uint8_t UGDOPersistantDataHandler::getGeofencedRemote(const std::uint8_t& position) const {
    std::lock_guard<std::mutex> lock(mMutex);
    return position < mGeofencedRemotes.size() ? mGeofencedRemotes[position].channel : 0;
}

std::string UGDOPersistantDataHandler::getGeofencedRemoteName(const std::uint8_t& position) const {
    std::lock_guard<std::mutex> lock(mMutex);
    return position < mGeofencedRemotes.size() ? mGeofencedRemotes[position].name : std::string();
}

std::size_t UGDOPersistantDataHandler::getGeofencedRemoteCount() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mGeofencedRemotes.size();
}

// The caller must hold mMutex. A remote on channel 2 that only opens automatically takes two
// lines, its record and "auto,2,1,0"; with neither option set it takes the record alone, and
// restore then leaves the options at their defaults.
bool UGDOPersistantDataHandler::saveLocked() const {
    std::ostringstream out;
    for (const RemoteInfo& remote : mRemotes) {
        out << remote.getChannelNum() << ',' << remote.getLatitude() << ',' << remote.getLongitude() << ','
            << FileSafeName(remote.getRemoteName()) << '\n';
        if (remote.getAutoOpen() || remote.getAutoClose())
            out << kAutoOptionsKey << remote.getChannelNum() << ',' << (remote.getAutoOpen() ? 1 : 0) << ','
                << (remote.getAutoClose() ? 1 : 0) << '\n';
    }
    std::string error;
    // Any outcome but Written counts as a failure. The table in memory is kept, so the next save
    // tries again with all of it.
    if (WriteStoreFile(mFilePath, out.str(), StoreLog(), &error) != StoreWrite::Written) {
        StoreLog().log("updateAndSaveRemotesData: write failed", mFilePath, error);
        return false;
    }
    return true;
}

// The caller must hold mMutex. A failed removal is only logged, under the text that names the
// calling operation, and the table in memory stays empty.
void UGDOPersistantDataHandler::removeFileLocked(const char* failureText) const {
    std::string error;
    if (!RemoveStoreFile(mFilePath, StoreLog(), &error)) StoreLog().log(failureText, mFilePath, error);
}

UGDOPersistantDataHandler& GetUniversalRemoteStore() {
    // Built at the first call, which therefore also reads the file.
    static UGDOPersistantDataHandler store;
    return store;
}

// Accepts the same values as UGDOVehicleDistanceMonitor::isLocationValid, where modes 0 to 6
// without 2 are written differently; change both together. An error estimate that is not a number
// fails both comparisons and makes the position unusable.
bool IsUgdoPositionUsable() {
    const int mode = GPSQM_PPSMode.value();
    const float error = GPSQM_PPS2DAbsPstnErrEst.value();
    return (mode == 0 || mode == 1 || (mode >= 3 && mode <= 6)) && GPSC_PPSLat.value() != 0 &&
           GPSC_PPSLong.value() != 0 && error >= 0.0f && error <= 15.0f;
}

}  // namespace vz::csm
