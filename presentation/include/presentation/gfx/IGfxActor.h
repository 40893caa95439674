#pragma once
// What visual effects act on: an actor that plays clips and sounds, flips and tints, and lends
// its bones. Effects may outlive their actor, so whoever keeps one across frames keeps a
// GfxActorRef, which reads as no actor once the actor is gone.
#include <memory>
#include <string>

#include "platform/math/Color.h"

namespace Platform {
class Transform;
}

namespace Client::Character {
class Character;
}

namespace Client {

class IGfxActor {
public:
    IGfxActor() : _liveness(std::make_shared<char>(0)) {}
    // A copy is another actor with its own liveness.
    IGfxActor(const IGfxActor&) : IGfxActor() {}
    IGfxActor& operator=(const IGfxActor&) { return *this; }
    virtual ~IGfxActor() = default;

    // The engine's play modes: 0 stops the clips of the same layer, 4 stops all.
    virtual void PlayAnimation(const std::string& animationName, int playMode, bool force) = 0;
    virtual void AdditiveAnimation(const std::string& animationName, int animationLayer) = 0;
    virtual void PlayBlendAnimation(const std::string& actionName, float targetWeight, float fadeTime) = 0;
    virtual void StopAnimation(const std::string& actionName) = 0;
    virtual void PauseAnimation() = 0;
    virtual void ResumeAnimation() = 0;
    virtual void PlayAudio(const std::string& audioName) = 0;
    // The face's unique id.
    virtual int ChangeFace(int faceID, float lastTime) = 0;
    // 1, or -1 while mirrored.
    virtual int GetFlipValue() = 0;
    // Opaque black means no tint.
    virtual void SetOverlayColor(const Platform::Color& color) = 0;
    // The bone's transform, or null.
    virtual Platform::Transform* GetAttachBone(const std::string& attachBoneName) = 0;
    virtual Character::Character* GetCharacter() = 0;

    std::weak_ptr<const void> Liveness() const { return _liveness; }

private:
    std::shared_ptr<const void> _liveness;
};

// An actor kept across frames.
class GfxActorRef {
public:
    GfxActorRef() = default;
    GfxActorRef(IGfxActor* actor) : _actor(actor) {
        if (actor) _token = actor->Liveness();
    }
    // The actor while it lives, else null.
    IGfxActor* get() const { return _actor && !_token.expired() ? _actor : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

private:
    IGfxActor* _actor = nullptr;
    std::weak_ptr<const void> _token;
};

}  // namespace Client
