// Collecting a room's resource paths from the static data and the room's behaviour, preloading
// them, and dropping from the pools what the next room does not name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/lua/LuaBinder.h"
#include "assets/preload/PreloadResourceCollector.h"
#include "assets/resource/ResourcePools.h"
#include "characters/CharacterModel.h"
#include "combattest/CombatWorld.h"
#include "encounters/ai/AIPreloadManager.h"
#include "encounters/ai/AgentRegistration.h"
#include "client/EntryHooks.h"
#include "client/EntryLua.h"
#include "platform/behaviortree/Registry.h"
#include "platform/behaviortree/Workspace.h"
#include "presentation/gfx/GfxGameObject.h"
#include "testsupport/ResourceFixture.h"

namespace {

using Client::PreloadResourceCollector;
using Client::SwitchRoomResourceCleaner;
using Client::Skill::EffectType;
using Paths = std::vector<std::string>;
namespace SD = StaticData;
namespace BT = Platform::BehaviorTree;

// The collector keeps four static sets: items and prefabs, each in a normal and an always-keep
// version. These readers give the paths in the order they were first added, and the tests compare
// that order too.
Paths Items() { return PreloadResourceCollector::_resourceItemNodePoolPaths.Items(); }
Paths Prefabs() { return PreloadResourceCollector::_resourcePrefabNodePoolPaths.Items(); }
Paths KeptItems() { return PreloadResourceCollector::_resourceItemNodePoolPaths_AlwaysKeep.Items(); }
Paths KeptPrefabs() { return PreloadResourceCollector::_resourcePrefabNodePoolPaths_AlwaysKeep.Items(); }

// Runs the collector over real bundles, fixture data and two behaviour trees written to disk. Much
// of what it touches is static, so set-up and tear-down both reset it.
class PreloadCollectorTest : public ResourceFixture::ResourceLayerTest {
protected:
    // These paths are named by the fixture's data and get preloaded, so they need real bundles.
    // The content is not looked at; one text asset is enough.
    void PutMoreBundles() override {
        for (const char* path : {"gfx4.ab", "npc.ab"}) Put(path, ResourceFixture::Bundle({{"t", Platform::AssetKind::Text, "x"}}));
    }
    void SetUp() override {
        // The base comes first, because root() is needed below for the folder of the trees.
        ResourceLayerTest::SetUp();
        world_ = std::make_unique<CombatTest::CombatWorld>();
        world_->InstallFixture("preload");
        PreloadResourceCollector::Clear(true);
        Client::AIPreloadManager::Instance().ResetForTests();
        BT::Registry::Instance().ResetForTests();
        BT::Workspace::Instance().ResetForTests();
        // Comes after the registry reset, which would otherwise drop the classes again. The trees
        // written below name methods of these agents.
        Client::RegisterTreeAgentClasses();
        auto& workspace = BT::Workspace::Instance();
        // Format and folder are set before Init, and the trees are written afterwards; they are
        // read when a test first asks for them.
        workspace.SetFileFormat(BT::FileFormat::Xml);
        workspace.SetFilePath(root() + "/trees/");
        workspace.Init();
        // The room's tree spawns group 3001. The second tree casts skill 1201 and plays effect
        // 5001. The room test looks for the paths that these three ids lead to.
        WriteTree("preload/room", "SpawnRoomMonstersAgent",
                  R"x(<node class="Action" id="1"><property Method="Self.SpawnRoomMonstersAgent::SpawnMonsterGroup(3001)"/></node>)x");
        WriteTree("preload/caster", "MetronomeMonsterAgent", R"x(<node class="Sequence" id="1">
    <node class="Action" id="2"><property Method="Self.MetronomeMonsterAgent::CastSkill(1201)"/></node>
    <node class="Action" id="3"><property Method="Self.MetronomeMonsterAgent::PlayGfx(5001)"/></node></node>)x");
    }
    void TearDown() override {
        PreloadResourceCollector::Clear(true);
        Client::AIPreloadManager::Instance().ResetForTests();
        BT::Workspace::Instance().ResetForTests();
        BT::Registry::Instance().ResetForTests();
        Client::Character::CharacterModelManager::Instance().ResetForTests();
        Client::GfxEffectGameObjectPools::ResetForTests();
        VantorEngine::ResourceNodePool::Clear();
        // The world is released before the base fixture it was built on, the reverse of SetUp.
        world_.reset();
        ResourceLayerTest::TearDown();
    }
    void WriteTree(const std::string& name, const std::string& agentType, const std::string& body) {
        // The name may contain folders: "preload/room" becomes trees/preload/room.xml, and the
        // folder is made first because the stream would not create it.
        const auto path = std::filesystem::path(root()) / "trees" / (name + ".xml");
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << R"(<?xml version="1.0" encoding="utf-8"?><behavior agenttype=")" << agentType
                            << R"(" version="1">)" << body << "</behavior>";
    }
    std::unique_ptr<CombatTest::CombatWorld> world_;
};

