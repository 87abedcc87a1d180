#include "simulator/send_taps.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "vehicle/link/vpe_message_queues.h"

namespace vz::csm {

namespace {

namespace vdata = vz::inc::vdata;

// One hook with its taps. Traits give the hook (a std::function held by the
// link) and how a send goes on to the sender below the taps.
template <typename Traits>
class Chain {
public:
    using Hook = typename Traits::Hook;
    using Tap = typename Traits::Tap;

    static Chain& instance() {
        static Chain chain;
        return chain;
    }

    int add(Tap tap) {
        std::lock_guard<std::mutex> lock(mMutex);
        Hook& hook = Traits::hook();
        // The first tap goes over whatever sender is there now. (While
        // someone else's hook stands over the taps, they see sends again
        // once that one puts the taps' hook back.)
        if (mTaps.empty() && hook.template target<Dispatch>() == nullptr) {
            mBelow = hook;
            hook = Dispatch{};
        }
        const int id = ++mLastId;
        mTaps.emplace_back(id, std::make_shared<const Tap>(std::move(tap)));
        return id;
    }

    void remove(int id) {
        std::lock_guard<std::mutex> lock(mMutex);
        const auto gone = std::remove_if(mTaps.begin(), mTaps.end(), [id](const auto& t) { return t.first == id; });
        if (gone == mTaps.end()) return;
        mTaps.erase(gone, mTaps.end());
        if (!mTaps.empty()) return;
        Hook& hook = Traits::hook();
        if (hook.template target<Dispatch>() == nullptr) return;  // replaced since: kept
        hook = std::move(mBelow);
        mBelow = nullptr;
    }

    // What the hook runs: every tap, then the sender below.
    struct Dispatch {
        template <typename... Args>
        auto operator()(Args... args) const {
            std::vector<std::shared_ptr<const Tap>> taps;
            Hook below;
            {
                Chain& chain = instance();
                std::lock_guard<std::mutex> lock(chain.mMutex);
                for (const auto& tap : chain.mTaps) taps.push_back(tap.second);
                below = chain.mBelow;
            }
            for (const auto& tap : taps) (*tap)(args...);
            return Traits::passOn(below, args...);
        }
    };

private:
    std::mutex mMutex;
    std::vector<std::pair<int, std::shared_ptr<const Tap>>> mTaps;
    Hook mBelow;
    int mLastId = 0;
};

struct SignalHook {
    using Hook = std::function<vdata::vdata_status(const vdata::signal_value&)>;
    using Tap = SignalTap;
    static Hook& hook() { return vdata::link_detail::SendHooks().signal; }
    static vdata::vdata_status passOn(const Hook& below, const vdata::signal_value& value) {
        return below ? below(value) : vdata::kVDataOk;
    }
};

struct SignalSetHook {
    using Hook = std::function<vdata::vdata_status(const vdata::signal_set_value&)>;
    using Tap = SignalSetTap;
    static Hook& hook() { return vdata::link_detail::SendHooks().signalSet; }
    static vdata::vdata_status passOn(const Hook& below, const vdata::signal_set_value& value) {
        return below ? below(value) : vdata::kVDataOk;
    }
};

struct VpeHook {
    using Hook = std::function<void(std::int32_t, std::int32_t)>;
    using Tap = VpeTap;
    static Hook& hook() { return vpe_detail::SendHook(); }
    static void passOn(const Hook& below, std::int32_t type, std::int32_t value) {
        if (below) below(type, value);
    }
};

}  // namespace

int AddSignalTap(SignalTap tap) { return Chain<SignalHook>::instance().add(std::move(tap)); }
void RemoveSignalTap(int id) { Chain<SignalHook>::instance().remove(id); }
int AddSignalSetTap(SignalSetTap tap) { return Chain<SignalSetHook>::instance().add(std::move(tap)); }
void RemoveSignalSetTap(int id) { Chain<SignalSetHook>::instance().remove(id); }
int AddVpeTap(VpeTap tap) { return Chain<VpeHook>::instance().add(std::move(tap)); }
void RemoveVpeTap(int id) { Chain<VpeHook>::instance().remove(id); }

}  // namespace vz::csm
