#include "widgets/text_style.h"

#include <QSet>
#include <QStringList>
#include <algorithm>

bool IsWrapAnywhereLanguage(std::int32_t language) {
    static const QSet<std::int32_t> languages{0, 17};
    return languages.contains(language);
}

std::int32_t ToTextWrapMode(std::uint16_t code) { return code == 1 || code == 2 ? code : 0; }

QColor ParseRgbaColor(const QString& text) {
    const auto component = [](const QString& part) { return std::clamp(part.toInt(), 0, 255); };
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 3 && parts.size() != 4) return QColor(0, 0, 0, 255);
    const int alpha = parts.size() == 4 ? component(parts[3]) : 255;
    return QColor(component(parts[0]), component(parts[1]), component(parts[2]), alpha);
}
