#pragma once
// The host application's text messages: "code:value1,value2,value3". Keeps the account id and
// token the host reported last and the one pending login and bind callback.
#include <functional>
#include <string>

namespace VantorEngine {

class PlatformMessageHandler {
public:
    using AccountCallback = std::function<void(const std::string& id, const std::string& token)>;

    static PlatformMessageHandler& Instance();

    // A malformed message is rejected whole with a log line and changes nothing.
    void HandlePlatformMessage(const std::string& content);
    void ProcessLoginCallBack(AccountCallback action);
    void ProcessBindCallBack(AccountCallback action);
    int _GetLoginStatus();

    std::string GameId;
    std::string GameToken;
    bool HasPendingLogin() const { return static_cast<bool>(_sdkLoginAction); }
    bool HasPendingBind() const { return static_cast<bool>(_sdkBindAction); }

    void ResetForTests();

private:
    PlatformMessageHandler() = default;
    void _AccountResult(bool success, const std::string& id, const std::string& token, AccountCallback& pending);

    static constexpr char _Delemeter = ',';
    static constexpr char _Colon = ':';
    AccountCallback _sdkLoginAction;
    AccountCallback _sdkBindAction;
};

}  // namespace VantorEngine
