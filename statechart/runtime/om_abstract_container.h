#pragma once
// The container interface of the run-time. A position names one place of a
// container; a position outside the live elements reads as the container
// type's empty element (all zero: a null pointer for pointer elements), so a
// walk goes on while the current element is not null.

#include <cstdint>

using OMPosition = std::intptr_t;

template <typename T>
class OMAbstractContainer {
public:
    virtual ~OMAbstractContainer() = default;
    // The element at a position, or the empty element.
    virtual const T& getCurrent(OMPosition position) const = 0;
    // Sets the position to the first element.
    virtual void getFirst(OMPosition& position) const = 0;
    // Moves the position on by one element.
    virtual void getNext(OMPosition& position) const = 0;

    // The shared all-zero element.
    static const T& emptyElement() {
        static const T empty{};
        return empty;
    }
};
