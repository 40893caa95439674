#pragma once
// Engine frames of one length, from a loop made on first need and kept until Stop (a loop's end
// takes the scene with it). Game time passes only through them.
#include <memory>

#include "platform/EngineLoop.h"

namespace StageTest {

struct EngineFrames {
    explicit EngineFrames(float delta) : delta(delta) {}
    void Run(int n) {
        if (!loop) {
            Platform::EngineLoopOptions o;
            o.frameDelta = delta;
            loop = std::make_unique<Platform::EngineLoop>(o);
        }
        for (int i = 0; i < n; ++i) loop->RunFrame();
    }
    void Stop() { loop.reset(); }
    float delta;
    std::unique_ptr<Platform::EngineLoop> loop;
};

}  // namespace StageTest
