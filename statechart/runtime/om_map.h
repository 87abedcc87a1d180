#pragma once
// An ordered map on a height-balanced (AVL) search tree whose items come from
// the framework allocator. Equal keys go to the smaller side; a lookup
// answers the value of the first item with an equal key on the way down.
// Iteration runs in ascending key order (a position is an item); the end
// position reads as the empty element.
//
// The map may be built in static storage before anything else runs: its
// constructor is constexpr.

#include <cstdint>

#include "statechart/runtime/om_abstract_container.h"
#include "statechart/runtime/om_memory.h"

template <typename K, typename V>
class OMMap : public OMAbstractContainer<V> {
public:
    OM_DECLARE_FRAMEWORK_MEMORY

    class Item {
    public:
        OM_DECLARE_FRAMEWORK_MEMORY
        Item(const K& key, const V& value) : value(value), key(key) {}
        // Deletes both subtrees.
        virtual ~Item() {
            delete greater;
            delete smaller;
        }
        Item(const Item&) = delete;
        Item& operator=(const Item&) = delete;

        V value;
        K key;
        Item* greater = nullptr;  // larger keys
        Item* parent = nullptr;
        std::int32_t height = 1;
        Item* smaller = nullptr;  // smaller or equal keys
    };

    constexpr OMMap() = default;
    ~OMMap() override { removeAll(); }

    OMMap(const OMMap&) = delete;
    OMMap& operator=(const OMMap&) = delete;

    const V& getCurrent(OMPosition position) const override {
        const Item* item = reinterpret_cast<const Item*>(position);
        return item ? item->value : OMAbstractContainer<V>::emptyElement();
    }
    void getFirst(OMPosition& position) const override {
        position = reinterpret_cast<OMPosition>(mRoot ? leftmost(mRoot) : nullptr);
    }
    void getNext(OMPosition& position) const override {
        const Item* item = reinterpret_cast<const Item*>(position);
        position = reinterpret_cast<OMPosition>(item ? successor(item) : nullptr);
    }
    // The key at a position (a default key at the end).
    K getKey(OMPosition position) const {
        const Item* item = reinterpret_cast<const Item*>(position);
        return item ? item->key : K{};
    }

    // Adds an item; false when no memory is left.
    bool add(const K& key, const V& value) {
        Item* item = new Item(key, value);
        if (!item) return false;
        if (!mRoot) {
            mRoot = item;
        } else {
            Item* node = mRoot;
            for (;;) {
                Item*& next = key > node->key ? node->greater : node->smaller;
                if (!next) {
                    next = item;
                    item->parent = node;
                    break;
                }
                node = next;
            }
            rebalanceFrom(item->parent);
        }
        ++mCount;
        return true;
    }

    // The value of the first item with the key, or the empty element.
    const V& lookUp(const K& key) const {
        const Item* item = find(key);
        return item ? item->value : OMAbstractContainer<V>::emptyElement();
    }
    bool contains(const K& key) const { return find(key) != nullptr; }

    // Removes the first item with the key; false when there is none.
    bool remove(const K& key) {
        Item* item = const_cast<Item*>(find(key));
        if (!item) return false;
        if (item->smaller && item->greater) {
            // Trade places with the in-order successor, which has no smaller
            // child, then unlink the item from there.
            Item* next = leftmost(item->greater);
            swapPositions(item, next);
        }
        Item* child = item->smaller ? item->smaller : item->greater;
        Item* parent = item->parent;
        if (child) child->parent = parent;
        replaceChild(parent, item, child);
        item->smaller = item->greater = nullptr;
        delete item;
        --mCount;
        rebalanceFrom(parent);
        return true;
    }

    // Deletes every item.
    void removeAll() {
        delete mRoot;
        mRoot = nullptr;
        mCount = 0;
    }

