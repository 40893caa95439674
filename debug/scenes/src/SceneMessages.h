#pragma once
// The developer scenes' own texts: log lines, labels, bank, event and path names.
namespace VantorEngine::SceneMessages {

// Sound test buttons.
inline constexpr const char* LoadBankLabel = "LoadBank";
inline constexpr const char* LoadBankLog = "Load SoundBank";
inline constexpr const char* PlayAudioLabel = "PlayAudio";
inline constexpr const char* PlayAudioLog = "Play Audio";
inline constexpr const char* MuteAudioLabel = "MuteAudio";
inline constexpr const char* MuteAudioLog = "Mute Audio";
inline constexpr const char* UnMuteLabel = "UnMuteFadeInBGV";
inline constexpr const char* UnMuteLog = "UnMuteFadeInBGV Audio";
inline constexpr const char* PauseGameLabel = "PauseGame";
inline constexpr const char* PauseGameLog = "PauseGame";
inline constexpr const char* ResumeGameLabel = "ResumeGame";
inline constexpr const char* ResumeGameLog = "ResumeGame";
inline constexpr const char* CommonBank = "Common";
inline constexpr const char* EffectBank = "Effect";
inline constexpr const char* Stage0Bank = "Stage0";
inline constexpr const char* TestBGV = "beats_0_2_125_16";

// Character test label.
inline constexpr const char* Player1Hp = "player 1 hp : ";
inline constexpr const char* Player2Hp = "player 2 hp : ";
inline constexpr const char* MpPart = " mp : ";
inline constexpr const char* AttackMinPart = " attack min: ";
inline constexpr const char* AttackMaxPart = " attack max: ";

// Follow camera.
inline constexpr const char* InputX = "Input X";

// Effect preview.
inline constexpr const char* DefaultModelPath = "prefab/character/hero_dj.ab";
inline constexpr const char* DefaultActionName = "idle";
inline constexpr const char* RootBone = "hh_root";
inline constexpr const char* OverlayColor = "_OverlayColor";
inline constexpr const char* PreviewGfxPath = "prefab/gfx/dj_hero_rabbit/dj_attack_middle_01.ab";
inline constexpr const char* PreviewGfxSound = "SFX_Attack_Fist1";
inline constexpr const char* PreviewGfxAction = "attack_01";
inline constexpr const char* ZoomLog = "Zoom";
inline constexpr const char* ZoomExitLog = "ZoomExit";
inline constexpr const char* ModelLoadFailed = "[GfxCharater] model not loaded, the current one stays: {0}";

}  // namespace VantorEngine::SceneMessages
