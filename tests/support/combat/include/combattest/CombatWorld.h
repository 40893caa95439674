#pragma once
// A fight in a box: every combat counter and scratch reset, the random sources seeded, a fixture
// binary.raw as the static data, combat frames stepped in the game's tick order, and what the
// bus and the log saw recorded.
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "app/EventManager.h"
#include "testsupport/LogCapture.h"

namespace CombatTest {

class CombatWorld {
public:
    // Resets the fight's state and seeds it.
    explicit CombatWorld(int seed = 1);
    ~CombatWorld();
    CombatWorld(const CombatWorld&) = delete;
    CombatWorld& operator=(const CombatWorld&) = delete;

    void Reseed(int seed);
    int Seed() const { return seed_; }

    // The built binary.raw of tests/support/combat/data/<name>.json.
    static std::string FixturePath(const std::string& name);
    // Makes that file the game's static data, with every cache emptied, until the world goes.
    // Throws when the fixture was not built.
    void InstallFixture(const std::string& name);
    // The same for any built binary.raw, such as the demo content's.
    void InstallStaticData(const std::string& path);

    // One combat frame (frames count from 1): characters, then sub-casters, then buff dummy
    // actors, as the game's tick runs them.
    void Step(float deltaTime);
    void Step(float deltaTime, int frames);
    int Frame() const { return frame_; }
    float Time() const { return time_; }

    struct BusEvent {
        Client::EventType type;
        std::any payload;
        int frame;  // the frame being stepped, 0 before the first
    };
    // The combat events raised on the bus since the world was made (or cleared).
    const std::vector<BusEvent>& Events() const { return events_; }
    std::vector<BusEvent> Events(Client::EventType type) const;
    size_t Count(Client::EventType type) const;
    void ClearEvents() { events_.clear(); }

    // Everything logged since the world was made.
    TestSupport::LogCapture& Log() { return log_; }

private:
    void Subscribe();
    void Unsubscribe();
    int seed_;
    int frame_ = 0;
    float time_ = 0.0f;
    bool fixtureInstalled_ = false;
    std::function<std::string(const std::string&)> previousFullPath_;
    std::vector<BusEvent> events_;
    std::vector<std::pair<Client::EventType, Client::EventManager::CallBack>> handlers_;
    TestSupport::LogCapture log_;
};

}  // namespace CombatTest
