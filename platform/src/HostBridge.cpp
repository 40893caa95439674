/*
 * Links game code to a host activity and carries named text messages back to registered receivers.
 * PostMessage queues a message under the bridge's mutex, and PumpMessages, hooked to the end of
 * the frame by the first RegisterReceiver, delivers the queue. DesktopHost and FakeHost both take
 * a receiver name from setGameInteraction and address their messages to it.
 */
#include "platform/HostBridge.h"

#include <sys/statvfs.h>

#include <mutex>

#include "platform/EngineConsole.h"
#include "platform/EngineLoop.h"
#include "platform/Exception.h"

namespace Platform {

namespace {

struct BridgeState {
    std::mutex lock;  // the host may post from its own threads
    std::shared_ptr<HostActivity> activity;
    std::map<std::string, std::function<void(const std::string&)>> receivers;
    std::deque<std::pair<std::string, std::string>> messages;
    bool pumpHooked = false;
    std::vector<std::string> openedUrls;
};

BridgeState& State() {
    static auto* state = new BridgeState();
    return *state;
}

// Call with the lock held, since it guards pumpHooked. The flag keeps a second registration from
// adding the pump again, which would run it twice a frame.
void HookPump() {
    BridgeState& s = State();
    if (s.pumpHooked) return;
    s.pumpHooked = true;
    EngineLoop::endOfFrame().Add(&HostBridge::PumpMessages);
}

}  // namespace

std::shared_ptr<HostActivity> HostBridge::Activity() {
    std::lock_guard<std::mutex> guard(State().lock);
    return State().activity;
}

void HostBridge::SetActivity(std::shared_ptr<HostActivity> activity) {
    std::lock_guard<std::mutex> guard(State().lock);
    State().activity = std::move(activity);
}

void HostBridge::RegisterReceiver(const std::string& objectName, std::function<void(const std::string&)> receiver) {
    std::lock_guard<std::mutex> guard(State().lock);
    State().receivers[objectName] = std::move(receiver);
    HookPump();
}

void HostBridge::UnregisterReceiver(const std::string& objectName) {
    std::lock_guard<std::mutex> guard(State().lock);
    State().receivers.erase(objectName);
}

void HostBridge::PostMessage(const std::string& objectName, const std::string& text) {
    std::lock_guard<std::mutex> guard(State().lock);
    State().messages.emplace_back(objectName, text);
}

void HostBridge::PumpMessages() {
    std::deque<std::pair<std::string, std::string>> batch;
    std::map<std::string, std::function<void(const std::string&)>> receivers;
    {
        // The lock covers just the swap and the copy. A receiver that posts or registers takes
        // this same non-recursive mutex, so calling it with the lock held would deadlock. What it
        // posts waits for the next pump, and a receiver unregistered during the batch still gets
        // the rest of it.
        std::lock_guard<std::mutex> guard(State().lock);
        batch.swap(State().messages);
        receivers = State().receivers;
    }
    // A receiver that fails is logged as the engine logs a failing callback; the rest of the
    // batch and the end of the frame still run.
    for (const auto& [name, text] : batch) {
        auto it = receivers.find(name);
        // A message for an unregistered name is dropped here, not kept for a later registration.
        if (it == receivers.end()) continue;
        try {
            it->second(text);
        } catch (const std::exception& e) {
            EngineConsole::LogException(e);
        }
    }
}

void HostBridge::OpenUrl(const std::string& url) {
    std::lock_guard<std::mutex> guard(State().lock);
    State().openedUrls.push_back(url);
}

const std::vector<std::string>& HostBridge::OpenedUrls() { return State().openedUrls; }

// pumpHooked stays set, so registering after a reset does not add the pump a second time.
void HostBridge::ResetForTests() {
    std::lock_guard<std::mutex> guard(State().lock);
    State().openedUrls.clear();
    State().activity.reset();
    State().receivers.clear();
    State().messages.clear();
}

HostValue DesktopHost::Call(const std::string& method, const std::vector<HostValue>& args) {
    const bool account = !accountId_.empty() && !accountToken_.empty();
    if (method == "setGameInteraction") {
        if (!args.empty()) {
            if (auto* name = std::get_if<std::string>(&args[0])) receiver_ = *name;
        }
        return {};
    }
    if (method == "getLoginStatus") return signedIn_ ? 0 : -1;
    // The answer is queued, so it arrives with a later pump and not before this call returns. With
    // both account fields set, login posts "1:True,<id>,<token>" and bind the same with "4:";
    // otherwise they post "1:False" or "4:False". A bind leaves signedIn_ as it was.
    if (method == "login" || method == "bind") {
        const char* code = method == "login" ? "1:" : "4:";
        signedIn_ = signedIn_ || (account && method == "login");
        HostBridge::PostMessage(receiver_, account ? code + std::string("True,") + accountId_ + "," + accountToken_
                                                   : code + std::string("False"));
        return {};
    }
    if (method == "logout") {
        signedIn_ = false;
        HostBridge::PostMessage(receiver_, "2:True");
        return {};
    }
    if (method != "getAvailableDiskMemory") return {};
    struct statvfs info {};
    if (::statvfs(folder_.c_str(), &info) != 0) return {};
    // Widened before multiplying so the product is computed in 64 bits. 1,000,000 free blocks of
    // 4096 bytes give 4,096,000,000 bytes, returned as 3906 whole mebibytes.
    unsigned long long bytes = static_cast<unsigned long long>(info.f_bavail) * info.f_frsize;
    return static_cast<long long>(bytes / (1024ULL * 1024ULL));
}

// The call is recorded first, so methods without a prepared answer show up in CalledMethods too;
// they return an empty HostValue.
HostValue FakeHost::Call(const std::string& method, const std::vector<HostValue>& args) {
    calls_.push_back({method, args});
    if (method == "setGameInteraction" && !args.empty()) {
        if (auto* name = std::get_if<std::string>(&args[0])) receiver_ = *name;
    }
    auto it = answers_.find(method);
    return it == answers_.end() ? HostValue{} : it->second;
}

void FakeHost::Send(const std::string& text) { HostBridge::PostMessage(receiver_, text); }

std::vector<std::string> FakeHost::CalledMethods() const {
    std::vector<std::string> out;
    for (const auto& c : calls_) out.push_back(c.method);
    return out;
}

}  // namespace Platform
