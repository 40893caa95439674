#pragma once
// The sound engine the audio facade talks to. There is no sound output here: every run uses
// HeadlessSoundEngine, which keeps the state a sound engine would keep (banks, sound objects,
// listeners, playing events, parameters, the global pause) and logs every call in order, so
// tests and headless runs can see what the game asked for.
//
// A bank is a small JSON file of this engine's own form, "<bank name>.bnk", found under the base
// paths (the set one first, then the added ones in order):
//   {"events": ["Play_Music", "StopAll"]}
// A file package is any file found the same way.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vector3.h"

namespace Platform::Sound {

enum class Result {
    Success,
    Fail,
    NotInitialized,
    AlreadyInitialized,
    FileNotFound,
    InvalidFile,
    BankNotLoaded,
    IDNotFound,
    InvalidParameter,
};
// "Success", "Fail", "NotInitialized", ...
const char* ResultName(Result result);

using GameObjectId = std::uint64_t;
using PlayingId = std::uint32_t;
using BankId = std::uint32_t;
using PackageId = std::uint32_t;
// Global parameter values are set on no object.
inline constexpr GameObjectId kNoObject = 0;
inline constexpr std::uint32_t kDefaultPool = 0;

// Sizes in bytes.
struct InitSettings {
    std::uint32_t maxNumPools = 0;
    std::uint32_t defaultPoolSize = 0;
    std::uint32_t lowerPoolSize = 0;
    std::uint32_t streamingPoolSize = 0;
    std::uint32_t preparePoolSize = 0;
    float memoryCutoffThreshold = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t samplesPerFrame = 0;
    std::uint32_t refillsPerVoice = 0;
};

struct SpatialSettings {
    std::uint32_t poolSize = 0;
    std::uint32_t maxSoundPropagationDepth = 0;
    std::uint32_t diffractionFlags = 0;
};
inline constexpr std::uint32_t kAllDiffractionFlags = 0x3F;

// The remote communication link's settings; built on request, never started here.
struct CommSettings {
    std::uint32_t poolSize = 0;
    std::uint16_t discoveryBroadcastPort = 0;
    std::uint16_t commandPort = 0;
    std::uint16_t notificationPort = 0;
    bool initSystemLib = false;
    std::string appNetworkName;
};

enum class MessageLevel { Notice, Error };
// Receives the engine's messages when the callback queue is pumped.
using MessageHandler = std::function<void(MessageLevel level, const std::string& message)>;

class ISoundEngine {
public:
    virtual ~ISoundEngine() = default;

    virtual Result Init(const InitSettings& settings) = 0;
    virtual void Term() = 0;
    virtual bool IsInitialized() const = 0;
    virtual Result InitSpatial(const SpatialSettings& settings) = 0;
    virtual Result SetBasePath(const std::string& path) = 0;
    virtual Result AddBasePath(const std::string& path) = 0;
    virtual Result SetCurrentLanguage(const std::string& language) = 0;

    virtual Result InitCallbackQueue(std::uint32_t bytes, bool logging) = 0;
    virtual void TermCallbackQueue() = 0;
    // Delivers the queued messages to the handler, in order, on the calling thread.
    virtual void PumpCallbacks() = 0;
    virtual void SetMessageHandler(MessageHandler handler) = 0;

    virtual Result RenderAudio() = 0;
    virtual Result Suspend() = 0;
    virtual Result WakeupFromSuspend() = 0;

    virtual Result RegisterGameObj(GameObjectId id, const std::string& name) = 0;
    virtual Result UnregisterGameObj(GameObjectId id) = 0;
    virtual Result SetDefaultListeners(const std::vector<GameObjectId>& listeners) = 0;
    virtual Result SetPosition(GameObjectId id, const Vector3& position, const Vector3& forward, const Vector3& up) = 0;

