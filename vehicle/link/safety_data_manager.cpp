#include "vehicle/link/safety_data_manager.h"

#include "app/log.h"
#include "app/repeat_log.h"
#include "vehicle/display_data/dynamic_data.h"
#include "vehicle/display_data/function_register.h"

namespace {

const plix::Logger& Log() {
    static const plix::Logger logger("SafetyDataManager");
    return logger;
}

// The channel delivers a record twice a second for as long as the program
// runs: each record's line is written once per run, its repeats counted.
plix::RepeatLog& RecordLog() {
    static plix::RepeatLog* log = new plix::RepeatLog(Log());
    return *log;
}

constexpr std::int32_t kSafetyGroup = 214;
constexpr std::uint8_t kSafetyIconSignal = 1;

}  // namespace

SafetyDataManager::~SafetyDataManager() {
    // The channel goes first: no delivery reaches the renderer once it is gone.
    mChannel.reset();
}

void SafetyDataManager::init(int x, int y, int channelId, const std::string& firstImage,
                             const std::string& secondImage, int displayIndex) {
    std::lock_guard<std::mutex> lock(mMutex);
    if (mInitialised.load()) {
        Log().log("Init called already..");
        return;
    }
    RecordLog().reset();
    mRenderer.init(x, y, firstImage, secondImage, displayIndex);
    mChannel = std::make_unique<SafeOdiChannel>(&SafetyDataManager::onSafeData, channelId, "AsmChannel");
    mInitialised.exchange(true);
}

void SafetyDataManager::unInit() {
    std::lock_guard<std::mutex> lock(mMutex);
    if (!mInitialised.load()) return;
    mRenderer.unInit();
    mChannel.reset();
    mInitialised.exchange(false);
}

std::uint8_t SafetyDataManager::onSafeData(const std::uint8_t* data, std::uint16_t length) {
    if (data == nullptr || length == 0) return 255;
    // The lead byte is not read.
    const odi::DynamicData record =
        odi::DynamicData::fromSafeRecord(data + 1, static_cast<std::uint16_t>(length - 1));
    RecordLog().logRecurring("Recieved safe data : ", record.groupId, record.signalIndex, record.value);
    if (record.groupId == kSafetyGroup && record.signalIndex == kSafetyIconSignal)
        plix::FunctionRegister::getInstance().dispatch(kSafetyGroup, kSafetyIconSignal, record);
    else
        Log().log("Recieved invalid safe data..");
    return 0;
}

SafetyDataManager& GetSafetyDataManager() {
    static SafetyDataManager manager;
    return manager;
}

void InitSafetyIconImages() {
    GetSafetyDataManager().init(1, 1, 100, "Animations/Img_rec_01.bmp", "Animations/Img_rec_02.bmp", 2);
}

void UnInitSafetyIconImages() { GetSafetyDataManager().unInit(); }
