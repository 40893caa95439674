#pragma once
// What visual effects and faces bind to: an actor that plays clips and sounds, flips and tints,
// and lends its bones.
#include <string>

#include "platform/math/Color.h"

namespace Platform {
class Transform;
}

namespace Client::Character {
class Character;
}

namespace Client {

// What PlayGfx stops before playing.
enum class GfxPlayMode : int { None = 0, StopAll = 1, StopSame = 2 };

class IGfxActor {
public:
    virtual ~IGfxActor() = default;
    virtual void PlayAnimation(const std::string& animationName, int playMode, bool force) = 0;
    virtual void AdditiveAnimation(const std::string& animationName, int animationLayer) = 0;
    virtual void PlayBlendAnimation(const std::string& actionName, float targetWeight, float fadeTime) = 0;
    virtual void StopAnimation(const std::string& actionName) = 0;
    virtual void PauseAnimation() = 0;
    virtual void ResumeAnimation() = 0;
    virtual void PlayAudio(const std::string& audioName) = 0;
    // The face unique id.
    virtual int ChangeFace(int faceID, float lastTime) = 0;
    // 1, or -1 while mirrored.
    virtual int GetFlipValue() = 0;
    virtual void SetOverlayColor(const Platform::Color& color) = 0;
    // The bone's transform, or null.
    virtual Platform::Transform* GetAttachBone(const std::string& name) = 0;
    virtual Character::Character* GetCharacter() = 0;
};

class IFaceActor {
public:
    virtual ~IFaceActor() = default;
    // The face shown when no expression is active.
    virtual int GetDefaultFaceID() = 0;
};

}  // namespace Client
