// The quick decoder of plain PNG pictures against Qt's own reader: the same
// picture for every plain file, nothing for any other, which the picture
// reading then leaves to Qt's reader as before.

#include "app/plain_png.h"

#include <gtest/gtest.h>
#include <libdeflate.h>

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QPixmap>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/ensure_application.h"
#include "app/image_file.h"
#include "support/temp_dir.h"
#include "test_paths.h"

namespace {

namespace fs = std::filesystem;

// Shifts of 24, 16, 8 and 0 put the most significant byte first, whatever the byte order of the
// machine: 2835 (0x0B13) becomes 00 00 0B 13.
void PutBigEndian32(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xff));
}

void PutChunk(std::string& out, const char* type, const std::string& body) {
    // The length counts the body alone, while the CRC below covers the type and the body but not
    // the length. IHDR, with 13 bytes of body, therefore takes 4 + 4 + 13 + 4 = 25 bytes of the
    // file.
    PutBigEndian32(out, static_cast<std::uint32_t>(body.size()));
    const std::string typed = std::string(type, 4) + body;
    out += typed;
    PutBigEndian32(out, libdeflate_crc32(0, typed.data(), typed.size()));
}

std::string Zlib(const std::string& raw) {
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(6);
    // The buffer starts at the bound for this input size, so the compressed stream always fits;
    // the resize then trims it to the bytes really written.
    std::string out(libdeflate_zlib_compress_bound(compressor, raw.size()), '\0');
    out.resize(libdeflate_zlib_compress(compressor, raw.data(), raw.size(), out.data(), out.size()));
    libdeflate_free_compressor(compressor);
    return out;
}

// RGBA pixels of a w x h picture, with some alpha when `alpha`: gradients on
// even rows, a few flat levels on odd rows (where the predictors tie).
std::vector<std::uint8_t> Pixels(int width, int height, bool alpha) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Two neighbouring pixels share a level of 0, 100 or 200: row 1 runs 100, 100, 200,
            // 200, 0, 0 and then repeats.
            const int level = ((x / 2 + y) % 3) * 100;
            const bool flat = y % 2 == 1;
            // The four values are red, green, blue and alpha. The gradients may pass 255 and wrap
            // in the cast below: red at x = 7, y = 0 is 259, stored as 3.
            for (const int value : {flat ? level : x * 37 + y * 11, flat ? 200 - level : y * 53 + 7,
                                    flat ? level / 2 : (x ^ y) * 29,
                                    !alpha ? 255 : flat ? 255 - level : (x * 97 + y * 61) % 256})
                pixels.push_back(static_cast<std::uint8_t>(value));
        }
    return pixels;
}

// The order of the comparisons settles ties: left first, then above, then above left. With left
// 120, above 90 and above left 100, p is 110 and the distances are 10, 20 and 10, so left wins
// over above left. Another order would filter such bytes against a different neighbour than the
// decoder adds back.
std::uint8_t Paeth(int left, int above, int aboveLeft) {
    const int p = left + above - aboveLeft;
    const int pa = std::abs(p - left), pb = std::abs(p - above), pc = std::abs(p - aboveLeft);
    if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(left);
    return static_cast<std::uint8_t>(pb <= pc ? above : aboveLeft);
}

// The filtered rows of `pixels`, row y filtered with filters[y % size].
std::string Filtered(const std::vector<std::uint8_t>& pixels, int width, int height, const std::vector<int>& filters) {
    const int rowBytes = width * 4;
    std::string out;
    for (int y = 0; y < height; ++y) {
        // The list is reused from its start when the rows outnumber it, so it must not be empty.
        // With {4, 1, 2}, row 3 gets filter 4 again.
        const int filter = filters[static_cast<std::size_t>(y) % filters.size()];
        out.push_back(static_cast<char>(filter));
        for (int i = 0; i < rowBytes; ++i) {
            const int value = pixels[static_cast<std::size_t>(y * rowBytes + i)];
            // The neighbours are raw bytes of the same channel, four bytes back for the pixel to
            // the left, never already filtered ones. Those outside the picture count as 0, as the
            // format demands for the first row and the first pixel.
            const int left = i >= 4 ? pixels[static_cast<std::size_t>(y * rowBytes + i - 4)] : 0;
            const int above = y > 0 ? pixels[static_cast<std::size_t>((y - 1) * rowBytes + i)] : 0;
            const int aboveLeft = y > 0 && i >= 4 ? pixels[static_cast<std::size_t>((y - 1) * rowBytes + i - 4)] : 0;
            int predicted = 0;
            switch (filter) {
            case 1: predicted = left; break;
            case 2: predicted = above; break;
            // The sum is taken as an int, so it does not wrap before the halving: 200 and 101 give
            // 150.
            case 3: predicted = (left + above) / 2; break;
            case 4: predicted = Paeth(left, above, aboveLeft); break;
            default: break;
            }
            // Differences are kept modulo 256: 5 predicted as 10 is stored as 251, and the decoder
            // gets 5 back from 251 + 10 = 261.
            out.push_back(static_cast<char>((value - predicted) & 0xff));
        }
    }
    return out;
}

