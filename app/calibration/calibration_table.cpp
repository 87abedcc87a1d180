#include "app/calibration/calibration_table.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSettings>
#include <QDateTime>
#include <algorithm>

#include "app/ensure_application.h"
#include "app/find_files.h"
#include "app/log.h"
#include "app/regular_file.h"
#include "app/settings_file.h"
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

void CalibrationTable::setCalibrationFolder(const QString& folder, const QString& whyNone) {
    if (folder.isEmpty())
        Logger("Calibration")
            .log(("Warning: no calibration folder" + (whyNone.isEmpty() ? QString() : " (" + whyNone + ")") +
                  ", override files are not read")
                     .toStdString());
    std::lock_guard<std::mutex> lock(mMutex);
    mCalibrationFolder = folder;
    mWhyNoFolder = folder.isEmpty() ? whyNone : QString();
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
    mIndexProblems.clear();
    for (const FileStamp& stamp : stamps) {
        QFile file(stamp.path);
        QString error;
        // A folder or a FIFO named as an override file is not waited on, nor
        // is a file far larger than any calibration read for seconds.
        if (OpenRegularQFile(file, stamp.path, QIODevice::ReadOnly | QIODevice::Text, &error,
                             kMostSettingsFileBytes) != FileRead::Ok) {
            Logger("Calibration").log(("Warning: " + stamp.path + " cannot be read (" + error +
                                       "), none of its values is used").toStdString());
            mIndexProblems.append(stamp.path + " cannot be read (" + error + ")");
            continue;
        }
        ++mFileReads;
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            Logger("Calibration").log(("Warning: " + stamp.path + " cannot be read (" + file.errorString() +
                                       "), none of its values is used").toStdString());
            mIndexProblems.append(stamp.path + " cannot be read (" + file.errorString() + ")");
            continue;
        }
        const QString content = QString::fromUtf8(bytes);
        // A line without a colon is a comment; one with a colon that is not
        // NAME : VALUE, and bytes that are no text, are damage, named once
        // each time the file is read.
        int damagedLines = 0;
        int firstDamaged = 0;
        int number = 0;
        int valueLines = 0;
        for (const QStringRef& line : content.splitRef(QLatin1Char('\n'))) {
            ++number;
            if (line.isEmpty()) continue;
            QString lineName;
            QString value;
            // A later line (or file) of the same name overrides an earlier one.
            if (ParseOverrideLine(line.toString(), lineName, value)) {
                mIndex.insert(lineName, {value, stamp.path});
                ++valueLines;
            } else if (line.contains(QLatin1Char(':')) && damagedLines++ == 0) {
                firstDamaged = number;
            }
        }
        const std::ptrdiff_t notText = FirstByteNotText(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        if (notText >= 0) {
            Logger("Calibration").log(("Warning: " + stamp.path + " is not UTF-8 text (byte " +
                                       QString::number(notText) + "); only its lines that read as NAME : VALUE are used")
                                          .toStdString());
            mIndexProblems.append(stamp.path + " is not UTF-8 text (byte " + QString::number(notText) + ")");
        } else if (damagedLines > 0) {
            const QString damage = stamp.path + " line " + QString::number(firstDamaged) + " is not NAME : VALUE" +
                                   (damagedLines > 1 ? QString(" (%1 such lines)").arg(damagedLines) : QString());
            Logger("Calibration").log(("Warning: " + damage + "; such lines are ignored").toStdString());
            mIndexProblems.append(damage);
        } else if (valueLines == 0 && !content.trimmed().isEmpty()) {
            // Text without a single value: comments alone, or values
            // written in another form ("NAME = VALUE").
            mIndexProblems.append(stamp.path + " holds no NAME : VALUE line");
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
    if (!ok) {
        QString words;
        switch (FormOfValue(entry->value, &words)) {
        case ValueForm::Empty:
            Logger("Calibration")
                .log(("Warning: " + name + " in " + entry->path + " is empty, 0 is used").toStdString());
            break;
        case ValueForm::TooLarge:
        case ValueForm::TooSmall:
            Logger("Calibration").log(("Warning: " + name + " in " + entry->path + " is " + entry->value + ", " +
                                       words + "; 0 is used")
                                          .toStdString());
            break;
        default:
            Logger("Calibration").log(("Warning: " + name + " in " + entry->path + " is not a whole number (" +
                                       entry->value + "), 0 is used")
                                          .toStdString());
            break;
        }
    }
    return cache.insert(name, FromNumber<T>(number)).value();
}

QString CalibrationTable::sourceOf(const QString& name, bool* found, ValueForm* form, QString* formWords) {
    std::lock_guard<std::mutex> lock(mMutex);
    if (found) *found = false;
    if (form) *form = ValueForm::NoNumber;
    if (mCalibrationFolder.isEmpty())
        return QStringLiteral("not set: no calibration folder") +
               (mWhyNoFolder.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(mWhyNoFolder));
    refreshIndexLocked();
    const auto entry = mIndex.constFind(name);
    if (entry == mIndex.constEnd()) {
        // Damaged files are the likelier reason than a value nobody set.
        if (!mIndexProblems.isEmpty()) return QStringLiteral("not set: ") + mIndexProblems.join(QStringLiteral(", and "));
        return QStringLiteral("set in no override file under %1").arg(mCalibrationFolder);
    }
    if (found) *found = true;
    const ValueForm valueForm = FormOfValue(entry->value, formWords);
    if (form) *form = valueForm;
    return (valueForm == ValueForm::Empty ? QStringLiteral("empty") : entry->value) + QStringLiteral(" in ") +
           entry->path;
}

CalibrationTable::ValueForm FormOfValue(const QString& value, QString* words) {
    using ValueForm = CalibrationTable::ValueForm;
    bool ok = false;
    ToNumber(value, &ok);
    if (ok) return ValueForm::Number;
    if (value.isEmpty()) {
        if (words) *words = QStringLiteral("which is empty");
        return ValueForm::Empty;
    }
    // Digits alone, with a sign or not, that do not fit: a number all the
    // same, out of the range of the 32 bits a calibration value holds.
    const QString digits = value.startsWith(QLatin1Char('-')) || value.startsWith(QLatin1Char('+')) ? value.mid(1)
                                                                                                      : value;
    const bool allDigits = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    if (allDigits && value.startsWith(QLatin1Char('-'))) {
        if (words) *words = QStringLiteral("a number too small for a calibration value (at least -2147483648)");
        return ValueForm::TooSmall;
    }
    if (allDigits) {
        if (words) *words = QStringLiteral("a number too large for a calibration value (at most 2147483647)");
        return ValueForm::TooLarge;
    }
    if (words) *words = QStringLiteral("which is no number");
    return ValueForm::NoNumber;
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
    // A folder or a FIFO in the file's place is never handed to the settings
    // reader (it would wait on a FIFO for good), nor is a file far larger
    // than settings are: no keys, nothing written.
    SettingsFileState state;
    const std::unique_ptr<QSettings> settings = OpenSettingsFile(path, &state);
    if (state.read == FileRead::Unreadable)
        log.log(("Warning: " + path + " " + state.problem + ", its settings are not used").toStdString());
    else if (!state.wellFormed)
        log.log(("Warning: " + path + " " + state.problem + "; what could be read is used").toStdString());
    const QString folder = settings->value(kFolderKey, QString()).toString();
    const bool automatic = settings->value(kAutoKey, false).toBool();

    if (automatic && !folder.isEmpty()) {
        if (!QFileInfo(folder).isDir())
            log.log(("Warning: " + path + " names the calibration folder " + folder +
                     ", which is not a folder; no override file is read")
                        .toStdString());
        table.setCalibrationFolder(folder);
    } else {
        const std::optional<QString> chosen = prompt ? prompt(folder) : std::nullopt;
        if (!chosen) {
            // Nobody could be asked: a settings file that could not be used
            // is why there is no folder, else the missing keys are.
            table.setCalibrationFolder(
                QString(), state.sound() ? QStringLiteral("%1 names none with %2=true, and no screen could ask for one")
                                               .arg(path, QLatin1String(kAutoKey))
                                         : path + " " + state.problem);
        } else if (chosen->isEmpty()) {
            // Cancelled: the settings file keeps the folder it names.
            table.setCalibrationFolder(QString(), (state.sound() ? QString() : path + " " + state.problem + ", and ") +
                                                      QStringLiteral("the calibration folder's dialog was cancelled"));
        } else {
            table.setCalibrationFolder(*chosen);
            QString error;
            if (!WriteSettingsValues(path, {{QString(kFolderKey), *chosen}}, &error))
                log.log(("Warning: the calibration folder chosen is not kept: " + path + " " + error).toStdString());
        }
    }
    qDebug() << kFolderKey << folder;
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
