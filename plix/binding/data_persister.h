#pragma once
// The process-wide key/value store slot, the framework's default store on
// "bpd.dat", the thread loop that writes persisted values, and text values
// that can be found by a numeric id.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "app/persistant_data.h"
#include "app/thread_loop.h"
#include "plix/binding/bindable.h"

namespace plix {

// A key/value store of texts. Reads and writes work on memory.
class IDataPersister {
public:
    virtual ~IDataPersister() = default;
    // The value stored under the key, "" when absent.
    virtual std::string get(const std::string& key) = 0;
    // Stores the value under the key. Texts holding ",", "=" or white space
    // would break the file format and are refused: 0 stored, -1 refused.
    virtual int set(const std::string& key, const std::string& value) = 0;
};

// A store held in memory, beside the key/value file it is restored from and
// saved to: get and set work on memory under the store's mutex, and set
// refuses texts that would break the file format, logging the refusal under
// the store's log tag.
class FileBackedPersister : public IDataPersister {
public:
    std::string get(const std::string& key) override;
    int set(const std::string& key, const std::string& value) override;

protected:
    FileBackedPersister(const std::string& fileName, const char* logTag);

    std::mutex mMutex;
    PersistantData mFile;
    std::map<std::string, std::string> mValues;

private:
    const char* const mLogTag;
};

// The framework's default store: restores its file once, never writes it.
class DataPersister : public FileBackedPersister {
public:
    explicit DataPersister(const std::string& fileName);
};

// A slot holding one store, read and replaced under a lock. Its first use
// (get or set) creates the default store on the slot's default file.
class DataPersisterSlot {
public:
    explicit DataPersisterSlot(std::string defaultFileName);

    std::shared_ptr<IDataPersister> get();
    // Installs the store, releasing the previous one. A null store is refused.
    void set(std::shared_ptr<IDataPersister> persister);

private:
    void makeDefaultLocked();

    std::mutex mMutex;
    const std::string mDefaultFileName;
    bool mUsed = false;
    std::shared_ptr<IDataPersister> mPersister;
};

// The process-wide store slot, whose default store is on "bpd.dat". A copy of
// the installed store is handed out, so it stays valid while another thread
// replaces it.
std::shared_ptr<IDataPersister> GetDataPersister();
void SetDataPersister(std::shared_ptr<IDataPersister> persister);

// The thread loop "PersistentBindableStorage", made and started on first use.
ThreadLoop& GetPersistentBindableStorageLoop();

// A text value with a numeric id; an id other than 0 enters it in the table.
class StringData : public Bindable<std::string> {
public:
    explicit StringData(std::uint32_t id);
    // Withdraws its own entry, so the table never points at a destroyed object.
    ~StringData() override;

    // Id to object; entries are made by constructors only, during start-up.
    static std::map<std::uint32_t, StringData*>& registry();

    const std::uint32_t id;
};

}  // namespace plix
