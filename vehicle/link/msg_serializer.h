#pragma once
// Type-length-value records of the local TCP links (the IPC application link
// and the HMI data server): one byte type, one byte length, `length` payload
// bytes; a message is one or more records back to back.
//
//   type  payload                                   carries
//   1     2: flag byte (non-zero true), value byte  -
//   4     2: 16-bit big-endian                      -
//   5     2: 16-bit little-endian                   -
//   6     2: 16-bit little-endian                   HudMsg
//   7     1                                         SusdMsg
//   8     1                                         RccMsg
//   9     1                                         ClientName (first record of a client)
//   10    1                                         connection answer 100/101/102
//   11    44: UgdoMsg                               garage-door remote entry
//   12    1                                         -
//   13    2: 16-bit little-endian                   -
//   14    2: 16-bit big-endian                      -
//   15    1                                         FccMsg
// Types 0, 2 and 3 are not part of the protocol.
//
// Stateless: one instance serves any number of threads. Every length taken
// from the wire is checked against the buffer end before a byte is read.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vz::odi {

using ByteBuffer = std::vector<std::uint8_t>;

// One value per record type, so each record has its own overload.
enum class FccMsg : std::uint8_t {};
enum class ClientName : std::uint8_t {};
enum class RccMsg : std::uint8_t {};
enum class SusdMsg : std::uint8_t {};
enum class HudMsg : std::uint16_t {};
// The server's answer to a ClientName record.
enum class ConnectionStatus : std::uint8_t { Connected = 100, InvalidId = 101, AlreadyConnected = 102 };
// The 16-bit records no part of this program sends or reads: 4 and 14 big-endian, 5 little-endian.
enum class Be16Value : std::uint16_t {};
enum class Le16Value : std::uint16_t {};
enum class Be16Value14 : std::uint16_t {};

enum MsgType : std::uint8_t {
    kMsgFlagValue = 1,
    kMsgBe16 = 4,
    kMsgLe16 = 5,
    kMsgHud = 6,
    kMsgSusd = 7,
    kMsgRcc = 8,
    kMsgClientName = 9,
    kMsgConnectionStatus = 10,
    kMsgUgdo = 11,
    kMsgByte12 = 12,
    kMsgLe16Type13 = 13,
    kMsgBe16Type14 = 14,
    kMsgFcc = 15,
};

constexpr std::size_t kUgdoNameSize = 40;

// Payload of a type-11 record as written.
struct UgdoMsg {
    std::uint8_t mStrLe = 0;  // read by the HMI data server as the number of remotes
    std::uint8_t mChannelNum = 0;
    char mRemoteName[kUgdoNameSize] = {};  // NUL-terminated, at most 39 characters
    std::uint8_t mPadding[2] = {};
};
static_assert(sizeof(UgdoMsg) == 44, "UgdoMsg is 44 bytes on the wire");
static_assert(offsetof(UgdoMsg, mChannelNum) == 1 && offsetof(UgdoMsg, mRemoteName) == 2 &&
                  offsetof(UgdoMsg, mPadding) == 42,
              "UgdoMsg field offsets");

struct FlagValue {
    bool flag = false;
    std::int32_t value = 0;  // only the low byte travels
};

union MsgValue {
    std::uint8_t byte;
    std::uint16_t word;
    FlagValue flagValue;
    UgdoMsg mUgdoMsg;
    MsgValue() : mUgdoMsg() {}
};

// What the generic serialize takes.
struct SendMsgData {
    std::uint8_t msgId = 0;  // not read by the serializer
    std::uint8_t type = 0;
    MsgValue value;
};

// One decoded record.
struct MsgInfo {
    std::uint8_t type = 0;
    std::uint16_t length = 0;  // as declared on the wire
    MsgValue value;
};

// A record inside a buffer it does not own.
struct RecordView {
    std::uint8_t type = 0;
    std::uint8_t length = 0;
    const std::uint8_t* payload = nullptr;
};

class IMsgSerializer {
public:
    virtual ~IMsgSerializer() = default;

    virtual bool serialize(FccMsg value, ByteBuffer& out) const = 0;
    virtual bool serialize(std::uint16_t value, ByteBuffer& out) const = 0;  // type 13
    virtual bool serialize(std::uint8_t value, ByteBuffer& out) const = 0;   // type 12
    virtual bool serialize(ConnectionStatus value, ByteBuffer& out) const = 0;
    virtual bool serialize(const UgdoMsg& value, ByteBuffer& out) const = 0;
    virtual bool serialize(const SendMsgData& msg, ByteBuffer& out) const = 0;
    virtual bool serialize(ClientName value, ByteBuffer& out) const = 0;
    virtual bool serialize(RccMsg value, ByteBuffer& out) const = 0;
    virtual bool serialize(SusdMsg value, ByteBuffer& out) const = 0;
    virtual bool serialize(HudMsg value, ByteBuffer& out) const = 0;
    virtual bool serialize(Le16Value value, ByteBuffer& out) const = 0;
    virtual bool serialize(Be16Value14 value, ByteBuffer& out) const = 0;
    virtual bool serialize(Be16Value value, ByteBuffer& out) const = 0;
    virtual bool serialize(FlagValue value, ByteBuffer& out) const = 0;
    // Writes type, length and `length` payload bytes; false only for a
    // missing payload with a non-zero length.
    virtual bool serialize(const RecordView& record, ByteBuffer& out) const = 0;

