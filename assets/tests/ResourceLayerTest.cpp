/*
 * Exercises the resource layer from path splitting up to its Lua bindings. The tests request
 * items, template nodes or groups, mostly through ResourceTools, advance time by hand with Frame,
 * and then check callbacks, events, log lines and the state of the bundles underneath. SpendBudget
 * pushes work into later frames, and holding the sweep stalls loads and releases, so tests can
 * look at states that otherwise pass within one call. The managers, events and the Lua binder are
 * shared static state, so the order of calls inside a test matters.
 */
#include <gtest/gtest.h>

#include "testsupport/ResourceFixture.h"

#include <filesystem>
#include <fstream>

#include "app/lua/LuaBinder.h"
#include "assets/LoadResourceUrlUtils.h"
#include "assets/lua/AssetsLua.h"
#include "assets/ResourceTools.h"
#include "engine/CoroutineManager.h"
#include "engine/OS.h"
#include "engine/TickTools.h"
#include "platform/Application.h"
#include "platform/assets/AssetBundle.h"
#include "platform/assets/Resources.h"
#include "platform/render/Renderer.h"
#include "platform/lua/LuaState.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Scene.h"
#include "testsupport/EngineTest.h"

using namespace VantorEngine;
using Platform::AssetKind;
using Platform::BundleEntry;
namespace fs = std::filesystem;

