#pragma once
// The registry of the pools of one type by id. Every pool type's registry
// keeps its entries in the same map type underneath, so that the two hundred
// pool types do not each compile a map of their own; lookups hand out typed
// pointers. Used like a map: find/end/at/count/size, iteration in id order.

#include <cstddef>
#include <map>
#include <stdexcept>
#include <utility>

namespace plix {

template <typename Key, typename Pool>
class PoolRegistry {
    using Map = std::map<Key, void*>;

public:
    using key_type = Key;
    using mapped_type = Pool*;
    using value_type = std::pair<const Key, Pool*>;

    class const_iterator {
    public:
        const_iterator() = default;
        explicit const_iterator(typename Map::const_iterator it) : mIt(it) {}

        value_type operator*() const { return value_type(mIt->first, static_cast<Pool*>(mIt->second)); }

        struct Arrow {
            value_type entry;
            const value_type* operator->() const { return &entry; }
        };
        Arrow operator->() const { return Arrow{**this}; }

        const_iterator& operator++() {
            ++mIt;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++mIt;
            return before;
        }
        bool operator==(const const_iterator& other) const { return mIt == other.mIt; }
        bool operator!=(const const_iterator& other) const { return mIt != other.mIt; }

    private:
        typename Map::const_iterator mIt;
    };
    using iterator = const_iterator;

    const_iterator begin() const { return const_iterator(mMap.begin()); }
    const_iterator end() const { return const_iterator(mMap.end()); }
    const_iterator find(Key id) const { return const_iterator(mMap.find(id)); }

    std::size_t size() const { return mMap.size(); }
    bool empty() const { return mMap.empty(); }
    std::size_t count(Key id) const { return mMap.count(id); }

    // The pool of the id; throws std::out_of_range when there is none.
    Pool* at(Key id) const { return static_cast<Pool*>(mMap.at(id)); }

    // The pool of the id, or null.
    Pool* lookup(Key id) const {
        const auto it = mMap.find(id);
        return it == mMap.end() ? nullptr : static_cast<Pool*>(it->second);
    }

    // Enters the pool under the id, replacing an earlier entry.
    void set(Key id, Pool* pool) { mMap[id] = pool; }

private:
    Map mMap;
};

}  // namespace plix
