// A calibration override file ("*.override" under the calibration folder),
// as a lookup reads it: the whole input is the file.
//
// What must hold: the reading ends whatever the file holds; a name looked up
// twice gives the same value; a name the file cannot set (it holds no colon)
// gives its default; and whatever is wrong with the file as a whole is named
// in at most one line (a value that is no number is named with its name).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include <QString>

#include "app/calibration/calibration_table.h"
#include "app/log.h"
#include "fuzz/run_folder.h"

namespace {

int gFileLines = 0;
std::string gFileWarning;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string folder = talvo::fuzz::RunFolder("talvo_calibration_override_fuzz");
    static const bool counting = [] {
        gFileWarning = "] Warning: " + folder + "/vehicle.override ";
        // Only the lines about the file as a whole are counted.
        plix::SetLogSink([](const char* line) {
            if (std::string(line).find(gFileWarning) != std::string::npos) ++gFileLines;
        });
        return true;
    }();
    (void)counting;
    {
        std::ofstream out(folder + "/vehicle.override", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    plix::calibrations::CalibrationTable& table = plix::calibrations::CalibrationTable::instance();
    table.clearCache();
    table.setCalibrationFolder(QString::fromStdString(folder));  // read afresh, whatever the file's time
    gFileLines = 0;
    const std::int32_t first = table.getValue(QStringLiteral("REGIONS"), std::int32_t{-7});
    const bool flag = table.getValue(QStringLiteral("VCU_RVS_PRESENT"), true);
    if (table.getValue(QStringLiteral("REGIONS"), std::int32_t{-7}) != first) std::abort();
    if (table.getValue(QStringLiteral("VCU_RVS_PRESENT"), true) != flag) std::abort();
    bool colon = false;
    for (std::size_t i = 0; i < size && !colon; ++i) colon = data[i] == ':';
    if (!colon && (first != -7 || !flag)) std::abort();
    if (gFileLines > 1) std::abort();
    return 0;
}
