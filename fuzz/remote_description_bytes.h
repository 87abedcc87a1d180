#pragma once
// Remote screen descriptions built from fuzz input, shared by the targets
// that take them.
//
// Input: bytes 0-1 (little-endian) choose the buffer size, from the first
// size the target gives to 4095 bytes above it; the rest are patches laid over a zeroed buffer of that
// size, each a 3-byte offset (taken modulo the size), a length byte and that
// many bytes. The counts and texts the client controls are thus reachable
// without inputs of 190 kB.

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "widgets/factory/remote_screen.h"

namespace talvo::fuzz {

// Room for every size a target asks for.
constexpr std::size_t kLargestDescription = vz_widgets::kRemoteScreenDescriptionMinSize + 512 + 4096;

// The description of the input, at least `first` bytes, in one buffer for every run (a fresh one of
// 190 kB costs more than the work on it); the bytes past this run's length
// are poisoned, so reads past its end are caught. Its length goes to
// `length`; null when the input is shorter than the size choice.
inline const std::uint8_t* RemoteDescription(const std::uint8_t* data, std::size_t size, std::size_t first,
                                             std::size_t& length) {
    if (size < 2 || first + 4096 > kLargestDescription) return nullptr;
    const std::size_t span = (std::size_t(data[0]) | std::size_t(data[1]) << 8) % 4096;
    length = first + span;
    static std::vector<std::uint8_t> storage(kLargestDescription);
    ASAN_UNPOISON_MEMORY_REGION(storage.data(), storage.size());
    std::memset(storage.data(), 0, length);
    ASAN_POISON_MEMORY_REGION(storage.data() + length, storage.size() - length);
    std::uint8_t* const buffer = storage.data();
    std::size_t at = 2;
    while (at + 4 <= size) {
        const std::size_t offset =
            (std::size_t(data[at]) | std::size_t(data[at + 1]) << 8 | std::size_t(data[at + 2]) << 16) % length;
        const std::size_t n = std::min<std::size_t>({data[at + 3], size - at - 4, length - offset});
        std::memcpy(buffer + offset, data + at + 4, n);
        at += 4 + n;
    }
    return buffer;
}

}  // namespace talvo::fuzz
