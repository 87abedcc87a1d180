/*
 * Answers the RHMI operations for tests without a real screen system. An operation first records
 * its name and its arguments as text, then returns what its hook returns, or a default for its
 * result kind when no hook is set. The constructor installs hooks that keep a small model: visible
 * screens, registered callbacks and readiness. The model, the recorded calls and the chosen
 * results share one mutex, which is released before a callback runs.
 */
#include "support/fake_rhmi.h"

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <type_traits>
#include <utility>

namespace talvo::test {

namespace {

// Wins over the pointer template for a const char*, so text is recorded as its characters and not
// as an address.
void appendArg(std::string& out, const char* text) { out += text != nullptr ? text : "null"; }
void appendArg(std::string& out, const std::string& text) { out += text; }
// A stream's default precision keeps six significant digits: 0.1f widened to double is recorded as
// "0.1", and 1234567.0 as "1.23457e+06".
void appendArg(std::string& out, double value) {
    std::ostringstream stream;
    stream << value;
    out += stream.str();
}
void appendArg(std::string& out, float value) { appendArg(out, static_cast<double>(value)); }
// Records only whether a function was passed, so that an expected text does not depend on an
// address.
void appendArg(std::string& out, plix::RhmiCallbackFunction function) { out += function != nullptr ? "function" : "null"; }
void appendArg(std::string& out, plix::RhmiDrawFunction function) { out += function != nullptr ? "function" : "null"; }
void appendArg(std::string& out, const plix::RhmiUrlMapper& mapper) { out += mapper ? "mapper" : "empty"; }
void appendArg(std::string& out, const plix::RhmiScreenRegion& region) {
    out += "[" + std::to_string(region.x) + " " + std::to_string(region.y) + " " + std::to_string(region.width) + " " +
           std::to_string(region.height) + "]";
}
void appendArg(std::string& out, const plix::RhmiScreenshotHolder& holder) { out += holder ? "holder" : "null"; }

// Takes bool and the narrow types too, always as numbers: true becomes "1" and an unsigned char of
// 200 becomes "200".
template <typename T>
std::enable_if_t<std::is_integral_v<T>> appendArg(std::string& out, T value) {
    if constexpr (std::is_signed_v<T>) {
        out += std::to_string(static_cast<long long>(value));
    } else {
        out += std::to_string(static_cast<unsigned long long>(value));
    }
}

// Pointers without an overload of their own are recorded by address; a test can build the same
// text with pointerText.
template <typename T>
void appendArg(std::string& out, T* pointer) {
    out += FakeRhmi::pointerText(pointer);
}

// Folds over the arguments from left to right, with a separator before each but the first: 3, a
// null text and 1.5 give "3, null, 1.5". No arguments give an empty string.
template <typename... A>
std::string formatArgs(const A&... args) {
    std::string out;
    bool first = true;
    ((out += first ? "" : ", ", first = false, appendArg(out, args)), ...);
    (void)first;
    return out;
}

// Lets the answer macros pick the first argument out of a parenthesised list: the name followed by
// that list forms a call.
template <typename First, typename... Rest>
First fakeFirstArg(First first, const Rest&...) {
    return first;
}

}  // namespace

FakeRhmi::FakeRhmi() {
    hooks.showScreenTransition = [this](const char* screen, int) { return show(screen); };
    hooks.showScreenAnimation = [this](const char* screen, const char*) { return show(screen); };
    hooks.hideScreen = [this](const char* screen) { return hide(screen, "hideScreen"); };
    hooks.hideScreenAnimation = [this](const char* screen, const char*) { return hide(screen, "hideScreen"); };
    hooks.hideScreenTransition = [this](const char* screen, int) { return hide(screen, "hideScreen"); };
    // A function registered after readiness for type 37 is called at once, while one registered
    // earlier is called by the initRHMI hook. The choice is made under the lock but the call comes
    // after it, because the mutex is not recursive and the function may call the fake again.
    hooks.registerCallback = [this](plix::RhmiCallbackType type, plix::RhmiCallbackFunction function) {
        const int result = resultFor("registerCallback");
        if (result != 0) {
            return result;
        }
        bool answerReady = false;
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mCallbacks[type] = function;
            answerReady = mReady && type == 37 && function != nullptr;
        }
        if (answerReady) {
            function(nullptr, 37, 0, nullptr);
        }
        return 0;
    };
    // A failure reaches the type 9 callback as text, such as "[showScreen] failed, -3"; zero
    // raises nothing. The text lives only until raise returns, so a callback that keeps it must
    // copy it.
    hooks.inspectResult = [this](int result, const char* operation, const char* message, void*) {
        if (result == 0) {
            return;
        }
        std::string text = std::string("[") + (operation != nullptr ? operation : "") + "] " +
                           (message != nullptr ? message : "") + ", " + std::to_string(result);
        raise(9, nullptr, 0, &text[0]);
    };
    hooks.initRHMI = [this]() {
        const int result = resultFor("initRHMI");
        if (result == 0) {
            // Set before the raise, so that a type 37 function registered from inside the callback
            // is answered as well.
            setReady(true);
            raise(37, nullptr);
        }
        return result;
    };
}

