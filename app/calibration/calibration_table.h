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
    // An empty folder means that there are no override files to read.
    void setCalibrationFolder(const QString& folder);

    // Forgets every value found so far (for tests that change the files).
    void clearCache();

    // How many times an override file was read so far.
    std::uint64_t fileReads() const;

    // Where the value of the name comes from, for a line that explains it:
    // "<value> in <file>", "set in no override file under <folder>" or "not
    // set: no calibration folder". `found` tells the first from the others;
    // `wholeNumber` whether a value found reads as one (else 0 is used).
    QString sourceOf(const QString& name, bool* found = nullptr, bool* wholeNumber = nullptr);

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
    std::vector<FileStamp> mIndexStamps;
    bool mIndexValid = false;
    std::uint64_t mFileReads = 0;
    QString mCalibrationFolder;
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

// Chooses the table's folder from the application's settings file
// ("<application name>.ini": "CalibrationFolder", "AutoCalibration"), asking
// through the prompt unless automatic calibration names a folder. A folder
// the user chose (or an empty one when cancelled) is written back.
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
