#include "description/project/side_files.h"

#include <QDebug>
#include <QFile>

#include "description/project/xml_loop.h"

namespace vz_xml {

namespace {

std::unique_ptr<QSettings> OpenIni(const QString& file) {
    return std::make_unique<QSettings>(file, QSettings::IniFormat);
}

SettingsTable ReadGroup(QSettings& settings, const QString& group, bool lowerCaseKeys) {
    SettingsTable table;
    settings.beginGroup(group);
    const QStringList keys = settings.childKeys();
    for (const QString& key : keys)
        table.insert(lowerCaseKeys ? key.toLower() : key, settings.value(key).toString());
    settings.endGroup();
    return table;
}

}  // namespace

std::unique_ptr<QSettings> OpenScreenIdSettings(const QString& prefix) {
    return OpenIni(prefix + QLatin1String("ScreenId.ini"));
}

std::unique_ptr<QSettings> OpenUserInputsSettings(const QString& directory) {
    return OpenIni(directory + QLatin1String("/UserInputs.ini"));
}

std::unique_ptr<QSettings> OpenCallbacksSettings(const QString& directory) {
    return OpenIni(directory + QLatin1String("/CallbacksConfig.ini"));
}

SettingsTable ReadScreenIdConfig(QSettings& settings) {
    return ReadGroup(settings, QStringLiteral("ScreenIdConfig"), false);
}
SettingsTable ReadUserInputs(QSettings& settings) {
    return ReadGroup(settings, QStringLiteral("UserInputs"), false);
}
SettingsTable ReadTextAlign(QSettings& settings) {
    return ReadGroup(settings, QStringLiteral("TextAlign"), true);
}
SettingsTable ReadWidgetInput(QSettings& settings) {
    return ReadGroup(settings, QStringLiteral("WidgetInput"), false);
}
SettingsTable ReadCallbacksConfig(QSettings& settings) {
    return ReadGroup(settings, QStringLiteral("CallbacksConfig"), false);
}

UrlParser::UrlParser(const QString& path) { parse(path); }

void UrlParser::parse(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCritical().noquote() << "UrlParser, Failed to open file as read only" << path;
        return;
    }
    parse(file);
}

void UrlParser::parse(QIODevice& device) {
    mReader.setDevice(&device);
    ReadDocument(mReader, [this](QXmlStreamReader& r) {
        if (r.name() != QLatin1String("VZXML")) return;
        // The root's own start tag and every start tag after it open a block
        // loop that runs to the end of "Merger"; each block read replaces the table.
        do {
            if (!r.isStartElement()) continue;
            while (NextToken(r)) {
                if (r.isEndElement() && r.name() == QLatin1String("Merger")) break;
                if (r.isStartElement()) mUrls = readCopyToDeepScreen();
            }
        } while (!(r.isEndElement() && r.name() == QLatin1String("VZXML")) && NextToken(r));
    });
    mReader.setDevice(nullptr);
}

SettingsTable UrlParser::readCopyToDeepScreen() {
    SettingsTable table;
    QXmlStreamReader& r = mReader;
    auto take = [&]() {
        if (!r.isStartElement() || r.name() != QLatin1String("URL")) return;
        const QString skin = Attribute(r, QLatin1String("skinid"));
        table.insert(ReadTextValue(r), skin);
    };
    ReadElement(r, QLatin1String("CopyToDeepScreen"), [&](QXmlStreamReader&) { take(); });
    return table;
}

}  // namespace vz_xml
