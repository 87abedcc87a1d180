// Writes straight-line C++ that decodes the frames of vehicle network 1 from
// the signal catalogue's tables: every bit position, mask, sign, limit and
// scale of each signal folded into constants.
//
// Usage: talvo_decoder_gen <output file>
//          The catalogue library's network-1 decoder, `DecodeStraightNet1`:
//          a switch case per frame whose signals all read from one payload
//          word of at most 8 bytes, each calling a function of its own.
//        talvo_decoder_gen --switch <output file>
//          The decode benchmark's generated peer: one function,
//          `StraightDecode`, with a switch case per frame that checks the
//          payload itself (the benchmark supplies `Put`, `FloatBits` and
//          `PayloadWord`).
//
// The tool reads the generated lists themselves (it links no library, so the
// catalogue library can compile its output).

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "vehicle/catalogue/CatalogueRows.h"
#include "vehicle/catalogue/SignalDescriptor.h"

namespace {

using vz::catalogue::detail::CarriedSetRow;
using vz::catalogue::detail::FrameRow;

#include "vehicle/catalogue/FrameListNet1.inc"
#include "vehicle/catalogue/SignalListNet1.inc"

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int size = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    if (size > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    return text;
}

// A frame of network 1 as the decoder reads it: its signal ids, then the
// members of each carried set.
struct Frame {
    std::int32_t id;
    std::vector<std::uint16_t> signalIds;
};

// The frames in list order, a repeated id keeping its first row (as the
// catalogue's lookups do).
std::vector<Frame> Frames() {
    std::vector<Frame> frames;
    std::set<std::int32_t> seen;
    for (const FrameRow& row : kFrameListNet1) {
        if (!seen.insert(row.frameId).second) continue;
        Frame frame{row.frameId, {}};
        for (std::uint16_t i = 0; i < row.signalCount; ++i) {
            frame.signalIds.push_back(kFrameSignalIdsNet1[row.firstSignal + i]);
        }
        for (std::uint16_t s = 0; s < row.setCount; ++s) {
            const CarriedSetRow& set = kCarriedSetsNet1[row.firstSet + s];
            for (std::uint16_t i = 0; i < set.memberCount; ++i) {
                frame.signalIds.push_back(kCarriedMemberIdsNet1[set.firstMember + i]);
            }
        }
        frames.push_back(std::move(frame));
    }
    return frames;
}

// The signals of network 1 by id, as the catalogue's id lookup finds them.
const std::map<std::uint16_t, SignalDescriptor>& Signals() {
    static const std::map<std::uint16_t, SignalDescriptor> signals = [] {
        std::map<std::uint16_t, SignalDescriptor> map;
        for (const SignalDescriptor& row : kSignalListNet1) {
            if (row.id < kSignalTableSize) map[row.id] = row;
        }
        return map;
    }();
    return signals;
}

const SignalDescriptor* FindSignal(std::uint16_t id) {
    const auto found = Signals().find(id);
    return found == Signals().end() ? nullptr : &found->second;
}

// Integer part of a scale field, toward zero; 0 for a field out of range.
std::int64_t Trunc(float value) {
    const double t = std::trunc(static_cast<double>(value));
    if (!(t > -9.2e18 && t < 9.2e18)) return 0;
    return static_cast<std::int64_t>(t);
}

// Position in the payload word (byte 0 in bits 63..56) of payload bit `bit`.
int WordBit(int bit) { return 56 - 8 * (bit / 8) + bit % 8; }

// Payload bit of the raw value's most significant bit on network 1.
int StartBit(const SignalDescriptor& d) {
    int start = d.startBit;
    if (d.typeQualifier == 2 || (start == 0 && d.bitLength > 32)) start = (start / 8) * 8 + 7;
    return start;
}

// Payload bytes the value and both flags of `d` need.
std::size_t Need(const SignalDescriptor& d) {
    std::size_t need = 0;
    const int start = StartBit(d);
    if (d.bitLength > 0) need = static_cast<std::size_t>(start / 8 + (d.bitLength - start % 8 + 6) / 8 + 1);
    if (d.invalidBit >= 0) need = std::max<std::size_t>(need, static_cast<std::size_t>(d.invalidBit / 8 + 1));
    if (d.secondStatusBit >= 0) need = std::max<std::size_t>(need, static_cast<std::size_t>(d.secondStatusBit / 8 + 1));
    return need;
}

// The statement that fills o[index] with signal `d` read from the payload word `w`, without indent or line end.
std::string SignalStatement(const SignalDescriptor& d, std::size_t index) {
    const int bits = d.bitLength;
    const int start = StartBit(d);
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
        return Format("Put(o[%zu], %u, 0, 2, %s, 0, 0);", index, d.id, second.c_str());
    }
    return Format("Put(o[%zu], %u, %s, %s, %s, %s, %s);", index, d.id, kind.c_str(), status.c_str(),
                  second.c_str(), count.c_str(), value.c_str());
}

