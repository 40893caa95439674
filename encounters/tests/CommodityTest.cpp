/*
 * Places goods through the static CommodityInterface, from C++ and from Lua, and reads the outcome
 * back from the managers behind it. The goods themselves live in CommodityManager, while
 * InteractionManager offers the ones in the role's grid cell each time it is ticked. Those offers
 * are recorded as text and fetched with Reports, which hands out each entry once. Prices in health
 * go to the spawned role and put up a screen effect. The managers are singletons, so the fixture
 * resets them around each test.
 */
#include <gtest/gtest.h>

#include "StageSandbox.h"
#include "app/EventManager.h"
#include "app/lua/LuaManager.h"
#include "encounters/DropLocalConfig.h"
#include "encounters/ItemManagers.h"
#include "encounters/commodity/CommodityInterface.h"
#include "encounters/stage/StageUtility.h"
#include "presentation/hud/ScreenEffectManager.h"

namespace EncounterTests {
namespace {

using Client::CommodityManager;
using Client::ScreenEffectManager;
using Client::Commodity::CommodityInterface;
using Client::Drop::DropLocalConfig;
using Client::Interaction::InteractionManager;
using Client::Interaction::IteractionItemType;
using Platform::Vector3;

class CommodityTest : public StageTest::StageSandbox {
protected:
    // The room is entered last, once the grid, the border, the interaction manager and the role
    // exist. DropLocalConfig is told of the room directly, and the event tells whoever listens for
    // it.
    void SetUp() override {
        StageSandbox::SetUp();
        world().InstallFixture("interaction");  // cells of length 2
        Client::StageUtility::Instance().SetSceneBorder(-10, 20);
        DropLocalConfig::Instance().ResetForTests();
        InteractionManager::Instance().ResetForTests();
        InteractionManager::Instance().Init();
        ScreenEffectManager::Instance().ResetForTests();
        role = SpawnRole();
        role->characterData.Hp->Redefine(0, 0, 1, 500, 0, 1, 500);
        DropLocalConfig::Instance().OnEnterRoom(1, 301, false);
        Client::EventManager::Trigger(Client::EventType::Enter_Room, Client::RoomInfo{1, 301, false});
    }
    // The goods go before the interaction manager whose grid they stand in, and the base fixture
    // goes last.
    void TearDown() override {
        CommodityManager::Instance().ResetForTests();
        ScreenEffectManager::Instance().ResetForTests();
        InteractionManager::Instance().ResetForTests();
        DropLocalConfig::Instance().ResetForTests();
        StageSandbox::TearDown();
    }
    static std::shared_ptr<Client::Commodity::CommodityItem> Good(const std::string& id) {
        return CommodityManager::Instance().GetItem(id);
    }
    // The recording holds everything since its start, so only the part after the last call is
    // returned. Reading therefore consumes: after a call that gave "0:", the next gives just what
    // later ticks added.
    std::vector<std::string> Reports() {
        auto all = Recorded("UI.Interaction.InteractionManager");
        std::vector<std::string> fresh(all.begin() + static_cast<long>(seen), all.end());
        seen = all.size();
        return fresh;
    }

    std::shared_ptr<Client::Character::Character> role;
    // How many recorded entries were already handed out. It must not exceed the length of the
    // recording, or the range built in Reports would be invalid.
    size_t seen = 0;
};

TEST_F(CommodityTest, AGoodStandsWhereItIsPutIsReportedInTheRolesCellAndLeavesNoTraceInTheDropFile) {
    role->SetPosition({0, 0, 0});
    CommodityInterface::SpawnCommodityItem("g7", "goods/potion.ab", Vector3(4, 0, 0));
    auto good = Good("g7");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->GetIteractionItemType(), IteractionItemType::Commodity);
    EXPECT_FALSE(good->AutoSetPos());
    EXPECT_EQ(good->GetPosition(), Vector3(4, 0, 0));
    ASSERT_EQ(good->GridIndices().size(), 1u);
    // Cells are 2 long, so x = 4 falls into cell 2.
    EXPECT_EQ(*good->GridIndices().begin(), 2);
    InteractionManager::Instance().Tick(0);
    EXPECT_EQ(Reports(), std::vector<std::string>{"0:"}) << "the role is in cell 0, nothing to offer";

