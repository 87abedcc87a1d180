#pragma once
// Leaves exactly one node of the process-wide callback pool free while it
// lives, so that the next append takes it and the one after that fails.

#include "plix/binding/function_table.h"

namespace talvo::test {

class PoolNearlyFull {
public:
    PoolNearlyFull() {
        plix::FunctionTable::Handle last = nullptr;
        while (plix::FunctionTable::Handle handle = mFiller.append([] {})) last = handle;
        mFiller.remove(last);
    }
    ~PoolNearlyFull() { mFiller.clear(); }

private:
    plix::FunctionTable mFiller;
};

}  // namespace talvo::test
