// The demo's shop room and its room switches in one online run of the runner: the shopkeeper
// turns to the hero and speaks, the late NPC comes at completion, the good the seed picks is
// bought from the server and paid in health; every room switch preloads and cleans with counts.
#include <gtest/gtest.h>

#include <regex>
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

class ShopRoomRunTest : public ::testing::Test {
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
    static std::vector<std::smatch> Matches(const std::string& pattern) {
        std::vector<std::smatch> out;
        const std::regex re(pattern);
        for (const auto& l : log_) {
            std::smatch m;
            if (std::regex_search(l, m, re)) out.push_back(m);
        }
        return out;
    }
    static TestSupport::TempDir* root_;
    static int status_;
    static std::vector<std::string> log_;
};

TestSupport::TempDir* ShopRoomRunTest::root_ = nullptr;
int ShopRoomRunTest::status_ = -1;
std::vector<std::string> ShopRoomRunTest::log_;

TEST_F(ShopRoomRunTest, TheShopkeeperTurnsAndSpeaksTheLateNpcComesAndTheGoodIsBoughtForItsPriceInHealth) {
    ASSERT_EQ(status_, 0);
    EXPECT_EQ(InOrder(log_, {"Lua: [demo] entered room 104 of stage 1 with ",
                             // The hero stands left of the shopkeeper: it turns as far as it may.
                             "Lua: [demo] the shopkeeper turns to yaw -30, the hero at x 0",
                             "Lua: [demo] buying good ", "===========>> SendProtoBytes : 10102",
                             "===========<< _HandlePacket : 20103", "Lua: [demo] bought good ",
                             "Lua: [demo] room 104 cleared after 0 beats", "Lua: [demo] room 104 completed: NPC 10402 came in",
                             // In front of it, the hero in its own cell, it faces forward again.
                             "Lua: [demo] the shopkeeper turns to yaw 0, the hero at x 12",
                             "Lua: [demo] the hero speaks to the shopkeeper at x 12",
                             "says bubble 10401", "Lua: [demo] exit 2 taken"}),
              "");
    const auto entered = Matches("shop room 104: 3 goods, the hero wants (g\\d) for (\\d+) HP; NPC 10402 is not there yet");
    ASSERT_EQ(entered.size(), 1u) << "the late NPC is there before the room is completed";
    const std::string wanted = entered[0][1];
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

TEST_F(ShopRoomRunTest, EveryRoomSwitchPreloadsAndCleansOnceWithCountsBeforeTheRoomIsEntered) {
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
