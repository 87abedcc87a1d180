/*
 * Finds, checks and reads the two INI files beside a Display file and gives their content as maps
 * from text to text. The check and the reading of the id maps are templates over a source of keys,
 * so the same steps serve a QSettings object, seen through SettingsKeys, and a PlainIni parsed
 * from text in memory. Both sources name a key by its whole path with slashes, which is what lets
 * them stand in for each other. Opening by the Display file's path warns about damaged id maps yet
 * still returns the settings, and reading then takes what entries there are. PlainIni gives no
 * warning, so its caller has to ask DisplayIdMapsProblem itself.
 */
#include "description/loading/display_ini.h"

#include <QFileInfo>
#include <algorithm>
#include <vector>

#include "description/project/side_files.h"

namespace vzxml {

namespace {

// The five arrays of an id-map file: name, key field, value field.
const char* const kIdMapArrays[] = {
    "ScreenIdToFilename", "ScreenId", "Filename",     "ScreenIdToScreenName", "ScreenId", "ScreenName",
    "ScreenNameToViewId", "ScreenName", "ViewId",     "ViewIdToDisplayId",    "ViewId",   "DisplayId",
    "ViewIdToFilename",   "ViewId",     "Filename",   nullptr,
};

// The base name ends at the first dot: "/p/Main.v2.xml" with ".ini" gives "/p/Main.ini". Display
// files of one folder that differ only after that dot therefore share their companions.
QString CompanionPath(const QString& displayFilePath, const char* suffix) {
    const QFileInfo info(displayFilePath);
    return info.absolutePath() + QLatin1Char('/') + info.baseName() + QLatin1String(suffix);
}

}  // namespace

QString DisplayIdMapFilePath(const QString& displayFilePath) { return CompanionPath(displayFilePath, ".ini"); }

QString DisplaySkinUrlFilePath(const QString& displayFilePath) {
    return CompanionPath(displayFilePath, "_skinurl.ini");
}

namespace {

// The keys of a settings object by their whole paths, as the two readers of
// an id-map file look them up.
class SettingsKeys {
public:
    explicit SettingsKeys(QSettings& settings) : mSettings(settings) {}
    bool contains(const QString& key) const { return mSettings.contains(key); }
    QVariant value(const QString& key) const { return mSettings.value(key); }
    QStringList childGroups(const QString& group) const {
        // The group must be closed again before returning, or later lookups by whole path would be
        // taken relative to it. For the same reason the settings must have no group open when they
        // are handed in.
        mSettings.beginGroup(group);
        QStringList groups = mSettings.childGroups();
        mSettings.endGroup();
        return groups;
    }

private:
    // Held by reference, so the const lookups can still open and close a group; the settings
    // object must outlive this one.
    QSettings& mSettings;
};

// An array of the id maps is kept as Qt's settings write an array named
// `name` in a group of the same name: "name/name/size" and
// "name/name/<index from 1>/<field>".
QString ArrayPrefix(const QString& name) { return name + QLatin1Char('/') + name + QLatin1Char('/'); }

// Goes through the arrays in the order of kIdMapArrays and stops at the first fault. A section
// that is absent is no fault as long as one of the others is there.
template <typename Keys>
QString IdMapsProblem(const Keys& keys) {
    const QStringList groups = keys.childGroups(QString());
    bool any = false;
    for (const char* const* array = kIdMapArrays; *array != nullptr; array += 3) {
        const QString name = QLatin1String(array[0]);
        if (!groups.contains(name)) continue;
        any = true;
        const QString prefix = ArrayPrefix(name);
        const QString sizeKey = prefix + QLatin1String("size");
        bool isNumber = false;
        const int size = keys.value(sizeKey).toInt(&isNumber);
        QString problem;
        if (!keys.contains(sizeKey) || !isNumber || size < 0) {
            problem = QStringLiteral("[%1] has no entry count (%1\\size)").arg(name);
        } else {
            // Stopping at the first gap bounds the work by the entries present, however large the
            // size is. With size 3 and entries 1 and 3, the text names entry 2 of 3. A size of 0
            // passes, and so does a field that is present but empty.
            for (int i = 0; i < size && problem.isEmpty(); ++i) {
                const QString entry = prefix + QString::number(i + 1) + QLatin1Char('/');
                if (!keys.contains(entry + QLatin1String(array[1])) || !keys.contains(entry + QLatin1String(array[2])))
                    problem = QStringLiteral("[%1] lacks entry %2 of its %3").arg(name).arg(i + 1).arg(size);
            }
        }
        if (!problem.isEmpty()) return problem;
    }
    if (!any) return QStringLiteral("holds none of the sections ScreenIdToFilename, ScreenIdToScreenName, "
                                    "ScreenNameToViewId, ViewIdToDisplayId, ViewIdToFilename");
    return QString();
}

// Reads leniently where IdMapsProblem complains. With size 5 and entries 1, 2 and 4, the map gets
// entry 1, entry 2, an empty pair for 3, entry 4 and an empty pair for 5.
template <typename Keys>
IdMap ReadArray(const Keys& keys, const QString& name, const QString& keyField, const QString& valueField) {
    IdMap map;
    const QString prefix = ArrayPrefix(name);
    bool isNumber = false;
    const int size = keys.value(prefix + QLatin1String("size")).toInt(&isNumber);
    // The entries the file holds, in index order; every index up to the size
    // that it lacks reads as an entry of empty fields. Those all give the
    // same empty key and value, so a gap counts once where it lies, and a
    // size far beyond the file's entries costs nothing.
    std::vector<int> present;
    for (const QString& group : keys.childGroups(prefix.left(prefix.size() - 1))) {
        bool ok = false;
        const int index = group.toInt(&ok);
        // Only the spelling that the lookup below builds counts: "01" converts to 1 too, but its
        // fields would not be found under "1".
        if (ok && index >= 1 && group == QString::number(index)) present.push_back(index);
    }
    // The groups come as texts, where "10" sorts before "2"; the gap test and the early break
    // below need them by number.
    std::sort(present.begin(), present.end());
    // A size that is missing, negative or not a number gives an empty map, even if entries are
    // there.
    const int count = isNumber ? std::max(size, 0) : 0;
    int previous = 0;
    for (const int index : present) {
        if (index > count) break;
        if (index > previous + 1) map.insert(QString(), QString());
        const QString entry = prefix + QString::number(index) + QLatin1Char('/');
        const QString value = keys.value(entry + valueField).toString();
        // A key that comes again replaces the earlier value, so the last entry in index order
        // wins. This is also why a gap's empty pair is inserted in its place and not at the end.
        map.insert(keys.value(entry + keyField).toString(), value);
        previous = index;
    }
    if (previous < count) map.insert(QString(), QString());
    return map;
}

// The array and field names here must agree with kIdMapArrays, since the check looks only at what
// that table lists.
template <typename Keys>
DisplayIniMaps ReadMaps(const Keys& keys) {
    DisplayIniMaps maps;
    const QString screenId = QStringLiteral("ScreenId");
    const QString viewId = QStringLiteral("ViewId");
    const QString fileName = QStringLiteral("Filename");
    const QString screenName = QStringLiteral("ScreenName");
    maps.viewIdToFilename = ReadArray(keys, QStringLiteral("ViewIdToFilename"), viewId, fileName);
    maps.screenIdToFilename = ReadArray(keys, QStringLiteral("ScreenIdToFilename"), screenId, fileName);
    maps.screenNameToViewId = ReadArray(keys, QStringLiteral("ScreenNameToViewId"), screenName, viewId);
    maps.screenIdToScreenName = ReadArray(keys, QStringLiteral("ScreenIdToScreenName"), screenId, screenName);
    maps.viewIdToDisplayId = ReadArray(keys, QStringLiteral("ViewIdToDisplayId"), viewId, QStringLiteral("DisplayId"));
    return maps;
}

// What a character may be in a plain file: part of a name (a section, a part
// of a key), and part of a value.
enum : unsigned char { kNameCharacter = 1, kValueCharacter = 2 };

// One table lookup per byte, with the table built at compile time. Bytes from 128 up keep kind 0
// and are refused. A slash is allowed in values but not in names, because it separates the parts
// of a path.
struct PlainCharacters {
    unsigned char kind[256] = {};
    constexpr PlainCharacters() {
        for (int ch = 0; ch < 256; ++ch) {
            const bool name = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                              ch == '_' || ch == '.' || ch == '-';
            kind[ch] = static_cast<unsigned char>((name ? kNameCharacter | kValueCharacter : 0) |
                                                  (ch == '/' || ch == ':' || ch == '+' ? kValueCharacter : 0));
        }
    }
    // Empty text passes, which suits a value; PlainName tests for emptiness itself. The cast keeps
    // a negative char from indexing before the table.
    bool all(std::string_view text, unsigned char what) const {
        for (const char ch : text)
            if ((kind[static_cast<unsigned char>(ch)] & what) == 0) return false;
        return true;
    }
};
constexpr PlainCharacters kPlain;

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool PlainName(std::string_view name) { return !name.empty() && kPlain.all(name, kNameCharacter); }

// A key of plain parts with single backslashes between them.
bool PlainKey(std::string_view key) {
    std::size_t start = 0;
    for (;;) {
        // Without a further backslash the part runs to the end of the key. A leading, trailing or
        // doubled backslash leaves an empty part, which PlainName refuses.
        const std::size_t end = std::min(key.find('\\', start), key.size());
        if (!PlainName(key.substr(start, end - start))) return false;
        if (end == key.size()) return true;
        start = end + 1;
    }
}

}  // namespace

QString DisplayIdMapsProblem(QSettings& settings) { return IdMapsProblem(SettingsKeys(settings)); }

QString DisplayIdMapsProblem(const PlainIni& ini) { return IdMapsProblem(ini); }

// Works on views into the text but stores copies, so the text need not outlive the result. Text
// without any key line gives an empty PlainIni, not nothing; the check then reports that no
// section is there.
std::optional<PlainIni> PlainIni::parse(std::string_view text) {
    PlainIni ini;
    std::string_view section;
    QString previous;  // the path of the line before, whose groups are known
    std::size_t at = 0;
    while (at <= text.size()) {
        // Either line-break character ends a line, so "\r\n" merely adds an empty line, which is
        // skipped.
        const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
        const std::string_view line = Trimmed(text.substr(at, end - at));
        at = end + 1;
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            // This also turns away a lone "[", so the line has at least two characters when the
            // brackets are cut off.
            if (line.back() != ']') return std::nullopt;
            section = line.substr(1, line.size() - 2);
            // "[General]" is the top of the settings, in any case of letters.
            if (!PlainName(section) || QLatin1String(section.data(), static_cast<int>(section.size()))
                                               .compare(QLatin1String("general"), Qt::CaseInsensitive) == 0)
                return std::nullopt;
            continue;
        }
        // The first "=" splits the line; a second one would fall into the value, where it is not a
        // plain character.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) return std::nullopt;
        const std::string_view key = Trimmed(line.substr(0, equals));
        const std::string_view value = Trimmed(line.substr(equals + 1));
        if (!PlainKey(key) || !kPlain.all(value, kValueCharacter)) return std::nullopt;

        // The path "section/key", each backslash of the key a slash.
        const int sectionSize = section.empty() ? 0 : static_cast<int>(section.size()) + 1;
        // The size must match exactly what the loops below write, as the characters start
        // uninitialized. Section "ViewIdToFilename" (16 and a slash) with key
        // "ViewIdToFilename\1\ViewId" (25) gives 42 characters.
        QString path(sectionSize + static_cast<int>(key.size()), Qt::Uninitialized);
        QChar* out = path.data();
        for (const char ch : section) *out++ = QLatin1Char(ch);
        if (sectionSize > 0) *out++ = QLatin1Char('/');
        for (const char ch : key) *out++ = QLatin1Char(ch == '\\' ? '/' : ch);

        const int before = ini.mValues.size();
        QString& slot = ini.mValues[path];
        // The lookup above inserts a missing key, so an unchanged count means the key was there
        // already.
        if (ini.mValues.size() == before) return std::nullopt;  // a key given twice
        slot = QString::fromLatin1(value.data(), static_cast<int>(value.size()));

        // Each group of the path under the one above it; the groups that the
        // path before shares with it are known already.
        int same = 0;
        while (same < path.size() && same < previous.size() && path[same] == previous[same]) ++same;
        int start = 0;
        for (int slash = path.indexOf(QLatin1Char('/')); slash >= 0;
             start = slash + 1, slash = path.indexOf(QLatin1Char('/'), start)) {
            if (slash < same) continue;  // the path before has this group too
            // After "A/A/1/Filename", the path "A/A/2/ScreenId" shares 4 characters, so only its
            // slash at 5 gets here and "2" is added under "A/A".
            ini.mGroups[start == 0 ? QString() : path.left(start - 1)].insert(path.mid(start, slash - start));
        }
        previous = path;
    }
    return ini;
}

