/*
 * Follows an icon from the request on a drop or good to the texture on its model. A model has two
 * picture nodes, "tubiao" for plain icons and "tubiao_card" for card icons, and showing one
 * switches the other off. While the model is loading the request waits in the item, and the first
 * manager tick after the load applies it; the texture then arrives with its own bundle. The tests
 * therefore go through spawn, LoadModel, Tick and LoadIcon in that order before they look.
 * Pictures are told apart by width: 2 for the plain icon, 3 for the card and 1 for the picture the
 * model comes with.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ItemModelSandbox.h"
#include "app/EventManager.h"
#include "app/lua/LuaManager.h"
#include "assets/ResourceTools.h"
#include "encounters/DropLocalConfig.h"
#include "encounters/ItemManagers.h"
#include "encounters/commodity/CommodityInterface.h"
#include "encounters/drop/DropInterface.h"
#include "encounters/stage/StageUtility.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace EncounterTests {
namespace {

using Client::CommodityManager;
using Client::DropManager;
using Client::Commodity::CommodityInterface;
using Client::Drop::DropInterface;
using Client::Drop::DropItem;
using Client::Interaction::InteractionManager;
using Platform::Renderer;
using Platform::Vector3;

class DropIconTest : public StageTest::ItemModelSandbox {
protected:
    // The role stands at x = 6, which is cell 3, so goods placed at 4 and 8 lie in the cells on
    // either side of it.
    void SetUp() override {
        ItemModelSandbox::SetUp();
        world().InstallFixture("interaction");  // cells of length 2
        Client::StageUtility::Instance().SetSceneBorder(-10, 20);
        Client::Drop::DropLocalConfig::Instance().ResetForTests();
        InteractionManager::Instance().ResetForTests();
        InteractionManager::Instance().Init();
        SpawnRole()->SetPosition({6, 0, 0});
        Client::Drop::DropLocalConfig::Instance().OnEnterRoom(1, 301, false);
        Client::EventManager::Trigger(Client::EventType::Enter_Room, Client::RoomInfo{1, 301, false});
    }
    // Drops and goods go before the interaction manager and the drop config they work with, and
    // the model sandbox goes last.
    void TearDown() override {
        DropManager::Instance().ResetForTests();
        CommodityManager::Instance().ResetForTests();
        InteractionManager::Instance().ResetForTests();
        Client::Drop::DropLocalConfig::Instance().ResetForTests();
        ItemModelSandbox::TearDown();
    }
    static std::shared_ptr<DropItem> Drop(const std::string& id) { return DropManager::Instance().GetItem(id); }
    // Needs an item that already has a model, so call it after LoadModel. A bone that does not
    // exist gives null.
    static Platform::GameObject* Node(const DropItem& item, const char* name) {
        Platform::Transform* bone = item.Model()->GetBone(name);
        return bone ? bone->gameObject() : nullptr;
    }
    // Null when the node or its renderer is missing. Shown accepts that, but tests that
    // dereference the result depend on the model having the node.
    static Renderer* NodeRenderer(const DropItem& item, const char* name) {
        Platform::GameObject* node = Node(item, name);
        return node ? node->GetComponent<Renderer>() : nullptr;
    }
    // The width of the icon the node's own material shows; 0 while it has no material of its
    // own (asked without making one).
    static int Shown(Renderer* renderer) {
        // A missing renderer also counts as 0, so a 0 alone does not prove that the node exists.
        if (!renderer || !renderer->hasInstanceMaterial()) return 0;
        // Once a renderer has a material of its own, sharedMaterial returns that one, and reading
        // it does not create another. An own material without a texture gives -1, which keeps it
        // apart from having no own material.
        auto texture = renderer->sharedMaterial()->GetTexture("_MainTex");
        return texture ? texture->width : -1;
    }
    // The model is fetched again on every frame because it may still be null at first. The frames
    // do not tick DropManager, so an icon that was waiting is still waiting when this returns.
    bool LoadModel(const DropItem& item) {
        return FramesUntil([&] { return item.Model() && item.Model()->IsLoaded(); });
    }
    // Frames until the icon's bundle is loaded, then one more for its completions.
    void LoadIcon(const char* icon) {
        // Asks for the same bundle the item asked for, which gives the test something to wait on
        // without looking into the item.
        auto probe = VantorEngine::ResourceTools::LoadResourceItem(icon);
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(FramesUntil([&] { return probe->isLoaded(); }));
        Frame();
    }
};

TEST_F(DropIconTest, AnIconAskedForBeforeTheModelLoadsShowsOnTheFirstTickAfterTheLastRequest) {
    struct Case {
        const char* name;
        std::function<void(DropItem&)> ask;
        bool card;
        int width;
    };
    const std::vector<Case> cases = {
        {"icon", [](DropItem& d) { d.SetIcon(kIcon); }, false, 2},
        {"card", [](DropItem& d) { d.SetCardIcon(kCardIcon); }, true, 3},
        {"icon then card", [](DropItem& d) { d.SetIcon(kIcon); d.SetCardIcon(kCardIcon); }, true, 3},
        {"card then icon", [](DropItem& d) { d.SetCardIcon(kCardIcon); d.SetIcon(kIcon); }, false, 2},
    };
    // Every case spawns a drop under its own name, so no drop carries over a request from the case
    // before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto drop = DropManager::Instance().SpawnItem(c.name, kIconDrop, 1.0f);
        c.ask(*drop);
        // There is a single waiting slot: a later request replaces both the path and the card flag
        // of the earlier one.
        EXPECT_EQ(drop->PendingIcon(), c.card ? kCardIcon : kIcon);
        EXPECT_EQ(drop->PendingIconIsCard(), c.card);
        ASSERT_TRUE(LoadModel(*drop));
        const char* shownNode = c.card ? "tubiao_card" : "tubiao";
        const char* otherNode = c.card ? "tubiao" : "tubiao_card";
        // Taken before the tick, while the node still uses the model's common material, to prove
        // afterwards that the icon went onto a separate one.
        auto shared = NodeRenderer(*drop, shownNode)->sharedMaterial();
        EXPECT_EQ(drop->PendingIcon(), c.card ? kCardIcon : kIcon) << "loaded, not yet ticked";
        // Both nodes are on in a fresh model; the choice between them is made when the icon is
        // applied.
        EXPECT_TRUE(Node(*drop, otherNode)->activeSelf());

        DropManager::Instance().Tick(0.02f);
        // The tick empties the slot and switches the nodes at once, without waiting for the
        // texture, which is looked at only after LoadIcon.
        EXPECT_EQ(drop->PendingIcon(), "");
        EXPECT_TRUE(Node(*drop, shownNode)->activeSelf());
        EXPECT_FALSE(Node(*drop, otherNode)->activeSelf());
        LoadIcon(c.card ? kCardIcon : kIcon);
        Renderer* renderer = NodeRenderer(*drop, shownNode);
        EXPECT_EQ(Shown(renderer), c.width) << "on the renderer's own material";
        EXPECT_NE(renderer->sharedMaterial(), shared);
        EXPECT_EQ(shared->GetTexture("_MainTex")->width, 1) << "the shared material is left alone";
        EXPECT_EQ(Shown(NodeRenderer(*drop, otherNode)), 0);
    }
}

TEST_F(DropIconTest, ALoadedModelShowsAtOnceAndNodesOrTexturesThatCannotShowStayAsTheyAre) {
    auto drop = DropManager::Instance().SpawnItem("d", kIconDrop, 1.0f);
    ASSERT_TRUE(LoadModel(*drop));
    // With the model loaded the nodes are switched inside this call, so no tick is needed before
    // the checks.
    drop->SetCardIcon(kCardIcon);
    EXPECT_EQ(drop->PendingIcon(), "") << "nothing waits for a loaded model";
    EXPECT_TRUE(Node(*drop, "tubiao_card")->activeSelf());
    EXPECT_FALSE(Node(*drop, "tubiao")->activeSelf());
    LoadIcon(kCardIcon);
    EXPECT_EQ(Shown(NodeRenderer(*drop, "tubiao_card")), 3);

    // A path that holds no texture leaves the node's picture as it was.
    drop->SetCardIcon(kNotATexture);
    // Waits until this load is over as well; otherwise the width of 3 might only mean that nothing
    // had arrived yet.
    LoadIcon(kNotATexture);
    EXPECT_EQ(Shown(NodeRenderer(*drop, "tubiao_card")), 3);

    // A card node whose material has no "_MainTex" is switched on and otherwise untouched.
    DropInterface::SpawnDropCardItemIcon("plain", kPlainCardDrop, kCardIcon);
    auto plain = Drop("plain");
    ASSERT_TRUE(LoadModel(*plain));
    DropManager::Instance().Tick(0.02f);
    LoadIcon(kCardIcon);
    EXPECT_TRUE(Node(*plain, "tubiao_card")->activeSelf());
    EXPECT_FALSE(Node(*plain, "tubiao")->activeSelf());
    Renderer* card = NodeRenderer(*plain, "tubiao_card");
    EXPECT_FALSE(card->hasInstanceMaterial()) << "no material of its own made";
    EXPECT_FALSE(card->sharedMaterial()->HasProperty("_MainTex"));
}

TEST_F(DropIconTest, ATextureArrivingAfterItsDropWasDestroyedOrReusedIsDropped) {
    auto& drops = DropManager::Instance();
    auto first = drops.SpawnItem("a", kIconDrop, 1.0f);
    ASSERT_TRUE(LoadModel(*first));
    // Done before the icon is requested, so that its bundle is not ready at once; the check for 0
    // below confirms that the load is still under way.
    SpendBudget();
    first->SetIcon(kIcon);
    Renderer* renderer = NodeRenderer(*first, "tubiao");
    ASSERT_EQ(Shown(renderer), 0) << "the icon's bundle is still loading";
    // The old model leaves the drop while the test still wants its renderer. The handle can be
    // asked whether the object still exists, which a plain pointer cannot.
    const Platform::Handle<Renderer> oldRenderer(renderer);

    // Destroyed and reused for another drop before the texture arrives.
    drops.DestroyItem("a");
    drops.Tick(0.02f);
    // Getting the same object back is what makes this case hard: a late texture that only checked
    // whether its drop is alive would put the icon of "a" on "b".
    auto second = drops.SpawnItem("b", kIconDrop, 1.0f);
    EXPECT_EQ(second.get(), first.get()) << "the same drop from the pool";
    LoadIcon(kIcon);
    ASSERT_NE(oldRenderer.get(), nullptr) << "the old model lives on in its pool";
    // The texture has arrived by now and must not appear on the pooled model, which a later drop
    // may get.
    EXPECT_EQ(Shown(oldRenderer.get()), 0);
    drops.Tick(0.02f);
    ASSERT_TRUE(LoadModel(*second));
    // The new drop never asked for an icon, so its node has to keep the common material.
    EXPECT_EQ(Shown(NodeRenderer(*second, "tubiao")), 0);

    // Destroying a drop whose model has not loaded forgets its icon.
    DropInterface::SpawnDropItemIcon("c", kIconDrop, kCardIcon);
    auto third = Drop("c");
    drops.DestroyItem("c");
    // Checked before the tick: the slot is emptied by the destruction itself. The local pointer
    // keeps the drop readable.
    EXPECT_EQ(third->PendingIcon(), "");
    drops.Tick(0.02f);
    auto fourth = drops.SpawnItem("d", kIconDrop, 1.0f);
    ASSERT_TRUE(LoadModel(*fourth));
    drops.Tick(0.02f);
    // Gives the forgotten icon time to arrive, so that the zeros below show it was dropped and not
    // merely late.
    LoadIcon(kCardIcon);
    EXPECT_EQ(Shown(NodeRenderer(*fourth, "tubiao")), 0);
    EXPECT_EQ(Shown(NodeRenderer(*fourth, "tubiao_card")), 0);
}

TEST_F(DropIconTest, AGoodShowsItsIconLikeADrop) {
    CommodityInterface::SpawnCommodityItemIcon("g", kIconDrop, Vector3(4, 0, 0), kIcon);
    CommodityInterface::SpawnCommodityCardItemIcon("h", kIconDrop, Vector3(8, 0, 0), kCardIcon);
    auto g = CommodityManager::Instance().GetItem("g");
    auto h = CommodityManager::Instance().GetItem("h");
    ASSERT_TRUE(LoadModel(*g));
    ASSERT_TRUE(LoadModel(*h));
    // Waiting icons of goods are applied by the tick of their own manager, not by that of
    // DropManager.
    CommodityManager::Instance().Tick(0.02f);
    LoadIcon(kIcon);
    LoadIcon(kCardIcon);
    EXPECT_EQ(g->GetPosition(), Vector3(4, 0, 0));
    EXPECT_TRUE(Node(*g, "tubiao")->activeSelf());
    EXPECT_FALSE(Node(*g, "tubiao_card")->activeSelf());
    EXPECT_EQ(Shown(NodeRenderer(*g, "tubiao")), 2);
    EXPECT_FALSE(Node(*h, "tubiao")->activeSelf());
    EXPECT_EQ(Shown(NodeRenderer(*h, "tubiao_card")), 3);
}

TEST_F(DropIconTest, TheScriptsSpawnDropsAndGoodsWithIcons) {
    auto* lua = Client::LuaManager::Instance().State();
    ASSERT_NE(lua, nullptr);
    const std::string drop = "Client.Drop.DropInterface.";
    const std::string goods = "Client.Commodity.CommodityInterface.";
    // After the start point come the height offset 1.5, the flight time 1.0 and the wait 0.5, as
    // the checks on "f" read them back.
    lua->DoString<int>(drop + "SpawnFlyDropItemIcon('f', 'drops/icondrop.ab', 'icons/sword.ab', "
                              "Platform.Vector3.New(0, 2, 0), 1.5, 1.0, 0.5) "
                              "return 0");
    lua->DoString<int>(drop + "SpawnFlyDropCardItemIcon('fc', 'drops/icondrop.ab', 'icons/card.ab', "
                              "Platform.Vector3.New(0, 3, 0), 1, 2, 0.25) return 0");
    lua->DoString<int>(drop + "SpawnDropItemIcon('p', 'drops/icondrop.ab', 'icons/sword.ab') return 0");
    lua->DoString<int>(drop + "SpawnDropCardItemIcon('pc', 'drops/icondrop.ab', 'icons/card.ab') return 0");
    // Goods take their position before the icon path, while the flying drops take the icon path
    // first.
    lua->DoString<int>(goods + "SpawnCommodityItemIcon('g', 'drops/icondrop.ab', Platform.Vector3.New(4, 0, 0), "
                               "'icons/sword.ab') return 0");
    lua->DoString<int>(goods + "SpawnCommodityCardItemIcon('gc', 'drops/icondrop.ab', Platform.Vector3.New(8, 0, 0), "
                               "'icons/card.ab') return 0");

    struct Case {
        const char* id;
        bool card;
    };
    // No frame or tick has run since the scripts, so all four icons are still waiting and can be
    // compared by path and card flag.
    for (const Case& c : {Case{"f", false}, Case{"fc", true}, Case{"p", false}, Case{"pc", true}}) {
        SCOPED_TRACE(c.id);
        auto item = Drop(c.id);
        ASSERT_NE(item, nullptr);
        // Drops find their own place, while goods stay at the position they are given and report
        // false further down.
        EXPECT_TRUE(item->AutoSetPos());
        EXPECT_EQ(item->GetScale(), Vector3::one());
        EXPECT_EQ(item->PendingIcon(), c.card ? kCardIcon : kIcon);
        EXPECT_EQ(item->PendingIconIsCard(), c.card);
    }
    auto fly = Drop("f");
    EXPECT_TRUE(fly->CanFly());
    EXPECT_FALSE(fly->IsInteractive());
    EXPECT_EQ(fly->StartPos(), Vector3(0, 2, 0));
    // The start height is 2 and half of it is 1, so the expected 2.5 takes the end to be at height
    // 0.
    EXPECT_FLOAT_EQ(fly->MiddlePos().y, 1.0f + 1.5f) << "half of the start's and the end's height, plus the offset";
    EXPECT_FLOAT_EQ(fly->FlyTotalTime(), 1.0f);
    EXPECT_FLOAT_EQ(fly->WaitTime(), 0.5f);
    EXPECT_TRUE(Drop("fc")->CanFly());
    EXPECT_FLOAT_EQ(Drop("fc")->WaitTime(), 0.25f);
    EXPECT_FALSE(Drop("p")->CanFly());

    auto good = CommodityManager::Instance().GetItem("g");
    auto cardGood = CommodityManager::Instance().GetItem("gc");
    ASSERT_NE(good, nullptr);
    ASSERT_NE(cardGood, nullptr);
    EXPECT_EQ(good->GetPosition(), Vector3(4, 0, 0));
    EXPECT_FALSE(good->AutoSetPos());
    EXPECT_EQ(good->PendingIcon(), kIcon);
    EXPECT_TRUE(cardGood->PendingIconIsCard());

    // The flying drop lands showing its icon.
    ASSERT_TRUE(LoadModel(*fly));
    // One tick of 0.02 is enough to apply the icon. It is far shorter than the wait of 0.5, so
    // showing the icon does not depend on the flight being over.
    DropManager::Instance().Tick(0.02f);
    LoadIcon(kIcon);
    EXPECT_EQ(Shown(NodeRenderer(*fly, "tubiao")), 2);
}

}  // namespace
}  // namespace EncounterTests
