/*
 * Passes the game's requests to the platform's host object and turns its loosely typed answers
 * into C++ values. The SystemApi methods go through CallHost, and those that return something
 * supply a substitute when no answer came, so callers also run without a host. SystemUtils adds
 * checks of its own, while PlatformHelper and DataStatistics forward a few calls under the Client
 * namespace.
 */
#include "app/SystemApi.h"

#include <limits>

#include "app/AppMessages.h"
#include "engine/Console.h"
#include "platform/Exception.h"

namespace VantorEngine::VantorSystem {

namespace {

using Platform::HostValue;

// The host's answer, or nothing when there is no host or the host gave no value.
HostValue CallHost(const char* method, std::vector<HostValue> args = {}) {
    auto host = SystemApi::HostActivity();
    if (!host) return {};
    return host->Call(method, args);
}

std::string Text(const HostValue& v) {
    // An answer that is not a string gives "" as well, where Number would throw.
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return "";
}

template <class T>
T Number(const HostValue& v, T fallback) {
    // Both integer widths are accepted. An absent value takes the fallback, but a bool or a string
    // throws, so a mismatch with the host does not pass for a missing answer.
    if (auto* i = std::get_if<int>(&v)) return static_cast<T>(*i);
    if (auto* l = std::get_if<long long>(&v)) return static_cast<T>(*l);
    if (std::holds_alternative<std::monostate>(v)) return fallback;
    throw Platform::InvalidOperationException("The host answered with a value of the wrong kind");
}

}  // namespace

// The strings given to CallHost must match the host's method names exactly; they can differ from
// the C++ name, as getDeviceId does for GetSDKDeviceId.
void SystemApi::SetGameInteraction(const std::string& handler) { CallHost("setGameInteraction", {handler}); }
void SystemApi::Init() { CallHost("init"); }
std::string SystemApi::GetUsetID() { return Text(CallHost("getUsetID")); }
std::string SystemApi::GetUserToken() { return Text(CallHost("getUserToken")); }
int SystemApi::GetLoginStatus() { return Number<int>(CallHost("getLoginStatus"), -1); }
void SystemApi::Login(int type) { CallHost("login", {type}); }
void SystemApi::Logout() { CallHost("logout"); }
void SystemApi::Bind() { CallHost("bind"); }
// The smallest int stands for "no answer", which keeps it apart from a real amount such as 0;
// callers must test for it before calculating.
int SystemApi::GetTotalMemory() { return Number<int>(CallHost("getTotalMemory"), std::numeric_limits<int>::min()); }
int SystemApi::GetAvailMemory() { return Number<int>(CallHost("getAvailMemory"), std::numeric_limits<int>::min()); }
std::int64_t SystemApi::GetAvailableDiskMemory() {
    return Number<std::int64_t>(CallHost("getAvailableDiskMemory"), std::numeric_limits<std::int64_t>::min());
}
void SystemApi::ShowMemoryInfo() { CallHost("ShowMemoryInfo"); }
void SystemApi::SetMirelConfig(const std::string& userId, const std::string& zoneId, const std::string& serverId) {
    CallHost("setMirelConfig", {userId, zoneId, serverId});
}
void SystemApi::AddMirelReport(const std::string& action, const std::string& parasKey, const std::string& parasValue) {
    CallHost("addMirelReport", {action, parasKey, parasValue});
}
void SystemApi::RegisterPush() { CallHost("registerPush"); }
void SystemApi::UnRegisterPush() { CallHost("unRegisterPush"); }
std::string SystemApi::GetChannel() { return Text(CallHost("getChannel")); }
std::string SystemApi::GetSDKDeviceId() { return Text(CallHost("getDeviceId")); }
std::string SystemApi::GetPublishChannel() { return Text(CallHost("getPublishChannel")); }
bool SystemApi::IsInstallTroviApp() {
    // With no host, or with an answer that is not a bool, the app counts as installed.
    HostValue v = CallHost("isInstallTroviApp");
    if (auto* b = std::get_if<bool>(&v)) return *b;
    return true;
}

bool SystemUtils::CheckDiskEnough(float needDiskSize) {
    // Both sizes must be in the same unit, and an exact match is not enough. Without a host answer
    // the left side is about -9.2e18, so an ordinary size gives false.
    return static_cast<float>(SystemApi().GetAvailableDiskMemory()) > needDiskSize;
}

bool SystemUtils::OpenUrl(const std::string& url) {
    auto colon = url.find(':');
    std::string scheme = colon == std::string::npos ? "" : url.substr(0, colon);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https") {
        Console::LogWarning(Client::AppMessages::UrlRefused, scheme.empty() ? "(no scheme)" : scheme);
        return false;
    }
    Platform::HostBridge::OpenUrl(url);
    return true;
}

}  // namespace VantorEngine::VantorSystem

namespace Client {

std::string PlatformHelper::GetSDKPlatform() { return VantorEngine::VantorSystem::SystemApi().GetPublishChannel(); }
bool PlatformHelper::IsInstallTroviApp() { return VantorEngine::VantorSystem::SystemApi().IsInstallTroviApp(); }
void DataStatistics::AddReport(const std::string& action, const std::string& parasKey, const std::string& parasValue) {
    VantorEngine::VantorSystem::SystemApi().AddMirelReport(action, parasKey, parasValue);
}

}  // namespace Client
