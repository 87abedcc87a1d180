#pragma once
// Splits a fuzz input into messages, each a length byte and that many bytes,
// and hands every message to `receive` in a heap block of its own, so that a
// read past its end is caught. A last message cut short ends the run.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace talvo::fuzz {

template <typename Receive>
void ForEachLengthPrefixedMessage(const std::uint8_t* data, std::size_t size, Receive receive) {
    std::size_t pos = 0;
    while (pos < size) {
        const std::size_t length = data[pos++];
        if (length > size - pos) break;
        const std::vector<std::uint8_t> message(data + pos, data + pos + length);
        pos += length;
        receive(message);
    }
}

}  // namespace talvo::fuzz
