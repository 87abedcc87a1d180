#pragma once
// Test helper: writes raw values into a payload by the catalogue's bit numbering,
// one bit at a time, independently of the decoder.

#include <cstdint>
#include <vector>

inline void PutBit(std::vector<std::uint8_t>& payload, int bit, bool on) {
    std::uint8_t& byte = payload.at(static_cast<std::size_t>(bit / 8));
    const std::uint8_t mask = static_cast<std::uint8_t>(1u << (bit % 8));
    byte = on ? (byte | mask) : (byte & ~mask);
}

// Writes `length` bits of `raw` with the most significant one at payload bit `start`.
inline void PutRaw(std::vector<std::uint8_t>& payload, int start, int length, std::uint64_t raw) {
    int bit = start;
    for (int i = length - 1; i >= 0; --i) {
        PutBit(payload, bit, (raw >> i) & 1u);
        bit = (bit % 8 == 0) ? bit + 15 : bit - 1;
    }
}
