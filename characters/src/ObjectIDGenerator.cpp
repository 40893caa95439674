/*
 * Builds 64-bit ids from the object type in the high bits and a per-type counter in the low
 * BIT_NUM_ID bits. GetTypeByID reverses this with a shift.
 */
#include "characters/ObjectIDGenerator.h"

#include "characters/CharacterMessages.h"
#include "engine/Console.h"

namespace Client {

namespace {

constexpr int kTypeCount = static_cast<int>(ObjectIDGenerator::ObjectType::ObjectType_Max);

std::int64_t* Generators() {
    static std::int64_t generators[kTypeCount] = {};
    return generators;
}

}  // namespace

std::int64_t ObjectIDGenerator::GenerateID(ObjectType type) {
    const int t = static_cast<int>(type);
    // The unsigned cast turns a negative type into a huge number, so one comparison rejects both
    // ends.
    if (static_cast<std::uint32_t>(t) > static_cast<std::uint64_t>(TYPE_MAX) || t >= kTypeCount) {
        VantorEngine::Console::Log(Character::Messages::GenerateIdFailed, t);
        return -1;
    }
    std::int64_t& counter = Generators()[t];
    // After ID_MAX the counter restarts at 1, so ids can repeat but the low part is never 0.
    if (counter >= ID_MAX) counter = 0;
    ++counter;
    return (static_cast<std::int64_t>(t) << BIT_NUM_ID) | counter;
}

// ID_MAX tries cover one full cycle; -1 means none was free.
std::int64_t ObjectIDGenerator::GenerateUnusedID(ObjectType type, const std::function<bool(std::int64_t)>& isRegistered) {
    for (std::int64_t tries = 0; tries < ID_MAX; ++tries) {
        const std::int64_t id = GenerateID(type);
        if (id < 0 || !isRegistered || !isRegistered(id)) return id;
    }
    return -1;
}

ObjectIDGenerator::ObjectType ObjectIDGenerator::GetTypeByID(std::int64_t objectID) {
    if (objectID <= 0) return ObjectType::ObjectType_Invalid;
    return static_cast<ObjectType>(objectID >> BIT_NUM_ID);
}

void ObjectIDGenerator::ResetForTests() {
    for (int t = 0; t < kTypeCount; ++t) Generators()[t] = 0;
}

}  // namespace Client
