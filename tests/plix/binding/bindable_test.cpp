/*
 * Checks which callbacks a set runs on a bindable value, and how a value computed from other
 * bindables follows them. Probe counts the hook calls, and setAndCount puts both kinds of callback
 * around a single set. The later tests follow a computed binding from listening on its sources,
 * through recomputing on their changes, to its removal, also when the node pool runs out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/text_util.h"
#include "plix/binding/bindable.h"
#include "support/log_capture.h"
#include "support/pool_nearly_full.h"

namespace {

template <typename T>
struct Probe : plix::Bindable<T> {
    using plix::Bindable<T>::Bindable;
    int changed = 0, bound = 0, unbound = 0;
    void onChanged() override { ++changed; }
    void onBind(plix::FunctionTable::Handle) override { ++bound; }
    void onUnbind(plix::FunctionTable::Handle) override { ++unbound; }
};

struct Counts {
    int change = 0, every = 0;
};

// Binds one callback for changes and one for every set, neither called at binding, then sets once.
// Both are unbound again, so repeated calls on the same bindable do not add up.
template <typename B>
Counts setAndCount(B& b, const typename B::ValueType& v) {
    Counts c;
    auto h1 = b.bind([&] { ++c.change; });
    auto h2 = b.bind([&] { ++c.every; }, false, true);
    b.set(v);
    b.unbind(h1);
    b.unbind(h2);
    return c;
}

}  // namespace

TEST(Bindable, ChangeAndEverySetCallbacks) {
    Probe<int> i{5};
    Counts same = setAndCount(i, 5);
    EXPECT_EQ(same.change, 0);
    EXPECT_EQ(same.every, 1);
    EXPECT_EQ(i.changed, 0);
    Counts diff = setAndCount(i, 6);
    EXPECT_EQ(diff.change, 1);
    EXPECT_EQ(diff.every, 1);
    EXPECT_EQ(i.changed, 1);
    EXPECT_EQ(i.value(), 6);

    // An event counts every set as a change, even true over true.
    plix::BindableEvent<bool> event{true};
    Counts ev = setAndCount(event, true);
    EXPECT_EQ(ev.change, 1);
    EXPECT_EQ(ev.every, 1);

    // NaN is not equal to itself, so setting it over NaN is a change.
    plix::Bindable<float> f{std::numeric_limits<float>::quiet_NaN()};
    EXPECT_EQ(setAndCount(f, std::numeric_limits<float>::quiet_NaN()).change, 1);

    plix::Bindable<std::string> s{std::string("a")};
    EXPECT_EQ(setAndCount(s, std::string("a")).change, 0);
    EXPECT_EQ(setAndCount(s, std::string("ab")).change, 1);

    // Separate objects with equal contents are no change; the comparison is by value.
    plix::Bindable<std::vector<int>> v{std::vector<int>{1, 2}};
    EXPECT_EQ(setAndCount(v, std::vector<int>{1, 2}).change, 0);
    EXPECT_EQ(setAndCount(v, std::vector<int>{1, 3}).change, 1);

    plix::Bindable<plix::CString<13>> t{plix::CString<13>("x")};
    EXPECT_EQ(setAndCount(t, plix::CString<13>("x")).change, 0);
    EXPECT_EQ(setAndCount(t, plix::CString<13>("y")).change, 1);
}

TEST(Bindable, CallNowRunsBeforeBindingAndUnbindAlwaysReports) {
    Probe<int> b{0};
    int calls = 0;
    // The first call runs before the callback is in the table. Its set takes the value from 0 to 1
    // and finds no listener, so calls stays 1; bound first, the callback would start itself again.
    auto h = b.bind(
        [&] {
            ++calls;
            b.set(b.value() + 1);  // a set inside the first call does not run it again
        },
        true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(b.value(), 1);
    EXPECT_EQ(b.bound, 1);
    b.unbind(h);
    b.unbind(h);  // in neither table now: still reported
    EXPECT_EQ(b.unbound, 2);
    // A null handle is dropped before the hook, unlike a handle that is merely no longer bound.
    b.unbind(nullptr);
    EXPECT_EQ(b.unbound, 2);
}

TEST(Bindable, EverySetCallbackIsFoundInTheSecondTable) {
    plix::Bindable<int> b{0};
    int every = 0;
    auto h = b.bind([&] { ++every; }, false, true);
    // The value stays 0, so only a callback bound for every set can run.
    b.set(0);
    EXPECT_EQ(every, 1);
    b.unbind(h);
    b.set(0);
    EXPECT_EQ(every, 1);
    EXPECT_EQ(b.noDataChangeCallBacks.count, 0u);
}

TEST(Bindable, SelfRemovingCallbackDoesNotSkipTheNextOne) {
    plix::Bindable<int> b{0};
    std::vector<int> ran;
    // Declared before the bind because the callback needs its own handle, which bind returns only
    // afterwards.
    plix::FunctionTable::Handle first = nullptr;
    first = b.bind([&] {
        ran.push_back(1);
        b.unbind(first);
    });
    auto second = b.bind([&] { ran.push_back(2); });
    // The first callback leaves the table while set is walking it; the walk must still reach the
    // second.
    b.set(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    b.unbind(second);
}

namespace {
// Two inputs and two computations. twice reads only a, so changing over from compute shows whether
// c is let go.
struct Sum {
    plix::Bindable<int> a{1}, c{2};
    int compute() { return a.value() + c.value(); }
    int twice() { return 2 * a.value(); }
};

TEST(Bindable, DependsBindingFollowsInputsAndIsReplacedWithALogLine) {
    talvo::test::LogCapture capture;
    Sum owner;
    plix::Bindable<int> total{0};
    // bindComputed evaluates at once: 1 + 2 gives 3, and setting c to 10 gives 11.
    total.bindComputed(&owner, &Sum::compute, owner.a, owner.c);
    EXPECT_EQ(total.value(), 3);
    owner.c.set(10);
    EXPECT_EQ(total.value(), 11);

    total.bindComputed(&owner, &Sum::twice, owner.a);
    EXPECT_TRUE(capture.containsSubstring("[Bindable] ERROR: Depends Binding already set"));
    EXPECT_EQ(total.value(), 2);
    owner.c.set(20);  // no longer an input
    EXPECT_EQ(total.value(), 2);
    EXPECT_EQ(owner.c.callBacks.count, 0u);
    owner.a.set(4);
    EXPECT_EQ(total.value(), 8);

    // Removal keeps the last computed value: 2 * 4 = 8 stays when a becomes 5.
    total.removeDependsBinding();
    EXPECT_EQ(owner.a.callBacks.count, 0u);
    owner.a.set(5);
    EXPECT_EQ(total.value(), 8);
}

// The steps one by one: setDependsBinding does not evaluate, the source's
// hooks hear of the listener, a result equal to the value runs no change
// callback, and removing takes every listener off its source.
TEST(Bindable, DependsBindingStepsBindWithoutEvaluatingAndUnbindThroughTheSource) {
    talvo::test::LogCapture capture;
    Sum owner;
    Probe<int> source{1};
    // Counts its evaluations. The result depends on source alone, so a change of another input
    // recomputes the same value.
    struct Owner {
        Probe<int>* source;
        int calls = 0;
        int twice() { ++calls; return 2 * source->value(); }
    } computer{&source};
    Probe<int> target{0};

    target.removeDependsBinding();  // nothing bound: nothing runs
    // The log line belongs to replacing a binding; with none set, preparing stays silent however
    // often it is called.
    target.prepareDependsBinding();
    target.prepareDependsBinding();
    EXPECT_FALSE(capture.containsSubstring("Depends Binding already set"));

    target.setDependsBinding(&computer, &Owner::twice, source);
    // Adds a second source beside the first instead of replacing it, hence two entries in
    // dependsBindings.
    target.setDependsBinding(&computer, &Owner::twice, owner.a);
    EXPECT_EQ(computer.calls, 0);
    EXPECT_EQ(target.value(), 0);
    EXPECT_EQ(source.bound, 1);
    EXPECT_EQ(target.dependsBindings.count, 2u);

    source.set(3);
    EXPECT_EQ(target.value(), 6);
    EXPECT_EQ(target.changed, 1);
    owner.a.set(7);  // recomputed from source: the same 6, no change
    EXPECT_EQ(computer.calls, 2);
    EXPECT_EQ(target.changed, 1);

    target.removeDependsBinding();
    EXPECT_EQ(source.unbound, 1);
    EXPECT_TRUE(source.callBacks.empty());
    EXPECT_TRUE(owner.a.callBacks.empty());
    EXPECT_TRUE(target.dependsBindings.empty());
    source.set(4);
    EXPECT_EQ(target.value(), 6);
}

// An empty entry among the unbinders is skipped, not called; the others
// still run and the table ends empty.
TEST(Bindable, RemoveDependsBindingSkipsAnEmptyEntry) {
    Probe<int> source{1};
    struct Owner {
        int one() { return 1; }
    } owner;
    Probe<int> target{0};
    // Calling an empty std::function throws std::bad_function_call. It stands first, so the real
    // unbinder behind it shows that the walk goes on.
    target.dependsBindings.append(std::function<void()>());
    target.setDependsBinding(&owner, &Owner::one, source);
    target.removeDependsBinding();
    EXPECT_EQ(source.unbound, 1);
    EXPECT_TRUE(source.callBacks.empty());
    EXPECT_TRUE(target.dependsBindings.empty());
}

// When the pool has a node for the listener but none for its unbinder, the
// listener is taken off the source again: nothing computes into a target
// whose owner may be gone, and the failure is logged.
TEST(Bindable, AListenerWithoutUnbinderIsTakenOffTheSource) {
    talvo::test::LogCapture capture;
    Probe<int> source{1};
    struct Owner {
        int calls = 0;
        int count() { return ++calls; }
    } owner;
    Probe<int> target{0};
    // Taken before the pool is filled and compared after the block has given the nodes back, so a
    // node lost on the failure path would show.
    const std::size_t freeBefore = plix::FunctionTable::freeNodeCount();
    {
        talvo::test::PoolNearlyFull full;
        target.setDependsBinding(&owner, &Owner::count, source);
    }
    EXPECT_TRUE(capture.contains("[GridPagesIcon] append failed"));
    // One bind and one unbind: the listener was really on the source before it was withdrawn.
    EXPECT_EQ(source.bound, 1);
    EXPECT_EQ(source.unbound, 1);
    EXPECT_TRUE(source.callBacks.empty());
    EXPECT_TRUE(target.dependsBindings.empty());
    EXPECT_EQ(plix::FunctionTable::freeNodeCount(), freeBefore);
    source.set(2);
    EXPECT_EQ(owner.calls, 0);
}

}  // namespace
