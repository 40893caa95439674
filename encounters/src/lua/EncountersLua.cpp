/*
 * Exposes the encounter code to Lua: stage state, rhythm and scene objects, the art manifest,
 * battle statistics and the AI, QTE and teaching entry points. The work is split over several
 * Register functions that share nothing but the registrar passed in. RegisterEncountersLua covers
 * the scene decoration classes and static libraries, then hands over to RegisterInteractionLua. A
 * string given here is the name scripts use, so renaming one breaks its callers even though the
 * C++ still builds.
 */
#include "encounters/lua/EncountersLua.h"

#include "InteractionLua.h"

#include "encounters/qte/QTEInterface.h"
#include "encounters/scene/AnimationHelp.h"
#include "encounters/scene/ClusterRhythm.h"
#include "encounters/scene/SceneLight.h"
#include "encounters/scene/SceneModuleManifest.h"
#include "encounters/scene/SceneObject.h"
#include "encounters/scene/VisualRhythm.h"
#include "encounters/stats/HostPlayerBattleStatistics.h"
#include "encounters/stage/AIInterface.h"
#include "encounters/stage/StageUtility.h"
#include "encounters/teach/TeachManager.h"
#include "engine/lua/EngineLua.h"
#include "platform/lua/AnimationStateRef.h"
#include "presentation/ui/Manifest.h"

