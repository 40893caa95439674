#pragma once
// An animation state as scripts hold it: a state lives as long as its animation component, so
// the scripts' reference reads as destroyed once the component is gone.
#include "platform/animation/Animation.h"
#include "platform/lua/LuaStack.h"

namespace Platform::Lua {

struct AnimationStateRef {
    Platform::Handle<Platform::Animation> animation;
    Platform::AnimationState* state = nullptr;
};

// The state of that name on the component, or an empty reference (nil for the scripts).
inline AnimationStateRef RefOf(Platform::Animation* animation, Platform::AnimationState* state) {
    return state ? AnimationStateRef{Platform::Handle<Platform::Animation>(animation), state} : AnimationStateRef{};
}

template <>
struct HandleTraits<AnimationStateRef> {
    using Object = Platform::AnimationState;
    static Platform::AnimationState* Resolve(const AnimationStateRef& r) {
        return r.animation.get() ? r.state : nullptr;
    }
};

}  // namespace Platform::Lua
