/*
 * Forwards renderer operations to up to two targets. The operation list in rhmi_ops.def is
 * expanded below into forwarding methods, and the route column picks the body macro that decides
 * which target is called and when. Bodies that may call both collect the codes in an RhmiResult;
 * screen-routed ones first look the screen up in mSecondaryScreens. InstallRhmiProxy puts the same
 * renderer on both sides, so the pointer comparisons in the bodies and in routesToSecondary are
 * what keep an operation from running twice on it.
 */
#include "plix/screen/rhmi_proxy.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "app/log.h"
#include "plix/screen/rhmi_loader.h"

namespace plix {

// Folds the codes to 0 or -1, so a renderer's own error number does not reach the caller. With
// primary 0 and secondary 5, AND mode gives -1 and OR mode gives 0.
int RhmiResult::result() const {
    // Without this check AND mode would take two absent results as fine and report success though
    // nothing was called.
    if (!mHasPrimary && !mHasSecondary) {
        return -1;
    }
    const bool primaryOk = mHasPrimary && mPrimary == 0;
    const bool secondaryOk = mHasSecondary && mSecondary == 0;
    if (mOrMode) {
        return (primaryOk || secondaryOk) ? 0 : -1;
    }
    // An absent target must not spoil AND mode: if only the primary was called and answered 0,
    // secondaryFine is still true and the result is 0.
    const bool primaryFine = !mHasPrimary || primaryOk;
    const bool secondaryFine = !mHasSecondary || secondaryOk;
    return (primaryFine && secondaryFine) ? 0 : -1;
}

namespace {

// The macros write it directly before the parenthesized `args`, which turns that list into the
// call. It returns a reference to the argument, valid only while the argument lives.
template <typename First, typename... Rest>
const First& proxyFirstArg(const First& first, const Rest&...) {
    return first;
}

// The answers of the first-present operations when neither target is there,
// by result kind.
template <typename... A>
void noTargetAnswerNOTHING(const A&...) {
    // inspectResult: nobody would see the report otherwise.
    Logger("RhmiProxy").log("ERROR: RhmiApi is not initialized");
}
template <typename... A>
RhmiVersion noTargetAnswerVERSION(const A&...) {
    return RhmiVersion{0, 0, 0};
}
template <typename... A>
const char* noTargetAnswerTEXT(const A&...) {
    return nullptr;
}
template <typename... A>
std::string noTargetAnswerSTRING(const A&... args) {
    return proxyFirstArg(args...);
}
template <typename... A>
int noTargetAnswerVALUE(const A&...) {
    return -1;
}

}  // namespace

// One body per routing class. `args` forwards the operation's parameters
// unchanged.
#define RHMI_PROXY_FAN_OUT(mode, name, args)                 \
    RhmiResult combined_(mode);                              \
    if (mPrimary != nullptr) {                               \
        combined_.setPrimaryResult(mPrimary->name args);     \
    }                                                        \
    if (mSecondary != nullptr && mSecondary != mPrimary) {   \
        combined_.setSecondaryResult(mSecondary->name args); \
    }

// The secondary is called even after the primary has failed; one failure makes the answer -1.
#define RHMI_PROXY_BODY_FAN_OUT_AND(kind, name, args) \
    RHMI_PROXY_FAN_OUT(false, name, args)             \
    return combined_.result();

// Both distinct targets are called even if the first succeeds, and one success is enough: codes 3
// and 0 give 0.
#define RHMI_PROXY_BODY_FAN_OUT_OR(kind, name, args) \
    RHMI_PROXY_FAN_OUT(true, name, args)             \
    return combined_.result();

// The codes are dropped: the answer is 0 even when a target fails or none is present.
#define RHMI_PROXY_BODY_FAN_OUT_ZERO(kind, name, args) \
    RHMI_PROXY_FAN_OUT(false, name, args)              \
    (void)combined_;                                   \
    return 0;

// Unlike FAN_OUT_OR, a primary that answers 0 ends the operation and the secondary is not called.
// OR mode lets the secondary make up for a failure: -1 followed by 0 gives 0.
#define RHMI_PROXY_BODY_FALLBACK_OR(kind, name, args)                                         \
    RhmiResult combined_(true);                                                               \
    if (mPrimary != nullptr) {                                                                \
        combined_.setPrimaryResult(mPrimary->name args);                                      \
    }                                                                                         \
    if (combined_.primaryNotSucceeded() && mSecondary != nullptr && mSecondary != mPrimary) { \
        combined_.setSecondaryResult(mSecondary->name args);                                  \
    }                                                                                         \
    return combined_.result();

// The operation's first argument must be the screen name. For a secondary screen the primary is
// skipped, so primaryNotSucceeded holds and the secondary alone decides. For other screens a
// distinct secondary is called only if the primary is absent or fails, and AND mode keeps that
// failure in the answer.
#define RHMI_PROXY_BODY_SCREEN_ROUTED(kind, name, args)                        \
    RhmiResult combined_(false);                                               \
    const char* routedScreen_ = proxyFirstArg args;                            \
    if (routesToPrimary(routedScreen_)) {                                      \
        combined_.setPrimaryResult(mPrimary->name args);                       \
    }                                                                          \
    if (combined_.primaryNotSucceeded() && routesToSecondary(routedScreen_)) { \
        combined_.setSecondaryResult(mSecondary->name args);                   \
    }                                                                          \
    return combined_.result();

// A secondary screen reaches only the secondary; another screen reaches both targets if they are
// distinct. A secondary screen with no secondary present calls nothing and yields -1.
#define RHMI_PROXY_BODY_SCREEN_ROUTED_FAN_OUT(kind, name, args) \
    RhmiResult combined_(false);                                \
    const char* routedScreen_ = proxyFirstArg args;             \
    if (routesToPrimary(routedScreen_)) {                       \
        combined_.setPrimaryResult(mPrimary->name args);        \
    }                                                           \
    if (routesToSecondary(routedScreen_)) {                     \
        combined_.setSecondaryResult(mSecondary->name args);    \
    }                                                           \
    return combined_.result();

#define RHMI_PROXY_BODY_PRIMARY_ONLY(kind, name, args)   \
    RhmiResult combined_(false);                         \
    if (mPrimary != nullptr) {                           \
        combined_.setPrimaryResult(mPrimary->name args); \
    }                                                    \
    return combined_.result();

// Returns the target's own value unfolded, because versions and texts cannot be merged into a
// status. Only a null primary leads to the secondary, a failing one does not. The kind is pasted
// into the name of the last call, so each kind used with this route needs its own noTargetAnswer
// function.
#define RHMI_PROXY_BODY_FIRST_PRESENT(kind, name, args) \
    if (mPrimary != nullptr) {                          \
        return mPrimary->name args;                     \
    }                                                   \
    if (mSecondary != nullptr) {                        \
        return mSecondary->name args;                   \
    }                                                   \
    return noTargetAnswer##kind args;

// Generated definitions; the proxy's own operations and the URL-mapped
// setImageURL are written out below.
#define RHMI_PROXY_DEFINE(kind, name, params, args, route)                                        \
    RHMI_KIND_TYPE(kind) RtosRhmiProxy::name params { RHMI_PROXY_BODY_##route(kind, name, args) }

// The route token from the list is pasted onto RHMI_PROXY_DEF_, so a new route needs a wrapper
// here as well as a body above.
#define RHMI_PROXY_DEF_FAN_OUT_AND(kind, name, params, args) RHMI_PROXY_DEFINE(kind, name, params, args, FAN_OUT_AND)
#define RHMI_PROXY_DEF_FAN_OUT_OR(kind, name, params, args) RHMI_PROXY_DEFINE(kind, name, params, args, FAN_OUT_OR)
#define RHMI_PROXY_DEF_FAN_OUT_ZERO(kind, name, params, args) RHMI_PROXY_DEFINE(kind, name, params, args, FAN_OUT_ZERO)
#define RHMI_PROXY_DEF_FALLBACK_OR(kind, name, params, args) RHMI_PROXY_DEFINE(kind, name, params, args, FALLBACK_OR)
#define RHMI_PROXY_DEF_SCREEN_ROUTED(kind, name, params, args) RHMI_PROXY_DEFINE(kind, name, params, args, SCREEN_ROUTED)
#define RHMI_PROXY_DEF_SCREEN_ROUTED_FAN_OUT(kind, name, params, args) \
    RHMI_PROXY_DEFINE(kind, name, params, args, SCREEN_ROUTED_FAN_OUT)
#define RHMI_PROXY_DEF_PRIMARY_ONLY(kind, name, params, args) RHMI_PROXY_DEFINE(kind, name, params, args, PRIMARY_ONLY)
#define RHMI_PROXY_DEF_FIRST_PRESENT(kind, name, params, args) RHMI_PROXY_DEFINE(kind, name, params, args, FIRST_PRESENT)
// Empty expansions: an operation given one of these two routes needs a handwritten definition, or
// the class will not link.
#define RHMI_PROXY_DEF_FAN_OUT_OR_MAPPED_URL(kind, name, params, args)
#define RHMI_PROXY_DEF_OWN(kind, name, params, args)

#define RHMI_OP(id, kind, name, params, args, route) RHMI_PROXY_DEF_##route(kind, name, params, args)
#define RHMI_DESTRUCTOR() RtosRhmiProxy::~RtosRhmiProxy() = default;
#include "plix/screen/rhmi_ops.def"

void RtosRhmiProxy::setUrlMapper(RhmiUrlMapper mapper) { mUrlMapper = std::move(mapper); }

int RtosRhmiProxy::reservedOperationA() { return 0; }

int RtosRhmiProxy::reservedOperationB() { return 0; }

int RtosRhmiProxy::setImageURL(const char* widget, const char* url, std::uint8_t kind, std::uint8_t value) {
    // A std::string cannot be built from a null pointer, so a null URL becomes empty text, and the
    // mapper and both renderers get that instead.
    std::string mapped = url != nullptr ? url : "";
    // Calling an empty std::function throws; without a mapper the URL passes unchanged.
    if (mUrlMapper) {
        mapped = mUrlMapper(mapped);
    }
    // The macro declares the `combined_` that the return reads. The mapper has run once for both
    // targets, and `mapped` must stay alive through both calls because they receive its buffer.
    RHMI_PROXY_FAN_OUT(true, setImageURL, (widget, mapped.c_str(), kind, value))
    return combined_.result();
}

bool RtosRhmiProxy::isSecondaryScreen(const std::string& name) {
    return std::find(mSecondaryScreens.begin(), mSecondaryScreens.end(), name) != mSecondaryScreens.end();
}

// Stores bare pointers, so each renderer must stay alive until it is replaced here or the proxy is
// no longer used.
void RtosRhmiProxy::update(RhmiApi* primary, RhmiApi* secondary) {
    mPrimary = primary;
    mSecondary = secondary;
}

// Adding a name twice does not change any lookup.
void RtosRhmiProxy::addSecondaryScreen(const std::string& name) { mSecondaryScreens.push_back(name); }

bool RtosRhmiProxy::isSecondaryScreenName(const char* screen) {
    // Most of the time there are no secondary screens: no text is made then.
    if (mSecondaryScreens.empty()) {
        return false;
    }
    // A null screen is looked up as the empty name, so it counts as secondary only if an empty
    // name was added.
    return isSecondaryScreen(screen != nullptr ? std::string(screen) : std::string());
}

bool RtosRhmiProxy::routesToPrimary(const char* screen) {
    return mPrimary != nullptr && !isSecondaryScreenName(screen);
}

// With one renderer on both sides this is true exactly when routesToPrimary is false, so the
// renderer gets one call: a listed screen arrives through the secondary side, any other through
// the primary side.
bool RtosRhmiProxy::routesToSecondary(const char* screen) {
    return mSecondary != nullptr && (mSecondary != mPrimary || isSecondaryScreenName(screen));
}

}  // namespace plix

// Each call with a loader starts from a fresh proxy, so a URL mapper or secondary screens set on
// the earlier one are not carried over.
void InstallRhmiProxy(plix::IRhmiLoader* loader) {
    // The one proxy of the process, kept until exit.
    static std::shared_ptr<plix::RtosRhmiProxy> holder;
    if (loader == nullptr) {
        return;
    }
    // The loader keeps ownership, so it must outlive the use of the proxy. If it yields null, the
    // proxy is installed without targets and fan-out status calls answer -1.
    plix::RhmiApi* renderer = loader->getApi();
    auto proxy = std::make_shared<plix::RtosRhmiProxy>();
    proxy->update(renderer, renderer);
    SetRhmiApi(proxy.get(), false);
    // A proxy installed earlier is let go only once the new one is installed.
    holder = std::move(proxy);
}
