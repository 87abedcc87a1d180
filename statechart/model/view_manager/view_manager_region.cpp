/*
 * Records where each timeout handle of a region is stored, so its destruction can unwatch them
 * all.
 */
#include "statechart/model/view_manager/view_manager_region.h"

#include "statechart/model/view_manager/CViewManager.h"

ViewManagerRegion::~ViewManagerRegion() {
    for (IOxfTimeout** handle : mHandles) mVm.unwatchTimeout(*handle);
}

void ViewManagerRegion::watchTimeout(IOxfTimeout*& handle) {
    mVm.watchTimeout(handle);
    mHandles.push_back(&handle);
}
