#pragma once
// The application's key/value store on "RtosHmiData.txt" in the working
// directory: restored when made, written only by save.

#include <atomic>
#include <map>
#include <mutex>
#include <string>

#include "app/persistant_data.h"
#include "plix/binding/data_persister.h"

namespace vz::csm {

class RtosDataPersister : public plix::FileBackedPersister {
public:
    // Restores the file; a stored "DisplayLang" is applied to the display
    // language on the main loop (a language the project does not serve is
    // served as language 0, as every such id is). One that is not a number
    // written whole is named, dropped and not applied. An empty file is an
    // empty store and says nothing.
    RtosDataPersister();
    ~RtosDataPersister() override = default;  // frees the pairs, never saves

    // Stores the value in memory (see FileBackedPersister::set) and marks the
    // store changed.
    int set(const std::string& key, const std::string& value) override;

    // Writes every pair to the file; false when the file could not be written.
    // A successful save clears the changed mark.
    bool save();

    // Why the last save failed ("RtosHmiData.txt cannot be written (No space
    // left on device)"); empty when it succeeded, when the store was reset
    // after it, or when none was made.
    std::string saveFailure();

    // Whether a value was stored since the last successful save or factory
    // reset (or since the store was restored).
    bool changedSinceSave() const { return mChanged.load(); }

    // Deletes the file and forgets the pairs held in memory, so that a later
    // save cannot bring them back. False when something in the file's place
    // could not be deleted (a missing file is a store already reset).
    bool factoryReset();

    // Logs the number of pairs and then each pair in key order.
    void dump();

    // The constructor's restore step.
    bool restore();

    static const std::string& FileName();

private:
    std::atomic<bool> mChanged{false};
    std::string mSaveFailure;  // guarded by mMutex
};

}  // namespace vz::csm