    // Moves the role from cell 0 into cell 2, where the good stands.
    role->SetPosition({4, 0, 0});
    InteractionManager::Instance().Tick(0);
    EXPECT_EQ(Reports(), std::vector<std::string>{"3:g7"});
    good->SetIsInteractive(false);
    InteractionManager::Instance().Tick(0);
    EXPECT_EQ(Reports(), std::vector<std::string>{"0:"}) << "not offered while not interactive";
    // Made interactive again, so that the empty report after the destruction comes from the good
    // being gone and not from this flag.
    good->SetIsInteractive(true);

    // Looked up both before and after the destruction, because neither spawning nor destroying a
    // good may write a record of it.
    int cell = -1;
    EXPECT_FALSE(DropLocalConfig::Instance().Get("g7", cell)) << "goods are not drops";
    CommodityInterface::PlayCommodityItemAnimation("g7", "shine");
    EXPECT_EQ(good->PendingAnimation(), "shine");
    CommodityInterface::DestroyCommodityItem("g7");
    // The local pointer keeps the object alive, so its state can still be read after the manager
    // was told to destroy it.
    EXPECT_TRUE(good->IsDisposed());
    EXPECT_FALSE(DropLocalConfig::Instance().Get("g7", cell));
    InteractionManager::Instance().Tick(0);
    EXPECT_EQ(Reports(), std::vector<std::string>{"0:"}) << "the grid let go of it";

    CommodityInterface::SpawnCommodityItem("a", "goods/potion.ab", Vector3(-2, 0, 0));
    CommodityInterface::SpawnCommodityItem("b", "goods/potion.ab", Vector3(8, 0, 0));
    CommodityInterface::DestroyAllCommodityItems();
    // A destroyed good may be gone from the manager or still be found there as disposed; either is
    // accepted.
    EXPECT_TRUE(Good("a") == nullptr || Good("a")->IsDisposed());
    EXPECT_TRUE(Good("b") == nullptr || Good("b")->IsDisposed());
}

TEST_F(CommodityTest, EveryHealthPriceShowsTheScreenEffectForOneSecondAlsoAtZero) {
    const float hp = role->characterData.Hp->Value();
    struct Case {
        int change;
        float hpAfter;
    };
    // The cases build on one another: the health is untouched, then 10 lower, and the last change
    // of 0 leaves it at that lower value.
    for (const Case& c : std::vector<Case>{{0, hp}, {-10, hp - 10}, {0, hp - 10}}) {
        SCOPED_TRACE(c.change);
        // Counted anew for each case, since the effects of the earlier cases are still in the list
        // and every call has to add one of its own.
        const size_t before = ScreenEffectManager::Instance().NewEffects().size();
        CommodityInterface::CosumeHp(c.change);
        EXPECT_FLOAT_EQ(role->characterData.Hp->Value(), c.hpAfter);
        const auto& shown = ScreenEffectManager::Instance().NewEffects();
        ASSERT_EQ(shown.size(), before + 1);
        EXPECT_EQ(shown.back()->ResoucePath(), "prefab/ui/screeneffect/ui_screen.ab");
        EXPECT_FLOAT_EQ(shown.back()->EffectTimer().Total(), 1.0f);
        EXPECT_FLOAT_EQ(shown.back()->EffectTimer().Current(), 0.0f);
    }
}

TEST_F(CommodityTest, TheScriptsPlaceGoodsAndTakeThePriceInHealth) {
    auto* lua = Client::LuaManager::Instance().State();
    ASSERT_NE(lua, nullptr);
    const float hp = role->characterData.Hp->Value();
    // DoString<int> expects a value from the script, hence the closing return 0.
    lua->DoString<int>(
        "Client.Commodity.CommodityInterface.SpawnCommodityItem('5', 'goods/potion.ab', Platform.Vector3.New(4, 0, 0)) "
        "Client.Commodity.CommodityInterface.PlayCommodityItemAnimation('5', 'shine') "
        "Client.Commodity.CommodityInterface.CosumeHp(-3) return 0");
    ASSERT_NE(Good("5"), nullptr);
    EXPECT_EQ(Good("5")->GetPosition(), Vector3(4, 0, 0));
    EXPECT_EQ(Good("5")->PendingAnimation(), "shine");
    EXPECT_FLOAT_EQ(role->characterData.Hp->Value(), hp - 3);
    EXPECT_EQ(ScreenEffectManager::Instance().NewEffects().size(), 1u);
    // Destroyed in a script of its own, so that the good could be examined from C++ in between.
    lua->DoString<int>("Client.Commodity.CommodityInterface.DestroyCommodityItem('5') return 0");
    EXPECT_TRUE(Good("5") == nullptr || Good("5")->IsDisposed());
}

}  // namespace
}  // namespace EncounterTests
