// Character models: the pool per path, parking, the hurt colour, the timed gfx pause, the flip,
// and the model as the character's body.
#include <gtest/gtest.h>

#include <algorithm>

#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "characters/CharacterModel.h"
#include "characters/CharacterUtility.h"
#include "combattest/CombatFixture.h"
#include "platform/physics/Physics.h"
#include "platform/sound/SoundEngine.h"
#include "presentation/EffectManagers.h"
#include "presentation/audio/AudioEngine.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/DataClasses.h"

using namespace Client::Character;
using Client::GfxController;
using Client::GfxPlayMode;
using Client::Skill::CampType;
using Client::Skill::CharacterType;
using Platform::Color;
using Platform::Quaternion;
using Platform::Vector3;

namespace {

class CharacterModelTest : public CombatTest::CombatFixture {
protected:
    CharacterModelManager& models() { return CharacterModelManager::Instance(); }
    // An effect template of one long action unit, kept alive here (the store holds it weakly).
    void AddGfxTemplate(int id) {
        // The 10 s outlast the short pauses and ticks in the tests that play it, so an effect
        // found not playing was paused or stopped, not finished.
        auto t = std::make_shared<StaticData::GfxDataTemplate>();
        t->ID = id;
        t->time = 10;
        t->speed = 1;
        auto action = std::make_shared<StaticData::GfxAction>();
        action->time = 10;
        action->scale = 1;
        t->gfxActions.emplace({action});
        gfxTemplates_.push_back(t);
        StaticData::TemplateManager::Instance().Add(t);
    }
    // The timelines of a template on the model.
    static std::vector<Client::GfxPtr> Timelines(CharacterModel& m, int id) {
        // Returns a copy of the list, and an empty one for an id the model never played, so taking
        // the first element with at() throws instead of reading past the end.
        for (const auto& [key, list] : m.gfxController().Gfxs())
            if (key == id) return list;
        return {};
    }
    static bool Playing(CharacterModel& m, int id) {
        for (const auto& gfx : Timelines(m, id))
            if (gfx->IsPlaying()) return true;
        return false;
    }
    std::vector<std::shared_ptr<StaticData::GfxDataTemplate>> gfxTemplates_;
};

}  // namespace

TEST_F(CharacterModelTest, ElevenRecycledModelsOfAPathKeepTenParkedFarAway) {
    std::vector<std::shared_ptr<CharacterModel>> made;
    for (int i = 0; i < 11; ++i) made.push_back(models().Spawn("monsters/slime"));
    // Returned in the order 0 to 10. The first ten fill the pool; the eleventh finds it full, so
    // number 9, the last one parked, is destroyed and number 10 takes its place. The older ones
    // stay, and the next spawn hands out the newest, number 10.
    for (const auto& m : made) models().Recycle(m);
    CharacterModelPool* pool = models().GetPool("monsters/slime");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Count(), 10);
    EXPECT_TRUE(pool->Holds(made[10]));
    EXPECT_FALSE(pool->Holds(made[9])) << "the newest idle one made room";
    EXPECT_TRUE(made[9]->IsDestroyed());
    EXPECT_EQ(made[0]->GetPosition(), CharacterUtility::FarPosition);
    EXPECT_EQ(models().Spawn("monsters/slime"), made[10]);
    // A path keeps its key while its pool exists, even after a model has been taken out.
    EXPECT_EQ(models().GetAllKeys(), (std::vector<std::string>{"monsters/slime"}));

    models().Recycle(nullptr);
    EXPECT_TRUE(world().Log().Contains("Recycle Model Failed : model == null"));
    // Destroys the models parked in the pool and drops the key. Number 10 was handed out again
    // above, so it is not among them.
    models().RemovePool("monsters/slime");
    EXPECT_TRUE(made[0]->IsDestroyed());
    EXPECT_TRUE(models().GetAllKeys().empty());
    models().Recycle(made[10]);
    EXPECT_TRUE(world().Log().Contains("Recycle Model Failed : "));
}

