#pragma once
// The signals of the sample vehicle file (sample/vehicle_state.txt):
// `SIGNAL=value` lines, "#" comments, read as the end-to-end tests set them.

#include <QFile>
#include <QString>
#include <QTextStream>
#include <map>
#include <string>

#include "test_paths.h"

namespace talvo::test {

inline std::map<std::string, int> SampleVehicle() {
    std::map<std::string, int> values;
    QFile file(QStringLiteral(TALVO_SAMPLE_DIR "/vehicle_state.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return values;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().section('#', 0, 0).trimmed();
        const int equals = line.indexOf('=');
        if (equals > 0) values[line.left(equals).trimmed().toStdString()] = line.mid(equals + 1).trimmed().toInt();
    }
    return values;
}

}  // namespace talvo::test
