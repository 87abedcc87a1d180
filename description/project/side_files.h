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

// Settings objects on one INI file each; a missing file gives no keys.
std::unique_ptr<QSettings> OpenScreenIdSettings(const QString& prefix);       // prefix + "ScreenId.ini"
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
    void parse(QIODevice& device);

private:
    SettingsTable readCopyToDeepScreen();

    QXmlStreamReader mReader;
    SettingsTable mUrls;
};

}  // namespace vz_xml