// ------------------------------------------------------------------ the benchmark's peer

// The code of one frame: its static result when network 1 can never decode
// it, else a length check and one statement per signal.
std::string FrameCase(const Frame& frame) {
    const std::vector<std::uint16_t>& ids = frame.signalIds;
    std::string code = Format("    case %d: {\n", frame.id);
    if (ids.empty()) return code + "        out.clear();\n        return 0;\n    }\n";
    std::size_t need = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const SignalDescriptor* d = FindSignal(ids[i]);
        const char* staticError = nullptr;
        if (!d) {
            staticError = "2";
        } else if (d->bitLength > 64) {
            staticError = "14";
        }
        if (staticError) {
            // The signals before this one can only fail on the payload; the
            // first signal fails on a missing payload alone.
            const std::string payloadFails =
                i == 0 ? "!payload" : Format("!payload || length == 0 || length > 8 || length < %zu", need);
            return code + Format("        out.clear();\n        return (%s) ? 1 : %s;\n    }\n", payloadFails.c_str(),
                                 staticError);
        }
        need = std::max(need, Need(*d));
    }
    if (need > 8) return code + "        out.clear();\n        return 1;\n    }\n";
    code += Format("        if (!payload || length == 0 || length > 8 || length < %zu) {\n"
                   "            out.clear();\n            return 1;\n        }\n"
                   "        const std::uint64_t w = PayloadWord(payload, length);\n"
                   "        out.resize(%zu);\n        signal_value* o = out.data();\n",
                   need, ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) code += "        " + SignalStatement(*FindSignal(ids[i]), i) + "\n";
    return code + "        return 0;\n    }\n";
}

std::string SwitchDecoder() {
    std::vector<Frame> frames = Frames();
    std::sort(frames.begin(), frames.end(), [](const Frame& a, const Frame& b) { return a.id < b.id; });
    std::string code =
        "// Generated by talvo_decoder_gen from the signal catalogue. Do not edit.\n"
        "std::uint8_t StraightDecode(std::int32_t frameId, const std::uint8_t* payload, std::size_t length,\n"
        "                            std::vector<signal_value>& out) {\n"
        "    switch (frameId) {\n";
    for (const Frame& frame : frames) code += FrameCase(frame);
    return code + "    default:\n        out.clear();\n        return 1;\n    }\n}\n";
}

// ------------------------------------------------------------------ the catalogue's decoder

// True, with the bytes the frame needs, when every signal of `frame` reads
// from a payload word of at most 8 bytes: a known record of at most 64 bits
// whose value and flags lie in the first 8 bytes. Any other frame is left to
// the step-by-step decoding with every check.
bool WordReady(const Frame& frame, std::size_t& need) {
    need = 0;
    for (std::uint16_t id : frame.signalIds) {
        const SignalDescriptor* d = FindSignal(id);
        if (!d || d->bitLength > 64 || Need(*d) > 8) return false;
        need = std::max(need, Need(*d));
    }
    return true;
}

