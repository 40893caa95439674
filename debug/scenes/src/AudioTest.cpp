/*
 * Draws a fixed table of buttons on every GUI pass and, for one that reports a click, logs its
 * line before making its sound call.
 */
#include "debug/scenes/AudioTest.h"

#include "SceneMessages.h"
#include "platform/EngineConsole.h"
#include "platform/GUI.h"
#include "presentation/audio/AudioEngine.h"

namespace M = VantorEngine::SceneMessages;
using VantorEngine::AudioEngine;

namespace {

struct AudioButton {
    float y;
    const char* label;
    const char* log;
    void (*calls)();
};

// Each y is a top edge, and OnGUI draws every button 100 pixels high, so the first spans 10 to 110
// and the next starts at 120; a step under 100 would overlap.
const AudioButton kButtons[] = {
    {10, M::LoadBankLabel, M::LoadBankLog,
     [] {
         AudioEngine::LoadBank(M::CommonBank);
         AudioEngine::LoadBank(M::EffectBank);
         AudioEngine::LoadBank(M::Stage0Bank);
     }},
    {120, M::PlayAudioLabel, M::PlayAudioLog, [] { AudioEngine::PlayBGV(M::TestBGV); }},
    {240, M::MuteAudioLabel, M::MuteAudioLog, [] { AudioEngine::MuteBGV(); }},
    {360, M::UnMuteLabel, M::UnMuteLog, [] { AudioEngine::UnMuteFadeInBGV(); }},
    {480, M::PauseGameLabel, M::PauseGameLog, [] { AudioEngine::PauseAllExceptUI(); }},
    {600, M::ResumeGameLabel, M::ResumeGameLog, [] { AudioEngine::ResumeAllExceptUI(); }},
};

}  // namespace

void AudioTest::OnGUI() {
    for (const AudioButton& b : kButtons) {
        if (!Platform::GUI::Button({10, b.y, 100, 100}, b.label)) continue;
        Platform::EngineConsole::Log(b.log);
        b.calls();
    }
}
