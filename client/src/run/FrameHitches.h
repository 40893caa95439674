#pragma once
// Test support: a deterministic schedule of long frames for the simulated clock, so that runs
// show what a stalled device does to every per-frame loop. In each block of FramesPerHitch
// frames one frame, at a place drawn from the seed, is long: HitchSeconds, or the longest frame
// the engine allows (its maximum delta at that moment); every other frame is 1/60 s.
#include <cstdint>
#include <functional>

namespace Run {

struct FrameHitches {
    static constexpr int FramesPerHitch = 60;
    static constexpr double HitchSeconds = 0.25;
    static constexpr double FrameSeconds = 1.0 / 60.0;

    // Whether frame `frame` (from 1) of the schedule of `seed` is long, and if so whether it is
    // the longest frame rather than a hitch of HitchSeconds.
    static bool IsHitch(std::uint32_t seed, int frame, bool* longest = nullptr);
    // The simulated clock's frame lengths for the schedule of `seed`.
    static std::function<double(int frame)> Schedule(std::uint32_t seed);
};

}  // namespace Run
