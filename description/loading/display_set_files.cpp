#include "description/loading/display_set_files.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSettings>
#include <QXmlStreamReader>

#include <algorithm>
#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/find_files.h"
#include "app/regular_file.h"
#include "description/loading/display_ini.h"
#include "description/project/configuration.h"

namespace vzxml {

namespace {

// What keeps the INI file at `path` from being read whole, as IniFileProblem
// says; the file's bytes are left in `content`.
QString IniTextProblem(const QString& path, bool missingIsFault, std::string& content);

// The <ID> texts of the document `reader` reads, added to `ids` as it goes
// on to its end (or to its first error).
void ReadToEnd(QXmlStreamReader& reader, QSet<QString>* ids) {
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement || ids == nullptr ||
            reader.name() != QLatin1String("ID"))
            continue;
        const QString id = reader.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
        if (!id.isEmpty()) ids->insert(id);
    }
}

// ------------------------------------------------- the quick look at XML
//
// The project's files are plain XML: UTF-8, elements and attributes without
// namespace prefixes, comments, the predefined entities and character
// references. Such a document is looked at here in one pass over its bytes,
// several times faster than the full reader; whatever the look does not know
// for certain (a DOCTYPE, a processing instruction, a prefix, another
// encoding, a control character, any fault) is left to the full reader, which
// then gives the verdict and the words of the fault.

class PlainXml {
public:
    PlainXml(std::string_view text, QSet<QString>* ids) : mText(text), mIds(ids) {}

    bool wellFormed() {
        if (!checkCharacters()) return false;
        if (startsWith("<?xml") && !declaration()) return false;
        bool rootSeen = false;
        while (mAt < mText.size()) {
            if (!skipSpaceAndComments()) return false;
            if (mAt == mText.size()) break;
            if (rootSeen || mText[mAt] != '<') return false;  // text, or a second root, outside the root
            if (!element()) return false;
            rootSeen = true;
        }
        return rootSeen;
    }

private:
    bool startsWith(std::string_view prefix) const { return mText.substr(mAt, prefix.size()) == prefix; }
    static bool isSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r'; }
    static bool isNameStart(char ch) {
        return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '_';
    }
    static bool isNameChar(char ch) {
        return isNameStart(ch) || (ch >= '0' && ch <= '9') || ch == '-' || ch == '.';
    }

    // Every byte is a character XML allows, in well-formed UTF-8.
    bool checkCharacters() const {
        const auto* bytes = reinterpret_cast<const unsigned char*>(mText.data());
        const std::size_t size = mText.size();
        for (std::size_t i = 0; i < size;) {
            const unsigned char ch = bytes[i];
            if (ch < 0x80) {
                if (ch < 0x20 && ch != '\t' && ch != '\n' && ch != '\r') return false;
                ++i;
                continue;
            }
            int length = 0;
            char32_t code = 0;
            if (ch >= 0xC2 && ch <= 0xDF) length = 2, code = ch & 0x1F;
            else if (ch >= 0xE0 && ch <= 0xEF) length = 3, code = ch & 0x0F;
            else if (ch >= 0xF0 && ch <= 0xF4) length = 4, code = ch & 0x07;
            else return false;
            if (i + static_cast<std::size_t>(length) > size) return false;
            for (int k = 1; k < length; ++k) {
                if ((bytes[i + k] & 0xC0) != 0x80) return false;
                code = (code << 6) | (bytes[i + k] & 0x3F);
            }
            if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
                (code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE || code == 0xFFFF)
                return false;
            i += static_cast<std::size_t>(length);
        }
        return true;
    }

