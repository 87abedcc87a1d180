#pragma once
// The universal garage-door remotes: the module's action and antenna codes,
// the data items the remote screens and the LIN handler share, and the store
// of programmed remotes (at most eight, on the transmitter channels 1 to 8).
//
// The store keeps its table in the file "PPSRemotes" (in the working
// directory), written atomically after every change and read when the store
// is made. It has a lock of its own: the LIN handler, the factory reset and
// the screens reach it from their threads. Records are handed out as copies,
// so no caller can write into a record that another thread removes.
//
// Threads: the data items are set on the main loop only.

#include <bitset>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "plix/binding/bindable.h"

namespace vz::csm {

// What the remote module reports it has done (low four bits of byte 3 of
// its status frame).
enum UGDOActn : std::uint8_t {
    UGDOActn_Idle = 0,
    UGDOActn_Program_Channel = 1,
    UGDOActn_Program_Channel_Status = 2,
    UGDOActn_Actuate_Channel = 3,
    UGDOActn_Delete_Channel = 4,
    UGDOActn_Abort = 5,
    UGDOActn_Run_Selftest = 6,
    UGDOActn_ExctdActn_UR_Mode = 7,
    UGDOActn_ExctdActn_D_Mode = 8,
    UGDOActn_Stored_2_Way_Status_Recall = 9,
    UGDOActn_2_Way_Open = 10,
    UGDOActn_2_Way_Close = 11,
    UGDOActn_2_Way_Status_Request = 12,
    UGDOActn_2_Way_Sync_Status = 13,
    UGDOActn_Channel_Sync = 14,
    UGDOActn_Channel_Sync_Status = 15,
};

// The module's antenna status (low four bits of byte 4).
enum UGDOAntSts : std::uint8_t {
    UGDOAntSts_Idle = 0,
    UGDOAntSts_Transmitting_Rolling_Code = 1,
    UGDOAntSts_Transmitting_Fixed_Code = 2,
    UGDOAntSts_Programmed_Rolling_Code = 3,
    UGDOAntSts_Programmed_Fixed_Code = 4,
    UGDOAntSts_Wait = 5,
    UGDOAntSts_Programming = 6,
    UGDOAntSts_Programming_Timeout = 7,
    UGDOAntSts_Programming_Abort = 8,
    UGDOAntSts_Erased = 9,
    UGDOAntSts_Feature_Inhibit = 10,
    UGDOAntSts_UR_Mode = 11,
    UGDOAntSts_D_Mode = 12,
};

// Channel 15 in a command or a status frame means every channel.
constexpr std::uint8_t kUgdoAllChannels = 15;
constexpr std::size_t kUgdoMaxRemotes = 8;
// The longest remote name, in the characters (UTF-16 code units) that the
// naming screen's keyboard counts.
constexpr std::size_t kUgdoMaxNameLength = 40;

// The module's last status frame.
extern plix::Bindable<UGDOActn> LIN_EXECUTED_ACTION;
extern plix::Bindable<std::uint8_t> LIN_EXECUTED_CHANNEL_NUMBER;
extern plix::Bindable<UGDOAntSts> LIN_ANTENNA_STATUS;
// A stored remote is missing in the module; the screens clear it.
extern plix::Bindable<bool> Data_VIRTUALCONTROLS_UGDO_MISMATCH_CHECK;
// The remote the screens work on (a store index), -1 for none.
extern plix::Bindable<int> Data_VIRTUALCONTROLS_UGDO_SELECTED_INDEX;
// The channel the programming screens learn.
extern plix::Bindable<std::uint8_t> Data_VIRTUALCONTROLS_UGDO_TARGET_CHANNEL;
// The channel of the last deletion the module confirmed, 0 once it is applied.
extern plix::Bindable<std::uint8_t> Data_VIRTUALCONTROLS_UGDO_ERASED_CHANNEL;
// The channel of the last actuation request.
extern plix::Bindable<std::uint8_t> Data_VIRTUALCONTROLS_UGDO_ACTUATED_CHANNEL;
// The channel of the remote the screens act on (edit, actuate, delete).
extern plix::Bindable<std::uint8_t> Data_VIRTUALCONTROLS_UGDO_SELECTED_CHANNEL;
// Non-zero asks the remotes start screen to save the remote table.
extern plix::Bindable<int> Data_VIRTUALCONTROLS_UGDO_SAVE_REQUEST;
// The vehicle position could be stored in the selected remote.
extern plix::Bindable<bool> Data_VIRTUALCONTROLS_UGDO_LOCATION_AVAILABLE;
// True while a deletion the module confirmed is being applied.
extern plix::Bindable<bool> VIRTUALCONTROLS_UGDO_DELETE_IN_PROGRESS;

// One programmed remote. Positions are in milliarcseconds; 0 means none.
// The automatic options are the check boxes of the remote's "automatic
// opening and closing" page, kept as the person left them.
class RemoteInfo {
public:
    RemoteInfo() = default;
    RemoteInfo(std::string name, std::int32_t channel, std::int32_t latitude, std::int32_t longitude)
        : mName(std::move(name)), mChannel(channel), mLatitude(latitude), mLongitude(longitude) {}

