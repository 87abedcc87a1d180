#pragma once
// A fresh, empty calibration folder per test, with the table pointed at it
// and its caches emptied.

#include <gtest/gtest.h>

#include <QDir>
#include <QString>

#include "app/calibration/calibration_table.h"
#include "app/calibration/calibration_wrapper.h"
#include "support/calibration_setup.h"

namespace talvo::test {

class CalibrationFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString base = PrepareCalibrationSettings();
        plix::calibrations::CalibrationImpl::instance();
        plix::CalibrationWrapper::instance();  // its construction logs; keep that out of the tests
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        QString name = QString("%1_%2").arg(info->test_suite_name(), info->name());
        name.replace('/', '_');
        folder = base + "/" + name;
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        table().setCalibrationFolder(folder);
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
