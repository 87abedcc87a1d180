#include "app/plain_png.h"

#include <libdeflate.h>
#include <sys/mman.h>

#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Larger pictures are left to Qt's reader, which weighs them by its own rules.
constexpr std::uint64_t kMostPixelBytes = 256u * 1024u * 1024u;

std::uint32_t BigEndian32(const unsigned char* at) {
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) | at[3];
}

// The header's fields that this decoder takes.
struct Header {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

bool ReadHeader(const unsigned char* data, std::uint32_t length, Header& header) {
    if (length != 13) return false;
    header.width = BigEndian32(data);
    header.height = BigEndian32(data + 4);
    const unsigned bitDepth = data[8], colourType = data[9], compression = data[10], filter = data[11],
                   interlace = data[12];
    if (bitDepth != 8 || colourType != 6 || compression != 0 || filter != 0 || interlace != 0) return false;
    if (header.width == 0 || header.height == 0 || header.width > 0x7fffffffu || header.height > 0x7fffffffu)
        return false;
    return std::uint64_t{header.width} * header.height * 4 <= kMostPixelBytes;
}

// Paeth's predictor, as the PNG format defines it.
inline unsigned char Paeth(int left, int above, int aboveLeft) {
    const int p = left + above - aboveLeft;
    const int pa = std::abs(p - left), pb = std::abs(p - above), pc = std::abs(p - aboveLeft);
    if (pa <= pb && pa <= pc) return static_cast<unsigned char>(left);
    if (pb <= pc) return static_cast<unsigned char>(above);
    return static_cast<unsigned char>(aboveLeft);
}

// Undoes `filter` on `row` (`size` bytes, pixels of `bpp` bytes), given the
// row above as decoded (zeros above the first row). False for a filter type
// that does not exist.
bool Unfilter(unsigned filter, unsigned char* row, const unsigned char* above, std::size_t size, std::size_t bpp) {
    switch (filter) {
    case 0:
        return true;
    case 1:
        for (std::size_t i = bpp; i < size; ++i) row[i] = static_cast<unsigned char>(row[i] + row[i - bpp]);
        return true;
    case 2:
        for (std::size_t i = 0; i < size; ++i) row[i] = static_cast<unsigned char>(row[i] + above[i]);
        return true;
    case 3:
        for (std::size_t i = 0; i < bpp; ++i) row[i] = static_cast<unsigned char>(row[i] + (above[i] >> 1));
        for (std::size_t i = bpp; i < size; ++i)
            row[i] = static_cast<unsigned char>(row[i] + ((row[i - bpp] + above[i]) >> 1));
        return true;
    case 4:
        for (std::size_t i = 0; i < bpp; ++i) row[i] = static_cast<unsigned char>(row[i] + Paeth(0, above[i], 0));
        for (std::size_t i = bpp; i < size; ++i)
            row[i] = static_cast<unsigned char>(row[i] + Paeth(row[i - bpp], above[i], above[i - bpp]));
        return true;
    default:
        return false;
    }
}

// A zlib stream, inflated at once (its checksum checked), that fills `out`
// exactly and is followed by nothing.
bool Inflate(const std::string& compressed, unsigned char* out, std::size_t size) {
    libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
    if (decompressor == nullptr) return false;
    std::size_t read = 0, inflated = 0;
    const libdeflate_result result = libdeflate_zlib_decompress_ex(decompressor, compressed.data(), compressed.size(),
                                                                   out, size, &read, &inflated);
    libdeflate_free_decompressor(decompressor);
    return result == LIBDEFLATE_SUCCESS && read == compressed.size() && inflated == size;
}

// RGBA bytes to Qt's 0xAARRGGBB: in a little-endian word of two pixels the
// red and blue bytes of each change places.
void ToArgb(const unsigned char* __restrict pixel, unsigned char* __restrict out, std::uint32_t width) {
    std::uint32_t x = 0;
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN)
        for (; x + 2 <= width; x += 2) {
            std::uint64_t two;
            std::memcpy(&two, pixel + 4 * std::size_t{x}, 8);
            two = (two & 0xff00ff00ff00ff00u) | ((two & 0x000000ff000000ffu) << 16) |
                  ((two >> 16) & 0x000000ff000000ffu);
            std::memcpy(out + 4 * std::size_t{x}, &two, 8);
        }
    for (; x < width; ++x) {
        const unsigned char* at = pixel + 4 * std::size_t{x};
        const QRgb argb = (QRgb{at[3]} << 24) | (QRgb{at[0]} << 16) | (QRgb{at[1]} << 8) | at[2];
        std::memcpy(out + 4 * std::size_t{x}, &argb, 4);
    }
}

