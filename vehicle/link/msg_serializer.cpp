/*
 * Turns typed messages into byte records and back, each record being a type byte, a length byte
 * and that many payload bytes. On the way out, the typed serialize overloads settle the type and
 * byte order and end in the RecordView overload, which appends to the caller's buffer. On the way
 * in, the buffer form of deSerialize walks a run of records and checks each length against
 * payloadSize before a typed reader touches the payload, because those readers get a bare pointer.
 * parseRecord instead checks a single record and returns a view into the caller's bytes.
 */
#include "vehicle/link/msg_serializer.h"

#include <cstring>

#include "app/log.h"

namespace vz::odi {

namespace {

const plix::Logger kLog("MsgSerializer");
const plix::Logger kDefaultLog("MsgSerialize::defaultdeSerialize");

// The view points at the by-value parameter, which is enough because serialize copies the byte
// into the buffer before it returns.
bool writeByte(std::uint8_t type, std::uint8_t value, ByteBuffer& out, const MsgSerializer& s) {
    return s.serialize(RecordView{type, 1, &value}, out);
}

// Low byte first whatever the host's byte order: 0x3201 becomes the payload 01 32.
bool writeLe16(std::uint8_t type, std::uint16_t value, ByteBuffer& out, const MsgSerializer& s) {
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(value & 0xFFu), static_cast<std::uint8_t>(value >> 8)};
    return s.serialize(RecordView{type, 2, bytes}, out);
}

// High byte first: 0x3201 becomes the payload 32 01.
bool writeBe16(std::uint8_t type, std::uint16_t value, ByteBuffer& out, const MsgSerializer& s) {
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value & 0xFFu)};
    return s.serialize(RecordView{type, 2, bytes}, out);
}

// The readers can refuse only a null pointer. They are given no length, so the caller must already
// know that the payload holds the bytes they read: one here, two in the 16-bit readers.
template <typename T>
bool readByte(const std::uint8_t* payload, T& out) {
    if (!payload) return false;
    out = static_cast<T>(payload[0]);
    return true;
}

// Undoes writeLe16: 01 32 gives 0x01 | 0x3200 = 0x3201. The result is narrowed to 16 bits first
// and then cast, so the same code serves plain integers and enum types.
template <typename T>
bool readLe16(const std::uint8_t* payload, T& out) {
    if (!payload) return false;
    out = static_cast<T>(static_cast<std::uint16_t>(payload[0] | (payload[1] << 8)));
    return true;
}

template <typename T>
bool readBe16(const std::uint8_t* payload, T& out) {
    if (!payload) return false;
    out = static_cast<T>(static_cast<std::uint16_t>((payload[0] << 8) | payload[1]));
    return true;
}

}  // namespace

// The smallest payload a type's reader needs, not the exact one: callers refuse shorter records
// and let longer ones through. A type that is not listed gives 0, which means no minimum. A new
// type must be added here before it gets a reader, or a short record would be read past its end.
std::size_t MsgSerializer::payloadSize(std::uint8_t type) {
    switch (type) {
    case kMsgFlagValue:
    case kMsgBe16:
    case kMsgLe16:
    case kMsgHud:
    case kMsgLe16Type13:
    case kMsgBe16Type14:
        return 2;
    case kMsgSusd:
    case kMsgRcc:
    case kMsgClientName:
    case kMsgConnectionStatus:
    case kMsgByte12:
    case kMsgFcc:
        return 1;
    case kMsgUgdo:
        return sizeof(UgdoMsg);
    default:
        return 0;
    }
}

// ---- writing -------------------------------------------------------------

bool MsgSerializer::serialize(const RecordView& record, ByteBuffer& out) const {
    // A null payload is fine for a record of length 0, which is written as its two header bytes
    // alone. A refused record leaves the buffer untouched.
    if (record.length > 0 && !record.payload) return false;
    // Appends without clearing, so repeated calls on one buffer build a run of records.
    out.push_back(record.type);
    out.push_back(record.length);
    if (record.length > 0) out.insert(out.end(), record.payload, record.payload + record.length);
    return true;
}

