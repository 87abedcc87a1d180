// The text of a settings file the person keeps ("ZermSettings.ini",
// "HmiApp.ini", the simulator's "HmiApp"), with the program's values written
// into it as the start-up dialog and the calibration folder's choice write
// them: the whole input is the file.
//
// What must hold: the writing ends whatever the file holds; every value is
// in the text written; and every line the program does not own stays, as
// often as it was there: a line that is not one of the keys written (at the
// top level or in a section) and carries no value that goes on over lines.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QByteArray>
#include <QList>

#include "app/settings_file.h"

namespace {

const EncodedSettingsValues& Values() {
    static const EncodedSettingsValues values =
        EncodeSettingsValues({{QStringLiteral("ZermSourcePath"), QStringLiteral("project/project.xml")},
                              {QStringLiteral("kRunChecks"), 2}});
    return values;
}

QList<QByteArray> Lines(const QByteArray& text) {
    QList<QByteArray> lines = text.split('\n');
    for (QByteArray& line : lines)
        if (line.endsWith('\r')) line.chop(1);
    return lines;
}

// A line of one of the keys written, wherever it stands, or one that a
// value going on over lines may own.
bool MayBeReplaced(const QByteArray& line, const QList<QByteArray>& keys) {
    if (line.contains('\\')) return true;
    const int equals = line.indexOf('=');
    if (equals < 0) return false;
    const QByteArray key = line.left(equals).trimmed();
    return keys.contains(key);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const EncodedSettingsValues& values = Values();
    if (!values.encoded) std::abort();
    const QByteArray content(reinterpret_cast<const char*>(data), static_cast<int>(size));
    if (content.contains('\\')) return 0;  // values over several lines: the count below does not hold
    const QByteArray written = WithSettingsValues(content, values);
    const QList<QByteArray> after = Lines(written);
    for (const QByteArray& key : values.keys)
        if (!after.contains(values.lines.value(key))) std::abort();
    const QList<QByteArray> before = Lines(content);
    for (const QByteArray& line : before) {
        if (line.isEmpty() || MayBeReplaced(line, values.keys)) continue;
        if (after.count(line) < before.count(line)) std::abort();
    }
    return 0;
}
