// Status frames of the garage-door remote module as the LIN channel delivers
// them to the channel handler, with four remotes stored, one selected and a
// validation walk running. The input is a run of frames, each a length byte
// and that many bytes (short ones included).
//
// What must hold: nothing reads past a frame; a frame that is read sets the
// module items to its nibbles; the store never holds more than eight remotes
// and the remote count follows it once a deletion is applied.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/event_loop.h"
#include "fuzz/length_prefixed_messages.h"
#include "fuzz/run_folder.h"
#include "hmi/channels/rtos_handler.h"
#include "vehicle/link/susd_data_items.h"
#include "vehicle/link/ugdo_remote_store.h"

namespace {

void Drain() {
    // A confirmed deletion posts its follow-up from the frame's own job.
    for (int i = 0; i < 2; ++i) {
        plix::StopMainLoop(false);
        plix::RunMainLoop(0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vz::csm;
    static const bool ready = [] {
        // The store's file goes to the run's own folder.
        if (::chdir(talvo::fuzz::RunFolder("talvo_lin_fuzz").c_str()) != 0) std::abort();
        return true;
    }();
    (void)ready;

    UGDOPersistantDataHandler& store = GetUniversalRemoteStore();
    if (store.getRemoteCount() != 4) {  // only after a deletion: each change writes the file
        store.deleteAllRemotes();
        for (int channel : {2, 4, 6, 8}) store.addRemote(channel, 0, 0);
    }
    UgdoRemoteCount.set(4);
    Data_VIRTUALCONTROLS_UGDO_SELECTED_INDEX.set(1);
    Data_VIRTUALCONTROLS_UGDO_MISMATCH_CHECK.set(false);
    RtosHandler::startLinChannel();
    RtosHandler::ValidateAllProgrammedRemotes();
    Drain();

    talvo::fuzz::ForEachLengthPrefixedMessage(data, size, [&store](const std::vector<std::uint8_t>& frame) {
        const int result = RtosHandler::handleLinMessage(frame.empty() ? nullptr : frame.data(),
                                                         static_cast<std::uint16_t>(frame.size()));
        if (result != (frame.empty() ? 0 : 1)) std::abort();
        Drain();
        if (frame.size() >= 6 && (frame[2] & 0xBC) == 0) {
            if (LIN_EXECUTED_ACTION.value() != (frame[3] & 0x0F) || LIN_EXECUTED_CHANNEL_NUMBER.value() != frame[3] >> 4 ||
                LIN_ANTENNA_STATUS.value() != (frame[4] & 0x0F))
                std::abort();
        }
        if (store.getRemoteCount() > kUgdoMaxRemotes) std::abort();
        if (Data_VIRTUALCONTROLS_UGDO_SELECTED_INDEX.value() == -1 && UgdoRemoteCount.value() != store.getRemoteCount())
            std::abort();
    });
    return 0;
}