    // <?xml version="1.0" encoding="UTF-8" standalone="yes"?>, the last two optional.
    bool declaration() {
        mAt = 5;
        const auto attribute = [this](std::string_view name, std::initializer_list<std::string_view> values) {
            const std::size_t start = mAt;
            if (!skipSpace() || !startsWith(name)) return mAt = start, false;
            mAt += name.size();
            if (mAt >= mText.size() || mText[mAt] != '=') return mAt = start, false;
            ++mAt;
            if (mAt >= mText.size() || (mText[mAt] != '"' && mText[mAt] != '\'')) return mAt = start, false;
            const char quote = mText[mAt++];
            const std::size_t end = mText.find(quote, mAt);
            if (end == std::string_view::npos) return mAt = start, false;
            const std::string_view value = mText.substr(mAt, end - mAt);
            if (std::find(values.begin(), values.end(), value) == values.end()) return mAt = start, false;
            mAt = end + 1;
            return true;
        };
        if (!attribute("version", {"1.0"})) return false;
        attribute("encoding", {"UTF-8", "utf-8"});
        attribute("standalone", {"yes", "no"});
        while (mAt < mText.size() && isSpace(mText[mAt])) ++mAt;
        if (!startsWith("?>")) return false;
        mAt += 2;
        return true;
    }

    // At least one space character; false when there is none.
    bool skipSpace() {
        const std::size_t start = mAt;
        while (mAt < mText.size() && isSpace(mText[mAt])) ++mAt;
        return mAt > start;
    }

    // A comment without "--" in it; at "<!--".
    bool comment() {
        const std::size_t end = mText.find("--", mAt + 4);
        if (end == std::string_view::npos || end + 2 >= mText.size() || mText[end + 2] != '>') return false;
        mAt = end + 3;
        return true;
    }

    bool skipSpaceAndComments() {
        for (;;) {
            while (mAt < mText.size() && isSpace(mText[mAt])) ++mAt;
            if (!startsWith("<!--")) return true;
            if (!comment()) return false;
        }
    }

    std::string_view name() {
        const std::size_t start = mAt;
        if (mAt >= mText.size() || !isNameStart(mText[mAt])) return {};
        while (mAt < mText.size() && isNameChar(mText[mAt])) ++mAt;
        // A prefix, or a name going on in other letters, is the full reader's.
        if (mAt < mText.size() && (mText[mAt] == ':' || static_cast<unsigned char>(mText[mAt]) >= 0x80)) return {};
        return mText.substr(start, mAt - start);
    }

