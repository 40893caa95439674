#pragma once
// The countdown behind every duration of the game. Owners add the frame delta and ask whether
// the time is up; an infinite total never ends. A default-made timer (0 of 0) counts as ended.
#include <algorithm>
#include <cmath>
#include <limits>

namespace VantorEngine {

class Timer {
public:
    Timer() = default;
    // 0 or less makes an endless timer.
    explicit Timer(float total) : Total_(total > 0 ? total : Infinity()) {}

    float Total() const { return Total_; }
    float Current() const { return Current_; }

    // Below 0: endless; 0 stays 0, a timer that is exceeded at once.
    void Redefine(float total) {
        Total_ = total < 0 ? Infinity() : total;
        Current_ = 0;
    }
    void Reset() { Current_ = 0; }
    void Exceed() { Current_ = Total_; }

    // Never counts past the total; a delta of 0 or less changes nothing.
    bool Increase(float delta) {
        if (delta > 0) {
            if (Current_ < Total_ - delta) {
                Current_ += delta;
            } else {
                Current_ = Total_;
            }
        }
        return IsExceed();
    }

    bool IsExceed() const { return std::isfinite(Total_) && Current_ >= Total_; }
    bool IsNotExceed() const { return !std::isfinite(Total_) || Current_ < Total_; }
    float Remain() const { return Total_ - Current_; }
    float CurrentNormalized() const { return IsPositiveFinity() ? std::min(Total_, Current_) / Total_ : 1.0f; }
    bool IsPositiveFinity() const { return Total_ > 0 && Total_ < Infinity(); }

private:
    static constexpr float Infinity() { return std::numeric_limits<float>::infinity(); }

    float Total_ = 0;
    float Current_ = 0;
};

}  // namespace VantorEngine