    std::string getRemoteName() const { return mName; }
    void setRemoteName(std::string name) { mName = std::move(name); }
    std::int32_t getChannelNum() const { return mChannel; }
    std::int32_t getLatitude() const { return mLatitude; }
    void setLatitude(std::int32_t latitude) { mLatitude = latitude; }
    std::int32_t getLongitude() const { return mLongitude; }
    void setLongitude(std::int32_t longitude) { mLongitude = longitude; }
    bool getAutoOpen() const { return mAutoOpen; }
    bool getAutoClose() const { return mAutoClose; }
    void setAutoOptions(bool open, bool close) {
        mAutoOpen = open;
        mAutoClose = close;
    }

    bool operator==(const RemoteInfo& o) const {
        return mName == o.mName && mChannel == o.mChannel && mLatitude == o.mLatitude &&
               mLongitude == o.mLongitude && mAutoOpen == o.mAutoOpen && mAutoClose == o.mAutoClose;
    }

private:
    std::string mName;
    std::int32_t mChannel = 0;
    std::int32_t mLatitude = 0;
    std::int32_t mLongitude = 0;
    bool mAutoOpen = false;
    bool mAutoClose = false;
};

// A remote the front console reports as under geofencing.
struct GeofencedRemote {
    std::uint8_t channel = 0;
    std::string name;
    bool operator==(const GeofencedRemote& o) const { return channel == o.channel && name == o.name; }
};

class UGDOPersistantDataHandler {
public:
    // Reads the remotes file at `filePath` (relative paths follow the working
    // directory of each read and write).
    explicit UGDOPersistantDataHandler(std::string filePath = getRemotesFilePath());
    UGDOPersistantDataHandler(const UGDOPersistantDataHandler&) = delete;
    UGDOPersistantDataHandler& operator=(const UGDOPersistantDataHandler&) = delete;

    // Replaces the table with the file's records. A line that is not a
    // record in every part (a number that does not read, a channel outside
    // 1 to 8 or already taken, a name longer than kUgdoMaxNameLength or not
    // text) is dropped whole, never kept in part, and named with the file,
    // the line and what is wrong. Failures of one kind are logged as the
    // key/value stores log theirs: the first lines in full, then one line
    // with the count. False when the file holds a bad line; a missing or
    // empty file is an empty table and says nothing. Temporary files that a
    // killed write left beside the file are removed first.
    bool restore();

    // Appends a remote named "Remote <channel>" and saves the table. A
    // channel outside 1 to 8, or one in use, is logged and refused.
    bool addRemote(std::int32_t channel, std::int32_t longitude, std::int32_t latitude);
    // Deletes the record of a channel (1 to 8, else logged and nothing is
    // removed). When no record is left the file is removed, else the table
    // is saved.
    void deleteRemote(unsigned channel);
    // Deletes every record and removes the file.
    void deleteAllRemotes();

    std::size_t getRemoteCount() const;
    // A copy of every record, in table order.
    std::vector<RemoteInfo> getRemotes() const;
    // A copy of the record at the index; an empty record (channel 0) after
    // logging "RemotesInfo out of index" when there is none.
    RemoteInfo getRemoteInfo(std::uint8_t index) const;
    // Stores a position in the record at the index and saves the table;
    // false, and nothing changes, when there is no record there.
    bool setRemoteLocation(std::uint8_t index, std::int32_t latitude, std::int32_t longitude);
    // Renames the record at the index (the table only: the caller saves it);
    // false, and nothing changes, when there is no record there or the name
    // is longer than kUgdoMaxNameLength (logged).
    bool setRemoteName(std::uint8_t index, std::string name);
    // Keeps the automatic options of the record at the index and saves the
    // table; false, and nothing changes, when there is no record there.
    bool setRemoteAutoOptions(std::uint8_t index, bool open, bool close);
    // Writes the table to the file; true when it was written.
    bool updateAndSaveRemotesData();

    // The lowest channel 1 to 8 not in use; 0 when all eight are.
    std::uint8_t getFreeChannel() const;

    // The configured display range in feet (0: the 500-feet default), and
    // that range in metres.
    void setDisplayRangeFeet(unsigned feet);
    double getDisplayRange() const;

    // The remotes under geofencing, as the HMI data server last reported
    // them. The position readers give channel 0 and an empty name for a
    // position at or past the count.
    void setGeofencedRemotes(std::vector<GeofencedRemote> remotes);
    void clearGeofencedRemotes();
    std::vector<GeofencedRemote> getGeofencedRemotes() const;
    std::uint8_t getGeofencedRemote(const std::uint8_t& position) const;
    std::string getGeofencedRemoteName(const std::uint8_t& position) const;
    std::size_t getGeofencedRemoteCount() const;

    const std::string& filePath() const { return mFilePath; }
    static const std::string& getRemotesFilePath();

private:
    bool saveLocked() const;
    // A file read with records the table could not take is kept in a copy
    // before it is first written anew or removed (app/kept_copy.h), and is
    // left as it is when no copy can be kept.
    void removeFileLocked(const char* failureText) const;

    mutable std::mutex mMutex;
    std::bitset<16> mChannelsInUse;
    std::vector<RemoteInfo> mRemotes;
    unsigned mDisplayRangeFeet = 0;
    std::vector<GeofencedRemote> mGeofencedRemotes;
    const std::string mFilePath;
};

// The process-wide store, made (and its file read) on first use.
UGDOPersistantDataHandler& GetUniversalRemoteStore();

// Whether the vehicle position can be stored in a remote: positioning mode
// 0, 1 or 3 to 6, both coordinates non-zero and an estimated error of 0 to 15.
bool IsUgdoPositionUsable();

}  // namespace vz::csm
