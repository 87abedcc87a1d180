#pragma once
// Where the renderer interface comes from: a loader creates the renderer on
// first use and owns it for its own lifetime.

#include <memory>

#include "plix/screen/rhmi_api.h"

namespace plix {

class IRhmiLoader {
public:
    IRhmiLoader() = default;
    IRhmiLoader(const IRhmiLoader&) = delete;
    IRhmiLoader& operator=(const IRhmiLoader&) = delete;

    // Deletes the loaded interface, if any.
    virtual ~IRhmiLoader();

    // The loaded interface, loading it on the first call. Null when loading
    // yields nothing; the next call then tries again.
    RhmiApi* getApi();

protected:
    // Creates a new interface and hands over its ownership, or returns null.
    virtual std::unique_ptr<RhmiApi> loadImpl() = 0;

private:
    std::unique_ptr<RhmiApi> mApi;
};

}  // namespace plix
