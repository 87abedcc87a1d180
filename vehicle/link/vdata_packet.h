#pragma once
// Packets of the vehicle-data service and the frame records they carry.
//
// Kind 0xC1, a frame list: kind, L (bytes after L, that is the packet length
// minus 2), N (most records the packet may hold: fewer is a whole packet,
// more is not), then records back to back: frame id low, frame id high, n (0
// to 16), n data bytes.
// Kind 0xC4, one value: C4 03 <id low> <id high> <data byte>, exactly 5 bytes.
// Kind 0xE1 carries no records; any other first byte is no kind of the
// service's, and no packet of it.
// A frame id whose top four bits are all set keeps only its low 12 bits.

#include <cstdint>
#include <vector>

constexpr std::uint8_t kVDataFrameList = 0xC1;
constexpr std::uint8_t kVDataSingleValue = 0xC4;
constexpr std::uint8_t kVDataNoRecords = 0xE1;
constexpr std::size_t kFrameRecordMaxData = 16;

struct FrameRecord {
    std::uint16_t frameId = 0;   // after the 12-bit rule
    std::uint8_t length = 0;     // valid bytes of data, 0 to 16
    std::uint8_t data[kFrameRecordMaxData] = {};
};

// The frame id of the two id bytes of a record (12-bit rule applied).
std::uint16_t VDataFrameId(std::uint8_t low, std::uint8_t high);

// The records of one packet in packet order; empty for a null pointer, a
// packet of another kind, or a malformed one. A frame list is accepted only
// when its records end exactly at its last byte (1 or 2 bytes after the last
// record, too few for a header, make it malformed), with one exception that
// keeps the records before it: a last record header that ends at the last
// byte but announces data bytes. Pure: no state, no lock, no log line.
std::vector<FrameRecord> parse_vdata_packet(const std::uint8_t* data, int length);

// Splits the TCP byte stream of the vehicle-data link into packets: each
// packet follows one length byte (0 is an empty packet). A packet still
// incomplete when the bytes run out is continued by the next feed.
class TcpPacketAssembler {
public:
    // Hands every packet completed by these bytes to `packet(data, size)`, in order.
    template <typename PacketSink>
    void feed(const std::uint8_t* bytes, std::size_t size, PacketSink&& packet) {
        std::size_t pos = 0;
        while (pos < size) {
            if (tcpRemaining == 0) {
                tcpRemaining = bytes[pos++];
                if (tcpRemaining == 0) {
                    packet(tcpBuffer.data(), std::size_t{0});
                    continue;
                }
            }
            std::size_t take = size - pos;
            if (take > tcpRemaining) take = tcpRemaining;
            tcpBuffer.insert(tcpBuffer.end(), bytes + pos, bytes + pos + take);
            pos += take;
            tcpRemaining = static_cast<std::uint8_t>(tcpRemaining - take);
            if (tcpRemaining == 0) {
                packet(tcpBuffer.data(), tcpBuffer.size());
                tcpBuffer.clear();
            }
        }
    }

    // Bytes still missing from the packet being assembled; 0 when the next
    // byte is a length byte.
    std::uint8_t remaining() const { return tcpRemaining; }

private:
    std::uint8_t tcpRemaining = 0;
    std::vector<std::uint8_t> tcpBuffer;
};
