/*
 * Holds the audio log texts as compile-time constants shared by every includer; numbered marks
 * such as {0} are filled by position, so argument order matters.
 */
#pragma once
// The audio facade's texts. Lines called prefixed begin with Prefix.
namespace VantorEngine::AudioMessages {

// The trailing space is part of the text, so a message joined to it needs no separator.
inline constexpr const char* Prefix = "SoundEngine: ";

inline constexpr const char* InitFailed = "Failed to initialize the sound engine. Abort. Reason={0}";
inline constexpr const char* SpatialFailed = "Failed to initialize spatial audio. Reason={0}";
inline constexpr const char* BasePath = "basePath=";
inline constexpr const char* SetBasePathFailed = "Failed to SetBasePath: {0} with result: {1}";
inline constexpr const char* AddBasePathFailed = "Failed to AddBasePath: {0} with result: {1}";
// Has no numbered mark, unlike its neighbours, so the result must be appended after the trailing
// space.
inline constexpr const char* InitBankFailed = "Failed load Init.bnk with result: ";
inline constexpr const char* Initialized = "Sound engine initialized successfully.";
inline constexpr const char* Terminated = "Sound engine terminated successfully.";
inline constexpr const char* AudioSetting = "AudioSetting: sampleRate={0} samplesPerFrame={1} refillsPerVoice={2}";
inline constexpr const char* PackageLoadFailed = "Package: {0} failed to load with result: {1}";
inline constexpr const char* PackageUnloadFailed = "Package: {0} failed to unload with result: {1}";
// {1} occurs twice, so one argument fills both places.
inline constexpr const char* BankNameUnexpected =
    "GetRealBankName: the mapped path {0} of {1} is no bank under copersistence/audio/; {1} is used as it is";
// The escaped '\\' prints as a single backslash.
inline constexpr const char* NameRefused =
    "Refused the sound file name {0}: only relative names without '..' segments or '\\' are taken";

}  // namespace VantorEngine::AudioMessages