    // Readers of one record's payload: false only for a null payload. The
    // caller guarantees the type's fixed payload size is there.
    virtual bool deSerialize(const std::uint8_t* payload, FccMsg& out) const = 0;
    virtual bool deSerialize(const std::uint8_t* payload, std::uint16_t& out) const = 0;  // type 13
    virtual bool deSerialize(const std::uint8_t* payload, std::uint8_t& out) const = 0;   // type 12
    // Every record of a message, in order. False for fewer than 2 bytes, for
    // a record of an unknown type and for a record that runs past the end
    // (records before it stay in `out`).
    virtual bool deSerialize(const ByteBuffer& in, std::vector<MsgInfo>& out) const = 0;
    virtual bool deSerialize(const std::uint8_t* payload, ConnectionStatus& out) const = 0;
    virtual bool deSerialize(const std::uint8_t* payload, UgdoMsg& out) const = 0;
    virtual bool deSerialize(const std::uint8_t* payload, ClientName& out) const = 0;
    virtual bool deSerialize(const std::uint8_t* payload, RccMsg& out) const = 0;
    virtual bool deSerialize(const std::uint8_t* payload, SusdMsg& out) const = 0;
    virtual bool deSerialize(const std::uint8_t* payload, HudMsg& out) const = 0;
    virtual bool deSerialize(const std::uint8_t* payload, Le16Value& out) const = 0;
    virtual bool deSerialize(const std::uint8_t* payload, Be16Value14& out) const = 0;
    virtual bool deSerialize(const std::uint8_t* payload, Be16Value& out) const = 0;
    virtual bool deSerialize(const std::uint8_t* payload, FlagValue& out) const = 0;
    // Exactly one record (a client's first message).
    virtual bool parseRecord(const ByteBuffer& in, RecordView& view) const = 0;
};

class MsgSerializer : public IMsgSerializer {
public:
    bool serialize(FccMsg value, ByteBuffer& out) const override;
    bool serialize(std::uint16_t value, ByteBuffer& out) const override;
    bool serialize(std::uint8_t value, ByteBuffer& out) const override;
    bool serialize(ConnectionStatus value, ByteBuffer& out) const override;
    bool serialize(const UgdoMsg& value, ByteBuffer& out) const override;
    bool serialize(const SendMsgData& msg, ByteBuffer& out) const override;
    bool serialize(ClientName value, ByteBuffer& out) const override;
    bool serialize(RccMsg value, ByteBuffer& out) const override;
    bool serialize(SusdMsg value, ByteBuffer& out) const override;
    bool serialize(HudMsg value, ByteBuffer& out) const override;
    bool serialize(Le16Value value, ByteBuffer& out) const override;
    bool serialize(Be16Value14 value, ByteBuffer& out) const override;
    bool serialize(Be16Value value, ByteBuffer& out) const override;
    bool serialize(FlagValue value, ByteBuffer& out) const override;
    bool serialize(const RecordView& record, ByteBuffer& out) const override;

    bool deSerialize(const std::uint8_t* payload, FccMsg& out) const override;
    bool deSerialize(const std::uint8_t* payload, std::uint16_t& out) const override;
    bool deSerialize(const std::uint8_t* payload, std::uint8_t& out) const override;
    bool deSerialize(const ByteBuffer& in, std::vector<MsgInfo>& out) const override;
    bool deSerialize(const std::uint8_t* payload, ConnectionStatus& out) const override;
    bool deSerialize(const std::uint8_t* payload, UgdoMsg& out) const override;
    bool deSerialize(const std::uint8_t* payload, ClientName& out) const override;
    bool deSerialize(const std::uint8_t* payload, RccMsg& out) const override;
    bool deSerialize(const std::uint8_t* payload, SusdMsg& out) const override;
    bool deSerialize(const std::uint8_t* payload, HudMsg& out) const override;
    bool deSerialize(const std::uint8_t* payload, Le16Value& out) const override;
    bool deSerialize(const std::uint8_t* payload, Be16Value14& out) const override;
    bool deSerialize(const std::uint8_t* payload, Be16Value& out) const override;
    bool deSerialize(const std::uint8_t* payload, FlagValue& out) const override;
    bool parseRecord(const ByteBuffer& in, RecordView& view) const override;

    // Decodes the types the whole-message deSerialize leaves to it (7, 8, 11,
    // 12, 13, 15) from a record whose payload is known to be complete.
    bool defaultdeSerialize(std::uint8_t type, const RecordView& record, std::vector<MsgInfo>& out) const;
    // Whether a single record of this type and input size is acceptable.
    bool checkRecord(std::uint8_t type, std::size_t size) const;
    // One log line per byte, then the byte count.
    void logBytes(const ByteBuffer& in) const;

    // The payload size every record of `type` must at least carry; 0 for a
    // type without a fixed size.
    static std::size_t payloadSize(std::uint8_t type);
};

// The instance the IPC application link uses.
MsgSerializer& ProcessMsgSerializer();

}  // namespace vz::odi
