// Writes straight-line C++ that decodes every network-1 frame of the signal
// catalogue: one switch case per frame, every bit position, mask, sign,
// limit and scale of each signal folded into constants. The decode benchmark
// compiles the output as its generated-code peer.
//
// Usage: bench_catalogue_decode_gen <output file>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

#include "vehicle/catalogue/FrameCatalogue.h"
#include "vehicle/catalogue/SignalCatalogue.h"

namespace {

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string Format(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// Integer part of a scale field, toward zero; 0 for a field out of range.
std::int64_t Trunc(float value) {
    const double t = std::trunc(static_cast<double>(value));
    if (!(t > -9.2e18 && t < 9.2e18)) return 0;
    return static_cast<std::int64_t>(t);
}

// Position in the payload word (byte 0 in bits 63..56) of payload bit `bit`.
int WordBit(int bit) { return 56 - 8 * (bit / 8) + bit % 8; }

// One signal of a frame that network 1 decodes: the statement that fills o[index].
std::string SignalStatement(const SignalDescriptor& d, std::size_t index) {
    const int bits = d.bitLength;
    int start = d.startBit;
    if (d.typeQualifier == 2 || (start == 0 && bits > 32)) start = (start / 8) * 8 + 7;
    const int shift = 8 * (start / 8) + 7 - start % 8;
    std::string raw;
    if (bits == 0) {
        raw = "std::uint64_t{0}";
    } else if (bits == 64) {
        raw = Format("(w << %d)", shift);
    } else {
        raw = Format("((w << %d) >> %d)", shift, 64 - bits);
    }
    const std::string status =
        d.invalidBit >= 0 ? Format("static_cast<std::uint8_t>((w >> %d) & 1u)", WordBit(d.invalidBit)) : "0";
    const std::string second =
        d.secondStatusBit >= 0 ? Format("static_cast<std::uint8_t>((w >> %d) & 1u)", WordBit(d.secondStatusBit))
                               : "0";
    const std::int64_t factor = Trunc(d.factor);
    const std::int64_t offset = Trunc(d.offset);
    std::string kind;
    std::string value;
    std::string count = "0";
    switch (d.valueType) {
    case 1:
    case 2:
    case 3: {
        if (bits > 32) {
            kind = "2";
            value = Format("%s * 0x%" PRIx64 "ull + 0x%" PRIx64 "ull", raw.c_str(), static_cast<std::uint64_t>(factor),
                           static_cast<std::uint64_t>(offset));
            break;
        }
        kind = Format("%d", d.valueType);
        const bool isSigned = d.minimum < 0 && bits > 0;
        std::string x = isSigned ? Format("(static_cast<std::int64_t>(w << %d) >> %d)", shift, 64 - bits)
                                 : Format("static_cast<std::int64_t>(%s)", raw.c_str());
        const std::int64_t lowest = isSigned ? -(std::int64_t{1} << (bits - 1)) : 0;
        const std::int64_t highest = isSigned ? (std::int64_t{1} << (bits - 1)) - 1 : (std::int64_t{1} << bits) - 1;
        if (d.minimum > lowest) x = Format("std::max<std::int64_t>(%s, %d)", x.c_str(), d.minimum);
        if (d.maximum != 0 && d.maximum < highest) x = Format("std::min<std::int64_t>(%s, %d)", x.c_str(), d.maximum);
        if (d.valueType == 3) {
            value = Format("FloatBits(static_cast<float>(%a * static_cast<double>(%s) + %a))",
                           static_cast<double>(d.factor), x.c_str(), static_cast<double>(d.offset));
        } else if (d.valueType == 1) {
            value = Format("static_cast<std::uint32_t>(static_cast<std::uint64_t>(%s) * 0x%" PRIx64 "ull + 0x%" PRIx64
                           "ull)",
                           x.c_str(), static_cast<std::uint64_t>(factor), static_cast<std::uint64_t>(offset));
        } else {
            value = Format("static_cast<std::uint64_t>(%s) * 0x%" PRIx64 "ull + 0x%" PRIx64 "ull", x.c_str(),
                           static_cast<std::uint64_t>(factor), static_cast<std::uint64_t>(offset));
        }
        break;
    }
    case 4:
        kind = "4";
        value = bits == 1 ? Format("((w >> %d) & 1u)", 63 - shift) : Format("(%s != 0)", raw.c_str());
        break;
    case 5:
        kind = "5";
        value = Format("static_cast<std::uint32_t>(%s)", raw.c_str());
        break;
    case 6: {
        kind = "6";
        const int n = (bits + 7) / 8;
        count = Format("%d", n);
        value = n == 0 ? "0" : Format("__builtin_bswap64(%s << %d)", raw.c_str(), 64 - 8 * n);
        break;
    }
    default:
        return Format("        Put(o[%zu], %u, 0, 2, %s, 0, 0);\n", index, d.id, second.c_str());
    }
    return Format("        Put(o[%zu], %u, %s, %s, %s, %s, %s);\n", index, d.id, kind.c_str(), status.c_str(),
                  second.c_str(), count.c_str(), value.c_str());
}

// The code of one frame: its static result when network 1 can never decode
// it, else a length check and one statement per signal.
std::string FrameCase(const FrameDescriptor& frame) {
    std::vector<std::uint16_t> ids = frame.signalIds;
    for (const auto& set : frame.signalSets) ids.insert(ids.end(), set.memberIds.begin(), set.memberIds.end());
    std::string code = Format("    case %d: {\n", frame.frameId);
    if (ids.empty()) return code + "        out.clear();\n        return 0;\n    }\n";
    std::size_t need = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const auto found = SignalMapNet1().find(ids[i]);
        const char* staticError = nullptr;
        if (found == SignalMapNet1().end()) {
            staticError = "2";
        } else if (found->second.bitLength > 64) {
            staticError = "14";
        }
        if (staticError) {
            // The signals before this one can only fail on the payload; the
            // first signal fails on a missing payload alone.
            const std::string payloadFails =
                i == 0 ? "!payload"
                                  : Format("!payload || length == 0 || length > 8 || length < %zu", need);
            return code + Format("        out.clear();\n        return (%s) ? 1 : %s;\n    }\n", payloadFails.c_str(),
                                 staticError);
        }
        const SignalDescriptor& d = found->second;
        int start = d.startBit;
        if (d.typeQualifier == 2 || (start == 0 && d.bitLength > 32)) start = (start / 8) * 8 + 7;
        if (d.bitLength > 0) need = std::max<std::size_t>(need, start / 8 + (d.bitLength - start % 8 + 6) / 8 + 1);
        if (d.invalidBit >= 0) need = std::max<std::size_t>(need, d.invalidBit / 8 + 1);
        if (d.secondStatusBit >= 0) need = std::max<std::size_t>(need, d.secondStatusBit / 8 + 1);
    }
    if (need > 8) return code + "        out.clear();\n        return 1;\n    }\n";
    code += Format("        if (!payload || length == 0 || length > 8 || length < %zu) {\n"
                   "            out.clear();\n            return 1;\n        }\n"
                   "        const std::uint64_t w = PayloadWord(payload, length);\n"
                   "        out.resize(%zu);\n        signal_value* o = out.data();\n",
                   need, ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) code += SignalStatement(SignalMapNet1().at(ids[i]), i);
    return code + "        return 0;\n    }\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output file>\n", argv[0]);
        return 2;
    }
    std::string code =
        "// Generated by bench_catalogue_decode_gen from the signal catalogue. Do not edit.\n"
        "std::uint8_t StraightDecode(std::int32_t frameId, const std::uint8_t* payload, std::size_t length,\n"
        "                            std::vector<signal_value>& out) {\n"
        "    switch (frameId) {\n";
    for (const auto& [id, frame] : FrameMapNet1()) code += FrameCase(frame);
    code += "    default:\n        out.clear();\n        return 1;\n    }\n}\n";
    const std::string temp = std::string(argv[1]) + ".tmp";
    std::FILE* file = std::fopen(temp.c_str(), "w");
    if (!file) {
        std::perror(temp.c_str());
        return 1;
    }
    const bool written = std::fwrite(code.data(), 1, code.size(), file) == code.size();
    if (std::fclose(file) != 0 || !written || std::rename(temp.c_str(), argv[1]) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
