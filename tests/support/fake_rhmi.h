#pragma once
// A renderer for tests. It records every call in order as the operation name
// and its arguments as text ("setLabelText(lbl, 0, Hello)"), answers with
// results a test sets per operation, keeps the set of visible screens
// (showScreen adds, hideScreen removes) and the registered callback functions,
// which a test raises with raise().
//
// Argument texts: texts as they are ("null" for a null text), numbers in
// decimal (8-bit ones too), floating-point values as a stream writes them,
// pointers as pointerText() writes them, function pointers as "function" or
// "null", a URL mapper as "mapper" or "empty", a screenshot region as
// "[x y width height]" and a screenshot holder as "holder" or "null".
//
// Hooks: every operation has a std::function in `hooks`, named after its row
// in rhmi_ops.def (overloads: showScreenTransition, showScreenAnimation,
// hideScreen, hideScreenAnimation, hideScreenTransition). A hook that is set
// answers the call instead of the fake (the call is still recorded) and sees
// the raw arguments, e.g. the row table of updateDynamicListData. The fake's
// screen, callback and renderer-ready behaviour is itself installed as the
// hooks of showScreen, hideScreen, registerCallback, initRHMI and
// inspectResult; replacing one of those replaces that behaviour.
//
// Like a renderer, inspectResult with a result other than 0 raises the
// message callback (type 9) with the text "[operation] message, result" as
// its data.

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "plix/screen/rhmi_api.h"

namespace talvo::test {

class FakeRhmi : public plix::RhmiApi {
public:
    struct Call {
        std::string operation;
        std::string arguments;
        // "operation(arguments)"
        std::string text() const { return operation + "(" + arguments + ")"; }
    };

    FakeRhmi();
    FakeRhmi(const FakeRhmi&) = delete;
    FakeRhmi& operator=(const FakeRhmi&) = delete;

    using RhmiApi::inspectResult;

#define RHMI_OP(id, kind, name, params, args, route) RHMI_KIND_TYPE(kind) name params override;
#define RHMI_DESTRUCTOR() ~FakeRhmi() override;
#include "plix/screen/rhmi_ops.def"

    struct Hooks {
#define RHMI_OP(id, kind, name, params, args, route) std::function<RHMI_KIND_TYPE(kind) params> id;
#include "plix/screen/rhmi_ops.def"
    };
    Hooks hooks;

    // --- What was called -------------------------------------------------
    std::vector<Call> calls() const;
    // Every call as "operation(arguments)", in order.
    std::vector<std::string> callTexts() const;
    // The argument texts of every call of one operation (all its overloads).
    std::vector<std::string> callsTo(const std::string& operation) const;
    int count(const std::string& operation) const;
    void clearCalls();

    // --- What it answers -------------------------------------------------
    // The result of every int operation of that name (all overloads); 0 when
    // not set. A failed showScreen / hideScreen leaves the screens as they were.
    void setResult(const std::string& operation, int result);
    // The version record; 100.1.0 unless set.
    void setVersion(plix::RhmiVersion version);
    // The text getLocalizedText / getLocalizedTextPlural give for a text id;
    // an id without one answers the id itself. applyImageUrl answers the name.
    void setLocalizedText(const std::string& textId, const std::string& text);

    // --- Screens ---------------------------------------------------------
    bool isVisible(const std::string& screen) const;
    // Sorted by name.
    std::vector<std::string> visibleScreens() const;
    // When on, a successful showScreen raises callback types 5 (shown) and 7
    // (transition) with the screen name, and hideScreen types 6 and 7.
    void setRaiseScreenCallbacks(bool on);

    // --- Callbacks -------------------------------------------------------
    // The function registered for a type (null when none).
    plix::RhmiCallbackFunction callback(plix::RhmiCallbackType type) const;
    // Calls the function registered for `type` with that type; false when
    // there is none.
    bool raise(plix::RhmiCallbackType type, const char* name, int flag = 0, void* data = nullptr);
    // After a successful initRHMI (or with setReady(true)) the fake is ready:
    // registering a type-37 function calls it at once, as a renderer does.
    void setReady(bool ready);

    // The text a pointer argument is recorded as ("null" or hexadecimal).
    static std::string pointerText(const void* pointer);

private:
    void recordCall(const char* operation, std::string arguments);
    int resultFor(const char* operation) const;
    int show(const char* screen);
    int hide(const char* screen, const char* operation);
    const char* localizedText(const char* textId);

    mutable std::mutex mMutex;
    std::vector<Call> mCalls;
    std::map<std::string, int> mResults;
    plix::RhmiVersion mVersion{100, 1, 0};
    std::map<std::string, std::string> mLocalizedTexts;
    std::set<std::string> mVisible;
    bool mRaiseScreenCallbacks = false;
    std::map<int, plix::RhmiCallbackFunction> mCallbacks;
    bool mReady = false;
};

}  // namespace talvo::test
