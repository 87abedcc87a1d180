#pragma once
// The two INI files beside a Display file: its id maps ("<base>.ini") and its
// skin URLs ("<base>_skinurl.ini"), where <base> is the file name up to its
// first dot and the folder is the Display file's absolute folder.

#include <memory>
#include <optional>
#include <string_view>

#include <QHash>
#include <QMap>
#include <QSet>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vzxml {

using IdMap = QMap<QString, QString>;

// The five id maps of one display, keyed by the first field of each entry.
struct DisplayIniMaps {
    IdMap viewIdToFilename;
    IdMap screenIdToFilename;
    IdMap screenNameToViewId;
    IdMap screenIdToScreenName;
    IdMap viewIdToDisplayId;
};

QString DisplayIdMapFilePath(const QString& displayFilePath);
QString DisplaySkinUrlFilePath(const QString& displayFilePath);

// Opening and reading are separate steps: the settings object is opened once
// and every array is read from it. A missing file reads as empty tables. A
// file that is missing, cannot be read (it then reads as missing) or is
// damaged (DisplayIdMapsProblem) is named in one warning with what is wrong;
// so is a skin URL file that is missing, cannot be read or holds no
// [SkinUrls] section.
std::unique_ptr<QSettings> OpenDisplayIdMaps(const QString& displayFilePath);
// The first thing wrong with an id-map file's content, or an empty text: none
// of the five sections, a section without a whole entry count, an entry
// without its key or value field.
QString DisplayIdMapsProblem(QSettings& settings);
// Array `name` of section `name`: entries numbered from 1 under a size key.
IdMap ReadIdMapArray(QSettings& settings, const QString& name, const QString& keyField, const QString& valueField);
DisplayIniMaps ReadDisplayIniMaps(QSettings& settings);
DisplayIniMaps ReadDisplayIniMaps(const QString& displayFilePath);

// The keys of an INI text of the plain form our tools write, as Qt's settings
// reader gives them ("Section/sub/key", each value a text), read in one pass.
// Plain means: "[Name]" sections; "key=value" lines whose key is made of
// letters, digits, "_", "." and "-" with single backslashes between its parts,
// and whose value is empty or made of those and "/", ":" and "+"; lines
// starting with ";"; blank lines; spaces and tabs around these. Any other text
// (quotes, escapes, lists, a key given twice, a section named General,
// characters beyond ASCII) gives nothing: Qt's settings reader reads it.
class PlainIni {
public:
    static std::optional<PlainIni> parse(std::string_view text);

    bool contains(const QString& key) const { return mValues.contains(key); }
    QVariant value(const QString& key) const;
    // The groups right under `group` ("" for the top) that hold keys, as
    // QSettings::childGroups gives them after beginGroup(group).
    QStringList childGroups(const QString& group) const;

private:
    QHash<QString, QString> mValues;
    QHash<QString, QSet<QString>> mGroups;  // by the path of the group above ("" for the top)
};

QString DisplayIdMapsProblem(const PlainIni& ini);
DisplayIniMaps ReadDisplayIniMaps(const PlainIni& ini);

std::unique_ptr<QSettings> OpenDisplaySkinUrls(const QString& displayFilePath);
// Every key of [SkinUrls] (sub-keys joined with "/") to its value as text.
IdMap ReadSkinUrls(QSettings& settings);
IdMap ReadSkinUrls(const QString& displayFilePath);

}  // namespace vzxml