// What the fake answers when no hook is set, by result kind.
#define FAKE_ANSWER_STATUS(name, args) return resultFor(#name);
#define FAKE_ANSWER_ZERO(name, args) return resultFor(#name);
#define FAKE_ANSWER_VALUE(name, args) return resultFor(#name);
#define FAKE_ANSWER_NOTHING(name, args) return;
#define FAKE_ANSWER_VERSION(name, args)           \
    {                                             \
        std::lock_guard<std::mutex> lock(mMutex); \
        return mVersion;                          \
    }
#define FAKE_ANSWER_TEXT(name, args) return localizedText(fakeFirstArg args);
#define FAKE_ANSWER_STRING(name, args) return fakeFirstArg args;

// Defines one method for each operation the included list names. Recording comes first, so calls
// that a hook refuses are listed too. A set hook answers alone: a result chosen with setResult
// counts only if the hook asks for it, as several of the constructor's hooks do.
#define RHMI_OP(id, kind, name, params, args, route) \
    RHMI_KIND_TYPE(kind) FakeRhmi::name params {     \
        recordCall(#name, formatArgs args);          \
        if (hooks.id) {                              \
            return hooks.id args;                    \
        }                                            \
        FAKE_ANSWER_##kind(name, args)               \
    }
#define RHMI_DESTRUCTOR() FakeRhmi::~FakeRhmi() = default;
#include "plix/screen/rhmi_ops.def"

std::vector<FakeRhmi::Call> FakeRhmi::calls() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mCalls;
}

std::vector<std::string> FakeRhmi::callTexts() const {
    std::vector<std::string> texts;
    // Works on the copy calls() returns, so the lock is not held while the texts are built.
    for (const Call& call : calls()) {
        texts.push_back(call.text());
    }
    return texts;
}

std::vector<std::string> FakeRhmi::callsTo(const std::string& operation) const {
    std::vector<std::string> arguments;
    for (const Call& call : calls()) {
        if (call.operation == operation) {
            arguments.push_back(call.arguments);
        }
    }
    return arguments;
}

int FakeRhmi::count(const std::string& operation) const { return static_cast<int>(callsTo(operation).size()); }

void FakeRhmi::clearCalls() {
    std::lock_guard<std::mutex> lock(mMutex);
    mCalls.clear();
}

// The result stays until it is set again; clearCalls leaves it in place. Setting 0 restores the
// default answer.
void FakeRhmi::setResult(const std::string& operation, int result) {
    std::lock_guard<std::mutex> lock(mMutex);
    mResults[operation] = result;
}

void FakeRhmi::setVersion(plix::RhmiVersion version) {
    std::lock_guard<std::mutex> lock(mMutex);
    mVersion = version;
}

