/*
 * Holds one connection to the platform's thermal service for the whole process and offers it
 * through VCThermalWarning. The connection pointer is shared by all calls under one mutex:
 * initThermal creates it when it is null and opens it, readThermalEvent queries it, and
 * uninitThermal releases it and sets it back to null, so that a later start makes a new one.
 */
#include "vehicle/link/thermal_warning.h"

#include <mutex>

#include "app/log.h"
#include "platform/thermal_service.h"
#include "statechart/runtime/system_model.h"

namespace vz::csm {

namespace {

constexpr int kThermalEventRequest = 200;
constexpr std::int32_t kEvThermalWarningExit = 21413;  // evS_Thermal_Warning_Exit

std::mutex gConnectionMutex;
platform::thermal::Connection* gConnection = nullptr;

const plix::Logger& Log() {
    static const plix::Logger logger("VCThermalWarning");
    return logger;
}

}  // namespace

VCThermalWarning& VCThermalWarning::getInstance() {
    static VCThermalWarning instance;
    return instance;
}

int VCThermalWarning::initThermal() {
    Log().log("INIT THERMAL");
    std::lock_guard<std::mutex> lock(gConnectionMutex);
    // A second start reuses the open connection's object rather than leak it.
    if (gConnection == nullptr) gConnection = platform::thermal::create();
    return platform::thermal::open(gConnection);
}

int VCThermalWarning::readThermalEvent() {
    // Starts at -1 so that a query which leaves the level untouched still returns the value for no
    // event.
    int level = -1;
    int result = 0;
    {
        std::lock_guard<std::mutex> lock(gConnectionMutex);
        result = platform::thermal::eventResult(gConnection, kThermalEventRequest, &level);
    }
    if (result == 0) Log().log(result, "k_thermal_event_result failed");
    Log().log("THERMAL EVENT:", level);
    return level;
}

void VCThermalWarning::uninitThermal() {
    Log().log("UNINIT THERMAL");
    {
        std::lock_guard<std::mutex> lock(gConnectionMutex);
        if (gConnection != nullptr) {
            const int result = platform::thermal::updateThermalValue(gConnection);
            // Where the service's absence is normal the line says so.
            if (result == 0) {
                if (const char* absence = platform::thermal::Absence())
                    Log().log(result, "k_update_thermal_value failed", absence);
                else
                    Log().log(result, "k_update_thermal_value failed");
            }
            platform::thermal::release(gConnection);
            gConnection = nullptr;
        }
    }
    // Sent after the lock is let go, so a handler that calls back into this client does not block
    // on the mutex.
    GetSystemModel().sendEvent(kEvThermalWarningExit);
}

}  // namespace vz::csm