// In these overloads the C++ type of the argument decides the record. A plain uint16_t goes out as
// kMsgLe16Type13, low byte first, while the same number as a Be16Value goes out as kMsgBe16, high
// byte first. Dropping a cast at a call can therefore change the message without a compile error.
bool MsgSerializer::serialize(FccMsg value, ByteBuffer& out) const {
    return writeByte(kMsgFcc, static_cast<std::uint8_t>(value), out, *this);
}
bool MsgSerializer::serialize(std::uint16_t value, ByteBuffer& out) const {
    return writeLe16(kMsgLe16Type13, value, out, *this);
}
bool MsgSerializer::serialize(std::uint8_t value, ByteBuffer& out) const {
    return writeByte(kMsgByte12, value, out, *this);
}
bool MsgSerializer::serialize(ConnectionStatus value, ByteBuffer& out) const {
    return writeByte(kMsgConnectionStatus, static_cast<std::uint8_t>(value), out, *this);
}
bool MsgSerializer::serialize(const UgdoMsg& value, ByteBuffer& out) const {
    // Works on a copy so that the name surely ends in a NUL and the padding bytes are zero,
    // whatever the caller left in them.
    UgdoMsg copy = value;
    copy.mRemoteName[kUgdoNameSize - 1] = '\0';
    copy.mPadding[0] = copy.mPadding[1] = 0;
    std::uint8_t bytes[sizeof(UgdoMsg)];
    // The struct's memory layout is the wire layout, so reordering or resizing its fields changes
    // the protocol. Its size must also fit the one-byte length, at most 255.
    std::memcpy(bytes, &copy, sizeof bytes);
    return serialize(RecordView{kMsgUgdo, static_cast<std::uint8_t>(sizeof bytes), bytes}, out);
}
bool MsgSerializer::serialize(ClientName value, ByteBuffer& out) const {
    return writeByte(kMsgClientName, static_cast<std::uint8_t>(value), out, *this);
}
bool MsgSerializer::serialize(RccMsg value, ByteBuffer& out) const {
    return writeByte(kMsgRcc, static_cast<std::uint8_t>(value), out, *this);
}
bool MsgSerializer::serialize(SusdMsg value, ByteBuffer& out) const {
    return writeByte(kMsgSusd, static_cast<std::uint8_t>(value), out, *this);
}
bool MsgSerializer::serialize(HudMsg value, ByteBuffer& out) const {
    return writeLe16(kMsgHud, static_cast<std::uint16_t>(value), out, *this);
}
bool MsgSerializer::serialize(Le16Value value, ByteBuffer& out) const {
    return writeLe16(kMsgLe16, static_cast<std::uint16_t>(value), out, *this);
}
bool MsgSerializer::serialize(Be16Value14 value, ByteBuffer& out) const {
    return writeBe16(kMsgBe16Type14, static_cast<std::uint16_t>(value), out, *this);
}
bool MsgSerializer::serialize(Be16Value value, ByteBuffer& out) const {
    return writeBe16(kMsgBe16, static_cast<std::uint16_t>(value), out, *this);
}
bool MsgSerializer::serialize(FlagValue value, ByteBuffer& out) const {
    // The flag is sent as exactly 0 or 1, and only the low 8 bits of the value are kept.
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(value.flag ? 1 : 0),
                                   static_cast<std::uint8_t>(value.value & 0xFF)};
    return serialize(RecordView{kMsgFlagValue, 2, bytes}, out);
}

// The type tells which member of the value is read, and the casts then pick the matching overload.
// Types without a case return false and append nothing.
bool MsgSerializer::serialize(const SendMsgData& msg, ByteBuffer& out) const {
    const MsgValue& v = msg.value;
    switch (msg.type) {
    case kMsgFlagValue: return serialize(v.flagValue, out);
    case kMsgBe16: return serialize(static_cast<Be16Value>(v.word), out);
    case kMsgHud: return serialize(static_cast<HudMsg>(v.word), out);
    case kMsgClientName: return serialize(static_cast<ClientName>(v.byte), out);
    case kMsgConnectionStatus: return serialize(static_cast<ConnectionStatus>(v.byte), out);
    case kMsgUgdo: return serialize(v.mUgdoMsg, out);
    case kMsgByte12: return serialize(v.byte, out);
    case kMsgLe16Type13: return serialize(v.word, out);
    case kMsgBe16Type14: return serialize(static_cast<Be16Value14>(v.word), out);
    default: return false;
    }
}

// ---- reading -------------------------------------------------------------

