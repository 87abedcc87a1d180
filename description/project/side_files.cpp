/*
 * Turns sections of INI files into string tables and reads a URL-to-skin table from XML, carrying
 * on when a file is missing or damaged. The INI openers go through OpenProjectIni, which returns a
 * settings object even after a fault; the caller passes that object to a reader, which copies one
 * section through ReadGroup. UrlParser works apart from these: parsing by path opens the file and
 * feeds the device overload, which keeps the table in mUrls.
 */
#include "description/project/side_files.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include "app/regular_file.h"
#include "description/project/xml_loop.h"

namespace vz_xml {

namespace {


// Copies the keys directly in the group, not those of nested groups. With lowerCaseKeys, keys that
// differ just in case share one entry and the last one listed wins; the value is still looked up
// by the key as written.
SettingsTable ReadGroup(QSettings& settings, const QString& group, bool lowerCaseKeys) {
    SettingsTable table;
    settings.beginGroup(group);
    const QStringList keys = settings.childKeys();
    for (const QString& key : keys)
        table.insert(lowerCaseKeys ? key.toLower() : key, settings.value(key).toString());
    // Must pair with beginGroup, or the next reader given this object would look for its section
    // inside this one.
    settings.endGroup();
    return table;
}

}  // namespace

void WarnAboutProjectFile(const QString& path, const QString& problem) {
    // A file read again (the language strings' list at every language
    // change, the id maps of each display set) is named once for a fault.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // The absolute path is the key, so a relative and an absolute spelling of one file share a
    // single warning.
    if (!NameFileFaultOnce(QFile::encodeName(absolute).toStdString(), problem.toStdString())) return;
    qWarning().noquote() << path + QLatin1String(": ") + problem;
}

std::unique_ptr<QSettings> OpenProjectIni(const QString& path, const char* missingMeans) {
    QString error;
    switch (CheckRegularFile(path, &error)) {
    case FileRead::Ok: {
        auto settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
        settings->childGroups();  // the file is read, and its status known, at the first look
        if (settings->status() != QSettings::NoError)
            WarnAboutProjectFile(path, QStringLiteral("not a well-formed INI file; what could be read is used"));
        return settings;
    }
    case FileRead::Missing:
        if (missingMeans) WarnAboutProjectFile(path, QStringLiteral("missing; ") + QLatin1String(missingMeans));
        return std::make_unique<QSettings>(path, QSettings::IniFormat);
    case FileRead::Unreadable:
        break;
    }
    WarnAboutProjectFile(path, QStringLiteral("cannot be read (%1); it counts as empty").arg(error));
    // A settings object on no file: no keys, and nothing is ever read.
    return std::make_unique<QSettings>(QString(), QSettings::IniFormat);
}

std::unique_ptr<QSettings> OpenScreenIdSettings(const QString& prefix, bool missingIsNamed) {
    // The prefix is joined as it stands, with no slash added: "cfg/A_" gives "cfg/A_ScreenId.ini".
    const QString path = prefix + QLatin1String("ScreenId.ini");
    const char* missingMeans = missingIsNamed ? "screen ids are used as the screen files write them" : nullptr;
    auto settings = OpenProjectIni(path, missingMeans);
    // These tests leave out files that are malformed, unreadable or missing, which OpenProjectIni
    // has already handled, so one fault does not bring a second warning.
    if (settings->status() == QSettings::NoError && !settings->fileName().isEmpty() && QFileInfo::exists(path) &&
        !settings->childGroups().contains(QStringLiteral("ScreenIdConfig")))
        WarnAboutProjectFile(path, QStringLiteral("holds no [ScreenIdConfig] section; screen ids are used as the "
                                                  "screen files write them"));
    return settings;
}

std::unique_ptr<QSettings> OpenUserInputsSettings(const QString& directory) {
    return OpenProjectIni(directory + QLatin1String("/UserInputs.ini"));
}

std::unique_ptr<QSettings> OpenCallbacksSettings(const QString& directory) {
    return OpenProjectIni(directory + QLatin1String("/CallbacksConfig.ini"));
}

SettingsTable ReadScreenIdConfig(QSettings& settings) {
    return ReadGroup(settings, QStringLiteral("ScreenIdConfig"), false);
}
SettingsTable ReadUserInputs(QSettings& settings) {
    return ReadGroup(settings, QStringLiteral("UserInputs"), false);
}
// Lookups in this table must use lower-case keys; the other tables here keep the case of the file.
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
    // On failure mUrls keeps what an earlier parse left in it.
    if (OpenRegularQFile(file, path, QIODevice::ReadOnly | QIODevice::Text) != FileRead::Ok) {
        qCritical().noquote() << "UrlParser, Failed to open file as read only" << path;
        return;
    }
    parse(file, path);
}

void UrlParser::parse(QIODevice& device, const QString& path) {
    mReader.setDevice(&device);
    ReadDocument(mReader, [this](QXmlStreamReader& r) {
        if (r.name() != QLatin1String("VZXML")) return;
        // The root's own start tag and every start tag after it open a block
        // loop that runs to the end of "Merger"; each block read replaces the table.
        do {
            // In a do-while, continue jumps to the condition, which moves the reader on, so
            // skipping a token cannot loop forever.
            if (!r.isStartElement()) continue;
            while (NextToken(r)) {
                if (r.isEndElement() && r.name() == QLatin1String("Merger")) break;
                // Reading starts from whichever start tag comes next. In
                // <Merger><CopyToDeepScreen><URL skinid="s1">a.png</URL>, it starts at Merger and
                // yields "a.png" -> "s1".
                if (r.isStartElement()) mUrls = readCopyToDeepScreen();
            }
        } while (!(r.isEndElement() && r.name() == QLatin1String("VZXML")) && NextToken(r));
    });
    ReportDocumentError(mReader, path);
    // The device belongs to the caller, and the QFile of parse(path) is gone once that returns, so
    // the reader must not keep the pointer.
    mReader.setDevice(nullptr);
}

SettingsTable UrlParser::readCopyToDeepScreen() {
    SettingsTable table;
    QXmlStreamReader& r = mReader;
    auto take = [&]() {
        if (!r.isStartElement() || r.name() != QLatin1String("URL")) return;
        // Taken before ReadTextValue, which advances the reader past the start tag and its
        // attributes.
        const QString skin = Attribute(r, QLatin1String("skinid"));
        // A URL listed twice keeps the later skin id.
        table.insert(ReadTextValue(r), skin);
    };
    ReadElement(r, QLatin1String("CopyToDeepScreen"), [&](QXmlStreamReader&) { take(); });
    return table;
}

}  // namespace vz_xml
