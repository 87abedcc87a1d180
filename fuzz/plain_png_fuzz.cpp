// The project's pictures, as the quick PNG decoder reads them before Qt's
// reader would. The first byte chooses how the rest is taken:
// - even: the rest is a file as it lies on disk, with each chunk's CRC made
//   right first (else almost every change would stop at the first CRC and
//   nothing past it would be reached);
// - odd: the rest is a picture's filtered rows (each row's filter type before
//   its bytes), of a width and height taken from its first two bytes, which
//   this target compresses and wraps in a plain file of its own, so the rows'
//   unfiltering is reached with any filter bytes and pixels.
//
// What must hold: the decoder reads nothing outside the bytes it is given, and
// a picture it decodes is the one Qt's reader decodes from the same bytes (its
// format, size and every pixel); whatever it leaves is left whole to Qt.

#include <libdeflate.h>

#include <QByteArray>
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/plain_png.h"

namespace {

void PutBigEndian32(std::string& out, std::uint32_t value) {
    out.push_back(static_cast<char>(value >> 24));
    out.push_back(static_cast<char>(value >> 16));
    out.push_back(static_cast<char>(value >> 8));
    out.push_back(static_cast<char>(value));
}

void PutChunk(std::string& out, const char type[4], const std::string& body) {
    PutBigEndian32(out, static_cast<std::uint32_t>(body.size()));
    std::string typed(type, 4);
    typed += body;
    out += typed;
    PutBigEndian32(out, static_cast<std::uint32_t>(libdeflate_crc32(0, typed.data(), typed.size())));
}

// Each chunk's CRC set to its type's and body's, as far as the chunks' lengths
// stay inside the file.
std::string WithRightCrcs(const std::uint8_t* data, std::size_t size) {
    std::string file(reinterpret_cast<const char*>(data), size);
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
        const std::uint32_t length = (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
                                     (std::uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
        if (length > file.size() - at - 12) break;
        const std::uint32_t crc = static_cast<std::uint32_t>(libdeflate_crc32(0, bytes + at + 4, 4 + std::size_t{length}));
        for (int i = 0; i < 4; ++i) file[at + 8 + length + i] = static_cast<char>(crc >> (24 - 8 * i));
        at += 12 + std::size_t{length};
    }
    return file;
}

// A plain RGBA file of the rows in `data`: width 1-16 and height 1-16 from the
// first two bytes, the rows from the rest (cut or padded with zeros).
std::string PlainFileOfRows(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return std::string();
    const std::uint32_t width = 1 + data[0] % 16, height = 1 + data[1] % 16;
    std::string rows(reinterpret_cast<const char*>(data + 2), size - 2);
    rows.resize(std::size_t{height} * (1 + 4 * std::size_t{width}), '\0');
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(1);
    if (compressor == nullptr) std::abort();
    std::string compressed(libdeflate_zlib_compress_bound(compressor, rows.size()), '\0');
    compressed.resize(libdeflate_zlib_compress(compressor, rows.data(), rows.size(), compressed.data(),
                                               compressed.size()));
    libdeflate_free_compressor(compressor);
    if (compressed.empty()) std::abort();

    std::string file("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    PutBigEndian32(header, width);
    PutBigEndian32(header, height);
    header += std::string("\x08\x06\x00\x00\x00", 5);
    PutChunk(file, "IHDR", header);
    PutChunk(file, "IDAT", compressed);
    PutChunk(file, "IEND", std::string());
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string file = (data[0] & 1) ? PlainFileOfRows(data + 1, size - 1) : WithRightCrcs(data + 1, size - 1);
    // A buffer of the file's own size, so a read past its end is caught.
    std::vector<char> bytes(file.begin(), file.end());
    const QImage ours = DecodePlainPng(std::string_view(bytes.data(), bytes.size()));
    if (ours.isNull()) return 0;
    const QImage qts = QImage::fromData(QByteArray::fromRawData(bytes.data(), static_cast<int>(bytes.size())), "PNG");
    if (qts.isNull() || qts.format() != ours.format() || qts.size() != ours.size()) std::abort();
    for (int y = 0; y < ours.height(); ++y)
        if (std::memcmp(ours.constScanLine(y), qts.constScanLine(y), 4 * std::size_t(ours.width())) != 0) std::abort();
    return 0;
}
