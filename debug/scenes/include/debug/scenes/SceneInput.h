#pragma once
// The input of a developer scene run without devices: a script with one line per frame, read
// from a file by the runner's --input. Each line holds commands separated by ";"; "#" starts a
// comment; a blank line is a frame without new input.
//
//   press K...       keys go down and stay held      release K...   keys go up
//   tap K...         keys go down for this frame only (released before the next)
//   mouse B down|up|tap   mouse button 0 (left), 1 (right) or 2 (middle)
//   pointer X Y      the mouse position in screen pixels (from the bottom-left)
//   axis NAME V      an input axis ("axis Mouse X 0.5"); it keeps its value until set again
//   click X Y        a click for the GUI pass, in GUI pixels (from the top-left)
//   type TEXT        the focused input field's text becomes TEXT
//   wait N           N frames without new input (this line only)
//
// Keys are named as the engine names them (A, Alpha1, UpArrow, Space, F1, LeftShift ...),
// in any letter case.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/math/Vector2.h"

namespace VantorEngine::DevScenes {

struct InputCommand {
    enum class Kind { Press, Release, Tap, MouseDown, MouseUp, MouseTap, Pointer, Axis, Click, Type };
    Kind kind = Kind::Press;
    std::vector<Platform::KeyCode> keys;
    int button = 0;
    Platform::Vector2 point;
    std::string text;  // the axis name, or the typed text
    float value = 0;
};

class SceneInputScript {
public:
    // The longest script a run takes, in frames.
    static constexpr size_t MaxFrames = 100000000;

    // An error text naming the line, empty when read.
    static std::string Parse(const std::string& text, SceneInputScript& out);
    static std::string Load(const std::string& file, SceneInputScript& out);

    size_t frames() const { return total_; }
    // The commands of frame `index`; none past the end and on waiting frames.
    const std::vector<InputCommand>& Frame(size_t index) const;

    // Sets the engine input for frame `index` (0-based), before that frame runs: what the
    // previous frame tapped goes up first. Past the script's end only the taps are released.
    void Apply(size_t index);

    // The engine's key of a name (any letter case), or KeyCode::None.
    static Platform::KeyCode KeyByName(const std::string& name);

private:
    // A line's commands, or a wait of `frames` frames without any.
    struct Line {
        size_t first = 0;  // its first frame
        size_t frames = 1;
        std::vector<InputCommand> commands;
    };
    std::vector<Line> lines_;
    size_t total_ = 0;
    std::vector<Platform::KeyCode> tappedKeys_;
    std::vector<int> tappedButtons_;
};

}  // namespace VantorEngine::DevScenes
