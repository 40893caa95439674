#pragma once
// The bridge to the phone's host application, in process. The game calls host methods by
// name; the host answers later with text messages to a named engine object, delivered on the
// main thread at the end of a frame. With no host installed every call has no answer.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Platform {

using HostValue = std::variant<std::monostate, bool, int, long long, std::string>;

class HostActivity {
public:
    virtual ~HostActivity() = default;
    // Calls a host method; an empty value when the method gives none. Throws when the host
    // has no such method or the arguments do not fit it.
    virtual HostValue Call(const std::string& method, const std::vector<HostValue>& args) = 0;
};

class HostBridge {
public:
    // The running host's main activity, or null outside the host application.
    static std::shared_ptr<HostActivity> Activity();
    static void SetActivity(std::shared_ptr<HostActivity> activity);

    // Where the host's messages for an engine object go.
    static void RegisterReceiver(const std::string& objectName, std::function<void(const std::string&)> receiver);
    static void UnregisterReceiver(const std::string& objectName);
    // Queues a message from the host; it is delivered at the end of the frame.
    static void PostMessage(const std::string& objectName, const std::string& text);
    // Delivers the queued messages (the frame loop does this at the end of every frame).
    static void PumpMessages();

    // The platform's facility for opening addresses. A headless run opens nothing and keeps
    // the address, so the caller's choice can be seen.
    static void OpenUrl(const std::string& url);
    static const std::vector<std::string>& OpenedUrls();

    static void ResetForTests();
};

// A desktop run: answers the free disk space query from the file system. With an account it
// also plays the phone's account service: a sign-in or bind answers with that account's id and
// token, as the phone's host would; without one they answer with a failure.
class DesktopHost : public HostActivity {
public:
    explicit DesktopHost(std::string folder) : folder_(std::move(folder)) {}
    HostValue Call(const std::string& method, const std::vector<HostValue>& args) override;
    void SetAccount(std::string id, std::string token) {
        accountId_ = std::move(id);
        accountToken_ = std::move(token);
    }

private:
    std::string folder_;
    std::string receiver_;
    std::string accountId_;
    std::string accountToken_;
    bool signedIn_ = false;
};

// A scriptable host for tests: records every call, answers with canned values (by method
// name) and posts messages as the real host would.
class FakeHost : public HostActivity {
public:
    struct CallRecord {
        std::string method;
        std::vector<HostValue> args;
    };
    HostValue Call(const std::string& method, const std::vector<HostValue>& args) override;
    void Answer(const std::string& method, HostValue value) { answers_[method] = std::move(value); }
    // Sends a message to the object the game registered with "setGameInteraction".
    void Send(const std::string& text);
    const std::vector<CallRecord>& Calls() const { return calls_; }
    std::vector<std::string> CalledMethods() const;

private:
    std::map<std::string, HostValue> answers_;
    std::vector<CallRecord> calls_;
    std::string receiver_;
};

}  // namespace Platform
