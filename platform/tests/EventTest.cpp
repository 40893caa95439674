/*
 * Checks when delegates compare equal and how events build on that to add, remove and raise
 * handlers. Each handler appends its tag and argument to one list, so the comparisons show order
 * and repetition alike. Free functions reach that list through a global pointer the fixture sets
 * for each test, while listeners carry their own.
 */
#include "platform/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Null outside a running test, so FreeA and FreeB may only be called between SetUp and TearDown.
std::vector<std::string>* g_calls = nullptr;
void FreeA(int v) { g_calls->push_back("A" + std::to_string(v)); }
void FreeB(int v) { g_calls->push_back("B" + std::to_string(v)); }

struct Listener {
    std::vector<std::string>* calls;
    std::string name;
    void On(int v) { calls->push_back(name + std::to_string(v)); }
};

class EventTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls = &calls; }
    void TearDown() override { g_calls = nullptr; }
    std::vector<std::string> calls;
};

TEST_F(EventTest, DelegateIdentity) {
    using D = Platform::Delegate<void(int)>;
    Listener a{&calls, "a"}, b{&calls, "b"};
    EXPECT_EQ(D(&FreeA), D(&FreeA));
    EXPECT_NE(D(&FreeA), D(&FreeB));
    // A bound delegate is identified by object and method together; the same method on another
    // object differs.
    EXPECT_EQ(D::Bind(&a, &Listener::On), D::Bind(&a, &Listener::On));
    EXPECT_NE(D::Bind(&a, &Listener::On), D::Bind(&b, &Listener::On));
    // Captureless lambdas decay to functions and compare like them; capturing ones are unique.
    auto plain = [](int) {};
    EXPECT_EQ(D(+plain), D(+plain));
    int hits = 0;
    auto capturing = [&hits](int) { ++hits; };
    // Wrapping one capturing lambda twice gives two identities, whereas copying a delegate keeps
    // its identity.
    D l1(capturing), l2(capturing);
    EXPECT_NE(l1, l2);
    D copy = l1;
    EXPECT_EQ(copy, l1);
    EXPECT_EQ(D(), D(nullptr));
}

TEST_F(EventTest, DuplicatesAndRemoveLastEqual) {
    Platform::Event<int> e;
    Listener a{&calls, "a"};
    e += &FreeA;
    e += Platform::Delegate<void(int)>::Bind(&a, &Listener::On);
    e += &FreeA;
    e.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"A1", "a1", "A1"}));
    calls.clear();
    // The list A, a, A becomes A, a. Removing the first match instead would give "a2", "A2".
    e -= &FreeA;  // the last FreeA goes
    e.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"A2", "a2"}));
    EXPECT_FALSE(e.Remove(&FreeB));
}

TEST_F(EventTest, RaiseRunsOverASnapshot) {
    Platform::Event<int> e;
    // Declared before it is assigned so that the lambda can capture it by reference and
    // unsubscribe itself later.
    Platform::Delegate<void(int)> self;
    self = Platform::Delegate<void(int)>([&](int v) {
        calls.push_back("self" + std::to_string(v));
        e -= self;       // removing itself does not skip the next handler
        e += &FreeB;     // added handlers run from the next raise
    });
    e += self;
    e += &FreeA;
    // This raise walks the list as it stood, self then FreeA; afterwards the event holds FreeA
    // then FreeB.
    e.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"self1", "A1"}));
    calls.clear();
    e.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"A2", "B2"}));
}

}  // namespace