TEST_F(PreloadCollectorTest, AnEffectsFaceIsTheCharactersSpecialFaceWhenItHasOne) {
    struct Case {
        int character, gfx;
        Paths items, prefabs;
    };
    // Columns: character, effect, then the expected items and prefabs. The same effect with two
    // characters shows that the face depends on both. Effect 0 and the unknown 999 collect
    // nothing.
    const Case cases[] = {
        {5, 100, {"skin.ab"}, {"fx.ab"}},          // special face 0: the default face 12
        {9, 100, {"skin.ab"}, {"fx.ab"}},
        {5, 101, {"ui/icons.ab"}, {"unique101.ab"}},  // special face 7 for character 5
        {9, 101, {"skin.ab"}, {"unique101.ab"}},
        {5, 0, {}, {}},
        {5, 999, {}, {}},
    };
    for (const auto& c : cases) {
        // Clears the always-keep sets as well, since the cases below collect into them.
        PreloadResourceCollector::Clear(true);
        // The last argument asks for the paths to be kept. It moves the effect's prefab to the
        // always-keep set, while the face still goes to the normal one.
        PreloadResourceCollector::CollectGFX(c.character, c.gfx, true);
        EXPECT_EQ(Items(), c.items) << c.character << "/" << c.gfx << ": faces are never kept";
        EXPECT_EQ(KeptPrefabs(), c.prefabs) << c.character << "/" << c.gfx;
        EXPECT_TRUE(KeptItems().empty() && Prefabs().empty());
    }
}

TEST_F(PreloadCollectorTest, SkillBlocksCollectTheirEffectOrTheCharactersVariantAndTheirEffectLists) {
    PreloadResourceCollector::CollectSkillGFX(2, 500);
    // 2 * 100000 + 3; the list's damage without its perfect variant; the event's list.
    EXPECT_EQ(Prefabs(), (Paths{"gfx200003.ab", "hit600.ab", "event601.ab"}));
    // False is enough here, because skill effects land in the normal sets.
    PreloadResourceCollector::Clear(false);
    PreloadResourceCollector::CollectSkillGFX(2, 501);
    EXPECT_EQ(Prefabs(), Paths{"gfx4.ab"});
    PreloadResourceCollector::Clear(false);
    // The 0 in the list stands for no skill and adds no path. Two effects that share a path give
    // it one entry.
    PreloadResourceCollector::CollectPassiveSkillListGFX(0, std::vector<int32_t>{700, 0, 701});
    EXPECT_EQ(Prefabs(), (Paths{"gfx4.ab", "hit600.ab"}));
    PreloadResourceCollector::Clear(false);
    // A missing list is accepted and adds nothing, so the expected paths below come from the next
    // call alone.
    PreloadResourceCollector::CollectSkillListGFX(2, std::nullopt);
    // 2147483647 * 100000 + 3 does not fit a 32-bit id. The variant is dropped instead of wrapping
    // to some other effect, and the block's effect lists are still collected.
    PreloadResourceCollector::CollectSkillGFX(0x7fffffff, 500);
    EXPECT_EQ(Prefabs(), (Paths{"hit600.ab", "event601.ab"})) << "a variant id past the integer range names nothing";
}

