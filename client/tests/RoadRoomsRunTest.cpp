// The demo's corridor, its shop room and its room switches in one online run of the runner: the
// corridor's spawn queue puts its runners on the lane, where they walk to the hero, and the
// corridor reads the movement axes each beat; the shopkeeper turns to the hero and speaks, the
// late NPC comes at completion, the good the seed picks is bought from the server and paid in
// health, the goods list shows and scrolls, and a drop left lying when the hero steps out lies
// in its cell again; every room switch preloads and cleans with counts.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "RunnerProcess.h"
#include "testsupport/EngineTest.h"

namespace {

using RunnerProcess::InOrder;
using RunnerProcess::Lines;
using RunnerProcess::ReadFile;
using RunnerProcess::RunClient;

// The goods' prices in health, as the shop's module sells them.
int PriceOf(const std::string& good) { return good == "g1" ? 10 : good == "g2" ? 20 : good == "g3" ? 30 : -1; }

class RoadRoomsRunTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = new TestSupport::TempDir;
        const auto r = RunClient({"--root", root_->path(), "--quiet"});
        status_ = r.status;
        log_ = Lines(ReadFile(root_->path() + "/persistent/log.txt"));
    }
    static void TearDownTestSuite() {
        delete root_;
        root_ = nullptr;
    }
    // The lines matching `pattern`, each with its captures.
    static std::vector<std::smatch> Matches(const std::string& pattern) { return RunnerProcess::Matches(log_, pattern); }
    static TestSupport::TempDir* root_;
    static int status_;
    static std::vector<std::string> log_;
};

TestSupport::TempDir* RoadRoomsRunTest::root_ = nullptr;
int RoadRoomsRunTest::status_ = -1;
std::vector<std::string> RoadRoomsRunTest::log_;

