// The shared memory of the camera-manager service's queue, as the receiver
// checks it before each use. The input changes a good queue (four slots of 8
// bytes, two messages waiting): its first two bytes set how much of the
// memory is mapped (up to 64 bytes more than the queue needs), the rest is
// laid over the queue's bytes from the start with exclusive or.
//
// What must hold: the check reads nothing outside the mapping; a queue it
// passes has sizes within its limits, the queue library's own send steps
// (the free slot placed by priority, its bytes) on a queue not full stay
// inside the mapping, and so do its receive steps (top message, its length
// and bytes, freeing it) for every waiting message, with lengths the queue
// allows.

#include <boost/interprocess/ipc/message_queue.hpp>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "vehicle/link/vpe_queue_memory.h"

namespace {

namespace bip = boost::interprocess;
using Header = bip::ipcdetail::mq_hdr_t<bip::offset_ptr<void>>;
using Segment = bip::ipcdetail::managed_open_or_create_impl<bip::shared_memory_object, 0, true, false>;

constexpr std::size_t kSlots = 4;
constexpr std::size_t kLargest = 8;

// A good queue as its creator leaves it, with two messages sent.
const std::vector<unsigned char>& GoodQueue() {
    static const std::vector<unsigned char> image = [] {
        const std::size_t size = Header::get_mem_size(kLargest, kSlots);
        alignas(16) static unsigned char memory[4096];
        if (size > sizeof memory) std::abort();
        const std::uint32_t ready = 2;
        std::memcpy(memory, &ready, sizeof ready);
        auto* header = new (memory + Segment::ManagedOpenOrCreateUserOffset) Header(kSlots, kLargest);
        for (std::int32_t i = 0; i < 2; ++i) {
            const std::int32_t message[2] = {1047, i};
            auto& slot = header->queue_free_msg(1);
            slot.priority = 1;
            slot.len = sizeof message;
            std::memcpy(slot.data(), message, sizeof message);
        }
        return std::vector<unsigned char>(memory, memory + size);
    }();
    return image;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<unsigned char>& good = GoodQueue();
    std::size_t mapped = good.size();
    if (size >= 2) mapped = (good.size() + 64) - (data[0] | data[1] << 8) % (good.size() + 65);
    // Its own heap block of exactly the mapped size, so a read past the
    // mapping is caught (16-byte aligned, as a mapping's start is).
    std::vector<unsigned char> memory(mapped, 0);
    // An empty mapping has no memory to copy into (its data() may be null).
    if (!memory.empty()) std::memcpy(memory.data(), good.data(), std::min(mapped, good.size()));
    for (std::size_t i = 2; i < size && i - 2 < mapped; ++i) memory[i - 2] ^= data[i];

    const vz::csm::VpeQueueCheck check = vz::csm::CheckVpeQueueMemory(memory.data(), memory.size());
    if (check.state != vz::csm::VpeQueueState::Sane) {
        if (check.why == nullptr || *check.why == '\0') std::abort();
        return 0;
    }
    if (check.maxMessage == 0 || check.maxMessage > vz::csm::kVpeQueueMaxMessageSize) std::abort();
    auto* header = reinterpret_cast<Header*>(memory.data() + Segment::ManagedOpenOrCreateUserOffset);
    if (header->m_cur_num_msg != check.waiting || header->m_max_msg_size != check.maxMessage) std::abort();
    if (!header->is_full()) {
        const unsigned priority = size >= 3 ? data[2] % 4 : 1;
        auto& slot = header->queue_free_msg(priority);
        slot.priority = priority;
        slot.len = check.maxMessage;
        std::memset(slot.data(), 0x5a, check.maxMessage);
    }
    std::vector<unsigned char> out(check.maxMessage);
    while (!header->is_empty()) {
        auto& top = header->top_msg();
        if (top.len > check.maxMessage) std::abort();
        std::memcpy(out.data(), top.data(), top.len);
        top.len = 0;
        top.priority = 0;
        header->free_top_msg();
    }
    return 0;
}
