#pragma once
// The project's companion settings files ("ScreenId.ini", "UserInputs.ini",
// "CallbacksConfig.ini") and the deep-screen URL files.

#include <memory>

#include <QMap>
#include <QSettings>
#include <QString>
#include <QXmlStreamReader>

namespace vz_xml {

using SettingsTable = QMap<QString, QString>;

// Opens an INI file that the project is read from. A file that cannot be
// read as a regular file (a folder; a FIFO, which would keep the reader
// waiting; no rights) gives a settings object without keys; such a file and
// one that is not well-formed INI give one Qt warning naming the file and
// what is wrong. A missing file gives no keys, and a warning too when
// `missingMeans` says what its absence costs (null: a missing file is no fault).
std::unique_ptr<QSettings> OpenProjectIni(const QString& path, const char* missingMeans = nullptr);
// The warning of a project file's fault: "<path>: <problem>", once in a run
// for the same file and fault.
void WarnAboutProjectFile(const QString& path, const QString& problem);

// Settings objects on one INI file each; a missing file gives no keys. A
// screen-id file that is missing (unless `missingIsNamed` is false), or holds
// no [ScreenIdConfig] section, is named in a warning.
std::unique_ptr<QSettings> OpenScreenIdSettings(const QString& prefix,
                                                bool missingIsNamed = true);  // prefix + "ScreenId.ini"
std::unique_ptr<QSettings> OpenUserInputsSettings(const QString& directory);  // directory + "/UserInputs.ini"
std::unique_ptr<QSettings> OpenCallbacksSettings(const QString& directory);   // directory + "/CallbacksConfig.ini"

SettingsTable ReadScreenIdConfig(QSettings& settings);   // [ScreenIdConfig]
SettingsTable ReadUserInputs(QSettings& settings);       // [UserInputs]
SettingsTable ReadTextAlign(QSettings& settings);        // [TextAlign], keys lower-cased
SettingsTable ReadWidgetInput(QSettings& settings);      // [WidgetInput]
SettingsTable ReadCallbacksConfig(QSettings& settings);  // [CallbacksConfig]

// Reads a deep-screen URL file (URL to skin id) when constructed.
class UrlParser {
public:
    UrlParser() = default;
    explicit UrlParser(const QString& path);

    SettingsTable urls() const { return mUrls; }

    void parse(const QString& path);
    // Names a document that ends in an error when given its path.
    void parse(QIODevice& device, const QString& path = QString());

private:
    SettingsTable readCopyToDeepScreen();

    QXmlStreamReader mReader;
    SettingsTable mUrls;
};

}  // namespace vz_xml
