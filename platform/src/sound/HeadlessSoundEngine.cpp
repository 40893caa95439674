#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/Format.h"
#include "platform/JsonInput.h"
#include "platform/Time.h"
#include "platform/sound/SoundEngine.h"

namespace Platform::Sound {

namespace {

ISoundEngine* g_engine = nullptr;

std::function<void(std::chrono::milliseconds)>& Sleeper() {
    static auto* sleeper = new std::function<void(std::chrono::milliseconds)>();
    return *sleeper;
}

std::string Text(float v) { return Format("{0}", v); }
std::string Text(const Vector3& v) { return "(" + Text(v.x) + ", " + Text(v.y) + ", " + Text(v.z) + ")"; }

}  // namespace

const char* ResultName(Result result) {
    switch (result) {
        case Result::Success: return "Success";
        case Result::Fail: return "Fail";
        case Result::NotInitialized: return "NotInitialized";
        case Result::AlreadyInitialized: return "AlreadyInitialized";
        case Result::FileNotFound: return "FileNotFound";
        case Result::InvalidFile: return "InvalidFile";
        case Result::BankNotLoaded: return "BankNotLoaded";
        case Result::IDNotFound: return "IDNotFound";
        case Result::InvalidParameter: return "InvalidParameter";
    }
    return "Unknown";
}

ISoundEngine& Engine() { return g_engine ? *g_engine : HeadlessSoundEngine::Instance(); }
void SetEngine(ISoundEngine* engine) { g_engine = engine; }

void Sleep(std::chrono::milliseconds duration) {
    if (Sleeper()) {
        Sleeper()(duration);
    } else if (dynamic_cast<SimulatedClock*>(&Time::GetClock())) {
        // Simulated time moves only with the frames: the wait is over at once.
    } else {
        std::this_thread::sleep_for(duration);
    }
}
void SetSleeper(std::function<void(std::chrono::milliseconds)> sleeper) { Sleeper() = std::move(sleeper); }

HeadlessSoundEngine& HeadlessSoundEngine::Instance() {
    static auto* engine = new HeadlessSoundEngine();
    return *engine;
}

void HeadlessSoundEngine::ResetForTests() {
    *this = HeadlessSoundEngine();
}

void HeadlessSoundEngine::LogCall(std::string line) {
    // A long run posts sounds and positions every frame: the oldest half goes once the log is
    // full, and the numbering of what remains carries on.
    if (calls_.size() >= CallLogLimit) {
        const size_t dropped = calls_.size() / 2;
        calls_.erase(calls_.begin(), calls_.begin() + static_cast<std::ptrdiff_t>(dropped));
        callsBefore_ += dropped;
    }
    calls_.push_back(std::move(line));
}

void HeadlessSoundEngine::ClearCalls() {
    callsBefore_ += calls_.size();
    calls_.clear();
}

bool HeadlessSoundEngine::Begin(const std::string& operation, const std::string& details, Result& result) {
    LogCall(details.empty() ? operation : operation + " " + details);
    auto it = failures_.find(operation);
    if (it == failures_.end()) return false;
    result = it->second;
    calls_.back() += std::string(" -> ") + ResultName(result);
    return true;
}

Result HeadlessSoundEngine::End(Result result) {
    if (result != Result::Success) calls_.back() += std::string(" -> ") + ResultName(result);
    return result;
}

void HeadlessSoundEngine::FailOperation(const std::string& operation, Result result) { failures_[operation] = result; }
void HeadlessSoundEngine::ClearFailures() { failures_.clear(); }

std::vector<std::string> HeadlessSoundEngine::CallsStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& c : calls_)
        if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
}

void HeadlessSoundEngine::Queue(MessageLevel level, std::string message) {
    // A full queue drops what does not fit, as a fixed-size callback queue would.
    if (queueBytes_ > 0 && queuedBytes_ + message.size() > queueBytes_) return;
    queuedBytes_ += message.size();
    queue_.emplace_back(level, std::move(message));
}

