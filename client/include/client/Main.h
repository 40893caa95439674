#pragma once
// The entry object: the engine drives the whole system through it. It starts the engine layer
// and the developer tools, and forwards every callback to the current application.
#include <memory>
#include <string>

#include "app/IApplication.h"
#include "platform/Behaviour.h"

namespace Client {

class Main : public Platform::Behaviour {
public:
    // The current application; null between a switch to nothing and the next switch.
    static IApplication* _Application;
    // The entry object, set at the end of its creation step.
    static Main* Instance;
    // The run seed, applied to the fight's random sources in the creation step.
    static int RunSeed;

    // Releases the current application, then stores and initialises the new one.
    static void ChangeApplication(IApplication* application);
    // Platform messages from the host application.
    void HandleGameInteraction(const std::string& text);

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override { _Quit(); }
    void OnDestroy() override;

    static void ResetForTests();

private:
    void _Quit();
    std::string receiverName_;
    template <class F>
    void _Guard(F&& step);
};

}  // namespace Client