TEST_F(CharacterModelTest, TheHurtColourReturnsOnTheTickThatRunsItsTimeOut) {
    auto m = models().Spawn("");
    m->Reset(nullptr);
    m->SetHurtMaterialColor(0.15f);
    EXPECT_EQ(m->OverlayColor(), CharacterModel::HurtMatColor);
    EXPECT_FLOAT_EQ(CharacterModel::HurtMatColor.r, 98.0f / 255.0f);
    // Two ticks of 0.05 leave 0.05 of the 0.15 s. The third uses up the rest and puts the default
    // colour back within the same tick, not on the one after.
    m->Tick(0.05f);
    m->Tick(0.05f);
    EXPECT_EQ(m->OverlayColor(), CharacterModel::HurtMatColor);
    m->Tick(0.05f);
    EXPECT_EQ(m->OverlayColor(), CharacterModel::DefaultMatColor);

    // A negative time means no limit: 100 s of ticks do not bring the default back.
    m->SetHurtMaterialColor(-1);
    for (int i = 0; i < 100; ++i) m->Tick(1.0f);
    EXPECT_EQ(m->OverlayColor(), CharacterModel::HurtMatColor) << "until another colour is set";
}

TEST_F(CharacterModelTest, ATimedGfxPauseResumesOnTheTickThatRunsItOut) {
    AddGfxTemplate(500);
    auto m = models().Spawn("");
    m->Reset(nullptr);
    EXPECT_EQ(m->PlayGfx(0, GfxPlayMode::StopAll), 0.0f) << "ids below 1 play nothing";
    EXPECT_TRUE(m->gfxController().Gfxs().empty());
    // The return value is how long the effect lasts, here the template's 10 s; the refused id
    // above gave 0.
    EXPECT_FLOAT_EQ(m->PlayGfx(500, GfxPlayMode::None), 10.0f);
    // 0.2 s are used up by two ticks of 0.1. The second tick both ends the pause and resumes the
    // effects, and the remaining time is then exactly 0.
    m->PauseGfx(0.2f);
    EXPECT_FALSE(Playing(*m, 500));
    m->Tick(0.1f);
    EXPECT_FALSE(Playing(*m, 500));
    m->Tick(0.1f);
    EXPECT_TRUE(Playing(*m, 500)) << "resumed on the tick that ran the pause out";
    EXPECT_EQ(m->GfxPauseTime(), 0.0f);

    auto action = Timelines(*m, 500).at(0)->ActionProcessors().at(0);
    // A model starts with flip 1, so setting 1 is no change and the action keeps its "no flip"
    // mark. The value -1 differs and is passed on to the running effect.
    m->SetGfxFlip(1);
    EXPECT_EQ(action->ActorFlip(), Client::GfxActionProcessor::NoFlip) << "the current value touches no effect";
    m->SetGfxFlip(-1);
    EXPECT_EQ(action->ActorFlip(), -1);

    // A destroyed model does not tick.
    m->PauseGfx(0.1f);
    m->Destroy();
    // One second would be plenty to use up the 0.1 s pause, so the unchanged time shows that the
    // tick returned early.
    m->Tick(1.0f);
    EXPECT_FLOAT_EQ(m->GfxPauseTime(), 0.1f);
}