std::string Header(int width, int height, int bitDepth = 8, int colourType = 6, int interlace = 0) {
    std::string body;
    PutBigEndian32(body, static_cast<std::uint32_t>(width));
    PutBigEndian32(body, static_cast<std::uint32_t>(height));
    // The two fixed zeros are the compression and filter methods, the only ones PNG defines. With
    // them the body has its required 13 bytes.
    for (const int value : {bitDepth, colourType, 0, 0, interlace}) body.push_back(static_cast<char>(value));
    return body;
}

// A PNG file of `compressed` image data, split into IDAT chunks of `part` bytes.
std::string Png(const std::string& header, const std::string& compressed, std::size_t part = 1 << 20,
                const std::function<void(std::string&)>& beforeData = {}) {
    std::string out("\x89PNG\r\n\x1a\n", 8);
    PutChunk(out, "IHDR", header);
    if (beforeData) beforeData(out);
    // `part` must be above zero or the loop would not advance. Empty data writes no IDAT at all,
    // which the "no image data" case relies on.
    for (std::size_t at = 0; at < compressed.size(); at += part) PutChunk(out, "IDAT", compressed.substr(at, part));
    PutChunk(out, "IEND", "");
    return out;
}

QImage QtRead(const std::string& bytes) {
    QByteArray data = QByteArray::fromStdString(bytes);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    return reader.read();
}

void ExpectSamePicture(const QImage& ours, const QImage& qt) {
    // Two null pictures count as the same here. A caller that needs a decoded picture has to check
    // for that itself.
    ASSERT_EQ(ours.isNull(), qt.isNull());
    EXPECT_EQ(ours.format(), qt.format());
    EXPECT_EQ(ours.size(), qt.size());
    EXPECT_EQ(ours.dotsPerMeterX(), qt.dotsPerMeterX());
    EXPECT_EQ(ours.dotsPerMeterY(), qt.dotsPerMeterY());
    EXPECT_TRUE(ours == qt);
}

