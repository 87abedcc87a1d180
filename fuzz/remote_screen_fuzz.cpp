// Remote screen descriptions as a client of the renderer interface hands
// them over, converted into Screen records.
//
// Input: bytes 0-1 (little-endian) choose the buffer size around the
// shortest description (from 64 bytes below it, which must be refused, to
// 4031 bytes above it); the rest are patches laid over a zeroed buffer of that
// size, each a 3-byte offset (taken modulo the size), a length byte and that
// many bytes. The counts and texts the client controls are thus reachable
// without inputs of 190 kB.

#include <QtGlobal>
#include <sanitizer/asan_interface.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <vector>

#include "widgets/factory/remote_screen.h"

namespace {

void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

void Check(const vzxml::Screen& s) {
    if (s.images.size() > 26 || s.labels.size() > 10 || s.lists.size() > 1 || s.progressBars.size() > 2 ||
        s.inputScreenMaps.size() > 20 || !s.dynamicLists.isEmpty())
        std::abort();
    for (const auto& list : s.lists) {
        if (list.ElementData.size() > 100 || list.ListInputWidgetMapping.size() > 20 || list.RowLayout.size() != 1)
            std::abort();
        for (const auto& row : list.ElementData)
            if (row.ImageElements.size() > 3 || row.LabelElements.size() > 2) std::abort();
    }
    for (const auto& image : s.images)
        if (image.inputMappings.size() > 20 || image.base.id.size() > 51) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (qInstallMessageHandler(Quiet), true);
    (void)quiet;
    if (size < 2) return 0;
    const std::size_t span = (std::size_t(data[0]) | std::size_t(data[1]) << 8) % 4096;
    constexpr std::size_t kFirst = vz_widgets::kRemoteScreenDescriptionMinSize - 64;
    const std::size_t length = kFirst + span;
    // One buffer for every run (a fresh one of 190 kB costs more than the
    // conversion); the bytes past this run's length are poisoned, so reads
    // past its end are caught.
    static std::vector<std::uint8_t> storage(kFirst + 4096);
    ASAN_UNPOISON_MEMORY_REGION(storage.data(), storage.size());
    std::memset(storage.data(), 0, length);
    ASAN_POISON_MEMORY_REGION(storage.data() + length, storage.size() - length);
    std::uint8_t* const buffer = storage.data();
    std::size_t at = 2;
    while (at + 4 <= size) {
        const std::size_t offset =
            (std::size_t(data[at]) | std::size_t(data[at + 1]) << 8 | std::size_t(data[at + 2]) << 16) % length;
        const std::size_t n = std::min<std::size_t>({data[at + 3], size - at - 4, length - offset});
        std::memcpy(buffer + offset, data + at + 4, n);
        at += 4 + n;
    }
    const auto screen = vz_widgets::ConvertRemoteScreen(buffer, length, QStringLiteral("REMOTE_SCREEN_1"));
    if (screen.has_value() != (length >= vz_widgets::kRemoteScreenDescriptionMinSize)) std::abort();
    if (screen) Check(*screen);
    return 0;
}
