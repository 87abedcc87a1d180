#include "renderer/operation_frame.h"

#include <QApplication>
#include <QWidget>
#include <cstring>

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
constexpr const char* kAnswerFailure[] = {
    "setHudHeight", "setHudPower", "setHudRotation", "setInputScale",
    "setTouchEnabled", "hideDisplay", "setDisplayConfig", "setDisplayState",
};

bool listed(const char* operation, const char* const* names, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (std::strcmp(names[i], operation) == 0) return true;
    return false;
}

template <std::size_t N>
bool listed(const char* operation, const char* const (&names)[N]) {
    return listed(operation, names, N);
}

}  // namespace

void RhmiOperationFrame::reportFailure(const QString& title, const QString& text) {
    ReportCriticalIssue(title, text);
    PostRhmiMessage(QStringLiteral("ERROR: %1, %2").arg(title, text));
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
#define RHMI_FRAME_ANSWER_ZERO(name) return answer(#name) == -1 ? -1 : 0;
#define RHMI_FRAME_ANSWER_VALUE(name) return answer(#name);
#define RHMI_FRAME_ANSWER_NOTHING(name) answer(#name);
#define RHMI_FRAME_ANSWER_VERSION(name) \
    answer(#name);                     \
    return plix::RhmiVersion{0, 0, 0};
#define RHMI_FRAME_ANSWER_TEXT(name) \
    answer(#name);                  \
    return "";
#define RHMI_FRAME_ANSWER_STRING(name) \
    answer(#name);                    \
    return std::string();

#define RHMI_OP(id, kind, name, params, args, route) \
    RHMI_KIND_TYPE(kind) RhmiOperationFrame::name params { RHMI_FRAME_ANSWER_##kind(name) }
#define RHMI_DESTRUCTOR() RhmiOperationFrame::~RhmiOperationFrame() = default;
#include "plix/screen/rhmi_ops.def"

}  // namespace renderer
