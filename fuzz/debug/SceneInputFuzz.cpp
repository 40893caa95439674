// Text as a scene's input script. Beyond not crashing: a script that reads is within the frame
// limit, every frame's commands can be looked up, and applying the first frames sets only
// valid keys and mouse buttons.
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "debug/scenes/SceneInput.h"
#include "platform/GUI.h"
#include "platform/Input.h"

using VantorEngine::DevScenes::InputCommand;
using VantorEngine::DevScenes::SceneInputScript;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    SceneInputScript script;
    const std::string error = SceneInputScript::Parse(text, script);
    if (!error.empty()) {
        Fuzz::Check(error.rfind("input line ", 0) == 0, "an error names its line", error);
        Fuzz::Check(script.frames() == 0, "a refused script leaves the target empty");
        return 0;
    }
    Fuzz::Check(script.frames() <= SceneInputScript::MaxFrames, "the script fits the frame limit");
    const size_t shown = script.frames() < 64 ? script.frames() : 64;
    for (size_t i = 0; i < shown; ++i) {
        for (const InputCommand& c : script.Frame(i)) {
            Fuzz::Check(c.button >= 0 && c.button <= 2, "mouse buttons are 0 to 2");
            for (Platform::KeyCode key : c.keys) Fuzz::Check(key != Platform::KeyCode::None, "keys are named keys");
        }
        script.Apply(i);
        Platform::Input::EndFrame();
    }
    Fuzz::Check(script.Frame(script.frames()).empty(), "past the end there is nothing");
    Platform::Input::ResetForTests();
    Platform::GUI::ResetForTests();
    return 0;
}
