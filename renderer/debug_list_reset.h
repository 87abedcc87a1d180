#pragma once
// Holds the screens debug list's model in a reset for the length of a call
// that adds or removes screens; nothing without a list.

#include "renderer/host/screens_debug.h"

class DebugListReset {
public:
    explicit DebugListReset(plix_widgets::ScreensDebugWidget* list) : mList(list) {
        if (mList != nullptr) mList->beginReset();
    }
    ~DebugListReset() {
        if (mList != nullptr) mList->endReset();
    }
    DebugListReset(const DebugListReset&) = delete;
    DebugListReset& operator=(const DebugListReset&) = delete;

private:
    plix_widgets::ScreensDebugWidget* mList;
};