Result HeadlessSoundEngine::Init(const InitSettings& s) {
    Result r = Result::Success;
    std::string details = Format(
        "maxNumPools={0} defaultPoolSize={1} lowerPoolSize={2} streamingPoolSize={3} preparePoolSize={4} "
        "memoryCutoffThreshold={5} sampleRate={6} samplesPerFrame={7} refillsPerVoice={8}",
        s.maxNumPools, s.defaultPoolSize, s.lowerPoolSize, s.streamingPoolSize, s.preparePoolSize,
        Text(s.memoryCutoffThreshold), s.sampleRate, s.samplesPerFrame, s.refillsPerVoice);
    if (Begin("Init", details, r)) return r;
    if (initialized_) return End(Result::AlreadyInitialized);
    if (s.sampleRate == 0 || s.samplesPerFrame == 0 || s.defaultPoolSize == 0) return End(Result::InvalidParameter);
    settings_ = s;
    initialized_ = true;
    return End(Result::Success);
}

void HeadlessSoundEngine::Term() {
    LogCall("Term");
    initialized_ = false;
    suspended_ = false;
    objects_.clear();
    listeners_.clear();
    poses_.clear();
    banks_.clear();
    packages_.clear();
    playing_.clear();
    rtpc_.clear();
    switches_.clear();
    states_.clear();
}

Result HeadlessSoundEngine::InitSpatial(const SpatialSettings& s) {
    Result r = Result::Success;
    if (Begin("InitSpatial",
              Format("poolSize={0} maxSoundPropagationDepth={1} diffractionFlags={2}", s.poolSize,
                     s.maxSoundPropagationDepth, s.diffractionFlags),
              r))
        return r;
    if (!initialized_) return End(Result::NotInitialized);
    spatial_ = s;
    return End(Result::Success);
}

Result HeadlessSoundEngine::SetBasePath(const std::string& path) {
    Result r = Result::Success;
    if (Begin("SetBasePath", "basePath=" + path, r)) return r;
    if (path.empty()) return End(Result::InvalidParameter);
    if (basePaths_.empty()) basePaths_.push_back(path);
    else basePaths_[0] = path;
    return End(Result::Success);
}

Result HeadlessSoundEngine::AddBasePath(const std::string& path) {
    Result r = Result::Success;
    if (Begin("AddBasePath", "path=" + path, r)) return r;
    if (path.empty()) return End(Result::InvalidParameter);
    if (basePaths_.empty()) basePaths_.emplace_back();
    basePaths_.push_back(path);
    return End(Result::Success);
}

Result HeadlessSoundEngine::SetCurrentLanguage(const std::string& language) {
    Result r = Result::Success;
    if (Begin("SetCurrentLanguage", "language=" + language, r)) return r;
    language_ = language;
    return End(Result::Success);
}

Result HeadlessSoundEngine::InitCallbackQueue(std::uint32_t bytes, bool logging) {
    Result r = Result::Success;
    if (Begin("InitCallbackQueue", Format("bytes={0} logging={1}", bytes, logging), r)) return r;
    if (bytes == 0) return End(Result::InvalidParameter);
    queueBytes_ = bytes;
    queueLogging_ = logging;
    return End(Result::Success);
}

void HeadlessSoundEngine::TermCallbackQueue() {
    LogCall("TermCallbackQueue");
    queueBytes_ = 0;
    queue_.clear();
    queuedBytes_ = 0;
}

void HeadlessSoundEngine::PumpCallbacks() {
    ++pumps_;
    // Messages wait until there is a queue to deliver them from.
    if (queueBytes_ == 0 || queue_.empty()) return;
    auto pending = std::move(queue_);
    queue_.clear();
    queuedBytes_ = 0;
    for (const auto& [level, message] : pending)
        if (handler_) handler_(level, message);
}

void HeadlessSoundEngine::SetMessageHandler(MessageHandler handler) {
    LogCall(handler ? "SetMessageHandler" : "SetMessageHandler none");
    handler_ = std::move(handler);
}

Result HeadlessSoundEngine::RenderAudio() {
    Result r = Result::Success;
    if (Begin("RenderAudio", "", r)) return r;
    if (!initialized_) return End(Result::NotInitialized);
    ++renders_;
    return End(Result::Success);
}

