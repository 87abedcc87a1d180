#include "app/settings_file.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <algorithm>

#include "app/atomic_file.h"

namespace {

// The key of a line "key=value", as QSettings reads it: the text before the
// first "=", trimmed; empty for a line without "=".
QByteArray LineKey(const QByteArray& line) {
    const int equals = line.indexOf('=');
    return equals < 0 ? QByteArray() : line.left(equals).trimmed();
}

QByteArray WithoutCr(const QByteArray& line) { return line.endsWith('\r') ? line.left(line.size() - 1) : line; }

// Whether the line (without its line end) goes on in the next one: it ends
// in an odd number of backslashes.
bool Continues(const QByteArray& line) {
    int backslashes = 0;
    for (int at = line.size() - 1; at >= 0 && line.at(at) == '\\'; --at) ++backslashes;
    return backslashes % 2 == 1;
}

}  // namespace

bool WellFormedSettings(const QByteArray& content) {
    // A settings file is text: a NUL byte is damage (or another kind of file).
    if (content.contains('\0')) return false;
    bool continued = false;
    for (QByteArray line : content.split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        // A value that goes on over lines owns the next one, whatever it holds.
        const bool owned = continued;
        continued = Continues(line);
        if (owned) continue;
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(';')) continue;
        if (trimmed.startsWith('[')) {
            if (!trimmed.contains(']')) return false;
            continue;
        }
        if (!trimmed.contains('=')) return false;
    }
    return true;
}

SettingsFileState CheckSettingsFile(const QString& path) {
    SettingsFileState state;
    // Read here, not through the settings reader, which keeps what it read
    // of a file for the process and reports a fault of its content only to
    // its first reader.
    std::string content;
    std::string error;
    state.read = ReadRegularFile(QFile::encodeName(path).toStdString(), content, &error, kMostSettingsFileBytes);
    if (state.read == FileRead::Unreadable) {
        state.problem = QStringLiteral("cannot be read (%1)").arg(QString::fromLocal8Bit(error.c_str()));
        return state;
    }
    if (state.read == FileRead::Missing) return state;
    if (!WellFormedSettings(QByteArray::fromStdString(content))) {
        state.wellFormed = false;
        state.problem = QStringLiteral("is not a well-formed settings file");
    }
    return state;
}

std::unique_ptr<QSettings> OpenSettingsFile(const QString& path, SettingsFileState* state) {
    const SettingsFileState checked = CheckSettingsFile(path);
    if (state) *state = checked;
    // Something that cannot be read as a regular file (a FIFO would keep the
    // reader waiting) is never handed to the settings reader.
    if (checked.read == FileRead::Unreadable) return std::make_unique<QSettings>(QString(), QSettings::IniFormat);
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

namespace {

QByteArray Merged(const QByteArray& content, const EncodedSettingsValues& values) {
    const QList<QByteArray>& keys = values.keys;
    const QHash<QByteArray, QByteArray>& lines = values.lines;
    const QByteArray newline = content.contains("\r\n") ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    QList<QByteArray> out = content.split('\n');
    // The split leaves an empty last piece after a final line end.
    const bool endsWithNewline = content.isEmpty() || content.endsWith('\n');
    if (endsWithNewline) out.removeLast();

    QHash<QByteArray, bool> written;
    bool topLevel = true;
    int lastTopLevelKey = -1;
    int generalHeader = -1;
    int firstHeader = -1;
    for (int i = 0; i < out.size(); ++i) {
        QByteArray line = out.at(i);
        const bool cr = line.endsWith('\r');
        if (cr) line.chop(1);
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith('[')) {
            const int close = trimmed.indexOf(']');
            const QByteArray name = trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed();
            topLevel = name == "General";
            if (firstHeader < 0) firstHeader = i;
            if (topLevel && generalHeader < 0) generalHeader = i;
            continue;
        }
        if (trimmed.startsWith(';') || trimmed.startsWith('#')) continue;
        const QByteArray key = LineKey(line);
        if (key.isEmpty()) continue;
        // A value that goes on over further lines: they are its own.
        int last = i;
        while (last + 1 < out.size() && Continues(WithoutCr(out.at(last)))) ++last;
        if (!topLevel) {
            i = last;
            continue;
        }
        const auto replacement = lines.constFind(key);
        if (replacement != lines.constEnd()) {
            out[i] = *replacement + (cr ? QByteArrayLiteral("\r") : QByteArray());
            for (int drop = last; drop > i; --drop) out.removeAt(drop);
            written.insert(key, true);
            last = i;
        }
        lastTopLevelKey = last;
        i = last;
    }

    QList<QByteArray> added;
    for (const QByteArray& key : keys)
        if (!written.contains(key)) added.append(lines.value(key));
    if (!added.isEmpty()) {
        const QByteArray cr = newline == "\r\n" ? QByteArrayLiteral("\r") : QByteArray();
        for (QByteArray& line : added) line += cr;
        int at = out.size();
        if (lastTopLevelKey >= 0)
            at = lastTopLevelKey + 1;
        else if (generalHeader >= 0)
            at = generalHeader + 1;
        else if (firstHeader >= 0)
            at = firstHeader;  // the lines before the first section are top-level keys
        else if (out.isEmpty())
            added.prepend(QByteArrayLiteral("[General]") + cr);
        for (int i = 0; i < added.size(); ++i) out.insert(at + i, added.at(i));
    }

    QByteArray merged;
    for (int i = 0; i < out.size(); ++i) {
        merged += out.at(i);
        if (i + 1 < out.size() || endsWithNewline || !added.isEmpty()) merged += '\n';
    }
    return merged;
}

}  // namespace

