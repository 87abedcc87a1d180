#pragma once
// The no-op renderer: what GetRhmiApi hands to callers on the wrong thread
// or before a renderer is installed. Every operation succeeds without effect
// and leaves out-parameters untouched.

#include "plix/screen/rhmi_api.h"

namespace plix {

class RhmiStubWrapper : public RhmiApi, public RhmiExtApi {
public:
    constexpr RhmiStubWrapper() noexcept = default;

    // Keeps the three-argument form visible beside the override below.
    using RhmiApi::inspectResult;

#define RHMI_OP(id, kind, name, params, args, route) RHMI_KIND_TYPE(kind) name params override;
#define RHMI_DESTRUCTOR() ~RhmiStubWrapper() override;
#include "plix/screen/rhmi_ops.def"

    int reservedOperation() override;
};

}  // namespace plix
