#pragma once
// The keyword constants of the description files and the project
// configuration, built from keywords.def. Each program unit that includes
// this header has its own copy; all copies hold the same texts.

#include <QString>

namespace vzxml::keyword {

#define TALVO_KEYWORD(id, text) static const QString id = QStringLiteral(text);
#include "description/keywords.def"
#undef TALVO_KEYWORD

}  // namespace vzxml::keyword
