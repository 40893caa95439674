/*
 * Checks Pool, a stack of free items, then RecyclableManager, which keeps such pools by class or
 * by name, and finally Singleton. Free items are handed out newest first, and a full pool destroys
 * its newest free item to make room for the one coming in. The manager is a singleton shared by
 * its tests, so the fixture resets it before and after each one. Disposals are counted in the
 * objects themselves, which the tests keep alive through their own pointers.
 */
#include "engine/Pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "engine/Disposable.h"
#include "engine/RecyclableManager.h"
#include "engine/Singleton.h"

namespace {

using namespace VantorEngine;

struct Thing {
    int id;
};
using ThingPtr = std::shared_ptr<Thing>;

// Logs the ids of destroyed items in order, and numbers created items from 1000 so they cannot be
// mistaken for those the tests make by hand.
class ThingPool : public Pool<ThingPtr> {
public:
    using Pool::Pool;
    std::vector<int> destroyed;
    int created = 0;

protected:
    void DestroyItem(ThingPtr& item) override { destroyed.push_back(item->id); }
    ThingPtr CreateItem() override { return std::make_shared<Thing>(Thing{1000 + created++}); }
};

ThingPtr Make(int id) { return std::make_shared<Thing>(Thing{id}); }

TEST(PoolTest, UseHandsOutTheNewestFreeItemOrANewOne) {
    ThingPool pool;
    EXPECT_EQ(pool.MaxSize(), 10);
    auto a = Make(1), b = Make(2);
    pool.Recycle(a);
    pool.Recycle(b);
    // Null is ignored and does not take a place.
    pool.Recycle(nullptr);
    EXPECT_EQ(pool.Count(), 2);
    EXPECT_EQ(pool.Use(), b);
    EXPECT_EQ(pool.Use(), a);
    EXPECT_EQ(pool.Use()->id, 1000);
    EXPECT_EQ(pool.created, 1);
}

TEST(PoolTest, FullPoolDestroysItsNewestFreeItem) {
    ThingPool pool(2);
    pool.Recycle(Make(1));
    pool.Recycle(Make(2));
    // The pool holds 1 and 2 and is full, so 2, on top of the stack, is destroyed and 1 and 3
    // remain.
    pool.Recycle(Make(3));
    EXPECT_EQ(pool.destroyed, (std::vector<int>{2}));
    EXPECT_EQ(pool.Count(), 2);
    EXPECT_EQ(pool.Use()->id, 3);
    EXPECT_EQ(pool.Use()->id, 1);
}

TEST(PoolTest, RecyclingAFreeItemAgainChangesNothing) {
    ThingPool roomy(3);
    auto a = Make(1);
    roomy.Recycle(a);
    roomy.Recycle(a);
    EXPECT_EQ(roomy.Count(), 1);

    // A full pool must not destroy an item its caller may still hold.
    ThingPool single(1);
    single.Recycle(a);
    // The pool has to notice that the item is already free before it makes room. The other way
    // round, it would destroy the very item it goes on to keep.
    single.Recycle(a);
    EXPECT_TRUE(single.destroyed.empty());
    EXPECT_EQ(single.Count(), 1);
}

TEST(PoolTest, ShrunkMaximumTrimsAtTheNextRecycle) {
    ThingPool pool;
    for (int i = 1; i <= 5; ++i) pool.Recycle(Make(i));
    // Setting a lower maximum destroys nothing by itself. The next Recycle pops items until the
    // new one fits, here 5 down to 1, and then adds 6.
    pool.SetMaxSize(1);
    EXPECT_EQ(pool.Count(), 5);
    EXPECT_TRUE(pool.destroyed.empty());
    pool.Recycle(Make(6));
    EXPECT_EQ(pool.destroyed, (std::vector<int>{5, 4, 3, 2, 1}));
    EXPECT_EQ(pool.Count(), 1);

    // Recycling 7 now destroys 6 and stops at the empty stack; 7 is still added, so one item stays
    // free despite a maximum of 0.
    pool.SetMaxSize(0);
    pool.Recycle(Make(7));  // an empty stack is never popped
    EXPECT_EQ(pool.Count(), 1);
    pool.Destroy();
    EXPECT_EQ(pool.destroyed.back(), 7);
    EXPECT_EQ(pool.Count(), 0);
}

// Counts the calls of both hooks, so tests can tell an object that was reset for reuse from one
// that was disposed.
class Effect : public Disposable, public IRecyclable {
public:
    int recycles = 0;
    int disposals = 0;
    void Recycle() override { ++recycles; }

protected:
    void _DoDispose(bool) override { ++disposals; }
};
// Adds nothing to its base; it exists to show that a derived class gets a pool of its own.
class Buff : public Effect {};

class RecyclableManagerTest : public ::testing::Test {
protected:
    void SetUp() override { manager().ResetForTests(); }
    void TearDown() override { manager().ResetForTests(); }
    RecyclableManager& manager() { return RecyclableManager::Instance(); }
};

TEST_F(RecyclableManagerTest, ReuseGivesBackTheRecycledObject) {
    auto fresh = manager().Reuse<Effect>();
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->recycles, 0);
    manager().Recycle(fresh);
    // The object is reset a second time but stored only once, hence two recycles and one free
    // object.
    manager().Recycle(fresh);
    manager().Recycle(nullptr);
    EXPECT_EQ(fresh->recycles, 2);
    EXPECT_EQ(manager().FreeCount<Effect>(), 1);
    EXPECT_EQ(manager().FreeCount<Buff>(), 0) << "pools are per concrete class";
    EXPECT_EQ(manager().Reuse<Effect>(), fresh);
    EXPECT_EQ(fresh->recycles, 2) << "not reset again";
    // The pool is empty again, so a new object is made. It cannot share the old address, because
    // fresh is still held here.
    EXPECT_NE(manager().Reuse<Effect>(), fresh);
}

