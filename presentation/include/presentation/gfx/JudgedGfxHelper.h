#pragma once
// The effect of a beat judgement: the scripts register one effect path per judgement kind and
// ask for the effect of a kind at a world position whenever they judge a hit.
#include <string>
#include <vector>

#include "platform/Math.h"

namespace Client {

class JudgedGfxHelper {
public:
    // Kinds 1 to 32; others are ignored.
    static void RegigeterJudgeGfx(int judgeType, const std::string& path);
    static void PlayJudgeGfx(int judgeType, float time, const Platform::Vector3& position);
    static void _Resize(int capacity);
    static const std::vector<std::string>& JudgeGfxs();
    static void ResetForTests();
};

}  // namespace Client
