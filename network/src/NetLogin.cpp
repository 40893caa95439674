// The account side of the session: platform sign-in, the login server's answer, bind, logout.
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/PlatformMessageHandler.h"
#include "app/SystemApi.h"
#include "engine/Console.h"
#include "engine/CoroutineManager.h"
#include "network/NetManager.h"
#include "network/NetTexts.h"
#include "network/session/NetFSM.h"
#include "network/transport/INetAdaptor.h"
#include "platform/Exception.h"
#include "platform/Format.h"
#include "platform/JsonInput.h"
#include "platform/web/WebRequest.h"
#include "protocol/connection.pb.h"

namespace Client {

using VantorEngine::Console;
using VantorEngine::PlatformMessageHandler;
using VantorEngine::Routine;
using VantorEngine::VantorSystem::SystemApi;

namespace {

using Completion = std::function<void(bool, const std::string&)>;

// One GET with the login server's time limit. A response of any status counts as an answer;
// only a transport failure (no response at all) reports false.
Routine _HttpGet(std::string url, Completion onComplete, std::weak_ptr<NetManager*> alive, uint64_t requestId) {
    // The arguments are taken by value because the coroutine outlives the call that made it: its
    // frame keeps the copies across the yields, where references would dangle.
    std::shared_ptr<Platform::WebRequest> request = Platform::WebRequest::Get(url);
    request->timeout = NetManager::CONNECT_LOGINSERVER_TIMEOUT;
    request->SendWebRequest();
    co_yield nullptr;
    while (!request->isDone()) co_yield nullptr;
    const bool answered = request->responseCode() > 0;
    std::string text = answered ? request->data() : std::string();
    request.reset();
    // The token holds a pointer to the manager, not the manager itself. Locking it proves that the
    // manager still exists at this point but does not prolong its life.
    auto owner = alive.lock();
    if (!owner) co_return;
    // The request in progress is forgotten before the completion runs, which may start another.
    (*owner)->_ForgetHttpGet(requestId);
    if (onComplete) onComplete(answered, text);
}

// A missing field and one of another type both give an empty string, so callers need a single
// check for emptiness.
std::string TakeString(const nlohmann::json& doc, const char* name) {
    auto it = doc.find(name);
    return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A number past the type is no port or id, rather than the wrapped value that looks like one.
template <class T>
T TakeInt(const nlohmann::json& doc, const char* name, T fallback) {
    // For example, a port sent as the string "8080" gives the fallback, and 4294967297, which
    // would wrap to 1 in 32 bits, gives the fallback too. A port of 70000 fits int32_t and passes
    // here; the range check in OnLoginServerResult refuses it.
    auto it = doc.find(name);
    if (it == doc.end() || !it->is_number_integer()) return fallback;
    return Platform::JsonInteger<T>(*it).value_or(fallback);
}

int32_t TakeInt32(const nlohmann::json& doc, const char* name) { return TakeInt<int32_t>(doc, name, 0); }

// The answer's JSON, bounded in depth like every JSON from outside; discarded when unreadable.
nlohmann::json ParseAnswer(std::string_view text) {
    nlohmann::json doc;
    std::string error;
    return Platform::ParseJsonText(text, doc, error) ? doc : nlohmann::json(nlohmann::json::value_t::discarded);
}

}  // namespace

void NetManager::Login(const std::string& url, int32_t loginType, const std::string& userIDIn,
                       const std::string& platformName, int32_t serverID, const std::vector<std::string>& loginParamsIn,
                       LoginCallback callBack) {
    // Clearing a live session would switch it to the default codec under the server's feet.
    if (CurrentStateType() != NetFSMStateType::ReadyConnect) {
        // An ignored login returns without calling callBack and leaves the running session
        // untouched.
        Console::Log(NetTexts::LoginIgnored, CurrentStateType());
        return;
    }
    // This must come before the sign-in, whose result starts the new session. loginParams is not
    // among the things cleared, so an account that is still signed in keeps its parameters.
    Clear();
    platform = platformName;
    SDK_Login(url, loginType, platformName, serverID, std::move(callBack));
}

// Two paths lead to _ConnectLoginServer. A negative login status starts the platform sign-in and
// goes on in its callback with the returned id; otherwise the account is already signed in, and
// its stored GameId is used at once.
void NetManager::SDK_Login(const std::string& url, int32_t loginType, const std::string& platformName,
                           int32_t serverID, LoginCallback callBack) {
    Console::Log(NetTexts::SdkLogin, platformName);
    SystemApi api;
    if (api.GetLoginStatus() < 0) {
        api.Login(loginType);
        // The platform answers later, perhaps after this manager is gone, so the callback holds a
        // weak token and does nothing once that has expired. The other values are captured as
        // copies for the same reason.
        std::weak_ptr<NetManager*> alive = _alive;
        PlatformMessageHandler::Instance().ProcessLoginCallBack(
            [alive, url, platformName, serverID, callBack](const std::string& id, const std::string& token) {
                auto owner = alive.lock();
                if (!owner) return;
                if (id.empty() || token.empty()) {
                    if (callBack) callBack(static_cast<int32_t>(LoginResult::SDK_FAIL));
                    return;
                }
                (*owner)->loginParams = {id, token};
                (*owner)->_ConnectLoginServer(url, id, platformName, serverID, callBack);
            });
        return;
    }
    _ConnectLoginServer(url, PlatformMessageHandler::Instance().GameId, platformName, serverID, std::move(callBack));
}

// Fills the URL template with account id, platform, server id and device id, in that order, so a
// template relies on these positions. A missing deviceId hook gives an empty value. A template
// that cannot be formatted ends in the callback with code 10, before the state machine has seen
// anything.
void NetManager::_ConnectLoginServer(const std::string& urlTemplate, const std::string& accountId,
                                     const std::string& platformName, int32_t serverID, LoginCallback callBack) {
    const auto& hooks = GameHooks();
    std::string url;
    try {
        url = Platform::Format(urlTemplate, accountId, platformName, serverID,
                               hooks.deviceId ? hooks.deviceId() : std::string());
    } catch (const std::exception& e) {
        Console::LogError(NetTexts::LoginTemplateFail, Platform::ExceptionMessage(e));
        if (callBack) callBack(static_cast<int32_t>(LoginResult::CONNECT_LOGIN_SERVER_FAIL));
        return;
    }
    Console::Log(NetTexts::SdkLoginUrl, accountId, url);
    // Checked again although Login has done so: the platform sign-in may have taken many frames,
    // and the state can have changed meanwhile.
    if (CurrentStateType() != NetFSMStateType::ReadyConnect) {
        Console::Log(NetTexts::LoginEventIgnored, CurrentStateType());
        return;
    }
    ConnectLoginServerEvent e(url, std::move(callBack));
    InputEvent(e);
}

void NetManager::HttpGet(const std::string& url, std::function<void(bool, const std::string&)> onComplate) {
    // A new request replaces the one in progress, so no late answer of it arrives.
    StopHttpGet();
    // The number tells requests apart. If request 1 is replaced by request 2, a late
    // _ForgetHttpGet(1) no longer matches and leaves the coroutine of request 2 in place.
    const uint64_t id = ++_httpRequestId;
    _httpCoroutine = std::make_shared<Routine>(_HttpGet(url, std::move(onComplate), _alive, id));
    VantorEngine::CoroutineManager::StartCoroutine(*_httpCoroutine);
}

void NetManager::_ForgetHttpGet(uint64_t requestId) {
    if (requestId == _httpRequestId) _httpCoroutine.reset();
}

// Stopping drops the request without running its completion, so whoever waits for that answer
// hears nothing. With no request in progress this does nothing.
void NetManager::StopHttpGet() {
    if (!_httpCoroutine) return;
    VantorEngine::CoroutineManager::StopCoroutine(*_httpCoroutine);
    _httpCoroutine.reset();
}

// Starts from code 10 and changes it to 0 only when each check has passed, so any early way out
// reports a failure. The event is sent in every case, so the state machine learns of bad answers
// too.
void NetManager::OnLoginServerResult(bool isSuccess, const std::string& result) {
    std::shared_ptr<ServerData> data;
    int32_t code = static_cast<int32_t>(LoginResult::CONNECT_LOGIN_SERVER_FAIL);
    if (isSuccess) {
        nlohmann::json doc = ParseAnswer(result);
        if (doc.is_discarded() || !doc.is_object()) {
            Console::Log(NetTexts::LoginAnswerUnusable, "not a JSON object");
        } else if (TakeInt<int64_t>(doc, "code", 0) == 200) {
            // Every answer that passes the code check replaces the server data, also an empty one.
            auto record = std::make_shared<ServerData>();
            // The "server" field is a string that itself holds JSON, so it is parsed a second
            // time. A nested object in its place is read as an empty string and ends as an
            // unusable answer.
            nlohmann::json server = ParseAnswer(TakeString(doc, "server"));
            if (!server.is_discarded() && server.is_object()) {
                record->host = TakeString(server, "host");
                record->port = TakeInt32(server, "port");
                record->serverId = TakeInt32(server, "serverId");
                record->version = TakeString(server, "version");
            }
            curServerData = record;
            // 253 characters is the longest host name DNS allows. An unusable record stays in
            // curServerData, but the event then carries null data and code 10.
            const bool usable = !record->host.empty() && record->host.size() <= 253 && record->port >= 1 &&
                                record->port <= 65535;
            if (usable) {
                data = record;
                code = 0;
            } else {
                Console::Log(NetTexts::LoginAnswerUnusable, "no game server host and port");
            }
        }
    }
    ConnectLoginServerFinishEvent e(code, data);
    InputEvent(e);
}

void NetManager::OnLoginFinish(int32_t code) {
    if (LoginFinishCallBack) {
        LoginCallback callback = LoginFinishCallBack;
        callback(code);
        LoginFinishCallBack = nullptr;
    }
    Console::Log(NetTexts::LoginFinish, LoginResultName(code));
    // The hook is for the game's single instance; other managers, built separately, must not
    // report their logins to the game.
    if (this == &Instance() && GameHooks().loginFinished) GameHooks().loginFinished(code);
    // This does not depend on the code: a login that failed after the login server's answer is
    // reported as well, with whatever role id is set, 0 after Clear.
    if (curServerData) {
        const std::string roleId = std::to_string(_roleID);
        const std::string serverId = std::to_string(curServerData->serverId);
        SystemApi().SetMirelConfig(roleId, "0", serverId);
        Console::Log(NetTexts::ReportConfig, roleId, 0, serverId);
    }
}

void NetManager::SDK_Bind(int32_t loginType, LoginCallback callBack) {
    Console::Log(NetTexts::SdkBind);
    SystemApi().Bind();
    std::weak_ptr<NetManager*> alive = _alive;
    PlatformMessageHandler::Instance().ProcessBindCallBack(
        [alive, callBack](const std::string& id, const std::string& token) {
            auto owner = alive.lock();
            if (!owner) return;
            // A failed bind keeps the parameters: a still signed-in account needs them next login.
            if (id.empty() || token.empty()) {
                if (callBack) callBack(static_cast<int32_t>(LoginResult::SDK_BIND_FAIL));
                return;
            }
            // The callback runs before loginParams is replaced, so during the call the manager
            // still holds the old parameters.
            if (callBack) callBack(static_cast<int32_t>(LoginResult::SDK_BIND_SUCCESS));
            (*owner)->loginParams = {id, token};
        });
}

void NetManager::Logout() {
    Console::Log(NetTexts::Logout);
    SendProtoPacket(C2SLogoutGameMessage());
    // Sending only queues the frame, and Disconnect closes the socket before the next TickSend, so
    // the logout message has to be flushed here to have a chance of leaving.
    if (_adaptor && _adaptor->IsConnected()) _adaptor->Flush();
    Disconnect(true);
    platform.clear();
    userID.clear();
    SystemApi().Logout();
    Console::Log(NetTexts::SdkLogout);
}

}  // namespace Client
