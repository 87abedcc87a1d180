#pragma once
// A screen logic that only registers under its screen ids and does nothing
// else: the stand-in of a member whose own class is not part of the build
// yet, made in that member's place of a construction order. It keeps the
// name of the class it stands for. Main thread only.

#include <string>
#include <vector>

#include "plix/screen/bindable_logic.h"

namespace plix {

class RegisteredScreenLogic : public BindableScreenLogic {
public:
    RegisteredScreenLogic(std::string className, const std::vector<std::string>& screenIds);
    void onScreenShow() override {}
    void onScreenHide() override {}
    const std::string& className() const { return mClassName; }

private:
    std::string mClassName;
};

}  // namespace plix