TEST_F(RoadRoomsRunTest, TheCorridorsQueuePutsItsRunnersOnTheLaneWhereTheyWalkToTheHero) {
    ASSERT_EQ(status_, 0);
    const auto queue = Matches("corridor 103: the spawn queue holds (\\d+) slots: ([0-3 ]+)$");
    ASSERT_EQ(queue.size(), 1u);
    std::vector<int> kinds;
    std::istringstream in(queue[0][2].str());
    for (int k; in >> k;) kinds.push_back(k);
    ASSERT_EQ(kinds.size(), static_cast<size_t>(std::stoi(queue[0][1])));

    // The slots are taken in their order, one a beat; each puts its runners at the ends it names.
    const auto slots = Matches("queue slot (\\d+) \\((?:kind (\\d)|empty)\\) on beat (\\d+)(?:: monster (\\d+) at x (\\S+))?$");
    const auto heroAt = Matches("\\[demo\\] beat \\d+: the hero at x (\\S+), runners at");
    ASSERT_FALSE(heroAt.empty());
    const float heroX = std::stof(heroAt[0][1]);
    size_t slot = 0;
    int lastBeat = 0, monsters = 0;
    std::map<int, float> bornAt;
    for (const auto& m : slots) {
        const size_t n = std::stoul(m[1]);
        if (n != slot) {
            ASSERT_EQ(n, slot + 1) << m[0];
            slot = n;
            EXPECT_GT(std::stoi(m[3]), lastBeat) << "two slots on one beat: " << m[0];
            lastBeat = std::stoi(m[3]);
        }
        const int kind = kinds[n - 1];
        if (kind == 0) {
            EXPECT_FALSE(m[2].matched) << m[0];
            continue;
        }
        ASSERT_TRUE(m[2].matched && m[4].matched) << m[0];
        EXPECT_EQ(std::stoi(m[2]), kind);
        const float x = std::stof(m[5]);
        if (kind == 1) { EXPECT_LT(x, heroX) << m[0]; }
        if (kind == 2) { EXPECT_GT(x, heroX) << m[0]; }
        bornAt[std::stoi(m[4])] = x;
        ++monsters;
    }
    EXPECT_EQ(slot, kinds.size()) << "every slot was taken";
    ASSERT_GT(monsters, 0);

    // Each runner only closes in on the hero, a cell a beat at most, and stops beside it.
    std::map<int, std::vector<float>> walked;
    const std::regex runner("(\\d+):(\\S+)");
    for (const auto& m : Matches("\\[demo\\] beat \\d+: the hero at x \\S+, runners at (.*)$")) {
        const std::string list = m[1];
        for (std::sregex_iterator it(list.begin(), list.end(), runner), end; it != end; ++it)
            walked[std::stoi((*it)[1])].push_back(std::stof((*it)[2]));
    }
    ASSERT_EQ(walked.size(), bornAt.size());
    for (const auto& [id, xs] : walked) {
        float before = bornAt[id];
        for (float x : xs) {
            EXPECT_LE(std::fabs(x - heroX), std::fabs(before - heroX) + 0.01f) << "runner " << id << " backed off";
            EXPECT_LE(std::fabs(x - before), 2.0f + 0.01f) << "runner " << id << " went further than a cell";
            EXPECT_GE(std::fabs(x - heroX), 2.0f - 0.01f) << "runner " << id << " on the hero";
            before = x;
        }
        EXPECT_NEAR(std::fabs(before - heroX), 2.0f, 0.01f) << "runner " << id << " never reached the hero";
    }
    const auto settled = Matches("settlement room=103 seed=1 .* killed=(\\d+) .* slots=(\\d+)$");
    ASSERT_EQ(settled.size(), 1u);
    EXPECT_EQ(std::stoi(settled[0][1]), monsters);
    EXPECT_EQ(std::stoul(settled[0][2]), kinds.size());
    // Only the strike's hitting block deals damage, which its own skill event opens: told once,
    // inside the corridor, and the kills above could not happen without it.
    const auto handed = Matches("\\[demo\\] corridor 103: skill event 7401 of strike 7401 took it to block 1 on beat \\d+$");
    EXPECT_EQ(handed.size(), 1u);
    EXPECT_EQ(InOrder(log_, {"Lua: [demo] entered room 103 of stage 1", "took it to block 1", "Lua: [demo] room 103 cleared"}), "");

    // The hero's ray along the lane, told once: it meets a runner of the queue, and none of the
    // runners on the lane that beat stands nearer the hero.
    const auto ray = Matches("\\[demo\\] corridor 103: the hero's ray along the lane from x (\\S+) met runner (\\d+) at x (\\S+) "
                             "on beat (\\d+) \\(the nearest\\)$");
    ASSERT_EQ(ray.size(), 1u);
    EXPECT_FLOAT_EQ(std::stof(ray[0][1]), heroX);
    EXPECT_EQ(bornAt.count(std::stoi(ray[0][2])), 1u) << ray[0][0];
    const float metAt = std::fabs(std::stof(ray[0][3]) - heroX);
    const auto beatLine = Matches("\\[demo\\] beat " + ray[0][4].str() + ": the hero at x \\S+, runners at (.*)$");
    ASSERT_EQ(beatLine.size(), 1u);
    const std::string onLane = beatLine[0][1];
    bool listed = false;
    for (std::sregex_iterator it(onLane.begin(), onLane.end(), runner), end; it != end; ++it) {
        EXPECT_GE(std::fabs(std::stof((*it)[2]) - heroX), metAt - 0.01f) << "runner " << (*it)[1] << " was nearer";
        listed |= (*it)[1] == ray[0][2].str();
    }
    EXPECT_TRUE(listed) << ray[0][0];
    EXPECT_EQ(InOrder(log_, {"Lua: [demo] entered room 103 of stage 1", "the hero's ray along the lane", "Lua: [demo] room 103 cleared"}), "");

    // The movement axes, read on every beat: a headless run has no stick, so the first beat's
    // reading is the only one told.
    const auto axes = Matches("\\[demo\\] corridor 103: the movement axes read (.*) on beat (\\d+)$");
    ASSERT_EQ(axes.size(), 1u);
    EXPECT_EQ(axes[0][1], "horizontal 0, vertical 0, jump 0");
    EXPECT_EQ(axes[0][2], "1");
}