namespace {

using namespace ResourceFixture;

// The last ".ab" that ends a path segment closes the bundle part, so "a/x.ab/y.ab/z" gives
// "a/x.ab/y.ab" and "z". Malformed paths give two empty strings rather than half a result: "a.ab/"
// has a slash but no asset name, and ".ab" has no name before the suffix.
TEST(ResourcePathTest, Splits) {
    struct Case {
        const char* path;
        const char* bundle;
        const char* asset;
    };
    for (const Case& c : std::vector<Case>{{"ui/icons.ab/star", "ui/icons.ab", "star"},
                                           {"ui/icons.ab", "ui/icons.ab", ""},
                                           {".ab", "", ""},
                                           {"a.ab/", "", ""},
                                           {"a/x.ab/y.ab/z", "a/x.ab/y.ab", "z"},
                                           {"", "", ""}}) {
        auto p = ResourcePath::Create(c.path);
        EXPECT_EQ(p.bundlePath, c.bundle) << c.path;
        EXPECT_EQ(p.assetName, c.asset) << c.path;
    }
}

TEST_F(ResourceLayerTest, LoadedBundlesAreHandledAtOnceWhileTheBudgetLasts) {
    int calls = 0;
    // No Frame call comes between the request and the check, so the callback can only have run
    // inside LoadResourceItem.
    auto first = ResourceTools::LoadResourceItem("ui/icons.ab/star", [&](const ResourceItemPtr&) { ++calls; });
    EXPECT_EQ(calls, 1) << "a disk item with budget left and a free loader is handled inside the request";
    auto whole = ResourceTools::LoadResourceItem("ui/icons.ab", [&](const ResourceItemPtr&) { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Platform::AssetCast<Platform::Texture2D>(first->asset())->width, 2);
    EXPECT_EQ(whole->asset()->name(), "atlas") << "a whole-bundle item's asset is the first one";
    EXPECT_EQ(first->texture(), first->asset());
    EXPECT_EQ(whole->LoadAsset(), nullptr) << "a whole-bundle item names no asset";

    // With the budget gone, even a bundle that is already loaded has to wait: the count stays at 2
    // until the next frame raises it to 3.
    SpendBudget();
    auto late = ResourceTools::LoadResourceItem("ui/icons.ab", [&](const ResourceItemPtr&) { ++calls; });
    EXPECT_EQ(calls, 2);
    Frame();
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(late->isUseless());
}

// Covers both limits on loading. With no budget the seven requests wait in their routines; with a
// held sweep the six loaders stay occupied and a further item waits in the queue.
TEST_F(ResourceLayerTest, TheQueueHasSixLoadersAndDropsKilledItems) {
    SpendBudget();
    // The pool is shared, so the test compares against the number of routines that already exist
    // instead of expecting exactly seven.
    const int routines = CoroutineManager::Pool().Count();
    std::vector<ResourceItemPtr> items;
    int handled = 0;
    for (int i = 0; i < 7; ++i)
        items.push_back(ResourceTools::LoadResourceItem("disk" + std::to_string(i) + ".ab", [&](const ResourceItemPtr&) { ++handled; }));
    // Every request in a spent frame starts a routine; each counts itself at its first step.
    EXPECT_EQ(CoroutineManager::Pool().Count(), routines + 7);
    EXPECT_EQ(ResourceItemManager::Instance().queue().loadingCount(), 0);
    // The kill comes before the first Frame, so the item's routine has not taken a loader yet. A
    // later kill would not prove that the file stays unopened.
    items[6]->Kill();
    // filesOpened is a static running count, so only the difference counts: seven requests less
    // the killed one make six files.
    const int opened = Platform::AssetBundle::filesOpened();
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(handled, 6);
    EXPECT_FALSE(items[6]->isHandled());
    EXPECT_EQ(Platform::AssetBundle::filesOpened(), opened + 6) << "the killed item's file is never opened";
    EXPECT_EQ(ResourceItemManager::Instance().queue().loadingCount(), 0);

    // Six loaders held by a sweep: a new item waits in the queue even with budget left.
    TickTools::Tick(0.02f);
    // The hold has to be in place before UnloadUnusedAssets starts the sweep, so that the sweep is
    // still running when the requests below arrive.
    Platform::Resources::SetSweepHeldForTests(true);
    ResourceTools::UnloadUnusedAssets();
    // Items 7 to 12 are six new paths, which occupy every loader. They cannot finish while the
    // sweep is held, so the loading count stays at 6 and disk13.ab is the one item left in the
    // queue.
    for (int i = 7; i < 13; ++i) ResourceTools::LoadResourceItem("disk" + std::to_string(i) + ".ab");
    EXPECT_EQ(ResourceItemManager::Instance().queue().loadingCount(), 6);
    int waited = 0;
    ResourceTools::LoadResourceItem("disk13.ab", [&](const ResourceItemPtr&) { ++waited; });
    EXPECT_EQ(ResourceItemManager::Instance().queue().queued(), 1u);
    Frame();
    EXPECT_EQ(waited, 0);
    Platform::Resources::SetSweepHeldForTests(false);
    // Stops as soon as the queued item is handled; the cap of five frames turns a stuck queue into
    // a failed check instead of an endless loop.
    for (int i = 0; i < 5 && waited == 0; ++i) Frame();
    EXPECT_EQ(waited, 1);
}

TEST_F(ResourceLayerTest, ItemsShareOneWrapperUntilTheLastGoes) {
    int disposing = 0;
    // The event reports the release of a wrapper, not of an item: disposing both items below
    // raises it once.
    ResourceManager::OnResourceDisposing.Add([&](ResourceWrapperBase*) { ++disposing; });
    auto a = ResourceTools::LoadResourceItem("skin.ab/tex");
    // One path names an asset and the other does not, yet both share a wrapper, because sharing
    // goes by the bundle part "skin.ab".
    auto b = ResourceTools::LoadResourceItem("skin.ab");
    ASSERT_EQ(a->resource(), b->resource());
    EXPECT_EQ(a->resource()->GetReferenceCount(), 2);
    // The asset and the bundle are fetched while the items are alive, since the checks after the
    // last Dispose need handles of their own.
    auto tex = a->asset();
    auto bundle = a->assetBundle();
    // Drops the reference count from 2 to 1, so the bundle has to stay loaded for the other item.
    a->Dispose();
    EXPECT_FALSE(bundle->isUnloaded());
    b->Dispose();
    EXPECT_EQ(disposing, 1);
    EXPECT_TRUE(bundle->isUnloaded());
    EXPECT_FALSE(tex->isDestroyed()) << "released bundles keep their loaded objects";
    EXPECT_EQ(ResourceItem::GetAssetBundle("skin.ab"), nullptr);

    // During a sweep the release waits; the item reads disposed at once.
    auto c = ResourceTools::LoadResourceItem("skin.ab");
    auto held = c->assetBundle();
    Platform::Resources::SetSweepHeldForTests(true);
    auto sweep = ResourceTools::UnloadUnusedAssets();
    // Dispose takes effect on two levels: the item is marked at once, while its bundle is unloaded
    // only after the sweep ends. Unloading earlier would pull the bundle away under a running
    // sweep.
    c->Dispose();
    EXPECT_TRUE(c->IsDisposed());
    // Several frames pass to show that the release really waits for the sweep and is not merely
    // one frame late.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_FALSE(held->isUnloaded());
    Platform::Resources::SetSweepHeldForTests(false);
    for (int i = 0; i < 3 && !held->isUnloaded(); ++i) Frame();
    EXPECT_TRUE(sweep->isDone);
    EXPECT_TRUE(held->isUnloaded());
}

TEST_F(ResourceLayerTest, UnmappedTextAndThrowingHandlers) {
    int handledEvents = 0;
    ResourceManager::OnResourceItemHandled.Add([&](const ResourceItemPtr&) { ++handledEvents; });
    const int opened = Platform::AssetBundle::filesOpened();
    // The manifest has no entry for this bundle. The item still completes, with size 0 and no
    // asset, so callers waiting for it are not left hanging, and no file is opened for it or for
    // the repeated request.
    auto ghost = ResourceTools::LoadResourceItem("ghost.ab");
    EXPECT_EQ(ghost->size(), 0);
    EXPECT_TRUE(ghost->isHandled());
    EXPECT_EQ(ghost->asset(), nullptr);
    auto again = ResourceTools::LoadResourceItem("ghost.ab");
    EXPECT_EQ(again->resource(), ghost->resource()) << "the failed wrapper is reused";
    EXPECT_EQ(Platform::AssetBundle::filesOpened(), opened);

    auto notes = ResourceTools::LoadResourceItem("notes.ab");
    // Taken before text() is called, because that call unloads the bundle. The second read returns
    // the same string although the bundle is gone, so the text must be kept after the first read.
    auto bundle = notes->assetBundle();
    EXPECT_EQ(notes->text(), std::string("hello"));
    EXPECT_TRUE(bundle->isUnloaded()) << "the bundle serves one text read";
    EXPECT_EQ(notes->text(), std::string("hello"));

    // The earlier requests raised this event too, so the count restarts here to cover the throwing
    // item alone.
    handledEvents = 0;
    // An exception from a caller's callback is caught and logged with the item's path. It neither
    // leaves the request nor stops the item from being marked handled and announced through the
    // event.
    auto throwing = ResourceTools::LoadResourceItem("fx.ab", [](const ResourceItemPtr&) { throw std::runtime_error("boom"); });
    EXPECT_TRUE(throwing->isHandled());
    EXPECT_EQ(handledEvents, 1);
    EXPECT_TRUE(log().Contains("[ResourceItem.Handle]fx.ab, \n\n e = "));
}

// Pins the order of events. The template's own item is created first, then each dependency is
// created and handled in turn, and only after them is the template's item handled, so its bundle
// never counts as ready before the bundles it refers to.
TEST_F(ResourceLayerTest, TemplateNodesLoadTheirDependencies) {
    std::vector<std::string> events;
    ResourceManager::OnResourceItemNewed.Add([&](const ResourceItemPtr& i) { events.push_back("item newed " + i->localPath()); });
    ResourceManager::OnResourceItemHandled.Add([&](const ResourceItemPtr& i) { events.push_back("item handled " + i->localPath()); });
    ResourceManager::OnResourcePrefabNewed.Add([&](const ResourcePrefabPtr&) { events.push_back("prefab newed"); });
    ResourceManager::OnResourcePrefabHandled.Add([&](const ResourcePrefabPtr&) { events.push_back("prefab handled"); });
    int handled = 0;
    // The asset part of the path is dropped for template nodes: the event below reports "hero.ab",
    // without "/whatever".
    auto node = ResourceTools::LoadResourcePrefab("hero.ab/whatever", [&](const ResourcePrefabPtr&) { ++handled; });
    EXPECT_EQ(handled, 0) << "never inside the constructor";
    EXPECT_EQ(events, (std::vector<std::string>{"item newed hero.ab", "item newed skin.ab", "item handled skin.ab",
                                                "item newed fx.ab", "item handled fx.ab", "item handled hero.ab",
                                                "prefab newed"}));
    Frame();
    EXPECT_EQ(handled, 1) << "the earliest: one routine step after creation";
    EXPECT_EQ(events.back(), "prefab handled");
    Platform::GameObject* clone = node->CloneGameObject();
    ASSERT_TRUE(clone);
    EXPECT_TRUE(clone->activeSelf());
    EXPECT_EQ(clone->name(), "hero");
    EXPECT_FALSE(clone->isTemplate());

    int killedCalls = 0;
    auto killed = ResourceTools::LoadResourcePrefab("hero.ab", [&](const ResourcePrefabPtr&) { ++killedCalls; });
    // Killed before any frame has passed, so the routine that would call back never gets to its
    // end, however many frames follow.
    killed->Kill();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(killedCalls, 0);

    auto heroBundle = node->prefabItem()->assetBundle();
    auto skinBundle = ResourceItem::GetAssetBundle("skin.ab");
    // Both nodes were loaded from hero.ab, the killed one included, so both are disposed before
    // the bundle is expected to unload.
    node->Dispose();
    killed->Dispose();
    EXPECT_TRUE(heroBundle->isUnloaded());
    EXPECT_FALSE(skinBundle->isUnloaded()) << "dependency bundles stay loaded";
}

TEST_F(ResourceLayerTest, GroupsWaitWeighAndNoticeAClearedList) {
    // A node whose state is set by hand. Loaded follows from the progress value, but useless is a
    // separate flag, which lets the test tell which of the two a group waits for.
    struct Fixed : IResourceNode {
        std::int64_t bytes;
        float done;
        bool useless = false;
        Fixed(std::int64_t b, float p) : bytes(b), done(p) {}
        void Kill() override {}
        bool isKilled() const override { return false; }
        bool isLoaded() const override { return done >= 1; }
        bool isUseless() const override { return useless; }
        float progress() const override { return done; }
        std::int64_t size() const override { return bytes; }
        std::optional<std::string> error() const override { return std::nullopt; }
        std::string ToString() const override { return "fixed"; }
    };
    auto a = std::make_shared<Fixed>(300, 1.0f);
    auto b = std::make_shared<Fixed>(100, 0.0f);
    // The null entry checks that a group skips gaps in its list, both when it adds up progress and
    // when it waits.
    auto list = std::make_shared<NodeList>(NodeList{a, nullptr, b});
    int handled = 0;
    auto group = ResourceTools::LoadResourceGroup(list, [&](const ResourceGroupPtr&) { ++handled; });
    // Progress is weighted by size: (300 * 1 + 100 * 0) / 400 = 0.75. An unweighted mean would
    // give 0.5.
    EXPECT_FLOAT_EQ(group->progress(), 0.75f);
    // Only the flag changes; the second node still has progress 0. The group finishes all the
    // same, so it waits for nodes to become useless, not for them to be loaded.
    a->useless = b->useless = true;
    Frame();
    Frame();
    EXPECT_EQ(handled, 1);
    EXPECT_TRUE(group->isUseless());

    auto zero = ResourceTools::LoadResourceGroup(std::make_shared<NodeList>(NodeList{std::make_shared<Fixed>(0, 0.0f)}));
    // With a total size of 0 there is nothing to divide by, so progress reads 1 although the node
    // itself reports 0.
    EXPECT_FLOAT_EQ(zero->progress(), 1.0f);

    auto pending = std::make_shared<Fixed>(1, 0.0f);
    auto waiting = std::make_shared<NodeList>(NodeList{pending, EmptyResourceNode::Instance()});
    int never = 0;
    auto cleared = ResourceTools::LoadResourceGroup(waiting, [&](const ResourceGroupPtr&) { ++never; });
    // The group shares this list through the pointer instead of copying it, so the clear reaches
    // the running wait. It sees 2 nodes at the start and 0 at the end, logs that and never calls
    // back.
    waiting->clear();  // the owner gives up its nodes
    // Without the clear this would let the group finish, so the missing callback is due to the
    // emptied list and not to a node that is still pending.
    pending->useless = true;
    Frame();
    Frame();
    EXPECT_EQ(never, 0);
    EXPECT_TRUE(log().Contains("[ResourceGroup._CoLoadNodes] loading nodes list may be cleared, startCount = 2, endCount = 0"));

    int empty = 0;
    ResourceTools::LoadResourceGroup(std::make_shared<NodeList>(NodeList{EmptyResourceNode::Instance()}),
                                     [&](const ResourceGroupPtr&) { ++empty; });
    EXPECT_EQ(empty, 1) << "empty nodes are done at once";
}

// Runs the item, group, preloader and resource object bindings from a script, including callbacks
// that arrive in later frames and the identity of the objects handed back.
TEST_F(ResourceLayerTest, ScriptsLoadAnAssetAsynchronouslyAndWaitOnTheirOwnNodeList) {
    Client::LuaBinder::ResetForTests();
    InstallAssetsLua();
    auto state = std::make_unique<Platform::Lua::LuaState>();
    Client::LuaBinder::Bind(*state);
    SpendBudget();  // the loads below finish in later frames
    // The closing assert relies on the spent budget: with budget left, both items could finish
    // inside their requests and the group would already be loaded.
    state->DoString("local T = VantorEngine.ResourceTools\n"
                    "star = T.LoadResourceItem('ui/icons.ab/star')\n"
                    "skin = T.LoadResourceItem('skin.ab')\n"
                    "handled = 0\n"
                    "group = T.LoadResourceGroup({ star, skin }, function(g) handled = handled + 1 seen = g end)\n"
                    "assert(not group.isLoaded)\n");
    for (int i = 0; i < 20 && state->DoString<int>("return handled") == 0; ++i) Frame();
    // Comparing seen with group checks that the callback receives the very object that
    // LoadResourceGroup returned to the script, not a second wrapper around it.
    EXPECT_TRUE(state->DoString<bool>("return handled == 1 and seen == group and group.isLoaded"));
    // Once its bundle is there, the item's asset loads asynchronously, polled or called back.
    state->DoString("name = nil\n"
                    "request = star:LoadAssetAsync(function(h) name = h.isDone and star:LoadAsset().name end)\n"
                    "polled = star:LoadAssetAsync()\n");
    for (int i = 0; i < 20 && !state->DoString<bool>("return request.isDone and polled.isDone"); ++i) Frame();
    EXPECT_TRUE(state->DoString<bool>("return request.isDone and polled.isDone"));
    EXPECT_EQ(state->DoString<std::string>("return name"), "star");
    // Both loads went through the bundle's asset cache.
    auto star = state->DoString<ResourceItemPtr>("return star");
    auto wrapper = std::dynamic_pointer_cast<BundleResourceWrapper>(star->resource());
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->CachedAssetCount("star"), 2);
    // The group's nodes come back as the items they are, in the script's order.
    EXPECT_TRUE(state->DoString<bool>("local n = group.nodes\n"
                                      "return #n == 2 and n[1] == star and n[2].localPath == 'skin.ab' and n[2].isLoaded"));
    // The number 5 is not a node, so the whole call fails instead of quietly loading a group with
    // one node.
    EXPECT_THROW(state->DoString("VantorEngine.ResourceTools.LoadResourceGroup({ star, 5 }, nil)"), std::exception);
    // A preloader's list and a resource object's pending template node, by their own classes.
    EXPECT_TRUE(state->DoString<bool>("local p = VantorEngine.ResourcePreloader.New()\n"
                                      "p:Add(star) p:Add(skin)\n"
                                      "local n = p:GetNodes()\n"
                                      "return #n == 2 and n[1] == star and n[2] == skin"));
    // Keeps hero.ab pending, so the script can read the unfinished node right after Load.
    SpendBudget();
    EXPECT_TRUE(state->DoString<bool>("local o = VantorEngine.ResourceObject.New()\n"
                                      "assert(o.ResourceNode == nil)\n"
                                      "o:Load('hero.ab')\n"
                                      "return o:IsLoading() and o.ResourceNode.localPath == 'hero.ab' and not o.ResourceNode.isLoaded"));
    // The state goes before the binder is reset, the reverse of the setup order.
    state.reset();
    Client::LuaBinder::ResetForTests();
}

TEST_F(ResourceLayerTest, ScriptsWriteThroughTheNodeListsAndPreloadEveryKindOfNode) {
    Client::LuaBinder::ResetForTests();
    InstallAssetsLua();
    auto state = std::make_unique<Platform::Lua::LuaState>();
    Client::LuaBinder::Bind(*state);
    // Everything here is global on purpose, because the later steps use it. F counts its arguments
    // with select('#'), so nil values are printed as "nil" instead of cutting the list short, and
    // the inner parentheses keep just one value from select.
    state->DoString("T = VantorEngine.ResourceTools N = VantorEngine.ResourceNodePool N.Clear()\n"
                    "star = T.LoadResourceItem('ui/icons.ab/star') skin = T.LoadResourceItem('skin.ab')\n"
                    "empty = VantorEngine.EmptyResourceNode.Instance\n"
                    "function F(...) local t = {} for i = 1, select('#', ...) do t[i] = tostring((select(i, ...))) end\n"
                    "  return table.concat(t, ' ') end");
    // The steps form one continuous script: p, g and q are created in early steps and changed by
    // later ones, so steps cannot be reordered or removed singly without changing the answers that
    // follow.
    const struct {
        // Add and AddEx skip nodes already present, while writes to the list itself do not. After
        // flattening the group p holds star and skin; appending skin and then writing star to
        // index 4 makes 4. Writing nil into g.nodes leaves a gap, and the length stays 2. Clearing
        // p's nodes keeps the recorded path 'room/a'.
        const char* step;
        const char* answer;
    } steps[] = {
        // The empty node only records its path; nil is nothing; a group is flattened.
        {"p = VantorEngine.ResourcePreloader.New() p:Add(star) p:Add(empty, 'room/a') p:Add(nil) p:Add(star, 'x')\n"
         "return F(#p:GetNodes(), p:Contains('room/a'), p:Contains('x'))",
         "1 true false"},
        {"g = T.LoadResourceGroup({ star, skin }, nil) p:Add(g) return F(#p:GetNodes(), p:GetNodes()[2] == skin)", "2 true"},
        // The lists are the preloader's and the group's own.
        {"local n = p:GetNodes() n:Add(skin) n[4] = star return F(#p:GetNodes(), p:GetNodes().Count, p:GetNodes()[4] == star)",
         "4 4 true"},
        {"local n = g.nodes n[1] = nil return F(#g.nodes, g.nodes[1], g.nodes[2] == skin, g.nodes[3], g.nodes[0])",
         "2 nil true nil nil"},
        {"q = VantorEngine.ResourcePreloader.New() q:AddEx({ skin, star, skin }) q:AddEx(g.nodes) q:AddEx(p) q:AddEx(nil)\n"
         "return F(#q:GetNodes(), q:GetNodes()[1] == skin)",
         "2 true"},
        {"p:GetNodes():Clear() return F(#p:GetNodes(), p:Contains('room/a'))", "0 true"},
        {"local v = q:GetNodes() local g2 = T.LoadResourceGroup(v, nil) return F(rawequal(g2.nodes, v), g2.size == g2.nodes[1].size + g2.nodes[2].size)",
         "true true"},
        // The node pool: an object holds nothing; the keys are copies in path order.
        {"N.LoadResourceItem('skin.ab', nil) N.LoadResourceItem('ui/icons.ab/star', nil) N.LoadResourcePrefab('hero.ab', nil)\n"
         "local keys = N.GetResourceItemKeys() N.RemoveResourceItem('skin.ab')\n"
         "return F(VantorEngine.ResourceNodePool.New() ~= nil, table.concat(keys, ','), table.concat(N.GetResourceItemKeys(), ','),\n"
         "  table.concat(N.GetResourcePrefabKeys(), ','))",
         "true skin.ab,ui/icons.ab/star ui/icons.ab/star hero.ab"},
    };
    for (const auto& step : steps) {
        // A script error is recorded as a failure of its own step, so the remaining steps still
        // run and report.
        try {
            EXPECT_EQ(state->DoString<std::string>(step.step), step.answer) << step.step;
        } catch (const std::exception& e) {
            ADD_FAILURE() << step.step << ": " << e.what();
        }
    }
    // By now p's list is empty, so index 9 lies well past its end; only the slot directly after
    // the last node can be appended to. Index 0 reads as nil but may not be written, numbers are
    // refused as nodes, and an unknown member name raises an error instead of reading as nil.
    for (const char* wrong : {"p:GetNodes()[9] = star", "p:GetNodes()[0] = star", "p:GetNodes():Add(5)", "return p:GetNodes().Nope",
                              "p:Add(5)", "q:AddEx(5)"}) {
        EXPECT_THROW(state->DoString(wrong), Platform::Lua::LuaException) << wrong;
    }
    // The pool still holds the star item and the hero.ab node from the last step, so it is emptied
    // while the state is alive.
    state->DoString("N.Clear()");
    state.reset();
    Client::LuaBinder::ResetForTests();
}

TEST_F(ResourceLayerTest, ReadinessAndThePlaceholderTemplate) {
    // A disposed manager refuses requests: the call returns null and logs the reason, until Init
    // runs again.
    ResourceManager::Instance().Dispose();
    EXPECT_EQ(ResourceTools::LoadResourceItem("skin.ab"), nullptr);
    EXPECT_TRUE(log().Contains("[ResourceManager._CheckIsInited] ResourceManager is not inited, please invoke Init() first!"));
    ResourceManager::Instance().Init();
    // The second Init in a row must do no harm; the requests below depend on the manager still
    // working.
    ResourceManager::Instance().Init();
    EXPECT_EQ(ResourceTools::LoadResourceItem(""), nullptr);
    EXPECT_TRUE(log().Contains("[ResourceManager.LoadResourceItem] localPath is null or empty."));
    // An empty path is treated differently here than for items: instead of null the caller gets a
    // node for the error template, which loads and clones like any other.
    auto placeholder = ResourceTools::LoadResourcePrefab("");
    ASSERT_TRUE(placeholder);
    // The Chinese part says that the resource has no configured path and asks whether this system
    // supports that. It is matched literally, so it has to stay identical to the logged text.
    EXPECT_TRUE(log().Contains("error : path == null .资源没有配置路径，这个系统是否支持不配置path？"));
    EXPECT_EQ(placeholder->localPath(), "prefab/debug/error.ab");
    Frame();
    ASSERT_TRUE(placeholder->isLoaded());
    EXPECT_EQ(placeholder->CloneGameObject()->name(), "error");

    // A path without bundle part completes at once with its error and clones nothing.
    int calls = 0;
    // No frame is needed, unlike for a template with a bundle. The callback also runs on failure,
    // so callers have to check error() or a null clone.
    auto bare = ResourceTools::LoadResourcePrefab("not-a-bundle-path", [&](const ResourcePrefabPtr&) { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(bare->error());
    EXPECT_EQ(bare->CloneGameObject(), nullptr);
}

TEST_F(ResourceLayerTest, ShadersComeFromTheBuiltinsOrTheShaderBundle) {
    // Init started the shader routine; a built-in lookup never needs the bundle.
    EXPECT_EQ(ResourceTools::GetShader("Builtin/Lit"), Platform::Shader::Find("Builtin/Lit"));
    // Found before the shader routine has finished, as the next check on IsAllShadersLoaded shows,
    // so a lookup need not wait for the full load.
    auto hair = ResourceTools::GetShader("Vantor/Hair");
    ASSERT_TRUE(hair);
    EXPECT_EQ(hair->name(), "Vantor/Hair");
    EXPECT_FALSE(ResourceTools::IsAllShadersLoaded());
    for (int i = 0; i < 6 && !ResourceTools::IsAllShadersLoaded(); ++i) Frame();
    EXPECT_TRUE(ResourceTools::IsAllShadersLoaded());
    EXPECT_EQ(ShaderManager::Instance().shaderCount(), 2);
    EXPECT_EQ(ResourceTools::GetShader("Vantor/Hair"), hair) << "the routine stored the same shader again";
    EXPECT_EQ(ResourceTools::GetShader("Vantor/None"), nullptr);

    // Fetched before Dispose, since the handle is needed afterwards to see that the bundle was
    // unloaded.
    auto shaderBundle = ResourceItem::GetAssetBundle("shader.ab");
    ASSERT_TRUE(shaderBundle);
    ShaderManager::Instance().Dispose();
    EXPECT_TRUE(shaderBundle->isUnloaded()) << "the bundle taken from the cached wrapper goes with the manager";
}

TEST_F(ResourceLayerTest, ClonesGoUnderANewParentAtTheOrigin) {
    Platform::GameObject* clone = nullptr;
    Platform::GameObject* parent = ResourceTools::LoadResourceGameObject("hero.ab", [&](Platform::GameObject* go) { clone = go; }, true);
    ASSERT_TRUE(parent);
    // Moving the parent before the clone exists separates local from world position: the clone
    // must have local position zero and so appear at (5, 0, 0), not at the world origin.
    parent->transform()->SetPosition({5, 0, 0});
    EXPECT_EQ(clone, nullptr);
    Frame();
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->transform()->parent(), parent->transform());
    EXPECT_EQ(clone->transform()->localPosition(), Platform::Vector3::zero());
    // With the last argument false no parent is created, so there is nothing to return at once and
    // the result is null.
    EXPECT_EQ(ResourceTools::LoadResourceGameObject("hero.ab", nullptr, false), nullptr);
}

// A template whose renderer takes its materials from a dependency bundle, both stored under
// digest names as the content builder packages them.
class CrossBundleTest : public ResourceLayerTest {
protected:
    // The added text starts with a comma because it continues the entries of the base manifest.
    // The dependency listed for armour.ab is what gets the material bundle loaded along with the
    // template.
    std::string ManifestBundles() override {
        return ResourceLayerTest::ManifestBundles() +
               R"(,{"name":"armour.ab","dependencies":["shared/materials.ab"]},{"name":"shared/materials.ab"})";
    }
    // The template refers to two materials, but the bundle holds only "steel"; "gold" is left out
    // to test a reference that cannot be resolved.
    void PutMoreBundles() override {
        Put("shared/materials.ab", Bundle({{"steel", AssetKind::Material, R"({"shader":"Builtin/Lit"})"}}));
        Put("armour.ab", Bundle({{"armour", AssetKind::Template,
                                  R"({"name":"armour","components":[{"type":"MeshRenderer","materials":[)"
                                  R"("shared/materials.ab/steel","shared/materials.ab/gold"]}]})"}}));
    }
};

TEST_F(CrossBundleTest, ReferencesReachADependencyStoredUnderItsDigestName) {
    auto node = ResourceTools::LoadResourcePrefab("armour.ab", nullptr);
    for (int i = 0; i < 3 && !node->isLoaded(); ++i) Frame();
    ASSERT_TRUE(node->isLoaded());
    // The lookup uses the plain path although the loaded bundle carries the digest in its name.
    // References inside assets use plain paths too, so both depend on the mapping between the two
    // names.
    auto materials = ResourceItem::GetAssetBundle("shared/materials.ab");
    ASSERT_TRUE(materials);
    EXPECT_TRUE(materials->name().ends_with("shared/materials.1a2b.ab"));

    Platform::GameObject* clone = node->CloneGameObject();
    ASSERT_TRUE(clone);
    auto* renderer = clone->GetComponent<Platform::MeshRenderer>();
    ASSERT_TRUE(renderer);
    // The unresolved reference keeps its place as a null entry, so the size is 2 and later
    // materials would not shift to the wrong index.
    ASSERT_EQ(renderer->sharedMaterials.size(), 2u);
    ASSERT_TRUE(renderer->sharedMaterials[0]) << "the dependency's material";
    // Compares pointers: the clone uses the very material held by the dependency bundle, not a
    // copy.
    EXPECT_EQ(renderer->sharedMaterials[0], materials->LoadAsset("steel"));
    EXPECT_EQ(renderer->sharedMaterials[1], nullptr);
    EXPECT_TRUE(log().Contains("[AssetBundle] The reference shared/materials.ab/gold in the asset armour of the bundle"));
}

}  // namespace