    // The reference-counted bank loader.
    virtual Result LoadBank(const std::string& name) = 0;
    virtual Result UnloadBank(const std::string& name) = 0;
    virtual Result ClearBanks() = 0;
    virtual void ResetBankLoader() = 0;
    // A load outside the loader's counts.
    virtual Result LoadBankDirect(const std::string& name, std::uint32_t pool, BankId& bankId) = 0;
    virtual Result LoadFilePackage(const std::string& path, std::uint32_t pool, PackageId& packageId) = 0;
    virtual Result UnloadFilePackage(PackageId packageId) = 0;

    // 0 when not initialised or when no loaded bank defines the event.
    virtual PlayingId PostEvent(const std::string& name, GameObjectId id) = 0;
    virtual Result PostTrigger(const std::string& name, GameObjectId id) = 0;
    virtual Result SeekOnEvent(const std::string& name, GameObjectId id, float percent) = 0;
    virtual void StopAll(GameObjectId id) = 0;
    virtual void StopAll() = 0;
    // id kNoObject: the global value.
    virtual Result SetRTPCValue(const std::string& name, float value, GameObjectId id) = 0;
    virtual Result ResetRTPCValue(const std::string& name, GameObjectId id) = 0;
    virtual Result SetSwitch(const std::string& group, const std::string& state, GameObjectId id) = 0;
    virtual Result SetState(const std::string& group, const std::string& state) = 0;
};

// The engine every caller uses: the headless one unless a test installed another.
ISoundEngine& Engine();
// Null restores the headless engine.
void SetEngine(ISoundEngine* engine);

// Waits of the audio layer go through one replaceable sleeper. Without one they follow the
// engine's clock: under a simulated clock, which moves only with the frames, a wait is over at
// once and costs no wall time; any other clock is waited on for real.
void Sleep(std::chrono::milliseconds duration);
void SetSleeper(std::function<void(std::chrono::milliseconds)> sleeper);

class HeadlessSoundEngine final : public ISoundEngine {
public:
    static HeadlessSoundEngine& Instance();
    // A fresh engine: not initialised, nothing loaded, empty log, no failures set.
    void ResetForTests();

    Result Init(const InitSettings& settings) override;
    void Term() override;
    bool IsInitialized() const override { return initialized_; }
    Result InitSpatial(const SpatialSettings& settings) override;
    Result SetBasePath(const std::string& path) override;
    Result AddBasePath(const std::string& path) override;
    Result SetCurrentLanguage(const std::string& language) override;
    Result InitCallbackQueue(std::uint32_t bytes, bool logging) override;
    void TermCallbackQueue() override;
    void PumpCallbacks() override;
    void SetMessageHandler(MessageHandler handler) override;
    Result RenderAudio() override;
    Result Suspend() override;
    Result WakeupFromSuspend() override;
    Result RegisterGameObj(GameObjectId id, const std::string& name) override;
    Result UnregisterGameObj(GameObjectId id) override;
    Result SetDefaultListeners(const std::vector<GameObjectId>& listeners) override;
    Result SetPosition(GameObjectId id, const Vector3& position, const Vector3& forward, const Vector3& up) override;
    Result LoadBank(const std::string& name) override;
    Result UnloadBank(const std::string& name) override;
    Result ClearBanks() override;
    void ResetBankLoader() override;
    Result LoadBankDirect(const std::string& name, std::uint32_t pool, BankId& bankId) override;
    Result LoadFilePackage(const std::string& path, std::uint32_t pool, PackageId& packageId) override;
    Result UnloadFilePackage(PackageId packageId) override;
    PlayingId PostEvent(const std::string& name, GameObjectId id) override;
    Result PostTrigger(const std::string& name, GameObjectId id) override;
    Result SeekOnEvent(const std::string& name, GameObjectId id, float percent) override;
    void StopAll(GameObjectId id) override;
    void StopAll() override;
    Result SetRTPCValue(const std::string& name, float value, GameObjectId id) override;
    Result ResetRTPCValue(const std::string& name, GameObjectId id) override;
    Result SetSwitch(const std::string& group, const std::string& state, GameObjectId id) override;
    Result SetState(const std::string& group, const std::string& state) override;

    // Every later call of the operation (its name in the call log, e.g. "LoadBank") answers
    // `result` and changes nothing, until cleared.
    void FailOperation(const std::string& operation, Result result);
    void ClearFailures();

