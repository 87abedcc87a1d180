#pragma once
// The application root: owns every screen-logic object of the application's
// screens for the life of the process. Constructing it registers each one
// under its screen ids, generated screens first; destroying it removes them
// in the reverse order. Created once during start-up, after the renderer is
// configured and before the model starts; main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "plix/binding/bindable.h"
#include "plix/screen/bindable_logic.h"
#include "plix/screen/registered_screen_logic.h"
#include "screens/generated/generated_screen_set.h"
#include "vehicle/link/rvs_lin_adapters.h"

// The keyboard type (-1 at start) and the keyboard enable flag.
extern plix::Bindable<std::int32_t> KeyboardTypeItem;
extern plix::Bindable<bool> KeyboardEnableItem;

namespace vz::csm {

// A member whose own class is not part of the build yet: it registers under
// its screen ids and does nothing else. Members whose class is built are
// made as that class, in the same place of the construction order.
using RegisteredScreenLogic = plix::RegisteredScreenLogic;

// The classes the root makes as themselves when a row of the member table
// names them; a class without a row is never made.
std::vector<std::string> BuiltMemberClasses();

// What the root asks of the HMI services when they exist: the keyboard
// controller (language then type; whole-keyboard state 2 or 0), the image
// lookups of the list model and making sure the services exist. Defaults do
// nothing.
struct RootServices {
    std::function<void(std::int32_t keyboardType)> setKeyboardType;
    std::function<void(bool enabled)> setKeyboardEnabled;
    std::function<void()> installImageLookups;
    std::function<void()> ensureHmiServices;
};
RootServices& GetRootServices();

class TalvosLogic : public plix::BindableLogic {
public:
    TalvosLogic();
    ~TalvosLogic() override;

    // A member of any class, destroyed through its own type.
    using MemberObject = std::unique_ptr<void, void (*)(void*)>;

    // The number of member objects (stand-ins and real members).
    std::size_t memberCount() const { return mMembers.size(); }
    // The rear-view camera control channel; the service start-up opens it.
    IpcChannelRVSControl& rvsControl() { return mRvsControl; }

private:
    // Registers no screen: it needs no place among the screen logic.
    IpcChannelRVSControl mRvsControl;
    // Built before the members, so each generated screen is registered
    // before hand-written logic of the same id.
    GeneratedScreenSet mGeneratedScreens;
    // In construction order; destroyed in the reverse order.
    std::vector<MemberObject> mMembers;
};

}  // namespace vz::csm

// Creates the root once; nothing when it exists.
void CreateTalvosLogic();
// Destroys the root and clears the record; nothing when there is none.
void DestroyTalvosLogic();
// The root, or null before creation and after destruction.
vz::csm::TalvosLogic* GetTalvosLogic();
