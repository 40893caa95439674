// The HUD bridges: the settlement screen's killer, the scripts' message boxes and the
// off-screen indicators, against the recording scripts of the HUD test pack.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/EventManager.h"
#include "app/lua/LuaBinder.h"
#include "app/lua/LuaHooks.h"
#include "app/lua/LuaManager.h"
#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "characters/MonsterManager.h"
#include "combattest/CombatFixture.h"
#include "combattest/Fighters.h"
#include "client/EntryHooks.h"
#include "presentation/camera/CameraManager.h"
#include "presentation/hud/HudSources.h"
#include "presentation/hud/IndicationManager.h"
#include "presentation/hud/MessageUI.h"
#include "presentation/hud/SettlementManager.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/DataClasses.h"

namespace {

using Client::EventManager;
using Client::EventType;
using Client::Character::MonsterManager;
using Client::Hud::DropView;
using Client::Hud::ExitView;
using Client::Hud::NpcView;
using Client::Indication::IndicationManager;
using Client::Settlement::SettlementManager;
using Platform::Vector3;

// The room's items as the tests lay them out.
class RoomSources final : public Client::Hud::IHudSources {
public:
    // Treasure boxes show on the HUD just while this is above zero.
    int rewardCount = 0;
    std::vector<DropView> drops;
    std::vector<ExitView> exits;
    std::vector<NpcView> npcs;

    int RewardCount() override { return rewardCount; }
    // Assigns instead of appending, so whatever the caller's vector held before is replaced by the
    // current list. The two methods below do the same.
    void Drops(std::vector<DropView>& out) override { out = drops; }
    void Exits(std::vector<ExitView>& out) override { out = exits; }
    void Npcs(std::vector<NpcView>& out) override { out = npcs; }
};

// Fixture that runs the HUD bridges against a real Lua interpreter. The test scripts record each
// call they receive, and the tests read those records back; room contents come from RoomSources
// and monsters from the combat world.
class HudBridgesTest : public CombatTest::CombatFixture {
protected:
    // Order matters: the binder and the engine hooks are in place, and the script path is mapped,
    // before the Lua manager starts up and looks for its pack.
    void SetUp() override {
        CombatFixture::SetUp();
        Client::LuaBinder::ResetForTests();
        Client::InstallEngineHooks();
        // Monsters of every kind the indicators tell apart, a summon of a boss; ViewOffset 5.
        world().InstallFixture("hud");
        // Maps the one logical path the tests need to the pack built for them; other paths are not
        // resolved.
        Client::LuaHooks::GetFullPath = [](const std::string& logical) {
            return logical == "copersistence/lua.pck" ? std::string(VANTOR_HUD_LUA_PACK) : std::string();
        };
        Client::LuaManager::Instance().Init();
        VantorEngine::CameraManager::ResetForTests();
        // With the camera at x = 0, an x coordinate in the tests is directly the distance from the
        // camera.
        VantorEngine::CameraManager::Instance().MainCamera->SetPosition(Vector3(0, 0, 0));
        IndicationManager::Instance().ResetForTests();
        SettlementManager::Instance().ResetForTests();
        room_ = std::make_shared<RoomSources>();
        Client::Hud::SetSources(room_);
    }
    // The bridges are reset while the interpreter still exists, then the sources, the interpreter
    // and the hooks are taken away, and the combat world goes last.
    void TearDown() override {
        IndicationManager::Instance().ResetForTests();
        SettlementManager::Instance().ResetForTests();
        Client::Hud::SetSources(nullptr);
        Client::LuaManager::Instance().ResetForTests();
        Client::LuaHooks::GetFullPath = nullptr;
        Client::LuaBinder::ResetForTests();
        VantorEngine::CameraManager::ResetForTests();
        CombatFixture::TearDown();
    }

