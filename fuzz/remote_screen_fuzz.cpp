// Remote screen descriptions as a client of the renderer interface hands
// them over, converted into Screen records. Input as in
// remote_description_bytes.h, from 64 bytes below the shortest description
// (which must be refused) up.

#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <vector>

#include "fuzz/remote_description_bytes.h"
#include "widgets/factory/remote_screen.h"

namespace {

void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// Holds the converted screen to fixed upper bounds. The counts in a description are the client's
// to choose, so a count passed through unclamped ends the run here.
void Check(const vzxml::Screen& s) {
    if (s.images.size() > 26 || s.labels.size() > 10 || s.lists.size() > 1 || s.progressBars.size() > 2 ||
        s.inputScreenMaps.size() > 20 || !s.dynamicLists.isEmpty())
        std::abort();
    for (const auto& list : s.lists) {
        // The row layout is the one exact count: a list has a single layout however many rows it
        // holds, even none.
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
    // The comma expression installs the handler during the static's initialisation, so only the
    // first input pays for it.
    static const bool quiet = (qInstallMessageHandler(Quiet), true);
    (void)quiet;
    std::size_t length = 0;
    // Spans 0 to 63 give a buffer below the minimum size; span 64 gives exactly the minimum.
    const std::uint8_t* buffer =
        talvo::fuzz::RemoteDescription(data, size, vz_widgets::kRemoteScreenDescriptionMinSize - 64, length);
    // The largest size asked for here fits the storage, so null means an input under two bytes.
    if (buffer == nullptr) return 0;
    const auto screen = vz_widgets::ConvertRemoteScreen(buffer, length, QStringLiteral("REMOTE_SCREEN_1"));
    // Checked both ways: one byte short must be refused, and a long enough buffer must convert
    // whatever it contains.
    if (screen.has_value() != (length >= vz_widgets::kRemoteScreenDescriptionMinSize)) std::abort();
    if (screen) Check(*screen);
    return 0;
}
