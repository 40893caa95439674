#include "app/lua/LuaBinder.h"

#include <chrono>

#include "app/lua/Action_LuaFunction.h"
#include "app/lua/LuaMessages.h"
#include "platform/Format.h"
#include "platform/lua/LuaLog.h"

namespace Client {

using Platform::Lua::Registrar;

namespace {
std::vector<LuaBinder::Registration>& Registrations() {
    static std::vector<LuaBinder::Registration> r;
    return r;
}
std::vector<std::pair<std::string, DelegateFactory::Registration>>& Providers() {
    static std::vector<std::pair<std::string, DelegateFactory::Registration>> p;
    return p;
}
std::vector<std::pair<std::string, DelegateFactory::Registration>>& Dict() {
    static std::vector<std::pair<std::string, DelegateFactory::Registration>> d;
    return d;
}

void BindOwn(Registrar& r) {
    r.BeginModule("Client");
    r.Class<Action_LuaFunction>("Action_LuaFunction")
        .Constructor([](Action_LuaFunction::Action a) { return std::make_shared<Action_LuaFunction>(std::move(a)); })
        .Method("Call", &Action_LuaFunction::Call)
        .End();
    r.EndModule();
    r.BeginModule("System");
    r.DelegateType<void()>("Action");
    r.EndModule();
}
}  // namespace

void LuaBinder::Bind(Platform::Lua::LuaState& state) {
    auto start = std::chrono::steady_clock::now();
    Registrar r(state.L());
    BindOwn(r);
    for (const auto& reg : Registrations()) reg(r);
    for (const auto& [name, reg] : Providers()) reg(r);
    r.Finish();
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Platform::Lua::LuaLog::Info(Platform::Format(LuaMessages::RegisterCost, static_cast<float>(secs)));
}

void LuaBinder::AddRegistration(Registration reg) { Registrations().push_back(std::move(reg)); }

void LuaBinder::ResetForTests() { Registrations().clear(); }

void DelegateFactory::Init() {
    Dict().clear();
    for (const auto& p : Providers()) Dict().push_back(p);
}

void DelegateFactory::AddProvider(std::string name, Registration reg) {
    Providers().emplace_back(std::move(name), std::move(reg));
}

const std::vector<std::pair<std::string, DelegateFactory::Registration>>& DelegateFactory::dict() { return Dict(); }

void DelegateFactory::ResetForTests() {
    Providers().clear();
    Dict().clear();
}

}  // namespace Client