    // Dereferences the interpreter without a check, so it must not be used once the Lua manager
    // has been reset.
    Platform::Lua::LuaState& Lua() { return *Client::LuaManager::Instance().State(); }
    // Reads a recorded list entry by entry through generated Lua, for example
    // require('UI.Settlement.SettlementManager').killers[1]. Indexes run from 1 to the length, as
    // Lua arrays do, and tostring lets numbers and strings be compared alike.
    std::vector<std::string> List(const std::string& module, const std::string& field) {
        const std::string list = "require('" + module + "')." + field;
        std::vector<std::string> out;
        int n = Lua().DoString<int>("return #" + list);
        for (int i = 1; i <= n; ++i) out.push_back(Lua().DoString<std::string>("return tostring(" + list + "[" + std::to_string(i) + "])"));
        return out;
    }
    std::vector<std::string> Refreshes() { return List("UI.Indication.IndicationManager", "calls"); }
    std::vector<std::string> Killers() { return List("UI.Settlement.SettlementManager", "killers"); }
    // One active frame's report.
    std::string Report() {
        // Earlier records are dropped first, so the result covers this tick alone. The string
        // holds four corner flags and then the kinds shown on the left and on the right side.
        Lua().DoString("require('UI.Indication.IndicationManager').calls = {}");
        IndicationManager::Instance().Tick(0.02f);
        auto calls = Refreshes();
        // Anything but one refresh is returned as text such as "calls: 2", which fails the
        // comparison and shows the count in the message.
        return calls.size() == 1 ? calls[0] : "calls: " + std::to_string(calls.size());
    }
    void EnterRoom() {
        auto& indication = IndicationManager::Instance();
        // Init subscribes to the room events, so it has to come before the trigger or the entry
        // would be missed.
        indication.Init();
        EventManager::Trigger(EventType::Enter_Room, std::any());
    }
    // A monster of the fixture at x, registered with the monster manager; ownerId -1 for none.
    static std::shared_ptr<Client::Character::Monster> Spawn(int id, float x, std::int64_t ownerId = -1) {
        auto monster = MonsterManager::Instance().SpawnMonster(id, Vector3(x, 0, 0), 0, ownerId, false);
        // This check does not stop the test: if spawning fails, the null pointer is still returned
        // to the caller.
        EXPECT_TRUE(monster) << id;
        return monster;
    }
    // Raises the death event without hurting the victim. That is why one hero can "die" several
    // times in a test, each time with another killer.
    static void Kill(const std::shared_ptr<Client::Character::Character>& victim, std::int64_t killer) {
        auto info = std::make_shared<Client::Character::DeadInfo>();
        info->VictimId = victim->ID;
        info->KillerId = killer;
        EventManager::Trigger(EventType::Character_Dead, std::any(info));
    }