    std::int32_t getCount() const { return mCount; }
    bool isEmpty() const { return mCount == 0; }
    // Height of the tree (0 when empty).
    std::int32_t getHeight() const { return height(mRoot); }
    const Item* getRoot() const { return mRoot; }

private:
    static std::int32_t height(const Item* item) { return item ? item->height : 0; }
    static void updateHeight(Item* item) {
        std::int32_t a = height(item->smaller), b = height(item->greater);
        item->height = (a > b ? a : b) + 1;
    }
    static Item* leftmost(Item* item) {
        while (item->smaller) item = item->smaller;
        return item;
    }
    static const Item* leftmost(const Item* item) {
        while (item->smaller) item = item->smaller;
        return item;
    }
    static const Item* successor(const Item* item) {
        if (item->greater) return leftmost(static_cast<const Item*>(item->greater));
        const Item* child = item;
        const Item* parent = item->parent;
        while (parent && parent->greater == child) {
            child = parent;
            parent = parent->parent;
        }
        return parent;
    }

    const Item* find(const K& key) const {
        const Item* node = mRoot;
        while (node) {
            if (node->key == key) return node;
            node = key > node->key ? node->greater : node->smaller;
        }
        return nullptr;
    }

    void replaceChild(Item* parent, Item* oldChild, Item* newChild) {
        if (!parent)
            mRoot = newChild;
        else if (parent->smaller == oldChild)
            parent->smaller = newChild;
        else
            parent->greater = newChild;
    }

    // Exchanges the places of two items in the tree (b is in a's subtree of
    // greater keys, as the in-order successor is).
    void swapPositions(Item* a, Item* b) {
        Item* aParent = a->parent;
        Item* aSmaller = a->smaller;
        Item* aGreater = a->greater;
        Item* bParent = b->parent;
        Item* bGreater = b->greater;  // b has no smaller child
        std::int32_t aHeight = a->height;

        replaceChild(aParent, a, b);
        b->parent = aParent;
        b->smaller = aSmaller;
        if (aSmaller) aSmaller->parent = b;
        if (bParent == a) {
            b->greater = a;
            a->parent = b;
        } else {
            b->greater = aGreater;
            if (aGreater) aGreater->parent = b;
            bParent->smaller = a;
            a->parent = bParent;
        }
        a->smaller = nullptr;
        a->greater = bGreater;
        if (bGreater) bGreater->parent = a;
        a->height = b->height;
        b->height = aHeight;
    }

    Item* rotateTowardsSmaller(Item* item) {  // the greater child rises
        Item* pivot = item->greater;
        Item* parent = item->parent;
        item->greater = pivot->smaller;
        if (pivot->smaller) pivot->smaller->parent = item;
        pivot->smaller = item;
        item->parent = pivot;
        pivot->parent = parent;
        replaceChild(parent, item, pivot);
        updateHeight(item);
        updateHeight(pivot);
        return pivot;
    }

    Item* rotateTowardsGreater(Item* item) {  // the smaller child rises
        Item* pivot = item->smaller;
        Item* parent = item->parent;
        item->smaller = pivot->greater;
        if (pivot->greater) pivot->greater->parent = item;
        pivot->greater = item;
        item->parent = pivot;
        pivot->parent = parent;
        replaceChild(parent, item, pivot);
        updateHeight(item);
        updateHeight(pivot);
        return pivot;
    }

    // Restores the height balance from the item up to the root.
    void rebalanceFrom(Item* item) {
        while (item) {
            updateHeight(item);
            std::int32_t balance = height(item->smaller) - height(item->greater);
            if (balance > 1) {
                if (height(item->smaller->smaller) < height(item->smaller->greater))
                    rotateTowardsSmaller(item->smaller);
                item = rotateTowardsGreater(item);
            } else if (balance < -1) {
                if (height(item->greater->greater) < height(item->greater->smaller))
                    rotateTowardsGreater(item->greater);
                item = rotateTowardsSmaller(item);
            }
            item = item->parent;
        }
    }

    std::int32_t mCount = 0;
    Item* mRoot = nullptr;
};
