// The demo's boss room as the main job plays it: the log of one run tells the face-off, the
// boss's debut, each passive with its cooldown kept, the stun that refuses the hero's cast, the
// sub-casters' hits, the knock-back onto the step grid, the buffs and statuses as they come and
// go, the HUD's icon list and the battle save sent and restored; its presentation trace shows the
// shake, zoom, hit stop, radial blur, the inversion at the boss's death, the hurt face and the
// hero's own grin. Other seeds complete the road too, with other settlements.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "DemoGameTest.h"
#include "RunnerProcess.h"
#include "app/lua/LuaManager.h"
#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "testsupport/EngineTest.h"

namespace {

using RunnerProcess::InOrder;
using RunnerProcess::Lines;
using RunnerProcess::ReadFile;
using RunnerProcess::RunClient;

constexpr const char* kEntered = "Lua: [demo] entered room 102 of stage 1 with ";
constexpr const char* kFell = "Lua: [demo] the boss fell on beat ";
constexpr const char* kRoom102 = "Lua: [demo] settlement room=102 ";

int FrameOf(const std::string& line) { return std::stoi(line.substr(3)); }

float TimeOf(const std::string& line) {
    const size_t at = line.find(", t=");
    return std::stof(line.substr(at + 4));
}

std::vector<std::string> Matching(const std::vector<std::string>& log, const std::string& text) {
    std::vector<std::string> out;
    for (const auto& l : log)
        if (l.find(text) != std::string::npos) out.push_back(l);
    return out;
}

class BossRoomRunTest : public ::testing::Test {
protected:
    // One online run with its trace, shared by the tests of this suite.
    static void SetUpTestSuite() {
        root = new TestSupport::TempDir();
        auto run = RunnerProcess::RunRoadWithTrace(root->path());
        status = run.status;
        log = std::move(run.log);
        frames = std::move(run.frames);
    }
    static void TearDownTestSuite() {
        delete root;
        root = nullptr;
        log.clear();
        frames.clear();
    }
    static std::string First(const std::string& text) {
        const auto all = Matching(log, text);
        return all.empty() ? std::string() : all.front();
    }
    // The trace's frames from `from` to `to`.
    static std::vector<nlohmann::json> Frames(int from, int to) {
        std::vector<nlohmann::json> out;
        for (const auto& f : frames)
            if (f["frame"] >= from && f["frame"] <= to) out.push_back(f);
        return out;
    }

    // The hero's actor id, as the log tells its spawn; 0 when it does not.
    static long long HeroId() {
        std::smatch spawned;
        const std::string spawn = First("CharacterDemo: hero ");
        return std::regex_search(spawn, spawned, std::regex("hero (\\d+) spawned")) ? std::stoll(spawned[1]) : 0;
    }

