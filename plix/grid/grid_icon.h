#pragma once
// One tile of a paged tile grid: whether it is available now, what its group
// shows, and the listener through which the grid learns of its changes.
//
// Main thread only: tiles refresh from the callbacks of the data items they
// are bound to.

#include <cstdint>
#include <functional>
#include <string>

#include "app/log.h"
#include "plix/binding/bindable.h"
#include "plix/binding/function_table.h"

namespace plix {

// What a tile's group shows.
struct GroupIconInfo {
    std::string label;          // the group's label element
    std::string statusText;     // the status label element, when the grid has one
    std::string normalImage;    // the tile at rest
    std::string pressedImage;   // the tile while pressed
    std::string reservedTextA;  // not read by the grid
    std::string reservedTextB;
    std::string alternateImage; // the dragged tile over another grid
    std::int32_t pressId = 0;   // handed to the grid's owner when pressed
    std::int32_t stateSelector = -1;  // of the label elements; -1 none
};

class GridIcon {
public:
    using UpdateListener = std::function<void(bool available, const GroupIconInfo& info)>;

    GridIcon() = default;
    // Undoes the bindings, then drops the listener.
    virtual ~GridIcon();

    GridIcon(const GridIcon&) = delete;
    GridIcon& operator=(const GridIcon&) = delete;

    virtual bool isAvailable() = 0;
    virtual void fillIconData(GroupIconInfo& info) = 0;

    // Re-evaluates the tile: availability, then (when available) its data,
    // then tells the listener. An unavailable tile keeps its last data.
    void update();

    // Binds the tile's refresh to the item's changes; the refresh runs once
    // at once. When the unbind entry cannot be kept (the node pool is
    // exhausted) the binding is undone at once, so that no callback of the
    // item outlives the tile.
    template <typename T>
    void addDepends(Bindable<T>& item) {
        Bindable<T>* target = &item;
        const typename Bindable<T>::Handle handle = item.bind([this]() { update(); }, true);
        if (depends.append([target, handle]() { target->unbind(handle); }) == nullptr) {
            target->unbind(handle);
            Logger("GridPagesIcon").log("append failed");
        }
    }
    // Undoes every binding of addDepends.
    void removeDepends();

    void setUpdateListener(UpdateListener listener) { mListener = std::move(listener); }
    void clearUpdateListener() { mListener = nullptr; }
    bool hasUpdateListener() const { return static_cast<bool>(mListener); }

    const GroupIconInfo& info() const { return mInfo; }
    GroupIconInfo& info() { return mInfo; }

    bool available = false;
    FunctionTable depends;
    std::uint32_t typeCode = 0;

private:
    GroupIconInfo mInfo;
    UpdateListener mListener;
};

}  // namespace plix
