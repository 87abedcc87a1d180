/*
 * Builds label texts in two stages: fetch a template by id, then replace its placeholders in a
 * copy held by value.
 */
#include "screens/generated/text_fill.h"

#include "app/text_util.h"
#include "plix/screen/rhmi_api.h"
#include "text/text_front_end.h"

namespace vz::csm::generated {

std::string ValueText(int value) { return std::to_string(value); }

std::string LocalizedTemplate(const char* textId) {
    const char* text = GetRhmiApi()->getLocalizedText(textId);
    // A std::string must not be built from a null pointer.
    return text != nullptr ? std::string(text) : std::string();
}

std::string PluralTemplate(const char* textId, int category) {
    // A negative category reads as a large one, outside 0 to 5.
    return PluralText(textId, static_cast<std::uint32_t>(category));
}

std::string Filled(std::string text, const std::string& first) {
    StringReplaceAll(text, kFirstPlaceholder, first);
    return text;
}

std::string Filled(std::string text, const std::string& first, const std::string& second) {
    // "%1$s of %2$s" with "3" and "8" becomes "3 of %2$s", then "3 of 8".
    StringReplaceAll(text, kFirstPlaceholder, first);
    StringReplaceAll(text, kSecondPlaceholder, second);
    return text;
}

}  // namespace vz::csm::generated
