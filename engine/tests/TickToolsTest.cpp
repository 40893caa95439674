/*
 * Drives TickTools and VantorMain with a hand-set clock. A tick records the frame's start time,
 * against which IsTimeout measures a budget, and ticks the attached items in order; VantorMain
 * passes its own Tick on only between Init and Release.
 */
#include "engine/TickTools.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/VantorMain.h"
#include "testsupport/EngineTest.h"

namespace {

using VantorEngine::TickTools;

class TickToolsTest : public TestSupport::EngineTest {};

struct Item : VantorEngine::ITickable {
    std::vector<int>* order;
    int id;
    Item* attachOnTick = nullptr;
    Item(std::vector<int>* o, int i) : order(o), id(i) {}
    void Tick(float) override {
        order->push_back(id);
        if (attachOnTick) TickTools::AttachTick(attachOnTick);
    }
    void Dispose() override {}
};

TEST_F(TickToolsTest, BudgetCountsFromTheFrameStart) {
    clock().Set(100.0);
    EXPECT_FALSE(TickTools::IsTimeout(0.0f)) << "no timeout before the first tick";
    TickTools::Tick(0.016f);
    EXPECT_FALSE(TickTools::IsTimeout(0.1f));
    // 0.05 s into the frame is within the 0.1 s budget; the 0.2 s tried next is past it.
    clock().Set(100.05);
    EXPECT_FALSE(TickTools::IsTimeout(0.1f));
    clock().Set(100.2);
    EXPECT_TRUE(TickTools::IsTimeout(0.1f));
    EXPECT_TRUE(TickTools::IsTimeout(0.1f)) << "stays spent until the next tick";
    TickTools::Tick(0.016f);
    EXPECT_FALSE(TickTools::IsTimeout(0.1f));
}

TEST_F(TickToolsTest, ItemsTickInAttachOrderAndJoinNextFrame) {
    std::vector<int> order;
    Item a(&order, 1), b(&order, 2), late(&order, 3);
    a.attachOnTick = &late;
    TickTools::AttachTick(&a);
    TickTools::AttachTick(nullptr);
    TickTools::AttachTick(&b);
    // a is attached twice and ticks twice, and each tick attaches late, so the next frame's list
    // is 1, 2, 1, 3, 3. Detaching the first a leaves 2, 1, 3, 3.
    TickTools::AttachTick(&a);
    TickTools::Tick(0.1f);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1}));
    order.clear();
    a.attachOnTick = nullptr;
    TickTools::DetachTick(&a);  // the first occurrence only
    TickTools::Tick(0.1f);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3, 3}));
}

TEST_F(TickToolsTest, VantorMainInitOnceAndNothingWhenReleased) {
    auto& root = VantorEngine::VantorMain::Instance();
    int baseUrlCalls = 0, gestureTicks = 0;
    VantorEngine::EngineHooks::InitBaseUrl = [&] { ++baseUrlCalls; };
    VantorEngine::EngineHooks::TickGestures = [&] { ++gestureTicks; };
    root.Release();  // without Init: nothing
    root.Tick(0.1f);
    EXPECT_EQ(gestureTicks, 0);
    root.Init();
    root.Init();
    EXPECT_EQ(baseUrlCalls, 1);
    EXPECT_TRUE(root.IsInited());
    clock().Set(5.0);
    root.Tick(0.1f);
    EXPECT_EQ(gestureTicks, 1);
    EXPECT_FLOAT_EQ(TickTools::FrameStartTime(), 5.0f);
    root.Release();
    EXPECT_FALSE(root.IsInited());
    // The clock moves on so that a tick getting through would change FrameStartTime from 5 to 9.
    clock().Set(9.0);
    root.Tick(0.1f);
    EXPECT_EQ(gestureTicks, 1);
    EXPECT_FLOAT_EQ(TickTools::FrameStartTime(), 5.0f);
    // The hooks outlive this test and capture its local counters by reference, so they are cleared
    // before those go away.
    VantorEngine::EngineHooks::InitBaseUrl = nullptr;
    VantorEngine::EngineHooks::TickGestures = nullptr;
}

}  // namespace
