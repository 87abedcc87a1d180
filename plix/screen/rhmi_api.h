#pragma once
// The renderer interface. Screen logic never keeps a renderer: it asks
// GetRhmiApi() for the interface on every call and calls one operation.
//
// Conventions of every operation unless its comment in rhmi_ops.def says
// otherwise: the result is 0 on success and -1 on failure; texts are
// NUL-terminated UTF-8, borrowed for the call (null counts as empty); widgets
// and lists are looked up in the screens that are visible at the time of the
// call; a widget that is not found fails the operation. Values come back
// through out-parameters. The interface is not thread-safe: it is used on the
// UI thread only (see GetRhmiApi).
//
// Text encoding selector of the text setters: 1 means the text points to
// NUL-terminated UTF-16 code units (pass it cast to const char*), any other
// value UTF-8.
// getDynamicListLabelText hands back a copy that the caller releases with
// delete[]; when it fails it allocates nothing and leaves the pointer as it was.

#include <cstdint>
#include <string>

#include "plix/screen/rhmi_types.h"

// Result type of each result kind of rhmi_ops.def.
#define RHMI_KIND_TYPE_STATUS int
#define RHMI_KIND_TYPE_ZERO int
#define RHMI_KIND_TYPE_VALUE int
#define RHMI_KIND_TYPE_NOTHING void
#define RHMI_KIND_TYPE_VERSION ::plix::RhmiVersion
#define RHMI_KIND_TYPE_TEXT const char*
#define RHMI_KIND_TYPE_STRING std::string
#define RHMI_KIND_TYPE(kind) RHMI_KIND_TYPE_##kind

namespace plix {

class RhmiApi {
public:
#define RHMI_OP(id, kind, name, params, args, route) virtual RHMI_KIND_TYPE(kind) name params = 0;
#define RHMI_DESTRUCTOR() virtual ~RhmiApi() = default;
#include "plix/screen/rhmi_ops.def"

    // The form every caller uses: the fourth argument is reserved and null.
    void inspectResult(int result, const char* operation, const char* message) {
        inspectResult(result, operation, message, nullptr);
    }

    // The other name of slot 125, kept for callers written against it: the
    // slot sets the touch deadband.
    int setThemeMode(int mode) { return setTouchDeadband(mode); }
};

// The renderer's extension interface; nothing in the program calls it.
class RhmiExtApi {
public:
    virtual ~RhmiExtApi() = default;
    virtual int reservedOperation() = 0;
};

// The number of operations of RhmiApi (its destructor not counted).
constexpr int kRhmiOperationCount = 0
#define RHMI_OP(id, kind, name, params, args, route) +1
#include "plix/screen/rhmi_ops.def"
    ;

}  // namespace plix

// The renderer interface for the calling thread; never null. On the thread
// that installed the primary interface it is the secondary interface when
// asked for and installed, else the primary; everyone else (other threads,
// and every thread before an install) gets the no-op renderer and a log line.
plix::RhmiApi* GetRhmiApi(bool secondary = false);

// Installs `api` as the primary (false) or secondary (true) interface. A
// primary install makes the calling thread the UI thread, also for null. The
// interface's version is read once per kind and logged at every non-null
// install. The interface is not owned.
void SetRhmiApi(plix::RhmiApi* api, bool secondary);

namespace plix {
using ::GetRhmiApi;
using ::SetRhmiApi;
}  // namespace plix
