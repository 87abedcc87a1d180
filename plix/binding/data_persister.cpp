#include "plix/binding/data_persister.h"

#include <future>

#include "app/log.h"

namespace plix {

FileBackedPersister::FileBackedPersister(const std::string& fileName, const char* logTag)
    : mFile(fileName), mLogTag(logTag) {}

std::string FileBackedPersister::get(const std::string& key) {
    std::lock_guard<std::mutex> lock(mMutex);
    auto it = mValues.find(key);
    return it == mValues.end() ? std::string() : it->second;
}

int FileBackedPersister::set(const std::string& key, const std::string& value) {
    if (!PersistantData::canStore(key) || !PersistantData::canStore(value)) {
        Logger(mLogTag).log("set refused: key or value holds ',', '=' or white space", key);
        return -1;
    }
    std::lock_guard<std::mutex> lock(mMutex);
    mValues[key] = value;
    return 0;
}

DataPersister::DataPersister(const std::string& fileName) : FileBackedPersister(fileName, "DataPersister") {
    std::lock_guard<std::mutex> lock(mMutex);
    const bool restored = mFile.restore(mValues);
    if (!restored) Logger("DataPersister").log(restored, "restore failed");
}

DataPersisterSlot::DataPersisterSlot(std::string defaultFileName) : mDefaultFileName(std::move(defaultFileName)) {}

void DataPersisterSlot::makeDefaultLocked() {
    if (mUsed) return;
    mUsed = true;
    mPersister = std::make_shared<DataPersister>(mDefaultFileName);
}

std::shared_ptr<IDataPersister> DataPersisterSlot::get() {
    std::lock_guard<std::mutex> lock(mMutex);
    makeDefaultLocked();
    return mPersister;
}

void DataPersisterSlot::set(std::shared_ptr<IDataPersister> persister) {
    std::shared_ptr<IDataPersister> previous;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        makeDefaultLocked();
        if (!persister) {
            Logger("SetDataPersister").log("ERROR: null persister ignored");
            return;
        }
        previous = std::move(mPersister);
        mPersister = std::move(persister);
    }
    // The previous store is released here, outside the lock.
}

namespace {

// Never destroyed, so worker threads still running at exit can keep using the
// installed store.
DataPersisterSlot& ProcessSlot() {
    static auto* slot = new DataPersisterSlot("bpd.dat");
    return *slot;
}

}  // namespace

std::shared_ptr<IDataPersister> GetDataPersister() { return ProcessSlot().get(); }

void SetDataPersister(std::shared_ptr<IDataPersister> persister) { ProcessSlot().set(std::move(persister)); }

ThreadLoop& GetPersistentBindableStorageLoop() {
    // Never destroyed: the start-up stops every thread loop before returning,
    // and tasks may still be posted while process-wide objects are destroyed.
    static ThreadLoop* loop = [] {
        auto* l = new ThreadLoop("PersistentBindableStorage");
        l->start(-1);
        // Hand the loop out only once its thread runs it, so that the thread's
        // own start-up is over by then (it happens during static
        // initialisation, before anything is logged).
        if (l->isStarted()) {
            std::promise<void> running;
            std::future<void> started = running.get_future();
            l->post([&running] { running.set_value(); });
            started.wait();
        }
        return l;
    }();
    return *loop;
}

StringData::StringData(std::uint32_t id) : Bindable<std::string>(), id(id) {
    if (id != 0) registry()[id] = this;
}

StringData::~StringData() {
    if (id == 0) return;
    auto& table = registry();
    auto it = table.find(id);
    if (it != table.end() && it->second == this) table.erase(it);
}

std::map<std::uint32_t, StringData*>& StringData::registry() {
    static auto* table = new std::map<std::uint32_t, StringData*>();
    return *table;
}

}  // namespace plix
