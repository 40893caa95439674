#pragma once
// The runner's --scene: a developer scene instead of the entry object, driven by its input
// script, for a bounded number of frames.
#include <string>

#include "run/RunOptions.h"

namespace Run {

struct SceneOutcome {
    RunStatus status = RunStatus::GameRan;
    int frames = 0;
    std::string text;  // how the run ended, for the end line
};

SceneOutcome RunScene(const RunOptions& options);

}  // namespace Run