    // What was asked, one line per call in order ("PostEvent name=Play_Music object=7 -> 1").
    // Bounded: once it holds CallLogLimit lines its older half is dropped. Calls()[i] is call
    // number CallsBefore() + i since the engine was made (cleared and dropped lines count).
    static constexpr size_t CallLogLimit = 65536;
    const std::vector<std::string>& Calls() const { return calls_; }
    size_t CallsBefore() const { return callsBefore_; }
    void ClearCalls();
    // Call lines that start with the text.
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const;

    struct Playing {
        PlayingId id;
        std::string event;
        GameObjectId object;
        bool operator==(const Playing&) const = default;
    };
    struct Pose {
        Vector3 position, forward, up;
    };
    struct Bank {
        std::vector<std::string> events;
        int loaderRefs = 0;  // loads through the reference-counted loader
        bool direct = false;
    };

    const InitSettings& Settings() const { return settings_; }
    const SpatialSettings& Spatial() const { return spatial_; }
    const std::vector<std::string>& BasePaths() const { return basePaths_; }
    const std::string& Language() const { return language_; }
    bool Suspended() const { return suspended_; }
    int RenderCount() const { return renders_; }
    int PumpCount() const { return pumps_; }
    bool CallbackQueueReady() const { return queueBytes_ > 0; }
    const std::map<GameObjectId, std::string>& Objects() const { return objects_; }
    const std::vector<GameObjectId>& DefaultListeners() const { return listeners_; }
    std::optional<Pose> PoseOf(GameObjectId id) const;
    const std::map<std::string, Bank>& Banks() const { return banks_; }
    const std::map<PackageId, std::string>& Packages() const { return packages_; }
    const std::vector<Playing>& PlayingEvents() const { return playing_; }
    std::optional<float> RtpcValue(const std::string& name, GameObjectId id) const;
    std::optional<std::string> SwitchOf(const std::string& group, GameObjectId id) const;
    std::optional<std::string> StateOf(const std::string& group) const;
    // Messages waiting for the next pump.
    size_t QueuedMessages() const { return queue_.size(); }

private:
    HeadlessSoundEngine() = default;
    // Logs the call; true when a failure is set for the operation (then `result` holds it).
    bool Begin(const std::string& operation, const std::string& details, Result& result);
    void LogCall(std::string line);
    Result End(Result result);
    void Queue(MessageLevel level, std::string message);
    // The bank file's events, or the reason it cannot be used.
    Result ReadBank(const std::string& name, std::vector<std::string>& events);
    std::optional<std::string> FindFile(const std::string& name) const;
    void EnsureObject(GameObjectId id);
    // The registered name, else the id.
    std::string ObjectName(GameObjectId id) const;

    std::vector<std::string> calls_;
    size_t callsBefore_ = 0;
    std::map<std::string, Result> failures_;
    bool initialized_ = false;
    InitSettings settings_;
    SpatialSettings spatial_;
    std::vector<std::string> basePaths_;
    std::string language_;
    std::uint32_t queueBytes_ = 0;
    bool queueLogging_ = false;
    std::vector<std::pair<MessageLevel, std::string>> queue_;
    size_t queuedBytes_ = 0;
    MessageHandler handler_;
    bool suspended_ = false;
    int renders_ = 0;
    int pumps_ = 0;
    std::map<GameObjectId, std::string> objects_;
    std::vector<GameObjectId> listeners_;
    std::map<GameObjectId, Pose> poses_;
    std::map<std::string, Bank> banks_;
    BankId nextBank_ = 1;
    std::map<PackageId, std::string> packages_;
    PackageId nextPackage_ = 1;
    std::vector<Playing> playing_;
    PlayingId nextPlaying_ = 1;
    std::map<std::pair<std::string, GameObjectId>, float> rtpc_;
    std::map<std::pair<std::string, GameObjectId>, std::string> switches_;
    std::map<std::string, std::string> states_;
};

}  // namespace Platform::Sound
