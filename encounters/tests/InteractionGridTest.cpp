/*
 * Checks how a strip of numbered cells along x hands out places to drops, treasure boxes, NPCs and
 * exits, and which item it reports to the scripts for the cell the role stands in. Items come from
 * their managers, which place them in the grid; a room entry starts the reports, a tick sends one,
 * and the room exit ends them and empties the grid. The base fixture resets the shared managers
 * and puts the role in cell 3, and the NPC, exit and drop fixtures build on it. Destroyed items
 * leave the grid at once but reach their manager's pool only at its next tick, so many tests tick
 * between the two.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "StageSandbox.h"
#include "app/lua/LuaManager.h"
#include "app/EventManager.h"
#include "characters/CharacterManager.h"
#include "characters/CharacterModel.h"
#include "characters/MonsterManager.h"
#include "encounters/DropLocalConfig.h"
#include "encounters/ItemManagers.h"
#include "encounters/drop/DropInterface.h"
#include "encounters/stage/StageUtility.h"
#include "encounters/transfer/TransferInterface.h"
#include "platform/EngineLoop.h"
#include "presentation/hud/HudSources.h"
#include "skills/BuffProcessor.h"

namespace EncounterTests {
namespace {

using Client::EventManager;
using Client::EventType;
using Client::RoomInfo;
using Client::Interaction::InteractionInterface;
using Client::Interaction::InteractionManager;
using Client::Interaction::IteractionItemType;
using Client::Npc::NpcManager;
using Platform::Vector3;

// A drop as the grid sees one.
class TestDrop : public Client::Item {
public:
    // The kind is the number before the colon in a report: "1:a" for a drop, "2:2" for an exit,
    // "4:401" for an NPC, and "0:" when nothing is offered.
    IteractionItemType GetIteractionItemType() const override { return IteractionItemType::Drop; }
};

class Drops : public Client::ItemManager<TestDrop> {};

// With the "interaction" data a cell is 2 units long, so cell n has its centre at x = 2n. The
// tests below rely on this when they turn positions into cells.
class InteractionGridTest : public StageTest::StageSandbox {
protected:
    void SetUp() override {
        StageSandbox::SetUp();
        world().InstallFixture("interaction");
        // From -10 to 20 gives cells -5 to 10, wide enough that only tests which narrow the border
        // meet a full strip.
        Client::StageUtility::Instance().SetSceneBorder(-10, 20);
        Client::Drop::DropLocalConfig::Instance().ResetForTests();
        grid().ResetForTests();
        grid().Init();
        role = SpawnRole();
        At(6);  // cell 3
    }
    void TearDown() override {
        // Items are let go first, while the grid they stand in is still set up; the stage itself
        // is torn down last.
        drops.ResetForTests();
        NpcManager::Instance().Release();
        NpcManager::Instance().ResetForTests();
        grid().ResetForTests();
        Client::Drop::DropLocalConfig::Instance().ResetForTests();
        StageSandbox::TearDown();
    }
    static InteractionManager& grid() { return InteractionManager::Instance(); }
    void At(float x, float z = 0) { role->SetPosition({x, 0, z}); }
    // Without a position the item is placed by the grid, which picks a free cell near the role;
    // Placed below gives the position itself.
    std::shared_ptr<TestDrop> Auto(const std::string& id) { return drops.SpawnItem(id, "drops/coin.ab", 1.0f); }
    std::shared_ptr<TestDrop> Placed(const std::string& id, float x) {
        return drops.SpawnItem(id, "drops/coin.ab", Vector3(x, 0, 0), 1.0f);
    }
    // The set is sorted, so an item over several cells answers with its lowest one, and one
    // without a place answers -999.
    static int CellOf(Client::Interaction::IIteractionItem& item) { return item.GridIndices().empty() ? -999 : *item.GridIndices().begin(); }
    // The grid's reports to the scripts since the last call.
    std::vector<std::string> Reports() {
        // The recording holds every report of the test, so only the part after the last mark is
        // returned. The mark must not outrun the recording, so nothing may clear it in the middle
        // of a test.
        auto all = Recorded("UI.Interaction.InteractionManager");
        std::vector<std::string> fresh(all.begin() + static_cast<long>(seen), all.end());
        seen = all.size();
        return fresh;
    }
    void EnterRoom(int roomId, bool passed) {
        // The config learns of the room before the event goes out, so a drop placed by a listener
        // is already looked up and recorded under the new room. The stage is 1 throughout.
        Client::Drop::DropLocalConfig::Instance().OnEnterRoom(1, roomId, passed);
        EventManager::Trigger(EventType::Enter_Room, RoomInfo{1, roomId, passed});
    }

    Drops drops;
    std::shared_ptr<Client::Character::Character> role;
    // How many recorded reports earlier calls of Reports() have already returned.
    size_t seen = 0;
};

TEST_F(InteractionGridTest, CellsRoundAwayFromZeroThenTruncateTheQuotient) {
    struct Case {
        float x;
        int cell;
    };
    // x is first taken to the next whole number away from zero, then divided by the cell length of
    // 2 with the fraction cut off. 3.01 becomes 4 and gives cell 2, while 3.0 stays 3 and 1.5 is
    // cut to 1. Cell 0 therefore covers -1 to 1, and -1.5 becomes -2 and gives cell -1.
    for (const Case& c : std::vector<Case>{{1.0f, 0}, {1.5f, 1}, {-1.0f, 0}, {-1.5f, -1}, {3.0f, 1}, {3.01f, 2}, {-3.0f, -1},
                                           {-3.5f, -2}, {0.0f, 0}}) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(grid().GetGridIndex(Vector3(c.x, 5, 5)), c.cell);
    }
    // This variant answers with no value instead of converting a number that no int can hold,
    // which would be undefined in C++.
    EXPECT_FALSE(grid().GridIndexOf(Vector3(std::numeric_limits<float>::quiet_NaN(), 0, 0)));
    EXPECT_FALSE(grid().GridIndexOf(Vector3(std::numeric_limits<float>::infinity(), 0, 0)));
    EXPECT_FALSE(grid().GridIndexOf(Vector3(1e30f, 0, 0))) << "no cell beyond the cells' range";
    // The way back is the cell times the length, -3 * 2 = -6, with y and z at zero.
    EXPECT_EQ(grid().GetPos(-3), Vector3(-6, 0, 0));
}

TEST_F(InteractionGridTest, AutomaticDropsTakeTheNearestFreeCellLeftFirstAndAreRemembered) {
    EnterRoom(301, false);
    auto d1 = Auto("d1");
    auto d2 = Auto("d2");
    // The role's own cell 3 is left out. At distance 1 the left cell 2 comes before the right cell
    // 4, so the second drop gets 4.
    EXPECT_EQ(CellOf(*d1), 2);
    EXPECT_EQ(d1->GetPosition(), Vector3(4, 0, 0.25f)) << "the drop's z offset";
    EXPECT_EQ(CellOf(*d2), 4);
    int saved = 0;
    // The grid wrote the chosen cell to the config itself; the test has added nothing so far.
    ASSERT_TRUE(Client::Drop::DropLocalConfig::Instance().Get("d1", saved));
    EXPECT_EQ(saved, 2);

    // A destroyed drop is forgotten, one left lying stays.
    drops.DestroyItem("d1");
    EXPECT_FALSE(Client::Drop::DropLocalConfig::Instance().Get("d1", saved));
    EXPECT_TRUE(Client::Drop::DropLocalConfig::Instance().Get("d2", saved));
    EXPECT_FALSE(grid().IsUsed(2));

    // A remembered cell is taken as it is, even when another item holds it; that one keeps it.
    auto holder = Placed("holder", 8);  // cell 4 still holds d2 too
    // Plants a remembered cell by hand, as a reloaded file would. It wins over the search for a
    // free cell.
    Client::Drop::DropLocalConfig::Instance().Add("again", 4);
    auto again = Auto("again");
    EXPECT_EQ(CellOf(*again), 4);
    // A cell maps to one item, the first to arrive, so d2 stays the answer although two others now
    // stand there.
    EXPECT_EQ(grid().ItemAt(4).get(), d2.get());
}

TEST_F(InteractionGridTest, ATreasureBoxReservesTheCellToItsLeftAndKeepsItsDistance) {
    // Marks the cells as used without any item in them, which leaves the search only the right
    // side and the cells beyond 0.
    for (int cell : {0, 1, 2}) grid().AddInPlacePos(grid().GetPos(cell));
    auto box = drops.SpawnItem("treasurebox", "drops/box.ab", Vector3(10, 0, 0), 1.0f);  // cell 5
    EXPECT_EQ(box->GridIndices(), (std::set<int>{4, 5}));
    EXPECT_TRUE(grid().IsUsed(4));
    EXPECT_EQ(grid().ItemAt(4), nullptr) << "reserved, not mapped";
    // At distance 3 the left cell 0 is marked too, so the right cell 6 is the first free one.
    EXPECT_EQ(CellOf(*Auto("next")), 6) << "skips 2 and 4, then 1 and 5";
    drops.DestroyItem("treasurebox");
    EXPECT_FALSE(grid().IsUsed(4));
    EXPECT_FALSE(grid().IsUsed(5));
    // Destroying the box gave back both its cells, the reserved one included. Cell 2 is still
    // marked, so 4 is the nearest.
    EXPECT_EQ(CellOf(*Auto("after")), 4);

    // An automatic box stays TreasureBoxMinDist (two cells) clear of the role.
    grid().ResetForTests();
    // The reset also clears the cells marked by hand, so the search for the box starts on an empty
    // strip.
    grid().Init();
    At(6);
    auto far = drops.SpawnItem("treasurebox", "drops/box.ab", 1.0f);
    // From the role's cell 3 the cells 2, 4, 1 and 5 are only one or two away and are passed over.
    // Cell 0 is the first at distance three, and the box reserves -1 beside it.
    EXPECT_EQ(far->GridIndices(), (std::set<int>{-1, 0}));
    EXPECT_EQ(far->GetPosition(), Vector3(0, 0, 0.5f)) << "the box's own z offset";
}

TEST_F(InteractionGridTest, AFullStripFallsBackToTheRolesCellThenTheLeftmost) {
    Client::StageUtility::Instance().SetSceneBorder(0, 4);  // cells 0, 1, 2
    At(2);  // cell 1
    EXPECT_TRUE(grid().HasEmptyGrid());
    EXPECT_EQ(CellOf(*Auto("a")), 0);
    EXPECT_EQ(CellOf(*Auto("b")), 2);
    EXPECT_TRUE(grid().HasEmptyGrid()) << "the role's own cell counts";
    EXPECT_EQ(CellOf(*Auto("c")), 1);
    // Cells 0 and 2 went first and the role's cell last. An automatic drop is still placed after
    // this, so a caller that wants no sharing must ask HasEmptyGrid first.
    EXPECT_FALSE(grid().HasEmptyGrid());
    EXPECT_EQ(CellOf(*Auto("d")), 0) << "the leftmost, although used";
}

TEST_F(InteractionGridTest, TheFirstItemOfACellIsReportedAndRemovingEitherFreesIt) {
    EnterRoom(301, false);
    auto a = Placed("a", 4);
    auto b = Placed("b", 4);
    At(4);
    grid().Tick(0);
    EXPECT_EQ(Reports(), std::vector<std::string>{"1:a"});
    grid().Tick(0);
    EXPECT_EQ(Reports(), std::vector<std::string>{"1:a"}) << "every frame";
    // The cell's mapping is cleared whichever of its items leaves, and it is not handed on to the
    // one that remains.
    drops.DestroyItem("b");
    grid().Tick(0);
    EXPECT_EQ(Reports(), std::vector<std::string>{"0:"}) << "a still stands there, unreported";
    a->SetIsInteractive(false);
    At(6);
    grid().Tick(0);
    // Having nothing to offer is reported as well, so the scripts can take down what they showed
    // before.
    EXPECT_EQ(Reports(), std::vector<std::string>{"0:"});

    // A destroyed item stays reachable until the manager's next tick, then goes to the pool.
    drops.DestroyItem("unknown");
    // An unknown id is ignored, and so is a second destroy of b; the free count of 1 below shows
    // that b went to the pool once.
    drops.DestroyItem("b");
    EXPECT_EQ(drops.GetItem("b"), b);
    EXPECT_TRUE(b->IsDisposed());
    EXPECT_TRUE(b->GridIndices().empty());
    drops.Tick(0);
    EXPECT_EQ(drops.GetItem("b"), nullptr);
    EXPECT_EQ(drops.FreeCount(), 1);
    EXPECT_EQ(drops.GetAllItems().size(), 1u);

    // A re-spawn of a live id keeps the one item and its one entry.
    auto again = Placed("a", 10);
    EXPECT_EQ(again, a);
    EXPECT_EQ(drops.GetAllItems().size(), 1u);
    // A second entry for the same item would outlive its removal, so the grid's list is checked as
    // well as the manager's.
    EXPECT_EQ(std::count(grid().Items().begin(), grid().Items().end(), again), 1);

    // The pool keeps 20 free items.
    for (int i = 0; i < 25; ++i) Placed("p" + std::to_string(i), 0);
    // The 25 new items and a make 26. All are destroyed, 20 are kept for reuse and the remaining
    // six are let go.
    drops.DestroyAllItems();
    drops.Tick(0);
    EXPECT_EQ(drops.FreeCount(), 20);
    EXPECT_TRUE(drops.GetAllItems().empty());
}

TEST_F(InteractionGridTest, ReportsRunFromRoomEntryToExit) {
    // Placed before the room is entered, and still there after it: the entry starts the reports
    // but does not empty the grid.
    auto a = Placed("a", 6);
    grid().Tick(0);
    EXPECT_TRUE(Reports().empty()) << "inactive before the room";
    EnterRoom(301, false);
    grid().Tick(0);
    EXPECT_EQ(Reports(), std::vector<std::string>{"1:a"});
    EventManager::Trigger(EventType::Exit_Room, 301);
    // The exit sends this last report itself, without a tick, so the scripts are not left with an
    // offer from the old room.
    EXPECT_EQ(Reports(), std::vector<std::string>{"0:"});
    EXPECT_TRUE(grid().Items().empty());
    EXPECT_FALSE(grid().IsUsed(3));
    grid().Tick(0);
    EXPECT_TRUE(Reports().empty());
}

class NpcTest : public InteractionGridTest {
protected:
    void SetUp() override {
        InteractionGridTest::SetUp();
        NpcManager::Instance().ResetForTests();
        // The base tests enter room 301 without this call and find the NPC's cells free; only
        // after Init do room entries bring NPCs.
        NpcManager::Instance().Init();
    }
    // NPC ids are numbers in the room data but decimal text in the manager. The result is null
    // when the NPC has not been spawned.
    static std::shared_ptr<Client::Npc::NpcItem> Npc(int id) { return NpcManager::Instance().GetItem(std::to_string(id)); }
};

TEST_F(NpcTest, LateNpcsComeAtCompletionAndEveryoneIsInteractiveThen) {
    EnterRoom(301, false);
    // An unpassed entry brings only 401. It already takes up its cells but cannot be used until
    // the room is completed.
    ASSERT_NE(Npc(401), nullptr);
    EXPECT_EQ(Npc(402), nullptr) << "born when the room is passed";
    EXPECT_EQ(NpcManager::Instance().GetAllItems().size(), 1u) << "an id without a template is skipped";
    EXPECT_FALSE(Npc(401)->IsInteractive());
    EXPECT_EQ(Npc(401)->PendingAnimation(), "idle") << "a stop station spawned on entry";
    EXPECT_EQ(Npc(401)->PendingQueuedAnimation(), "");
    EXPECT_EQ(Npc(401)->GetScale(), Vector3::one());

    EventManager::Trigger(EventType::Complete_Room, 301);
    ASSERT_NE(Npc(402), nullptr);
    EXPECT_TRUE(Npc(401)->IsInteractive());
    EXPECT_TRUE(Npc(402)->IsInteractive());
    EXPECT_EQ(Npc(402)->PendingAnimation(), "born") << "a stop station spawned at completion";
    // An NPC that appears at completion plays its birth animation first and queues the idle one;
    // 401 was there on entry and went straight to idle.
    EXPECT_EQ(Npc(402)->PendingQueuedAnimation(), "idle");
    EXPECT_EQ(Npc(402)->GetScale(), Vector3(1.5f, 1.5f, 1.5f));

    // Left 2 and right 1 at cell 0 cover -1 to 2; standing in any reports the NPC.
    EXPECT_EQ(Npc(401)->GridIndices(), (std::set<int>{-1, 0, 1, 2}));
    // These positions are the centres of cells -1, 0, 1 and 2, so each covered cell is tried once.
    for (float x : {-2.0f, 0.0f, 2.0f, 4.0f}) {
        At(x);
        grid().Tick(0);
        EXPECT_EQ(Reports(), std::vector<std::string>{"4:401"}) << x;
    }

    EventManager::Trigger(EventType::Exit_Room, 301);
    NpcManager::Instance().Tick(0);
    EXPECT_TRUE(NpcManager::Instance().GetAllItems().empty());
    // A passed room skips the waiting: both NPCs come with the entry and can be used at once,
    // without a completion event.
    EnterRoom(301, true);
    ASSERT_NE(Npc(401), nullptr);
    ASSERT_NE(Npc(402), nullptr);
    EXPECT_TRUE(Npc(401)->IsInteractive());
    EXPECT_TRUE(Npc(402)->IsInteractive());
}

TEST_F(NpcTest, ACommonNpcIsNeverOfferedButKeepsDropsOffItsPlaces) {
    EnterRoom(302, false);
    auto common = Npc(403);
    ASSERT_NE(common, nullptr);
    EXPECT_EQ(common->GridIndices(), std::set<int>{3});
    // Used but not mapped: the cell is closed to drops, while a role standing in it is offered
    // nothing.
    EXPECT_EQ(grid().ItemAt(3), nullptr);
    EventManager::Trigger(EventType::Complete_Room, 302);
    EXPECT_FALSE(common->IsInteractive());
    At(6);
    grid().Tick(0);
    EXPECT_EQ(Reports(), std::vector<std::string>{"0:"});
    // Its place and the cell to its left count as used; the role's cell is never chosen.
    EXPECT_TRUE(grid().IsUsed(3));
    EXPECT_TRUE(grid().IsUsed(4));
    At(8);  // cell 4
    // The left neighbour 3 is used by the NPC, so the search moves on to the right neighbour 5.
    EXPECT_EQ(CellOf(*Auto("coin")), 5);
}

TEST_F(NpcTest, AnNpcTurnsTowardTheRoleUpToItsLimit) {
    EnterRoom(303, false);
    auto watcher = Npc(405);
    ASSERT_NE(watcher, nullptr);
    struct Case {
        Vector3 role;
        float yaw;
    };
    // The results fit a watcher at x 8 that faces along z with a limit of 30 degrees. A role at
    // (9, 0, 1) is 45 degrees to the side and gets 30, one at x 12 is 90 degrees to the side and
    // gets 30 too. A role on the same spot has no direction, and the angle is 0.
    for (const Case& c : std::vector<Case>{{{12, 0, 0}, 30}, {{4, 0, 0}, -30}, {{8, 0, 4}, 0}, {{9, 0, 1}, 30}, {{8, 0, 0}, 0}}) {
        SCOPED_TRACE(c.role.x);
        role->SetPosition(c.role);
        NpcManager::Instance().Tick(0);
        EXPECT_FLOAT_EQ(watcher->LastAngle(), c.yaw);
    }
}

TEST_F(NpcTest, AMonsterBackedNpcHearsInteractionsAndDiesWithItsRoom) {
    Platform::EngineLoopOptions options;
    options.frameDelta = 0.25f;
    Platform::EngineLoop loop(options);
    EnterRoom(303, true);
    auto talker = Npc(404);
    ASSERT_NE(talker, nullptr);
    ASSERT_NE(talker->MonsterActorId(), 0);
    auto& monsters = Client::Character::MonsterManager::Instance();
    ASSERT_EQ(monsters.GetAllMonster().size(), 1u);
    // The NPC has no model of its own here; it shares the one of the monster's character.
    EXPECT_EQ(talker->Model(), std::static_pointer_cast<VantorEngine::Model>(monsters.GetAllMonster()[0]->Character->Model));

    InteractionInterface::OnInteraction(static_cast<int>(IteractionItemType::Npc), "404");
    InteractionInterface::OnInteraction(static_cast<int>(IteractionItemType::Drop), "404");  // not an NPC's
    // Four frames of 0.25 s give the monster's behaviour tree one second to answer the
    // interaction.
    for (int i = 0; i < 4; ++i) {
        loop.RunFrame();
        world().Step(0.25f);
        TickTrees();
    }
    // Exactly one bubble: the call with the drop kind carried the same id and still did not reach
    // the NPC.
    EXPECT_EQ(Bubbles(), std::vector<std::string>{std::to_string(talker->MonsterActorId()) + ":1"});

    // The room's exit destroys the monster once, whoever gets there first.
    EventManager::Trigger(EventType::Exit_Room, 303);
    EXPECT_TRUE(monsters.GetAllMonster().empty());
    EXPECT_EQ(talker->MonsterActorId(), 0);
    NpcManager::Instance().Tick(0);
    EnterRoom(303, true);
    talker = Npc(404);
    ASSERT_NE(talker, nullptr);
    // A monster that dies before its NPC leaves the NPC without a model at its next tick.
    monsters.DestroyMonster(monsters.GetAllMonster()[0]);
    // The zero-length step lets the destroyed monster be cleaned up without moving time on; the
    // NPC notices the loss at its own tick.
    world().Step(0.0f);
    NpcManager::Instance().Tick(0);
    EXPECT_EQ(talker->MonsterActorId(), 0);
    EXPECT_EQ(talker->Model(), nullptr);
    EventManager::Trigger(EventType::Exit_Room, 303);
    NpcManager::Instance().Tick(0);
    EnterRoom(303, true);
    talker = Npc(404);
    ASSERT_EQ(monsters.GetAllMonster().size(), 1u);
    const size_t errors = log().Messages(Platform::LogType::Error).size();
    // Lets the monster manager clear the room before the NPC side hears of the exit. The event
    // that follows then meets a monster already gone and must neither throw nor log an error.
    monsters.OnExitRoom(303);
    EXPECT_NO_THROW(EventManager::Trigger(EventType::Exit_Room, 303));
    EXPECT_EQ(log().Messages(Platform::LogType::Error).size(), errors);
    EXPECT_EQ(talker->MonsterActorId(), 0);
}

TEST_F(NpcTest, TheIndicatorsSeeTheRoomsNpcs) {
    EnterRoom(301, false);
    // Hides the fixture's counter of the same name. Reports() goes on using the counter, so the
    // two do not mix.
    std::vector<Client::Hud::NpcView> seen;
    Client::Hud::Sources().Npcs(seen);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].npcType, 2);
    EXPECT_FALSE(seen[0].interactive);
    EXPECT_EQ(seen[0].position, Vector3(0, 0, 0));
    EventManager::Trigger(EventType::Complete_Room, 301);
    // The source replaces what the vector held: after one NPC the second call gives two entries,
    // not three.
    Client::Hud::Sources().Npcs(seen);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].interactive);
    EXPECT_EQ(seen[1].position, Vector3(12, 0, 0));
    EventManager::Trigger(EventType::Exit_Room, 301);
    Client::Hud::Sources().Npcs(seen);
    // No manager tick has run since the exit, so destroyed NPCs are filtered out although the
    // manager may still list them.
    EXPECT_TRUE(seen.empty()) << "destroyed NPCs are gone at once";
    EXPECT_EQ(Client::Hud::Sources().RewardCount(), 0);
}

TEST_F(NpcTest, ScriptsReachNpcsByIdAndTheRole) {
    using Client::Npc::NpcInterface;
    EnterRoom(301, true);
    // An id that is not in the room gives false or null, so scripts may ask without checking
    // first.
    EXPECT_FALSE(NpcInterface::PlayAudio(999, "npc_hello"));
    EXPECT_FALSE(NpcInterface::StopAudio(999));
    EXPECT_EQ(NpcInterface::GetModel(999), nullptr);
    EXPECT_EQ(NpcInterface::GetModel(401), Npc(401)->Model().get());
    EXPECT_TRUE(NpcInterface::PlayAudio(401, "npc_hello"));
    // Reaches all NPCs of type 2: the animation is checked on 401 and the queued one on 402.
    NpcInterface::PlayNpcAnimationByType(2, "wave", "idle");
    EXPECT_EQ(Npc(401)->PendingAnimation(), "wave");
    EXPECT_EQ(Npc(402)->PendingQueuedAnimation(), "idle");
    NpcInterface::PlayNpcItemAnimation("401", "bow");
    EXPECT_EQ(Npc(401)->PendingAnimation(), "bow");
    NpcInterface::AddRoleBuff(31, 5.0f);
    EXPECT_TRUE(role->GetBuffProcessor()->HasBuff(31));
}

}  // namespace
}  // namespace EncounterTests

namespace EncounterTests {
namespace {

// Designer errors in the cell length: none places nothing, a fraction of one still ends its walk.
TEST_F(InteractionGridTest, ACellLengthOfNothingPlacesNothingAndAFractionStillWalks) {
    world().InstallFixture("interaction_nogrid");
    EnterRoom(301, false);
    auto coin = Auto("coin");
    EXPECT_TRUE(coin->GridIndices().empty());
    Placed("other", 4);
    // Without a cell length there are no cells, and the answer is "nothing empty" rather than a
    // division by zero.
    EXPECT_FALSE(grid().HasEmptyGrid());
    grid().Tick(0);
    EXPECT_EQ(Reports(), std::vector<std::string>{"0:"});
    size_t told = 0;
    for (const auto& e : log().Messages(Platform::LogType::Error)) told += e.find("SceneConfig.GridLength (0)") != std::string::npos;
    // Two placements, the question for an empty cell and a tick all needed the length, yet the
    // error is logged a single time. Logging it for each frame would flood the log.
    EXPECT_EQ(told, 1u) << "said once";

    EventManager::Trigger(EventType::Exit_Room, 301);
    world().InstallFixture("interaction_halfgrid");
    grid().ResetForTests();
    grid().Init();
    Client::StageUtility::Instance().SetSceneBorder(0, 2);  // x 2, 1, 0: cells 4, 2, 0
    At(0);
    // A cell is 0.5 long here, but the walk moves by whole units of x. From the role at 0 it
    // reaches x 1, which is cell 2, and then x 2, which is cell 4; cells 1 and 3 are not tried.
    EXPECT_EQ(CellOf(*Auto("half")), 2);
    EXPECT_EQ(CellOf(*Auto("half2")), 4);
}

TEST_F(InteractionGridTest, TheScriptsReachTheGridAndTheNpcs) {
    auto* lua = Client::LuaManager::Instance().State();
    ASSERT_NE(lua, nullptr);
    // x 4 is cell 2, which shows that the vector made in the script arrives with its values. The
    // trailing "return 0" supplies the int that DoString is asked for.
    lua->DoString<int>("Client.Interaction.InteractionInterface.AddInPlacePos(Platform.Vector3.New(4, 0, 0)) return 0");
    EXPECT_TRUE(grid().IsUsed(2));
    EXPECT_FALSE(lua->DoString<bool>("return Client.Npc.NpcInterface.PlayAudio(999, 'npc_hello')"));
}

}  // namespace
}  // namespace EncounterTests

namespace EncounterTests {
namespace {

using Client::TransferManager;
using Client::Transfer::TransferInterface;

class TransferTest : public InteractionGridTest {
protected:
    void TearDown() override {
        // The exits go before the base class resets the grid in which they stand.
        TransferManager::Instance().ResetForTests();
        InteractionGridTest::TearDown();
    }
    static std::shared_ptr<Client::Transfer::TransferItem> Exit(const std::string& id) {
        return TransferManager::Instance().GetItem(id);
    }
    static void Spawn(const std::string& id, bool passed, float x) {
        // Goes through the interface the scripts call, so the tests cover that path and not just
        // the manager.
        TransferInterface::SpawnTransferItem(id, "exits/door.ab", passed, Vector3(x, 0, 0), Vector3(0, 90, 0));
    }
};

TEST_F(TransferTest, TheIdGivesTheDirectionAndAnIdThatIsNoNumberGivesNoneWithAWarning) {
    struct Case {
        std::string id;
        int direction;
        bool warned;
    };
    // Only plain digits within the int range count. A letter, a leading space, a plus sign, an
    // empty id or a number too large gives direction 0 and a warning. "5" is a valid number, so it
    // is kept without one, although none of the four side checks holds for it.
    const std::vector<Case> cases = {{"1", 1, false},    {"2", 2, false},  {"3", 3, false},
                                     {"4", 4, false},    {"5", 5, false},  {"", 0, true},
                                     {"top", 0, true},   {"3a", 0, true},  {" 3", 0, true},
                                     {"+3", 0, true},    {"99999999999", 0, true}};
    EnterRoom(301, false);
    for (const auto& c : cases) {
        SCOPED_TRACE("id \"" + c.id + "\"");
        Spawn(c.id, false, 4);
        auto exit = Exit(c.id);
        // A bad id costs the exit its direction, not its existence.
        ASSERT_NE(exit, nullptr);
        EXPECT_EQ(exit->ID(), c.id);
        EXPECT_EQ(exit->Direction(), c.direction);
        EXPECT_EQ(exit->IsTop(), c.direction == 1);
        EXPECT_EQ(exit->IsRight(), c.direction == 2);
        EXPECT_EQ(exit->IsBottom(), c.direction == 3);
        EXPECT_EQ(exit->IsLeft(), c.direction == 4);
        // The quotes around the id keep the cases apart: a warning for "3a" cannot be taken for
        // one about "3". The comparison also fails when a valid id is warned about.
        EXPECT_EQ(Warned("exit id \"" + c.id + "\" is not a decimal integer"), c.warned);
    }
}

TEST_F(TransferTest, PassedHoldsAtOnceAndARecycledExitTakesTheNewValue) {
    EnterRoom(301, false);
    Spawn("2", true, 6);  // the role's cell
    ASSERT_NE(Exit("2"), nullptr);
    EXPECT_TRUE(Exit("2")->Passed);
    EXPECT_FALSE(Exit("2")->AutoSetPos()) << "placed by the scripts";
    EXPECT_EQ(Exit("2")->GetPosition(), Vector3(6, 0, 0));
    grid().Tick(0);
    EXPECT_EQ(Reports(), std::vector<std::string>{"2:2"});

    TransferInterface::PlayStationItemAnimation("2", "open");
    EXPECT_EQ(Exit("2")->PendingAnimation(), "open");
    TransferInterface::DestroyStationItem("2");
    grid().Tick(0);
    EXPECT_EQ(Reports(), std::vector<std::string>{"0:"}) << "the grid let go of it";
    // The exit is out of the grid already; this tick is what moves it to the pool for the next
    // spawn.
    TransferManager::Instance().Tick(0);
    ASSERT_EQ(TransferManager::Instance().FreeCount(), 1);

    Spawn("4", false, -2);
    EXPECT_EQ(TransferManager::Instance().FreeCount(), 0) << "from the pool";
    // The pooled exit was passed before. Both this flag and the direction must be set anew at each
    // spawn, or the old door would show through.
    EXPECT_FALSE(Exit("4")->Passed);
    EXPECT_TRUE(Exit("4")->IsLeft());
    Spawn("1", true, 10);
    TransferInterface::DestroyAllTransferItems();
    EXPECT_TRUE(Exit("4")->IsDisposed());
    EXPECT_TRUE(Exit("1")->IsDisposed());
}

TEST_F(TransferTest, TheIndicatorsSeeTheRoomsExits) {
    EnterRoom(301, false);
    Spawn("3", true, 14);
    Spawn("2", false, -6);
    Exit("2")->SetIsInteractive(false);
    std::vector<Client::Hud::ExitView> seen;
    Client::Hud::Sources().Exits(seen);
    // An exit that cannot be used is still listed, with its flag off. The views follow the order
    // of spawning, "3" before "2".
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].direction, 3);
    EXPECT_TRUE(seen[0].passed);
    EXPECT_TRUE(seen[0].interactive);
    EXPECT_EQ(seen[0].position, Vector3(14, 0, 0));
    EXPECT_EQ(seen[1].direction, 2);
    EXPECT_FALSE(seen[1].passed);
    EXPECT_FALSE(seen[1].interactive);
    TransferInterface::DestroyStationItem("3");
    Client::Hud::Sources().Exits(seen);
    ASSERT_EQ(seen.size(), 1u) << "a destroyed exit is gone at once";
    EXPECT_EQ(seen[0].direction, 2);
}

TEST_F(TransferTest, TheScriptsSpawnAndDestroyExits) {
    auto* lua = Client::LuaManager::Instance().State();
    ASSERT_NE(lua, nullptr);
    lua->DoString<int>(
        "Client.Transfer.TransferInterface.SpawnTransferItem('3', 'exits/door.ab', true, Platform.Vector3.New(4, 0, 0), "
        "Platform.Vector3.New(0, 0, 0)) return 0");
    ASSERT_NE(Exit("3"), nullptr);
    EXPECT_TRUE(Exit("3")->IsBottom());
    EXPECT_TRUE(Exit("3")->Passed);
    EXPECT_EQ(Exit("3")->GetPosition(), Vector3(4, 0, 0));
    lua->DoString<int>("Client.Transfer.TransferInterface.PlayStationItemAnimation('3', 'open') return 0");
    EXPECT_EQ(Exit("3")->PendingAnimation(), "open");
    lua->DoString<int>("Client.Transfer.TransferInterface.DestroyAllTransferItems() return 0");
    // Disposed but still found by its id, because no tick has run since.
    EXPECT_TRUE(Exit("3")->IsDisposed());
}

using Client::DropManager;
using Client::Drop::DropInterface;

class DropTest : public InteractionGridTest {
protected:
    void TearDown() override {
        // Resets the shared drop manager while the grid is still up; this also sets the reward
        // count back to 0.
        DropManager::Instance().ResetForTests();
        InteractionGridTest::TearDown();
    }
    static std::shared_ptr<Client::Drop::DropItem> Drop(const std::string& id) { return DropManager::Instance().GetItem(id); }
    // The flight path is computed in floats, so points on the curve are compared within 1e-5 and
    // not for equality.
    static void ExpectNear(const Vector3& got, const Vector3& want) {
        EXPECT_NEAR(got.x, want.x, 1e-5f);
        EXPECT_NEAR(got.y, want.y, 1e-5f);
        EXPECT_NEAR(got.z, want.z, 1e-5f);
    }
};

TEST_F(DropTest, AFlyingDropWaitsAtTheStartArcsAndIsOfferedOnlyOnceLanded) {
    EnterRoom(301, false);
    auto d1 = DropManager::Instance().SpawnItem("d1", "drops/coin.ab", 1.0f);
    const Vector3 end(4, 0, 0.25f);  // its grid place with the drop's z offset
    ASSERT_EQ(d1->GetPosition(), end);
    const Vector3 start(0, 2, 0);
    // The last three values are the arc's height, the flight time and the wait before it, both in
    // seconds. The place the drop has at this moment becomes the end of the flight, so it must be
    // placed first.
    d1->SetUpFlight(start, 1.0f, 1.0f, 0.5f);
    EXPECT_TRUE(d1->CanFly());
    EXPECT_FALSE(d1->IsInteractive());
    EXPECT_EQ(d1->EndPos(), end);
    // Halfway between (0, 2, 0) and (4, 0, 0.25) lies (2, 1, 0.125); the height of 1 is added to
    // y.
    ExpectNear(d1->MiddlePos(), Vector3(2, 2, 0.125f));

    auto& drops = DropManager::Instance();
    drops.Tick(0.25f);
    EXPECT_EQ(d1->GetPosition(), start);
    drops.Tick(0.25f);  // 0.5 s: the wait's last moment
    EXPECT_EQ(d1->GetPosition(), start);
    EXPECT_FALSE(d1->IsInteractive());
    drops.Tick(0.25f);
    drops.Tick(0.25f);  // 1.0 s: t = 0.5
    // The 0.5 s of wait are taken off first, leaving half of the 1 s flight. The weights 0.25, 0.5
    // and 0.25 are those of a quadratic curve at t = 0.5 and give (2, 1.5, 0.125).
    ExpectNear(d1->GetPosition(), 0.25f * start + 0.5f * d1->MiddlePos() + 0.25f * end);
    EXPECT_FALSE(d1->IsInteractive());
    drops.Tick(0.25f);
    // 1.55 s have passed, which would be t = 1.05; without the clamp the drop would overshoot its
    // cell.
    drops.Tick(0.3f);  // past 1.5 s: clamped to the end
    EXPECT_EQ(d1->GetPosition(), end);
    EXPECT_TRUE(d1->IsInteractive());
    // Moves the drop away by hand, so that a tick which still wrote the flight's position would be
    // noticed.
    d1->SetPosition(Vector3(9, 9, 9));
    drops.Tick(1.0f);
    EXPECT_EQ(d1->GetPosition(), Vector3(9, 9, 9)) << "a landed drop no longer flies";

    // A recycled drop starts its next flight from the start again.
    drops.DestroyItem("d1");
    drops.Tick(0);
    auto again = drops.SpawnItem("d1", "drops/coin.ab", 1.0f);
    EXPECT_EQ(again.get(), d1.get()) << "from the pool";
    EXPECT_FALSE(again->CanFly());
    again->SetUpFlight(start, 1.0f, 1.0f, 0.5f);
    // The first flight ran for 1.55 s. Had its clock been kept, the drop would land at this first
    // tick instead of waiting at the start.
    drops.Tick(0.25f);
    EXPECT_EQ(again->GetPosition(), start);
    EXPECT_FALSE(again->IsInteractive());
}

TEST_F(DropTest, NoFlightTimeLandsAtTheEndOnceTheWaitIsOver) {
    struct Case {
        float time;
        float wait;
        int ticksAtStart;
    };
    // A negative time is no time: the drop must still land and be offered.
    for (const Case& c : {Case{0, 0.5f, 2}, Case{-1, 0.5f, 2}, Case{0, 0, 0}}) {
        SCOPED_TRACE("time " + std::to_string(c.time) + " wait " + std::to_string(c.wait));
        EnterRoom(301, false);
        auto drop = DropManager::Instance().SpawnItem("d", "drops/coin.ab", 1.0f);
        const Vector3 end = drop->GetPosition();
        drop->SetUpFlight(Vector3(0, 3, 0), 1.0f, c.time, c.wait);
        for (int i = 0; i < c.ticksAtStart; ++i) {
            drop->Tick(0.25f);
            EXPECT_EQ(drop->GetPosition(), Vector3(0, 3, 0));
            EXPECT_FALSE(drop->IsInteractive());
        }
        // With a wait of 0.5 the two ticks above only use up the wait, and this third one lands
        // the drop. With no wait the first tick does. No progress can be worked out by dividing by
        // a time of 0, so the end is taken directly.
        drop->Tick(0.25f);
        EXPECT_EQ(drop->GetPosition(), end);
        EXPECT_TRUE(drop->IsInteractive());
        // No manager tick runs between the rounds, so the same id is spawned again without one.
        DropManager::Instance().DestroyItem("d");
    }
}

TEST_F(DropTest, TheIndicatorsSeeTheDropsTheBoxAndTheRewardCount) {
    EnterRoom(301, false);
    DropInterface::SpawnDropItemAtPos("treasurebox", "drops/box.ab", Vector3(10, 0, 0), 1.0f);
    DropInterface::SpawnDropItemAtPos("TreasureBox", "drops/box.ab", Vector3(-6, 0, 0), 1.0f);
    EXPECT_TRUE(Drop("treasurebox")->IsTreasureBox());
    EXPECT_FALSE(Drop("TreasureBox")->IsTreasureBox()) << "exact, case-sensitive";
    Drop("TreasureBox")->SetIsInteractive(false);
    EXPECT_EQ(Client::Hud::Sources().RewardCount(), 0);
    DropInterface::SetRewardCount(2);
    EXPECT_EQ(Client::Hud::Sources().RewardCount(), 2);

    std::vector<Client::Hud::DropView> seen;
    Client::Hud::Sources().Drops(seen);
    // Both boxes are listed in the order of spawning, the unusable one too, and only the exact id
    // is marked as the treasure box.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].treasureBox);
    EXPECT_EQ(seen[0].position, Vector3(10, 0, 0));
    EXPECT_TRUE(seen[0].interactive);
    EXPECT_FALSE(seen[1].treasureBox);
    EXPECT_FALSE(seen[1].interactive);
    DropInterface::DestroyDropItem("treasurebox");
    Client::Hud::Sources().Drops(seen);
    ASSERT_EQ(seen.size(), 1u) << "a destroyed drop is gone at once";
    EXPECT_FALSE(seen[0].treasureBox);

    DropManager::Instance().ResetForTests();
    EXPECT_EQ(Client::Hud::Sources().RewardCount(), 0) << "a new combat starts without rewards";
}

TEST_F(DropTest, TheScriptsSpawnAnimateAndDestroyDrops) {
    Client::StageUtility::Instance().SetSceneBorder(0, 4);  // cells 0, 1, 2; the role in 1
    At(2);
    EnterRoom(301, false);
    auto* lua = Client::LuaManager::Instance().State();
    ASSERT_NE(lua, nullptr);
    const std::string api = "Client.Drop.DropInterface.";
    lua->DoString<int>(api + "OnLoginFinish('demo') return 0");
    EXPECT_EQ(Client::Drop::DropLocalConfig::Instance().UserName(), "demo");
    lua->DoString<int>(api + "SpawnDropItem('a', 'drops/coin.ab', 2) return 0");
    ASSERT_NE(Drop("a"), nullptr);
    // The role stands in cell 1, so the free cell to its left is taken first.
    EXPECT_EQ(CellOf(*Drop("a")), 0);
    EXPECT_EQ(Drop("a")->GetScale(), Vector3(2, 2, 2));
    lua->DoString<int>(api + "SpawnDropItemAtPos('b', 'drops/coin.ab', Platform.Vector3.New(4, 0, 0), 1) return 0");
    ASSERT_NE(Drop("b"), nullptr);
    EXPECT_EQ(Drop("b")->GetPosition(), Vector3(4, 0, 0)) << "stays where it was put";
    EXPECT_EQ(CellOf(*Drop("b")), 2);
    // Cells 0 and 2 are taken by a and b. The next automatic drop falls back to cell 1, and after
    // it the strip is full.
    EXPECT_EQ(lua->DoString<int>("return " + api + "HasEmptyGrid() and 1 or 0"), 1) << "the role's cell is free";
    lua->DoString<int>(api + "SpawnDropItem('c', 'drops/coin.ab', 1) return 0");
    EXPECT_EQ(lua->DoString<int>("return " + api + "HasEmptyGrid() and 1 or 0"), 0);

    lua->DoString<int>(api + "PlayDropItemAnimation('a', 'open') return 0");
    lua->DoString<int>(api + "PlayDropItemAnimationQueued('a', 'idle') return 0");
    EXPECT_EQ(Drop("a")->PendingAnimation(), "open");
    EXPECT_EQ(Drop("a")->PendingQueuedAnimation(), "idle");
    lua->DoString<int>(api + "SetRewardCount(3) return 0");
    EXPECT_EQ(DropManager::Instance().RewardCount, 3);
    lua->DoString<int>(api + "DestroyDropItem('a') return 0");
    // Accepts both stages of removal: still listed but disposed, or already gone from the manager.
    EXPECT_TRUE(Drop("a") == nullptr || Drop("a")->IsDisposed());
    lua->DoString<int>(api + "DestroyAllDropItems() return 0");
    EXPECT_TRUE(Drop("b")->IsDisposed());
    EXPECT_TRUE(Drop("c")->IsDisposed());
}

}  // namespace
}  // namespace EncounterTests