// An absent key gives an invalid QVariant, whose toInt reports failure and whose toString is
// empty; the check and ReadArray rely on both.
QVariant PlainIni::value(const QString& key) const {
    const auto found = mValues.constFind(key);
    return found == mValues.cend() ? QVariant() : QVariant(found.value());
}

QStringList PlainIni::childGroups(const QString& group) const {
    const auto found = mGroups.constFind(group);
    if (found == mGroups.cend()) return {};
    QStringList groups = found.value().values();
    // A set has no fixed order, so sorting makes the result repeatable; the order is that of
    // texts, not of numbers.
    groups.sort();
    return groups;
}

std::unique_ptr<QSettings> OpenDisplayIdMaps(const QString& displayFilePath) {
    const QString path = DisplayIdMapFilePath(displayFilePath);
    auto settings = vz_xml::OpenProjectIni(path, "the display has no screens or views");
    // The content is looked at only if the settings opened without error on an existing file.
    // Otherwise a file that is not there would be reported as one without sections.
    if (settings->status() == QSettings::NoError && QFileInfo::exists(path) && !settings->fileName().isEmpty()) {
        const QString problem = DisplayIdMapsProblem(*settings);
        if (!problem.isEmpty()) vz_xml::WarnAboutProjectFile(path, problem);
    }
    return settings;
}

