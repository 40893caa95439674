#pragma once
// The game's only door to the sound engine: starts and stops it with fixed settings, resolves
// bank names through the resource mapping (bank files carry digests in their names), keeps the
// emitters for music, voice and interface sounds under one root object and one listener, and
// offers one call per kind of sound-engine call. Main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/scene/GameObject.h"
#include "platform/sound/SoundEngine.h"

namespace VantorEngine {

class AudioSettings {
public:
    // Sizes in KB; the sound engine is handed bytes.
    static constexpr std::uint32_t streamingPoolSize = 1024;
    static constexpr std::uint32_t defaultPoolSize = 16384;
    static constexpr std::uint32_t lowerPoolSize = 2048;
    static constexpr std::uint32_t preparePoolSize = 0;
    static constexpr float memoryCutoffThreshold = 0.95f;
    static constexpr std::uint32_t m_SampleRate = 48000;
    static constexpr const char* language = "English(US)";
    static constexpr std::uint32_t spatialPoolSize = 4096;
    static constexpr std::uint32_t commuPoolSize = 256;
    static constexpr std::uint16_t defaultDiscoveryBroadcastPort = 24024;

    static constexpr std::uint32_t maxNumPools = 20;
    static constexpr std::uint32_t samplesPerFrame = 256;
    static constexpr std::uint32_t refillsPerVoice = 3;
    static constexpr std::uint32_t maxSoundPropagationDepth = 8;
    static constexpr std::uint32_t callbackQueueBytes = 4096;

    // The sound files' base path, computed on first use.
    static const std::string& _basePath();
    // The engine settings; building them logs the "AudioSetting: " line.
    static Platform::Sound::InitSettings InitSettings();
    static Platform::Sound::SpatialSettings SpatialSettings();
    // The remote communication link's settings (not started by Init).
    static Platform::Sound::CommSettings CommSettings();

    static void ResetForTests();
};

class AudioEngine {
public:
    static void Init();
    static void Release();
    // Once a frame after the game's late tick: callbacks, queued bank unloads, render.
    static void LateUpdate();
    static void OnFocus(bool focus);
    static void OnPause(bool pause);
    static void OnEditorPauseStateChanged(bool pause);
    static void Suspend();
    static void WakeupFromSuspend();
    static void RenderAudio();

    static std::string GetRealBankName(const std::string& logic);
    static void LoadBank(const std::string& name);
    // Takes effect at the next LateUpdate.
    static void UnloadBank(const std::string& name);
    static void LoadFilePackage(const std::string& path);
    static void UnloadFilePackage(const std::string& path);

    static void RegisterSoundObject(Platform::GameObject* go);
    static void UnregisterSoundObject(Platform::GameObject* go);
    static void SetDefaultListener(Platform::GameObject* go);
    // Sends the pose only when one of the three vectors changed.
    static void UpdateListener(const Platform::Vector3& pos, const Platform::Vector3& forward,
                               const Platform::Vector3& up);
    static void SetSoundObjectPosition(Platform::GameObject* go, const Platform::Vector3& pos,
                                       const Platform::Vector3& forward, const Platform::Vector3& up);

    static bool PostEvent(const std::string& name, Platform::GameObject* go);
    static void PostTrigger(const std::string& name, Platform::GameObject* go);
    static void SeekOnEvent(const std::string& name, Platform::GameObject* go, float percent);
    static void StopAll(Platform::GameObject* go);
    static void StopAll();
    static void SetGlobalRTPCValue(const std::string& name, double value);
    static void SetRTPCValue(const std::string& name, double value, Platform::GameObject* go);
    static void ResetRTPCValue(const std::string& name, Platform::GameObject* go);
    static void SetSwitch(const std::string& switchGroup, const std::string& switchState, Platform::GameObject* go);
    static void SetState(const std::string& stateGroup, const std::string& state);

    static void PauseAllExceptUI();
    static void ResumeAllExceptUI();
    static void PlayBGM(const std::string& name);
    static void StopBGM();
    static void StopFadeOutBGM();
    static void PlayBGV(const std::string& name);
    static void StopBGV();
    static void StopFadeOutBGV();
    static void MuteBGV();
    static void UnMuteFadeInBGV();
    static void Play2DSound(const std::string& name);
    static void Stop2DSound();
    static bool PostEvent2Audio(const std::string& name);

    // The emitters and the listener (null when there is none).
    static Platform::GameObject* AudioObject();
    static Platform::GameObject* BGMObject();
    static Platform::GameObject* BGVObject();
    static Platform::GameObject* Audio2DObject();
    static Platform::GameObject* ListenerObject();
    static const std::map<std::string, Platform::Sound::PackageId>& Packages();
    static Platform::Sound::GameObjectId SoundObjectId(const Platform::GameObject* go);

    static void ResetForTests();
};

}  // namespace VantorEngine