std::string ProductDecoder() {
    std::string functions;
    std::string cases;
    for (const Frame& frame : Frames()) {
        std::size_t need = 0;
        if (!WordReady(frame, need)) continue;
        cases += Format("    case %d:\n", frame.id);
        // The caller gives 1 to 8 bytes.
        if (need > 1) cases += Format("        if (length < %zu) return kNotStraight;\n", need);
        if (frame.signalIds.empty()) {
            cases += "        out.clear();\n        return kDecodeOk;\n";
            continue;
        }
        const std::string name = Format("Frame%d", frame.id);
        cases += Format("        %s(w, Sized(out, %zu));\n        return kDecodeOk;\n", name.c_str(),
                        frame.signalIds.size());
        functions += Format("[[gnu::noinline]] void %s(std::uint64_t w, signal_value* o) {\n", name.c_str());
        for (std::size_t i = 0; i < frame.signalIds.size(); ++i) {
            functions += "    " + SignalStatement(*FindSignal(frame.signalIds[i]), i) + "\n";
        }
        functions += "}\n\n";
    }
    return "// Generated by talvo_decoder_gen from the signal catalogue. Do not edit.\n"
           "// Straight-line decoding of the frames of vehicle network 1 whose signals\n"
           "// all read from one payload word.\n"
           "\n"
           "#include <algorithm>\n"
           "#include <cstddef>\n"
           "#include <cstdint>\n"
           "#include <cstring>\n"
           "#include <vector>\n"
           "\n"
           "#include \"vehicle/catalogue/SignalDecoder.h\"\n"
           "\n"
           "namespace vz::catalogue::decode_detail {\n"
           "\n"
           "namespace {\n"
           "\n"
           "using vz::inc::vdata::signal_value;\n"
           "\n"
           "static_assert(vz::inc::vdata::kStatusValid == 0 && vz::inc::vdata::kStatusInvalid == 1,\n"
           "              \"a signal's status is its invalid flag\");\n"
           "static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, \"value bytes are written as one little-endian "
           "word\");\n"
           "static_assert(offsetof(signal_value, value_type) == 2 && offsetof(signal_value, status) == 3 &&\n"
           "                  offsetof(signal_value, second_status) == 4 && offsetof(signal_value, bytes_count) == 5 &&\n"
           "                  offsetof(signal_value, value) == 8,\n"
           "              \"a value is written as two words\");\n"
           "\n"
           "// Two stores a value: the id, kind, status, second status and byte count\n"
           "// (padding zero), then the value bytes.\n"
           "inline void Put(signal_value& v, std::uint16_t id, std::uint8_t kind, std::uint8_t status,\n"
           "                std::uint8_t second, std::uint8_t count, std::uint64_t bits) {\n"
           "    const std::uint64_t head = std::uint64_t{id} | std::uint64_t{kind} << 16 | std::uint64_t{status} << 24 |\n"
           "                               std::uint64_t{second} << 32 | std::uint64_t{count} << 40;\n"
           "    std::memcpy(reinterpret_cast<unsigned char*>(&v), &head, sizeof head);\n"
           "    std::memcpy(v.value, &bits, sizeof bits);\n"
           "}\n"
           "\n"
           "inline std::uint64_t FloatBits(float f) {\n"
           "    std::uint32_t bits;\n"
           "    std::memcpy(&bits, &f, sizeof bits);\n"
           "    return bits;\n"
           "}\n"
           "\n"
           "// One function a frame, and the resizing of the values in one place, so\n"
           "// that the switch stays small and the file compiles quickly.\n"
           "\n" +
           functions +
           "[[gnu::noinline]] signal_value* Sized(std::vector<signal_value>& out, std::size_t count) {\n"
           "    out.resize(count);\n"
           "    return out.data();\n"
           "}\n"
           "\n"
           "}  // namespace\n"
           "\n"
           "std::uint8_t DecodeStraightNet1(std::uint64_t w, std::size_t length, std::int32_t frameId,\n"
           "                                std::vector<signal_value>& out) {\n"
           "    switch (frameId) {\n" +
           cases +
           "    default:\n"
           "        return kNotStraight;\n"
           "    }\n"
           "}\n"
           "\n"
           "}  // namespace vz::catalogue::decode_detail\n";
}

// Writes `text` to `path` through a temporary file, so an interrupted run leaves no half-written output.
bool WriteFile(const std::string& path, const std::string& text) {
    const std::string temp = path + ".tmp";
    std::FILE* file = std::fopen(temp.c_str(), "w");
    if (!file) {
        std::perror(temp.c_str());
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (std::fclose(file) != 0 || !written || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::perror(path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2) return WriteFile(argv[1], ProductDecoder()) ? 0 : 1;
    if (argc == 3 && std::strcmp(argv[1], "--switch") == 0) return WriteFile(argv[2], SwitchDecoder()) ? 0 : 1;
    std::fprintf(stderr, "usage: %s [--switch] <output file>\n", argv[0]);
    return 2;
}