// Every filter type, alone and mixed, on opaque and translucent pictures of
// several shapes, in one IDAT chunk and split over many: Qt's picture.
TEST(PlainPng, DecodesWhatQtsReaderDecodes) {
    // QPixmap, used at the end of the loop, needs a running GUI application.
    plix::EnsureApplication("plain_png_test");
    struct Case {
        const char* name;
        int width;
        int height;
        bool alpha;
        std::vector<int> filters;
        std::size_t part;
    };
    const Case cases[] = {
        {"none", 33, 17, true, {0}, 1 << 20},
        {"sub", 33, 17, true, {1}, 1 << 20},
        {"up", 33, 17, true, {2}, 1 << 20},
        {"average", 33, 17, true, {3}, 1 << 20},
        {"paeth", 33, 17, true, {4}, 1 << 20},
        {"mixed rows", 64, 40, true, {0, 1, 2, 3, 4, 4, 2}, 1 << 20},
        {"opaque, mixed rows", 300, 9, false, {4, 3, 1, 0, 2}, 1 << 20},
        {"data in chunks of 7 bytes", 20, 20, true, {4, 1}, 7},
        {"one pixel", 1, 1, true, {3}, 1 << 20},
        {"a column taller than its row is long", 1, 200, false, {2, 4}, 1 << 20},
        // More than 2 MiB of pixels: memory mapped for the picture alone.
        {"large", 1024, 600, true, {4, 1, 2, 3}, 1 << 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file =
            Png(Header(c.width, c.height), Zlib(Filtered(Pixels(c.width, c.height, c.alpha), c.width, c.height, c.filters)),
                c.part);
        const QImage ours = DecodePlainPng(file);
        // Without this check, a file that both readers refused would pass the comparison below.
        ASSERT_FALSE(ours.isNull());
        ExpectSamePicture(ours, QtRead(file));
        // An opaque picture stays opaque in its pixmap, a translucent one keeps its alpha.
        EXPECT_EQ(QPixmap::fromImage(ours).hasAlphaChannel(), c.alpha);
    }
}

// Any other picture, and any damage, is not decoded here; read as a picture
// file, it is what Qt's reader makes of it (a picture or none).
TEST(PlainPng, LeavesEveryOtherFileToQtsReader) {
    // A row is 24 * 4 = 96 bytes, and the cases below keep that length in other formats: 32 RGB
    // pixels of 3 bytes, or 12 pixels of 8 bytes at 16 bits a channel. The same compressed data
    // thus fits them, and only the header differs.
    const int width = 24, height = 10;
    const std::string filtered = Filtered(Pixels(width, height, true), width, height, {4, 1, 2});
    const std::string compressed = Zlib(filtered);
    const std::string good = Png(Header(width, height), compressed);
    const auto flipped = [](std::string text, std::size_t at) {
        text[at] = static_cast<char>(text[at] ^ 0x10);
        return text;
    };
    // Compressed image data whose stream checksum is wrong.
    std::string badChecksum = compressed;
    // The zlib stream ends with its checksum. Png() computes the chunk CRC over the changed bytes,
    // so that CRC still matches and only the stream's own check can fail.
    badChecksum.back() = static_cast<char>(badChecksum.back() ^ 1);
    std::string badFilter = filtered;
    // Byte 0 is the filter type of the first row, and PNG defines 0 to 4 only. The change comes
    // before compression, so both checksums agree with it.
    badFilter[0] = 5;
    struct Case {
        const char* name;
        std::string file;
    };
    // Offsets count from the 8-byte signature: IHDR's CRC starts at 8 + 8 + 13 = 29, and the image
    // data at 8 + 25 + 8 = 41. IEND takes the last 12 bytes, so cutting 20 also removes the IDAT's
    // CRC and the last 4 bytes of the stream.
    const Case cases[] = {
        {"no PNG at all", "GIF89a not a png"},
        {"empty", ""},
        {"a header's CRC wrong", flipped(good, 8 + 8 + 13)},
        {"image data changed under its CRC", flipped(good, 8 + 25 + 8 + 4)},
        {"cut short", good.substr(0, good.size() - 20)},
        {"no IEND", good.substr(0, good.size() - 12)},
        {"bytes after IEND", good + "extra"},
        {"the stream's checksum wrong", Png(Header(width, height), badChecksum)},
        {"a filter type that does not exist", Png(Header(width, height), Zlib(badFilter))},
        {"image data short of the picture", Png(Header(width, height + 1), compressed)},
        {"image data beyond the picture", Png(Header(width, height - 1), compressed)},
        {"a text chunk", Png(Header(width, height), compressed, 1 << 20,
                             [](std::string& out) { PutChunk(out, "tEXt", std::string("Title\0x", 7)); })},
        {"a resolution chunk", Png(Header(width, height), compressed, 1 << 20,
                                   [](std::string& out) {
                                       // The body is the pixels per metre across and down, then
                                       // unit 1 for the metre.
                                       std::string body;
                                       PutBigEndian32(body, 2835);
                                       PutBigEndian32(body, 2835);
                                       body.push_back(1);
                                       PutChunk(out, "pHYs", body);
                                   })},
        {"interlaced", Png(Header(width, height, 8, 6, 1), compressed)},
        {"RGB without alpha", Png(Header(width * 4 / 3, height, 8, 2), compressed)},
        {"16 bits a channel", Png(Header(width / 2, height, 16, 6), compressed)},
        {"no image data", Png(Header(width, height), "")},
    };
    talvo::test::ScopedTempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(DecodePlainPng(c.file).isNull());
        const fs::path path = dir.path() / "picture.png";
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before it is read. Each case overwrites the one before.
        std::ofstream(path, std::ios::binary) << c.file;
        QString why;
        const QImage read = ReadImageFile(QString::fromStdString(path.string()), &why);
        ExpectSamePicture(read, QtRead(c.file));
        // A reason must be given exactly when no picture comes back.
        EXPECT_EQ(why.isEmpty(), !read.isNull());
    }
}

// Every picture of the sample reads as Qt's reader reads it, nearly all of
// them through the quick decoder.
TEST(PlainPng, ReadsEveryPictureOfTheSampleAsQtDoes) {
    int pictures = 0, quick = 0;
    for (const auto& entry : fs::recursive_directory_iterator(TALVO_SAMPLE_DIR)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ++pictures;
        if (!DecodePlainPng(bytes).isNull()) ++quick;
        ExpectSamePicture(ReadImageFile(QString::fromStdString(entry.path().string())), QtRead(bytes));
    }
    // A floor on the count keeps an empty or partial sample directory from passing with nothing
    // compared.
    EXPECT_GT(pictures, 900);
    // With 1000 pictures the bound is 900, so at least 901 must decode quickly. The comparison
    // above cannot notice a decoder that refuses too much, since Qt's reader then supplies the
    // picture.
    EXPECT_GT(quick, pictures * 9 / 10);
}

}  // namespace
