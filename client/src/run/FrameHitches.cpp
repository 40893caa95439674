/*
 * Works out from seed and frame number alone which simulated frames run long, with IsHitch
 * deciding and Schedule turning that into seconds.
 */
#include "run/FrameHitches.h"

#include "platform/Random.h"
#include "platform/Time.h"

namespace Run {

bool FrameHitches::IsHitch(std::uint32_t seed, int frame, bool* longest) {
    if (frame < 1) return false;
    // Frames count from 1: frames 1 to 60 give block 0, frame 61 gives block 1.
    const int block = (frame - 1) / FramesPerHitch;
    // Each block draws from its own stream, so a frame's length needs no earlier frame.
    Platform::RandomSource draw((static_cast<std::uint64_t>(seed) << 32) | static_cast<std::uint32_t>(block));
    // Place first, then length: swapping the draws changes every seed's schedule.
    const int at = draw.Next(FramesPerHitch);
    const bool isLongest = draw.Next(2) == 1;
    if ((frame - 1) % FramesPerHitch != at) return false;
    if (longest) *longest = isLongest;
    return true;
}

std::function<double(int frame)> FrameHitches::Schedule(std::uint32_t seed) {
    return [seed](int frame) {
        bool longest = false;
        if (!IsHitch(seed, frame, &longest)) return FrameSeconds;
        return longest ? static_cast<double>(Platform::Time::maximumDeltaTime()) : HitchSeconds;
    };
}

}  // namespace Run
