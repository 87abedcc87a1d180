// The INI files beside a Display file (its id maps and skin URLs) and the
// project's "ScreenId.ini", as the loader opens and reads them: the whole
// input is the file, read as each of the three.
//
// What must hold: reading ends in time whatever the file claims (an entry
// count of two billion included), every table holds no more entries than
// the file has lines (and the one entry of empty fields), and whatever is
// wrong with the file is told in a few lines. A file that reads as plain
// gives, read in one pass, what Qt's settings reader gives.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <QSettings>
#include <QtGlobal>

#include "description/loading/display_ini.h"
#include "description/project/side_files.h"
#include "fuzz/run_folder.h"

namespace {

int gWarnings = 0;
QString gFolder;

// The lines that name the files read; the settings reader's own are dropped.
void CountMessages(QtMsgType, const QMessageLogContext&, const QString& text) {
    if (text.startsWith(gFolder)) ++gWarnings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (qInstallMessageHandler(CountMessages), true);
    (void)quiet;
    // Each input gets a folder of its own: the settings reader keeps a file it
    // has read and reads it again only when its size or time stamp changed, and
    // two inputs of one size written within a millisecond share both.
    static unsigned long long count = 0;
    const std::string folder = talvo::fuzz::RunFolder("talvo_display_ini_fuzz") + "/" + std::to_string(++count);
    std::filesystem::create_directory(folder);
    gFolder = QString::fromStdString(folder);
    const QString display = QString::fromStdString(folder) + QStringLiteral("/center.display.xml");
    std::size_t lines = 1;
    for (std::size_t i = 0; i < size; ++i) lines += (data[i] == '\n' || data[i] == '\r') ? 1 : 0;
    for (const char* name : {"/center.ini", "/center_skinurl.ini", "/ScreenId.ini"}) {
        std::ofstream out(folder + name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    gWarnings = 0;
    const vzxml::DisplayIniMaps maps = vzxml::ReadDisplayIniMaps(display);
    for (const vzxml::IdMap* map : {&maps.viewIdToFilename, &maps.screenIdToFilename, &maps.screenNameToViewId,
                                    &maps.screenIdToScreenName, &maps.viewIdToDisplayId})
        if (static_cast<std::size_t>(map->size()) > lines + 1) std::abort();
    if (static_cast<std::size_t>(vzxml::ReadSkinUrls(display).size()) > lines) std::abort();
    const vz_xml::SettingsTable ids =
        vz_xml::ReadScreenIdConfig(*vz_xml::OpenScreenIdSettings(QString::fromStdString(folder) + "/"));
    if (static_cast<std::size_t>(ids.size()) > lines) std::abort();
    if (gWarnings > 3) std::abort();
    const std::optional<vzxml::PlainIni> plain =
        vzxml::PlainIni::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (plain) {
        QSettings settings(QString::fromStdString(folder) + QStringLiteral("/center.ini"), QSettings::IniFormat);
        if (vzxml::DisplayIdMapsProblem(*plain) != vzxml::DisplayIdMapsProblem(settings)) std::abort();
        const vzxml::DisplayIniMaps fast = vzxml::ReadDisplayIniMaps(*plain);
        const vzxml::DisplayIniMaps slow = vzxml::ReadDisplayIniMaps(settings);
        if (fast.viewIdToFilename != slow.viewIdToFilename || fast.screenIdToFilename != slow.screenIdToFilename ||
            fast.screenNameToViewId != slow.screenNameToViewId ||
            fast.screenIdToScreenName != slow.screenIdToScreenName || fast.viewIdToDisplayId != slow.viewIdToDisplayId)
            std::abort();
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