bool MsgSerializer::deSerialize(const std::uint8_t* payload, FccMsg& out) const { return readByte(payload, out); }
// The type of the output picks the byte order here, as it does in serialize. The two overloads for
// a type must change together, or a written value no longer reads back the same.
bool MsgSerializer::deSerialize(const std::uint8_t* payload, std::uint16_t& out) const {
    return readLe16(payload, out);
}
bool MsgSerializer::deSerialize(const std::uint8_t* payload, std::uint8_t& out) const {
    return readByte(payload, out);
}
bool MsgSerializer::deSerialize(const std::uint8_t* payload, ConnectionStatus& out) const {
    return readByte(payload, out);
}
bool MsgSerializer::deSerialize(const std::uint8_t* payload, ClientName& out) const {
    return readByte(payload, out);
}
bool MsgSerializer::deSerialize(const std::uint8_t* payload, RccMsg& out) const { return readByte(payload, out); }
bool MsgSerializer::deSerialize(const std::uint8_t* payload, SusdMsg& out) const { return readByte(payload, out); }
bool MsgSerializer::deSerialize(const std::uint8_t* payload, HudMsg& out) const { return readLe16(payload, out); }
bool MsgSerializer::deSerialize(const std::uint8_t* payload, Le16Value& out) const {
    return readLe16(payload, out);
}
bool MsgSerializer::deSerialize(const std::uint8_t* payload, Be16Value14& out) const {
    return readBe16(payload, out);
}
bool MsgSerializer::deSerialize(const std::uint8_t* payload, Be16Value& out) const {
    return readBe16(payload, out);
}
bool MsgSerializer::deSerialize(const std::uint8_t* payload, FlagValue& out) const {
    if (!payload) return false;
    // Any nonzero byte reads as true, though the writer sends only 0 or 1.
    out.flag = payload[0] != 0;
    out.value = payload[1];
    return true;
}

// Needs a payload of sizeof(UgdoMsg) bytes, since the name scan may run through most of the name
// field. The output is reset first, so nothing of an earlier message stays behind the new name.
bool MsgSerializer::deSerialize(const std::uint8_t* payload, UgdoMsg& out) const {
    if (!payload) return false;
    out = UgdoMsg{};
    out.mStrLe = payload[0];
    out.mChannelNum = payload[1];
    // The whole name field up to its NUL, whatever the count byte says.
    const char* name = reinterpret_cast<const char*>(payload + 2);
    // The scan stops at kUgdoNameSize - 1 at the latest, which leaves room for the NUL written
    // below. A name of "AB" gives n = 2 and the NUL at index 2.
    std::size_t n = 0;
    while (n < kUgdoNameSize - 1 && name[n] != '\0') ++n;
    std::memcpy(out.mRemoteName, name, n);
    out.mRemoteName[n] = '\0';
    return true;
}

// Second stage of the buffer form, for types its own switch does not list. It appends the entry
// itself; a type unknown here too returns false with nothing appended.
bool MsgSerializer::defaultdeSerialize(std::uint8_t type, const RecordView& record,
                                       std::vector<MsgInfo>& out) const {
    MsgInfo info;
    info.type = type;
    info.length = record.length;
    bool ok = false;
    switch (type) {
    case kMsgSusd: {
        // The typed local selects the reader, and the result then goes into the shared byte
        // member. Whoever uses the entry must look at its type to know which member was filled.
        SusdMsg v{};
        ok = deSerialize(record.payload, v);
        info.value.byte = static_cast<std::uint8_t>(v);
        break;
    }
    case kMsgRcc: {
        RccMsg v{};
        ok = deSerialize(record.payload, v);
        info.value.byte = static_cast<std::uint8_t>(v);
        break;
    }
    case kMsgUgdo: ok = deSerialize(record.payload, info.value.mUgdoMsg); break;
    case kMsgByte12: ok = deSerialize(record.payload, info.value.byte); break;
    case kMsgLe16Type13: ok = deSerialize(record.payload, info.value.word); break;
    case kMsgFcc: {
        FccMsg v{};
        ok = deSerialize(record.payload, v);
        info.value.byte = static_cast<std::uint8_t>(v);
        break;
    }
    default:
        kDefaultLog.log("Unknown Msg received");
        return false;
    }
    if (!ok) kLog.log(0, "deSerialize Failed");
    out.push_back(info);
    return true;
}

