/*
 * Puts static calls in front of the sound engine, with one process-wide state that holds the
 * emitter objects, the listener, the loaded packages and the banks waiting to be unloaded. Init
 * has to run first: it starts the engine, sets the base paths and creates the emitters on which
 * the BGM, BGV and 2D calls post their events. LateUpdate is the regular step that delivers
 * callbacks, carries out queued unloads and renders. Scene objects are known to the engine by
 * numbers derived from their instance ids, and a null object becomes the engine's "no object".
 */
#include "presentation/audio/AudioEngine.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "assets/LoadResourceUrlUtils.h"
#include "engine/Console.h"
#include "engine/OS.h"
#include "engine/PathSetting.h"
#include "engine/PathTool.h"
#include "platform/Application.h"
#include "platform/Format.h"
#include "presentation/audio/AudioMessages.h"

namespace VantorEngine {

namespace {

namespace Sound = Platform::Sound;
namespace Msg = AudioMessages;
using Platform::GameObject;
using Platform::GameObjectHandle;
using Platform::Vector3;

constexpr const char* kAudioFolder = "copersistence/audio/";
constexpr const char* kBankExtension = ".bnk";
constexpr int kReleasePumps = 500;

// The scene objects are held by handle, so one destroyed elsewhere reads as null instead of
// dangling. Packages are keyed by the path they were loaded with, since unloading needs the id the
// engine gave out for that path.
struct AudioState {
    GameObjectHandle audioObject, bgmObject, bgvObject, audio2DObject, listenerObject;
    Vector3 listenerPos{0, 0, 0}, listenerDir{0, 0, 1}, listenerUp{0, 1, 0};
    std::map<std::string, Sound::PackageId> packages;
    std::vector<std::string> pendingUnloads;
};

// Allocated on first use and never deleted, so the state stays valid even for calls made while
// other statics are being destroyed at exit.
AudioState& State() {
    static auto* state = new AudioState();
    return *state;
}

// Empty until the base path is first asked for; kept on the heap for the same reason as the state
// above.
std::optional<std::string>& BasePathCache() {
    static auto* path = new std::optional<std::string>();
    return *path;
}

Sound::ISoundEngine& Engine() { return Sound::Engine(); }

// Through the engine's console like every other line, so each carries its frame stamp.
void Log(const std::string& line) { Console::Log(Msg::Prefix + line); }
void LogWarning(const std::string& line) { Console::LogWarning(Msg::Prefix + line); }
void LogError(const std::string& line) { Console::LogError(Msg::Prefix + line); }

// Only the Error level goes to the error log; other levels are written as plain lines.
void OnEngineMessage(Sound::MessageLevel level, const std::string& message) {
    if (level == Sound::MessageLevel::Error) LogError(message);
    else Log(message);
}

// True only in the editor with internet loading off. Bank names are then used exactly as given,
// and the base path comes from the project's resource path instead of the loader's.
bool Editor() { return OS::IsEditor() && !LoadResourceUrlUtils::LoadFromInternet(); }

// Names from scripts become paths below the sound engine's base paths.
bool SafeName(const std::string& name) {
    // An empty name, a leading slash or a backslash anywhere is refused at once, and the loop is
    // then skipped.
    bool safe = !name.empty() && name.front() != '/' && name.find('\\') == std::string::npos;
    for (size_t start = 0; safe;) {
        const size_t slash = name.find('/', start);
        // For "ui/click" the first pass finds the slash at 2, takes "ui" and moves start to 3; the
        // second finds no slash and takes "click". Whole segments are compared, so "ui/../click"
        // is refused while "ui/a..b" passes.
        const std::string segment = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (segment == "..") safe = false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    if (!safe) LogError(Platform::Format(Msg::NameRefused, name));
    return safe;
}

GameObject* Live(const GameObjectHandle& h) { return h.get(); }

// The instance id is first read as an unsigned 32-bit number, so -5 becomes 4294967291 and is not
// sign-extended when the engine's id type is wider.
Sound::GameObjectId IdOf(const GameObject* go) { return AudioEngine::SoundObjectId(go); }

// An emitter that is missing, as before Init or after Release, does not stop the call: the event
// is then posted with the "no object" id.
bool Post(const std::string& name, const GameObjectHandle& emitter) {
    return AudioEngine::PostEvent(name, Live(emitter));
}

// Parenting with false keeps the new object's local transform, so a child emitter sits at the
// parent's origin.
GameObject* MakeEmitter(const char* name, GameObject* parent) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    return go;
}

}  // namespace

// --- settings -------------------------------------------------------------------------------

const std::string& AudioSettings::_basePath() {
    // Worked out once and then reused, so later changes to the resource settings have no effect on
    // the result until ResetForTests empties the cache.
    std::optional<std::string>& cached = BasePathCache();
    if (!cached) {
        if (Editor()) {
            PathSetting& paths = PathSetting::Instance();
            cached = PathTool::Combine(paths.ResPath(), paths.GetPlatformName(Platform::Application::platform()),
                                       "copersistence", "audio");
        } else {
            cached = PathTool::Combine(LoadResourceUrlUtils::GetBasePath(), kAudioFolder);
        }
    }
    return *cached;
}

Sound::InitSettings AudioSettings::InitSettings() {
    Sound::InitSettings s;
    s.maxNumPools = maxNumPools;
    // The pool sizes are configured in units of 1024 and scaled here, so a setting of 16 is passed
    // on as 16384. The cutoff threshold below is handed over unscaled.
    s.defaultPoolSize = defaultPoolSize * 1024;
    s.lowerPoolSize = lowerPoolSize * 1024;
    s.streamingPoolSize = streamingPoolSize * 1024;
    s.preparePoolSize = preparePoolSize * 1024;
    s.memoryCutoffThreshold = memoryCutoffThreshold;
    s.sampleRate = m_SampleRate;
    s.samplesPerFrame = samplesPerFrame;
    s.refillsPerVoice = refillsPerVoice;
    Console::Log(Platform::Format(Msg::AudioSetting, s.sampleRate, s.samplesPerFrame, s.refillsPerVoice));
    return s;
}

Sound::SpatialSettings AudioSettings::SpatialSettings() {
    return Sound::SpatialSettings{spatialPoolSize * 1024, maxSoundPropagationDepth, Sound::kAllDiffractionFlags};
}

Sound::CommSettings AudioSettings::CommSettings() {
    Sound::CommSettings c;
    c.poolSize = commuPoolSize * 1024;
    c.discoveryBroadcastPort = defaultDiscoveryBroadcastPort;
    c.commandPort = 0;
    c.notificationPort = 0;
    c.initSystemLib = true;
    c.appNetworkName = Platform::Application::productName();
    return c;
}

// The next request for the base path works it out afresh.
void AudioSettings::ResetForTests() { BasePathCache().reset(); }

// --- life cycle -----------------------------------------------------------------------------

void AudioEngine::Init() {
    try {
        // Installed before the engine starts, so messages raised during start-up already reach the
        // log.
        Engine().SetMessageHandler(&OnEngineMessage);
        if (Sound::Result r = Engine().Init(AudioSettings::InitSettings()); r != Sound::Result::Success) {
            LogError(Platform::Format(Msg::InitFailed, Sound::ResultName(r)));
            // A failed start ends here, before any emitter is created, so the emitter handles stay
            // null.
            Engine().Term();
            return;
        }
        // Unlike the main start above, a failure here is only a warning, and initialization goes
        // on without returning.
        if (Sound::Result r = Engine().InitSpatial(AudioSettings::SpatialSettings()); r != Sound::Result::Success)
            LogWarning(Platform::Format(Msg::SpatialFailed, Sound::ResultName(r)));

        const std::string& basePath = AudioSettings::_basePath();
        Log(Msg::BasePath + basePath);
        // A refused base path is logged and does not end initialization, since a second path is
        // added below.
        if (Sound::Result r = Engine().SetBasePath(basePath); r != Sound::Result::Success)
            Log(Platform::Format(Msg::SetBasePathFailed, basePath, Sound::ResultName(r)));
        std::string added = PathTool::Combine(LoadResourceUrlUtils::GetBasePath(), kAudioFolder);
        // The engine is given this path with forward slashes only, whatever separators the parts
        // came with.
        std::replace(added.begin(), added.end(), '\\', '/');
        if (Sound::Result r = Engine().AddBasePath(added); r != Sound::Result::Success)
            Log(Platform::Format(Msg::AddBasePathFailed, added, Sound::ResultName(r)));

        Engine().SetCurrentLanguage(AudioSettings::language);
        Engine().InitCallbackQueue(AudioSettings::callbackQueueBytes, true);

        AudioState& s = State();
        // The other three emitters are made children of this root, which lets Release remove all
        // four by destroying the root alone.
        GameObject* root = MakeEmitter("AudioEngine", nullptr);
        s.audioObject = root;
        s.bgmObject = MakeEmitter("AudioBGM", root);
        s.bgvObject = MakeEmitter("AudioBGV", root);
        s.audio2DObject = MakeEmitter("Audio2D", root);
        // Sound objects under their scene objects' names, as the engine's own emitter
        // components would register them.
        for (GameObject* emitter : {root, BGMObject(), BGVObject(), Audio2DObject()}) RegisterSoundObject(emitter);

        Engine().ResetBankLoader();
        Sound::BankId bank = 0;
        // This has to follow the base path calls, because the bank is given by name and not by a
        // full path. Outside the editor the name is first translated like that of any other bank.
        if (Sound::Result r = Engine().LoadBankDirect(GetRealBankName("Init.bnk"), Sound::kDefaultPool, bank);
            r != Sound::Result::Success)
            LogError(std::string(Msg::InitBankFailed) + Sound::ResultName(r));
        Log(Msg::Initialized);
    } catch (const std::exception& e) {
        // Exceptions end here, so a sound failure does not reach the caller. Steps finished before
        // the throw stay in effect.
        Console::LogError(e.what());
    }
}

void AudioEngine::Release() {
    try {
        Engine().StopAll();
        Engine().ClearBanks();
        RenderAudio();
        // Lets pending callbacks finish before the engine goes.
        for (int i = 0; i < kReleasePumps; ++i) {
            // Each of the 500 rounds sleeps at least one millisecond, so Release blocks its caller
            // for half a second or more.
            Engine().PumpCallbacks();
            Sound::Sleep(std::chrono::milliseconds(1));
        }
        Engine().Term();
        // One more pump delivers callbacks still queued after Term; it has to run before the queue
        // itself is closed on the next line.
        Engine().PumpCallbacks();
        Engine().TermCallbackQueue();
        Engine().ResetBankLoader();
        Engine().SetMessageHandler(nullptr);

        AudioState& s = State();
        // The listener was passed in by a caller and is not owned here, so only the handle is
        // dropped and the object lives on.
        s.listenerObject = nullptr;
        // Destroying the root takes the BGM, BGV and 2D emitters with it; their handles are
        // cleared right after.
        if (GameObject* root = Live(s.audioObject)) Platform::Object::DestroyImmediate(root);
        s.audioObject = s.bgmObject = s.bgvObject = s.audio2DObject = nullptr;
        s.pendingUnloads.clear();
        Log(Msg::Terminated);
    } catch (const std::exception& e) {
        Console::LogError(e.what());
    }
}

void AudioEngine::LateUpdate() {
    // Callbacks come first, so a bank that one of them asks to unload is already in the queue
    // taken below and goes in this same pass.
    Engine().PumpCallbacks();
    // The queue is moved out before the loop, so a request arriving while banks are being unloaded
    // lands in a fresh list and waits for the next call, leaving the iteration undisturbed. The
    // clear that follows is needed because a moved-from vector has no guaranteed content.
    std::vector<std::string> unloads = std::move(State().pendingUnloads);
    State().pendingUnloads.clear();
    for (const auto& bank : unloads) Engine().UnloadBank(bank);
    RenderAudio();
}

void AudioEngine::OnFocus(bool focus) {
    // The flag means the reverse of the one in OnPause: gaining focus wakes the engine, whereas a
    // true pause flag suspends it.
    if (focus) Engine().WakeupFromSuspend();
    else Engine().Suspend();
    RenderAudio();
}

void AudioEngine::OnPause(bool pause) {
    if (pause) Engine().Suspend();
    else Engine().WakeupFromSuspend();
    RenderAudio();
}

void AudioEngine::OnEditorPauseStateChanged(bool pause) { OnPause(pause); }

void AudioEngine::Suspend() {
    Engine().Suspend();
    RenderAudio();
}

void AudioEngine::WakeupFromSuspend() {
    Engine().WakeupFromSuspend();
    RenderAudio();
}

void AudioEngine::RenderAudio() { Engine().RenderAudio(); }

// --- banks and packages ---------------------------------------------------------------------

std::string AudioEngine::GetRealBankName(const std::string& logic) {
    if (Editor()) return logic;
    const std::string ext = kBankExtension;
    // "ui" and "ui.bnk" both end up as "ui.bnk" for the lookup, so callers may leave the extension
    // off.
    const bool hasExtension = logic.size() >= ext.size() && logic.compare(logic.size() - ext.size(), ext.size(), ext) == 0;
    const std::string name = hasExtension ? logic : logic + ext;
    MappingItemPtr item = LoadResourceUrlUtils::GetMappingItem(kAudioFolder + name);
    // A bank without a mapping entry keeps the name it was asked for, with or without its
    // extension.
    if (!item) return logic;
    const std::string& mapped = item->LocalPathWithDigest;
    const std::string folder = kAudioFolder;
    // The folder and the extension are dropped; a mapped path of another shape is not cut blind.
    if (mapped.size() < folder.size() + ext.size() || mapped.compare(0, folder.size(), folder) != 0 ||
        mapped.compare(mapped.size() - ext.size(), ext.size(), ext) != 0) {
        LogWarning(Platform::Format(Msg::BankNameUnexpected, mapped, logic));
        return logic;
    }
    // For "copersistence/audio/ui_1a2b.bnk" the folder has 20 characters, the extension 4 and the
    // whole 31, which leaves the 7 characters "ui_1a2b". The length check above keeps this
    // subtraction from going below zero.
    return mapped.substr(folder.size(), mapped.size() - folder.size() - ext.size());
}

void AudioEngine::LoadBank(const std::string& name) {
    const std::string bank = GetRealBankName(name);
    // The check is made on the translated name, because that is the one the engine receives.
    if (!SafeName(bank)) return;
    Engine().LoadBank(bank);
}

void AudioEngine::UnloadBank(const std::string& name) {
    const std::string bank = GetRealBankName(name);
    if (!SafeName(bank)) return;
    // Only queued here; the engine call is made by the next LateUpdate. The name is already
    // translated at this point, so the queue holds real bank names.
    State().pendingUnloads.push_back(bank);
}

void AudioEngine::LoadFilePackage(const std::string& path) {
    AudioState& s = State();
    // An entry in the map means the package is loaded, so a second load of the same path does
    // nothing.
    if (path.empty() || s.packages.count(path)) return;
    if (!SafeName(path)) return;
    Sound::PackageId id = 0;
    Sound::Result r = Engine().LoadFilePackage(path, Sound::kDefaultPool, id);
    // A failed load leaves no entry behind, so the same path can be tried again.
    if (r == Sound::Result::Success) s.packages[path] = id;
    else Console::LogError(Platform::Format(Msg::PackageLoadFailed, path, Sound::ResultName(r)));
}

void AudioEngine::UnloadFilePackage(const std::string& path) {
    AudioState& s = State();
    auto it = s.packages.find(path);
    if (path.empty() || it == s.packages.end()) return;
    Sound::Result r = Engine().UnloadFilePackage(it->second);
    // The entry goes only after the engine has let the package go. After a failure the id is kept
    // and the unload can be repeated.
    if (r == Sound::Result::Success) s.packages.erase(it);
    else Console::LogError(Platform::Format(Msg::PackageUnloadFailed, path, Sound::ResultName(r)));
}

// --- sound objects and listener -------------------------------------------------------------

Sound::GameObjectId AudioEngine::SoundObjectId(const GameObject* go) {
    // Instance ids are unique for the run; 0 is the engine's "no object".
    return go ? static_cast<Sound::GameObjectId>(static_cast<std::uint32_t>(go->GetInstanceID())) : Sound::kNoObject;
}

// The object's current name is passed along with the id; a null object is ignored, as it is when
// unregistering.
void AudioEngine::RegisterSoundObject(GameObject* go) {
    if (go) Engine().RegisterGameObj(IdOf(go), go->name());
}

void AudioEngine::UnregisterSoundObject(GameObject* go) {
    if (go) Engine().UnregisterGameObj(IdOf(go));
}

void AudioEngine::SetDefaultListener(GameObject* go) {
    AudioState& s = State();
    // The old listener is unregistered before the new one is registered. With the order reversed,
    // passing the current listener again would leave it unregistered.
    if (GameObject* old = Live(s.listenerObject)) UnregisterSoundObject(old);
    s.listenerObject = nullptr;
    if (!go) {
        // Passing null leaves the engine with an empty listener list.
        Engine().SetDefaultListeners({});
        return;
    }
    RegisterSoundObject(go);
    s.listenerObject = go;
    Engine().SetDefaultListeners({IdOf(go)});
}

void AudioEngine::UpdateListener(const Vector3& pos, const Vector3& forward, const Vector3& up) {
    AudioState& s = State();
    // Vector equality is the engine's approximate one.
    if (pos == s.listenerPos && forward == s.listenerDir && up == s.listenerUp) return;
    // The pose is stored only when it differs noticeably, so slow drift is measured against the
    // last stored pose and adds up until it is passed on.
    s.listenerPos = pos;
    s.listenerDir = forward;
    s.listenerUp = up;
    if (GameObject* listener = Live(s.listenerObject)) SetSoundObjectPosition(listener, pos, forward, up);
}

void AudioEngine::SetSoundObjectPosition(GameObject* go, const Vector3& pos, const Vector3& forward, const Vector3& up) {
    // A null object is not filtered out here; its position goes to the "no object" id.
    Engine().SetPosition(IdOf(go), pos, forward, up);
}

// --- events and parameters ------------------------------------------------------------------

bool AudioEngine::PostEvent(const std::string& name, GameObject* go) { return Engine().PostEvent(name, IdOf(go)) != 0; }

void AudioEngine::PostTrigger(const std::string& name, GameObject* go) { Engine().PostTrigger(name, IdOf(go)); }

void AudioEngine::SeekOnEvent(const std::string& name, GameObject* go, float percent) {
    Engine().SeekOnEvent(name, IdOf(go), percent);
}

void AudioEngine::StopAll(GameObject* go) { Engine().StopAll(IdOf(go)); }
void AudioEngine::StopAll() { Engine().StopAll(); }

void AudioEngine::SetGlobalRTPCValue(const std::string& name, double value) {
    // The "no object" id is what makes the value global, so SetRTPCValue with a null object makes
    // the same engine call. The double is narrowed to the float the engine takes.
    Engine().SetRTPCValue(name, static_cast<float>(value), Sound::kNoObject);
}

void AudioEngine::SetRTPCValue(const std::string& name, double value, GameObject* go) {
    Engine().SetRTPCValue(name, static_cast<float>(value), IdOf(go));
}

void AudioEngine::ResetRTPCValue(const std::string& name, GameObject* go) { Engine().ResetRTPCValue(name, IdOf(go)); }

void AudioEngine::SetSwitch(const std::string& switchGroup, const std::string& switchState, GameObject* go) {
    Engine().SetSwitch(switchGroup, switchState, IdOf(go));
}

void AudioEngine::SetState(const std::string& stateGroup, const std::string& state) {
    Engine().SetState(stateGroup, state);
}

void AudioEngine::PauseAllExceptUI() { Post("PauseAllExceptUI", State().audioObject); }
void AudioEngine::ResumeAllExceptUI() { Post("ResumeAllExceptUI", State().audioObject); }
void AudioEngine::PlayBGM(const std::string& name) { Post(name, State().bgmObject); }
// The BGM, BGV and 2D stops post the same "StopAll" event name; only the emitter tells them apart.
void AudioEngine::StopBGM() { Post("StopAll", State().bgmObject); }
void AudioEngine::StopFadeOutBGM() { Post("StopFadeOut", State().bgmObject); }
void AudioEngine::PlayBGV(const std::string& name) { Post(name, State().bgvObject); }
void AudioEngine::StopBGV() { Post("StopAll", State().bgvObject); }
void AudioEngine::StopFadeOutBGV() { Post("StopFadeOut", State().bgvObject); }
void AudioEngine::MuteBGV() { Post("BGVMute", State().bgvObject); }
void AudioEngine::UnMuteFadeInBGV() { Post("BGVUnMuteFadeIn", State().bgvObject); }
void AudioEngine::Play2DSound(const std::string& name) { Post(name, State().audio2DObject); }
void AudioEngine::Stop2DSound() { Post("StopAll", State().audio2DObject); }
// Returns whether the engine accepted the event, a result the play and stop calls above discard.
bool AudioEngine::PostEvent2Audio(const std::string& name) { return Post(name, State().audioObject); }

// --- state ----------------------------------------------------------------------------------

GameObject* AudioEngine::AudioObject() { return Live(State().audioObject); }
// Null before Init, after Release and once the scene object has been destroyed, so callers have to
// check; the same holds for the accessors beside it.
GameObject* AudioEngine::BGMObject() { return Live(State().bgmObject); }
GameObject* AudioEngine::BGVObject() { return Live(State().bgvObject); }
GameObject* AudioEngine::Audio2DObject() { return Live(State().audio2DObject); }
GameObject* AudioEngine::ListenerObject() { return Live(State().listenerObject); }
const std::map<std::string, Sound::PackageId>& AudioEngine::Packages() { return State().packages; }

void AudioEngine::ResetForTests() {
    // Replaces the whole state at once: handles, packages and queued unloads are forgotten without
    // destroying an object or calling the engine.
    State() = AudioState();
    AudioSettings::ResetForTests();
}

}  // namespace VantorEngine
