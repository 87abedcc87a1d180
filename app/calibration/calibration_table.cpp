#include "app/calibration/calibration_table.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSettings>
#include <QDateTime>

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
    mIndexValid = false;
}

void CalibrationTable::clearCache() {
    std::lock_guard<std::mutex> lock(mMutex);
    mBoolValues.clear();
    mEnumValues.clear();
    mIntValues.clear();
    mIndexValid = false;
}

void CalibrationTable::refreshIndexLocked() {
    // The files and their size and time of change: the index is read again
    // only when they differ from what it was read from.
    std::vector<FileStamp> stamps;
    for (const QString& path : FindFilesRecursive(mCalibrationFolder, QStringList{QString(kOverridePattern)})) {
        const QFileInfo info(path);
        stamps.push_back(FileStamp{path, info.size(), info.lastModified().toMSecsSinceEpoch()});
    }
    if (mIndexValid && stamps == mIndexStamps) return;
    mIndex.clear();
    for (const FileStamp& stamp : stamps) {
        QFile file(stamp.path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
        ++mFileReads;
        const QString content = QString::fromUtf8(file.readAll());
        for (const QStringRef& line : content.splitRef(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            QString lineName;
            QString value;
            // A later line (or file) of the same name overrides an earlier one.
            if (ParseOverrideLine(line.toString(), lineName, value)) mIndex.insert(lineName, value);
        }
    }
    mIndexStamps = std::move(stamps);
    mIndexValid = true;
}

template <typename T, typename Convert>
T CalibrationTable::lookup(QHash<QString, T>& cache, const QString& name, T defaultValue, Convert convert) {
    std::lock_guard<std::mutex> lock(mMutex);
    auto found = cache.constFind(name);
    if (found != cache.constEnd()) return found.value();

    // An empty folder would name the working directory; it means no files.
    if (mCalibrationFolder.isEmpty()) return defaultValue;

    refreshIndexLocked();
    const auto text = mIndex.constFind(name);
    if (text == mIndex.constEnd()) return defaultValue;
    return cache.insert(name, convert(text.value())).value();
}

std::uint64_t CalibrationTable::fileReads() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mFileReads;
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
    if (IsHeadless()) {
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