// True when at least one record was decoded and none was refused. Entries are appended as they are
// decoded, so after a false return the output may still hold the records before the bad one. A
// record cut off at the end is an error here, not a remainder kept for the next call.
bool MsgSerializer::deSerialize(const ByteBuffer& in, std::vector<MsgInfo>& out) const {
    if (in.size() < 2) return false;
    bool result = false;
    std::size_t offset = 0;
    while (offset < in.size()) {
        // A record must fit in what is left, and carry its type's whole payload.
        if (in.size() - offset < 2) {
            kLog.log("deSerialize : record header cut off at offset", offset);
            return false;
        }
        // The payload points into the input and is not copied. For an empty record at the very end
        // it points one past the last byte, which must not be read.
        const RecordView record{in[offset], in[offset + 1], in.data() + offset + 2};
        // Compares with what is left rather than adding to the offset; the header check above
        // keeps the subtraction from wrapping. With 5 bytes left, 3 can be payload, so a length of
        // 4 is refused.
        if (record.length > in.size() - offset - 2) {
            kLog.log("deSerialize : record length runs past the end", record.type, record.length, offset);
            return false;
        }
        // Without this check a kMsgBe16 record of length 1 would take its second byte from the
        // next record or from beyond the buffer.
        const std::size_t needed = payloadSize(record.type);
        if (record.length < needed) {
            kLog.log("deSerialize : record shorter than its type", record.type, record.length);
            return false;
        }
        // Steps by the record's own length, so extra payload bytes are skipped: a length of 3
        // moves on by 5. Doing it before the switch matters, because the default case continues
        // the loop from there.
        offset += record.length + 2u;

        MsgInfo info;
        info.type = record.type;
        info.length = record.length;
        bool ok = true;
        switch (record.type) {
        case kMsgFlagValue: ok = deSerialize(record.payload, info.value.flagValue); break;
        case kMsgBe16: {
            Be16Value v{};
            ok = deSerialize(record.payload, v);
            info.value.word = static_cast<std::uint16_t>(v);
            break;
        }
        // Same size as the case above but the opposite byte order: the payload 32 01 gives 0x0132
        // here and 0x3201 there.
        case kMsgLe16: {
            Le16Value v{};
            ok = deSerialize(record.payload, v);
            info.value.word = static_cast<std::uint16_t>(v);
            break;
        }
        case kMsgHud: {
            HudMsg v{};
            ok = deSerialize(record.payload, v);
            info.value.word = static_cast<std::uint16_t>(v);
            break;
        }
        case kMsgBe16Type14: {
            Be16Value14 v{};
            ok = deSerialize(record.payload, v);
            info.value.word = static_cast<std::uint16_t>(v);
            break;
        }
        default:
            kLog.log("Unknown Msg received");
            if (!defaultdeSerialize(record.type, record, out)) {
                logBytes(in);
                return false;
            }
            result = true;
            // The entry has already been appended by defaultdeSerialize; falling through would add
            // a second one without its value.
            continue;
        }
        if (!ok) kLog.log(0, "deSerialize Failed");
        out.push_back(info);
        result = true;
    }
    return result;
}

// The size is that of the whole record with its two header bytes, so 4 stands for a two-byte
// payload and 3 for one byte. Listed types must match exactly, whereas the buffer form accepts
// longer ones. Types in the default case pass at any size and are left to parseRecord's length
// check.
bool MsgSerializer::checkRecord(std::uint8_t type, std::size_t size) const {
    switch (type) {
    case 0:
    case 2:
    case 3:
        return false;
    case kMsgFlagValue:
    case kMsgBe16:
    case kMsgLe16:
    case kMsgHud:
    case kMsgBe16Type14:
        return size == 4;
    case kMsgSusd:
    case kMsgRcc:
    case kMsgFcc:
        return size == 3;
    default:
        kLog.log("deSerialize : unknown MsgType");
        return true;
    }
}

// Expects a single record at the start of the buffer. On success the view points into that buffer,
// so it must not outlive or survive a change of it; on failure the view is left as it was. The
// size test comes first so that an empty buffer is never indexed.
bool MsgSerializer::parseRecord(const ByteBuffer& in, RecordView& view) const {
    if (in.size() >= 2 && checkRecord(in[0], in.size())) {
        const std::uint8_t length = in[1];
        // The length must fit the buffer and cover the type's minimum. For 0A 01 64 the length 1
        // fits the one byte after the header and passes. For a type held to 4 bytes in all, the
        // two limits leave only a length of 2.
        if (length <= in.size() - 2 && length >= payloadSize(in[0])) {
            view = RecordView{in[0], length, in.data() + 2};
            return true;
        }
        kLog.log("deSerialize : record length does not match the buffer", in[0], length, in.size());
    }
    logBytes(in);
    return false;
}

// Writes one line per byte, in decimal, and then the total, so a long buffer makes a long log. An
// empty one gives only the size line.
void MsgSerializer::logBytes(const ByteBuffer& in) const {
    for (std::uint8_t b : in) kLog.write("deSerialize :MsgType " + std::to_string(b));
    kLog.write("deSerialize :in.size " + std::to_string(in.size()));
}

// Made on the first call and shared by all later ones.
MsgSerializer& ProcessMsgSerializer() {
    static MsgSerializer instance;
    return instance;
}

}  // namespace vz::odi
