/*
 * Calls loadImpl until it yields a renderer, then reuses that one.
 */
#include "plix/screen/rhmi_loader.h"

namespace plix {

IRhmiLoader::~IRhmiLoader() = default;

RhmiApi* IRhmiLoader::getApi() {
    if (!mApi) {
        mApi = loadImpl();
    }
    return mApi.get();
}

}  // namespace plix
