// A model-events header as the simulator's events page reads it: the whole
// input is the file.
//
// What must hold: the reading ends whatever the file holds; each row is an
// enumerator line's name and id, neither holding a blank or a line break, at
// most one row a line; and the same file gives the same rows.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "simulator/events_header.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const QVector<plix::EventsHeaderRow> rows = plix::ParseEventsHeader(bytes);
    if (rows.size() > bytes.count('\n') + 1) std::abort();
    for (const plix::EventsHeaderRow& row : rows) {
        if (row.second.isEmpty()) std::abort();
        for (const QString& text : {row.first, row.second})
            if (text.contains(QLatin1Char(' ')) || text.contains(QLatin1Char('\n'))) std::abort();
    }
    if (plix::ParseEventsHeader(bytes) != rows) std::abort();
    return 0;
}
