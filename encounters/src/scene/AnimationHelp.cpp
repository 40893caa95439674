/*
 * Looks up an animation state by name, giving null for a null animation.
 */
#include "encounters/scene/AnimationHelp.h"

namespace Client {

Platform::AnimationState* AnimationHelp::GetAnimationState(Platform::Animation* anim, const std::string& name) {
    return anim ? anim->State(name) : nullptr;
}

}  // namespace Client