TEST_F(RoadRoomsRunTest, TheShopkeeperTurnsAndSpeaksTheLateNpcComesAndTheGoodIsBoughtForItsPriceInHealth) {
    ASSERT_EQ(status_, 0);
    EXPECT_EQ(InOrder(log_, {"Lua: [demo] entered room 104 of stage 1 with ",
                             // The hero stands left of the shopkeeper: it turns as far as it may.
                             "Lua: [demo] the shopkeeper turns to yaw -30, the hero at x 0",
                             "Lua: [demo] buying good ", "===========>> SendProtoBytes : 10102",
                             "===========<< _HandlePacket : 20103", "Lua: [demo] bought good ",
                             "Lua: [demo] room 104 cleared after 0 beats", "Lua: [demo] room 104 completed: NPC 10402 came in",
                             // In front of it, the hero in its own cell, it faces forward again.
                             "Lua: [demo] the shopkeeper turns to yaw 0, the hero at x 12",
                             "Lua: [demo] the hero speaks to the shopkeeper at x 12", "says bubble 10401",
                             // Out of the passed room and back: both NPCs at once.
                             "Lua: [demo] the hero steps out of room 104, drop gift lying at x ",
                             "Lua: [demo] re-entered room 104 (passed): NPC 10402 is there",
                             "Lua: [demo] drop gift lies at x ", "Lua: [demo] exit 2 taken"}),
              "");
    // The gift left lying comes back at its cell, not beside the hero's entry point.
    const auto lay = Matches("\\[demo\\] drop gift lies at x (\\S+)$");
    const auto again = Matches("\\[demo\\] drop gift lies at x (\\S+) again$");
    ASSERT_EQ(lay.size(), 1u);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0][1], lay[0][1]);
    EXPECT_GT(std::fabs(std::stof(lay[0][1])), 0.5f) << "the gift lay at the hero's entry point";
    const auto entered = Matches("shop room 104: 3 goods, the hero wants (g\\d) for (\\d+) HP; NPC 10402 is not there yet");
    ASSERT_EQ(entered.size(), 1u) << "the late NPC is there before the room is completed";
    const std::string wanted = entered[0][1];
    // The price label's unit is the data's text 1001 in the road's default language (Chinese),
    // not the number a missing text shows as.
    const auto unit = Matches("shop room 104: prices are told in \"([^\"]*)\" \\(text 1001\\)$");
    ASSERT_EQ(unit.size(), 1u);
    EXPECT_EQ(unit[0][1], "\u751f\u547d");
    EXPECT_EQ(std::stoi(entered[0][2]), PriceOf(wanted));

    // The server's answer confirms the good; the hero's health falls by exactly its price.
    const auto bought = Matches("bought good (g\\d) \\(answer 20103, count 1\\) for (\\d+) HP: (\\d+) -> (\\d+) HP");
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0][1], wanted);
    EXPECT_EQ(std::stoi(bought[0][3]) - std::stoi(bought[0][4]), PriceOf(wanted));
    // It walked past the goods to its left and stopped at the one it wanted.
    const auto stood = Matches("the hero stands at good (g\\d)$");
    ASSERT_FALSE(stood.empty());
    EXPECT_EQ(stood.back()[1], wanted);
    for (const auto& s : stood) EXPECT_LE(s[1].str(), wanted);
}

TEST_F(RoadRoomsRunTest, TheGoodsListBindsACellPerGoodScrollsToTheBoughtOneAndSlidesInAndOut) {
    ASSERT_EQ(status_, 0);
    const auto bound = Matches("goods list cell (\\d+) bound to (g\\d) (\\d+) HP$");
    ASSERT_EQ(bound.size(), 3u);
    for (size_t i = 0; i < bound.size(); ++i) {
        EXPECT_EQ(std::stoul(bound[i][1]), i);
        EXPECT_EQ(bound[i][2].str(), "g" + std::to_string(i + 1));
        EXPECT_EQ(std::stoi(bound[i][3]), PriceOf(bound[i][2]));
    }
    const auto wanted = Matches("the hero wants (g(\\d))");
    ASSERT_EQ(wanted.size(), 1u);
    EXPECT_EQ(InOrder(log_, {"Lua: [demo] goods list open tween starts at factor 0.0",
                             "Lua: [demo] goods list open tween ends at factor 1.0", "Lua: [demo] buying good ",
                             "Lua: [demo] goods list scrolled to cell " + std::to_string(std::stoi(wanted[0][2]) - 1),
                             "Lua: [demo] bought good ",
                             "Lua: [demo] the hero speaks to the shopkeeper", "Lua: [demo] goods list close tween starts",
                             "Lua: [demo] goods list close tween ends at factor 0.0", "Lua: [demo] exit 2 stands at"}),
              "");
}

