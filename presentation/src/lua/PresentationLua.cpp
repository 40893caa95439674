/*
 * Binds the camera, render texture, post effect, audio and effect classes to Lua, and lets scripts
 * write interface state into the trace. RegisterPresentationEngineLua covers the camera rig, the
 * post effect, render textures and audio; RegisterPresentationLua covers the effect classes, the
 * trace and CameraSetting. Both add to the module the caller has open and leave it open. Many
 * entries pass straight to C++, but the effect holder adds a lookup before each call, and SetUi
 * first turns its Lua value into JSON through the recursive UiValue.
 */
#include "presentation/lua/PresentationLua.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/lua/EngineLua.h"
#include "platform/Exception.h"
#include "platform/lua/LuaRef.h"
#include "presentation/PresentationTrace.h"
#include "presentation/TargetTextureManager.h"
#include "presentation/hud/ScreenEffectManager.h"
#include "presentation/audio/AudioEngine.h"
#include "presentation/camera/CameraManager.h"
#include "presentation/camera/CameraSetting.h"
#include "presentation/gfx/GfxManager.h"
#include "presentation/gfx/JudgedGfxHelper.h"
#include "presentation/gfx/UniqueGfx.h"
#include "presentation/lua/GfxActorLua.h"
#include "presentation/post/InverseColor.h"

