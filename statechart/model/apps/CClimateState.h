#pragma once
// The climate application chart: the climate bar screen 9001 is up while the
// application is open. The view manager begins it with its other parts and
// never forwards it anything; the open/closed skeleton is kept all the same.

#include <cstdint>

#include "statechart/model/apps/CApp.h"

class CClimateState : public CApp {
public:
    enum : std::int32_t { kClimateOpen = 1, kClimateClosed = 2, kClimateMain = 3, kClimateBar = 4 };
    static constexpr int kClimateBarScreen = 9001;

    explicit CClimateState(IOxfActive* context = nullptr) : CApp(context) {}

    void rootStateEntry() override;
    int rootStateDispatch() override;

    // Queries and hooks of the chart's interface that nothing calls.
    // Answers 0 for every id (only 18002 to 18500 name a value, and none is kept).
    virtual std::int32_t getIntegerValue(std::uint16_t& id);
    virtual bool getFlagValue(std::uint16_t& id);
    virtual void reservedOperation1() {}
    virtual void reservedOperation2() {}
    virtual void reservedOperation3() {}
    virtual void reservedOperation4() {}

    std::int32_t openChild() const { return mOpenChild; }
    std::int32_t mainChild() const { return mMainChild; }

private:
    void enterOpen();

    std::int32_t mOpenChild = kNoState;
    std::int32_t mMainChild = kNoState;
};