// The type tag and the class are given separately, so a test can build an effect whose tag does
// not fit its class. Without fill, the fields keep their defaults.
template <class T>
std::shared_ptr<SD::EffectTemplate> MakeEffect(EffectType type, std::function<void(T&)> fill = nullptr) {
    auto e = std::make_shared<T>();
    e->effectType = type;
    if (fill) fill(*e);
    return e;
}

// A damage effect with nothing but a path, used below as a recognisable entry in nested effect
// lists.
std::shared_ptr<SD::EffectTemplate> Hit(const std::string& path) {
    return MakeEffect<SD::DamageEffectTemplate>(EffectType::Damage, [&](auto& e) { e.gfxPath = path; });
}

TEST_F(PreloadCollectorTest, EffectsCollectByTheirTypeWhenTheirClassMatches) {
    struct Case {
        const char* name;
        std::shared_ptr<SD::EffectTemplate> effect;
        Paths kept, normal, items;
    };
    // Each case gives the expected always-keep prefabs, normal prefabs and normal items. The
    // collector goes by the type tag but reads fields only when the class fits it, so the damage
    // tag on another class yields nothing, as does a null effect.
    const Case cases[] = {
        {"Damage", MakeEffect<SD::DamageEffectTemplate>(EffectType::Damage,
                                                        [](auto& e) { e.gfxPath = "a.ab"; e.gfxPathP = "b.ab"; }),
         {"a.ab"}, {}, {}},
        {"AddBuff", MakeEffect<SD::AddBuffEffectTemplate>(EffectType::AddBuff, [](auto& e) { e.buffId = 40; }),
         {"unique101.ab", "feverstart.ab", "feverfinish.ab"}, {}, {"skin.ab"}},
        {"SubCaster", MakeEffect<SD::SubCasterEffectTemplate>(EffectType::SubCaster, [](auto& e) {
             // The wish to keep covers the sub caster's own path. The effects in its four lists go
             // to the normal set, in the order create, interval, finish, collision.
             e.gfxPath = "sub.ab";
             e.createEffects = std::vector{Hit("c1.ab")};
             e.intervalEffects = std::vector{Hit("c2.ab")};
             e.finishEffects = std::vector{Hit("c3.ab")};
             // The null entry must be passed over without a path and without a crash.
             e.collisionEffects = std::vector{Hit("c4.ab"), std::shared_ptr<SD::EffectTemplate>()};
         }),
         {"sub.ab"}, {"c1.ab", "c2.ab", "c3.ab", "c4.ab"}, {}},
        {"BreakSubCaster", MakeEffect<SD::BreakSubCasterEffectTemplate>(EffectType::BreakSubCaster,
                                                                        [](auto& e) { e.effectsOnBreak = std::vector{Hit("brk.ab")}; }),
         {}, {"brk.ab"}, {}},
        {"PlayUniqueGFX", MakeEffect<SD::PlayUniqueGFXEffectTemplate>(EffectType::PlayUniqueGFX, [](auto& e) { e.gfxPath = "u.ab"; }),
         {"u.ab"}, {}, {}},
        {"PlayGFX", MakeEffect<SD::PlayGFXEffectTemplate>(EffectType::PlayGFX, [](auto& e) { e.gfxID = 4; }), {"gfx4.ab"}, {}, {}},
        {"Stun", MakeEffect<SD::StunEffectTemplate>(EffectType::Stun, [](auto& e) { e.stunGfxID = 4; }), {"gfx4.ab"}, {}, {}},
        {"PlaySFX", MakeEffect<SD::EffectTemplate>(EffectType::PlaySFX), {}, {}, {}},
        {"RadialBlur", MakeEffect<SD::EffectTemplate>(EffectType::RadialBlur), {}, {}, {}},
        {"InvertColor", MakeEffect<SD::EffectTemplate>(EffectType::InvertColor), {}, {}, {}},
        {"Summon", MakeEffect<SD::EffectTemplate>(EffectType::Summon), {}, {}, {}},
        {"Damage of another class", MakeEffect<SD::PlayUniqueGFXEffectTemplate>(EffectType::Damage, [](auto& e) { e.gfxPath = "u.ab"; }),
         {}, {}, {}},
        {"null", nullptr, {}, {}, {}},
    };
    for (const auto& c : cases) {
        PreloadResourceCollector::Clear(true);
        // Each case asks for the paths to be kept, so a path that still turns up in the normal set
        // was put there by the collector's own rule.
        PreloadResourceCollector::CollectEffect(0, c.effect, true);
        EXPECT_EQ(KeptPrefabs(), c.kept) << c.name;
        EXPECT_EQ(Prefabs(), c.normal) << c.name;
        EXPECT_EQ(Items(), c.items) << c.name;
    }
}

