#pragma once
// Gives a test process its own working directory with an "HmiApp.ini" that
// names a calibration folder and turns "AutoCalibration" on, so the first
// calibration read never asks for a folder; and creates the Qt application.
// CalibrationFolderTest gives each test a fresh, empty calibration folder,
// with the table pointed at it and its caches emptied, and removes it after.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include "app/calibration/calibration_table.h"
#include "app/calibration/calibration_wrapper.h"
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

// Points the calibration table at a fresh, empty folder named after the
// running test, with its caches emptied; returns the folder.
inline QString UseFreshCalibrationFolder() {
    const QString base = PrepareCalibrationSettings();
    plix::calibrations::CalibrationImpl::instance();
    plix::CalibrationWrapper::instance();  // its construction logs; keep that out of the tests
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    QString name = QString("%1_%2").arg(info->test_suite_name(), info->name());
    name.replace('/', '_');
    const QString folder = base + "/" + name;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    auto& table = plix::calibrations::CalibrationTable::instance();
    table.setCalibrationFolder(folder);
    table.clearCache();
    return folder;
}

class CalibrationFolderTest : public ::testing::Test {
protected:
    void SetUp() override { folder = UseFreshCalibrationFolder(); }
    // The overrides go with the test: later tests read the values of a
    // calibration folder without override files.
    void TearDown() override {
        QDir(folder).removeRecursively();
        table().clearCache();
    }

    static plix::calibrations::CalibrationTable& table() { return plix::calibrations::CalibrationTable::instance(); }

    // Writes an override file under the test's folder.
    void write(const QString& relativePath, const QByteArray& content) const {
        WriteCalibrationFile(folder + "/" + relativePath, content);
    }

    std::int32_t enumOf(const char* name) const {
        return static_cast<std::int32_t>(table().getValue(QString(name), plix::calibrations::EnumValue{0}));
    }

    QString folder;
};

}  // namespace talvo::test
