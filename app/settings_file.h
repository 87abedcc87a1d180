#pragma once
// The INI settings files that the program shares with the person who runs it
// ("ZermSettings.ini", "HmiApp.ini", the simulator's "HmiApp"). They are read
// through QSettings, but only when they can be read as a regular file of a
// settings file's size; and they are written key by key into the file's own
// text, so that what the program does not own (comments, the keys of other
// tools, their order) stays as the person wrote it. A file that cannot be
// read, or is not well-formed, is never written: the program would replace
// what it could not read.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <memory>

#include "app/regular_file.h"

struct SettingsFileState {
    // Ok (a regular file), Missing, or Unreadable (not a regular file, not
    // readable, past kMostSettingsFileBytes).
    FileRead read = FileRead::Missing;
    // False when the settings reader found the file not well-formed.
    bool wellFormed = true;
    // What is wrong, as it follows the file's name in a line: "cannot be
    // read (Is a directory)", "is not a well-formed settings file"; empty
    // when nothing is.
    QString problem;

    // Whether the file may be read whole and written: missing, or a
    // regular file of a settings file's size that is well-formed.
    bool sound() const { return read != FileRead::Unreadable && wellFormed; }
};

// The state of the settings file at `path`; reads the file.
SettingsFileState CheckSettingsFile(const QString& path);

// Whether the content reads as a settings file as the settings reader reads
// it: text without NUL bytes, whose every line is empty, a comment (";"), a
// section ("[name]"), a "key=value" or the rest of a value that the line
// before carried on (ending in "\").
bool WellFormedSettings(const QByteArray& content);

// A settings object on the file at `path`, its state in `state`: on the file
// when it is a regular file of a settings file's size (what a file that is
// not well-formed holds is read as far as it can be), on no file otherwise
// (no keys; nothing is ever read or written). Keep it for reading: its
// writes would rewrite the file whole (WriteSettingsValues keeps it).
std::unique_ptr<QSettings> OpenSettingsFile(const QString& path, SettingsFileState* state = nullptr);

using SettingsValues = QList<QPair<QString, QVariant>>;

// Writes the values under their keys (top-level keys, as QSettings writes
// them in [General]) into the settings file at `path`: a key already there
// has its line replaced where it stands, a new key goes after the last key
// of the top level; every other line stays as it is. Written atomically. A
// missing file is made. False, with what is wrong in `error` ("cannot be
// read (...)", "is not a well-formed settings file", the system's words of a
// failed write), when the file is not sound or cannot be written: then it is
// left as it was.
bool WriteSettingsValues(const QString& path, const SettingsValues& values, QString* error = nullptr);

// The values as the settings reader writes them at the top level: a line
// "key=value" by key (its encoding of texts, numbers and rectangles), and
// the keys in its order. `encoded` is false when they could not be made.
struct EncodedSettingsValues {
    bool encoded = false;
    QList<QByteArray> keys;
    QHash<QByteArray, QByteArray> lines;
};
EncodedSettingsValues EncodeSettingsValues(const SettingsValues& values);

// The content of a settings file with the values written in, as
// WriteSettingsValues writes it into the file.
QByteArray WithSettingsValues(const QByteArray& content, const EncodedSettingsValues& values);
