// The demo's battle room in the running game, from the launcher's road to the settlement: the
// room's tree sends its groups on its beats, the monsters walk to the hero on the beat and bite
// when beside it, all die, the reward is picked up, the exit taken and the settlement told; and
// the runner's settlement follows the seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "DemoGameTest.h"
#include "app/lua/LuaManager.h"
#include "RunnerProcess.h"
#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "characters/Monster.h"
#include "characters/MonsterManager.h"
#include "encounters/stage/AIInterface.h"
#include "platform/Application.h"

namespace {

namespace fs = std::filesystem;

constexpr int kHp = 2;  // the hit-point attribute
constexpr float kCell = 2.0f;
constexpr const char* kEntered = "Lua: [demo] entered room 101 of stage 1 with ";
constexpr const char* kSettlement = "Lua: [demo] settlement room=101 ";
constexpr const char* kLeft = "Lua: [demo] battle save sent on leaving room 101";

struct Seen {
    int group = 0;
    float x = 0;
    float hp = 0;
    bool dead = false;
};
// What the room holds at one moment: the hero's hit points and x, and each monster by id.
struct Snapshot {
    int beat = 0;
    float heroHp = 0;
    float heroX = 0;
    std::map<int64_t, Seen> monsters;
};

class DemoBattleRunTest : public DemoGame::GameTest {
protected:
    static Snapshot Take() {
        Snapshot s;
        s.beat = Client::AIInterface::BeatCount;
        if (const auto& hero = Client::Character::CharacterManager::Instance().Role()) {
            s.heroHp = hero->GetVariableValue(kHp);
            s.heroX = hero->GetPosition().x;
        }
        for (const auto& m : Client::Character::MonsterManager::Instance().GetAllInstanceMonster()) {
            if (!m || !m->Character) continue;
            const auto& c = m->Character;
            s.monsters[c->GetID()] = {m->GroupId, c->GetPosition().x, c->GetVariableValue(kHp), c->IsDead()};
        }
        return s;
    }
    // The first line holding `text`, or "".
    std::string Line(const std::string& text) {
        for (const auto& l : log().Messages())
            if (l.find(text) != std::string::npos) return l;
        return {};
    }
};

TEST_F(DemoBattleRunTest, TheRoomsGroupsComeOnTheirBeatsWalkBiteDieAndTheHeroLeavesWithTheReward) {
    ASSERT_TRUE(RunToGame());
    // Each beat's judgement, as the demo's beat clock tells its rooms.
    auto& lua = *Client::LuaManager::Instance().State();
    // The beats count anew in the next room, so only this room's are kept.
    lua.DoString("judged, inRoom = {}, true "
                 "require('BeatClock').Subscribe(function(beat, judge) if inRoom then judged[beat] = judge end end)");

    // Per frame once the room is entered; `ends` holds the room as each beat ends (the frame
    // before the next beat comes in), so a step started on a beat has arrived.
    std::vector<Snapshot> ends;
    std::map<int, int> groupFirstBeat;
    std::map<int, int> groupFirstFrame;
    int group101DeadFrame = -1;
    float entryHp = -1;
    Snapshot last;
    float finalHp = -1;
    bool fighting = false;
    // The room is watched until it is left; the road's later rooms come before the settlement.
    for (int frame = 0; frame < 7200 && Line(kSettlement).empty(); ++frame) {
        ASSERT_TRUE(road->Frame(*loop)) << "the demo quit before its settlement";
        if (finalHp >= 0) continue;
        if (!Line(kLeft).empty()) {
            lua.DoString("inRoom = false");
            finalHp = Take().heroHp;
            EXPECT_TRUE(Client::Character::MonsterManager::Instance().GetAllMonster().empty());
            continue;
        }
        if (!fighting) {
            if (Line(kEntered).empty()) continue;
            fighting = true;
            entryHp = Take().heroHp;
            last = Take();
            continue;
        }
        const Snapshot now = Take();
        if (now.beat != last.beat) ends.push_back(last);
        for (const auto& [id, m] : now.monsters) {
            if (!groupFirstBeat.count(m.group)) {
                groupFirstBeat[m.group] = now.beat;
                groupFirstFrame[m.group] = frame;
            }
        }
        if (group101DeadFrame < 0 && groupFirstFrame.count(101) &&
            Client::Character::MonsterManager::Instance().IsMonsterGroupDead(101)) {
            group101DeadFrame = frame;
        }
        last = now;
    }
    const std::string settlement = Line(kSettlement);
    ASSERT_FALSE(settlement.empty()) << "no settlement within the budget";
    ASSERT_GT(entryHp, 0);

    // The room's tree: the first group on beat 4, the second as soon as the first is dead.
    EXPECT_EQ(groupFirstBeat[101], 4);
    ASSERT_TRUE(groupFirstFrame.count(102)) << "the second group never came";
    EXPECT_GE(groupFirstFrame[102], group101DeadFrame);
    EXPECT_LE(groupFirstFrame[102] - group101DeadFrame, 1) << "the second group waited";

    // Every monster steps at most one cell a beat, only towards the hero and never onto it;
    // the hero loses hit points only on a beat that began with a live monster beside it.
    std::map<int64_t, int> steps;
    std::set<int64_t> seen;
    for (size_t i = 1; i < ends.size(); ++i) {
        const Snapshot& before = ends[i - 1];
        const Snapshot& after = ends[i];
        bool beside = false;
        for (const auto& [id, m] : before.monsters) {
            if (!m.dead && std::fabs(m.x - before.heroX) <= kCell + 0.001f) beside = true;
            const auto next = after.monsters.find(id);
            if (m.dead || next == after.monsters.end()) continue;
            const float dx = next->second.x - m.x;
            const float towards = m.x > before.heroX ? -kCell : kCell;
            EXPECT_TRUE(std::fabs(dx) < 0.01f || std::fabs(dx - towards) < 0.01f)
                << "monster " << id << " went from " << m.x << " to " << next->second.x << " on beat " << after.beat;
            EXPECT_GE(std::fabs(next->second.x - after.heroX), kCell - 0.01f) << "monster " << id << " on the hero";
            if (std::fabs(dx) >= 0.01f) ++steps[id];
        }
        for (const auto& [id, m] : after.monsters) seen.insert(id);
        if (after.heroHp < before.heroHp) {
            EXPECT_TRUE(beside) << "the hero lost " << before.heroHp - after.heroHp << " on beat " << after.beat
                                << " with no monster beside it";
        }
    }
    ASSERT_EQ(seen.size(), 3u);
    for (int64_t id : seen) EXPECT_GT(steps[id], 0) << "monster " << id << " never walked";

    // The hero strikes on the judged hits only, a Perfect one harder: what the monsters lose on a
    // beat that began with one of them in the strike's reach (the hero faces right) and killed none.
    constexpr float kReach = 4.0f;
    std::vector<float> perfect, good;
    for (size_t i = 1; i < ends.size(); ++i) {
        const Snapshot& before = ends[i - 1];
        const Snapshot& after = ends[i];
        const int judge = lua.DoString<int>("return judged[" + std::to_string(after.beat) + "] or -1");
        ASSERT_GE(judge, 1) << "no judgement for beat " << after.beat;
        float lost = 0;
        int inReach = 0;
        bool died = false;
        for (const auto& [id, m] : before.monsters) {
            if (m.dead) continue;
            const float ahead = m.x - before.heroX;
            if (ahead > 0 && ahead <= kReach + 0.01f) ++inReach;
            const auto next = after.monsters.find(id);
            const float hpAfter = next == after.monsters.end() ? 0.0f : next->second.hp;
            lost += m.hp - hpAfter;
            died = died || hpAfter <= 0;
        }
        if (judge == 1) {
            EXPECT_EQ(lost, 0.0f) << "a strike on the missed beat " << after.beat;
        } else if (inReach == 1 && !died) {
            EXPECT_GT(lost, 0.0f) << "no strike landed on the hit beat " << after.beat;
            (judge == 3 ? perfect : good).push_back(lost);
        }
    }
    ASSERT_FALSE(perfect.empty());
    ASSERT_FALSE(good.empty());
    EXPECT_GT(*std::min_element(perfect.begin(), perfect.end()), *std::max_element(good.begin(), good.end()));

    // All died, the hero's loss is the counted damage, the reward was picked up and the exit taken.
    ASSERT_GE(finalHp, 0) << "the room was never left";
    EXPECT_LT(finalHp, entryHp) << "no monster ever bit";
    std::smatch m;
    ASSERT_TRUE(std::regex_search(settlement, m,
                                  std::regex("settlement room=101 seed=1 beats=(\\d+) perfect=(\\d+) good=(\\d+) miss=(\\d+) "
                                             "killed=3 damage=(\\S+) drops=2 exit=2$")))
        << settlement;
    EXPECT_EQ(std::stoi(m[1]), std::stoi(m[2]) + std::stoi(m[3]) + std::stoi(m[4]));
    // What the passives healed is told apart; the counted damage is all that the bites took.
    std::smatch heal;
    const std::string healed = Line("Lua: [demo] room 101: the hero's passives healed ");
    ASSERT_TRUE(std::regex_search(healed, heal, std::regex("healed (\\S+) HP$"))) << healed;
    EXPECT_GT(std::stod(heal[1]), 0.0) << "the combo passive never healed";
    EXPECT_EQ(std::stod(m[5]), static_cast<double>(entryHp - finalHp) + std::stod(heal[1]));
    // The strike's jump, the passives' triggers, the finisher's buff and its status decided by their
    // expressions, each told once.
    for (const char* decided :
         {"jump of skill 7101: false", "jump of skill 7101: true", "before-hurt of passive 7101: true",
          "combo of passive 7102: true", "heal of passive 7103: true", "damage of passive 7104: true",
          "hurt of passive 7105: true", "receiver of effect AddBuff of skill 7101: true"}) {
        const std::string line = std::string("Lua: [demo] condition ") + decided;
        const auto& all = log().Messages();
        EXPECT_EQ(std::count_if(all.begin(), all.end(), [&](const std::string& l) { return l.find(line) != std::string::npos; }), 1)
            << line;
    }
    std::smatch start;
    const std::string started = Line("Lua: [demo] start value of status CDReduction of buff 7101: ");
    ASSERT_TRUE(std::regex_search(started, start, std::regex(": (\\S+)$"))) << started;
    // The constant 0.1, the attack of the hero that gave it (1) / 40 and the share of hit points lost.
    EXPECT_GT(std::stod(start[1]), 0.125);
    EXPECT_LT(std::stod(start[1]), 1.125);
    EXPECT_EQ(RunnerProcess::InOrder(log().Messages(),
                                     {"Lua: [demo] room 101 cleared after", "Lua: [demo] drop d1 landed",
                                      "Lua: [demo] picked up d1", "Lua: [demo] picked up treasurebox",
                                      "Lua: [demo] exit 2 taken", kLeft, kSettlement}),
              "");

    // The user's drop placements are saved when the game is released.
    const fs::path placements = fs::path(Platform::Application::persistentDataPath()) / "droplocalconfig__demo.txt";
    EXPECT_FALSE(fs::exists(placements));
    loop->Shutdown();
    EXPECT_TRUE(fs::exists(placements));
    EXPECT_EQ(log().Count(Platform::LogType::Error), 0u) << ::testing::PrintToString(log().Messages(Platform::LogType::Error));
}

// The settlement line of an offline run with `seed`, without its frame stamp.
std::string Settlement(const std::string& seed) {
    TestSupport::TempDir root;
    const auto r = RunnerProcess::RunClient({"--root", root.path(), "--quiet", "--offline", "--seed", seed});
    EXPECT_EQ(r.status, 0) << r.err;
    for (const auto& line : RunnerProcess::Lines(RunnerProcess::ReadFile(root.path() + "/persistent/log.txt"))) {
        if (const auto at = line.find(kSettlement); at != std::string::npos) return line.substr(at);
    }
    return {};
}

std::string Judgements(const std::string& settlement) {
    std::smatch m;
    if (!std::regex_search(settlement, m, std::regex("perfect=\\d+ good=\\d+ miss=\\d+"))) return {};
    return m[0];
}

TEST(DemoBattleSeedTest, TheSameSeedGivesTheSameSettlementAndAnotherOtherJudgements) {
    const std::string one = Settlement("1");
    ASSERT_NE(one.find("settlement room=101 seed=1 "), std::string::npos) << one;
    EXPECT_EQ(Settlement("1"), one);
    const std::string two = Settlement("2");
    ASSERT_NE(two.find("settlement room=101 seed=2 "), std::string::npos) << two;
    ASSERT_FALSE(Judgements(one).empty());
    EXPECT_NE(Judgements(two), Judgements(one));
}

}  // namespace
