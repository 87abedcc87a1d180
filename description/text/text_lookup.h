#pragma once
// The project texts of the languages loaded so far and the look-ups by text
// id. Process-wide state of the main thread: not to be touched from others.

#include <memory>

#include <QString>

#include "description/text/language_strings.h"
#include "widgets/text_style.h"

namespace vz_xml {
class Configuration;
}

namespace vzxml {

// Replaces the project whose language files are read.
void SetLanguageConfiguration(std::shared_ptr<const vz_xml::Configuration> configuration);
// Replaces the theme whose overrides the look-ups use ("Default" at start).
void SetCurrentTheme(const QString& theme);
// Loads the language on first use and makes it current; always true.
bool SelectLanguage(qint32 languageId);
// Loads one language and hands its table to the default resource manager.
void LoadLanguage(qint32 languageId);
// The language's defaults overlaid with the current theme's overrides.
TextTable InitLanguageStrings(qint32 languageId);

QString TextById(const QString& id);
QString PluralTextById(const QString& id, qint32 languageId);
// The id's text in the current language for a count: a plain string as
// TextById finds it, else the plural item that the count selects ("zero",
// "one", "two" when the entry has them, else "other", else the first item).
QString PluralTextForCount(const QString& id, int count);
// The text a widget shows: the explicit text, else nothing for a "dyn_" id,
// else the id's text, else "<id>".
QString ResolveTextId(const QString& text, const QString& id);
// The widget set owns the fixed set of languages that break lines anywhere.
using ::IsWrapAnywhereLanguage;

qint32 CurrentLanguage();

}  // namespace vzxml
