// The style tables of dynamic-list rows: image kind to the image element's
// name in the row layout and to its normal and focused images, label kind to
// the label element's name. Kinds from 716 up come from the application's own
// image tables through the lookups it installs.

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "app/log.h"
#include "plix/screen/list_widget.h"
#include "plix/screen/rhmi_api.h"

namespace plix {

namespace {

struct StylePair {
    int kind;
    const char* text;
};

// The four tables (label names, normal and focused images, image element
// names), generated from tools/table_gen/list_styles. Kind 78 has no label.
#include "plix/screen/list_style_tables.inc"

// Kinds from here up are the application's.
constexpr std::uint32_t kFirstApplicationKind = 716;

using StyleMap = std::map<int, std::string>;

// The first pair of a kind wins.
template <std::size_t N>
StyleMap BuildMap(const StylePair (&pairs)[N]) {
    StyleMap map;
    for (const StylePair& pair : pairs) {
        map.emplace(pair.kind, pair.text);
    }
    return map;
}

const StyleMap& LabelNames() {
    static const StyleMap map = BuildMap(kLabelNames);
    return map;
}
const StyleMap& NormalImages() {
    static const StyleMap map = BuildMap(kNormalImages);
    return map;
}
const StyleMap& FocusedImages() {
    static const StyleMap map = BuildMap(kFocusedImages);
    return map;
}
const StyleMap& ResourceNames() {
    static const StyleMap map = BuildMap(kResourceNames);
    return map;
}

struct ImageFallbacks {
    ListWidget::ImageLookup normalUrl;
    ListWidget::ImageLookup focusedUrl;
    ListWidget::ImageLookup resourceName;
};

ImageFallbacks& Fallbacks() {
    static ImageFallbacks fallbacks;
    return fallbacks;
}

// The table's text of the kind; for a kind the table lacks, from 716 up
// (negative kinds too), the fallback's, or empty with the error logged.
std::string LookUp(const StyleMap& table, const ListWidget::ImageLookup& fallback, int kind, const char* error) {
    auto found = table.find(kind);
    if (found != table.end()) {
        return found->second;
    }
    if (static_cast<std::uint32_t>(kind) >= kFirstApplicationKind) {
        if (fallback) {
            return fallback(kind);
        }
        Logger("ListWidget").log(error);
    }
    return std::string();
}

}  // namespace

void ListWidget::setImageCallbacks(ImageLookup normalUrl, ImageLookup focusedUrl, ImageLookup resourceName) {
    ImageFallbacks& fallbacks = Fallbacks();
    fallbacks.normalUrl = std::move(normalUrl);
    fallbacks.focusedUrl = std::move(focusedUrl);
    fallbacks.resourceName = std::move(resourceName);
}

std::string ListWidget::Row::normalImageUrl(const Row& row, int kind) {
    const std::string image =
        LookUp(NormalImages(), Fallbacks().normalUrl, kind, "ERROR: Invalid Image NormalUrl specified");
    return GetRhmiApi(row.context()->secondary)->applyImageUrl(image);
}

std::string ListWidget::Row::focusedImageUrl(const Row& row, int kind) {
    const std::string image =
        LookUp(FocusedImages(), Fallbacks().focusedUrl, kind, "ERROR: Invalid Image FocusUrl specified");
    return GetRhmiApi(row.context()->secondary)->applyImageUrl(image);
}

std::string ListWidget::imageResourceName(int kind) {
    return LookUp(ResourceNames(), Fallbacks().resourceName, kind, "ERROR: Invalid Image NormalUrl specified");
}

std::string ListWidget::labelElementName(int kind) {
    const StyleMap& names = LabelNames();
    auto found = names.find(kind);
    return found != names.end() ? found->second : std::string("default");
}

}  // namespace plix
