#pragma once
// Whether the files a display set needs can each be read whole, looked at
// before the start takes anything from them: a project that would open half
// drawn (a view cut short, a theme's variables missing, a screen file that
// is a folder) is refused instead, the file named.
//
// A file "read whole" is a regular file that can be read to its end and
// whose content parses to its end: an XML file with its root element closed,
// an INI file not empty, each of whose lines Qt's settings reader takes. An
// optional INI file (the screen-id, user-input, callback, language inputs
// and skin URL files) may be missing; a file that the project names may not.

#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>

#include <string_view>

#include "description/loading/display_ini.h"

namespace vz_xml {
class Configuration;
}

namespace vzxml {

// One file that cannot be read whole: what it is to the project ("view
// file"), its path as the project gives it (joined to the project folder),
// and what is wrong ("is missing", "cannot be read (Permission denied)", "is
// damaged (XML error at line 40, column 0: Premature end of document.)").
struct UnreadableProjectFile {
    QString kind;
    QString path;
    QString problem;

    // "the view file project/views/main_view.xml is damaged (...)".
    QString text() const;
};

// True when `text` is certainly a well-formed XML document of the plain kind
// the project's files are (UTF-8, no DOCTYPE, no processing instruction past
// the declaration, no namespace prefix), found in one quick pass; its <ID>
// texts, trimmed, then go to `ids` when given, as the full reader gives them.
// False says only that the full reader must decide: the document may still
// be well formed.
bool PlainXmlWellFormed(std::string_view text, QSet<QString>* ids = nullptr);

// What keeps the XML file at `path` from being read whole; empty when nothing does.
QString XmlFileProblem(const QString& path);

// What keeps the INI file at `path` from being read whole; empty when
// nothing does. A missing file is a fault only when `missingIsFault`.
QString IniFileProblem(const QString& path, bool missingIsFault);

// Every file that the display set chosen by `displaySetKey` (its id or
// cal-id, as the run-time loader takes it) needs and that cannot be read
// whole, each once, in this order: per display of the set its Display file,
// id-map file, skin URL file and deep-screen URL files; the views and screens
// its id maps name; the variables of every theme of the set and the
// project's own; the strings files and the language inputs; the screen-id,
// user-input and callback files, the screen-name table, the project's URL
// files; the set's QNX and renderer configurations. Empty when all can be
// read, and for a key that chooses no display set. Logs nothing.
//
// The widget ids (every <ID> text) of each screen file that reads whole are
// given in `screenFileIds` when it is given, by the file's path as the loader
// joins it, from the same reading: the renderer needs them at the start, and
// each file is then read once.
//
// The id maps of each display whose id-map file reads whole are given in
// `displayIdMaps` when it is given, by its Display file's path as the loader
// joins it: the loader takes them from there instead of reading the file again.
using ScreenFileIds = QHash<QString, QSet<QString>>;
using DisplayIdMaps = QHash<QString, DisplayIniMaps>;
QVector<UnreadableProjectFile> DisplaySetFileProblems(const vz_xml::Configuration& configuration,
                                                      const QString& displaySetKey,
                                                      ScreenFileIds* screenFileIds = nullptr,
                                                      DisplayIdMaps* displayIdMaps = nullptr);

}  // namespace vzxml
