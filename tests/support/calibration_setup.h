#pragma once
// Gives a test process its own working directory with an "HmiApp.ini" that
// names a calibration folder and turns "AutoCalibration" on, so the first
// calibration read never asks for a folder; and creates the Qt application.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include "app/ensure_application.h"

namespace talvo::test {

// Idempotent; returns the calibration folder named in "HmiApp.ini" (it exists
// and is empty at the first call). Call it before anything reads a calibration.
inline QString PrepareCalibrationSettings() {
    static const QString folder = []() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // Kept for the whole run: the process works inside it.
        static QTemporaryDir workDir;
        QDir::setCurrent(workDir.path());
        const QString calibrationFolder = workDir.path() + "/calibration";
        QDir().mkpath(calibrationFolder);
        {
            QSettings settings("HmiApp.ini", QSettings::IniFormat);
            settings.setValue("CalibrationFolder", calibrationFolder);
            settings.setValue("AutoCalibration", true);
        }
        plix::EnsureApplication("HmiApp");
        return calibrationFolder;
    }();
    return folder;
}

// Writes the file (making its folders), replacing what was there.
inline void WriteCalibrationFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(content);
}

}  // namespace talvo::test
