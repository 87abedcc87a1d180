#include "widgets/text_style.h"

#include <QSet>

bool IsWrapAnywhereLanguage(std::int32_t language) {
    static const QSet<std::int32_t> languages{0, 17};
    return languages.contains(language);
}

std::int32_t ToTextWrapMode(std::uint16_t code) { return code == 1 || code == 2 ? code : 0; }