Result HeadlessSoundEngine::Suspend() {
    Result r = Result::Success;
    if (Begin("Suspend", "", r)) return r;
    if (!initialized_) return End(Result::NotInitialized);
    suspended_ = true;
    return End(Result::Success);
}

Result HeadlessSoundEngine::WakeupFromSuspend() {
    Result r = Result::Success;
    if (Begin("WakeupFromSuspend", "", r)) return r;
    if (!initialized_) return End(Result::NotInitialized);
    suspended_ = false;
    return End(Result::Success);
}

std::string HeadlessSoundEngine::ObjectName(GameObjectId id) const {
    auto it = objects_.find(id);
    return it != objects_.end() && !it->second.empty() ? it->second : std::to_string(id);
}

void HeadlessSoundEngine::EnsureObject(GameObjectId id) {
    if (id != kNoObject && !objects_.count(id)) objects_[id] = "";
}

Result HeadlessSoundEngine::RegisterGameObj(GameObjectId id, const std::string& name) {
    Result r = Result::Success;
    if (Begin("RegisterGameObj", Format("object={0} name={1}", id, name), r)) return r;
    if (!initialized_) return End(Result::NotInitialized);
    if (id == kNoObject) return End(Result::InvalidParameter);
    objects_[id] = name;
    return End(Result::Success);
}

Result HeadlessSoundEngine::UnregisterGameObj(GameObjectId id) {
    Result r = Result::Success;
    if (Begin("UnregisterGameObj", Format("object={0}", id), r)) return r;
    if (!initialized_) return End(Result::NotInitialized);
    if (!objects_.erase(id)) return End(Result::IDNotFound);
    poses_.erase(id);
    std::erase(listeners_, id);
    std::erase_if(playing_, [id](const Playing& p) { return p.object == id; });
    return End(Result::Success);
}

Result HeadlessSoundEngine::SetDefaultListeners(const std::vector<GameObjectId>& listeners) {
    std::string ids;
    for (GameObjectId id : listeners) ids += (ids.empty() ? "" : ",") + std::to_string(id);
    Result r = Result::Success;
    if (Begin("SetDefaultListeners", "objects=[" + ids + "]", r)) return r;
    if (!initialized_) return End(Result::NotInitialized);
    for (GameObjectId id : listeners)
        if (!objects_.count(id)) return End(Result::IDNotFound);
    listeners_ = listeners;
    return End(Result::Success);
}

Result HeadlessSoundEngine::SetPosition(GameObjectId id, const Vector3& position, const Vector3& forward,
                                        const Vector3& up) {
    Result r = Result::Success;
    if (Begin("SetPosition",
              Format("object={0} position={1} forward={2} up={3}", id, Text(position), Text(forward), Text(up)), r))
        return r;
    if (!initialized_) return End(Result::NotInitialized);
    if (!objects_.count(id)) return End(Result::IDNotFound);
    poses_[id] = Pose{position, forward, up};
    return End(Result::Success);
}

