/*
 * Runs one developer scene through the frame loop and returns its status, text and frame count.
 * The input script and the random seeds are set before the scene is built; each frame then applies
 * input, runs the loop and writes the trace. Failures before the first frame return at once, while
 * a run that got that far goes on to shutdown and release.
 */
#include "run/RunScene.h"

#include <exception>
#include <memory>

#include "characters/CombatRandom.h"
#include "debug/scenes/DevScenes.h"
#include "debug/scenes/SceneInput.h"
#include "engine/Console.h"
#include "engine/VantorLogger.h"
#include "engine/VantorMain.h"
#include "platform/Application.h"
#include "platform/EngineLoop.h"
#include "platform/Exception.h"
#include "platform/Random.h"
#include "presentation/PresentationTrace.h"

namespace Run {

using VantorEngine::Console;

SceneOutcome RunScene(const RunOptions& options) {
    SceneOutcome out;
    VantorEngine::DevScenes::SceneInputScript script;
    if (!options.input.empty()) {
        if (std::string e = VantorEngine::DevScenes::SceneInputScript::Load(options.input, script); !e.empty()) {
            out.status = RunStatus::Usage;
            out.text = e;
            return out;
        }
    }
    Platform::EngineConsole::SetEcho(!options.quiet);
    Client::CombatRandom::Seed(options.seed);
    // Seeded before the scene is built, so draws made while building repeat as well.
    Platform::Random::InitState(options.seed);
    Platform::EngineLoop loop(RunLoopOptions(options));
    try {
        VantorEngine::DevScenes::PrepareEngine();
        Console::Log("[run] scene " + options.scene + ", options: " + ShowOptions(options));
        if (std::string e = VantorEngine::DevScenes::Build(options.scene); !e.empty()) {
            out.status = RunStatus::Usage;
            out.text = e;
            return out;
        }
    } catch (const std::exception& e) {
        out.status = RunStatus::NeverStarted;
        out.text = "the scene could not be made: " + Platform::ExceptionMessage(e);
        return out;
    }

    std::unique_ptr<Client::PresentationTrace> trace;
    if (!options.presentationTrace.empty()) trace = std::make_unique<Client::PresentationTrace>(options.presentationTrace);
    for (; out.frames < options.frames && !Platform::Application::quitRequested(); ++out.frames) {
        script.Apply(static_cast<size_t>(out.frames));
        loop.RunFrame();
        if (trace) trace->WriteFrame();
        // The scenes tick the engine layer without its log step.
        VantorEngine::VantorLogger::Update();
    }
    // Compared before subtracting, as the sizes are unsigned: 10 script frames after a run of 7
    // leave 3.
    if (script.frames() > static_cast<size_t>(out.frames)) {
        Console::LogWarning("[run] the input script had " + std::to_string(script.frames() - out.frames) +
                            " frames left when the run ended");
    }
    out.text = "the scene " + options.scene + " ran";
    try {
        loop.Shutdown();
    } catch (const std::exception& e) {
        // The failure is added to the text and Release below still runs.
        out.status = RunStatus::ShutdownFailed;
        out.text += ", the shutdown failed: " + Platform::ExceptionMessage(e);
    }
    VantorEngine::VantorMain::Instance().Release();
    return out;
}

}  // namespace Run
