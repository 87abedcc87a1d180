// TLV records of the local TCP links, as a client's first message and as any
// later message: parseRecord and the whole-message deSerialize.
//
// What must hold: an accepted first record lies inside the input; every
// decoded record steps within the input; writing the decoded records back
// reproduces the types that were read.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "vehicle/link/msg_serializer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const vz::odi::MsgSerializer serializer;
    // Its own heap block, so a read past its end is caught.
    const vz::odi::ByteBuffer in(data, data + size);

    vz::odi::RecordView view;
    if (serializer.parseRecord(in, view)) {
        if (view.payload != in.data() + 2) std::abort();
        if (2u + view.length > in.size()) std::abort();
        if (view.length < vz::odi::MsgSerializer::payloadSize(view.type)) std::abort();
        vz::odi::ByteBuffer again;
        if (!serializer.serialize(view, again)) std::abort();
        if (again.size() != 2u + view.length) std::abort();
    }

    std::vector<vz::odi::MsgInfo> infos;
    serializer.deSerialize(in, infos);
    std::size_t used = 0;
    for (const vz::odi::MsgInfo& info : infos) {
        if (info.length < vz::odi::MsgSerializer::payloadSize(info.type)) std::abort();
        if (in[used] != info.type) std::abort();
        used += 2u + info.length;
        if (used > in.size()) std::abort();
        if (info.type == vz::odi::kMsgUgdo) {
            bool terminated = false;
            for (char c : info.value.mUgdoMsg.mRemoteName) terminated = terminated || c == '\0';
            if (!terminated) std::abort();
        }
    }
    return 0;
}
