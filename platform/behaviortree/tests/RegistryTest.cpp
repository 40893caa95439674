/*
 * Checks the registry that maps agent classes, their methods, properties and enums to what trees
 * can name, together with the seedable random source of the workspace. The fixture supplies a
 * registered set of test classes, and tests add to it or reset it. Because the registry is a
 * singleton, the pointers and numbers taken from it are compared before and after such changes.
 */
#include "BtTestSupport.h"

namespace BtTest {
namespace {

class Registration : public BtFixture {};

TEST_F(Registration, ClassesAreListedInOrderWithStableIdsAndSignatures) {
    Registry& r = Registry::Instance();
    auto classes = r.Classes();
    ASSERT_EQ(classes.size(), 4u);
    EXPECT_EQ(classes[0]->Name(), "Agent");
    EXPECT_EQ(classes[1]->Name(), "RoomAgent");
    EXPECT_EQ(classes[2]->Name(), "ChildRoomAgent");
    EXPECT_EQ(classes[2]->Base(), classes[1]);
    // Two levels up, from ChildRoomAgent over RoomAgent to Agent, so IsA has to follow the chain
    // and not just look at the direct base.
    EXPECT_TRUE(classes[2]->IsA(classes[0]));
    EXPECT_FALSE(classes[1]->IsA(classes[2]));
    EXPECT_NE(classes[1]->Id(), classes[2]->Id());

    // Kept as plain numbers, so they can be compared after the registry has changed.
    const uint32_t total = r.TotalSignature();
    const uint32_t room = classes[1]->Signature();
    const uint32_t id = classes[1]->Id();
    // Registering the same again changes nothing; a new member changes the signatures.
    RegisterTestClasses();
    EXPECT_EQ(r.TotalSignature(), total);
    // Registers an existing method under a new name, which is enough to alter the class signature
    // and the total. The id must stay the same, since it doesn't depend on the members.
    r.Class<RoomAgent>("RoomAgent").Method("Extra", &RoomAgent::Act);
    EXPECT_NE(classes[1]->Signature(), room);
    EXPECT_NE(r.TotalSignature(), total);
    EXPECT_EQ(classes[1]->Id(), id);

    // After a reset the same registration gives the same numbers.
    r.ResetForTests();
    RegisterTestClasses();
    // Equals the first total and not the later one, because the reset also dropped the extra
    // method.
    EXPECT_EQ(r.TotalSignature(), total);
}

TEST_F(Registration, MembersResolveThroughBases) {
    const ClassInfo* child = Registry::Instance().FindClass("ChildRoomAgent");
    ASSERT_NE(child, nullptr);
    // Lookup by C++ type and lookup by name must lead to the same object.
    EXPECT_EQ(Registry::Instance().FindClass(typeid(ChildRoomAgent)), child);
    EXPECT_NE(child->FindProperty("BeatCount"), nullptr);
    EXPECT_NE(child->FindMethod("Extra"), nullptr);
    EXPECT_NE(child->FindMethod("FireEvent"), nullptr);  // the runtime's own
    EXPECT_EQ(child->FindMethod("Nope"), nullptr);

    ChildRoomAgent agent;
    EXPECT_EQ(agent.Meta(), child);
    const PropertyInfo* beat = child->FindProperty("BeatCount");
    // The property was found through the derived class but lives in the base, so the setter has to
    // reach the base part of the agent.
    beat->set(agent, Value::Int(5));
    EXPECT_EQ(agent.BeatCount, 5);
    EXPECT_EQ(beat->get(agent).i, 5);
    const MethodInfo* half = child->FindMethod("Half");
    Value arg = Value::Float(3);
    // Arguments are passed as a pointer to the first Value, here a single one: half of 3 is 1.5.
    EXPECT_FLOAT_EQ(half->invoke(agent, &arg).f, 1.5f);
}

TEST_F(Registration, ClassesMayGrowAfterTreesAreBound) {
    WriteTree("t", Tree("RoomAgent", ActionXml(1, R"(Self.RoomAgent::Mark("still"))")));
    RoomAgent agent;
    ASSERT_TRUE(agent.SetCurrentTree("t"));
    auto cls = Registry::Instance().Class<RoomAgent>("RoomAgent");
    // Fifty additions force the method storage to grow after the tree was bound. The step below
    // proves that the bound call still reaches Mark.
    for (int i = 0; i < 50; ++i) cls.Method("More" + std::to_string(i), &RoomAgent::Act);
    EXPECT_EQ(agent.Step(), Status::Success);
    EXPECT_EQ(agent.calls, (std::vector<std::string>{"still"}));
}

TEST_F(Registration, EnumsNameTheirValues) {
    Registry& r = Registry::Instance();
    EXPECT_EQ(r.EnumName(JudgeType::GoodPlus), "GoodPlus");
    // A number without a registered name comes back as its digits instead of failing.
    EXPECT_EQ(r.EnumName(static_cast<JudgeType>(42)), "42");
    int32_t v = 0;
    ASSERT_TRUE(r.FindEnum("JudgeType")->Find("Pass", v));
    EXPECT_EQ(v, 5);
    EXPECT_EQ(detail::ToValue(JudgeType::Perfect).ToText(), "Perfect");
}

TEST_F(Registration, InconsistentRegistrationsAreRefused) {
    Registry& r = Registry::Instance();
    // The first refusal is for a name that belongs to another type, the next for a type that
    // already has another name.
    EXPECT_THROW(r.Class<MonsterAgent>("RoomAgent"), Platform::ArgumentException);
    EXPECT_THROW(r.Class<RoomAgent>("OtherName"), Platform::ArgumentException);
    r.ResetForTests();
    // After the reset RoomAgent is unknown, so a class can't name it as its base: bases have to be
    // registered first.
    EXPECT_THROW((r.Class<ChildRoomAgent, RoomAgent>("ChildRoomAgent")), Platform::ArgumentException);
}

}  // namespace
}  // namespace BtTest

namespace BtTest {
namespace {

TEST_F(Registration, TheRandomSourceIsSeedable) {
    Workspace& ws = Workspace::Instance();
    auto draw = [&] {
        std::vector<int32_t> v;
        for (int i = 0; i < 20; ++i) v.push_back(ws.GetRandom().Range(0, 1000));
        return v;
    };
    ws.SetRandomSeed(99);
    auto first = draw();
    ws.SetRandomSeed(99);
    EXPECT_EQ(draw(), first);
    ws.SetRandomSeed(100);
    EXPECT_NE(draw(), first);
    // The upper bound is excluded: 0 can be drawn, 1000 can't. An empty range, as in the line
    // below, returns its lower bound.
    for (int32_t x : first) EXPECT_TRUE(x >= 0 && x < 1000) << x;
    EXPECT_EQ(ws.GetRandom().Range(5, 5), 5);
}

}  // namespace
}  // namespace BtTest
