#pragma once
// Conversion of a remote screen description, the packed block a client of
// the renderer interface hands over, into the Screen record that a screen
// file would give.

#include <QString>

#include <cstddef>
#include <optional>

#include "description/screen_record.h"

namespace vz_widgets {

// The description ends with the off-focus name at this offset; the shortest
// description holds at least that name's terminating zero byte.
constexpr std::size_t kRemoteOffFocusNameOffset = 189829;
constexpr std::size_t kRemoteScreenDescriptionMinSize = kRemoteOffFocusNameOffset + 1;

// Reads the size bytes at data as a remote screen description and fills a
// new Screen record named name (its screen id and name). Every count is
// clamped to its slot capacity, every text is read within its field and the
// buffer, and one warning names what was clamped. A description shorter than
// kRemoteScreenDescriptionMinSize bytes is refused with a warning: no record.
std::optional<vzxml::Screen> ConvertRemoteScreen(const void* data, std::size_t size, const QString& name);

}  // namespace vz_widgets
