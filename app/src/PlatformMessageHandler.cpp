/*
 * Takes the platform SDK's result messages, text of the form code:success,id,token, and turns them
 * into state changes and callbacks. HandlePlatformMessage checks the parts in order and drops a
 * malformed message before touching state. Codes 1 and 4 finish a pending login or bind through
 * _AccountResult, 2 clears the session and 3 registers push, both on success. A callback must be
 * stored through ProcessLoginCallBack or ProcessBindCallBack before its result arrives, since a
 * result does not wait for one.
 */
#include "app/PlatformMessageHandler.h"

#include <cstdlib>
#include <optional>
#include <vector>

#include "app/AppMessages.h"
#include "app/SystemApi.h"
#include "engine/Console.h"
#include "platform/Format.h"

namespace VantorEngine {

namespace {

using Client::AppMessages::MessageRejected;

std::optional<bool> ParseBool(const std::string& text) {
    std::string lower;
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}

std::optional<int> ParseCode(const std::string& text) {
    // On empty text strtol stops at the terminator and returns 0, which would pass the check below
    // as a number.
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    // Trailing characters are refused, so "12x" is no code, while strtol itself accepts leading
    // spaces and a sign. The bounds keep the cast to int lossless.
    if (*end != '\0' || v < -2147483648L || v > 2147483647L) return std::nullopt;
    return static_cast<int>(v);
}

// At most three values; the last takes the rest, so a token holding ',' stays whole.
std::vector<std::string> SplitValues(const std::string& text, char delimiter) {
    std::vector<std::string> values;
    size_t start = 0;
    // Two cuts at most: "True,7,a,b" split at ',' gives "True", "7" and "a,b".
    while (values.size() < 2) {
        size_t comma = text.find(delimiter, start);
        if (comma == std::string::npos) break;
        values.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    // Runs even when no text is left, so the result holds at least one value and the caller may
    // read values[0].
    values.push_back(text.substr(start));
    return values;
}

}  // namespace

PlatformMessageHandler& PlatformMessageHandler::Instance() {
    static auto* instance = new PlatformMessageHandler();
    return *instance;
}

void PlatformMessageHandler::HandlePlatformMessage(const std::string& content) {
    // The message may carry a token, so rejections name the fault, never the text.
    size_t colon = content.find(_Colon);
    if (colon == std::string::npos) {
        Console::LogError(MessageRejected, "no ':' after the code");
        return;
    }
    std::optional<int> code = ParseCode(content.substr(0, colon));
    if (!code) {
        Console::LogError(MessageRejected, "the code is not a number");
        return;
    }
    // Unknown codes are ignored without a log, before their values are parsed.
    if (*code < 1 || *code > 4) return;
    std::vector<std::string> values = SplitValues(content.substr(colon + 1), _Delemeter);
    std::optional<bool> success = ParseBool(values[0]);
    if (!success) {
        Console::LogError(MessageRejected, "the first value is not True or False");
        return;
    }
    const bool account = *code == 1 || *code == 4;
    // A failure may come as "1:False" alone; id and token are required on success, which is what
    // allows values[1] and values[2] to be read below.
    if (account && *success && values.size() < 3) {
        Console::LogError(MessageRejected, "a successful result lacks the id or the token");
        return;
    }

    const std::string flag = Platform::BoolToText(*success);
    switch (*code) {
        case 1:
            Console::Log(Platform::Format(Client::AppMessages::SdkLoginResult, flag));
            _AccountResult(*success, account && *success ? values[1] : "", *success ? values[2] : "", _sdkLoginAction);
            break;
        case 2:
            Console::Log(Platform::Format(Client::AppMessages::SdkLogoutResult, flag));
            // A failed logout keeps the id, the token and a waiting login.
            if (*success) {
                GameId.clear();
                GameToken.clear();
                _sdkLoginAction = nullptr;
            }
            break;
        case 3:
            Console::Log(Platform::Format(Client::AppMessages::SdkValid, flag));
            if (*success) {
                Console::Log(Client::AppMessages::RegisterPush);
                VantorSystem::SystemApi().RegisterPush();
            }
            break;
        case 4:
            Console::Log(Platform::Format(Client::AppMessages::SdkBindResult, flag));
            _AccountResult(*success, *success ? values[1] : "", *success ? values[2] : "", _sdkBindAction);
            break;
    }
}

void PlatformMessageHandler::_AccountResult(bool success, const std::string& id, const std::string& token,
                                            AccountCallback& pending) {
    // Empties the slot before calling out, so the callback can itself queue a new request. The
    // explicit nullptr is needed because a moved-from callback need not be empty.
    AccountCallback callback = std::move(pending);
    pending = nullptr;
    if (success) {
        GameId = id;
        GameToken = token;
        Console::Log(Platform::Format(Client::AppMessages::SdkGameId, GameId));
        if (callback) callback(GameId, GameToken);
    } else if (callback) {
        // Failure is told by two empty strings; the stored id and token stay as they were.
        callback("", "");
    }
}

void PlatformMessageHandler::ProcessLoginCallBack(AccountCallback action) {
    Console::Log(Client::AppMessages::ProcessLoginCallBack);
    // One login waits at a time: a second action is dropped uncalled and the first stays.
    if (_sdkLoginAction) {
        Console::Log(Client::AppMessages::LoginPending);
        return;
    }
    _sdkLoginAction = std::move(action);
}

void PlatformMessageHandler::ProcessBindCallBack(AccountCallback action) {
    Console::Log(Client::AppMessages::ProcessBindCallBack);
    if (_sdkBindAction) {
        Console::Log(Client::AppMessages::BindPending);
        return;
    }
    _sdkBindAction = std::move(action);
}

int PlatformMessageHandler::_GetLoginStatus() { return VantorSystem::SystemApi().GetLoginStatus(); }

void PlatformMessageHandler::ResetForTests() {
    GameId.clear();
    GameToken.clear();
    _sdkLoginAction = nullptr;
    _sdkBindAction = nullptr;
}

}  // namespace VantorEngine
