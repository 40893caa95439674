/*
 * Checks that disposal runs the release hook once until a reset, and that reference counting is
 * kept apart from disposal. A small subclass counts the calls of its hook and can be told to throw
 * from it.
 */
#include "engine/Disposable.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

using namespace VantorEngine;

class Counted : public ReferenceCounter {
public:
    int disposals = 0;
    bool fail = false;

protected:
    void _DoDispose(bool isManualDisposing) override {
        EXPECT_FALSE(isManualDisposing);
        ++disposals;
        // Thrown after the count goes up, so a failing release is still counted.
        if (fail) throw std::runtime_error("release failed");
    }
};

TEST(DisposableTest, DisposesOnceUntilReset) {
    Counted c;
    c.Dispose();
    c.Dispose();
    EXPECT_EQ(c.disposals, 1);
    EXPECT_TRUE(c.IsDisposed());
    c.Reset();
    EXPECT_FALSE(c.IsDisposed());
    c.Dispose();
    EXPECT_EQ(c.disposals, 2);
}

TEST(DisposableTest, FailingReleaseStillCountsAsDisposed) {
    Counted c;
    c.fail = true;
    EXPECT_THROW(c.Dispose(), std::runtime_error);
    EXPECT_TRUE(c.IsDisposed());
    // The object was marked as disposed although its release threw, so this call does not retry
    // the release.
    c.Dispose();
    EXPECT_EQ(c.disposals, 1);
}

TEST(DisposableTest, ReferenceCountHasNoFloorAndDisposesNothing) {
    Counted c;
    EXPECT_EQ(c.GetReferenceCount(), 0);
    EXPECT_TRUE(c.IsDisposable());
    c.AddReference();
    c.AddReference();
    c.RemoveReference();
    EXPECT_EQ(c.GetReferenceCount(), 1);
    EXPECT_FALSE(c.IsDisposable());
    c.RemoveReference();
    c.RemoveReference();
    EXPECT_EQ(c.GetReferenceCount(), -1);
    // Disposable means a count of exactly 0: both 1 and -1 give false.
    EXPECT_FALSE(c.IsDisposable());
    EXPECT_EQ(c.disposals, 0);
}

TEST(DisposableTest, DisposeExIsNullSafe) {
    IDisposableExtension::DisposeEx(static_cast<Platform::IDisposable*>(nullptr));
    IDisposableExtension::DisposeEx(std::shared_ptr<Counted>());
    auto c = std::make_shared<Counted>();
    IDisposableExtension::DisposeEx(c);
    Platform::IDisposable* asInterface = c.get();
    // The same object reached through its interface is already disposed, so the count stays at 1.
    IDisposableExtension::DisposeEx(asInterface);
    EXPECT_EQ(c->disposals, 1);
}

}  // namespace