// The memory of a decoded picture. A large one is mapped on its own, on huge
// page boundaries, and marked for huge pages: filled once from its start, it
// then takes a few page faults instead of one every 4 KiB (on a virtual
// machine each fault costs several microseconds, which for a full-display
// picture came to more than its inflating), and it goes back to the system
// whole when the picture goes. Where huge pages are not given, the mapping
// works as any other.
class PictureMemory {
public:
    static PictureMemory* make(std::size_t bytes) {
        auto* memory = new (std::nothrow) PictureMemory();
        if (memory == nullptr) return nullptr;
        if (bytes < kHugePage) {
            memory->mData = static_cast<unsigned char*>(std::malloc(bytes));
        } else {
            const std::size_t size = (bytes + kPage - 1) / kPage * kPage;
            void* mapped = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (mapped != MAP_FAILED) {
                const auto start = reinterpret_cast<std::uintptr_t>(mapped);
                const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
                // What lies before the boundary and after the picture goes back at once.
                if (aligned > start) munmap(mapped, aligned - start);
                munmap(reinterpret_cast<void*>(aligned + size), start + kHugePage - aligned);
                memory->mData = reinterpret_cast<unsigned char*>(aligned);
                memory->mMappedSize = size;
#ifdef MADV_HUGEPAGE
                madvise(memory->mData, size, MADV_HUGEPAGE);
#endif
            }
        }
        if (memory->mData == nullptr) {
            delete memory;
            return nullptr;
        }
        return memory;
    }
    // QImage's clean-up function for a picture made on this memory.
    static void release(void* info) { delete static_cast<PictureMemory*>(info); }

    unsigned char* data() const { return mData; }

    ~PictureMemory() {
        if (mMappedSize > 0)
            munmap(mData, mMappedSize);
        else
            std::free(mData);
    }

private:
    static constexpr std::size_t kPage = 4096;
    static constexpr std::size_t kHugePage = 2u * 1024u * 1024u;
    PictureMemory() = default;
    unsigned char* mData = nullptr;
    std::size_t mMappedSize = 0;  // 0: taken from the heap
};

}  // namespace

QImage DecodePlainPng(std::string_view bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    if (size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0) return QImage();

    // The chunks: IHDR first, the IDAT chunks one after the other, IEND last
    // and empty, nothing after it; every chunk's CRC right.
    Header header;
    std::string compressed;
    bool haveHeader = false, inData = false, dataEnded = false, ended = false;
    for (std::size_t at = sizeof kSignature; !ended;) {
        if (size - at < 12) return QImage();
        const std::uint32_t length = BigEndian32(data + at);
        if (length > size - at - 12) return QImage();
        const unsigned char* type = data + at + 4;
        const unsigned char* body = type + 4;
        if (libdeflate_crc32(0, type, 4 + std::size_t{length}) != BigEndian32(body + length)) return QImage();
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (haveHeader || !ReadHeader(body, length, header)) return QImage();
            haveHeader = true;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            if (!haveHeader || dataEnded) return QImage();
            inData = true;
            compressed.append(reinterpret_cast<const char*>(body), length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            if (!inData || length != 0) return QImage();
            ended = true;
        } else {
            return QImage();
        }
        if (!haveHeader) return QImage();
        if (inData && std::memcmp(type, "IDAT", 4) != 0) dataEnded = true;
        at += 12 + std::size_t{length};
        if (ended && at != size) return QImage();
    }

    // The filtered rows (each with its filter type before it) are inflated
    // into the picture's own memory, which is then filled from its start: a
    // row's pixels take no more bytes than its filtered bytes before them, so
    // no row is overwritten before it is read. Each row is unfiltered into a
    // row of its own first, against the row above (zeros above the first).
    const std::size_t rowBytes = 4 * std::size_t{header.width};
    const std::size_t stride = rowBytes + 1;
    std::unique_ptr<PictureMemory> owned(PictureMemory::make(stride * header.height));
    if (!owned) return QImage();
    unsigned char* memory = owned->data();
    if (!Inflate(compressed, memory, stride * header.height)) return QImage();
    std::vector<unsigned char> rows(2 * rowBytes, 0);
    unsigned char* current = rows.data();
    unsigned char* above = rows.data() + rowBytes;
    for (std::uint32_t y = 0; y < header.height; ++y) {
        const unsigned char* filtered = memory + stride * y;
        std::memcpy(current, filtered + 1, rowBytes);
        if (!Unfilter(filtered[0], current, above, rowBytes, 4)) return QImage();
        ToArgb(current, memory + rowBytes * y, header.width);
        std::swap(current, above);
    }
    // The picture frees its memory when its last copy goes (a pixmap made
    // from an opaque one keeps it as it is).
    QImage image(memory, static_cast<int>(header.width), static_cast<int>(header.height),
                 static_cast<int>(rowBytes), QImage::Format_ARGB32, &PictureMemory::release, owned.get());
    if (image.isNull()) return QImage();
    owned.release();
    return image;
}
