#pragma once
// Calibration override files: the choice of the calibration folder, the table
// that answers typed lookups by name.

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "app/singleton.h"

namespace plix {
namespace calibrations {

// An enumeration value; looked up in a cache of its own, apart from integers.
enum class EnumValue : std::int32_t {};

class CalibrationTable : public Singleton<CalibrationTable> {
public:
    // The process's table, constructed with an empty folder on the first call.
    static CalibrationTable& instance();

    // The value of the name, or the default when no override file sets it.
    // Values found are kept for the rest of the process; a name not found is
    // searched for again at every lookup, in an index of every override file
    // that is read again only when a file is added, removed or changed. Safe
    // to call from any thread.
    bool getValue(const QString& name, bool defaultValue);
    EnumValue getValue(const QString& name, EnumValue defaultValue);
    std::int32_t getValue(const QString& name, std::int32_t defaultValue);

    QString calibrationFolder() const;
    // An empty folder means that there are no override files to read;
    // `whyNone` says why there is none ("the dialog was cancelled"), for the
    // lines that explain a value not set.
    void setCalibrationFolder(const QString& folder, const QString& whyNone = QString());

    // Forgets every value found so far (for tests that change the files).
    void clearCache();

    // How many times an override file was read so far.
    std::uint64_t fileReads() const;

    // Where the value of the name comes from, for a line that explains it:
    // "<value> in <file>" ("empty in <file>" for an empty value), "set in no
    // override file under <folder>", "not set: no calibration folder" (with
    // why there is none), or, when override files could not be read whole
    // (any of which may have been meant to set it), "not set: <file> cannot
    // be read (Is a directory)", "... <file> line 1 is not NAME : VALUE"
    // (each such file named, and why). `found` tells the first from the others;
    // `form` how a value found reads as a number (anything but Number reads
    // as 0), and `formWords` says so (FormOfValue).
    enum class ValueForm { Number, Empty, TooLarge, TooSmall, NoNumber };
    QString sourceOf(const QString& name, bool* found = nullptr, ValueForm* form = nullptr,
                     QString* formWords = nullptr);

    CalibrationTable() = default;

private:
    template <typename T>
    T lookup(QHash<QString, T>& cache, const QString& name, T defaultValue);

    struct FileStamp {
        QString path;
        qint64 size = 0;
        qint64 modified = 0;
        bool operator==(const FileStamp& o) const {
            return path == o.path && size == o.size && modified == o.modified;
        }
    };
    void refreshIndexLocked();

    // The value text of an override line and the file it is in.
    struct IndexEntry {
        QString value;
        QString path;
    };

    mutable std::mutex mMutex;  // guards the folder, the index and the caches
    QHash<QString, IndexEntry> mIndex;  // name -> the last override line of the name
    // The override files that could not be read whole, each as "<file>
    // <what is wrong>", in the order they were read.
    QStringList mIndexProblems;
    std::vector<FileStamp> mIndexStamps;
    bool mIndexValid = false;
    std::uint64_t mFileReads = 0;
    QString mCalibrationFolder;
    QString mWhyNoFolder;
    QHash<QString, bool> mBoolValues;
    QHash<QString, std::int32_t> mEnumValues;
    QHash<QString, std::int32_t> mIntValues;
};

// Asks the user for a calibration folder, starting in `start`. An empty text
// means the user cancelled; no value means nobody could be asked.
using FolderPrompt = std::function<std::optional<QString>(const QString& start)>;

// The directory dialog "Open Calibration Folder". Without a screen to show it
// on (offscreen or minimal platform) it is not shown: it could never be
// answered, so it logs a warning and returns no value.
std::optional<QString> AskForCalibrationFolder(const QString& start);

// How a value text reads as a calibration value (a 32-bit decimal number),
// and, unless it reads as one, the words that say so after the value in a
// line ("a number too large for a calibration value (at most 2147483647)").
CalibrationTable::ValueForm FormOfValue(const QString& value, QString* words = nullptr);

// Chooses the table's folder from the application's settings file
// ("<application name>.ini": "CalibrationFolder", "AutoCalibration"), asking
// through the prompt unless automatic calibration names a folder. A folder
// the user chose is written back into the settings file, whose other lines
// stay as they are; a cancelled dialog writes nothing, and a settings file
// that cannot be read or is not well-formed is never written.
void ChooseCalibrationFolder(CalibrationTable& table, const FolderPrompt& prompt);

class CalibrationImpl : public Singleton<CalibrationImpl> {
public:
    // Constructed at the first call, which makes sure the Qt application
    // exists and chooses the calibration folder; later calls do nothing more.
    static CalibrationImpl& instance();

    CalibrationImpl();
};

}  // namespace calibrations
}  // namespace plix