namespace Client {

// Scripts can read the borders, stage and round but not assign them, so a change from Lua has to
// go through the setters or Reset. No constructor is registered, because scripts get the shared
// instance from RegisterEncountersSingletonsLua.
void RegisterEncountersGlobalLua(Platform::Lua::Registrar& r) {
    using S = StageUtility;
    r.Class<S>("StageUtility")
        .Method("SetCurRound", &S::SetCurRound)
        .Method("SetMaxRound", &S::SetMaxRound)
        .Method("SetCurStage", &S::SetCurStage)
        .Method("SetSceneBorder", &S::SetSceneBorder)
        .Method("Reset", &S::Reset)
        .Method("OnLeaveWorld", &S::OnLeaveWorld)
        .ReadOnlyField("RightBorder", &S::RightBorder)
        .ReadOnlyField("LeftBorder", &S::LeftBorder)
        .ReadOnlyField("CurStage", &S::CurStage)
        .ReadOnlyField("CurStageDataId", &S::CurStageDataId)
        .ReadOnlyField("CurRound", &S::CurRound)
        .ReadOnlyField("MaxRound", &S::MaxRound)
        .End();
}

void RegisterEncountersSingletonsLua(Platform::Lua::Registrar& r) {
    // The name is the same as the class name registered in RegisterEncountersGlobalLua, so a
    // change to one belongs in both places.
    VantorEngine::RegisterSingleton<StageUtility>(r, "StageUtility");
}

void RegisterEncountersEngineLua(Platform::Lua::Registrar& r) {
    using VantorEngine::RhythmObject;
    // The second template argument declares the base class. TintColorObject names RhythmObject as
    // its own base further down, so the chain runs from TintColorGFX through TintColorObject and
    // RhythmObject to ResourceObject.
    r.Class<RhythmObject, VantorEngine::ResourceObject>("RhythmObject")
        .Constructor<>()
        .Method("RhythmSimulate", &RhythmObject::RhythmSimulate)
        .Method("RhythmSample", &RhythmObject::RhythmSample)
        .End();
}

namespace {

// The parts a list of references names (null where one is gone).
template <class T>
std::vector<T*> Resolved(const std::vector<Platform::SceneRef<T>>& refs) {
    std::vector<T*> out;
    // Missing parts are kept as null instead of being skipped, so positions still match the source
    // list: three references whose second target is gone give first, null, third. Callers must
    // check each entry.
    for (const auto& ref : refs) out.push_back(ref.Get(nullptr));
    return out;
}

}  // namespace

// The getters look up a part at the moment a script reads the property, and give null when the
// reference has no target. A script should therefore test the result before using it, even if an
// earlier read succeeded.
void RegisterEncountersArtLua(Platform::Lua::Registrar& r) {
    using namespace ClientArt;
    using Platform::GameObject;
    // The records travel as copies; their parts were resolved when the manifest woke.
    r.Class<CrossGround>("CrossGround")
        .Property("None", [](const CrossGround& g) { return g.None.Get(nullptr); })
        .Property("Up", [](const CrossGround& g) { return g.Up.Get(nullptr); })
        .Property("Down", [](const CrossGround& g) { return g.Down.Get(nullptr); })
        .Property("UpDown", [](const CrossGround& g) { return g.UpDown.Get(nullptr); })
        .End();
    // Reading Animations or ParticleSystems builds a new vector each time, so a loop does better
    // to read the property once and keep the result. Changing that result does not change the
    // group.
    r.Class<RhythmGroup>("RhythmGroup")
        .ReadOnlyField("IsEnabled", &RhythmGroup::IsEnabled)
        .ReadOnlyField("Key", &RhythmGroup::Key)
        .Property("Animations", [](const RhythmGroup& g) { return Resolved(g.Animations); })
        .Property("ParticleSystems", [](const RhythmGroup& g) { return Resolved(g.ParticleSystems); })
        .Property("RendererRoot", [](const RhythmGroup& g) { return g.RendererRoot.Get(nullptr); })
        .End();
    // Both property lambdas return by value, so a script gets its own copy of the records and
    // cannot edit the manifest through them.
    r.Class<SceneModuleManifest, Platform::Component>("SceneModuleManifest")
        .Property("CrossGround", [](const SceneModuleManifest& m) { return m.CrossGround; })
        .Property("RhythmGroups", [](const SceneModuleManifest& m) { return m.RhythmGroups; })
        .Method("GetRhythmGroup",
                [](const SceneModuleManifest& m, const std::string& key) -> std::optional<RhythmGroup> {
                    // The lookup gives a pointer to the group, or null for an unknown key. Copying
                    // the group into an optional means the script's value does not point into the
                    // manifest, and an unknown key arrives as an empty optional.
                    const RhythmGroup* g = m.GetRhythmGroup(key);
                    return g ? std::optional<RhythmGroup>(*g) : std::nullopt;
                })
        .End();
}

namespace {

// Registers the classes scripts use to dress and animate a scene. TintColorObject comes before
// TintColorGFX, which names it as its base.
void RegisterSceneDecorationLua(Platform::Lua::Registrar& r) {
    using Platform::Color;
    r.Class<AnimationHelp>("AnimationHelp")
        .StaticMethod("GetAnimationState",
                      [](Platform::Animation* anim, const std::string& name) {
                          // The state is passed on together with the animation it was looked up
                          // in, not as a bare pointer.
                          return Platform::Lua::RefOf(anim, AnimationHelp::GetAnimationState(anim, name));
                      })
        .End();
    // The getter is wrapped in a lambda so that the colour is returned by value.
    r.Class<TintColorObject, VantorEngine::RhythmObject>("TintColorObject")
        .Constructor<>()
        .Method("GetTintColor", [](const TintColorObject& t) { return t.GetTintColor(); })
        .Method("SetTintColor", &TintColorObject::SetTintColor)
        .End();
    r.Class<TintColorGFX, TintColorObject>("TintColorGFX")
        .Constructor<>()
        .Method("IsPlaying", &TintColorGFX::IsPlaying)
        .Method("Play", &TintColorGFX::Play)
        .Method("Stop", &TintColorGFX::Stop)
        .End();
    r.Class<VisualRhythm, VantorEngine::Node>("VisualRhythm")
        .Constructor<std::string, std::string, std::string>()
        .Method("Reset", &VisualRhythm::Reset)
        .Method("ResetVisualRange", &VisualRhythm::ResetVisualRange)
        .Method("ChangeVisualRange", &VisualRhythm::ChangeVisualRange)
        .Method("Restart", &VisualRhythm::Restart)
        .Method("Update", &VisualRhythm::Update)
        .Method("TintRangeColor", &VisualRhythm::TintRangeColor)
        .Method("TintPointerColor", &VisualRhythm::TintPointerColor)
        .Method("Dispose", &VisualRhythm::Dispose)
        .End();
    // SetRhythms is overloaded, so its plain member address would be ambiguous; each lambda's
    // parameter type picks one overload. Both are registered under one name and differ only in the
    // kind of manifest they accept.
    r.Class<ClusterRhythm>("ClusterRhythm")
        .Constructor<>()
        .Method("SetRhythms", [](ClusterRhythm& c, ClientArt::SceneModuleManifest* m) { c.SetRhythms(m); })
        .Method("SetRhythms", [](ClusterRhythm& c, VantorEngine::Manifest* m) { c.SetRhythms(m); })
        .Method("Clear", &ClusterRhythm::Clear)
        .Method("GetCount", &ClusterRhythm::GetCount)
        .Method("Reset", &ClusterRhythm::Reset)
        .Method("Tick", &ClusterRhythm::Tick)
        .Method("Dispose", [](ClusterRhythm& c) { c.Dispose(); })
        .End();
    r.Class<SceneObject>("SceneObject")
        .Constructor<>()
        .Method("Reset", &SceneObject::Reset)
        .Method("Dispose", [](SceneObject& o) { o.Dispose(); })
        .Method("Recycle", &SceneObject::Recycle)
        .Method("HasAction", &SceneObject::HasAction)
        .Method("PlayAction", &SceneObject::PlayAction)
        .Method("AdditiveAction", &SceneObject::AdditiveAction)
        .Method("SetMaterialProperty", &SceneObject::SetMaterialProperty)
        .End();
    // Names registered between here and EndModule belong to the Scene module, so scripts reach the
    // light class as SceneLight inside Scene. The two calls must stay paired, or later
    // registrations would land in this module too.
    r.BeginModule("Scene");
    r.Class<Scene::SceneLight>("SceneLight")
        .Constructor<>()
        .Method("Load", &Scene::SceneLight::Load)
        .Method("Unload", &Scene::SceneLight::Unload)
        .Method("Dispose", &Scene::SceneLight::Dispose)
        .Method("IsLoaded", &Scene::SceneLight::IsLoaded)
        .Method("ApplyMainLight", &Scene::SceneLight::ApplyMainLight)
        .Method("ApplyLightMap", &Scene::SceneLight::ApplyLightMap)
        .End();
    r.StaticLib("SceneStaticBatchingTools")
        .Function("StaticBatchingCombine", &Scene::SceneStaticBatchingTools::StaticBatchingCombine)
        .End();
    r.EndModule();
}

}  // namespace

void RegisterEncountersLua(Platform::Lua::Registrar& r) {
    RegisterSceneDecorationLua(r);
    using H = HostPlayerBattleStatistics;
    // Damage is registered as a writable field, unlike the read-only ones on StageUtility, so
    // scripts can set it directly as well as read it.
    r.Class<H>("HostPlayerBattleStatistics")
        .Constructor<>()
        .Field("Damage", &H::Damage)
        .Method("Register", &H::Register)
        .Method("Unregister", &H::Unregister)
        .Method("OnStart", &H::OnStart)
        .Method("OnStop", &H::OnStop)
        .Method("OnReset", &H::OnReset)
        .End();
    using A = AIInterface;
    // These functions are called on the library itself, without an instance. BeatCount goes
    // through a getter and a setter on the static member, so a read gives the current value and
    // not one captured at registration.
    r.StaticLib("AIInterface")
        .Function("IsTeachStage", &A::IsTeachStage)
        .Function("GetBpm", &A::GetBpm)
        .Function("ChangeBpm", &A::ChangeBpm)
        .Function("OnBeatCountChanged", &A::OnBeatCountChanged)
        .Function("OnMetronomeJudged", &A::OnMetronomeJudged)
        .Function("OnEnterRoom", &A::OnEnterRoom)
        .Function("OnCompleteRoom", &A::OnCompleteRoom)
        .Function("OnExitRoom", &A::OnExitRoom)
        .Function("RemoveSpawnMonsterAgent", &A::RemoveSpawnMonsterAgent)
        .Function("HasNoMoreMonsters", &A::HasNoMoreMonsters)
        .Function("OnRoleAddItem", &A::OnRoleAddItem)
        .Function("CreatePlotAgent", &A::CreatePlotAgent)
        .Function("IsPlotAgentFinished", &A::IsPlotAgentFinished)
        .Function("DestroyPlotAgent", &A::DestroyPlotAgent)
        .Function("BuildMonsterQueue", &A::BuildMonsterQueue)
        .Function("GetMonsterQueue", &A::GetMonsterQueue)
        .Function("CreateSpawnQueueAgent", &A::CreateSpawnQueueAgent)
        .Function("GetSpawnQueueCount", &A::GetSpawnQueueCount)
        .Function("SpawnLaneMonster", &A::SpawnLaneMonster)
        // Writing it changes the field and nothing else.
        .Property("BeatCount", [] { return A::BeatCount; }, [](int32_t v) { A::BeatCount = v; })
        .End();
    r.StaticLib("QTEInterface").Function("Stop", &QTEInterface::Stop).End();
    r.BeginModule("Teach");
    r.StaticLib("TeachInterface").Function("OnCastProfessionalSkill", &Teach::TeachInterface::OnCastProfessionalSkill).End();
    r.EndModule();
    // Called after the Teach module is closed, so that the modules opened inside it become
    // siblings of Teach and are not nested in it.
    RegisterInteractionLua(r);
}

}  // namespace Client
