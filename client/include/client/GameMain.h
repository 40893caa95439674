#pragma once
// The development entry object: runs the game directly, without the launcher, the developer
// tools or a frame guard. Every data and resource file must already be in place.
#include "platform/Behaviour.h"

namespace Client {

class GameMain : public Platform::Behaviour {
public:
    static GameMain* Instance;
    bool IsStageTest = false;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;
    void OnDrawGizmos();
};

}  // namespace Client
