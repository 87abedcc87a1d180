// The garage-door remotes file as the remote store reads it when it is made:
// the whole input is the file.
//
// What must hold: the store keeps at most eight remotes, each on its own
// channel from 1 to 8 and with a name no longer than the naming screen
// allows that is text (well-formed UTF-8 without control characters), and a
// file it reads back without complaint is read the same way twice.

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/text_util.h"
#include "fuzz/run_folder.h"
#include "vehicle/link/ugdo_remote_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string file = talvo::fuzz::RunFolder("talvo_remotes_fuzz") + "/PPSRemotes";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    static vz::csm::UGDOPersistantDataHandler store(file);
    const bool clean = store.restore();

    const std::size_t count = store.getRemoteCount();
    if (count > vz::csm::kUgdoMaxRemotes) std::abort();
    std::bitset<16> channels;
    for (std::size_t i = 0; i < count; ++i) {
        const vz::csm::RemoteInfo record = store.getRemoteInfo(static_cast<std::uint8_t>(i));
        const int channel = record.getChannelNum();
        if (channel < 1 || channel > 8 || channels.test(channel)) std::abort();
        const std::string name = record.getRemoteName();
        if (Utf16Length(name) > vz::csm::kUgdoMaxNameLength) std::abort();
        if (FirstByteNotText(name.data(), name.size()) >= 0) std::abort();
        for (const char c : name)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
        channels.set(channel);
    }
    if (clean && store.restore() != clean) std::abort();
    if (store.getRemoteCount() != count) std::abort();
    return 0;
}
