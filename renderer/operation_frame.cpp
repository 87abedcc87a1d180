/*
 * Gives the operations in the table their default bodies: each turns its own name into text and
 * lets answer() choose the result from two fixed lists or a failure report. Reports go through one
 * process-wide set of folded logs, where kind, title and text form the key and a writer sends the
 * finished line to the console, the application or both. A new report clock replaces that whole
 * set, counts included.
 */
#include "renderer/operation_frame.h"

#include <QApplication>
#include <QWidget>
#include <cstring>
#include <memory>
#include <utility>

#include "renderer/callbacks.h"
#include "widgets/critical_issue.h"

namespace renderer {

namespace {

// Operations that answer without doing anything: arguments ignored, out
// values untouched.
constexpr const char* kAnswerZero[] = {
    "hideSplashScreen",  "repaint",          "setListRowCount",   "animateBehaviourState",
    "setProgressBarRange", "showRemoteActivityIndicator", "updateListDataExtended", "updateListData",
    "updateScreen",      "setLabelPagingSpeed", "updateDynamicListAlphabetData", "setDynamicListItemState",
    "setWidgetEnabled",  "getViewLocation",  "playAnimRange",     "getFocus",
    "deinitRHMI",        "setDriveTubeAngle", "showRemoteScreenAt", "hideRemoteScreenAt",
    "pauseAnim",         "unregisterCallback", "sendText",         "flushRHMI",
    "reservedOperationA", "reservedOperationB",
};
// Operations that fail quietly: they give -1 with no report, unlike a name found in neither list.
constexpr const char* kAnswerFailure[] = {
    "setHudHeight", "setHudPower", "setHudRotation", "setInputScale",
    "setTouchEnabled", "hideDisplay", "setDisplayConfig", "setDisplayState",
};

bool listed(const char* operation, const char* const* names, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (std::strcmp(names[i], operation) == 0) return true;
    return false;
}

// Takes the length from the array type, so a list can grow without a count to keep in step; the
// three-argument call then picks the pointer overload.
template <std::size_t N>
bool listed(const char* operation, const char* const (&names)[N]) {
    return listed(operation, names, N);
}

QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

// The folded reports: failures (console and message), issues (console) and
// results (message), each keyed by its kind, title (or operation) and text.
std::unique_ptr<plix::RepeatLogs>& Reports() {
    // Never destroyed: reports made while the process ends still go out.
    static auto* reports = new std::unique_ptr<plix::RepeatLogs>(std::make_unique<plix::RepeatLogs>());
    return *reports;
}

// The kind keeps a failure and an issue with equal words apart, since their writers differ. The
// newline marks where the title ends: "ab" with "c" gives "Fab\nc", while "a" with "bc" gives
// "Fa\nbc", so the two are counted separately.
void Fold(char kind, const std::string& title, const std::string& text, const plix::RepeatLog::Writer& writer) {
    std::string key(1, kind);
    key += title;
    key += '\n';
    key += text;
    Reports()->occurred(key, text, writer);
}

}  // namespace

void RhmiOperationFrame::reportFailure(const QString& title, const QString& text) {
    // The writer holds its own copy of the title, because a folded line can be written after this
    // call has returned and the caller's string is gone.
    Fold('F', title.toStdString(), text.toStdString(), [title](const std::string& line) {
        ReportCriticalIssue(title, FromUtf8(line));
        PostRhmiMessage(QStringLiteral("ERROR: %1, %2").arg(title, FromUtf8(line)));
    });
}

void RhmiOperationFrame::reportIssue(const QString& title, const QString& text) {
    Fold('I', title.toStdString(), text.toStdString(),
         [title](const std::string& line) { ReportCriticalIssue(title, FromUtf8(line)); });
}

void RhmiOperationFrame::reportResult(int result, const char* operation, const char* message) {
    if (result == 0) return;
    const QString name = QString::fromUtf8(operation);
    std::string text = message != nullptr ? message : "";
    // The result becomes part of the text and so of the folding key: "busy" with -1 gives "busy,
    // -1" and is counted apart from "busy, -2". A null message leaves just ", -1".
    text += ", " + std::to_string(result);
    Fold('R', name.toStdString(), text, [name](const std::string& line) {
        PostRhmiMessage(QStringLiteral("[%1] %2").arg(name, FromUtf8(line)));
    });
}

void RhmiOperationFrame::setReportClock(plix::RepeatLog::Clock clock) {
    std::unique_ptr<plix::RepeatLogs>& reports = Reports();
    // Flushed before the assignment below destroys the old logs and the counts they hold. The
    // reference is to the shared pointer itself, so later reports use the new set.
    reports->flush();
    reports = std::make_unique<plix::RepeatLogs>(plix::RepeatLog::kDefaultPeriod, 1, std::move(clock));
}

int RhmiOperationFrame::answer(const char* operation) {
    if (listed(operation, kAnswerZero)) return 0;
    if (listed(operation, kAnswerFailure)) return -1;
    const QString name = QString::fromLatin1(operation);
    reportFailure(QStringLiteral("Operation not available %1").arg(name),
                  QStringLiteral("\"%1\" is not available in this renderer").arg(name));
    return -1;
}

// What an operation answers until it is built, by result kind.
#define RHMI_FRAME_ANSWER_STATUS(name) return answer(#name);
// answer() gives only 0 or -1, so this passes its result on unchanged.
#define RHMI_FRAME_ANSWER_ZERO(name) return answer(#name) == -1 ? -1 : 0;
#define RHMI_FRAME_ANSWER_VALUE(name) return answer(#name);
#define RHMI_FRAME_ANSWER_NOTHING(name) answer(#name);
// Here answer() is called for its report alone; its number has no place in this return type, and
// the caller sees version 0.0.0.
#define RHMI_FRAME_ANSWER_VERSION(name) \
    answer(#name);                     \
    return plix::RhmiVersion{0, 0, 0};
#define RHMI_FRAME_ANSWER_TEXT(name) \
    answer(#name);                  \
    return "";
#define RHMI_FRAME_ANSWER_STRING(name) \
    answer(#name);                    \
    return std::string();

// The kind is pasted into the macro name, so a kind new to the table needs its own
// RHMI_FRAME_ANSWER_ macro above. The operation's name is also turned into the text looked up in
// the lists, so their entries must match the table's spelling exactly.
#define RHMI_OP(id, kind, name, params, args, route) \
    RHMI_KIND_TYPE(kind) RhmiOperationFrame::name params { RHMI_FRAME_ANSWER_##kind(name) }
#define RHMI_DESTRUCTOR() RhmiOperationFrame::~RhmiOperationFrame() = default;
#include "plix/screen/rhmi_ops.def"

}  // namespace renderer
