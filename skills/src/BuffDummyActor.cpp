/*
 * Provides a light actor that stands in for a buff's source, and the manager that hands such
 * actors out and takes them back. Camp, character type and attributes are taken when it is cloned,
 * while position, rotation and radius are asked of the owner at each call. Disposal has two
 * stages: Finish marks and empties the dummy, and the manager's next Tick removes it from the map
 * and returns it to the pool.
 */
#include "skills/BuffDummyActor.h"

#include <algorithm>

#include "characters/ObjectIDGenerator.h"
#include "platform/Exception.h"

namespace Client::Skill {

// The owner may have gone while the buff still runs, and the zero vector is the answer then.
// Rotation and radius fall back in the same way.
Platform::Vector3 BuffDummyActor::GetActorPosition() {
    auto owner = _ownerActor.SkillActor();
    return owner ? owner->GetActorPosition() : Platform::Vector3{};
}

Platform::Quaternion BuffDummyActor::GetActorRotation() {
    auto owner = _ownerActor.SkillActor();
    return owner ? owner->GetActorRotation() : Platform::Quaternion::identity();
}

float BuffDummyActor::GetActorRadius() {
    auto owner = _ownerActor.SkillActor();
    return owner ? owner->GetActorRadius() : 0.0f;
}

void BuffDummyActor::PlayAudio(const std::string&) {
    throw Platform::NotImplementedException("a buff dummy actor plays no sound");
}

void BuffDummyActor::_CloneFrom(ISkillActor* skillActor) {
    // With no source the fields stay as they are, so the dummy resolves to no owner.
    if (!skillActor) return;
    _campType = skillActor->GetCampType();
    _characterType = skillActor->GetCharacterType();
    _attrCache.Cache(skillActor);
    _ownerActor.Reset(skillActor);
    _ownerRootActor.Reset(skillActor->GetRootActor());
}

void BuffDummyActor::Finish() {
    if (IsDead) return;
    // Set before Destroy, so a Finish called again on the way returns at once.
    IsDead = true;
    Destroy();
}

void BuffDummyActor::Destroy() {
    // Lets the clean-up and the report to the manager happen once per disposal.
    if (IsDisposed) return;
    _campType = CampType::Self;
    _characterType = CharacterType::None;
    _attrCache.Clear();
    _ownerActor.Clear();
    _ownerRootActor.Clear();
    IsDisposed = true;
    BuffDummyActorManager::Instance()._OnDisposed(*this);
}

// The manager.
std::shared_ptr<BuffDummyActor> BuffDummyActorManager::Spawn() {
    auto dummy = _pool.Use();
    // A candidate ID is checked against the map, which still holds dummies waiting for removal, so
    // their IDs aren't given out early.
    dummy->ID = ObjectIDGenerator::GenerateUnusedID(ObjectIDGenerator::ObjectType::BuffDummyActor,
                                                    [this](std::int64_t id) { return _buffDummyActorMap.ContainsKey(id); });
    dummy->Init();
    _buffDummyActorMap.Set(dummy->ID, dummy);
    return dummy;
}

std::shared_ptr<BuffDummyActor> BuffDummyActorManager::GetBuffDummyActor(std::int64_t actorID) {
    auto* found = _buffDummyActorMap.Find(actorID);
    return found ? *found : nullptr;
}

void BuffDummyActorManager::Tick(float) {
    _needRemoveList.clear();
    // The mapped disposed dummies, in the table's walk order, without walking the whole table.
    _dueBySlot.clear();
    for (const auto& [id, address] : _disposedSinceTick) {
        const int slot = _buffDummyActorMap.SlotOf(id);
        if (slot < 0) continue;
        const auto& dummy = *_buffDummyActorMap.Find(id);
        // The ID alone isn't enough, as it may belong to another dummy by now; the address must
        // match too, and it is compared without being dereferenced.
        if (dummy.get() == address && dummy->IsDisposed) _dueBySlot.emplace_back(slot, dummy);
    }
    _disposedSinceTick.clear();
    std::sort(_dueBySlot.begin(), _dueBySlot.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < _dueBySlot.size(); ++i) {
        // A dummy reported twice appears twice with the same slot. Sorted slots 3, 3, 7 yield two
        // removals, so nothing enters the pool twice.
        if (i == 0 || _dueBySlot[i].first != _dueBySlot[i - 1].first) _needRemoveList.push_back(_dueBySlot[i].second);
    }
    _dueBySlot.clear();
    for (const auto& dummy : _needRemoveList) _Recycle(dummy);
    _needRemoveList.clear();
}

void BuffDummyActorManager::_Recycle(const std::shared_ptr<BuffDummyActor>& actor) {
    if (!actor) return;
    // Unmapped before pooling, so a lookup can't find a dummy that is ready for reuse. The
    // argument refers to the caller's list, so removing the map entry doesn't end it.
    _buffDummyActorMap.Remove(actor->ID);
    _pool.Recycle(actor);
}

void BuffDummyActorManager::ResetForTests() {
    _buffDummyActorMap.Clear();
    _needRemoveList.clear();
    _disposedSinceTick.clear();
    _pool.Destroy();
}

}  // namespace Client::Skill