TEST_F(PreloadCollectorTest, TheFeverBuffIsKeptButItsEffectsFacesAreNot) {
    // Leads to the same three prefabs as buff 40 in the test above. Its face goes to the normal
    // items, so a Clear(false) drops it while the prefabs stay.
    PreloadResourceCollector::CollectAlwaysKeepResources(0);
    EXPECT_EQ(KeptPrefabs(), (Paths{"unique101.ab", "feverstart.ab", "feverfinish.ab"}));
    EXPECT_EQ(Items(), Paths{"skin.ab"});
    EXPECT_TRUE(Prefabs().empty() && KeptItems().empty());

    // This overload adds paths by name, and the empty one is ignored.
    PreloadResourceCollector::CollectAlwaysKeepResources(Paths{"notes.ab", ""}, std::nullopt);
    // False empties the normal sets and leaves the always-keep ones; true, further down, empties
    // all four.
    PreloadResourceCollector::Clear(false);
    EXPECT_TRUE(Items().empty());
    EXPECT_EQ(KeptItems(), Paths{"notes.ab"});
    // The lookup covers the always-keep set too: the normal prefabs are empty at this point.
    EXPECT_TRUE(PreloadResourceCollector::ContainsResourcePrefabPath("feverstart.ab"));
    EXPECT_FALSE(PreloadResourceCollector::ContainsResourcePrefabPath(""));
    PreloadResourceCollector::Clear(true);
    EXPECT_TRUE(KeptItems().empty() && KeptPrefabs().empty());
}

TEST_F(PreloadCollectorTest, ARoomNotPassedAddsWhatItsBehaviourCanSpawnAndUse) {
    int nodes = 0;
    BT::Workspace::NodeLoadedHandler counter(
        [&](const std::string&, const std::string&, const std::vector<BT::NodeProperty>&) { ++nodes; });
    // Counts tree nodes as they are loaded, which shows whether the room's behaviour was read at
    // all. The handler refers to a local variable, so it is removed again before the test ends.
    BT::Workspace::Instance().NodeLoaded.Add(counter);

    // The part both calls share; the room's own paths come after it.
    const Paths player{"hero.ab", "fx.ab", "gfx200003.ab", "hit600.ab", "event601.ab", "gfx4.ab", "model.ab"};
    SwitchRoomResourceCleaner::CollectPreloadResources(2, 30, true, 301, true);
    EXPECT_EQ(nodes, 0) << "a passed room's behaviour is not read";
    Paths expected = player;
    expected.push_back("npc.ab");
    EXPECT_EQ(Prefabs(), expected);
    EXPECT_EQ(Items(), (Paths{"skin.ab", "ui/icons.ab"}));

    // The same room, now not passed. Each collection empties the normal sets first: if the earlier
    // call's paths had stayed, npc.ab would come before monster7.ab in the list below.
    SwitchRoomResourceCleaner::CollectPreloadResources(2, 30, true, 301, false);
    EXPECT_GT(nodes, 0);
    expected = player;
    // In the order they are reached: the monster of spawn group 3001, the hit effect of skill
    // 1201, effect 5001, and last npc.ab, which does not depend on the behaviour.
    for (const char* p : {"monster7.ab", "hit1201.ab", "gfx5001.ab", "npc.ab"}) expected.push_back(p);
    EXPECT_EQ(Prefabs(), expected);
    BT::Workspace::Instance().NodeLoaded.Remove(counter);
}