namespace Client {

namespace {

using Platform::Quaternion;
using Platform::Transform;
using Platform::Vector3;
using VantorEngine::AdvancedCamera;
using VantorEngine::CameraTarget;
using VantorEngine::ZoomData;
using VantorEngine::ZoomTargetDirection;

// Scripts give targets as nodes.
using NodePtr = std::shared_ptr<VantorEngine::Node>;
// The node pointer converts implicitly to the camera target type. The way back is a dynamic cast,
// so FollowTarget reads as null in scripts when the camera follows something that is not a node.
CameraTarget Target(const NodePtr& n) { return n; }

// Registers in order of inheritance: TransformActor names Node as its base and AdvancedCamera
// names TransformActor, so a camera also carries the timer, translate and rotate methods.
void RegisterCameraRig(Platform::Lua::Registrar& r) {
    r.Enum<ZoomTargetDirection>("ZoomTargetDirection")
        .Value("From", ZoomTargetDirection::From)
        .Value("To", ZoomTargetDirection::To)
        .End();

    // Scripts build a pose with the empty constructor, fill in the three fields and hand it to
    // ZoomIn, ZoomOut or Zoom.
    r.Class<ZoomData>("ZoomData")
        .Constructor<>()
        .Field("FollowDistance", &ZoomData::FollowDistance)
        .Field("FollowRelativePosition", &ZoomData::FollowRelativePosition)
        .Field("FollowRelativeRotation", &ZoomData::FollowRelativeRotation)
        .End();

    using TA = VantorEngine::TransformActor;
    // The lambdas pin down one exact signature each: a member pointer cannot carry default
    // arguments and is ambiguous for an overloaded name. RotateTo is registered twice, with three
    // values for a direction and an up vector, and with two for a quaternion.
    r.Class<TA, VantorEngine::Node>("TransformActor")
        .Method("ResetTimer", [](TA& a) { a.ResetTimer(); })
        .Method("ResetTranslateTimer", [](TA& a) { a.ResetTranslateTimer(); })
        .Method("ResetRotateTimer", [](TA& a) { a.ResetRotateTimer(); })
        .Method("TranslateTo", [](TA& a, const Vector3& p, float time) { a.TranslateTo(p, time); })
        .Method("Rotate", [](TA& a, const Vector3& axis, float speed, Platform::Space space) { a.Rotate(axis, speed, space); })
        .Method("RotateTo", [](TA& a, const Vector3& dir, const Vector3& up, float time) { a.RotateTo(dir, up, time); })
        .Method("RotateTo", [](TA& a, const Quaternion& q, float time) { a.RotateTo(q, time); })
        .Method("Tick", [](TA& a, float dt) { a.Tick(dt); })
        .End();

    using AC = AdvancedCamera;
    // The argument order differs between the zoom calls: ZoomIn and ZoomOut take the target after
    // the times, Zoom takes it before them, and ChangeZoomDirection takes it last, after autoExit.
    // Damp has three forms; the two with five values differ only in the fourth, a direction vector
    // or a boolean for a random direction, so the type of that value decides which one is meant.
    r.Class<AC, TA>("AdvancedCamera")
        .Field("ZoomContent", &AC::ZoomContent)
        .Field("FollowAbsoluteRange", &AC::FollowAbsoluteRange)
        .Field("FollowCenter", &AC::FollowCenter)
        .Field("FollowRange", &AC::FollowRange)
        .Field("FollowDistance", &AC::FollowDistance)
        .Field("FollowRelativeTargetPosition", &AC::FollowRelativeTargetPosition)
        .Field("FollowRelativeTargetRotation", &AC::FollowRelativeTargetRotation)
        .Field("FollowRelativePosition", &AC::FollowRelativePosition)
        .Field("FollowRelativeRotation", &AC::FollowRelativeRotation)
        .Field("RelativeTargetRotation", &AC::RelativeTargetRotation)
        .Field("FollowSmoothTime", &AC::FollowSmoothTime)
        .Field("DampingFactor", &AC::DampingFactor)
        .Field("DampingAmplitude", &AC::DampingAmplitude)
        .Field("DampingFrequency", &AC::DampingFrequency)
        .Field("DampingDirection", &AC::DampingDirection)
        .Field("IsDamping", &AC::IsDamping)
        .Field("FogEnabled", &AC::FogEnabled)
        .Field("BloomEnabled", &AC::BloomEnabled)
        .Property(
            "FollowTarget", [](AC& c) { return std::dynamic_pointer_cast<VantorEngine::Node>(c.FollowTarget); },
            [](AC& c, const NodePtr& t) { c.FollowTarget = Target(t); })
        .Property("FOV", &AC::FOV, &AC::SetFOV)
        .Property("Near", &AC::Near, &AC::SetNear)
        .Property("Far", &AC::Far, &AC::SetFar)
        .Property("BackgroundColor", &AC::BackgroundColor, &AC::SetBackgroundColor)
        .Property("Visible", &AC::Visible, &AC::SetVisible)
        .Method("SetCamera", &AC::SetCamera)
        .Method("GetCamera", &AC::GetCamera)
        .Method("Follow", [](AC& c, const NodePtr& t) { c.Follow(Target(t)); })
        .Method("Stay", &AC::Stay)
        .Method("MoveTo", &AC::MoveTo)
        .Method("RotateRound", [](AC& c, const Vector3& axis, float speed, const NodePtr& t) { c.RotateRound(axis, speed, Target(t)); })
        .Method("ZoomIn", [](AC& c, const ZoomData& pose, float zoomIn, float stay, const NodePtr& t,
                             bool autoExit) { c.ZoomIn(pose, zoomIn, stay, Target(t), autoExit); })
        .Method("ZoomOut", [](AC& c, const ZoomData& pose, float zoomOut, const NodePtr& t,
                              bool autoExit) { c.ZoomOut(pose, zoomOut, Target(t), autoExit); })
        .Method("Zoom", [](AC& c, const ZoomData& pose, ZoomTargetDirection direction, const NodePtr& t, float zoomIn,
                           float stay, float zoomOut, bool autoExit) {
            c.Zoom(pose, direction, Target(t), zoomIn, stay, zoomOut, autoExit);
        })
        .Method("ZoomExit", &AC::ZoomExit)
        .Method("ChangeZoomDirection", [](AC& c, ZoomTargetDirection direction, float time, bool autoExit,
                                          const NodePtr& t) { return c.ChangeZoomDirection(direction, time, autoExit, Target(t)); })
        .Method("IsFollow", &AC::IsFollow)
        .Method("IsMove", &AC::IsMove)
        .Method("IsZoom", &AC::IsZoom)
        .Method("GetFollowPlaneWidth", &AC::GetFollowPlaneWidth)
        .Method("ScreenPointToRay", &AC::ScreenPointToRay)
        .Method("WorldToSceenPoint", &AC::WorldToSceenPoint)
        .Method("Damp", [](AC& c) { c.Damp(); })
        .Method("Damp", [](AC& c, float factor, float amplitude, float frequency, const Vector3& direction,
                           float dampTime) { c.Damp(factor, amplitude, frequency, direction, dampTime); })
        .Method("Damp", [](AC& c, float factor, float amplitude, float frequency, bool randomDirection,
                           float dampTime) { c.Damp(factor, amplitude, frequency, randomDirection, dampTime); })
        .Method("Update", &AC::Update)
        .Method("SetShaderBloomEnabled", &AC::SetShaderBloomEnabled)
        .Method("SetShaderFogEnabled", &AC::SetShaderFogEnabled)
        .Method("SetShaderBloomID", &AC::SetShaderBloomID)
        .Method("SetShaderColorGradingID", &AC::SetShaderColorGradingID)
        .Method("SetShaderFogID", &AC::SetShaderFogID)
        .Method("SetRadialBlurActive", &AC::SetRadialBlurActive)
        .Method("SetRadialBlurParams", &AC::SetRadialBlurParams)
        .Method("SetRadialBlurCenterParams", &AC::SetRadialBlurCenterParams)
        .End();

    using CM = VantorEngine::CameraManager;
    // Instance gives scripts the address of the singleton, and no constructor is registered.
    // MainCamera has a getter alone, so scripts can use the camera but not replace it here.
    r.Class<CM>("CameraManager")
        .StaticProperty("Instance", [] { return &CM::Instance(); })
        .Property("MainCamera", [](CM& m) { return m.MainCamera; })
        .Method("Init", &CM::Init)
        .Method("LateTick", &CM::LateTick)
        .End();
}

// Everything here is static, so scripts call AudioEngine through its class table without an
// instance. StopAll is overloaded in C++, and the casts choose which function each address means:
// one form takes a game object, the other nothing.
void RegisterAudio(Platform::Lua::Registrar& r) {
    using AE = VantorEngine::AudioEngine;
    r.Class<AE>("AudioEngine")
        .StaticMethod("Init", &AE::Init)
        .StaticMethod("Release", &AE::Release)
        .StaticMethod("LateUpdate", &AE::LateUpdate)
        .StaticMethod("OnFocus", &AE::OnFocus)
        .StaticMethod("OnPause", &AE::OnPause)
        .StaticMethod("OnEditorPauseStateChanged", &AE::OnEditorPauseStateChanged)
        .StaticMethod("Suspend", &AE::Suspend)
        .StaticMethod("WakeupFromSuspend", &AE::WakeupFromSuspend)
        .StaticMethod("RenderAudio", &AE::RenderAudio)
        .StaticMethod("GetRealBankName", &AE::GetRealBankName)
        .StaticMethod("LoadBank", &AE::LoadBank)
        .StaticMethod("UnloadBank", &AE::UnloadBank)
        .StaticMethod("LoadFilePackage", &AE::LoadFilePackage)
        .StaticMethod("UnloadFilePackage", &AE::UnloadFilePackage)
        .StaticMethod("RegisterSoundObject", &AE::RegisterSoundObject)
        .StaticMethod("UnregisterSoundObject", &AE::UnregisterSoundObject)
        .StaticMethod("SetDefaultListener", &AE::SetDefaultListener)
        .StaticMethod("UpdateListener", &AE::UpdateListener)
        .StaticMethod("SetSoundObjectPosition", &AE::SetSoundObjectPosition)
        .StaticMethod("PostEvent", &AE::PostEvent)
        .StaticMethod("PostTrigger", &AE::PostTrigger)
        .StaticMethod("SeekOnEvent", &AE::SeekOnEvent)
        .StaticMethod("StopAll", static_cast<void (*)(Platform::GameObject*)>(&AE::StopAll))
        .StaticMethod("StopAll", static_cast<void (*)()>(&AE::StopAll))
        .StaticMethod("SetGlobalRTPCValue", &AE::SetGlobalRTPCValue)
        .StaticMethod("SetRTPCValue", &AE::SetRTPCValue)
        .StaticMethod("ResetRTPCValue", &AE::ResetRTPCValue)
        .StaticMethod("SetSwitch", &AE::SetSwitch)
        .StaticMethod("SetState", &AE::SetState)
        .StaticMethod("PauseAllExceptUI", &AE::PauseAllExceptUI)
        .StaticMethod("ResumeAllExceptUI", &AE::ResumeAllExceptUI)
        .StaticMethod("PlayBGM", &AE::PlayBGM)
        .StaticMethod("StopBGM", &AE::StopBGM)
        .StaticMethod("StopFadeOutBGM", &AE::StopFadeOutBGM)
        .StaticMethod("PlayBGV", &AE::PlayBGV)
        .StaticMethod("StopBGV", &AE::StopBGV)
        .StaticMethod("StopFadeOutBGV", &AE::StopFadeOutBGV)
        .StaticMethod("MuteBGV", &AE::MuteBGV)
        .StaticMethod("UnMuteFadeInBGV", &AE::UnMuteFadeInBGV)
        .StaticMethod("Play2DSound", &AE::Play2DSound)
        .StaticMethod("Stop2DSound", &AE::Stop2DSound)
        .StaticMethod("PostEvent2Audio", &AE::PostEvent2Audio)
        .End();
}

}  // namespace

static void RegisterRenderTextures(Platform::Lua::Registrar& r) {
    using TTM = VantorEngine::TargetTextureManager;
    // The singleton base is registered under its full C++ name before the class below, which names
    // it as its base.
    VantorEngine::RegisterSingleton<TTM>(r, "VantorEngine.TargetTextureManager");
    r.Class<TTM, VantorEngine::Singleton<TTM>>("TargetTextureManager")
        .Constant("CACHE_COUNT", TTM::CACHE_COUNT)
        .Method("CreateRenderTexture", &TTM::CreateRenderTexture)
        .Method("DestroyRenderTexture", &TTM::DestroyRenderTexture)
        .Method("CreateRTCamera", &TTM::CreateRTCamera)
        .Method("DestroyRTCamera", &TTM::DestroyRTCamera)
        .Method("ClearCache", &TTM::ClearCache)
        .Method("Init", &TTM::Init)
        .Method("Release", &TTM::Release)
        .End();
}

static void RegisterPostEffects(Platform::Lua::Registrar& r) {
    // Opens a nested table for the effect and closes it again below, so later registrations land
    // in the caller's module rather than in ArtEffect.
    r.BeginModule("ArtEffect");
    r.Class<VantorEngine::ArtEffect::InverseColor, Platform::Component>("InverseColor").End();
    r.EndModule();
}

// Runs the four groups into the module open at the call. RegisterPostEffects closes the module it
// opens, so the two groups after it land beside the camera classes.
void RegisterPresentationEngineLua(Platform::Lua::Registrar& r) {
    RegisterCameraRig(r);
    RegisterPostEffects(r);
    RegisterRenderTextures(r);
    RegisterAudio(r);
}

// Scripts hold free-standing effects through their holders: once an effect was handed out
// again, calls through an old holder do nothing (with a warning).
void RegisterGfx(Platform::Lua::Registrar& r) {
    using Ref = UniqueGfxRef;
    using Transform = Platform::Transform;
    // Each access looks the effect up again through the holder, and op carries the member's name
    // along. On null, readers fall back to a plain value and writers do nothing. The lambdas below
    // capture this helper by value, since they outlive this function and a reference to a local
    // would dangle.
    auto get = [](const Ref& ref, const char* op) { return ref.Get(op); };
    // Without an effect, texts read empty, LifeTime and Scale 0, Rotation identity and flags
    // false. IsFinished reads true instead, so a script waiting for the end does not wait for
    // ever. LifeTime reads the remaining life but writes the life time, so it need not read back
    // what was set. KeepLocal, Unflippable and WorldRotation are read from the processor, and are
    // false while there is none.
    r.Class<Ref>("UniqueGfx")
        .Property(
            "AttachTransform", [get](Ref& g) -> Transform* { auto* u = get(g, "AttachTransform"); return u ? u->AttachTransform() : nullptr; },
            [get](Ref& g, Transform* t) { if (auto* u = get(g, "AttachTransform")) u->SetAttachTransform(t); })
        .Property(
            "ResourcePath", [get](Ref& g) { auto* u = get(g, "ResourcePath"); return u ? u->ResourcePath() : std::string(); },
            [get](Ref& g, const std::string& v) { if (auto* u = get(g, "ResourcePath")) u->SetResourcePath(v); })
        .Property(
            "LifeTime", [get](Ref& g) { auto* u = get(g, "LifeTime"); return u ? u->RemainingLife() : 0.0f; },
            [get](Ref& g, float v) { if (auto* u = get(g, "LifeTime")) u->SetLifeTime(v); })
        .Property(
            "Position", [get](Ref& g) { auto* u = get(g, "Position"); return u ? u->Position() : Vector3(); },
            [get](Ref& g, const Vector3& v) { if (auto* u = get(g, "Position")) u->SetPosition(v); })
        .Property(
            "Rotation", [get](Ref& g) { auto* u = get(g, "Rotation"); return u ? u->Rotation() : Quaternion::identity(); },
            [get](Ref& g, const Quaternion& v) { if (auto* u = get(g, "Rotation")) u->SetRotation(v); })
        .Property(
            "Scale", [get](Ref& g) { auto* u = get(g, "Scale"); return u ? u->Scale() : 0.0f; },
            [get](Ref& g, float v) { if (auto* u = get(g, "Scale")) u->SetScale(v); })
        .Property(
            "Character", [get](Ref& g) { auto* u = get(g, "Character"); return GfxActorArg{u ? u->Character() : nullptr}; },
            [get](Ref& g, GfxActorArg a) { if (auto* u = get(g, "Character")) u->SetCharacter(a.actor); })
        .Property(
            "AutoFinish", [get](Ref& g) { auto* u = get(g, "AutoFinish"); return u && u->AutoFinish; },
            [get](Ref& g, bool v) { if (auto* u = get(g, "AutoFinish")) u->AutoFinish = v; })
        .Property(
            "KeepLocal", [get](Ref& g) { auto* u = get(g, "KeepLocal"); return u && u->Processor() && u->Processor()->keepLocal; },
            [get](Ref& g, bool v) { if (auto* u = get(g, "KeepLocal")) u->SetKeepLocal(v); })
        .Property(
            "Unflippable", [get](Ref& g) { auto* u = get(g, "Unflippable"); return u && u->Processor() && u->Processor()->unflippable; },
            [get](Ref& g, bool v) { if (auto* u = get(g, "Unflippable")) u->SetUnflippable(v); })
        .Property(
            "WorldRotation", [get](Ref& g) { auto* u = get(g, "WorldRotation"); return u && u->Processor() && u->Processor()->worldRotation; },
            [get](Ref& g, bool v) { if (auto* u = get(g, "WorldRotation")) u->SetWorldRotation(v); })
        .Property(
            "AudioEvent", [get](Ref& g) { auto* u = get(g, "AudioEvent"); return u ? u->AudioEvent : std::string(); },
            [get](Ref& g, const std::string& v) { if (auto* u = get(g, "AudioEvent")) u->AudioEvent = v; })
        .Property(
            "ActionName", [get](Ref& g) { auto* u = get(g, "ActionName"); return u ? u->ActionName : std::string(); },
            [get](Ref& g, const std::string& v) { if (auto* u = get(g, "ActionName")) u->ActionName = v; })
        .Method("Play", [get](Ref& g, bool force) { if (auto* u = get(g, "Play")) u->Play(force); })
        .Method("OnFinish", [get](Ref& g) { if (auto* u = get(g, "OnFinish")) u->OnFinish(); })
        .Method("Stop", [get](Ref& g) { if (auto* u = get(g, "Stop")) u->Stop(); })
        .Method("Pause", [get](Ref& g) { if (auto* u = get(g, "Pause")) u->Pause(); })
        .Method("Resume", [get](Ref& g) { if (auto* u = get(g, "Resume")) u->Resume(); })
        .Method("Update", [get](Ref& g, float dt) { if (auto* u = get(g, "Update")) u->Update(dt); })
        .Method("SetGfxFlip", [get](Ref& g, int num) { if (auto* u = get(g, "SetGfxFlip")) u->SetGfxFlip(num); })
        .Method("IsFinished", [get](Ref& g) { auto* u = get(g, "IsFinished"); return !u || u->IsFinished(); })
        .Method("IsLoaded", [get](Ref& g) { auto* u = get(g, "IsLoaded"); return u && u->IsLoaded(); })
        .Method("Simulate", [get](Ref& g, float t, bool restart) { if (auto* u = get(g, "Simulate")) u->Simulate(t, restart); })
        .Method("ChangeDuration", [get](Ref& g, float d) { if (auto* u = get(g, "ChangeDuration")) u->ChangeDuration(d); })
        .Method("SetPlayingTime", [get](Ref& g, float t) { if (auto* u = get(g, "SetPlayingTime")) u->SetPlayingTime(t); })
        .End();

    // CreateActorGfx needs a lambda, since its actor arrives as a GfxActorArg, which accepts nil
    // or a script object of a registered actor class; the raw pointer is taken out for the C++
    // call.
    r.Class<UniqueGfxUtility>("UniqueGfxUtility")
        .StaticMethod("PlayAttachGfx", &UniqueGfxUtility::PlayAttachGfx)
        .StaticMethod("PlayGfx", &UniqueGfxUtility::PlayGfx)
        .StaticMethod("RemoveGfx", &UniqueGfxUtility::RemoveGfx)
        .StaticMethod("CreateActorGfx", [](GfxActorArg actor, const std::string& bone, const std::string& path, float time, const Vector3& position,
                                           const Vector3& rotation, float scale, bool keepLocal, bool unflippable, bool autoFinish,
                                           bool worldRotation) {
            // None without an actor, so scripts can test the result.
            UniqueGfxRef ref = UniqueGfxUtility::CreateActorGfx(actor.actor, bone, path, time, position, rotation, scale, keepLocal,
                                                                unflippable, autoFinish, worldRotation);
            // In Lua a holder object counts as true even if it holds nothing, so a null one
            // becomes an empty optional. The null test runs before the move, while ref still has
            // its contents.
            return ref.IsNull() ? std::nullopt : std::optional<UniqueGfxRef>(std::move(ref));
        })
        .End();

    r.Class<UIGfxManager>("UIGfxManager")
        .StaticProperty("Instance", [] { return &UIGfxManager::Instance(); })
        .Method("PlayGfx", &UIGfxManager::PlayGfx)
        .Method("CreateAndPlayGfx", &UIGfxManager::CreateAndPlayGfx)
        .End();

    // The scripts show their own full-screen effects too (a combo, a boss's entrance).
    r.Class<ScreenEffectManager>("ScreenEffectManager")
        .StaticProperty("Instance", [] { return &ScreenEffectManager::Instance(); })
        .Method("ApplyUIEffect", &ScreenEffectManager::ApplyUIEffect)
        .Method("RemoveAllUIEffect", &ScreenEffectManager::RemoveAllUIEffect)
        .End();

    r.Class<JudgedGfxHelper>("JudgedGfxHelper")
        .StaticMethod("RegigeterJudgeGfx", &JudgedGfxHelper::RegigeterJudgeGfx)
        .StaticMethod("PlayJudgeGfx", &JudgedGfxHelper::PlayJudgeGfx)
        .End();

    // EnableGfxCache is assigned directly, while FakeLoad goes through SetFakeLoad. Stopping and
    // recycling the free-standing effects are separate calls.
    r.Class<GfxManager>("GfxManager")
        .StaticProperty("Instance", [] { return &GfxManager::Instance(); })
        .Property("EnableGfxCache", [](GfxManager& m) { return m.EnableGfxCache; }, [](GfxManager& m, bool v) { m.EnableGfxCache = v; })
        .Property("FakeLoad", &GfxManager::FakeLoad, &GfxManager::SetFakeLoad)
        .Method("StopAllUniqueGfx", &GfxManager::StopAllUniqueGfx)
        .Method("RecycleAllUniqueGfx", &GfxManager::RecycleAllUniqueGfx)
        .End();
}

namespace {

// Deep enough for any interface state; a table that holds itself would never end.
constexpr int kMaxUiDepth = 16;

// A script value as JSON: a table whose keys run 1..n is an array (an empty table too), any
// other table an object whose number keys become strings.
nlohmann::json UiValue(lua_State* L, int idx, int depth) {
    // Made absolute first: the pushes below move the top, and a relative index such as the -1 of
    // the recursive calls would then point at another value.
    idx = lua_absindex(L, idx);
    // Plain values return from the switch at once and so never meet the depth check; a table alone
    // goes on below it.
    switch (lua_type(L, idx)) {
        case LUA_TNIL: return nullptr;
        case LUA_TBOOLEAN: return lua_toboolean(L, idx) != 0;
        case LUA_TSTRING: {
            // The length is taken along so that a zero byte within the string does not cut it
            // short.
            size_t n = 0;
            const char* s = lua_tolstring(L, idx, &n);
            return std::string(s, n);
        }
        case LUA_TNUMBER:
            // Lua keeps integers and floats apart, and so does the JSON: 3 stays an integer and
            // 3.0 a floating-point number. Sending integers through a double would lose digits
            // beyond 2^53.
            if (lua_isinteger(L, idx)) return static_cast<std::int64_t>(lua_tointeger(L, idx));
            return lua_tonumber(L, idx);
        case LUA_TTABLE: break;
        default:
            // Functions, userdata and threads end up here; the message names the type.
            throw Platform::ArgumentException(std::string("the interface state cannot hold a ") + luaL_typename(L, idx));
    }
    // The outermost value has depth 0, so tables at depths 0 to 15 pass and one at depth 16 is
    // refused, though the table at depth 15 may still hold plain values. A table that contains
    // itself reaches this limit and throws instead of overflowing the C++ stack.
    if (depth >= kMaxUiDepth) throw Platform::ArgumentException("the interface state is nested too deep");
    // The raw length ignores a __len metamethod, just as lua_next and lua_rawgeti ignore __pairs
    // and __index, so the JSON holds what the table itself stores.
    const lua_Integer length = static_cast<lua_Integer>(lua_rawlen(L, idx));
    lua_Integer keys = 0;
    bool array = true;
    lua_pushnil(L);
    // The first pass counts the keys and checks that each is an integer in 1..length. lua_next
    // takes the key off the stack and pushes the next key and value, or nothing at the end, so the
    // stack returns to its height.
    while (lua_next(L, idx)) {
        ++keys;
        // lua_isinteger looks at the actual type, so the string key "1" does not count as an index
        // and makes the table an object.
        if (!lua_isinteger(L, -2) || lua_tointeger(L, -2) < 1 || lua_tointeger(L, -2) > length) array = false;
        // Drops the value and keeps the key, which lua_next needs to go on.
        lua_pop(L, 1);
    }
    // Keys are unique, so as many keys as the length, each in range, means 1..n without a gap.
    // {10, 20, 30} has length 3 and 3 keys and becomes [10, 20, 30]; {10, x = 5} has length 1 and
    // 2 keys and becomes {"1": 10, "x": 5}. With the keys 1, 2 and 4 the length may be 2 or 4, and
    // either way the test fails.
    if (array && keys == length) {
        nlohmann::json out = nlohmann::json::array();
        // Fetched by index, since lua_next promises no order.
        for (lua_Integer i = 1; i <= length; ++i) {
            lua_rawgeti(L, idx, i);
            out.push_back(UiValue(L, -1, depth + 1));
            lua_pop(L, 1);
        }
        return out;
    }
    nlohmann::json out = nlohmann::json::object();
    lua_pushnil(L);
    while (lua_next(L, idx)) {
        std::string key;
        // Told apart by exact type: reading a real string in place leaves it unchanged, whereas a
        // number would be turned into a string in its slot.
        if (lua_type(L, -2) == LUA_TSTRING) {
            key = lua_tostring(L, -2);
        } else if (lua_type(L, -2) == LUA_TNUMBER) {
            // Converted on a copy: lua_tostring on the key itself would confuse lua_next.
            lua_pushvalue(L, -2);
            // Number keys take Lua's own text form: 4 becomes "4" and 1.5 becomes "1.5".
            key = lua_tostring(L, -1);
            lua_pop(L, 1);
        } else {
            // The caller puts the stack back.
            throw Platform::ArgumentException(std::string("the interface state cannot have a ") + luaL_typename(L, -2) + " key");
        }
        out[key] = UiValue(L, -1, depth + 1);
        lua_pop(L, 1);
    }
    return out;
}

}  // namespace

// Adds the effect classes, the trace library and CameraSetting to the module open at the call, and
// opens none itself.
void RegisterPresentationLua(Platform::Lua::Registrar& r) {
    RegisterGfx(r);
    // The interface modules draw nothing headless: what they show goes into the trace's `ui`.
    r.StaticLib("PresentationTrace")
        .Function("SetUi",
                  [](const std::string& name, const Platform::Lua::LuaRef& value) {
                      // Checked before the Lua stack is touched, so this throw needs no clean-up.
                      if (name.empty()) throw Platform::ArgumentException("an interface state needs a name");
                      lua_State* L = value.State();
                      // A reference without a Lua state has nothing to convert and is recorded as
                      // null.
                      if (!L) return PresentationTrace::SetUi(name, nullptr);
                      value.Push(L);
                      // Marks the slot of the pushed value. Setting the top to one below it later
                      // removes that value with whatever sits above.
                      const int top = lua_gettop(L);
                      try {
                          nlohmann::json json = UiValue(L, top, 0);
                          lua_settop(L, top - 1);
                          PresentationTrace::SetUi(name, std::move(json));
                      } catch (...) {
                          // When UiValue throws part-way through nested tables, keys and values
                          // are still on the stack; this one call drops those of every level. If
                          // SetUi throws instead, the height is already right and this changes
                          // nothing.
                          lua_settop(L, top - 1);
                          throw;
                      }
                  })
        .End();
    // The width and height go in as constant values, while the ratio and the two rectangle rates
    // are given by address, so that a read goes to the C++ side.
    r.Class<CameraSetting>("CameraSetting")
        .Constant("DevelopWidth", CameraSetting::DevelopWidth)
        .Constant("DevelopHeight", CameraSetting::DevelopHeight)
        .StaticProperty("DevelopRatio", &CameraSetting::DevelopRatio)
        .StaticProperty("cameraRectWidthRate", &CameraSetting::cameraRectWidthRate)
        .StaticProperty("cameraRectHeightRate", &CameraSetting::cameraRectHeightRate)
        .StaticMethod("AdjustCameraRect", &CameraSetting::AdjustCameraRect)
        .End();
}

}  // namespace Client
