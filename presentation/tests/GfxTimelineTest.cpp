// Effect timelines on an actor through its controller: unit order, clocks, play ids, reuse,
// stop modes and the units' effects on the actor.
#include <gtest/gtest.h>

#include <climits>
#include <tuple>

#include "GfxFixture.h"
#include "RecordingGfxActor.h"
#include "characters/Character.h"
#include "presentation/camera/CameraManager.h"
#include "presentation/gfx/GfxController.h"
#include "presentation/gfx/GfxManager.h"

using namespace Client;
using GfxTestSupport::GfxTest;
using GfxTestSupport::RecordingGfxActor;
using StaticData::GfxDataTemplate;

namespace {

// Makes a timeline unit of the given kind with only its start time set. The caller fills in what
// the kind needs, and the rest keeps its defaults.
template <class T>
std::shared_ptr<T> Unit(float start) {
    auto u = std::make_shared<T>();
    u->startTime = start;
    return u;
}

// Plays registered templates through a controller on a recording actor, so that tests can compare
// the order and arguments of the calls the actor receives.
class GfxTimelineTest : public GfxTest {
protected:
    void SetUp() override {
        GfxTest::SetUp();
        // The counter for play ids is static, so without this reset the ids expected in a test
        // would depend on the tests run before it.
        GfxController::ResetForTests();
        GfxManager::ResetForTests();
        GfxResourceManager::Instance().Init();
    }
    void TearDown() override {
        // The controller goes first, while the managers that its timelines use are still there.
        // The base fixture is torn down last.
        controller_.reset();
        GfxManager::ResetForTests();
        GfxController::ResetForTests();
        GfxTest::TearDown();
    }
    // A template registered under `id`; kept alive by the test (the store holds it weakly).
    std::shared_ptr<GfxDataTemplate> Template(int id, float time, float speed = 1) {
        auto t = std::make_shared<GfxDataTemplate>();
        t->ID = id;
        t->time = time;
        t->speed = speed;
        t->name = std::string("gfx") + std::to_string(id);
        // This list is what keeps the template alive, and it also lets a test change a template
        // between two plays.
        templates_.push_back(t);
        StaticData::TemplateManager::Instance().Add(t);
        return t;
    }
    // The animation name doubles as the unit's own name. An empty one is passed for actions that
    // only show an effect.
    static std::shared_ptr<StaticData::GfxAction> Action(float start, const std::string& anim, float time, float finish = 0) {
        auto a = Unit<StaticData::GfxAction>(start);
        a->actionName = anim;
        a->name = anim;
        a->time = time;
        a->finishTime = finish;
        a->scale = 1;
        return a;
    }
    GfxController& controller() {
        // The controller is made on first use, so a test can prepare the actor first, or reset the
        // pointer to get a new controller.
        if (!controller_) controller_ = std::make_unique<GfxController>(&actor);
        return *controller_;
    }
    std::vector<std::string> Calls(const std::string& prefix = "") const {
        std::vector<std::string> out;
        for (const auto& c : actor.calls)
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }
    // Declared before the controller, the actor is destroyed after it, so the controller's pointer
    // to it stays valid.
    RecordingGfxActor actor;
    std::unique_ptr<GfxController> controller_;
    std::vector<std::shared_ptr<GfxDataTemplate>> templates_;
};

TEST_F(GfxTimelineTest, AStartTimeHandlesEveryEarlierUnitInsideThePlayInKindOrder) {
    auto t = Template(7001, 5);
    // The unit lists are optional, and each must be created before anything can be added to it.
    t->gfxActions.emplace();
    t->gfxAudios.emplace();
    t->gfxScreens.emplace();
    t->gfxFaces.emplace();
    t->gfxOverlayColors.emplace();
    t->gfxUniqueGfx.emplace();
    for (int i : {3, 2, 1, 0}) {  // listed late first: actions, audios and screens are sorted
        const float s = static_cast<float>(i);
        t->gfxActions->push_back(Action(s, "act" + std::to_string(i), 10));
        auto audio = Unit<StaticData::GfxAudio>(s);
        audio->audioEvent = "ev" + std::to_string(i);
        t->gfxAudios->push_back(audio);
        t->gfxScreens->push_back(Unit<StaticData::GfxScreen>(s));
    }
    // These three kinds are listed in order of start time, unlike the ones above, as they are
    // handled in list order.
    for (int i : {0, 1, 2, 3}) {
        const float s = static_cast<float>(i);
        auto face = Unit<StaticData::GfxFace>(s);
        face->faceID = 10 + i;
        face->lastTime = 1;
        t->gfxFaces->push_back(face);
        auto overlay = Unit<StaticData::GfxOverlayColor>(s);
        overlay->time = 10;
        overlay->color = {0, 0, static_cast<float>(i), 1};
        t->gfxOverlayColors->push_back(overlay);
        auto unique = Unit<StaticData::GfxUniqueGfx>(s);
        unique->gfxAttachBone = "b" + std::to_string(i);
        unique->gfxPath = "fx/b.ab";
        unique->time = 1;
        unique->scale = 1;
        t->gfxUniqueGfx->push_back(unique);
    }
    int uid = 0;
    // The returned length is the template's time plus the start offset: 5 + 2 = 7.
    EXPECT_FLOAT_EQ(controller().PlayGfx(7001, uid, GfxPlayMode::None, 2.0f, true), 7.0f);
    EXPECT_EQ(uid, 1);
    // Units starting at 0, 1 and 2 run inside PlayGfx, so a start equal to the offset is included.
    // The calls are grouped by kind and not by time, and the screens leave no call on the actor.
    EXPECT_EQ(actor.calls, (std::vector<std::string>{
                               "PlayAnimation act0 4 True", "PlayAnimation act1 4 True", "PlayAnimation act2 4 True",
                               "PlayAudio ev0", "PlayAudio ev1", "PlayAudio ev2",
                               "ChangeFace 10 1", "ChangeFace 11 1", "ChangeFace 12 1",
                               "SetOverlayColor 0 0 0 1", "SetOverlayColor 0 0 1 1", "SetOverlayColor 0 0 2 1",
                               "GetAttachBone b0", "GetAttachBone b1", "GetAttachBone b2"}));
    EXPECT_EQ(GfxManager::Instance().ActiveGfxs().size(), 3u) << "three free-standing effects";
    EXPECT_TRUE(controller().HasGfxPlaying());

    actor.calls.clear();
    // The clock moves from 2 to 3 and starts the fourth unit of each kind. The earlier ones don't
    // run again.
    controller().Tick(1.0f);
    EXPECT_EQ(Calls("PlayAnimation"), (std::vector<std::string>{"PlayAnimation act3 4 True"}));
    EXPECT_EQ(Calls("PlayAudio"), (std::vector<std::string>{"PlayAudio ev3"}));
    controller().Tick(1.0f);
    // The controller keeps its timelines in groups, one for each template. The first index picks
    // the template and the second a timeline of it.
    EXPECT_FALSE(controller().Gfxs()[0].second[0]->IsFinished());
    controller().Tick(1.0f);
    EXPECT_TRUE(controller().Gfxs()[0].second[0]->IsFinished()) << "3 s after a start at 2 s";
    EXPECT_FALSE(controller().HasGfxPlaying());

    // Without audio every other kind plays; at speed 0 the clock never moves.
    actor.calls.clear();
    t->speed = 0;
    controller().PlayGfx(7001, uid, GfxPlayMode::None, 0.0f, false);
    // The play id is new even though the finished timeline is used again.
    EXPECT_EQ(uid, 2);
    EXPECT_TRUE(Calls("PlayAudio").empty());
    // With a start at 0 only the first face unit is due, and it runs during PlayGfx.
    EXPECT_EQ(Calls("ChangeFace").size(), 1u);
    // At speed 0, ten seconds of ticks add nothing to the clock, so the face unit at 1 s stays
    // waiting.
    for (int i = 0; i < 10; ++i) controller().Tick(1.0f);
    EXPECT_EQ(Calls("ChangeFace").size(), 1u);
    EXPECT_FLOAT_EQ(controller().Gfxs()[0].second[0]->Clock(), 0.0f);
}

TEST_F(GfxTimelineTest, PlayIdsWrapAndMissingTemplatesFail) {
    EXPECT_EQ(GfxController::GetUniqueID(), 1);
    EXPECT_EQ(GfxController::GetUniqueID(), 2);
    // 2147483646 is one below the largest int and the last id given out. The counter then goes
    // back to 1, so it does not overflow into negative numbers.
    GfxController::SetNextUniqueIDForTests(2147483646);
    EXPECT_EQ(GfxController::GetUniqueID(), 2147483646);
    EXPECT_EQ(GfxController::GetUniqueID(), 1);

    // The value 5 is there to show that a failed play overwrites the caller's id. It becomes
    // INT_MIN, which lies outside the range of valid ids.
    int uid = 5;
    log().Clear();
    EXPECT_FLOAT_EQ(controller().PlayGfx(99, uid, GfxPlayMode::None, 0, true), -1.0f);
    EXPECT_EQ(uid, INT_MIN);
    bool logged = false;
    for (const auto& m : log().Messages()) logged |= m.find("Gfx没找到，请检查配置！id = 99") != std::string::npos;
    EXPECT_TRUE(logged);

    // This form takes the record itself and reports failure by its return value, but it sets the
    // id in the same way.
    EXPECT_FALSE(controller().PlayGfx(GfxDataPtr(), uid, GfxPlayMode::None));
    EXPECT_EQ(uid, INT_MIN);
    EXPECT_TRUE(log().Contains("GfxDataTemplate xml data does not exist!"));

    // The record form plays from 0 with sound off.
    auto t = Template(7002, 2);
    t->gfxAudios.emplace();
    t->gfxAudios->push_back(Unit<StaticData::GfxAudio>(0));
    (*t->gfxAudios)[0]->audioEvent = "ev";
    t->gfxFaces.emplace();
    t->gfxFaces->push_back(Unit<StaticData::GfxFace>(0));
    EXPECT_TRUE(controller().PlayGfx(t, uid, GfxPlayMode::None));
    // The last id drawn above was 1, so an id of 2 also shows that the two failed plays used none
    // up.
    EXPECT_EQ(uid, 2);
    EXPECT_TRUE(Calls("PlayAudio").empty());
    // The face call proves that the timeline ran, so the missing audio call is due to sound being
    // off.
    EXPECT_EQ(Calls("ChangeFace").size(), 1u);
}

TEST_F(GfxTimelineTest, StopSameReusesUnlessFadingAndStalePlayIdsStopNothing) {
    auto plain = Template(7010, 5);
    int first = 0, second = 0;
    controller().PlayGfx(7010, first, GfxPlayMode::None, 0, true);
    // The stop comes before the search for a free timeline, so the one just stopped is taken and
    // the group stays at one.
    controller().PlayGfx(7010, second, GfxPlayMode::StopSame, 0, true);
    ASSERT_EQ(controller().Gfxs().size(), 1u);
    EXPECT_EQ(controller().Gfxs()[0].second.size(), 1u) << "stopped and reused at once";
    EXPECT_NE(first, second);

    // A stale play id stops nothing; the current one stops the timeline.
    controller().StopGfx(7010, first);
    // The timeline now carries the second id. A caller that still holds the first can't stop a
    // play that isn't its own.
    EXPECT_TRUE(controller().Gfxs()[0].second[0]->IsPlaying());
    controller().StopGfx(7010, second);
    EXPECT_FALSE(controller().Gfxs()[0].second[0]->IsPlaying());

    auto fading = Template(7011, 5);
    // A fading timeline keeps playing after a stop, so it isn't free and StopSame has to add a
    // second one.
    fading->fadeOut = true;
    controller().PlayGfx(7011, first, GfxPlayMode::None, 0, true);
    controller().PlayGfx(7011, second, GfxPlayMode::StopSame, 0, true);
    ASSERT_EQ(controller().Gfxs().size(), 2u);
    EXPECT_EQ(controller().Gfxs()[1].second.size(), 2u);
    EXPECT_TRUE(controller().Gfxs()[1].second[0]->IsPlaying());
    EXPECT_TRUE(controller().Gfxs()[1].second[1]->IsPlaying());

    // A paused timeline counts as free.
    controller().PauseGfx(7010, INT_MIN);
    controller().PlayGfx(7010, first, GfxPlayMode::None, 0, true);
    controller().PauseGfx(7010, first);
    // No stop is requested here. The timeline is reused only because it is paused, and it plays
    // again under the new id.
    controller().PlayGfx(7010, second, GfxPlayMode::None, 0, true);
    EXPECT_EQ(controller().Gfxs()[0].second.size(), 1u);
    EXPECT_TRUE(controller().Gfxs()[0].second[0]->IsPlaying());

    // StopAll stops every template; fading ones keep playing.
    controller().PlayGfx(7010, first, GfxPlayMode::StopAll, 0, true);
    // The stopped timeline of the first template is reused for the new play, so its group doesn't
    // grow.
    EXPECT_EQ(controller().Gfxs()[0].second.size(), 1u);
    EXPECT_TRUE(controller().Gfxs()[1].second[0]->IsPlaying());
}

TEST_F(GfxTimelineTest, UnitEffectsOnTheActor) {
    controller().OnModelLoaded();
    auto t = Template(9001, 5);
    t->gfxActions.emplace();
    auto spark = Action(0, "swing", 0, 0);  // time 0 and finish 0: started and stopped at once
    spark->gfxPath = "fx/spark";
    // No such bone was added to the actor. The effect is reported and left out, while the
    // animation of the same unit still plays.
    spark->gfxAttachBone = "hand2";
    t->gfxActions->push_back(spark);
    t->gfxAudios.emplace();
    // The audio unit has no event name, which is logged and does not stop the units after it.
    t->gfxAudios->push_back(Unit<StaticData::GfxAudio>(0));
    t->gfxScreens.emplace();
    auto screen = Unit<StaticData::GfxScreen>(0);
    screen->dampingFactor = 1;
    screen->dampingAmplitude = 0.3f;
    screen->dampingFrequency = 5;
    screen->dampingDirection = {1, 0, 0};
    t->gfxScreens->push_back(screen);
    t->gfxFaces.emplace();
    auto late = Unit<StaticData::GfxFace>(1.0f);
    late->faceID = 1;
    auto early = Unit<StaticData::GfxFace>(0.5f);
    early->faceID = 2;
    t->gfxFaces->push_back(late);
    t->gfxFaces->push_back(early);

    auto& rig = VantorEngine::CameraManager::Instance().MainCamera;
    ASSERT_TRUE(rig);
    // Cleared first, so that a true value afterwards can only come from the screen unit.
    rig->IsDamping = false;
    log().Clear();
    int uid = 0;
    controller().PlayGfx(9001, uid, GfxPlayMode::None, 0, true);
    EXPECT_TRUE(log().Contains("GfxDataTemplate 9001 中特效 fx/spark 没有找到挂载点 hand2 "));
    EXPECT_TRUE(log().Contains("GfxDataTemplate 9001 中配置了音效项，但是是空的"));
    EXPECT_EQ(Calls("PlayAnimation"), (std::vector<std::string>{"PlayAnimation swing 4 True"}));
    // With no time and no finish time, the animation is stopped within the same PlayGfx call that
    // started it.
    EXPECT_EQ(Calls("StopAnimation"), (std::vector<std::string>{"StopAnimation swing"}));
    EXPECT_TRUE(rig->IsDamping);
    EXPECT_FLOAT_EQ(rig->DampingAmplitude, 0.3f);

    // Faces listed (1.0, 0.5): both at 1.0, in list order.
    controller().Tick(0.6f);
    // The clock is at 0.6, past the second face's start of 0.5, but faces are not sorted. The
    // first in the list waits for 1.0 and holds back those behind it.
    EXPECT_TRUE(Calls("ChangeFace").empty());
    // 0.6 + 0.4 reaches 1.0, which releases both in one update.
    controller().Tick(0.4f);
    EXPECT_EQ(Calls("ChangeFace"), (std::vector<std::string>{"ChangeFace 1 0", "ChangeFace 2 0"}));
}

// A face unit's per-character entries: the first one that names the actor's character data
// gives the face and its time; without a character, or for another one, the unit's own face.
TEST_F(GfxTimelineTest, AFaceUnitShowsTheFirstSpecialFaceNamingTheActorsCharacter) {
    auto t = Template(7101, 2);
    auto face = Unit<StaticData::GfxFace>(0);
    face->faceID = 1;
    face->lastTime = 1;
    face->specialFaceIDs.emplace();
    // Character 10 has two entries, so a face of 5 rather than 6 shows that the search ends at the
    // first match. The entry for 20 comes first to show that others are skipped.
    for (auto [characterID, faceID, time] : {std::tuple{20, 7, 3.0f}, {10, 5, 2.0f}, {10, 6, 4.0f}}) {
        auto special = std::make_shared<StaticData::GfxSpecialFaceID>();
        special->characterID = characterID;
        special->faceID = faceID;
        special->lastTime = time;
        face->specialFaceIDs->push_back(special);
    }
    t->gfxFaces.emplace();
    t->gfxFaces->push_back(face);

    auto character = std::make_shared<Character::Character>();
    // Without a character, or with data id 30 that no entry names, the unit's own face 1 for 1 s
    // is used. Data id 10 gives face 5 for 2 s.
    for (auto [dataID, expected] : {std::tuple{0, "ChangeFace 1 1"}, {10, "ChangeFace 5 2"}, {30, "ChangeFace 1 1"}}) {
        if (dataID > 0) {
            auto data = std::make_shared<StaticData::CharacterDataTemplate>();
            data->ID = dataID;
            character->Reset(data, Skill::CampType::Self, Skill::CharacterType::Player);
        }
        actor.character = dataID > 0 ? character.get() : nullptr;
        actor.calls.clear();
        int uid = 0;
        // StopAll ends the play of the previous round, so each round starts its timeline again and
        // handles the face unit at 0.
        controller().PlayGfx(7101, uid, GfxPlayMode::StopAll, 0, true);
        EXPECT_EQ(Calls("ChangeFace"), (std::vector<std::string>{expected})) << "character data " << dataID;
    }
    // The character is local to this test but the actor is not, so the pointer is cleared before
    // the character is destroyed.
    actor.character = nullptr;
}

TEST_F(GfxTimelineTest, LoopingTimelinesHideTheirEffectsAtEachEndAndOverlaysRunOutWhilePaused) {
    controller().OnModelLoaded();
    actor.AddBone("hand_r");
    auto t = Template(7020, 1);
    t->loop = true;
    t->gfxActions.emplace();
    // The action lasts 1 s, as long as the timeline, with a tail of 0.5 s that would still be
    // running when the loop restarts.
    auto a = Action(0, "", 1, 0.5f);
    a->gfxPath = "fx/b.ab";
    a->gfxAttachBone = "hand_r";
    t->gfxActions->push_back(a);
    int uid = 0;
    controller().PlayGfx(7020, uid, GfxPlayMode::None, 0, true);
    GfxManager::Instance().Tick(0.1f);  // serves the queue
    LoadUntilPooled("fx/b.ab");
    Gfx& gfx = *controller().Gfxs()[0].second[0];
    controller().Tick(0.5f);
    auto pool = GfxEffectGameObjectPools::GetPool("fx/b.ab");
    ASSERT_TRUE(pool);
    std::vector<GfxGameObjectPtr> objects = GfxGameObject::AllObjects();
    ASSERT_EQ(objects.size(), 1u);
    Platform::GameObject* go = objects[0]->GetGameObject();
    EXPECT_TRUE(go->activeSelf());
    // The object is active both before and after the loop's end, so the number of SetActive calls
    // is the only trace of the hiding in between.
    const int writes = go->setActiveCalls();
    controller().Tick(0.5f);  // the end: hidden, then restarted in the same update
    EXPECT_TRUE(gfx.IsPlaying());
    EXPECT_FALSE(gfx.IsFinished());
    EXPECT_TRUE(go->activeSelf()) << "the restart shows it again";
    EXPECT_EQ(go->setActiveCalls(), writes + 2) << "hidden at the end, shown by the restart";
    // Ten steps of 0.5 s are five more rounds, and the timeline must not count as finished after
    // any number of them.
    for (int i = 0; i < 10; ++i) controller().Tick(0.5f);
    EXPECT_FALSE(gfx.IsFinished());

    // An overlay of 2 s reverts after 2 s while its timeline is paused.
    auto o = Template(7021, 5);
    o->gfxOverlayColors.emplace();
    auto overlay = Unit<StaticData::GfxOverlayColor>(0);
    overlay->time = 2;
    overlay->color = {1, 1, 0, 1};
    o->gfxOverlayColors->push_back(overlay);
    controller().PlayGfx(7021, uid, GfxPlayMode::None, 0, true);
    EXPECT_EQ(actor.overlay, Platform::Color(1, 1, 0, 1));
    controller().PauseGfx(7021, uid);
    // Pausing stops the timeline's clock but not the overlay, which keeps using up its own 2 s
    // with each controller tick.
    controller().Tick(1.0f);
    EXPECT_EQ(actor.overlay, Platform::Color(1, 1, 0, 1));
    controller().Tick(1.0f);
    EXPECT_EQ(actor.overlay, Platform::Color(0, 0, 0, 1));
}

TEST_F(GfxTimelineTest, DestroyPoolsWithTheCacheOnAndDisposesWithItOff) {
    actor.AddBone("hand_r");
    auto t = Template(7030, 5);
    t->gfxActions.emplace();
    auto a = Action(0, "", 5);
    a->gfxPath = "fx/b.ab";
    a->gfxAttachBone = "hand_r";
    t->gfxActions->push_back(a);
    // Both passes use the same template and bone, so the cache setting alone decides what Destroy
    // does.
    for (bool cache : {true, false}) {
        GfxController::ResetForTests();
        GfxManager::Instance().EnableGfxCache = cache;
        // Dropping the old controller makes the next call build a new one, with no timelines from
        // the previous pass.
        controller_.reset();
        controller().OnModelLoaded();
        int uid = 0;
        controller().PlayGfx(7030, uid, GfxPlayMode::None, 0, true);
        // The load queue is served once per frame, so a new frame is needed before the manager's
        // tick can request the object.
        NextFrame();
        GfxManager::Instance().Tick(0.02f);
        LoadUntilPooled("fx/b.ab");
        auto objects = GfxGameObject::AllObjects();
        ASSERT_FALSE(objects.empty());
        // The list may hold idle objects as well. The last one is taken, and the check that
        // follows makes sure it is in use.
        GfxGameObjectPtr obj = objects.back();
        ASSERT_FALSE(obj->IsRecycled());
        // The handle can still be asked about the scene object after Destroy, when a plain pointer
        // might be dangling.
        Platform::GameObjectHandle go = obj->GetGameObject();
        controller().Destroy();
        if (cache) {
            EXPECT_TRUE(obj->IsRecycled()) << "back in its pool";
            EXPECT_EQ(controller().Gfxs().size(), 1u) << "the timelines stay for the next life";
        } else {
            EXPECT_TRUE(controller().Gfxs().empty());
            Frame();
            EXPECT_FALSE(go.IsAlive()) << "disposed with its effect object";
            // A tick after Destroy is allowed: with no timelines left it does nothing, and nothing
            // counts as playing.
            controller().Tick(1);
            EXPECT_FALSE(controller().HasGfxPlaying());
        }
    }
}

}  // namespace