TEST_F(PreloadCollectorTest, CleaningDropsFromEveryPoolWhatTheNextRoomDoesNotNameAndKeepsTheAlwaysKept) {
    auto& models = Client::Character::CharacterModelManager::Instance();
    // Each pool gets a path the next room names and one it does not. Models, effects and prefabs
    // also get one that only the always-keep set names.
    for (const char* path : {"hero.ab", "old.ab", "feverstart.ab"}) models.Spawn(path);
    Client::GfxEffectGameObjectPools::SetFakeLoad(true);
    for (const char* path : {"fx.ab", "oldfx.ab", "unique101.ab"})
        Client::GfxEffectGameObjectPools::GetGameObject(path, [](const Client::GfxGameObjectPtr&) {});
    using VantorEngine::ResourceNodePool;
    for (const char* path : {"skin.ab", "notes.ab"}) ResourceNodePool::LoadResourceItem(path, nullptr);
    for (const char* path : {"model.ab", "broken.ab", "feverfinish.ab"}) ResourceNodePool::LoadResourcePrefab(path, nullptr);
    // Lets the requested loads go through before anything is cleaned.
    for (int i = 0; i < 3; ++i) Frame();

    // The order matters: the always-keep paths survive the room's collection, which clears only
    // the normal sets, and the cleaning then compares the pools with both.
    PreloadResourceCollector::CollectAlwaysKeepResources(0);
    SwitchRoomResourceCleaner::CollectPreloadResources(2, 30, false, 302, false);
    SwitchRoomResourceCleaner::ClearUnusedResources();

    // old.ab goes, hero.ab stays for the room and feverstart.ab because it is kept. The keys come
    // out in alphabetical order, not in the order of spawning.
    EXPECT_EQ(models.GetAllKeys(), (Paths{"feverstart.ab", "hero.ab"}));
    EXPECT_EQ(Client::GfxEffectGameObjectPools::GetAllKeys(), (Paths{"fx.ab", "unique101.ab"}));
    // notes.ab was not put in the always-keep set in this test, so it is dropped like any other
    // path the room does not name.
    EXPECT_EQ(ResourceNodePool::GetResourceItemKeys(), Paths{"skin.ab"});
    EXPECT_EQ(ResourceNodePool::GetResourcePrefabKeys(), (Paths{"feverfinish.ab", "model.ab"}));
}

TEST_F(PreloadCollectorTest, PreloadingLoadsEverySetInOrderAndThePrintListsThem) {
    // The kept paths are collected first on purpose: the order checked below must come from the
    // sets, not from the order of these calls.
    PreloadResourceCollector::CollectResourcePrefab("model.ab", true);
    PreloadResourceCollector::CollectResourceItem("fx.ab", true);
    // skin.ab is given twice and counts once. The 700 at the end adds gfx4.ab and hit600.ab after
    // the named prefab.
    PreloadResourceCollector::CollectResources(0, Paths{"skin.ab", "skin.ab"}, Paths{"hero.ab"}, std::nullopt,
                                               std::vector<int32_t>{700});
    auto preloader = std::make_shared<VantorEngine::ResourcePreloader>();
    PreloadResourceCollector::Preload(preloader.get());
    Paths order;
    // The list holds plain nodes, and a path is available only from those that implement
    // ILocalPath, hence the cast.
    for (const auto& node : *preloader->GetNodes())
        if (auto* p = dynamic_cast<VantorEngine::ILocalPath*>(node.get())) order.push_back(p->localPath());
    // Normal items, normal prefabs, kept items, kept prefabs.
    EXPECT_EQ(order, (Paths{"skin.ab", "hero.ab", "gfx4.ab", "hit600.ab", "fx.ab", "model.ab"}));

    int done = 0;
    VantorEngine::ResourceTools::LoadResourceGroup(preloader, [&](const VantorEngine::ResourceGroupPtr&) { ++done; });
    // Bounded, so a path that never loads fails the check below instead of looping forever.
    for (int i = 0; i < 10 && done == 0; ++i) Frame();
    EXPECT_EQ(done, 1);

    // The text groups by kind, unlike the preload order: fx.ab follows skin.ab, and model.ab ends
    // the prefabs. The counts take the normal and kept paths together, 1 + 1 items and 3 + 1
    // prefabs.
    EXPECT_EQ(PreloadResourceCollector::AllResourcePathsText(),
              "[PreloadResourceCollector]:\n"
              "ResourceItemPaths Total Count:2\n"
              "  skin.ab\n"
              "  fx.ab\n"
              "ResourcePrefabPaths Total Count:4\n"
              "  hero.ab\n"
              "  gfx4.ab\n"
              "  hit600.ab\n"
              "  model.ab\n");
    PreloadResourceCollector::PrintAllResourcePaths();
    EXPECT_TRUE(log().Contains("ResourcePrefabPaths Total Count:4"));
}

