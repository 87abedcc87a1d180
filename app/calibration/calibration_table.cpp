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
#include "app/regular_file.h"
#include "app/text_util.h"
#include "platform/stop_requests.h"

namespace plix {
namespace calibrations {

namespace {

const char* const kSettingsPattern = "%1.ini";
const char* const kFolderKey = "CalibrationFolder";
const char* const kAutoKey = "AutoCalibration";
const char* const kOverridePattern = "*.override";

QString SettingsFileName() { return QString(kSettingsPattern).arg(QCoreApplication::applicationName()); }

// A line counts when it splits at ":" (empty pieces dropped) into exactly two
// pieces: the name and the value, each trimmed.
bool ParseOverrideLine(const QString& line, QString& name, QString& value) {
    const QStringList pieces = line.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (pieces.size() != 2) return false;
    name = pieces.at(0).trimmed();
    value = pieces.at(1).trimmed();
    return true;
}

// The offset of the first byte of `bytes` that is not part of UTF-8 text (a
// NUL, or a byte of no well-formed character), or -1 when there is none.
qsizetype FirstByteNotText(const QByteArray& bytes) {
    const auto size = static_cast<std::size_t>(bytes.size());
    for (std::size_t at = 0; at < size;) {
        const std::size_t length = Utf8CharacterLength(bytes.constData(), size, at);
        if (length == 0 || bytes.at(static_cast<qsizetype>(at)) == '\0') return static_cast<qsizetype>(at);
        at += length;
    }
    return -1;
}

// Base-10 conversion; text that does not convert (letters, 0x10, a number
// beyond 32 bits) gives 0, and `ok` false.
std::int32_t ToNumber(const QString& text, bool* ok) { return text.toInt(ok, 10); }

template <typename T>
T FromNumber(std::int32_t number);
template <>
bool FromNumber<bool>(std::int32_t number) {
    return number != 0;
}
template <>
std::int32_t FromNumber<std::int32_t>(std::int32_t number) {
    return number;
}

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
    // FIFOs and the like are listed as well, to be named and passed over.
    for (const QString& path : FindFilesRecursive(mCalibrationFolder, QStringList{QString(kOverridePattern)}, true)) {
        const QFileInfo info(path);
        stamps.push_back(FileStamp{path, info.size(), info.lastModified().toMSecsSinceEpoch()});
    }
    if (mIndexValid && stamps == mIndexStamps) return;
    mIndex.clear();
    for (const FileStamp& stamp : stamps) {
        QFile file(stamp.path);
        QString error;
        // A folder or a FIFO named as an override file is not waited on.
        if (OpenRegularQFile(file, stamp.path, QIODevice::ReadOnly | QIODevice::Text, &error) != FileRead::Ok) {
            Logger("Calibration").log(("Warning: " + stamp.path + " cannot be read (" + error +
                                       "), none of its values is used").toStdString());
            continue;
        }
        ++mFileReads;
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            Logger("Calibration").log(("Warning: " + stamp.path + " cannot be read (" + file.errorString() +
                                       "), none of its values is used").toStdString());
            continue;
        }
        const QString content = QString::fromUtf8(bytes);
        // A line without a colon is a comment; one with a colon that is not
        // NAME : VALUE, and bytes that are no text, are damage, named once
        // each time the file is read.
        int damagedLines = 0;
        int firstDamaged = 0;
        int number = 0;
        for (const QStringRef& line : content.splitRef(QLatin1Char('\n'))) {
            ++number;
            if (line.isEmpty()) continue;
            QString lineName;
            QString value;
            // A later line (or file) of the same name overrides an earlier one.
            if (ParseOverrideLine(line.toString(), lineName, value)) {
                mIndex.insert(lineName, {value, stamp.path});
            } else if (line.contains(QLatin1Char(':')) && damagedLines++ == 0) {
                firstDamaged = number;
            }
        }
        const qsizetype notText = FirstByteNotText(bytes);
        if (notText >= 0) {
            Logger("Calibration").log(("Warning: " + stamp.path + " is not UTF-8 text (byte " +
                                       QString::number(notText) + "); only its lines that read as NAME : VALUE are used")
                                          .toStdString());
        } else if (damagedLines > 0) {
            Logger("Calibration").log(("Warning: " + stamp.path + " line " + QString::number(firstDamaged) +
                                       " is not NAME : VALUE" +
                                       (damagedLines > 1 ? QString(" (%1 such lines)").arg(damagedLines) : QString()) +
                                       "; such lines are ignored")
                                          .toStdString());
        }
    }
    mIndexStamps = std::move(stamps);
    mIndexValid = true;
}

template <typename T>
T CalibrationTable::lookup(QHash<QString, T>& cache, const QString& name, T defaultValue) {
    std::lock_guard<std::mutex> lock(mMutex);
    auto found = cache.constFind(name);
    if (found != cache.constEnd()) return found.value();

    // An empty folder would name the working directory; it means no files.
    if (mCalibrationFolder.isEmpty()) return defaultValue;

    refreshIndexLocked();
    const auto entry = mIndex.constFind(name);
    if (entry == mIndex.constEnd()) return defaultValue;
    bool ok = false;
    const std::int32_t number = ToNumber(entry->value, &ok);
    // Once per name: the value found is kept.
    if (!ok)
        Logger("Calibration").log(("Warning: " + name + " in " + entry->path + " is not a whole number (" +
                                   entry->value + "), 0 is used")
                                      .toStdString());
    return cache.insert(name, FromNumber<T>(number)).value();
}

QString CalibrationTable::sourceOf(const QString& name, bool* found, bool* wholeNumber) {
    std::lock_guard<std::mutex> lock(mMutex);
    if (found) *found = false;
    if (wholeNumber) *wholeNumber = false;
    if (mCalibrationFolder.isEmpty()) return QStringLiteral("not set: no calibration folder");
    refreshIndexLocked();
    const auto entry = mIndex.constFind(name);
    if (entry == mIndex.constEnd())
        return QStringLiteral("set in no override file under %1").arg(mCalibrationFolder);
    if (found) *found = true;
    if (wholeNumber) ToNumber(entry->value, wholeNumber);
    return entry->value + QStringLiteral(" in ") + entry->path;
}

std::uint64_t CalibrationTable::fileReads() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mFileReads;
}

