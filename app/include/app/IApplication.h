#pragma once
// One application that the entry object drives: the launcher first, then the game.
namespace Client {

class IApplication {
public:
    virtual ~IApplication() = default;
    virtual bool IsInited() const = 0;
    virtual void Init() = 0;
    virtual void Release() = 0;
    virtual void Tick(float deltaTime) = 0;
    virtual void LateTick(float deltaTime) = 0;
    virtual void FixedTick(float deltaTime) = 0;
    virtual void OnApplicationFocus(bool focus) = 0;
    virtual void OnApplicationPause(bool pause) = 0;
};

}  // namespace Client
