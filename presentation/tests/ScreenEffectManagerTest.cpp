// Full-screen interface effects: timed, endless and instant shows, reuse of the pooled clone,
// several of one name at once, the recycling on release, and the scripts' shows in the frame trace.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/lua/LuaBinder.h"
#include "client/EntryHooks.h"
#include "engine/RecyclableManager.h"
#include "presentation/PresentationTrace.h"
#include "platform/lua/LuaState.h"
#include "presentation/hud/ScreenEffectManager.h"
#include "staticdata/DataClasses.h"
#include "testsupport/ResourceFixture.h"

namespace {

using Client::ScreenEffectManager;
using Client::UIScreenEffect;
using VantorEngine::RecyclableManager;

constexpr const char* kScreen = "prefab/ui/screeneffect/ui_screen.ab";
constexpr const char* kFlash = "prefab/ui/screeneffect/flash.ab";

class ScreenEffectManagerTest : public ResourceFixture::ResourceLayerTest {
protected:
    // Each bundle holds a single template, and the clone made from it carries the template's name,
    // which the first test checks.
    void PutMoreBundles() override {
        using ResourceFixture::Bundle;
        Put(kScreen, Bundle({{"ui_screen", Platform::AssetKind::Template, ResourceFixture::Tpl("ui_screen")}}));
        Put(kFlash, Bundle({{"flash", Platform::AssetKind::Template, ResourceFixture::Tpl("flash")}}));
    }
    void SetUp() override {
        ResourceLayerTest::SetUp();
        // The pool and the manager are singletons that outlive a test. The tests compare exact
        // free counts and list sizes, so anything left over from an earlier one would break them.
        RecyclableManager::Instance().ResetForTests();
        manager().ResetForTests();
    }
    void TearDown() override {
        manager().ResetForTests();
        RecyclableManager::Instance().ResetForTests();
        ResourceLayerTest::TearDown();
    }
    static ScreenEffectManager& manager() { return ScreenEffectManager::Instance(); }
    // Loads complete over the resource layer's frames; the manager is not ticked meanwhile.
    void Settle() {
        for (int i = 0; i < 5; ++i) Frame();
    }
    // The effect applied last, or null if none is waiting. Applied effects sit in NewEffects until
    // a Tick moves them to Effects, so this has to be called before the next Tick.
    static std::shared_ptr<UIScreenEffect> Newest() {
        return manager().NewEffects().empty() ? nullptr : manager().NewEffects().back();
    }
    // Counts both lists, so an effect is found whether or not a Tick has taken it over yet.
    static size_t Shown() { return manager().NewEffects().size() + manager().Effects().size(); }
};

TEST_F(ScreenEffectManagerTest, AnEffectStaysItsTimeAndIsShownAgainFromItsPool) {
    manager().ApplyUIEffect(kScreen, 1);
    auto effect = Newest();
    ASSERT_TRUE(effect);
    EXPECT_TRUE(effect->IsActive());
    Settle();
    ASSERT_TRUE(effect->IsLoaded());
    // Kept to show further down that the second showing uses this very clone and does not make
    // another.
    Platform::GameObject* clone = effect->Resource();
    EXPECT_EQ(clone->name(), "ui_screen");

    // Two ticks of 0.5 s make exactly 1 s. After the first the effect has moved to Effects and is
    // still active; the second reaches its time and ends it.
    manager().Tick(0.5f);
    EXPECT_EQ(manager().Effects().size(), 1u);
    EXPECT_TRUE(effect->IsActive());
    manager().Tick(0.5f);
    EXPECT_EQ(Shown(), 0u) << "recycled in the tick that reaches 1 s";
    EXPECT_FALSE(effect->IsActive());
    EXPECT_EQ(RecyclableManager::Instance().FreeCount(kScreen), 1);

    // The pool is keyed by path, so the same path gets back the object just freed, with its clone
    // loaded, and the free count drops from 1 to 0.
    manager().ApplyUIEffect(kScreen, 1);
    EXPECT_EQ(Newest(), effect) << "the pooled object serves";
    EXPECT_TRUE(effect->IsLoaded()) << "no new load";
    EXPECT_FALSE(effect->IsLoading());
    EXPECT_EQ(effect->Resource(), clone);
    EXPECT_TRUE(effect->IsActive());
    EXPECT_EQ(RecyclableManager::Instance().FreeCount(kScreen), 0);
}

TEST_F(ScreenEffectManagerTest, InstantEndlessAndSimultaneousEffects) {
    // A time of 0 does not mean that nothing is shown: the effect is active from the apply until
    // the next Tick, however short that Tick is.
    manager().ApplyUIEffect(kScreen, 0);
    auto instant = Newest();
    EXPECT_TRUE(instant->IsActive()) << "shown until the next tick";
    manager().Tick(0.02f);
    EXPECT_EQ(Shown(), 0u);
    EXPECT_FALSE(instant->IsActive());

    // A time of -1 has no end. After 100 ticks of 1 s the effect is still in Effects and still
    // running.
    manager().ApplyUIEffect(kFlash, -1);
    auto endless = Newest();
    for (int i = 0; i < 100; ++i) manager().Tick(1);
    EXPECT_EQ(manager().Effects().size(), 1u);
    EXPECT_TRUE(endless->IsEffecting());

    manager().ApplyUIEffect(kScreen, 0.3f);
    manager().ApplyUIEffect(kScreen, 0.3f);
    // The endless effect was moved to Effects by the ticks above, so indexes 0 and 1 of NewEffects
    // are the two just applied.
    auto first = manager().NewEffects()[0];
    auto second = manager().NewEffects()[1];
    EXPECT_NE(first, second) << "two at once take two objects";
    EXPECT_EQ(first, instant) << "the first comes from the pool";
    Settle();
    EXPECT_TRUE(first->IsLoaded());
    EXPECT_TRUE(second->IsLoaded());
    // One tick of the full 0.3 s ends both in the same pass, so two objects of one path lie in the
    // pool together.
    manager().Tick(0.3f);
    EXPECT_EQ(RecyclableManager::Instance().FreeCount(kScreen), 2) << "both are pooled after";
    EXPECT_EQ(manager().Effects().size(), 1u) << "the endless one stays";

    // Ends the endless effect as well, which no amount of ticking would do, and puts it back in
    // the pool under its own path.
    manager().RemoveAllUIEffect();
    EXPECT_EQ(Shown(), 0u);
    EXPECT_FALSE(endless->IsActive());
    EXPECT_EQ(RecyclableManager::Instance().FreeCount(kFlash), 1);
}

TEST_F(ScreenEffectManagerTest, ReleaseRightAfterApplyRecyclesTheNewEffect) {
    manager().ApplyUIEffect(kScreen, 5);
    auto effect = Newest();
    // No Tick has run, so the effect is still in NewEffects. Release has to empty that list too,
    // not only Effects.
    manager().Release();
    EXPECT_EQ(Shown(), 0u);
    EXPECT_FALSE(effect->IsActive());
    EXPECT_EQ(RecyclableManager::Instance().FreeCount(kScreen), 1);
    Settle();
    EXPECT_TRUE(effect->IsLoaded()) << "its pending load still lands in the pooled object";
    // The object that came back before its load was done is handed out again like any other.
    manager().ApplyUIEffect(kScreen, 5);
    EXPECT_EQ(Newest(), effect);
}

TEST_F(ScreenEffectManagerTest, TemplatesAndNamesThatShowNothing) {
    // UIEffectList is left unset here, which is a different case from a list that holds an absent
    // name, tried below.
    auto screenTemplate = std::make_shared<StaticData::SkillScreenEffectTemplate>();
    screenTemplate->effectTime = 0.5f;
    manager().ApplyEffects(screenTemplate);
    manager().ApplyEffects(nullptr);
    manager().ApplyUIEffect("", 1);
    EXPECT_EQ(Shown(), 0u) << "no UIEffectList, no template, no name";

    // The absent name stands between two real ones, to show that the names after it are still
    // applied and keep their order.
    screenTemplate->UIEffectList = std::vector<StaticData::NullableString>{kFlash, StaticData::NullableString(), kScreen};
    manager().ApplyEffects(screenTemplate);
    ASSERT_EQ(manager().NewEffects().size(), 2u) << "an absent name is skipped";
    EXPECT_EQ(manager().NewEffects()[0]->ResoucePath(), kFlash);
    EXPECT_EQ(manager().NewEffects()[1]->ResoucePath(), kScreen);
    // The template's one effectTime serves the effects in its list; here the last of them got 0.5
    // s.
    EXPECT_FLOAT_EQ(manager().NewEffects()[1]->EffectTimer().Total(), 0.5f);

    // A name without a template: nothing shows, but the object runs out its time.
    manager().ApplyUIEffect("prefab/ui/screeneffect/missing.ab", 0.1f);
    auto missing = Newest();
    Settle();
    EXPECT_FALSE(missing->IsLoaded());
    // Ends all three at once: the two from the template reach their 0.5 s and the missing one is
    // past its 0.1 s. An effect that did not load is timed and pooled like the others.
    manager().Tick(0.5f);
    EXPECT_EQ(Shown(), 0u);
    EXPECT_EQ(RecyclableManager::Instance().FreeCount("prefab/ui/screeneffect/missing.ab"), 1);
    manager().ApplyUIEffect("prefab/ui/screeneffect/missing.ab", 0.1f);
    EXPECT_EQ(Newest(), missing);
    EXPECT_FALSE(log().Contains("ResourceObject.Load Error With Path")) << "a failed template is not asked for again";
}

TEST_F(ScreenEffectManagerTest, ScriptsShowEffectsForATimeAndPutThemAllAway) {
    Client::LuaBinder::ResetForTests();
    // The hooks go in before Bind, and the scripts below rely on both having run to find
    // Client.ScreenEffectManager.
    Client::InstallEngineHooks();
    auto state = std::make_unique<Platform::Lua::LuaState>();
    Client::LuaBinder::Bind(*state);
    state->DoString(std::string("Client.ScreenEffectManager.Instance:ApplyUIEffect('") + kScreen + "', 0.5)");
    state->DoString(std::string("Client.ScreenEffectManager.Instance:ApplyUIEffect('") + kFlash + "', -1)");
    ASSERT_EQ(manager().NewEffects().size(), 2u);
    Client::PresentationTrace trace("unused.jsonl");
    // Parses a fresh frame line on each call. The first comparison sees effects still in
    // NewEffects and the second one already in Effects, so the trace has to list both.
    const auto shown = [&] { return nlohmann::json::parse(trace.FrameLine())["screenEffects"]; };
    EXPECT_EQ(shown(), nlohmann::json::array({kScreen, kFlash})) << "the frame trace lists them";
    // 0.6 s is past the 0.5 s of the first effect, while the -1 of the second has no end to reach.
    manager().Tick(0.6f);
    EXPECT_EQ(shown(), nlohmann::json::array({kFlash})) << "the timed one is over";
    state->DoString("Client.ScreenEffectManager.Instance:RemoveAllUIEffect()");
    EXPECT_EQ(Shown(), 0u);
    // The Lua state goes before the binder it was bound by is reset.
    state.reset();
    Client::LuaBinder::ResetForTests();
}

}  // namespace
