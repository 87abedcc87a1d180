#pragma once
// Layout-specific screen names: some vehicle programs have their own variant
// of a screen in the project under a longer id ("600101" for "6001").

#include <cstdint>
#include <string>

namespace vz::csm {

// A screen by number or by name.
struct ScreenReference {
    bool numeric = false;
    std::uint32_t id = 0;
    std::string name;

    // The decimal id when numeric, else the name.
    std::string text() const { return numeric ? std::to_string(id) : name; }
};

// The vehicle program names that have their own home-screen layout.
extern const char* const kLayoutVariantPrograms[3];

}  // namespace vz::csm

// The layout variant of the screen under the layout configuration, as a name
// reference; an unchanged copy when the configuration has none for it.
vz::csm::ScreenReference GetViewLayoutSpecificScreen(const vz::csm::ScreenReference& screen,
                                                     const std::string& configuration);
