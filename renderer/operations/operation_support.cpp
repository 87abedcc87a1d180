/*
 * Converts texts between the caller's C buffers and QString, and turns the outcome of a widget
 * search into a result code. Operations decode their arguments first, walk the screens, then end
 * in FoundOrReport, which raises the report only on failure.
 */
#include "renderer/operations/operation_support.h"

#include <QByteArray>
#include <algorithm>
#include <cstring>

#include "renderer/operation_frame.h"

namespace renderer {

QString TextArgument(const char* text) { return text == nullptr ? QString() : QString::fromUtf8(text); }

QString EncodedTextArgument(const void* text, int encoding) {
    if (text == nullptr) return QString();
    if (encoding != 1) return QString::fromUtf8(static_cast<const char*>(text));
    // The caller's units need not be aligned: read them byte-wise.
    const auto* bytes = static_cast<const unsigned char*>(text);
    QString result;
    for (;; bytes += sizeof(char16_t)) {
        char16_t unit;
        std::memcpy(&unit, bytes, sizeof unit);
        if (unit == 0) break;
        result.append(QChar(unit));
    }
    return result;
}

void CopyTextOut(const QString& text, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) return;
    const QByteArray utf8 = text.toUtf8();
    // One byte stays reserved for the zero. For "aé" (3 bytes) and size 3, length starts at 2,
    // inside the é; the loop steps back to 1 and only "a" is copied.
    int length = std::min(utf8.size(), size - 1);
    // Step back over continuation bytes to the start of a cut character.
    if (length < utf8.size())
        while (length > 0 && (static_cast<unsigned char>(utf8[length]) & 0xC0) == 0x80) --length;
    std::memcpy(buffer, utf8.constData(), static_cast<std::size_t>(length));
    buffer[length] = '\0';
}

int FoundOrReport(bool found, const QString& title, const QString& text) {
    if (found) return 0;
    RhmiOperationFrame::reportFailure(title, text);
    return -1;
}

}  // namespace renderer
