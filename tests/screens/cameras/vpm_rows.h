#pragma once
// The rows a camera list last sent to the renderer, as text: the layout, the
// row text, each image element as "#<image id>" and each label as
// "<element>=<text>", and "nofocus" when the row does not take the focus.

#include <map>
#include <string>
#include <vector>

#include "plix/screen/list_widget.h"
#include "services/vehicle_images.h"

namespace talvo::test {

inline std::string DescribeCameraRow(const plix::ListWidget::ListData& data, std::size_t i) {
    static const std::map<std::string, int> ids = [] {
        std::map<std::string, int> byUrl;
        for (int id = 923; id >= 717; --id) byUrl[vz::csm::ImagePathNormalById(id)] = id;
        return byUrl;
    }();
    const plix::ListWidget::Row::Context& row = *data.rowHandles[i].context();
    std::string text = data.rows[i].layoutName;
    if (!row.text.empty()) text += " " + row.text;
    for (const plix::RhmiListElement& element : row.elements) {
        if (element.kind == 0) {
            const std::string url = static_cast<const plix::RhmiListImageState*>(element.states)->normalUrl;
            const auto found = ids.find(url);
            text += found != ids.end() ? " #" + std::to_string(found->second) : " ?" + url;
        } else {
            const auto* state = static_cast<const plix::RhmiListLabelState*>(element.states);
            text += std::string(" ") + element.name + "=" + static_cast<const char*>(state->text);
        }
    }
    if (data.rows[i].focusable == 0) text += " nofocus";
    return text;
}

inline std::vector<std::string> ShownCameraRows(const plix::ListWidget* list) {
    std::vector<std::string> rows;
    if (list == nullptr || list->shownData() == nullptr) return rows;
    for (std::size_t i = 0; i < list->shownData()->rows.size(); ++i)
        rows.push_back(DescribeCameraRow(*list->shownData(), i));
    return rows;
}

}  // namespace talvo::test
