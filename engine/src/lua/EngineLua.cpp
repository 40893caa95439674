#include "engine/lua/EngineLua.h"

#include "engine/CustomHitInfo.h"
#include "engine/Disposable.h"
#include "engine/InputHelper.h"
#include "engine/OS.h"
#include "engine/Physics.h"
#include "engine/Timer.h"

namespace VantorEngine {

namespace {

using Platform::Lua::Overload;
using Platform::Lua::Registrar;
using Platform::Lua::Stack;

// The out parameter comes back to scripts as a second result: hit, info (nil without a hit).
Overload RaycastCustomHitInfoOverload() {
    Overload o;
    o.arity = 4;
    o.match = [](lua_State* L) {
        return Stack<Platform::Ray>::Is(L, 1) && Stack<float>::Is(L, 2) && Stack<int>::Is(L, 3) &&
               Stack<bool>::Is(L, 4);
    };
    o.call = [](lua_State* L) {
        std::shared_ptr<CustomHitInfo> info;
        bool hit = Physics::RaycastCustomHitInfo(Stack<Platform::Ray>::Get(L, 1), Stack<float>::Get(L, 2),
                                                 Stack<int>::Get(L, 3), Stack<bool>::Get(L, 4), info);
        Stack<bool>::Push(L, hit);
        Stack<std::shared_ptr<CustomHitInfo>>::Push(L, info);
        return 2;
    };
    return o;
}

}  // namespace

void RegisterLua(Registrar& r) {
    r.StaticLib("OS")
        .Property("runtimeTarget", &OS::runtimeTarget)
        .Property("IsEditor", &OS::IsEditor)
        .Property("IsWindows", &OS::IsWindows)
        .Property("IsBetterDevice", &OS::IsBetterDevice)
        .End();
    // The enumeration nests inside the library's table, as the class nests it.
    r.BeginModule("OS");
    using RT = OS::RuntimeTarget;
    r.Enum<RT>("RuntimeTarget")
        .Value("OSXEditorAndroid", RT::OSXEditorAndroid)
        .Value("OSXEditoriOS", RT::OSXEditoriOS)
        .Value("WindowsEditorAndroid", RT::WindowsEditorAndroid)
        .Value("WindowsEditoriOS", RT::WindowsEditoriOS)
        .Value("WindowsEditorStandaloneWindows64", RT::WindowsEditorStandaloneWindows64)
        .Value("WindowsEditorStandaloneWindows", RT::WindowsEditorStandaloneWindows)
        .Value("Android", RT::Android)
        .Value("iOS", RT::iOS)
        .Value("WindowsPlayer", RT::WindowsPlayer)
        .Value("OSXPlayer", RT::OSXPlayer)
        .Value("None", RT::None)
        .End();
    r.EndModule();

    r.Class<CustomHitInfo>("CustomHitInfo")
        .Property("ID", &CustomHitInfo::ID)
        .Property("Type", &CustomHitInfo::Type)
        .Property("Param", &CustomHitInfo::Param)
        .Method("Reset", [](CustomHitInfo& h, int id, int type) { h.Reset(id, type); })
        .Method("Reset", [](CustomHitInfo& h, int id, int type, int param) { h.Reset(id, type, param); })
        .End();

    r.StaticLib("Physics")
        .Function("RegisterCustomHitInfo", [](Platform::GameObjectHandle go, int id, int type) {
            Physics::RegisterCustomHitInfo(go, id, type);
        })
        .Function("RegisterCustomHitInfo", [](Platform::GameObjectHandle go, int id, int type, int param) {
            Physics::RegisterCustomHitInfo(go, id, type, param);
        })
        .Function("UnregisterCustomHitInfo", &Physics::UnregisterCustomHitInfo);
    r.AddOverload(Registrar::Slot::Static, "RaycastCustomHitInfo", RaycastCustomHitInfoOverload());
    r.EndClass();

    r.StaticLib("InputHelper")
        .Constant("HORIZONTAL", std::string(InputHelper::HORIZONTAL))
        .Constant("VERTICAL", std::string(InputHelper::VERTICAL))
        .Constant("JUMP", std::string(InputHelper::JUMP))
        .Function("GetAxisHorizontal", &InputHelper::GetAxisHorizontal)
        .Function("GetAxisVertical", &InputHelper::GetAxisVertical)
        .Function("GetAxisJump", &InputHelper::GetAxisJump)
        .End();

    // A timer a script makes is its own; the timers of skills reach scripts as references into
    // the skill, and assigning one copies it in.
    r.Class<Timer>("Timer")
        .Constructor<>()
        .Constructor([](float total) { return std::make_shared<Timer>(total); })
        .Property("Total", &Timer::Total)
        .Property("Current", &Timer::Current)
        .Method("Redefine", &Timer::Redefine)
        .Method("Reset", &Timer::Reset)
        .Method("Exceed", &Timer::Exceed)
        .Method("Increase", &Timer::Increase)
        .Method("IsExceed", &Timer::IsExceed)
        .Method("IsNotExceed", &Timer::IsNotExceed)
        .Method("Remain", &Timer::Remain)
        .Method("CurrentNormalized", &Timer::CurrentNormalized)
        .Method("IsPositiveFinity", &Timer::IsPositiveFinity)
        .End();

    r.Class<Disposable>("Disposable")
        .Property("IsDisposed", [](const Disposable& d) { return d.IsDisposed(); })
        .Method("Dispose", [](Disposable& d) { d.Dispose(); })
        .Method("Reset", [](Disposable& d) { d.Reset(); })
        .End();
}

}  // namespace VantorEngine