TEST_F(CharacterModelTest, TheModelIsTheCharactersBody) {
    // Must come before the reset below, which looks the character up by id in this data.
    world().InstallFixture("characters");
    auto hero = CharacterManager::Instance().Spawn();
    ASSERT_TRUE(CharacterUtility::ResetCharacter(hero, 1, CharacterType::Player, CampType::Self));
    ASSERT_NE(hero->Model, nullptr);
    CharacterModel& m = *hero->Model;
    EXPECT_EQ(m.GetCharacter(), hero.get());
    EXPECT_EQ(m.GameObject()->name(), "hero_" + std::to_string(hero->ID));

    // The position is set on the character and read from both sides: while a model exists, the
    // actor position agrees with it.
    hero->SetPosition({3, 0, 1});
    EXPECT_EQ(m.GetPosition(), Vector3(3, 0, 1));
    EXPECT_EQ(hero->GetActorPosition(), Vector3(3, 0, 1));
    // At 90 and at 135 degrees the character looks towards +x, yet only the first is mirrored, so
    // the flip does not follow from the sign of x alone. Mirroring negates the x scale and leaves
    // y and z.
    hero->SetRotation(Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(m.Transform()->localScale(), Vector3(-2, 2, 2)) << "mirrored: x scale -s";
    EXPECT_EQ(m.GetFlipValue(), -1);
    hero->SetRotation(Quaternion::Euler(0, 135, 0));
    EXPECT_EQ(m.Transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(m.GetFlipValue(), 1);
    // The new scale multiplies the model's own factor 2, giving 2 * 1.5 = 3 on each axis.
    hero->SetScale(1.5f);
    EXPECT_EQ(m.Transform()->localScale(), Vector3(3, 3, 3));

    // Idle plays the idle gfx (1) with stop-all; a move plays the move gfx (2) and stops it.
    AddGfxTemplate(1);
    AddGfxTemplate(2);
    hero->Tick(0);
    EXPECT_TRUE(Playing(m, 1));
    hero->FSMMoveTo({5, 0, 1}, 1);
    EXPECT_TRUE(Playing(m, 2));
    EXPECT_FALSE(Playing(m, 1));

    hero->AddCharacterController();
    // The second call must not add another component; the count below stays at 1.
    hero->AddCharacterController();
    auto* controller = m.GameObject()->GetComponent<Platform::CharacterController>();
    ASSERT_NE(controller, nullptr);
    const float r = hero->characterData.radius, h = hero->characterData.height;
    // The controller is larger than the character, and its centre is at half its own height, 1.5h
    // / 2 = 0.75h, so its bottom sits at the model's origin.
    EXPECT_FLOAT_EQ(controller->radius, 1.2f * r);
    EXPECT_FLOAT_EQ(controller->height, 1.5f * h);
    EXPECT_EQ(controller->center, Vector3(0, 0.75f * h, 0));
    EXPECT_EQ(m.GameObject()->GetComponents<Platform::CharacterController>().size(), 1u);
    hero->RemoveCharacterController();
    EXPECT_EQ(m.GameObject()->GetComponent<Platform::CharacterController>(), nullptr);

    hero->SetStealth(true);
    EXPECT_FALSE(m.IsActive());
    // Destroying the character drops its pointer to the model, but the pool takes the model over,
    // so the reference m stays valid for the checks that follow.
    hero->Destroy();
    EXPECT_EQ(hero->Model, nullptr);
    EXPECT_TRUE(m.IsModelDestroyed());
    EXPECT_EQ(m.GetPosition(), CharacterUtility::FarPosition);
    EXPECT_EQ(hero->GetActorPosition(), Vector3(3, 0, 1)) << "the stored position again";

    // The next life of the same path reuses the parked model, shown again.
    CharacterManager::Instance().Tick(0);
    auto again = CharacterManager::Instance().Spawn();
    ASSERT_TRUE(CharacterUtility::ResetCharacter(again, 1, CharacterType::Player, CampType::Self));
    // Compares addresses: it is the same object. Being handed out again also undoes the hiding by
    // stealth and the destroyed mark.
    EXPECT_EQ(again->Model.get(), &m);
    EXPECT_TRUE(m.IsActive());
    EXPECT_FALSE(m.IsModelDestroyed());
}

TEST_F(CharacterModelTest, FreeStandingEffectsLiveAndEndWithTheModel) {
    auto& gfxs = Client::GfxManager::Instance();
    auto m = models().Spawn("");
    m->Reset(nullptr);
    // After the scale come three flags: keep local, unflippable and world rotation. The time 0.3
    // is in seconds; the second effect below passes -1 and runs without end.
    auto ref = m->CreateAndPlayGfx("hand_r", "fx/spark.ab", 0.3f, {1, 2, 3}, {0, 90, 0}, 2.0f, true, true, false);
    Client::UniqueGfx* gfx = ref.Get("test");
    ASSERT_NE(gfx, nullptr);
    EXPECT_EQ(gfx->Character(), m.get());
    EXPECT_EQ(gfx->AttachTransform(), nullptr) << "a missing bone is tolerated";
    EXPECT_EQ(gfx->ResourcePath(), "fx/spark.ab");
    EXPECT_EQ(gfx->Position(), Vector3(1, 2, 3));
    EXPECT_EQ(gfx->Rotation(), Quaternion::Euler(0, 90, 0));
    EXPECT_FLOAT_EQ(gfx->Scale(), 2.0f);
    // The effect does not remove itself at its end; the model that made it does so in its own
    // tick.
    EXPECT_FALSE(gfx->AutoFinish);
    EXPECT_TRUE(gfx->Processor()->keepLocal);
    EXPECT_TRUE(gfx->Processor()->unflippable);
    EXPECT_FALSE(gfx->Processor()->worldRotation);
    auto endless = m->PlayUniqueGfx("", "fx/aura.ab", -1, {}, {}, 1, false, false, true);
    ASSERT_EQ(m->GfxList().size(), 2u);
    EXPECT_EQ(gfxs.ActiveGfxs().size(), 2u);

    m->SetGfxFlip(-1);
    EXPECT_EQ(endless.Raw()->Processor()->ActorFlip(), -1) << "the flip reaches the free-standing effects";

    // A finished effect is finished by the model's tick and leaves both lists.
    gfxs.Tick(0.2f);
    m->Tick(0.2f);
    EXPECT_EQ(m->GfxList().size(), 2u);
    gfxs.Tick(0.1f);
    m->Tick(0.1f);
    ASSERT_EQ(m->GfxList().size(), 1u);
    EXPECT_EQ(m->GfxList()[0].Raw(), endless.Raw());
    EXPECT_EQ(gfxs.ActiveGfxs(), (std::vector<Client::UniqueGfxPtr>{endless.Raw()}));

    // Another model's effect is not this model's to stop.
    auto other = models().Spawn("");
    other->Reset(nullptr);
    // The model stops only effects in its own list. The two still active are its endless one and
    // the other model's.
    m->StopUniqueGfx(other->CreateAndPlayGfx("", "fx/x.ab", -1, {}, {}, 1, false, false, false));
    EXPECT_EQ(other->GfxList().size(), 1u);
    EXPECT_EQ(gfxs.ActiveGfxs().size(), 2u);

    // With the cache on, destruction hands the model's effects back to the pool; a holder of an
    // effect handed out again is stale, and the model does not finish it a second time.
    gfxs.EnableGfxCache = true;
    m->Destroy();
    EXPECT_TRUE(m->GfxList().empty());
    EXPECT_EQ(gfxs.ActiveGfxs().size(), 1u);
    // The same object now serves another model, so comparing raw pointers cannot tell the two uses
    // apart; the holder has to know that it is stale.
    auto next = other->CreateAndPlayGfx("", "fx/y.ab", 1, {}, {}, 1, false, false, false);
    EXPECT_EQ(next.Raw(), endless.Raw()) << "the pooled effect is handed out again";
    EXPECT_TRUE(endless.IsStale());
    m->Reset(nullptr);
    m->StopUniqueGfx(endless);
    EXPECT_EQ(gfxs.ActiveGfxs().size(), 2u) << "a stale holder stops nothing";
}

TEST_F(CharacterModelTest, SoundsArePostedOnTheModelsSceneObject) {
    auto& engine = Platform::Sound::HeadlessSoundEngine::Instance();
    world().InstallFixture("characters");
    auto hero = CharacterManager::Instance().Spawn();
    ASSERT_TRUE(CharacterUtility::ResetCharacter(hero, 1, CharacterType::Player, CampType::Self));
    // Drops the calls made while the hero was set up, so the counts below cover only the sounds
    // played from here on.
    engine.ClearCalls();
    hero->PlayAudio("Play_Hit");
    // The sound is tied to the model's scene object by this id, not to the character.
    const std::string id = std::to_string(VantorEngine::AudioEngine::SoundObjectId(hero->Model->GameObject()));
    const auto posts = engine.CallsStartingWith("PostEvent name=Play_Hit");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_NE(posts[0].find("object=" + id), std::string::npos) << posts[0];

    // A model whose scene object is gone posts nothing.
    auto bare = models().Spawn("");
    Platform::Object::DestroyImmediate(bare->GameObject());
    bare->PlayAudio("Play_Hit");
    // Counts every event posted since the calls were cleared. It is still the hero's one, so the
    // model without a scene object added nothing.
    EXPECT_EQ(engine.CallsStartingWith("PostEvent").size(), 1u);
}
