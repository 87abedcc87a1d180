#pragma once
// Label texts with values, for the label rows of the generated screens.
//
// A label's text is the catalogue text whose id is the label's own name: the
// project's text from the renderer (getLocalizedText; no text counts as the
// empty text), or a plural form of the compiled-in catalogue (PluralText, the
// form chosen by a plural-category item, 0 zero ... 5 other). Every "%1$s" in
// it is replaced by the value's text, then every "%2$s" by a second value's
// text (StringReplaceAll: a plain search and replace from the left that goes
// on behind each inserted value). Nothing is ever read as a format, so a value
// the user typed that holds "%1$s" is shown as it is.
//
// The text of a text item is its value; the text of an integer item is its
// decimal digits, with a leading "-" when negative.
//
// Main thread only: the renderer interface serves that thread.

#include <cstdint>
#include <string>
#include <type_traits>

namespace vz::csm::generated {

inline constexpr const char* kFirstPlaceholder = "%1$s";
inline constexpr const char* kSecondPlaceholder = "%2$s";

inline const std::string& ValueText(const std::string& value) { return value; }
std::string ValueText(int value);

// The project's text of the id; the empty text when the renderer has none.
std::string LocalizedTemplate(const char* textId);

// The plural form of the id for the category; the empty text for an id the
// catalogue lacks or a category outside 0 to 5.
std::string PluralTemplate(const char* textId, int category);

// The text with "%1$s" filled, then "%2$s" when a second value is given.
std::string Filled(std::string text, const std::string& first);
std::string Filled(std::string text, const std::string& first, const std::string& second);

// Single fill: the project's text of the id, "%1$s" replaced by the value.
template <typename A>
std::string FillText(const char* textId, const A& first) {
    return Filled(LocalizedTemplate(textId), ValueText(first));
}

// Double fill: "%1$s" replaced by the first value before "%2$s" by the second.
template <typename A, typename B>
std::string FillText(const char* textId, const A& first, const B& second) {
    return Filled(LocalizedTemplate(textId), ValueText(first), ValueText(second));
}

// The plural form of the id for the category, no placeholder replaced.
template <typename C>
std::string PluralForm(const char* textId, const C& category) {
    return PluralTemplate(textId, static_cast<int>(category));
}

// The plural form of the id for the category, "%1$s" replaced by the count.
template <typename N, typename C>
std::string PluralFill(const char* textId, const N& count, const C& category) {
    return Filled(PluralTemplate(textId, static_cast<int>(category)), ValueText(count));
}

}  // namespace vz::csm::generated