EncodedSettingsValues EncodeSettingsValues(const SettingsValues& values) {
    EncodedSettingsValues encoded;
    QTemporaryDir dir;
    if (!dir.isValid()) return encoded;
    const QString path = dir.filePath(QStringLiteral("values.ini"));
    {
        QSettings encoder(path, QSettings::IniFormat);
        for (const auto& value : values) encoder.setValue(value.first, value.second);
        encoder.sync();
        if (encoder.status() != QSettings::NoError) return encoded;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return encoded;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QByteArray key = LineKey(WithoutCr(line));
        if (!key.isEmpty()) encoded.lines.insert(key, WithoutCr(line));
    }
    // New keys go in in the order the settings reader writes them.
    for (auto it = encoded.lines.cbegin(); it != encoded.lines.cend(); ++it) encoded.keys.append(it.key());
    std::sort(encoded.keys.begin(), encoded.keys.end());
    encoded.encoded = true;
    return encoded;
}

QByteArray WithSettingsValues(const QByteArray& content, const EncodedSettingsValues& values) {
    return values.encoded ? Merged(content, values) : content;
}

bool WriteSettingsValues(const QString& path, const SettingsValues& values, QString* error) {
    const SettingsFileState state = CheckSettingsFile(path);
    if (!state.sound()) {
        if (error) *error = state.problem;
        return false;
    }
    std::string content;
    std::string why;
    const std::string name = QFile::encodeName(path).toStdString();
    if (state.read == FileRead::Ok && ReadRegularFile(name, content, &why, kMostSettingsFileBytes) != FileRead::Ok) {
        if (error) *error = QStringLiteral("cannot be read (%1)").arg(QString::fromLocal8Bit(why.c_str()));
        return false;
    }
    const EncodedSettingsValues encoded = EncodeSettingsValues(values);
    if (!encoded.encoded) {
        if (error) *error = QStringLiteral("cannot be written (no temporary folder to encode the values in)");
        return false;
    }
    const QByteArray merged = Merged(QByteArray::fromStdString(content), encoded);
    if (WriteFileAtomically(name, merged.toStdString(), &why) != AtomicWriteResult::Written) {
        if (error) *error = QStringLiteral("cannot be written (%1)").arg(QString::fromLocal8Bit(why.c_str()));
        return false;
    }
    return true;
}
