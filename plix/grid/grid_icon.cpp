#include "plix/grid/grid_icon.h"

#include <exception>

namespace plix {

GridIcon::~GridIcon() {
    removeDepends();
    mListener = nullptr;
}

void GridIcon::update() {
    available = isAvailable();
    if (available) {
        Logger("GridIcon").log("update() Called for :", mInfo.label);
        fillIconData(mInfo);
    }
    if (mListener) {
        // The listener may install a new listener in this tile (the grid lays
        // itself out again): it runs from a copy.
        const UpdateListener listener = mListener;
        listener(available, mInfo);
    }
}

void GridIcon::removeDepends() {
    try {
        for (std::uint64_t i = 0; i < depends.count; ++i) {
            const std::function<void()> unbind = depends.at(i);
            if (unbind) unbind();
        }
        depends.clear();
    } catch (const std::exception& exception) {
        Logger("GridPagesIcon").log("removeDepends: Exception ", exception.what());
    }
}

}  // namespace plix
