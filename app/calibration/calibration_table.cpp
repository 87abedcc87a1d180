#include "app/calibration/calibration_table.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSettings>

#include "app/ensure_application.h"
#include "app/find_files.h"
#include "app/log.h"

namespace plix {
namespace calibrations {

namespace {

const char* const kSettingsPattern = "%1.ini";
const char* const kFolderKey = "CalibrationFolder";
const char* const kAutoKey = "AutoCalibration";
const char* const kOverridePattern = "*.override";

// A line counts when it splits at ":" (empty pieces dropped) into exactly two
// pieces: the name and the value, each trimmed.
bool ParseOverrideLine(const QString& line, QString& name, QString& value) {
    const QStringList pieces = line.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (pieces.size() != 2) return false;
    name = pieces.at(0).trimmed();
    value = pieces.at(1).trimmed();
    return true;
}

// Base-10 conversion; text that does not convert (letters, 0x10, a number
// beyond 32 bits) gives 0.
std::int32_t ToNumber(const QString& text) { return text.toInt(nullptr, 10); }

}  // namespace

CalibrationTable& CalibrationTable::instance() {
    static CalibrationTable table;
    return table;
}

QString CalibrationTable::calibrationFolder() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mCalibrationFolder;
}

void CalibrationTable::setCalibrationFolder(const QString& folder) {
    if (folder.isEmpty())
        Logger("Calibration").log("Warning: no calibration folder, override files are not read");
    std::lock_guard<std::mutex> lock(mMutex);
    mCalibrationFolder = folder;
}

void CalibrationTable::clearCache() {
    std::lock_guard<std::mutex> lock(mMutex);
    mBoolValues.clear();
    mEnumValues.clear();
    mIntValues.clear();
}

template <typename T, typename Convert>
T CalibrationTable::lookup(QHash<QString, T>& cache, const QString& name, T defaultValue, Convert convert) {
    std::lock_guard<std::mutex> lock(mMutex);
    auto found = cache.constFind(name);
    if (found != cache.constEnd()) return found.value();

    // An empty folder would name the working directory; it means no files.
    if (mCalibrationFolder.isEmpty()) return defaultValue;

    const QStringList files = FindFilesRecursive(mCalibrationFolder, QStringList{QString(kOverridePattern)});
    for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
        const QString content = QString::fromUtf8(file.readAll());
        const QStringList lines = content.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& line : lines) {
            QString lineName;
            QString value;
            if (!ParseOverrideLine(line, lineName, value)) continue;
            if (lineName == name) cache.insert(name, convert(value));
        }
    }
    found = cache.constFind(name);
    return found != cache.constEnd() ? found.value() : defaultValue;
}

bool CalibrationTable::getValue(const QString& name, bool defaultValue) {
    return lookup(mBoolValues, name, defaultValue, [](const QString& v) { return ToNumber(v) != 0; });
}

EnumValue CalibrationTable::getValue(const QString& name, EnumValue defaultValue) {
    return static_cast<EnumValue>(
        lookup(mEnumValues, name, static_cast<std::int32_t>(defaultValue), [](const QString& v) { return ToNumber(v); }));
}

std::int32_t CalibrationTable::getValue(const QString& name, std::int32_t defaultValue) {
    return lookup(mIntValues, name, defaultValue, [](const QString& v) { return ToNumber(v); });
}

std::optional<QString> AskForCalibrationFolder(const QString& start) {
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) {
        Logger("Calibration").log("Warning: no screen to ask for the calibration folder on; set", kFolderKey, "and",
                                  kAutoKey, "in the settings file");
        return std::nullopt;
    }
    return QFileDialog::getExistingDirectory(nullptr, QStringLiteral("Open Calibration Folder"), start,
                                             QFileDialog::ShowDirsOnly);
}

void ChooseCalibrationFolder(CalibrationTable& table, const FolderPrompt& prompt) {
    QSettings settings(QString(kSettingsPattern).arg(QCoreApplication::applicationName()), QSettings::IniFormat);
    const QString folder = settings.value(kFolderKey, QString()).toString();
    const bool automatic = settings.value(kAutoKey, false).toBool();

    if (automatic && !folder.isEmpty()) {
        table.setCalibrationFolder(folder);
    } else {
        const std::optional<QString> chosen = prompt ? prompt(folder) : std::nullopt;
        table.setCalibrationFolder(chosen.value_or(QString()));
        if (chosen) settings.setValue(kFolderKey, *chosen);
    }
    qDebug() << kFolderKey << folder;
    settings.sync();
}

CalibrationImpl& CalibrationImpl::instance() {
    static CalibrationImpl impl;
    return impl;
}

CalibrationImpl::CalibrationImpl() {
    EnsureApplication("HmiApp");
    CalibrationTable& table = CalibrationTable::instance();
    ChooseCalibrationFolder(table, &AskForCalibrationFolder);
}

}  // namespace calibrations
}  // namespace plix