    std::shared_ptr<RoomSources> room_;
};

// Checks how a killer's character id is turned into a monster template id, and which deaths are
// reported at all.
TEST_F(HudBridgesTest, ThePlayersDeathReportsTheKillersMonsterTemplate) {
    auto hero = CombatTest::SpawnHero(0);
    auto boss = Spawn(3005, 8);
    // The boss's character id is passed as the owner, which is what lets the summon's kill count
    // as the boss's.
    auto summon = Spawn(3006, 6, boss->Character->ID)->Character;
    auto plain = Spawn(3001, 4)->Character;
    // A character of the monster camp that no monster record wraps.
    auto stranger = CombatTest::SpawnMonster(5, {}, 3001);

    Kill(hero, summon->ID);
    EXPECT_TRUE(Killers().empty()) << "not subscribed before Init";

    SettlementManager::Instance().Init();
    // Five events give four reports: the summon yields its owner's 3005, the plain monster 3001,
    // the unwrapped stranger and the id 0 each -1, and the monster's death none.
    Kill(hero, summon->ID);
    Kill(hero, plain->ID);
    Kill(hero, stranger->ID);
    Kill(hero, 0);
    Kill(summon, hero->ID);
    EXPECT_EQ(Killers(), (std::vector<std::string>{"3005", "3001", "-1", "-1"}))
        << "a summon reports its owner's template; a monster's own death calls nothing";

    SettlementManager::Instance().Release();
    Kill(hero, plain->ID);
    // Still the four from before, so the kill after Release added nothing.
    EXPECT_EQ(Killers().size(), 4u) << "unsubscribed by Release";
}

// The bridges must put up with scripts that lack the expected functions, and with no interpreter
// at all, without logging an error or a warning.
TEST_F(HudBridgesTest, WithoutScriptsTheBridgesAreSilent) {
    auto hero = CombatTest::SpawnHero(0);
    // Starts after the hero is spawned, so messages from spawning are not counted against the
    // bridges.
    TestSupport::LogCapture capture;
    // Empty tables in package.loaded make require succeed but offer no functions. Common.Global is
    // loaded before glb_ShowHint is cleared, because a later require would not run the module
    // again and so could not bring the function back.
    Lua().DoString("package.loaded['UI.Settlement.SettlementManager'] = {}\n"
                   "package.loaded['UI.Indication.IndicationManager'] = {}\n"
                   "require('Common.Global') glb_ShowHint = nil");
    SettlementManager::Instance().Init();
    EnterRoom();
    Kill(hero, 0);
    IndicationManager::Instance().Tick(0.02f);
    EventManager::Trigger(EventType::Exit_Room, std::any());
    Client::MessageUI::Instance().MessageHint("h");
    // Read while the interpreter still exists; Lua() can't be used after the reset below.
    EXPECT_EQ(Lua().DoString<int>("return #Boxes"), 0);

    // With the interpreter gone, nothing is called and nothing fails.
    Client::LuaManager::Instance().ResetForTests();
    Kill(hero, 0);
    Client::MessageUI::Instance().MessageBox("t", nullptr, "OK");
    EventManager::Trigger(EventType::Exit_Room, std::any());
    EXPECT_TRUE(capture.Messages(Platform::LogType::Error).empty());
    // Each warning is reported with its own text, so a failure shows what was logged and not just
    // how many.
    for (const auto& m : capture.Messages(Platform::LogType::Warning)) ADD_FAILURE() << m;
}

// Checks the position of each argument on the Lua side, above all when an action is missing.
TEST_F(HudBridgesTest, MessageBoxesPassTheirTextsAndWrappedActions) {
    auto& ui = Client::MessageUI::Instance();
    // The actions capture this list by reference, so it has to outlive the calls made from Lua
    // further down.
    std::vector<std::string> ran;
    ui.MessageBox("t", nullptr, "OK");
    ui.ConfirmCancelOtherBox("pick", [&] { ran.push_back("confirm"); }, [&] { ran.push_back("cancel"); },
                             [&] { ran.push_back("other"); }, "yes", "no", "later");
    // The missing cancel action must arrive as nil in position 3, with the labels still in 4 and
    // 5. Dropping it would shift both labels forward.
    ui.ConfirmCancelBox("sure?", [&] { ran.push_back("confirm2"); }, nullptr, "yes", "no");
    ui.MessageHint("h");

    // Evaluates an expression with b bound to the i-th recorded box, counting from 1.
    auto box = [&](int i, const std::string& expr) {
        return Lua().DoString<std::string>("local b = Boxes[" + std::to_string(i) + "] return " + expr);
    };
    ASSERT_EQ(Lua().DoString<int>("return #Boxes"), 4);
    // The argument count is compared through b.n, since a nil among the arguments makes the length
    // of a Lua table unreliable.
    EXPECT_EQ(box(1, "b.name .. '|' .. b.n .. '|' .. b[1] .. '|' .. tostring(b[2]) .. '|' .. b[3]"), "glb_MessageBox|3|t|nil|OK");
    EXPECT_EQ(box(2, "b.name .. '|' .. b.n .. '|' .. b[1] .. '|' .. b[5] .. '|' .. b[6] .. '|' .. b[7]"),
              "glb_ConfirmCancelOtherBox|7|pick|yes|no|later");
    EXPECT_EQ(box(3, "b.name .. '|' .. b.n .. '|' .. b[1] .. '|' .. tostring(b[3]) .. '|' .. b[4] .. '|' .. b[5]"),
              "glb_ConfirmCancelBox|5|sure?|nil|yes|no");
    EXPECT_EQ(box(4, "b.name .. '|' .. b.n .. '|' .. b[1]"), "glb_ShowHint|1|h");

    // Passing the actions to Lua must not run them.
    EXPECT_TRUE(ran.empty());
    // Called in the order 2, 4, 3, which differs from the argument order, so a mix-up between
    // cancel and other would show in the result.
    Lua().DoString("Boxes[2][2]:Call() Boxes[2][4]:Call() Boxes[2][3]:Call() Boxes[3][2]:Call()");
    EXPECT_EQ(ran, (std::vector<std::string>{"confirm", "other", "cancel", "confirm2"}));

    // The function is looked up at every call.
    Lua().DoString("function glb_ShowHint(text) Boxes[#Boxes + 1] = { name = 'replaced', n = 1, text } end");
    ui.MessageHint("again");
    EXPECT_EQ(box(5, "b.name .. '|' .. b[1]"), "replaced|again");
}

// Each side shows one kind. The order tested is monsters, treasure boxes, exits, NPCs, and a later
// kind fills a side just when no earlier one claimed it. Larger x is the left side of the view, so
// positive positions appear in the left slot.
TEST_F(HudBridgesTest, SidesShowTheFirstKindByPrecedence) {
    auto hero = CombatTest::SpawnHero(0);
    auto monster = Spawn(3001, 8);
    EnterRoom();
    EXPECT_FLOAT_EQ(IndicationManager::Instance().ViewOffset(), 5.0f + 0.001f);

    // A live monster and a treasure box out of view on the left: the monster wins.
    room_->rewardCount = 1;
    // The monster at 8 and the box at 9 are both beyond the offset of 5.001 on the left; kind 1 is
    // the monster and kind 2 the box.
    room_->drops = {DropView{{true, Vector3(9, 0, 0)}, true}};
    EXPECT_EQ(Report(), "false,false,false,false,1,0");

    // Without the monster the box shows, but only while the room has rewards left.
    MonsterManager::Instance().DestroyMonster(monster);
    EXPECT_EQ(Report(), "false,false,false,false,2,0");
    room_->rewardCount = 0;
    EXPECT_EQ(Report(), "false,false,false,false,0,0");
    room_->rewardCount = 1;
    // The first drop can be used but is no box; the second is a box but not interactive. Neither
    // side may show one.
    room_->drops = {DropView{{true, Vector3(9, 0, 0)}, false}, DropView{{false, Vector3(-9, 0, 0)}, true}};
    EXPECT_EQ(Report(), "false,false,false,false,0,0") << "no box, or one not interactive";

    // Exits, then NPCs, fill the sides still empty.
    room_->drops.clear();
    // Direction 4 on the left gives kind 4, direction 2 on the right gives kind 5.
    room_->exits = {ExitView{{true, Vector3(7, 0, 0)}, 4, false}, ExitView{{true, Vector3(-7, 0, 0)}, 2, false}};
    EXPECT_EQ(Report(), "false,false,false,false,4,5");
    room_->npcs = {NpcView{{true, Vector3(6, 0, 0)}, 2}, NpcView{{true, Vector3(-6, 0, 0)}, 4}};
    // NPCs now stand on both sides, yet the exits keep their places; once the exits are cleared
    // below, types 2 and 4 appear as kinds 3 and 6.
    EXPECT_EQ(Report(), "false,false,false,false,4,5") << "exits come before NPCs";
    room_->exits.clear();
    EXPECT_EQ(Report(), "false,false,false,false,3,6");

    struct NpcCase {
        int type;
        int shown;
    };
    // Types 2, 4 and 5 map to kinds 3, 6 and 7. The other types listed give 0, which leaves the
    // side empty.
    for (const NpcCase& c : {NpcCase{2, 3}, NpcCase{4, 6}, NpcCase{5, 7}, NpcCase{1, 0}, NpcCase{3, 0}, NpcCase{6, 0}}) {
        room_->npcs = {NpcView{{true, Vector3(6, 0, 0)}, c.type}};
        EXPECT_EQ(Report(), "false,false,false,false," + std::to_string(c.shown) + ",0") << "NPC type " << c.type;
    }
    room_->npcs = {NpcView{{false, Vector3(6, 0, 0)}, 2}, NpcView{{true, Vector3(4, 0, 0)}, 4}};
    // The first NPC is out of view but not interactive, the second is interactive but at 4, inside
    // the offset of 5.001.
    EXPECT_EQ(Report(), "false,false,false,false,0,0") << "not interactive, or in view";
}

// The first group is placed at 8 or -8, well out of view, so an empty report can come from the
// monsters' state or type and not from their position.
TEST_F(HudBridgesTest, OnlyLiveHostileMonstersShow) {
    auto hero = CombatTest::SpawnHero(0);
    auto dead = Spawn(3001, 8);
    dead->Suicide();
    ASSERT_TRUE(dead->Character->IsDead());
    Spawn(3002, 8);
    Spawn(3003, -8);
    Spawn(3004, 8);
    // Summoned by the player: of the player's camp.
    auto friendly = Spawn(3001, -8, hero->ID);
    // Confirms the setup: if the summon stayed in the monster camp, the empty report below would
    // test the wrong thing.
    ASSERT_NE(friendly->CampType(), Client::Skill::CampType::Monster);
    EnterRoom();
    EXPECT_EQ(Report(), "false,false,false,false,0,0") << "dead, trap, breakable, NPC type, not hostile";

    auto boss = Spawn(3005, -8);
    // A boss uses the same kind 1 as an ordinary monster; x = -8 puts it on the right.
    EXPECT_EQ(Report(), "false,false,false,false,0,1") << "a boss on the right";
    Spawn(3001, 6);
    EXPECT_EQ(Report(), "false,false,false,false,1,1");
    boss->Character->SetPosition(Vector3(-5, 0, 0));
    // At -5 the boss is within 5.001 of the camera, so the right side clears while the monster at
    // 6 keeps the left.
    EXPECT_EQ(Report(), "false,false,false,false,1,0") << "back in view";
    boss->Character->SetPosition(Vector3(0, 0, 0));
    // Spawned in view and then moved to -6, so the report must follow the character's current
    // position and not where it was spawned.
    Spawn(3001, 0)->Character->SetPosition(Vector3(-6, 0, 0));
    EXPECT_EQ(Report(), "false,false,false,false,1,1");
}

// Covers the limits of the view and the exits that light a corner instead of a side.
TEST_F(HudBridgesTest, CornersAndTheEdgeOfTheView) {
    auto& indication = IndicationManager::Instance();
    EnterRoom();
    // The same sum as the view offset, so the checks below sit right on the limit. A point at the
    // limit is still in view; 0.01 further is out.
    const float edge = 5.0f + 0.001f;
    EXPECT_FALSE(indication.OutOfView(Vector3(edge, 0, 0)));
    EXPECT_FALSE(indication.OutOfView(Vector3(-edge, 0, 0)));
    EXPECT_TRUE(indication.OutOfView(Vector3(edge + 0.01f, 0, 0)));
    EXPECT_FALSE(indication.OutOfView(Vector3(0, 100, -100))) << "y and z never count";
    // Left means strictly greater x than the camera, so equal x falls to the right and a point
    // can't be on both sides.
    EXPECT_FALSE(indication.IsLeftOfMainCamera(Vector3(0, 0, 0)));
    EXPECT_TRUE(indication.IsRightOfMainCamera(Vector3(0, 0, 0))) << "at the camera's x counts right";

    struct Case {
        ExitView exit;
        const char* report;
    };
    // Direction 1 lights the first corner of a side and 3 the second: flags one and two on the
    // left, three and four on the right. Direction 2 on the left and 4 on the right show nothing,
    // and neither does an exit whose last flag is set or that isn't interactive.
    const Case cases[] = {
        {{{true, Vector3(edge, 0, 0)}, 1, false}, "false,false,false,false,0,0"},
        {{{true, Vector3(edge + 0.01f, 0, 0)}, 1, false}, "true,false,false,false,0,0"},
        {{{true, Vector3(7, 0, 0)}, 3, false}, "false,true,false,false,0,0"},
        {{{true, Vector3(-7, 0, 0)}, 1, false}, "false,false,true,false,0,0"},
        {{{true, Vector3(-7, 0, 0)}, 3, false}, "false,false,false,true,0,0"},
        {{{true, Vector3(7, 0, 0)}, 2, false}, "false,false,false,false,0,0"},
        {{{true, Vector3(-7, 0, 0)}, 4, false}, "false,false,false,false,0,0"},
        {{{true, Vector3(7, 0, 0)}, 1, true}, "false,false,false,false,0,0"},
        {{{false, Vector3(7, 0, 0)}, 1, false}, "false,false,false,false,0,0"},
        {{{true, Vector3(4, 50, 50)}, 1, false}, "false,false,false,false,0,0"},
    };
    for (const Case& c : cases) {
        room_->exits = {c.exit};
        EXPECT_EQ(Report(), c.report) << "exit " << c.exit.direction << " at " << c.exit.position.x;
    }
    // The camera moves with the rig.
    VantorEngine::CameraManager::Instance().MainCamera->SetPosition(Vector3(10, 0, 0));
    room_->exits = {ExitView{{true, Vector3(7, 0, 0)}, 1, false}};
    EXPECT_EQ(Report(), "false,false,false,false,0,0");
}

// Walks through inactive, active, left and entered again, counting refreshes at each stage. The
// records are not cleared in between, so the list grows across the whole test.
TEST_F(HudBridgesTest, LeavingTheRoomClearsTheHudOnce) {
    auto& indication = IndicationManager::Instance();
    indication.Init();
    room_->exits = {ExitView{{true, Vector3(7, 0, 0)}, 1, false}};
    // Init has subscribed, but ticks send nothing until the room is entered, even with an exit out
    // of view.
    indication.Tick(0.02f);
    EXPECT_TRUE(Refreshes().empty()) << "inactive before the room is entered";

    EventManager::Trigger(EventType::Enter_Room, std::any());
    indication.Tick(0.02f);
    EXPECT_EQ(Refreshes(), (std::vector<std::string>{"true,false,false,false,0,0"}));
    EventManager::Trigger(EventType::Exit_Room, std::any(7));
    // Leaving sends one all-clear report. Three more ticks follow to show that it isn't repeated
    // each frame, although the exit is still in the sources.
    for (int i = 0; i < 3; ++i) indication.Tick(0.02f);
    EXPECT_EQ(Refreshes(), (std::vector<std::string>{"true,false,false,false,0,0", "false,false,false,false,0,0"}));

    EventManager::Trigger(EventType::Enter_Room, std::any());
    indication.Tick(0.02f);
    // The two earlier reports plus one from this tick: entering again makes the ticks report once
    // more.
    EXPECT_EQ(Refreshes().size(), 3u);
    indication.Release();
    EventManager::Trigger(EventType::Exit_Room, std::any(7));
    // The room was active when Release was called, so a handler still subscribed could have added
    // a fourth, clearing report here.
    EXPECT_EQ(Refreshes().size(), 3u) << "Release unsubscribes";
}

}  // namespace
