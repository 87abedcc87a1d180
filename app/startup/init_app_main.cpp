#include "app/startup/init_app_main.h"

#include <iostream>
#include <memory>

#include "app/log.h"
#include "app/startup/dev_simulator_setup.h"
#include "app/store/rtos_data_persister.h"
#include "app/store/shared_bindables.h"
#include "app/thread_loop.h"
#include "plix/binding/pool_actions.h"
#include "simulator/dev_simulation.h"

namespace {

void InitAppCore() {
    std::cout << "Starting:" << "Talvo" << std::endl;
    plix::SetLogApplicationName("TalvoMain");
    plix::SetLogSink(&StdoutLogSink);
    // A second application store, restored from the file again, replaces the
    // one made during static initialisation (released without saving).
    plix::SetDataPersister(std::make_shared<vz::csm::RtosDataPersister>());
}

}  // namespace

extern "C" int InitAppMain(int argc, char* argv[], void* rhmiLoader) {
    (void)argc;
    (void)argv;
    (void)rhmiLoader;
    InitAppCore();
    // Calibration reads show on the simulator window from the first one on.
    plix::InstallCalibrationReadReport();
    SetupDevSimulator(argc, argv);
    // The outlets action of the Android side reads the system state and the
    // outlets visibility flag.
    SetOutletsActionSources(SusdSystemState, OutletsVisibilityFlag);
    // Every thread loop is stopped before returning, so no worker thread is
    // left touching process-wide objects while they are destroyed.
    plix::ThreadLoop::StopAll();
    std::cout << "Stopping:" << "Talvo" << std::endl;
    FlushLogSink();
    return 0;
}
