// The demo's room switches in the running game: when each room after the first is entered,
// everything its switch collected is already loaded in the node pool, so nothing it names is
// loaded late in the room.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "DemoGameTest.h"
#include "assets/preload/PreloadResourceCollector.h"
#include "assets/resource/ResourcePools.h"

namespace {

using Client::PreloadResourceCollector;
using VantorEngine::ResourceNodePool;

class RoomSwitchPreloadRunTest : public DemoGame::GameTest {};

TEST_F(RoomSwitchPreloadRunTest, EveryRoomIsEnteredWithWhatItsSwitchNamedLoaded) {
    ASSERT_TRUE(RunToGame());
    const std::regex entered("Lua: \\[demo\\] entered room (\\d+) of stage");
    std::set<std::string> rooms;
    size_t seen = 0;
    for (int frame = 0; frame < 9000 && !Logged("Lua: [demo] settlement room="); ++frame) {
        ASSERT_TRUE(road->Frame(*loop)) << "the demo quit before its settlement";
        const auto& lines = log().Messages();
        for (; seen < lines.size(); ++seen) {
            std::smatch m;
            if (!std::regex_search(lines[seen], m, entered)) continue;
            rooms.insert(m[1]);
            const auto prefabs = PreloadResourceCollector::_resourcePrefabNodePoolPaths.Items();
            const auto items = PreloadResourceCollector::_resourceItemNodePoolPaths.Items();
            EXPECT_FALSE(prefabs.empty()) << "room " << m[1];
            for (const auto& path : prefabs) {
                const auto node = ResourceNodePool::GetResourcePrefab(path);
                EXPECT_TRUE(node && node->isLoaded()) << path << " is not loaded on entering room " << m[1];
            }
            for (const auto& path : items) {
                const auto node = ResourceNodePool::GetResourceItem(path);
                EXPECT_TRUE(node && node->isLoaded()) << path << " is not loaded on entering room " << m[1];
            }
        }
    }
    EXPECT_EQ(rooms, (std::set<std::string>{"101", "102", "103", "104"}));
}

}  // namespace