IdMap ReadIdMapArray(QSettings& settings, const QString& name, const QString& keyField, const QString& valueField) {
    return ReadArray(SettingsKeys(settings), name, keyField, valueField);
}

DisplayIniMaps ReadDisplayIniMaps(QSettings& settings) { return ReadMaps(SettingsKeys(settings)); }

DisplayIniMaps ReadDisplayIniMaps(const PlainIni& ini) { return ReadMaps(ini); }

DisplayIniMaps ReadDisplayIniMaps(const QString& displayFilePath) {
    // The settings object lives until the end of this statement, which is enough because the maps
    // hold their own texts.
    return ReadDisplayIniMaps(*OpenDisplayIdMaps(displayFilePath));
}

std::unique_ptr<QSettings> OpenDisplaySkinUrls(const QString& displayFilePath) {
    const QString path = DisplaySkinUrlFilePath(displayFilePath);
    auto settings = vz_xml::OpenProjectIni(path, "no image of the display has a skin of its own");
    if (settings->status() == QSettings::NoError && QFileInfo::exists(path) && !settings->fileName().isEmpty() &&
        !settings->childGroups().contains(QStringLiteral("SkinUrls")))
        vz_xml::WarnAboutProjectFile(path, QStringLiteral("holds no [SkinUrls] section; no image of the display has "
                                                          "a skin of its own"));
    return settings;
}

IdMap ReadSkinUrls(QSettings& settings) {
    IdMap map;
    settings.beginGroup(QStringLiteral("SkinUrls"));
    const QStringList keys = settings.allKeys();
    // The keys are relative to the open group, so their values must be fetched before the group is
    // closed.
    for (const QString& key : keys) map.insert(key, settings.value(key).toString());
    settings.endGroup();
    return map;
}

IdMap ReadSkinUrls(const QString& displayFilePath) { return ReadSkinUrls(*OpenDisplaySkinUrls(displayFilePath)); }

}  // namespace vzxml
