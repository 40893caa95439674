#pragma once
// A script component driven by the frame loop: the engine calls these in its fixed order.
#include <string>

namespace Platform {

class Behaviour {
public:
    virtual ~Behaviour() = default;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnApplicationFocus(bool focus) {}
    virtual void OnApplicationPause(bool pause) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

    // Name of the scene object the behaviour sits on.
    const std::string& objectName() const { return objectName_; }
    void SetObjectName(std::string name) { objectName_ = std::move(name); }

    // Marked objects survive scene loads.
    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }
    void DontDestroyOnLoad() { dontDestroyOnLoad_ = true; }

private:
    std::string objectName_;
    bool dontDestroyOnLoad_ = false;
};

}  // namespace Platform