bool CalibrationTable::getValue(const QString& name, bool defaultValue) {
    return lookup(mBoolValues, name, defaultValue);
}

EnumValue CalibrationTable::getValue(const QString& name, EnumValue defaultValue) {
    return static_cast<EnumValue>(lookup(mEnumValues, name, static_cast<std::int32_t>(defaultValue)));
}

std::int32_t CalibrationTable::getValue(const QString& name, std::int32_t defaultValue) {
    return lookup(mIntValues, name, defaultValue);
}

std::optional<QString> AskForCalibrationFolder(const QString& start) {
    if (IsHeadless()) {
        Logger("Calibration").log("Warning: no screen to ask for the calibration folder on; set", kFolderKey, "and",
                                  kAutoKey, "in the settings file", SettingsFileName().toStdString());
        return std::nullopt;
    }
    // A stop asked for before or while the dialog is open (it closes the
    // dialog) is no answer: nothing is chosen or written.
    if (platform::StopRequested()) return std::nullopt;
    const QString chosen = QFileDialog::getExistingDirectory(nullptr, QStringLiteral("Open Calibration Folder"), start,
                                                             QFileDialog::ShowDirsOnly);
    if (platform::StopRequested()) return std::nullopt;
    return chosen;
}

void ChooseCalibrationFolder(CalibrationTable& table, const FolderPrompt& prompt) {
    const QString path = SettingsFileName();
    const Logger log("Calibration");
    QString error;
    const FileRead state = CheckRegularFile(path, &error);
    // A folder or a FIFO in the file's place is never handed to the settings
    // reader (it would wait on a FIFO for good): no keys, nothing written.
    QSettings settings(state == FileRead::Unreadable ? QString() : path, QSettings::IniFormat);
    if (state == FileRead::Unreadable) {
        log.log(("Warning: " + path + " cannot be read (" + error + "), its settings are not used").toStdString());
    } else {
        settings.childGroups();  // read now, so that its status is known
        if (settings.status() != QSettings::NoError)
            log.log(("Warning: " + path + " is not a well-formed settings file; what could be read is used")
                        .toStdString());
    }
    const QString folder = settings.value(kFolderKey, QString()).toString();
    const bool automatic = settings.value(kAutoKey, false).toBool();

    if (automatic && !folder.isEmpty()) {
        if (!QFileInfo(folder).isDir())
            log.log(("Warning: " + path + " names the calibration folder " + folder +
                     ", which is not a folder; no override file is read")
                        .toStdString());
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
