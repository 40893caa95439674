/*
 * Checks how EventManager delivers to subscribers: repeated adds, nested triggers, a subscriber
 * that throws and types it does not know. Subscribers add their payload to g_total, so the sum
 * shows how many were reached, and the captured log shows what was refused. The manager's state is
 * static, so the fixture clears it on both sides of each test.
 */
#include "app/EventManager.h"

#include <gtest/gtest.h>

#include "platform/Exception.h"
#include "testsupport/EngineTest.h"

namespace {

using Client::EventManager;
using Client::EventType;

int g_total = 0;

// With retrigger set, it raises the same event from inside its own delivery.
struct Subscriber {
    bool retrigger = false;
    void Add(const std::any& data) {
        g_total += std::any_cast<int>(data);
        if (retrigger) EventManager::Trigger(EventType::Role_LevelUp, data);
    }
};

void AddFree(const std::any& data) { g_total += std::any_cast<int>(data); }

class EventManagerTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        EventManager::ResetForTests();
        g_total = 0;
    }
    void TearDown() override {
        EventManager::ResetForTests();
        EngineTest::TearDown();
    }
    static EventManager::CallBack Of(Subscriber& s) { return EventManager::CallBack::Bind(&s, &Subscriber::Add); }
};

TEST_F(EventManagerTest, ReentrantTriggerIsRefusedOnce) {
    // Only first retriggers. The nested call is refused with one error, and the outer delivery
    // still reaches second: 30 + 30 = 60.
    Subscriber first{true}, second;
    EventManager::Add(EventType::Role_LevelUp, Of(first));
    EventManager::Add(EventType::Role_LevelUp, Of(second));
    EventManager::Trigger(EventType::Role_LevelUp, 30);
    EXPECT_EQ(g_total, 60);
    EXPECT_EQ(log().Messages(), (std::vector<std::string>{"error:event recusive call"}));

    EventManager::Remove(EventType::Role_LevelUp, Of(first));  // a newly made callback
    // 60 + 40 = 100 shows that first is gone and that the type can be triggered again after a
    // refusal.
    EventManager::Trigger(EventType::Role_LevelUp, 40);
    EXPECT_EQ(g_total, 100);
    EventManager::Remove(EventType::Role_LevelUp, Of(second));
    EventManager::Trigger(EventType::Role_LevelUp, 40);
    EXPECT_EQ(g_total, 100);
    EXPECT_EQ(log().Messages().size(), 1u);
}

TEST_F(EventManagerTest, DuplicatesRunTwiceAndUnknownTypesAreIgnored) {
    EventManager::Add(EventType::Role_Exp_Add, &AddFree);
    EventManager::Add(EventType::Role_Exp_Add, &AddFree);
    EventManager::Trigger(EventType::Role_Exp_Add, 100);
    EXPECT_EQ(g_total, 200);
    EventManager::Remove(EventType::Role_Exp_Add, &AddFree);
    EventManager::Remove(EventType::Role_Exp_Add, &AddFree);
    EventManager::Trigger(EventType::Role_Exp_Add, 100);
    EXPECT_EQ(g_total, 200);
    // None of the calls from here on may deliver, throw or log: a delivered 5 would make the total
    // 205.
    EventManager::Add(0, &AddFree);
    EventManager::Add(16, &AddFree);
    EventManager::Trigger(0, 5);
    EventManager::Trigger(16, 5);
    EventManager::Trigger(EventType::Leave_World, 5);
    EventManager::Add(EventType::Leave_World, nullptr);
    EXPECT_EQ(g_total, 200);
    EXPECT_TRUE(log().Messages().empty());
}

TEST_F(EventManagerTest, AFailingSubscriberStopsThatDeliveryOnly) {
    // Kept in a variable, as the same callback is needed for Remove().
    EventManager::CallBack failing([](const std::any&) { throw Platform::InvalidOperationException("bad"); });
    EventManager::Add(EventType::Enter_Room, failing);
    EventManager::Add(EventType::Enter_Room, &AddFree);
    EXPECT_THROW(EventManager::Trigger(EventType::Enter_Room, 1), Platform::InvalidOperationException);
    // AddFree was added after the failing one and is not reached.
    EXPECT_EQ(g_total, 0);
    EventManager::Remove(EventType::Enter_Room, failing);
    EventManager::Trigger(EventType::Enter_Room, 1);
    EXPECT_EQ(g_total, 1) << "the next trigger is delivered normally";
}

TEST_F(EventManagerTest, NestedDeliveryOfAnotherTypeRunsFirst) {
    std::vector<std::string> order;
    // The lambdas hold order by reference and stay in the manager until TearDown(), after order is
    // gone, so nothing may trigger in between.
    EventManager::Add(EventType::Exit_Room, EventManager::CallBack([&](const std::any&) {
        order.push_back("exit");
        EventManager::Trigger(EventType::Complete_Room, 3);
        order.push_back("exit done");
    }));
    EventManager::Add(EventType::Complete_Room, EventManager::CallBack([&](const std::any& d) {
        order.push_back("complete " + std::to_string(std::any_cast<int>(d)));
    }));
    EventManager::Trigger(EventType::Exit_Room, 3);
    EXPECT_EQ(order, (std::vector<std::string>{"exit", "complete 3", "exit done"}));
}

}  // namespace
