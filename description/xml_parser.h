#pragma once
// The parse context of one description file read, and the checks made on a
// file before it is read.

#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <memory>

#include "description/project/configuration.h"
#include "description/records_common.h"

namespace vzxml {

struct Display;
struct View;
struct Screen;

// Built empty for each file by its opener and dropped when the opener
// returns; never shared between two files.
struct XmlParser {
    QXmlStreamReader reader;
    std::shared_ptr<Display> display;
    std::shared_ptr<View> view;
    std::shared_ptr<Screen> screen;
    // Null while a theme variables file is read.
    vz_xml::ConfigurationPtr configuration;
    // Distinct image URLs and font names met, in the order first met; filled
    // through AddImageUrl and AddFontName only.
    QStringList imageUrls;
    QStringList fontNames;
    // The skinned-URL table of the screen being read; null for other files.
    SkinnedUrlTable* skinnedUrls = nullptr;

    // Empties both lists (the Display and Screen readers start with this).
    void clearLists();

private:
    friend void AddImageUrl(XmlParser&, const QString&);
    friend void AddFontName(XmlParser&, const QString&);
    QSet<QString> mImageUrlSet;
    QSet<QString> mFontNameSet;
};

void AddImageUrl(XmlParser& parser, const QString& url);
void AddFontName(XmlParser& parser, const QString& name);

// The merge test of a "merge" attribute. Without a configuration (a theme
// variables file) only the text "false" turns merging off.
bool MergeEnabled(const XmlParser& parser, const QString& text);

// The configured name of a user input, or the input itself.
QString ConfiguredUserInput(const XmlParser& parser, const QString& input);

// True when the file exists and is now open read-only as text; otherwise
// reports "Aborting file Open" or "Unable To Open File".
bool CheckFileOpen(QFile& file);

// True when the file-name part of path holds a capital letter A to Z; then
// reports "HasCapitalLetter". The callers go on either way.
bool HasCapitalLetter(const QString& path);

}  // namespace vzxml
