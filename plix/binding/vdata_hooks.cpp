// The process-wide hook list and the two announcement maps of the
// vehicle-signal pools. Each is made on first use (whichever pool's static
// registration comes first) and lives until process exit.

#include "plix/binding/vdata_pool.h"

VDataPoolInitList& GetVDataPoolInitList() {
    static VDataPoolInitList list;
    return list;
}

void RegisterVDataPools() {
    // Each entry runs from a copy, so an entry that appended to the list
    // could not invalidate what is running.
    VDataPoolInitList& list = GetVDataPoolInitList();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::function<void()> entry = list[i].first;
        entry();
    }
}

void UnregisterVDataPools() {
    VDataPoolInitList& list = GetVDataPoolInitList();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::function<void()> entry = list[i].second;
        entry();
    }
}

VDataTypeNameMap& GetVDataTypeNameMap() {
    static VDataTypeNameMap map;
    return map;
}

VDataTypeHandlerMap& GetVDataTypeHandlerMap() {
    static VDataTypeHandlerMap map;
    return map;
}
