#pragma once
// A singly linked list whose nodes come from the framework allocator.
// A position is a node; the end position (no node) reads as the empty element.

#include <cstdint>

#include "statechart/runtime/om_abstract_container.h"
#include "statechart/runtime/om_memory.h"

template <typename T>
class OMList : public OMAbstractContainer<T> {
public:
    OM_DECLARE_FRAMEWORK_MEMORY

    OMList() = default;
    ~OMList() override { removeAll(); }

    OMList(const OMList&) = delete;
    OMList& operator=(const OMList&) = delete;

    const T& getCurrent(OMPosition position) const override {
        const Node* node = reinterpret_cast<const Node*>(position);
        return node ? node->element : OMAbstractContainer<T>::emptyElement();
    }
    void getFirst(OMPosition& position) const override { position = reinterpret_cast<OMPosition>(mFirst); }
    void getNext(OMPosition& position) const override {
        const Node* node = reinterpret_cast<const Node*>(position);
        position = reinterpret_cast<OMPosition>(node ? node->next : nullptr);
    }
    virtual void getLast(OMPosition& position) const { position = reinterpret_cast<OMPosition>(mLast); }

    // Appends at the end; false when no node could be allocated.
    bool add(const T& element) {
        Node* node = new Node{element, nullptr};
        if (!node) return false;
        if (mLast)
            mLast->next = node;
        else
            mFirst = node;
        mLast = node;
        ++mCount;
        return true;
    }

    // Unlinks and frees the first node; nothing on an empty list.
    void removeFirst() {
        Node* node = mFirst;
        if (!node) return;
        mFirst = node->next;
        if (!mFirst) mLast = nullptr;
        delete node;
        --mCount;
    }

    // Unlinks the first node holding the element; false when there is none.
    bool remove(const T& element) {
        Node* previous = nullptr;
        for (Node* node = mFirst; node; previous = node, node = node->next) {
            if (!(node->element == element)) continue;
            if (previous)
                previous->next = node->next;
            else
                mFirst = node->next;
            if (mLast == node) mLast = previous;
            delete node;
            --mCount;
            return true;
        }
        return false;
    }

    // Frees every node from the front.
    void removeAll() {
        while (mFirst) removeFirst();
    }

    bool contains(const T& element) const {
        for (const Node* node = mFirst; node; node = node->next)
            if (node->element == element) return true;
        return false;
    }

    std::int32_t getCount() const { return mCount; }
    bool isEmpty() const { return mCount == 0; }

private:
    struct Node {
        OM_DECLARE_FRAMEWORK_MEMORY
        T element;
        Node* next;
    };

    std::int32_t mCount = 0;
    Node* mFirst = nullptr;
    Node* mLast = nullptr;
};
