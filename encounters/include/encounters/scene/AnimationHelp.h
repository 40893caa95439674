#pragma once
// Lookups on animation components for the scripts and the rhythm decoration.
#include <string>

#include "platform/animation/Animation.h"

namespace Client {

class AnimationHelp {
public:
    // The state of that name on the component; null without a component or such a state.
    static Platform::AnimationState* GetAnimationState(Platform::Animation* anim, const std::string& name);
};

}  // namespace Client