TEST_F(PreloadCollectorTest, ScriptsCollectPreloadAndCleanThroughTheBinding) {
    Client::LuaBinder::ResetForTests();
    // The hooks and registrations have to be in place before Bind, which makes the classes visible
    // to the script.
    Client::InstallEngineHooks();
    Client::InstallLuaRegistrations();
    world_->InstallFixture("preload");  // the game's hooks point the static data elsewhere
    auto state = std::make_unique<Platform::Lua::LuaState>();
    Client::LuaBinder::Bind(*state);
    // hero.ab belongs to the character of the room below and old.ab to nothing, so cleaning must
    // remove exactly one.
    for (const char* path : {"hero.ab", "old.ab"}) Client::Character::CharacterModelManager::Instance().Spawn(path);

    // The script assigns the always-keep list as a table. The empty path and the repeated one must
    // be dropped on the way in, which the second script checks by counting one entry.
    state->DoString(
        "local C, S = Client.PreloadResourceCollector, Client.SwitchRoomResourceCleaner\n"
        "C._resourceItemNodePoolPaths_AlwaysKeep = {'notes.ab', '', 'notes.ab'}\n"
        "S.CollectPreloadResources(2, 30, false, 301, false)\n"
        "preloader = VantorEngine.ResourcePreloader.New()\n"
        "C.Preload(preloader)\n"
        "done = 0\n"
        "VantorEngine.ResourceTools.LoadResourceGroup(preloader, function() done = done + 1 end)\n");
    // The script's callback raises a global, so the loop asks the state for it after each step and
    // gives up after ten.
    for (int i = 0; i < 10 && state->DoString<int>("return done") == 0; ++i) Frame();
    EXPECT_EQ(state->DoString<int>("return done"), 1);
    // Reading the list back after the cleaning shows that it outlived both the room's collection
    // and the cleaning.
    EXPECT_TRUE(state->DoString<bool>(
        "local C = Client.PreloadResourceCollector\n"
        "Client.SwitchRoomResourceCleaner.ClearUnusedResources()\n"
        "local kept = C._resourceItemNodePoolPaths_AlwaysKeep\n"
        "return #kept == 1 and kept[1] == 'notes.ab' and C.ContainsResourcePrefabPath('monster7.ab')\n"
        "  and C.ContainsResourceItemPath('notes.ab') and not C.ContainsResourcePrefabPath('')"));
    EXPECT_EQ(Client::Character::CharacterModelManager::Instance().GetAllKeys(), Paths{"hero.ab"});
    // Preloading put these in the node pool, and cleaning left them: notes.ab through the kept
    // list, the two others because the room names them.
    EXPECT_EQ(VantorEngine::ResourceNodePool::GetResourceItemKeys(), (Paths{"notes.ab", "skin.ab", "ui/icons.ab"}));
    // The state goes before the binder is reset, the reverse of how they were set up.
    state.reset();
    Client::LuaBinder::ResetForTests();
}

}  // namespace