    static TestSupport::TempDir* root;
    static int status;
    static std::vector<std::string> log;
    static std::vector<nlohmann::json> frames;
};

TestSupport::TempDir* BossRoomRunTest::root = nullptr;
int BossRoomRunTest::status = -1;
std::vector<std::string> BossRoomRunTest::log;
std::vector<nlohmann::json> BossRoomRunTest::frames;

TEST_F(BossRoomRunTest, TheRoadGoesThroughTheBossRoomToASettlementPerRoom) {
    ASSERT_EQ(status, 0);
    EXPECT_EQ(InOrder(log, {"Lua: [demo] room 101 cleared after", "Lua: [demo] battle save sent on leaving room 101",
                            // The server's copy comes back before the next room, which restores it.
                            "===========<< _HandlePacket : 20111",
                            "Lua: [demo] battle save restored on entering room 102: the hero has ", kEntered,
                            "Lua: [demo] face-off shown on beat ", "QTEFaceOffAgent.OnHide",
                            "Lua: [demo] face-off over on beat ", "Lua: [ui] boss bar: show the bar of boss ",
                            "Lua: [ui] boss debut: the debut of boss template 1022", kFell,
                            "Lua: [demo] room 102 cleared after", "Lua: [demo] exit 2 taken at",
                            "Lua: [demo] battle save sent on leaving room 102",
                            "Lua: [demo] settlement room=101 seed=1 ", kRoom102, "Lua: NetDemo: logout"}),
              "");
    for (const auto& line : log) EXPECT_EQ(line.find("[[[ERROR]]]"), std::string::npos) << line;
    // The hero is restored to what it had when it left the room before, the shop.
    const std::string left = First("Lua: [demo] room 104 cleared after");
    const std::string restored = First("battle save restored on entering room 102");
    std::smatch hp;
    ASSERT_TRUE(std::regex_search(left, hp, std::regex("the hero has (\\S+) HP$")));
    EXPECT_NE(restored.find("the hero has " + hp[1].str() + " of 1200 HP"), std::string::npos) << restored;

    std::smatch m;
    const std::string line = First(kRoom102);
    ASSERT_TRUE(std::regex_search(line, m,
                                  std::regex("settlement room=102 seed=1 beats=(\\d+) perfect=(\\d+) good=(\\d+) miss=(\\d+) "
                                             "killed=(\\d+) damage=\\S+ drops=2 exit=2 buffs=(\\d+) statuses=(\\d+) "
                                             "passives=(\\d+) subcasters=(\\d+) knockbacks=(\\d+) refused=(\\d+) "
                                             "faceoff=(won|lost)$")))
        << line;
    EXPECT_EQ(std::stoi(m[1]), std::stoi(m[2]) + std::stoi(m[3]) + std::stoi(m[4]));
    // The elite, the boss and the wisps the boss's rage summoned.
    EXPECT_EQ(static_cast<size_t>(std::stoi(m[5])), 2 + Matching(log, "(template 7201) died on beat ").size());
    for (int i = 6; i <= 11; ++i) EXPECT_GT(std::stoi(m[i]), 0) << "count " << i << " of " << line;
    EXPECT_EQ(static_cast<size_t>(std::stoi(m[8])), Matching(log, ") fired").size());
    EXPECT_EQ(static_cast<size_t>(std::stoi(m[11])), Matching(log, " was refused: Stun").size());
    const std::string decided = Matching(log, "Lua: [demo] face-off decided on beat ").empty()
                                    ? First("Lua: [demo] face-off ended on beat ")
                                    : First("Lua: [demo] face-off decided on beat ");
    EXPECT_NE(decided.find("the hero " + m[12].str()), std::string::npos) << decided;
}

TEST_F(BossRoomRunTest, EachPassiveFiresAndKeepsItsCooldown) {
    ASSERT_EQ(status, 0);
    // riposte on hits dealt (2 s), flourish on Perfect judgements (1 s), pulse on the loop (2 s).
    const std::map<std::string, float> cooldowns = {
        {"passive 3001 (riposte) fired", 2.0f}, {"passive 3002 (flourish) fired", 1.0f}, {"passive 3003 (pulse) fired", 2.0f}};
    for (const auto& [text, cd] : cooldowns) {
        const auto fired = Matching(log, text);
        ASSERT_GE(fired.size(), 2u) << text;
        for (size_t i = 1; i < fired.size(); ++i)
            EXPECT_GE(TimeOf(fired[i]) - TimeOf(fired[i - 1]), cd - 0.02f) << fired[i - 1] << " then " << fired[i];
    }
    // The hits dealt give the hero its fury, which ends on time.
    const std::string fury = First("Lua: [demo] the hero gains buff 2103 (fury) for 3 s");
    const std::string over = First("Lua: [demo] the hero's buff 2103 (fury) is over");
    ASSERT_FALSE(fury.empty());
    ASSERT_FALSE(over.empty());
    EXPECT_NEAR(TimeOf(over) - TimeOf(fury), 3.0f, 0.05f);
}

TEST_F(BossRoomRunTest, TheBossStunsKnocksBackAndHitsWithItsSubCastersAndItsRageOpensIt) {
    ASSERT_EQ(status, 0);
    // The roar's stun refuses the hero's casts while it lasts, and ends on time.
    const std::string stunned = First("Lua: [demo] the hero gains buff 2101 (stunned) for 1.2 s");
    const std::string stunOver = First("Lua: [demo] the hero's buff 2101 (stunned) is over");
    ASSERT_FALSE(stunned.empty());
    ASSERT_FALSE(stunOver.empty());
    EXPECT_NEAR(TimeOf(stunOver) - TimeOf(stunned), 1.2f, 0.05f);
    const auto refused = Matching(log, " was refused: Stun");
    ASSERT_FALSE(refused.empty());
    EXPECT_EQ(InOrder(log, {"the hero is stunned", " was refused: Stun", "the hero is no longer stunned"}), "");
    // Both of the boss's sub-casters reach the hero, and the hero's throw reaches the boss.
    for (const char* hit : {"Lua: [demo] the boss's orb hit the hero at x ", "Lua: [demo] the boss's snare caught the hero at x ",
                            "Lua: [demo] the hero's throw hit the boss at x "})
        EXPECT_FALSE(First(hit).empty()) << hit;
    // Knocked back one step of the lane's grid away from the boss, and left on the grid.
    const std::regex knock("the boss knocked the hero back from x (-?\\d+) to x (-?\\d+)$");
    const auto knocks = Matching(log, "Lua: [demo] the boss knocked the hero back from x ");
    ASSERT_FALSE(knocks.empty());
    for (const auto& k : knocks) {
        std::smatch m;
        ASSERT_TRUE(std::regex_search(k, m, knock)) << k << " (off the grid)";
        EXPECT_EQ(std::stoi(m[1]) % 2, 0) << k;
        EXPECT_EQ(std::stoi(m[1]) - std::stoi(m[2]), 2) << k;
    }
    // The first approach to the boss (8 away) is a leap of 7 into the boss's span, fitted to stop
    // before it at the step of its near edge; later ones charge to its edge.
    std::smatch leap;
    const std::string leapt = First("Lua: [demo] the hero leaps from x ");
    ASSERT_TRUE(std::regex_search(leapt, leap, std::regex("leaps from x (-?\\d+) to x (-?\\d+)$"))) << leapt;
    EXPECT_EQ(std::stoi(leap[2]) - std::stoi(leap[1]), 6) << leapt;
    EXPECT_FALSE(First("Lua: [demo] the hero charges from x ").empty());
    // The rage's attribute status opens the boss to harder hits for its time.
    EXPECT_EQ(InOrder(log, {"the boss gains buff 2102 (enraged) for 2.5 s", "the boss takes 50% more damage",
                            "the boss's buff 2102 (enraged) is over", "the boss takes its usual damage again"}),
              "");
}

TEST_F(BossRoomRunTest, TheIconListShowsTheHerosBuffsBeforeItsPassivesAsTheyChange) {
    ASSERT_EQ(status, 0);
    const auto lists = Matching(log, "Lua: [ui] hud icons: ");
    ASSERT_GE(lists.size(), 3u);
    EXPECT_NE(First("Lua: [ui] hud icons: passive 3001 (new), passive 3002 (new), passive 3003 (new)"), "")
        << "the passives alone, by priority, when the room begins";
    // The stun (priority 9) before the fury (5), both before the passives; the stun is new once.
    const std::string withStun = First("Lua: [ui] hud icons: stunned 2101 (new), fury 2103, passive 3001, passive 3002, passive 3003");
    ASSERT_FALSE(withStun.empty());
    for (size_t i = 1; i < lists.size(); ++i) EXPECT_NE(lists[i], lists[i - 1]) << "a list logged without a change";
}

TEST_F(BossRoomRunTest, TheTraceShowsTheBigHitsShakeZoomHitStopBlurInversionAndHurtFace) {
    ASSERT_EQ(status, 0);
    ASSERT_FALSE(frames.empty());
    const int entered = FrameOf(First(kEntered));
    const int fell = FrameOf(First(kFell));
    const int settled = FrameOf(First(kRoom102));
    const auto room = Frames(entered, settled);
    ASSERT_FALSE(room.empty());
    // The shake's offset of the camera, which dies down between the slams.
    const auto offset = [](const nlohmann::json& f) {
        const auto& o = f["rig"]["cameraOffset"];
        return o.is_null() ? 0.0f : std::fabs(o[0].get<float>());
    };
    bool zoom = false, shakeWithZoom = false, calm = false, hitStop = false, blur = false, hurt = false;
    std::map<std::string, int> sounds;
    for (size_t i = 0; i < room.size(); ++i) {
        const auto& f = room[i];
        if (f["rig"]["state"] == 5) {
            zoom = true;
            for (size_t j = i; j < room.size() && j < i + 10; ++j)
                shakeWithZoom = shakeWithZoom || (room[j]["rig"]["shake"].get<bool>() && offset(room[j]) > 0.1f);
        } else if (offset(f) < 0.01f) {
            calm = true;
        }
        for (const auto& c : f["characters"]) {
            hitStop = hitStop || c["hitStop"].get<float>() > 0;
            hurt = hurt || c["face"] == "hurt";
        }
        for (const auto& b : f["blits"]) blur = blur || b == "Hidden/RadialBlur";
        for (const auto& s : f["sounds"]) ++sounds[s["event"]];
    }
    EXPECT_TRUE(zoom) << "the slam zooms the camera";
    EXPECT_TRUE(shakeWithZoom) << "and shakes it";
    EXPECT_TRUE(calm) << "the shake dies down";
    EXPECT_TRUE(hitStop) << "a Perfect strike stops the hit";
    EXPECT_TRUE(blur) << "the roar blurs the picture";
    EXPECT_TRUE(hurt) << "the hero's hurt face";
    for (const char* s : {"Play_Boss_Roar", "Play_Orb_Hit", "Play_Boss_Slam", "Play_Snare", "Play_Pulse", "Play_Boss_Fall"})
        EXPECT_GT(sounds[s], 0) << s;
    // The colours are inverted only from the boss's death on.
    int inverted = -1;
    for (const auto& f : room)
        for (const auto& b : f["blits"])
            if (b == "Hidden/InverseColor" && inverted < 0) inverted = f["frame"];
    ASSERT_GE(inverted, 0) << "no inversion";
    EXPECT_GE(inverted, fell);
    EXPECT_LE(inverted, fell + 2);
}

// The frames of the trace on which `path` is on screen, in runs of consecutive frames.
std::vector<std::pair<int, int>> ScreenRuns(const std::vector<nlohmann::json>& frames, const std::string& path) {
    std::vector<std::pair<int, int>> runs;
    for (const auto& f : frames) {
        bool on = false;
        for (const auto& e : f["screenEffects"]) on = on || e == path;
        if (!on) continue;
        const int n = f["frame"];
        if (!runs.empty() && runs.back().second == n - 1) runs.back().second = n;
        else runs.emplace_back(n, n);
    }
    return runs;
}

// A run of Perfect beats flashes the combo for half a second, the boss's debut its own effect for
// the debut's time; each leaves the screen when its time is over.
TEST_F(BossRoomRunTest, ScreenEffectsShowOnPerfectCombosAndTheBossesDebutForTheirTime) {
    ASSERT_EQ(status, 0);
    const auto combos = Matching(log, "Lua: [ui] combo: ");
    const auto comboRuns = ScreenRuns(frames, "prefab/ui/screeneffect/combo.ab");
    ASSERT_FALSE(combos.empty());
    ASSERT_EQ(comboRuns.size(), combos.size());
    // The boss's rage slows time a moment: a flash that meets the slow-down stays longer.
    const auto slowed = Matching(log, "(change time scale)");
    const auto usual = Matching(log, "time runs at its usual pace again");
    ASSERT_EQ(slowed.size(), usual.size());
    for (size_t i = 0; i < combos.size(); ++i) {
        EXPECT_NEAR(comboRuns[i].first, FrameOf(combos[i]), 1) << combos[i];
        bool meets = false;
        for (size_t k = 0; k < slowed.size(); ++k)
            meets = meets || (FrameOf(slowed[k]) <= comboRuns[i].second && FrameOf(usual[k]) >= comboRuns[i].first);
        const int shown = comboRuns[i].second - comboRuns[i].first + 1;
        if (meets) EXPECT_GT(shown, 30) << combos[i];
        else EXPECT_NEAR(shown, 30, 1) << combos[i];
    }
    const auto debut = ScreenRuns(frames, "prefab/ui/screeneffect/debut.ab");
    ASSERT_EQ(debut.size(), 1u);
    EXPECT_NEAR(debut[0].first, FrameOf(First("Lua: [ui] boss debut: ")), 1);
    EXPECT_NEAR(debut[0].second - debut[0].first + 1, 90, 1);
}

// The ward the hero enters with heals it, raises its defence for four seconds, tints it, cools its
// skills, spares it collision and its next hit, shows two visual effects; the roar dispels it and
// the hero steps back two units; the rage steps time down, slows it on its curve, slows the
// special clock, flashes over the screen, and lets them go again; it summons a wisp each time.
TEST_F(BossRoomRunTest, TheWardActsOnTheHeroTillTheRoarDispelsItAndTheRageSlowsTime) {
    ASSERT_EQ(status, 0);
    const std::string hp = First(kEntered);
    std::smatch entered, healed;
    ASSERT_TRUE(std::regex_search(hp, entered, std::regex("with (\\d+) HP$"))) << hp;
    const std::string heal = First("the ward acts on the hero (change HP)");
    ASSERT_TRUE(std::regex_search(heal, healed, std::regex(", (\\d+) HP$"))) << heal;
    EXPECT_EQ(std::stoi(healed[1]), std::stoi(entered[1]) + 30) << heal;
    EXPECT_EQ(InOrder(log, {kEntered, "the hero gains buff 7201 (ward) for 60 s", "(change HP)", "(overlay colour)",
                            "the hero's defence goes from 0 to 10 (change status)",
                            "(recovery cooling)", "(cancel collision)", "(immune to the next damage)", "(play GFX)", "(play unique GFX)",
                            "the hero's defence goes from 10 to 0 (change status)"}),
              "");
    EXPECT_NEAR(TimeOf(First("from 10 to 0 (change status)")) - TimeOf(First("from 0 to 10 (change status)")), 4.0f, 0.05f);
    const std::string dispelled = First("the roar dispels the hero's ward (remove buff)");
    std::smatch step;
    ASSERT_TRUE(std::regex_search(dispelled, step, std::regex("from x (-?\\d+) to x (-?\\d+) \\(blink\\)$"))) << dispelled;
    EXPECT_EQ(std::stoi(step[1]) - std::stoi(step[2]), 2) << dispelled;
    EXPECT_EQ(FrameOf(dispelled), FrameOf(First("Lua: [demo] the hero's buff 7201 (ward) is over")));
    EXPECT_LT(FrameOf(First("TalkBubble: character 1 says bubble 2101")), FrameOf(dispelled));
    const auto slowed = Matching(log, "the rage slows time to 0.8 (change time scale)");
    ASSERT_FALSE(slowed.empty());
    EXPECT_EQ(slowed.size(), Matching(log, "the rage's curve takes time to 0.5 (time scale)").size());
    EXPECT_EQ(slowed.size(), Matching(log, "time runs at its usual pace again").size());
    EXPECT_EQ(slowed.size(), Matching(log, "the special clock runs at 0.5 (special time scale)").size());
    // Each wisp the rage summons dies in the room: by the hero's hits, or with the boss.
    const auto summoned = Matching(log, "the rage summons a wisp beside the boss (summon)");
    EXPECT_EQ(summoned.size(), slowed.size());
    EXPECT_EQ(summoned.size(), Matching(log, "(template 7201) died on beat ").size());
    const auto flashed = Matching(log, "the rage flashes over the screen (screen effect)");
    EXPECT_EQ(flashed.size(), slowed.size());
    // The last flash may still show when the boss falls and the room stops watching.
    const size_t over = Matching(log, "the rage's flash is over").size();
    EXPECT_TRUE(over == flashed.size() || over + 1 == flashed.size()) << over << " of " << flashed.size();
    EXPECT_EQ(FrameOf(slowed[0]), FrameOf(First("(time scale)")));
    EXPECT_EQ(InOrder(log, {"the boss gains buff 2102 (enraged)", "(change time scale)", "(time scale)",
                            "time runs at its usual pace again",
                            "the special clock runs at 1 (special time scale)"}),
              "");
}

// The roar turns the hero about and shakes the bar of the boss HUD, whose frame (the interface
// root) comes from its object pool for the room and goes back to it when the room is over.
TEST_F(BossRoomRunTest, TheRoarTurnsTheHeroAboutAndShakesTheBossHud) {
    ASSERT_EQ(status, 0);
    const auto turned = Matching(log, "the roar turns the hero about (turnaround), from yaw 90 to 270");
    const auto shaken = Matching(log, "the roar shakes the boss HUD's bar to x ");
    ASSERT_FALSE(turned.empty());
    ASSERT_FALSE(shaken.empty());
    EXPECT_EQ(shaken.size(), Matching(log, "the boss HUD's bar is still again").size());
    EXPECT_EQ(FrameOf(First("(remove buff)")), FrameOf(turned[0]));
    EXPECT_EQ(InOrder(log, {"the boss HUD's frame UIRoot spawned from the pool of ui/bosshud/bosshud.ab", "(UI damp)",
                            "the boss HUD's bar is still again", kFell,
                            "the boss HUD's frame recycled into the pool of ui/bosshud/bosshud.ab"}),
              "");
}

// The hero's pulse breaks the boss's snare where it lies and draws on it;
// the hero's throw stuns the boss for a moment.
TEST_F(BossRoomRunTest, ThePulseBreaksTheSnareAndTheThrowStunsTheBoss) {
    ASSERT_EQ(status, 0);
    const auto broke = Matching(log, "the hero's pulse breaks the boss's sub-caster (break sub-caster) and draws on it (change MP)");
    ASSERT_FALSE(broke.empty());
    // Only a snare the boss has laid can be broken.
    const std::string laid = First("SoundEngine: Playing Play_Snare on ");
    ASSERT_FALSE(laid.empty());
    EXPECT_LE(FrameOf(laid), FrameOf(broke[0])) << broke[0];
    const auto stunned = Matching(log, "the hero's throw stuns the boss (stun)");
    ASSERT_FALSE(stunned.empty());
    EXPECT_LE(stunned.size(), Matching(log, "Lua: [demo] the hero's throw hit the boss at x ").size());
    EXPECT_EQ(InOrder(log, {"the hero's throw hit the boss", "the hero's throw stuns the boss (stun)"}), "");
}

// Each hit on the boss shows a spark from the pool of its template; each goes back after half a
// second, and later sparks are the clones earlier ones gave back.
TEST_F(BossRoomRunTest, SparksOnTheBossComeFromTheirPoolAndGoBackToIt) {
    ASSERT_EQ(status, 0);
    const auto spawned = Matching(log, " spawned from the pool of prefab/fx/spark.ab at x ");
    const auto recycled = Matching(log, " recycled into the pool of prefab/fx/spark.ab");
    ASSERT_GE(spawned.size(), 3u);
    EXPECT_EQ(spawned.size(), recycled.size());
    EXPECT_NE(spawned[0].find("spark 1 spawned"), std::string::npos) << spawned[0];
    EXPECT_NE(spawned[0].find("(a new clone)"), std::string::npos) << spawned[0];
    EXPECT_FALSE(Matching(log, "(the clone of spark 1 again)").empty());
    EXPECT_LT(Matching(log, "(a new clone)").size(), spawned.size());
    EXPECT_EQ(InOrder(log, {"spark 1 spawned", "spark 1 recycled", "(the clone of spark 1 again)"}), "");
}

// The hero shows its victory face only once the boss has fallen, for its two seconds.
TEST_F(BossRoomRunTest, TheHeroShowsItsVictoryFaceWhenTheBossFalls) {
    ASSERT_EQ(status, 0);
    const int fell = FrameOf(First(kFell));
    const long long hero = HeroId();
    ASSERT_GT(hero, 0);
    int first = -1, last = -1;
    for (const auto& f : frames)
        for (const auto& c : f["characters"])
            if (c["id"] == hero && c["face"] == "victory") {
                if (first < 0) first = f["frame"];
                last = f["frame"];
            }
    ASSERT_GE(first, 0) << "no victory face";
    EXPECT_GE(first, fell);
    EXPECT_LE(first, fell + 2);
    EXPECT_NEAR(last - first, 120, 3) << "two seconds at 60 frames a second";
}

// The hero's idle and strike timeline names a face of the hero's own for its grin unit: the
// grin that holds without the blink of the unit's own face, on every room of the road.
TEST_F(BossRoomRunTest, TheHerosTimelineShowsTheGrinTheHeroHasOfItsOwn) {
    ASSERT_EQ(status, 0);
    const long long hero = HeroId();
    ASSERT_GT(hero, 0);
    int grin = 0, blink = 0;
    for (const auto& f : frames)
        for (const auto& c : f["characters"])
            if (c["id"] == hero) {
                grin += c["face"] == "grin" ? 1 : 0;
                blink += c["face"] == "blink" ? 1 : 0;
            }
    EXPECT_GT(grin, 0) << "the hero's grin";
    EXPECT_EQ(blink, 0) << "the blink of the unit's own face";
}

class BossRoomWorstJudgementsTest : public DemoGame::GameTest {};

// With every beat of the boss room missed the hero never strikes; its loop passive still wins
// the room (and fells the wisps the rage summons), slower, and the hero (felled once by the boss and revived) ends it alive.
TEST_F(BossRoomWorstJudgementsTest, EveryBeatMissedStillClearsTheRoomWithinTheDefaultBudget) {
    ASSERT_TRUE(RunToGame());
    auto& lua = *Client::LuaManager::Instance().State();
    bool judged = false;
    for (int frame = 0; frame < 9000 && !Logged(kRoom102); ++frame) {
        ASSERT_TRUE(road->Frame(*loop)) << "the demo quit before its settlement";
        if (!judged && Logged(kEntered)) {
            lua.DoString("local c = require('BeatClock') c.JudgeBy(function() return c.Judge.Invalid end)");
            judged = true;
        }
    }
    ASSERT_TRUE(judged);
    std::string line;
    for (const auto& l : log().Messages())
        if (l.find(kRoom102) != std::string::npos) line = l;
    ASSERT_FALSE(line.empty()) << "the boss room was not over within the default budget";
    EXPECT_NE(line.find(" perfect=0 good=0 "), std::string::npos) << line;
    // The elite, the boss and the wisps the boss's rage summoned.
    size_t wisps = 0;
    for (const auto& l : log().Messages())
        if (l.find("(template 7201) died on beat") != std::string::npos) ++wisps;
    EXPECT_NE(line.find(" killed=" + std::to_string(2 + wisps) + " "), std::string::npos) << line;
    EXPECT_NE(line.find(" faceoff=lost"), std::string::npos) << line;
    const auto& hero = Client::Character::CharacterManager::Instance().Role();
    ASSERT_TRUE(hero);
    EXPECT_FALSE(hero->IsDead());
}

// The settlement of the boss room of an offline run with `seed`, without its frame stamp.
std::string BossSettlement(const std::string& seed) {
    TestSupport::TempDir root;
    const auto r = RunClient({"--root", root.path(), "--quiet", "--offline", "--seed", seed});
    EXPECT_EQ(r.status, 0) << r.err;
    for (const auto& line : Lines(ReadFile(root.path() + "/persistent/log.txt")))
        if (const auto at = line.find(kRoom102); at != std::string::npos) return line.substr(at);
    return {};
}

TEST(BossRoomSeedTest, OtherSeedsCompleteTheRoadWithOtherSettlements) {
    const std::string two = BossSettlement("2");
    const std::string three = BossSettlement("3");
    ASSERT_NE(two.find("settlement room=102 seed=2 "), std::string::npos) << two;
    ASSERT_NE(three.find("settlement room=102 seed=3 "), std::string::npos) << three;
    EXPECT_NE(two.substr(two.find(" beats=")), three.substr(three.find(" beats=")));
}

}  // namespace
