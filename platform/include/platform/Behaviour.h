#pragma once
// A script component driven by the frame loop: the engine calls these in its fixed order on
// every behaviour that is enabled and whose object is active in the hierarchy.
#include <string>

#include "platform/scene/GameObject.h"

namespace Platform {

class Behaviour : public Component {
public:

    Behaviour() = default;
    // A copy (a clone's) has not started yet.
    Behaviour(const Behaviour& other) : Component(other), detachedName_(other.detachedName_) {}

    // Once, before the first frame in which the behaviour is live.
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    // The immediate-mode GUI pass (platform/GUI.h), after every late update.
    virtual void OnGUI() {}
    virtual void OnApplicationFocus(bool focus) {}
    virtual void OnApplicationPause(bool pause) {}
    virtual void OnApplicationQuit() {}

    // Name of the scene object the behaviour sits on (the name given beforehand while it
    // sits on none).
    const std::string& objectName() const;
    void SetObjectName(std::string name);

    // Marked objects survive scene loads; the mark goes on the root of the behaviour's object.
    bool dontDestroyOnLoad() const;
    void DontDestroyOnLoad();

    bool started() const { return started_; }

private:
    friend class EngineLoop;
    std::string detachedName_;
    bool detachedDontDestroy_ = false;
    bool started_ = false;
};

}  // namespace Platform
