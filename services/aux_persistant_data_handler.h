#pragma once
// AuxPersistantDataHandler: the store of the six auxiliary switches. It keeps
// one record per switch (user name, icon, held, lightbar), in switch order,
// copied from the switches' data items whenever the edit screens change one;
// the switches screen copies the records back into the items once, when it
// is built. The records outlive the process in the file "PPSAuxSwitches" (in
// the working directory), one line per switch, written atomically after
// every update and read when the store is made; a file that does not hold
// exactly six good records is logged and ignored, so the switches keep their
// defaults. A name longer than the naming screen allows (kAuxMaxNameLength)
// is refused, read or written: the switch keeps no name of its own (logged).
// Temporary files that a killed write left beside the file are removed when
// it is read. A factory reset (FactoryResetEvent, handed to the main loop)
// deletes the file and gives every switch its defaults again. Main loop.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "plix/binding/bindable.h"

// The switches' data items, n = 1 to 6: the name the user gave switch n
// (empty for none), its icon (1 to 16), held (1: momentary, 0: latching)
// and lightbar (1: the light-bar request).
extern plix::Bindable<std::string> Data_VIRTUAL_CONTROLS_UPDATED_AUX1_NAME;
extern plix::Bindable<std::string> Data_VIRTUAL_CONTROLS_UPDATED_AUX2_NAME;
extern plix::Bindable<std::string> Data_VIRTUAL_CONTROLS_UPDATED_AUX3_NAME;
extern plix::Bindable<std::string> Data_VIRTUAL_CONTROLS_UPDATED_AUX4_NAME;
extern plix::Bindable<std::string> Data_VIRTUAL_CONTROLS_UPDATED_AUX5_NAME;
extern plix::Bindable<std::string> Data_VIRTUAL_CONTROLS_UPDATED_AUX6_NAME;
extern plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX1_ICON;
extern plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX2_ICON;
extern plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX3_ICON;
extern plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX4_ICON;
extern plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX5_ICON;
extern plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX6_ICON;
extern plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX1_HELD;
extern plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX2_HELD;
extern plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX3_HELD;
extern plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX4_HELD;
extern plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX5_HELD;
extern plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX6_HELD;
extern plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX1_LIGHTBAR;
extern plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX2_LIGHTBAR;
extern plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX3_LIGHTBAR;
extern plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX4_LIGHTBAR;
extern plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX5_LIGHTBAR;
extern plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX6_LIGHTBAR;

namespace vz::csm {

// The longest switch name, in the characters (UTF-16 code units) that the
// naming screen's keyboard counts.
constexpr std::size_t kAuxMaxNameLength = 16;

struct AuxSwitchInfo {
    std::string name;
    std::int32_t iconIndex = 0;
    std::int32_t held = 0;
    std::int32_t lightbar = 0;

    bool operator==(const AuxSwitchInfo& o) const {
        return name == o.name && iconIndex == o.iconIndex && held == o.held && lightbar == o.lightbar;
    }
};

// The data items of switch n (index n - 1).
struct AuxSwitchItems {
    plix::Bindable<std::string>* name;
    plix::Bindable<int>* icon;
    plix::Bindable<int>* held;
    plix::Bindable<int>* lightbar;
};
const std::array<AuxSwitchItems, 6>& AuxSwitches();

class AuxPersistantDataHandler {
public:
    explicit AuxPersistantDataHandler(std::string filePath = "PPSAuxSwitches");
    ~AuxPersistantDataHandler();
    AuxPersistantDataHandler(const AuxPersistantDataHandler&) = delete;
    AuxPersistantDataHandler& operator=(const AuxPersistantDataHandler&) = delete;

    // Always true: the switches screen restores from the records.
    bool hasStoredAuxInfo() const { return true; }
    // Rebuilds the six records from the switches' items and writes them to
    // the file; false (logged) when the file cannot be written.
    bool updateAuxReminder();

    // Deletes the file (kept in a copy first when it held what could not be
    // read; logged when it cannot be deleted), forgets the records and
    // gives the switches' items their defaults: no name of the user's, icon
    // 1, latching, no light bar.
    void factoryReset();

    const std::string& filePath() const { return mFilePath; }

    std::vector<AuxSwitchInfo> mAuxInfo;

private:
    // Reads the records; true when there is no file, an empty one, or all
    // six were taken as stored. A line that is not a record in every part
    // (a number that does not read, an icon outside 1 to 16, a name longer
    // than kAuxMaxNameLength or not text) is named with the file, the line
    // and what is wrong, and the switches keep their defaults: no record is
    // kept in part.
    bool restore();

    std::string mFilePath;
    // The factory reset's binding, and what lets its task find the store gone.
    plix::Bindable<bool>::Handle mFactoryResetHandle{};
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace vz::csm