std::optional<HeadlessSoundEngine::Pose> HeadlessSoundEngine::PoseOf(GameObjectId id) const {
    auto it = poses_.find(id);
    if (it == poses_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> HeadlessSoundEngine::FindFile(const std::string& name) const {
    // Names stay below the base paths.
    const std::filesystem::path relative(name);
    if (name.empty() || relative.is_absolute() || name.find('\\') != std::string::npos) return std::nullopt;
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    for (const auto& base : basePaths_) {
        if (base.empty()) continue;
        std::filesystem::path candidate = std::filesystem::path(base) / relative;
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
    }
    return std::nullopt;
}

Result HeadlessSoundEngine::ReadBank(const std::string& name, std::vector<std::string>& events) {
    std::optional<std::string> file = FindFile(name + ".bnk");
    if (!file) {
        Queue(MessageLevel::Error, "Bank not found: " + name);
        return Result::FileNotFound;
    }
    std::ifstream in(*file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc;
    std::string error;
    if (!Platform::ParseJsonText(text.str(), doc, error) || !doc.is_object() || !doc.contains("events") || !doc["events"].is_array()) {
        Queue(MessageLevel::Error, "Bank is not readable: " + name);
        return Result::InvalidFile;
    }
    events.clear();
    for (const auto& e : doc["events"]) {
        if (!e.is_string()) {
            Queue(MessageLevel::Error, "Bank is not readable: " + name);
            return Result::InvalidFile;
        }
        events.push_back(e.get<std::string>());
    }
    return Result::Success;
}

Result HeadlessSoundEngine::LoadBank(const std::string& name) {
    Result r = Result::Success;
    if (Begin("LoadBank", "name=" + name, r)) return r;
    if (!initialized_) return End(Result::NotInitialized);
    auto it = banks_.find(name);
    if (it == banks_.end()) {
        std::vector<std::string> events;
        if (Result read = ReadBank(name, events); read != Result::Success) return End(read);
        it = banks_.emplace(name, Bank{std::move(events), 0, false}).first;
    }
    ++it->second.loaderRefs;
    return End(Result::Success);
}

Result HeadlessSoundEngine::UnloadBank(const std::string& name) {
    Result r = Result::Success;
    if (Begin("UnloadBank", "name=" + name, r)) return r;
    if (!initialized_) return End(Result::NotInitialized);
    auto it = banks_.find(name);
    if (it == banks_.end() || it->second.loaderRefs == 0) return End(Result::BankNotLoaded);
    if (--it->second.loaderRefs == 0 && !it->second.direct) banks_.erase(it);
    return End(Result::Success);
}

Result HeadlessSoundEngine::ClearBanks() {
    Result r = Result::Success;
    if (Begin("ClearBanks", "", r)) return r;
    if (!initialized_) return End(Result::NotInitialized);
    banks_.clear();
    return End(Result::Success);
}

void HeadlessSoundEngine::ResetBankLoader() {
    LogCall("ResetBankLoader");
    // The loader forgets its counts; banks it loaded stay until cleared.
    for (auto& [name, bank] : banks_) bank.loaderRefs = 0;
}

Result HeadlessSoundEngine::LoadBankDirect(const std::string& name, std::uint32_t pool, BankId& bankId) {
    Result r = Result::Success;
    bankId = 0;
    if (Begin("LoadBankDirect", Format("name={0} pool={1}", name, pool), r)) return r;
    if (!initialized_) return End(Result::NotInitialized);
    auto it = banks_.find(name);
    if (it == banks_.end()) {
        std::vector<std::string> events;
        if (Result read = ReadBank(name, events); read != Result::Success) return End(read);
        it = banks_.emplace(name, Bank{std::move(events), 0, false}).first;
    }
    it->second.direct = true;
    bankId = nextBank_++;
    return End(Result::Success);
}

Result HeadlessSoundEngine::LoadFilePackage(const std::string& path, std::uint32_t pool, PackageId& packageId) {
    Result r = Result::Success;
    packageId = 0;
    if (Begin("LoadFilePackage", Format("path={0} pool={1}", path, pool), r)) return r;
    if (!initialized_) return End(Result::NotInitialized);
    if (!FindFile(path)) return End(Result::FileNotFound);
    packageId = nextPackage_++;
    packages_[packageId] = path;
    calls_.back() += " -> id " + std::to_string(packageId);
    return Result::Success;
}

Result HeadlessSoundEngine::UnloadFilePackage(PackageId packageId) {
    Result r = Result::Success;
    if (Begin("UnloadFilePackage", Format("id={0}", packageId), r)) return r;
    if (!initialized_) return End(Result::NotInitialized);
    if (!packages_.erase(packageId)) return End(Result::IDNotFound);
    return End(Result::Success);
}

PlayingId HeadlessSoundEngine::PostEvent(const std::string& name, GameObjectId id) {
    Result r = Result::Success;
    if (Begin("PostEvent", Format("name={0} object={1}", name, id), r)) return 0;
    if (!initialized_) {
        calls_.back() += " -> 0";
        return 0;
    }
    const bool known = std::any_of(banks_.begin(), banks_.end(), [&](const auto& b) {
        return std::find(b.second.events.begin(), b.second.events.end(), name) != b.second.events.end();
    });
    if (!known) {
        Queue(MessageLevel::Error, Format("Event not found: {0} (posted on {1})", name, ObjectName(id)));
        calls_.back() += " -> 0";
        return 0;
    }
    EnsureObject(id);
    const PlayingId playing = nextPlaying_++;
    playing_.push_back(Playing{playing, name, id});
    // What plays is told through the callbacks, so a headless run's log shows it.
    Queue(MessageLevel::Notice, Format("Playing {0} on {1} (playing id {2})", name, ObjectName(id), playing));
    calls_.back() += " -> " + std::to_string(playing);
    return playing;
}

Result HeadlessSoundEngine::PostTrigger(const std::string& name, GameObjectId id) {
    Result r = Result::Success;
    if (Begin("PostTrigger", Format("name={0} object={1}", name, id), r)) return r;
    if (!initialized_) return End(Result::NotInitialized);
    EnsureObject(id);
    return End(Result::Success);
}

Result HeadlessSoundEngine::SeekOnEvent(const std::string& name, GameObjectId id, float percent) {
    Result r = Result::Success;
    if (Begin("SeekOnEvent", Format("name={0} object={1} percent={2}", name, id, Text(percent)), r)) return r;
    if (!initialized_) return End(Result::NotInitialized);
    const bool playing = std::any_of(playing_.begin(), playing_.end(),
                                     [&](const Playing& p) { return p.event == name && p.object == id; });
    return End(playing ? Result::Success : Result::IDNotFound);
}

void HeadlessSoundEngine::StopAll(GameObjectId id) {
    LogCall(Format("StopAll object={0}", id));
    std::erase_if(playing_, [id](const Playing& p) { return p.object == id; });
}

void HeadlessSoundEngine::StopAll() {
    LogCall("StopAll");
    playing_.clear();
}

Result HeadlessSoundEngine::SetRTPCValue(const std::string& name, float value, GameObjectId id) {
    Result r = Result::Success;
    if (Begin("SetRTPCValue", Format("name={0} value={1} object={2}", name, Text(value), id), r)) return r;
    if (!initialized_) return End(Result::NotInitialized);
    EnsureObject(id);
    rtpc_[{name, id}] = value;
    return End(Result::Success);
}

Result HeadlessSoundEngine::ResetRTPCValue(const std::string& name, GameObjectId id) {
    Result r = Result::Success;
    if (Begin("ResetRTPCValue", Format("name={0} object={1}", name, id), r)) return r;
    if (!initialized_) return End(Result::NotInitialized);
    rtpc_.erase({name, id});
    return End(Result::Success);
}

std::optional<float> HeadlessSoundEngine::RtpcValue(const std::string& name, GameObjectId id) const {
    auto it = rtpc_.find({name, id});
    if (it == rtpc_.end()) return std::nullopt;
    return it->second;
}

Result HeadlessSoundEngine::SetSwitch(const std::string& group, const std::string& state, GameObjectId id) {
    Result r = Result::Success;
    if (Begin("SetSwitch", Format("group={0} state={1} object={2}", group, state, id), r)) return r;
    if (!initialized_) return End(Result::NotInitialized);
    EnsureObject(id);
    switches_[{group, id}] = state;
    return End(Result::Success);
}

std::optional<std::string> HeadlessSoundEngine::SwitchOf(const std::string& group, GameObjectId id) const {
    auto it = switches_.find({group, id});
    if (it == switches_.end()) return std::nullopt;
    return it->second;
}

Result HeadlessSoundEngine::SetState(const std::string& group, const std::string& state) {
    Result r = Result::Success;
    if (Begin("SetState", Format("group={0} state={1}", group, state), r)) return r;
    if (!initialized_) return End(Result::NotInitialized);
    states_[group] = state;
    return End(Result::Success);
}

std::optional<std::string> HeadlessSoundEngine::StateOf(const std::string& group) const {
    auto it = states_.find(group);
    if (it == states_.end()) return std::nullopt;
    return it->second;
}

}  // namespace Platform::Sound
