/*
 * Gives a combat test its own world. Construction resets the combat state, seeds the random source
 * and subscribes to a fixed set of events; destruction unsubscribes, puts back a replaced path
 * hook and resets again. Static data comes from a fixture file, reached by swapping the global
 * GetFullPath hook and then emptying the caches. The managers, the hook and the random source are
 * process-wide, so two worlds alive at once would share them.
 */
#include "combattest/CombatWorld.h"

#include <filesystem>

#include "characters/CharacterManager.h"
#include "characters/CombatRandom.h"
#include "characters/CombatReset.h"
#include "platform/Exception.h"
#include "platform/PlayerPrefs.h"
#include "skills/ActorManagers.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/Constant.h"
#include "staticdata/Facade.h"
#include "staticdata/StaticDataHooks.h"
#include "staticdata/StaticDataInterface.h"

namespace CombatTest {

namespace {

// Events outside this list are never recorded, so Events and Count report nothing for them even
// when they were triggered.
constexpr Client::EventType kCombatEvents[] = {
    Client::EventType::Character_Dead,
    Client::EventType::Character_DamageQTE,
    Client::EventType::Character_AddBuff,
    Client::EventType::Character_Revive,
};

// Needed on both sides of a hook change: data loaded through one path could otherwise still be
// served after the hook points to another.
void EmptyStaticDataCaches() {
    StaticData::ConfigManager::Instance().ResetForTests();
    StaticData::TemplateManager::Instance().ResetForTests();
    StaticData::StaticDataInterface::ResetForTests();
    StaticData::Facade::Instance().ResetForTests();
}

}  // namespace

CombatWorld::CombatWorld(int seed) : seed_(seed) {
    Client::CombatReset();
    Client::CombatRandom::Seed(seed);
    Subscribe();
}

CombatWorld::~CombatWorld() {
    // The handlers capture `this`, so they must be gone before events_ is destroyed.
    Unsubscribe();
    if (fixtureInstalled_) {
        StaticData::StaticDataHooks::GetFullPath = previousFullPath_;
        EmptyStaticDataCaches();
    }
    Client::CombatReset();
}

void CombatWorld::Reseed(int seed) {
    seed_ = seed;
    Client::CombatRandom::Seed(seed);
}

std::string CombatWorld::FixturePath(const std::string& name) {
    return std::string(VANTOR_COMBAT_FIXTURE_DIR) + "/" + name + "/" + StaticData::Constant::BinaryFileName;
}

void CombatWorld::InstallFixture(const std::string& name) { InstallStaticData(FixturePath(name)); }

void CombatWorld::InstallStaticData(const std::string& path) {
    // Checked before anything changes, so a missing file leaves the hook, the caches and
    // fixtureInstalled_ as they were.
    if (!std::filesystem::is_regular_file(path)) {
        throw Platform::FileNotFoundException("static data not built: " + path);
    }
    const std::string logical = std::string(StaticData::Constant::BinaryFolder) + StaticData::Constant::BinaryFileName;
    // Only the first install saves the hook. At a second one GetFullPath already holds this
    // world's lambda, and saving that would lose the hook to restore.
    if (!fixtureInstalled_) previousFullPath_ = StaticData::StaticDataHooks::GetFullPath;
    StaticData::StaticDataHooks::GetFullPath = [path, logical](const std::string& p) {
        return p == logical ? path : std::string();
    };
    // Desktop runs read the debug copy unless told to read the binary file.
    Platform::PlayerPrefs::SetInt(StaticData::Constant::UseXmlKey, 1);
    EmptyStaticDataCaches();
    fixtureInstalled_ = true;
}

void CombatWorld::Step(float deltaTime) {
    ++frame_;
    time_ += deltaTime;
    Client::Character::CharacterManager::Instance().Tick(deltaTime);
    Client::Skill::SubCasterManager::Instance().Tick(deltaTime);
    Client::Skill::BuffDummyActorManager::Instance().Tick(deltaTime);
}

// deltaTime is the length of one frame, not the total: Step(0.25f, 2) adds 0.5 to the time and 2
// to the frame count. A count of zero or less does nothing.
void CombatWorld::Step(float deltaTime, int frames) {
    for (int i = 0; i < frames; ++i) Step(deltaTime);
}

std::vector<CombatWorld::BusEvent> CombatWorld::Events(Client::EventType type) const {
    std::vector<BusEvent> out;
    for (const auto& e : events_) {
        if (e.type == type) out.push_back(e);
    }
    return out;
}

size_t CombatWorld::Count(Client::EventType type) const {
    size_t n = 0;
    for (const auto& e : events_) n += e.type == type ? 1 : 0;
    return n;
}

void CombatWorld::Subscribe() {
    for (Client::EventType type : kCombatEvents) {
        // frame_ is read when the event fires. Step raises it before ticking, so an event from the
        // first tick is recorded with frame 1.
        Client::EventManager::CallBack cb([this, type](const std::any& payload) {
            events_.push_back({type, payload, frame_});
        });
        Client::EventManager::Add(type, cb);
        handlers_.emplace_back(type, cb);
    }
}

void CombatWorld::Unsubscribe() {
    for (auto& [type, cb] : handlers_) Client::EventManager::Remove(type, cb);
    handlers_.clear();
}

}  // namespace CombatTest
