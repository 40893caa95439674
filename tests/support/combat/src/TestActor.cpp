/*
 * Provides a skill actor whose placement, camp and attributes a test sets directly, and which
 * counts how often each attribute is read.
 */
#include "combattest/TestActor.h"

namespace CombatTest {

std::shared_ptr<TestActor> TestActor::Make(const Options& o) { return std::make_shared<TestActor>(o); }

TestActor::TestActor(const Options& o)
    : id(o.id), camp(o.camp), type(o.type), position(o.x, o.y, 0.0f), radius(o.radius), height(o.height) {
    SetYaw(o.yaw);
}

void TestActor::SetYaw(float degrees) { rotation = Platform::Quaternion::Euler(0.0f, degrees, 0.0f); }

std::shared_ptr<Client::Skill::ISkillActor> TestActor::GetRootActor() {
    // An actor that never had a root is its own root; one whose root is gone returns null, not
    // itself.
    if (!hasRoot) return shared_from_this();
    return root.lock();
}

float TestActor::GetVariableValue(Client::Skill::AttributeType attrType) {
    const int k = static_cast<int>(attrType);
    // An unknown attribute yields -1 and is not counted as a read.
    if (k < 0 || k >= static_cast<int>(attributes.size())) return -1.0f;
    ++reads[k];
    return attributes[k];
}

// The root must not be null. Its camp and type override those in the options.
std::shared_ptr<TestActor> MakeChildActor(const std::shared_ptr<TestActor>& root, TestActor::Options o) {
    o.camp = root->camp;
    o.type = root->type;
    auto child = TestActor::Make(o);
    child->SetRoot(root);
    return child;
}

}  // namespace CombatTest