// The objects of `noun` shown from the pool of `path`: each spawn matched with its capture of
// x and of what it shows for. Every one goes back to the pool after its spawn, and a later spawn
// is a clone an earlier one gave back.
std::vector<std::smatch> PooledShows(const std::vector<std::string>& log, const std::string& noun, const std::string& path) {
    const std::string prefix = "\\[demo\\] beat \\d+: " + noun + " (\\d+) ";
    std::string quoted;
    for (char c : path) quoted += (c == '.' ? std::string("\\.") : std::string(1, c));
    const auto spawned = RunnerProcess::Matches(
        log, prefix + "spawned from the pool of " + quoted + " at x (\\S+) for (.+) \\((a new clone|the clone of " +
                 noun + " (\\d+) again)\\)$");
    const auto recycled = RunnerProcess::Matches(log, prefix + "recycled into the pool of " + quoted + "$");
    EXPECT_FALSE(spawned.empty()) << noun;
    EXPECT_EQ(spawned.size(), recycled.size()) << noun;
    bool reused = false;
    for (size_t i = 0; i < spawned.size() && i < recycled.size(); ++i) {
        EXPECT_EQ(std::stoul(spawned[i][1]), i + 1) << spawned[i][0];
        EXPECT_EQ(InOrder(log, {spawned[i][0], noun + " " + spawned[i][1].str() + " recycled"}), "");
        if (!spawned[i][5].matched) continue;
        reused = true;
        // Only a clone that was given back can be handed out again.
        const std::string back = noun + " " + spawned[i][5].str() + " recycled";
        EXPECT_EQ(InOrder(log, {back, spawned[i][0]}), "") << "a clone still shown was handed out again";
    }
    EXPECT_TRUE(reused) << "no " << noun << " reused a clone given back";
    return spawned;
}

// Each runner the queue puts on the lane comes in through a birth ring from the pool of its
// template, where the runner stands.
TEST_F(RoadRoomsRunTest, EachRunnerComesInThroughABirthRingFromItsPool) {
    ASSERT_EQ(status_, 0);
    const auto rings = PooledShows(log_, "birth ring", "prefab/fx/birth.ab");
    const auto runners = Matches("queue slot \\d+ \\(kind \\d\\) on beat \\d+: monster (\\d+) at x (\\S+)$");
    ASSERT_EQ(rings.size(), runners.size());
    for (size_t i = 0; i < rings.size(); ++i) {
        EXPECT_EQ(rings[i][3].str(), "monster " + runners[i][1].str()) << rings[i][0];
        EXPECT_EQ(rings[i][2].str(), runners[i][2].str()) << rings[i][0];
    }
}

// Every drop picked up, in every room, raises a puff of dust from the pool of its template where
// the hero picked it up; the later rooms' puffs are clones the earlier ones gave back.
TEST_F(RoadRoomsRunTest, EveryPickUpRaisesDustFromItsPool) {
    ASSERT_EQ(status_, 0);
    const auto puffs = PooledShows(log_, "dust", "prefab/fx/dust.ab");
    const auto picks = Matches("\\[demo\\] picked up (\\S+) at x (\\S+)$");
    ASSERT_EQ(puffs.size(), picks.size());
    for (size_t i = 0; i < puffs.size(); ++i) {
        EXPECT_EQ(puffs[i][3].str(), "the pick-up of " + picks[i][1].str()) << puffs[i][0];
        EXPECT_FLOAT_EQ(std::stof(puffs[i][2]), std::stof(picks[i][2])) << puffs[i][0];
    }
    // Reused across rooms, not only within one.
    EXPECT_EQ(InOrder(log_, {"Lua: [demo] room 101 cleared", "(the clone of dust 1 again)"}), "");
}

TEST_F(RoadRoomsRunTest, EveryRoomSwitchPreloadsAndCleansOnceWithCountsBeforeTheRoomIsEntered) {
    ASSERT_EQ(status_, 0);
    const auto switches = Matches("\\[demo\\] room switch (\\d+) to room (\\d+): collected=(\\d+) preloaded=(\\d+) "
                                  "cleaned=(\\d+)$");
    // Every room entered after the tutorial room.
    const auto entries = Matches("\\[demo\\] entered room (\\d+) of stage");
    ASSERT_EQ(switches.size(), entries.size());
    ASSERT_GE(switches.size(), 2u);
    for (size_t i = 0; i < switches.size(); ++i) {
        EXPECT_EQ(std::stoi(switches[i][1]), static_cast<int>(i) + 1);
        EXPECT_EQ(switches[i][2], entries[i][1]) << "switch " << i + 1 << " preloaded another room than was entered";
        for (int k = 3; k <= 5; ++k) EXPECT_GT(std::stoi(switches[i][k]), 0) << switches[i][0];
        EXPECT_LE(std::stoi(switches[i][4]), std::stoi(switches[i][3])) << "more preloaded than collected";
    }
    // Each switch comes before its room's entry, and the next switch after it.
    std::vector<std::string> order;
    for (size_t i = 0; i < switches.size(); ++i) {
        order.push_back(switches[i][0]);
        order.push_back(entries[i][0]);
    }
    EXPECT_EQ(InOrder(log_, order), "");
}

}  // namespace
