#include "plix/screen/bindable_logic.h"

#include <algorithm>
#include <map>
#include <set>

#include "plix/screen/shown_with_owner.h"

namespace plix {

namespace {

using Registry = std::multimap<std::string, BindableScreenLogic*>;

// Screen id to logic; entries of one id stay in the order they were added.
// Built on first use, so it exists before the first logic registers.
Registry& ScreenRegistry() {
    static Registry registry;
    return registry;
}

// The shown logics, in the order they were shown.
std::vector<BindableScreenLogic*>& ShownScreens() {
    static std::vector<BindableScreenLogic*> shown;
    return shown;
}

// Screens declared to have no logic.
std::set<std::string>& ScreensWithoutLogic() {
    static std::set<std::string> screens;
    return screens;
}

// Logics shown with the screen that holds them (shown_with_owner.h).
std::set<const BindableScreenLogic*>& ShownWithOwner() {
    static std::set<const BindableScreenLogic*> logics;
    return logics;
}

const Logger& ScreenLogicLog() {
    static const Logger logger("BindableScreenLogic");
    return logger;
}

bool IsRegisteredUnder(const std::string& screenId, const BindableScreenLogic* logic) {
    auto range = ScreenRegistry().equal_range(screenId);
    return std::any_of(range.first, range.second, [logic](const Registry::value_type& e) { return e.second == logic; });
}

}  // namespace

namespace detail {

void RunUnbindTable(FunctionTable& unbindTable) {
    // The count is read again before each step: an entry may add or remove
    // entries of the same table.
    for (std::uint64_t i = 0; i < unbindTable.count; ++i) {
        std::function<void()> entry = unbindTable.at(i);
        if (entry) {
            entry();
        }
    }
    unbindTable.clear();
}

}  // namespace detail

// --- BindableLogic -----------------------------------------------------------

BindableLogic::~BindableLogic() { unbindAll(); }

void BindableLogic::unbindAll() { detail::RunUnbindTable(unbindTable); }

// --- BindableScreenLogic -----------------------------------------------------

BindableScreenLogic::BindableScreenLogic(const std::string& screenId)
    : BindableScreenLogic(std::vector<std::string>{screenId}) {}

BindableScreenLogic::BindableScreenLogic(const std::vector<std::string>& screenIds)
    : screenId(screenIds.size() == 1 ? screenIds.front() : std::string()) {
    for (const std::string& id : screenIds) {
        if (id.empty()) {
            ScreenLogicLog().log("FATAL: Empty screen ID");
            continue;
        }
        ScreenRegistry().emplace(id, this);  // after the entries of the same id
    }
}

BindableScreenLogic::~BindableScreenLogic() {
    unbindAll();
    // Every entry that names this logic goes, whatever id it is under: a
    // logic built for several ids must not leave entries behind.
    Registry& registry = ScreenRegistry();
    for (auto entry = registry.begin(); entry != registry.end();) {
        entry = entry->second == this ? registry.erase(entry) : std::next(entry);
    }
    std::vector<BindableScreenLogic*>& shownScreens = ShownScreens();
    shownScreens.erase(std::remove(shownScreens.begin(), shownScreens.end(), this), shownScreens.end());
    ShownWithOwner().erase(this);
}

void BindableScreenLogic::onScreenShowAnimationCompleted() {
    ScreenLogicLog().log("onScreenShowAnimationCompleted", screenId);
}

void BindableScreenLogic::onScreenHideAnimationCompleted() {
    ScreenLogicLog().log("onScreenHideAnimationCompleted", screenId);
}

void BindableScreenLogic::onScreenShowAuxiliary() { ScreenLogicLog().log("onScreenShowAuxiliary", screenId); }

void BindableScreenLogic::onScreenHideAuxiliary() { ScreenLogicLog().log("onScreenHideAuxiliary", screenId); }

bool BindableScreenLogic::acceptsEventsWhenHidden() { return false; }

void BindableScreenLogic::unbindAll() { detail::RunUnbindTable(unbindTable); }

void BindableScreenLogic::show() {
    if (shown) {
        if (ShownWithOwner().count(this) == 0) ScreenLogicLog().log("WARNING, Screen already shown", screenId);
        return;
    }
    shown = true;
    onScreenShow();
    onScreenShowAuxiliary();
    ShownScreens().push_back(this);
    for (ScreenAttachment* attachment : attachments) {
        attachment->activate();
    }
}

void BindableScreenLogic::hide(const std::string& hiddenScreenId) {
    if (!shown) {
        return;
    }
    for (ScreenAttachment* attachment : attachments) {
        attachment->deactivate();
    }
    unbindAll();
    onScreenHideAuxiliary();
    onScreenHide();
    shown = false;
    std::vector<BindableScreenLogic*>& shownScreens = ShownScreens();
    // The first entry of the hidden id goes; a logic built for several ids
    // (no id of its own) takes its own entry out.
    auto entry = screenId.empty()
                     ? std::find(shownScreens.begin(), shownScreens.end(), this)
                     : std::find_if(shownScreens.begin(), shownScreens.end(), [&](const BindableScreenLogic* logic) {
                           return logic->screenId == hiddenScreenId;
                       });
    if (entry != shownScreens.end()) {
        shownScreens.erase(entry);
    }
}

bool BindableScreenLogic::iterateScreens(const std::string& screenId,
                                         const std::function<void(BindableScreenLogic&)>& visit) {
    // Walk a copy: a visited logic may show or build other logics.
    const std::vector<BindableScreenLogic*> logics = registeredUnder(screenId);
    for (BindableScreenLogic* logic : logics) {
        if (IsRegisteredUnder(screenId, logic)) {  // not destroyed by an earlier visit
            visit(*logic);
        }
    }
    return !logics.empty();
}

void DeclareShownWithOwner(const BindableScreenLogic* logic) { ShownWithOwner().insert(logic); }

void BindableScreenLogic::declareWithoutLogic(const std::string& screenId) { ScreensWithoutLogic().insert(screenId); }

bool BindableScreenLogic::lacksLogic(const std::string& screenId) {
    return ScreensWithoutLogic().count(screenId) == 0;
}

void BindableScreenLogic::onScreenShown(const std::string& screenId) {
    if (ShownScreens().size() > ScreenRegistry().size()) {
        ScreenLogicLog().log("ERROR: Internal Logic error");
        return;
    }
    if (!iterateScreens(screenId, [](BindableScreenLogic& logic) { logic.show(); }) && lacksLogic(screenId)) {
        ScreenLogicLog().log("iterateScreens failed:", screenId);
    }
}

void BindableScreenLogic::onScreenHidden(const std::string& screenId) {
    if (!iterateScreens(screenId, [&screenId](BindableScreenLogic& logic) { logic.hide(screenId); }) &&
        lacksLogic(screenId)) {
        ScreenLogicLog().log("iterateScreens failed:", screenId);
    }
}

void BindableScreenLogic::onShowAnimationCompleted(const std::string& screenId) {
    if (!iterateScreens(screenId, [](BindableScreenLogic& logic) { logic.onScreenShowAnimationCompleted(); }) &&
        lacksLogic(screenId)) {
        ScreenLogicLog().log("iterateScreens failed:", screenId);
    }
}

void BindableScreenLogic::rebindShownScreens() {
    std::vector<std::pair<std::string, BindableScreenLogic*>> entries(ScreenRegistry().begin(),
                                                                      ScreenRegistry().end());
    for (const auto& [id, logic] : entries) {
        if (IsRegisteredUnder(id, logic) && logic->shown) {
            logic->unbindAll();
            logic->onScreenHide();
            logic->onScreenShow();
        }
    }
}

std::vector<BindableScreenLogic*> BindableScreenLogic::registeredUnder(const std::string& screenId) {
    std::vector<BindableScreenLogic*> logics;
    auto range = ScreenRegistry().equal_range(screenId);
    for (auto entry = range.first; entry != range.second; ++entry) {
        logics.push_back(entry->second);
    }
    return logics;
}

std::vector<BindableScreenLogic*> BindableScreenLogic::shownLogics() { return ShownScreens(); }

}  // namespace plix
