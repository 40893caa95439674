#pragma once
// An actor held by its id and looked up on every use, so a holder never keeps a gone actor: the
// id's type byte names the registry to ask, and an actor no registry knows resolves to null.
#include <cstdint>
#include <memory>

namespace Client::Skill {

class ISkillActor;

class SkillActorWrapper {
public:
    // The live actor of the id from the registry of its type; null for no id, an unknown type or
    // an id the registry does not hold.
    static std::shared_ptr<ISkillActor> GetSkillActor(std::int64_t actorID);

    // The actor's id, or -1 for none.
    void Reset(ISkillActor* actor);
    void Reset(const std::shared_ptr<ISkillActor>& actor) { Reset(actor.get()); }
    void Reset(std::int64_t actorID) { SkillActorID = actorID; }
    void Clear() { SkillActorID = -1; }
    std::shared_ptr<ISkillActor> SkillActor() const { return GetSkillActor(SkillActorID); }

    // 0 until set, which names no actor; -1 for none.
    std::int64_t SkillActorID = 0;
};

}  // namespace Client::Skill
