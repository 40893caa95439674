#pragma once
// A skill actor whose every answer is set by the test: position, facing, size, camp, type,
// liveness, invisibility, root, attributes and buff ids.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "skills/ISkillActor.h"

namespace CombatTest {

class TestActor : public Client::Skill::ISkillActor {
public:
    struct Options {
        std::int64_t id = 0;
        Client::Skill::CampType camp = Client::Skill::CampType::Self;
        Client::Skill::CharacterType type = Client::Skill::CharacterType::Player;
        float x = 0.0f;
        float y = 0.0f;
        // Degrees about +Y: 90 faces +x, -90 faces -x.
        float yaw = 90.0f;
        float radius = 0.5f;
        float height = 2.0f;
    };

    static std::shared_ptr<TestActor> Make(const Options& o);

    explicit TestActor(const Options& o);

    std::shared_ptr<ISkillActor> GetRootActor() override;
    std::int64_t GetID() override { return id; }
    float GetVariableValue(Client::Skill::AttributeType attrType) override;
    Client::Skill::CampType GetCampType() override { return camp; }
    Platform::Vector3 GetActorPosition() override { return position; }
    Platform::Quaternion GetActorRotation() override { return rotation; }
    float GetActorRadius() override { return radius; }
    float GetActorHeight() override { return height; }
    void OnSkillCast(Client::Skill::SkillBase*) override {}
    Client::Skill::EffectProcessor* GetEffectProcessor() override { return nullptr; }
    void OnReceiveEffect(Client::Skill::Effect*) override {}
    bool IsSkillInvisible() override { return invisible; }
    bool IsActive() override { return active; }
    Client::Skill::BuffProcessor* GetBuffProcessor() override { return nullptr; }
    Client::Skill::StatusProcessor* GetStatusProcessor() override { return nullptr; }
    Client::Skill::CharacterType GetCharacterType() override { return type; }
    const std::vector<int>& GetBuffIDs() override { return buffIDs; }
    void PlayAudio(const std::string& sfxName) override { audio.push_back(sfxName); }

    void SetYaw(float degrees);
    // Makes this actor act on behalf of another (a sub-caster's root).
    void SetRoot(const std::shared_ptr<ISkillActor>& r) {
        root = r;
        hasRoot = true;
    }

    std::int64_t id;
    Client::Skill::CampType camp;
    Client::Skill::CharacterType type;
    Platform::Vector3 position;
    Platform::Quaternion rotation;
    float radius;
    float height;
    bool active = true;
    bool invisible = false;
    // Acts for this actor (a sub-caster's root); itself when unset. A root that is gone answers
    // null, as a handle would.
    std::weak_ptr<ISkillActor> root;
    bool hasRoot = false;
    // Attribute values by number; every read of a number is counted.
    std::array<float, 32> attributes{};
    std::array<int, 32> reads{};
    std::vector<int> buffIDs;
    std::vector<std::string> audio;
};

// A sub-caster-like actor of the root's camp acting on its behalf.
std::shared_ptr<TestActor> MakeChildActor(const std::shared_ptr<TestActor>& root, TestActor::Options o);

}  // namespace CombatTest
