#pragma once
// The two INI files beside a Display file: its id maps ("<base>.ini") and its
// skin URLs ("<base>_skinurl.ini"), where <base> is the file name up to its
// first dot and the folder is the Display file's absolute folder.

#include <memory>

#include <QMap>
#include <QSettings>
#include <QString>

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

std::unique_ptr<QSettings> OpenDisplaySkinUrls(const QString& displayFilePath);
// Every key of [SkinUrls] (sub-keys joined with "/") to its value as text.
IdMap ReadSkinUrls(QSettings& settings);
IdMap ReadSkinUrls(const QString& displayFilePath);

}  // namespace vzxml
