#pragma once
// Every operation of the renderer interface with its answer until the
// renderer builds it: the operations that answer a fixed result without
// doing anything give it, every other one reports itself as not available
// (to the critical-issue console and as an "ERROR: title, text" message to
// the application) and fails. The renderer object overrides the operations
// it builds; the table plix/screen/rhmi_ops.def keeps the slot order.

#include <QString>

#include "app/repeat_log.h"
#include "plix/screen/rhmi_api.h"

namespace renderer {

class RhmiOperationFrame : public plix::RhmiApi {
public:
    using plix::RhmiApi::inspectResult;

#define RHMI_OP(id, kind, name, params, args, route) RHMI_KIND_TYPE(kind) name params override;
#define RHMI_DESTRUCTOR() ~RhmiOperationFrame() override;
#include "plix/screen/rhmi_ops.def"

    // Reports a failed operation: title and text to the critical-issue
    // console, then "ERROR: title, text" to the application's message
    // callback. Callers return -1.
    //
    // Screen logic repeats a failing call with every vehicle value it shows,
    // so the reports below are folded by title (operation) and text: the
    // first is made in full, later ones are counted and reported as one
    // report with " (repeated N more times)" after the text at most every
    // ten seconds.
    static void reportFailure(const QString& title, const QString& text);
    // Title and text to the critical-issue console only, folded as above.
    static void reportIssue(const QString& title, const QString& text);
    // "[operation] message, result" to the application's message callback,
    // folded as above; a result of 0 is no failure and sends nothing.
    static void reportResult(int result, const char* operation, const char* message);
    // Starts the folding afresh with the clock (null: the steady clock); for tests.
    static void setReportClock(plix::RepeatLog::Clock clock);

    // The fixed answer (0 or -1) of an operation that does nothing, else
    // the report of an operation that is not available and -1.
    static int answer(const char* operation);
};

}  // namespace renderer