void FakeRhmi::setLocalizedText(const std::string& textId, const std::string& text) {
    std::lock_guard<std::mutex> lock(mMutex);
    mLocalizedTexts[textId] = text;
}

bool FakeRhmi::isVisible(const std::string& screen) const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mVisible.count(screen) != 0;
}

std::vector<std::string> FakeRhmi::visibleScreens() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return std::vector<std::string>(mVisible.begin(), mVisible.end());
}

void FakeRhmi::setRaiseScreenCallbacks(bool on) {
    std::lock_guard<std::mutex> lock(mMutex);
    mRaiseScreenCallbacks = on;
}

plix::RhmiCallbackFunction FakeRhmi::callback(plix::RhmiCallbackType type) const {
    std::lock_guard<std::mutex> lock(mMutex);
    auto found = mCallbacks.find(type);
    return found != mCallbacks.end() ? found->second : nullptr;
}

// Runs the function on the caller's thread before returning; false means that none is registered
// for the type.
bool FakeRhmi::raise(plix::RhmiCallbackType type, const char* name, int flag, void* data) {
    // Called without the lock: the function may well call the fake again.
    plix::RhmiCallbackFunction function = callback(type);
    if (function == nullptr) {
        return false;
    }
    function(name, type, flag, data);
    return true;
}

void FakeRhmi::setReady(bool ready) {
    std::lock_guard<std::mutex> lock(mMutex);
    mReady = ready;
}

// Formats by hand as "0x" and unpadded lower-case hex, because the output of %p differs between
// platforms.
std::string FakeRhmi::pointerText(const void* pointer) {
    if (pointer == nullptr) {
        return "null";
    }
    char text[32];
    std::snprintf(text, sizeof text, "0x%llx",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(pointer)));
    return text;
}

void FakeRhmi::recordCall(const char* operation, std::string arguments) {
    std::lock_guard<std::mutex> lock(mMutex);
    mCalls.push_back(Call{operation, std::move(arguments)});
}

int FakeRhmi::resultFor(const char* operation) const {
    std::lock_guard<std::mutex> lock(mMutex);
    auto found = mResults.find(operation);
    return found != mResults.end() ? found->second : 0;
}

// A non-zero result chosen for "showScreen" leaves the visible set alone and raises nothing.
// Otherwise the screen is entered before types 5 and 7 are raised, so a callback that asks
// isVisible already sees it. A null name counts as the empty one.
int FakeRhmi::show(const char* screen) {
    const int result = resultFor("showScreen");
    if (result != 0) {
        return result;
    }
    const std::string name = screen != nullptr ? screen : "";
    bool raiseCallbacks = false;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mVisible.insert(name);
        raiseCallbacks = mRaiseScreenCallbacks;
    }
    if (raiseCallbacks) {
        raise(5, name.c_str());
        raise(7, name.c_str());
    }
    return 0;
}

// Mirrors show with type 6 in place of 5. Hiding a screen that is not visible still returns 0 and
// raises the callbacks.
int FakeRhmi::hide(const char* screen, const char* operation) {
    const int result = resultFor(operation);
    if (result != 0) {
        return result;
    }
    const std::string name = screen != nullptr ? screen : "";
    bool raiseCallbacks = false;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mVisible.erase(name);
        raiseCallbacks = mRaiseScreenCallbacks;
    }
    if (raiseCallbacks) {
        raise(6, name.c_str());
        raise(7, name.c_str());
    }
    return 0;
}

// An unknown id is answered with the caller's own pointer, null included. A known one yields a
// pointer into the stored string, which outlives the lock, so replacing that id's text can
// invalidate it.
const char* FakeRhmi::localizedText(const char* textId) {
    std::lock_guard<std::mutex> lock(mMutex);
    auto found = mLocalizedTexts.find(textId != nullptr ? textId : "");
    return found != mLocalizedTexts.end() ? found->second.c_str() : textId;
}

}  // namespace talvo::test