    // A predefined entity or a character reference of an allowed character; at '&'.
    bool reference() {
        const std::size_t end = mText.find(';', mAt);
        if (end == std::string_view::npos) return false;
        const std::string_view body = mText.substr(mAt + 1, end - mAt - 1);
        mAt = end + 1;
        if (body == "lt" || body == "gt" || body == "amp" || body == "quot" || body == "apos") return true;
        if (body.size() < 2 || body[0] != '#') return false;
        const bool hex = body[1] == 'x';
        const std::string_view digits = body.substr(hex ? 2 : 1);
        if (digits.empty() || digits.size() > 8) return false;
        char32_t code = 0;
        for (const char ch : digits) {
            int digit = -1;
            if (ch >= '0' && ch <= '9') digit = ch - '0';
            else if (hex && ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
            else if (hex && ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
            if (digit < 0) return false;
            code = code * (hex ? 16 : 10) + static_cast<char32_t>(digit);
        }
        return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
               (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
    }

    // An element with its content, at '<'.
    bool element() {
        std::vector<std::string_view> open;
        do {
            // A start tag.
            ++mAt;
            const std::string_view tag = name();
            if (tag.empty()) return false;
            std::vector<std::string_view> attributes;
            bool empty = false;
            for (;;) {
                const bool spaced = skipSpace();
                if (mAt >= mText.size()) return false;
                if (mText[mAt] == '>') {
                    ++mAt;
                    break;
                }
                if (startsWith("/>")) {
                    mAt += 2;
                    empty = true;
                    break;
                }
                if (!spaced) return false;
                const std::string_view attribute = name();
                if (attribute.empty()) return false;
                if (std::find(attributes.begin(), attributes.end(), attribute) != attributes.end()) return false;
                attributes.push_back(attribute);
                skipSpace();
                if (mAt >= mText.size() || mText[mAt] != '=') return false;
                ++mAt;
                skipSpace();
                if (mAt >= mText.size() || (mText[mAt] != '"' && mText[mAt] != '\'')) return false;
                const char quote = mText[mAt++];
                for (;;) {
                    if (mAt >= mText.size() || mText[mAt] == '<') return false;
                    if (mText[mAt] == quote) break;
                    if (mText[mAt] == '&') {
                        if (!reference()) return false;
                    } else {
                        ++mAt;
                    }
                }
                ++mAt;
            }
            if (!empty) {
                if (mIds != nullptr && tag == "ID") {
                    if (!idText()) return false;  // its end tag read too
                } else {
                    open.push_back(tag);
                }
            }
            // Content up to the next start tag, or the end of the element.
            if (!content(open)) return false;
        } while (!open.empty());
        return true;
    }

    // Text, comments, CDATA and end tags, until the next start tag (at its
    // '<') or until every open element is closed.
    bool content(std::vector<std::string_view>& open) {
        while (!open.empty()) {
            if (mAt >= mText.size()) return false;
            const char ch = mText[mAt];
            if (ch == '&') {
                if (!reference()) return false;
                continue;
            }
            if (ch == ']' && startsWith("]]>")) return false;
            if (ch != '<') {
                ++mAt;
                continue;
            }
            if (startsWith("<!--")) {
                if (!comment()) return false;
            } else if (startsWith("<![CDATA[")) {
                const std::size_t end = mText.find("]]>", mAt + 9);
                if (end == std::string_view::npos) return false;
                mAt = end + 3;
            } else if (startsWith("</")) {
                mAt += 2;
                if (name() != open.back()) return false;
                skipSpace();
                if (mAt >= mText.size() || mText[mAt] != '>') return false;
                ++mAt;
                open.pop_back();
            } else {
                return isNameStart(mAt + 1 < mText.size() ? mText[mAt + 1] : '\0');  // a start tag
            }
        }
        return true;
    }

    // The content of an <ID> element, plain text only, and its end tag: the
    // text, trimmed, is one of the ids.
    bool idText() {
        const std::size_t start = mAt;
        while (mAt < mText.size() && mText[mAt] != '<' && mText[mAt] != '&' && mText[mAt] != '\r' &&
               mText[mAt] != ']' && static_cast<unsigned char>(mText[mAt]) < 0x80)
            ++mAt;
        if (!startsWith("</ID")) return false;
        std::string_view text = mText.substr(start, mAt - start);
        mAt += 4;
        skipSpace();
        if (mAt >= mText.size() || mText[mAt] != '>') return false;
        ++mAt;
        while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
        while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
        if (!text.empty()) mFound.push_back(text);
        return true;
    }

public:
    // The ids found, handed over once the whole document is known to be well formed.
    void giveIds() const {
        if (mIds == nullptr) return;
        for (const std::string_view id : mFound) mIds->insert(QString::fromLatin1(id.data(), static_cast<int>(id.size())));
    }

private:
    std::string_view mText;
    QSet<QString>* mIds;
    std::size_t mAt = 0;
    std::vector<std::string_view> mFound;
};

QString XmlProblem(const QString& path, QSet<QString>* ids) {
    std::string content;
    std::string error;
    switch (ReadRegularFile(QFile::encodeName(path).toStdString(), content, &error, kMostProjectFileBytes)) {
    case FileRead::Ok:
        break;
    case FileRead::Missing:
        return QStringLiteral("is missing");
    case FileRead::Unreadable:
        return QStringLiteral("cannot be read (%1)").arg(QString::fromStdString(error));
    }
    if (PlainXmlWellFormed(content, ids)) return QString();
    // An empty file, and one of no more than a declaration or comments, ends
    // in an error too: it has no root element.
    QXmlStreamReader reader(QByteArray::fromRawData(content.data(), static_cast<int>(content.size())));
    ReadToEnd(reader, ids);
    if (!reader.hasError()) return QString();
    return QStringLiteral("is damaged (XML error at line %1, column %2: %3)")
        .arg(reader.lineNumber())
        .arg(reader.columnNumber())
        .arg(reader.errorString());
}

// The file beside a Display file that has its base name (up to the first dot) and `suffix`.
QString Companion(const QString& displayPath, const char* suffix) {
    const QFileInfo info(displayPath);
    return info.path() + QLatin1Char('/') + info.baseName() + QLatin1String(suffix);
}

// Collects the problems, every path looked at once, in the order looked at.
// The XML files, which take most of the time, are read at the end, on a few
// threads at once.
class FileCheck {
public:
    // A screen file's widget ids are kept when `ids` is given.
    void xml(const QString& kind, const QString& path, bool screen = false) {
        if (firstLook(path)) mLooks.push_back({kind, path, QString(), true, screen});
    }
    void ini(const QString& kind, const QString& path, bool missingIsFault) {
        if (firstLook(path)) add(kind, path, IniFileProblem(path, missingIsFault));
    }
    // A folder the project names, whose files matching `filters` are read
    // (a FIFO or a folder of such a name among them too: it is where a file
    // belongs).
    void folder(const QString& kind, const QString& path, const QStringList& filters, const QString& fileKind) {
        if (!firstLook(path)) return;
        if (!QFileInfo(path).isDir()) {
            add(kind, path, QFileInfo::exists(path) ? QStringLiteral("is not a folder") : QStringLiteral("is missing"));
            return;
        }
        for (const QString& file : FindFilesRecursive(path, filters, true)) xml(fileKind, file);
    }
    // The id-map file beside a Display file: the views and screens it names
    // are checked after every display's own files, in their order. The maps
    // of a file that reads whole go to `read`, by the Display file's path.
    void idMaps(const QString& displayPath, DisplayIdMaps* read) {
        const QString path = Companion(displayPath, ".ini");
        if (!firstLook(path)) return;
        std::string content;
        QString problem = IniTextProblem(path, true, content);
        if (problem.isEmpty()) {
            // The plain form our tools write is read in one pass; any other
            // by Qt's settings reader, as the renderer reads it.
            const std::optional<PlainIni> plain = PlainIni::parse(content);
            std::optional<QSettings> settings;
            if (!plain) settings.emplace(path, QSettings::IniFormat);
            problem = plain ? DisplayIdMapsProblem(*plain) : DisplayIdMapsProblem(*settings);
            if (!problem.isEmpty()) {
                problem = QStringLiteral("is damaged (%1)").arg(problem);
            } else {
                DisplayIniMaps maps = plain ? ReadDisplayIniMaps(*plain) : ReadDisplayIniMaps(*settings);
                // An entry without a file name names no file (the loader finds none for its id).
                for (const QString& file : maps.viewIdToFilename)
                    if (!file.isEmpty()) views.append(file);
                for (const QString& file : maps.screenIdToFilename)
                    if (!file.isEmpty()) screens.append(file);
                if (read != nullptr) read->insert(displayPath, std::move(maps));
            }
        }
        add(QStringLiteral("id-map file"), path, problem);
    }

    // Reads the XML files and gives every problem in order; the widget ids
    // of the screen files that read whole go to `ids`, when given.
    QVector<UnreadableProjectFile> finish(ScreenFileIds* ids) {
        std::vector<QSet<QString>> found(mLooks.size());
        std::atomic<std::size_t> next{0};
        const auto work = [&] {
            for (std::size_t i = next++; i < mLooks.size(); i = next++) {
                Look& look = mLooks[i];
                if (look.xml) look.problem = XmlProblem(look.path, look.screen && ids ? &found[i] : nullptr);
            }
        };
        const std::size_t xmlFiles = static_cast<std::size_t>(
            std::count_if(mLooks.begin(), mLooks.end(), [](const Look& look) { return look.xml; }));
        const std::size_t helpers =
            std::min<std::size_t>({7, xmlFiles / 16, std::max(1u, std::thread::hardware_concurrency()) - 1});
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
        work();
        for (std::thread& thread : threads) thread.join();

        QVector<UnreadableProjectFile> problems;
        for (std::size_t i = 0; i < mLooks.size(); ++i) {
            const Look& look = mLooks[i];
            if (!look.problem.isEmpty())
                problems.append({look.kind, look.path, look.problem});
            else if (look.screen && ids != nullptr)
                ids->insert(look.path, found[i]);
        }
        return problems;
    }

    // Project paths, as the id maps give them.
    QStringList views;
    QStringList screens;

private:
    struct Look {
        QString kind;
        QString path;
        QString problem;
        bool xml = false;     // read at the end
        bool screen = false;  // a screen file
    };

    bool firstLook(const QString& path) {
        if (path.isEmpty() || looked.contains(path)) return false;
        looked.insert(path);
        return true;
    }
    void add(const QString& kind, const QString& path, const QString& problem) {
        if (!problem.isEmpty()) mLooks.push_back({kind, path, problem, false, false});
    }

    std::vector<Look> mLooks;
    QSet<QString> looked;
};

// The number of the first line of `text` that Qt's settings reader does not
// take as INI (its status then is a format error, which it reports only to
// the first reader of an unchanged file): a line that is neither empty, nor
// a comment (";"), nor a section ("[name]" with its "]"), nor holds a "="
// outside quotes.
// A backslash takes the character after it (a line break too, which goes on
// with the value); a line break inside quotes goes on with the value as
// well. 0 when every line is taken.
int IniLineNotWellFormed(const std::string& text) {
    const std::size_t size = text.size();
    const auto isSpace = [](char ch) {
        return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f' || ch == '\v';
    };
    std::size_t position = 0;
    while (position < size) {
        while (position < size && isSpace(text[position])) ++position;
        if (position == size) break;
        const std::size_t start = position;
        if (text[start] == ';') {
            while (position < size && text[position] != '\n' && text[position] != '\r') ++position;
            continue;
        }
        bool inQuotes = false;
        bool equals = false;
        for (; position < size; ++position) {
            const char ch = text[position];
            if ((ch == '\n' || ch == '\r' || ch == ';') && !inQuotes) break;
            if (ch == '=' && !inQuotes) equals = true;
            else if (ch == '"') inQuotes = !inQuotes;
            else if (ch == '\\' && position + 1 < size) ++position;
        }
        const bool taken = text[start] == '[' ? text.find(']', start) < position : equals;
        if (!taken) return 1 + static_cast<int>(std::count(text.begin(), text.begin() + start, '\n'));
    }
    return 0;
}

const vz_xml::DisplaySet* FindDisplaySet(const vz_xml::Configuration& configuration, const QString& key) {
    for (const vz_xml::DisplaySet& set : configuration.displaySets())
        if (set.id == key || set.calId == key) return &set;
    return nullptr;
}

}  // namespace

bool PlainXmlWellFormed(std::string_view text, QSet<QString>* ids) {
    PlainXml look(text, ids);
    if (!look.wellFormed()) return false;
    look.giveIds();
    return true;
}

QString UnreadableProjectFile::text() const { return QStringLiteral("the %1 %2 %3").arg(kind, path, problem); }

QString XmlFileProblem(const QString& path) { return XmlProblem(path, nullptr); }

QString IniFileProblem(const QString& path, bool missingIsFault) {
    std::string content;
    return IniTextProblem(path, missingIsFault, content);
}

namespace {

QString IniTextProblem(const QString& path, bool missingIsFault, std::string& content) {
    std::string error;
    switch (ReadRegularFile(QFile::encodeName(path).toStdString(), content, &error, kMostSettingsFileBytes)) {
    case FileRead::Ok:
        break;
    case FileRead::Missing:
        return missingIsFault ? QStringLiteral("is missing") : QString();
    case FileRead::Unreadable:
        return QStringLiteral("cannot be read (%1)").arg(QString::fromStdString(error));
    }
    if (content.find_first_not_of(" \t\r\n") == std::string::npos) return QStringLiteral("is empty");
    const int line = IniLineNotWellFormed(content);
    if (line == 0) return QString();
    return QStringLiteral("is damaged (not a well-formed INI file: line %1 is no [section] and no key=value)")
        .arg(line);
}

}  // namespace

QVector<UnreadableProjectFile> DisplaySetFileProblems(const vz_xml::Configuration& configuration,
                                                      const QString& displaySetKey, ScreenFileIds* screenFileIds,
                                                      DisplayIdMaps* displayIdMaps) {
    const vz_xml::DisplaySet* set = FindDisplaySet(configuration, displaySetKey);
    if (set == nullptr) return {};
    const auto joined = [&configuration](const QString& projectPath) { return configuration.projectPath(projectPath); };
    FileCheck check;

    for (const vz_xml::DisplayRef& reference : set->displayRefs) {
        const vz_xml::DisplayEntry& entry = configuration.displayEntry(reference.referenceId);
        if (entry.path.isEmpty()) continue;
        const QString display = joined(entry.path);
        check.xml(QStringLiteral("display file"), display);
        check.idMaps(display, displayIdMaps);
        check.ini(QStringLiteral("skin URL file"), Companion(display, "_skinurl.ini"), false);
        if (entry.deepScreenUrlFiles.present)
            for (const QString& file : entry.deepScreenUrlFiles.value)
                check.xml(QStringLiteral("deep-screen URL file"), joined(file));
    }
    for (const QString& file : check.views) check.xml(QStringLiteral("view file"), joined(file));
    for (const QString& file : check.screens) check.xml(QStringLiteral("screen file"), joined(file), true);

    // The theme variables are read with the filters of the set's first display.
    if (!set->displayRefs.isEmpty()) {
        const QStringList filters = configuration.displayEntry(set->displayRefs.first().referenceId).vzXmlFilters;
        QStringList folders;
        for (const vz_xml::ThemeEntry& theme : set->themes) folders += theme.variablePaths;
        folders += configuration.renderer.variablePaths;
        for (const QString& folder : folders)
            check.folder(QStringLiteral("theme variables folder"), joined(folder), filters,
                         QStringLiteral("theme variables file"));
    }

    const vz_xml::StringsSection& strings = configuration.renderer.strings;
    for (const QString& file : configuration.stringFiles()) check.xml(QStringLiteral("strings file"), file);
    if (!strings.stringDirPath.isEmpty())
        check.folder(QStringLiteral("strings folder"), configuration.stringDirPath(), {QStringLiteral("*.xml")},
                     QStringLiteral("strings file"));
    check.ini(QStringLiteral("language inputs file"),
              configuration.languageInputsPath() + QLatin1String("/LanguageInputs.ini"), false);

    const vz_xml::DesignerSection& designer = configuration.designer;
    check.ini(QStringLiteral("screen-id file"), joined(designer.screenConfigPath) + QLatin1String("ScreenId.ini"),
              false);
    check.ini(QStringLiteral("user-input file"), joined(designer.userInputsPath) + QLatin1String("/UserInputs.ini"),
              false);
    check.ini(QStringLiteral("callback file"),
              joined(configuration.modelParser.callbacksPath) + QLatin1String("/CallbacksConfig.ini"), false);
    if (!designer.codeGenParams.screenIdRange.path.isEmpty())
        check.xml(QStringLiteral("screen-name table"), joined(designer.codeGenParams.screenIdRange.path));
    if (designer.deepScreenUrlsFile.present)
        check.xml(QStringLiteral("deep-screen URL file"), joined(designer.deepScreenUrlsFile.value));
    if (!designer.urlPath.isEmpty()) check.xml(QStringLiteral("base URL file"), joined(designer.urlPath));

    if (set->qnxConfigPath.present) {
        for (const vz_xml::DisplayRef& reference : set->displayRefs) {
            const vz_xml::DisplayEntry& entry = configuration.displayEntry(reference.referenceId);
            if (!entry.path.isEmpty())
                check.xml(QStringLiteral("QNX configuration"), configuration.qnxConfigPath(*set, entry));
        }
    }
    if (set->rhmiConfigPath.present)
        check.xml(QStringLiteral("renderer configuration"), configuration.rhmiConfigPath(*set));
    return check.finish(screenFileIds);
}

}  // namespace vzxml
