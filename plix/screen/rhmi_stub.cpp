#include "plix/screen/rhmi_stub.h"

namespace plix {

namespace {

template <typename First, typename... Rest>
First stubFirstArg(First first, Rest&&...) {
    return first;
}

}  // namespace

// What the no-op renderer answers, by result kind. A text lookup answers the
// very text id it was given; the screenshot holder, taken by value, is
// released on return.
#define RHMI_STUB_ANSWER_STATUS(args) return 0;
#define RHMI_STUB_ANSWER_ZERO(args) return 0;
#define RHMI_STUB_ANSWER_VALUE(args) return 0;
#define RHMI_STUB_ANSWER_NOTHING(args)
#define RHMI_STUB_ANSWER_VERSION(args) return RhmiVersion{0, 0, 0};
#define RHMI_STUB_ANSWER_TEXT(args) return stubFirstArg args;
#define RHMI_STUB_ANSWER_STRING(args) return std::string();

#define RHMI_OP(id, kind, name, params, args, route) \
    RHMI_KIND_TYPE(kind) RhmiStubWrapper::name params { RHMI_STUB_ANSWER_##kind(args) }
#define RHMI_DESTRUCTOR() RhmiStubWrapper::~RhmiStubWrapper() = default;
#include "plix/screen/rhmi_ops.def"

int RhmiStubWrapper::reservedOperation() { return 0; }

}  // namespace plix