TEST_F(RecyclableManagerTest, PoolsKeep128AndDisposeTheNewestFree) {
    std::vector<std::shared_ptr<Effect>> all;
    // Holding all 130 objects here keeps them alive after the pool lets go of two, so their
    // counters can still be read.
    for (int i = 0; i < 130; ++i) all.push_back(std::make_shared<Effect>());
    for (auto& e : all) manager().Recycle(e);
    EXPECT_EQ(manager().FreeCount<Effect>(), 128);
    int disposed = 0;
    for (auto& e : all) disposed += e->disposals;
    EXPECT_EQ(disposed, 2);
    EXPECT_EQ(all[127]->disposals, 1) << "the newest free one when the 129th came";
    EXPECT_EQ(all[128]->disposals, 1) << "the newest free one when the 130th came";
    EXPECT_EQ(all[129]->disposals, 0);
}

TEST_F(RecyclableManagerTest, NamedPoolOfAnotherClassDisposesTheMismatch) {
    auto effect = std::make_shared<Effect>();
    manager().Recycle(effect, "models");
    EXPECT_EQ(manager().FreeCount("models"), 1);
    // A named pool accepts objects of different classes. The free Effect is taken out, found not
    // to be a Buff and disposed, and a new Buff is made.
    auto buff = manager().Reuse<Buff>("models");
    ASSERT_TRUE(buff);
    // The two pointers have different types, so the Buff is compared through its base class.
    EXPECT_NE(static_cast<Effect*>(buff.get()), effect.get());
    EXPECT_EQ(manager().FreeCount("models"), 0);
    EXPECT_EQ(effect->disposals, 1);

    auto other = std::make_shared<Effect>();
    manager().Recycle(other, "models");
    EXPECT_EQ(manager().Reuse<Effect>("models"), other);
    EXPECT_TRUE(manager().Reuse<Effect>("unknown"));
}

TEST_F(RecyclableManagerTest, ClearAndClearAllDisposeFreeObjects) {
    auto a = std::make_shared<Effect>(), b = std::make_shared<Effect>();
    auto c = std::make_shared<Buff>();
    auto d = std::make_shared<Effect>();
    manager().Recycle(a);
    manager().Recycle(b);
    manager().Recycle(c);
    manager().Recycle(d, "fx");
    manager().Clear<Buff>();
    // The pool is already empty, so c must not be disposed twice.
    manager().Clear<Buff>();
    EXPECT_EQ(c->disposals, 1);
    manager().Clear("nothing");
    // Disposes what is free in the class pools and in the named one. With c already cleared, each
    // object ends at one disposal, 4 in total.
    manager().Release();
    EXPECT_EQ(a->disposals + b->disposals + c->disposals + d->disposals, 4);
    EXPECT_EQ(manager().FreeCount<Effect>(), 0);
    EXPECT_EQ(manager().FreeCount("fx"), 0);
    auto fresh = manager().Reuse<Effect>();
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, b);
}

class Counter : public Singleton<Counter> {
public:
    static std::atomic<int> constructions;

private:
    // The constructor is private, so the base class needs this to build the one instance.
    friend class Singleton<Counter>;
    Counter() {
        // Stretches the construction, so that the other threads arrive while it is still going on
        // and must wait for it.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ++constructions;
    }
};
std::atomic<int> Counter::constructions{0};

TEST(SingletonTest, OneInstanceMadeOnceEvenUnderConcurrentFirstUse) {
    std::vector<std::thread> threads;
    std::vector<Counter*> seen(8, nullptr);
    // Each thread writes only its own slot, and the slots are read after the joins.
    for (int i = 0; i < 8; ++i) threads.emplace_back([&seen, i] { seen[i] = &Counter::Instance(); });
    for (auto& t : threads) t.join();
    for (auto* p : seen) EXPECT_EQ(p, &Counter::Instance());
    EXPECT_EQ(Counter::constructions.load(), 1);
}

}  // namespace
