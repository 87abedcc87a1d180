#pragma once
// The renderer interface in front of a primary and a secondary renderer. Each
// operation is forwarded by the routing class that rhmi_ops.def gives it and
// the two results are combined into one. The proxy owns neither renderer.

#include <string>
#include <vector>

#include "plix/screen/rhmi_api.h"

namespace plix {

class IRhmiLoader;

// Combines the results of one forwarded call. A target that was not called
// does not count; with neither result present the answer is -1.
class RhmiResult {
public:
    explicit RhmiResult(bool orMode) : mOrMode(orMode) {}

    void setPrimaryResult(int result) {
        mHasPrimary = true;
        mPrimary = result;
    }
    void setSecondaryResult(int result) {
        mHasSecondary = true;
        mSecondary = result;
    }

    // The primary was not called or did not answer 0.
    bool primaryNotSucceeded() const { return !mHasPrimary || mPrimary != 0; }

    // AND: 0 when every present result is 0; OR: 0 when one of them is 0.
    int result() const;

private:
    bool mHasPrimary = false;
    int mPrimary = -1;
    bool mHasSecondary = false;
    int mSecondary = -1;
    bool mOrMode;
};

class RhmiProxy : public RhmiApi {
public:
    // True when `name` is one of the secondary renderer's screens (whole,
    // case-sensitive names).
    virtual bool isSecondaryScreen(const std::string& name) = 0;
};

class RtosRhmiProxy : public RhmiProxy {
public:
    RtosRhmiProxy() = default;
    RtosRhmiProxy(const RtosRhmiProxy&) = delete;
    RtosRhmiProxy& operator=(const RtosRhmiProxy&) = delete;

    using RhmiApi::inspectResult;

#define RHMI_OP(id, kind, name, params, args, route) RHMI_KIND_TYPE(kind) name params override;
#define RHMI_DESTRUCTOR() ~RtosRhmiProxy() override;
#include "plix/screen/rhmi_ops.def"

    bool isSecondaryScreen(const std::string& name) override;

    // Replaces both targets (null = absent; both may be the same object).
    void update(RhmiApi* primary, RhmiApi* secondary);

    // Names a screen that belongs to the secondary renderer.
    void addSecondaryScreen(const std::string& name);

    // The primary is present and the screen is not a secondary screen.
    bool routesToPrimary(const char* screen);
    // The secondary is present and is a different object from the primary or
    // the screen is a secondary screen.
    bool routesToSecondary(const char* screen);

private:
    bool isSecondaryScreenName(const char* screen);

    RhmiApi* mPrimary = nullptr;
    RhmiApi* mSecondary = nullptr;
    RhmiUrlMapper mUrlMapper;
    std::vector<std::string> mSecondaryScreens;
};

}  // namespace plix

// Builds the process's one proxy over the loader's renderer (as primary and
// secondary) and installs it as the primary renderer interface, which makes
// the calling thread the UI thread. A null loader does nothing.
void InstallRhmiProxy(plix::IRhmiLoader* loader);

namespace plix {
using ::InstallRhmiProxy;
}  // namespace plix
