#pragma once
// Hands values from a producer thread to the main loop, coalesced by key: at
// most `depth` values of a key wait at a time, and once a key has that many
// a newer one replaces its newest waiting value in place. The queue thus
// never holds more than `depth` values per key however fast the producer is;
// short bursts (a pulse of 1, 0, 1) still arrive whole, in order of arrival,
// and the latest value of every key always arrives. One drain task is
// posted per batch.

#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/event_loop.h"

namespace plix {

template <typename Key, typename Value, typename Hash = std::hash<Key>>
class LatestValueHandOver {
public:
    using Apply = std::function<void(const Key&, const Value&)>;
    // Posts a task to the consumer's loop; null posts to the main loop.
    using Post = std::function<void(std::function<void()>)>;

    explicit LatestValueHandOver(Apply apply, Post post = nullptr, std::size_t depth = 1)
        : mState(std::make_shared<State>()), mPost(std::move(post)) {
        mState->apply = std::move(apply);
        mState->depth = depth > 0 ? depth : 1;
        if (!mPost) mPost = [](std::function<void()> task) { PostToMainLoop(std::move(task)); };
    }

    // Safe from any thread.
    void push(const Key& key, const Value& value) {
        {
            std::lock_guard<std::mutex> lock(mState->mutex);
            Waiting& waiting = mState->index[key];
            if (waiting.count == mState->depth) {
                mState->queue[waiting.newest].second = value;
                return;
            }
            ++waiting.count;
            waiting.newest = mState->queue.size();
            mState->queue.emplace_back(key, value);
            if (mState->scheduled) return;
            mState->scheduled = true;
        }
        // The task keeps the state alive, also past this object.
        mPost([state = mState] { Drain(*state); });
    }

    // Values waiting (at most `depth` per key).
    std::size_t pending() const {
        std::lock_guard<std::mutex> lock(mState->mutex);
        return mState->queue.size();
    }

private:
    struct Waiting {
        std::size_t count = 0;   // values of the key in the queue
        std::size_t newest = 0;  // the queue index of its newest one
    };
    struct State {
        std::mutex mutex;
        std::vector<std::pair<Key, Value>> queue;
        std::unordered_map<Key, Waiting, Hash> index;
        std::size_t depth = 1;
        bool scheduled = false;
        Apply apply;
    };

    static void Drain(State& state) {
        std::vector<std::pair<Key, Value>> batch;
        {
            std::lock_guard<std::mutex> lock(state.mutex);
            batch.swap(state.queue);
            state.index.clear();
            state.scheduled = false;
        }
        // A value pushed meanwhile starts the next batch and its own drain.
        for (const auto& [key, value] : batch) state.apply(key, value);
    }

    std::shared_ptr<State> mState;
    Post mPost;
};

}  // namespace plix
