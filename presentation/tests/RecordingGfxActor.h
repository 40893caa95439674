/*
 * Turns the calls an effect makes on its actor into lines of text in `calls`, so a test can
 * compare names, arguments and order as plain strings. The requests return at once and play
 * nothing. GetAttachBone is logged as well as answered, while GetFlipValue and GetCharacter answer
 * from public fields without leaving a line. A test fills those fields and the bone map before it
 * runs the effect.
 */
#pragma once
// An effect actor for tests: bones by name, a settable flip, the last overlay colour and every
// call in order.
#include <map>
#include <string>
#include <vector>

#include "platform/Format.h"
#include "platform/scene/GameObject.h"
#include "presentation/gfx/IGfxActor.h"

namespace GfxTestSupport {

class RecordingGfxActor final : public Client::IGfxActor {
public:
    int flip = 1;
    Platform::Color overlay{0, 0, 0, 1};
    // Handles rather than plain pointers, since the scene owns the bones and a test may destroy
    // one while it is still listed here.
    std::map<std::string, Platform::TransformHandle> bones;
    std::vector<std::string> calls;
    Client::Character::Character* character = nullptr;

    // A bone made as a root scene object at `position`.
    Platform::Transform* AddBone(const std::string& name, Platform::Vector3 position = {}) {
        Platform::GameObject* bone = Platform::GameObject::Create(name);
        bone->transform()->SetPosition(position);
        // A second bone of the same name replaces the first in the map; the first object stays in
        // the scene.
        bones[name] = bone->transform();
        return bone->transform();
    }

    void PlayAnimation(const std::string& name, int playMode, bool force) override {
        calls.push_back(Platform::Format("PlayAnimation {0} {1} {2}", name, playMode, force));
    }
    void AdditiveAnimation(const std::string& name, int layer) override {
        calls.push_back(Platform::Format("AdditiveAnimation {0} {1}", name, layer));
    }
    void PlayBlendAnimation(const std::string& name, float weight, float fadeTime) override {
        calls.push_back(Platform::Format("PlayBlendAnimation {0} {1} {2}", name, weight, fadeTime));
    }
    void StopAnimation(const std::string& name) override { calls.push_back("StopAnimation " + name); }
    void PauseAnimation() override { calls.push_back("PauseAnimation"); }
    void ResumeAnimation() override { calls.push_back("ResumeAnimation"); }
    void PlayAudio(const std::string& name) override { calls.push_back("PlayAudio " + name); }
    // Answers with the face asked for, so a caller sees its request as granted.
    int ChangeFace(int faceID, float lastTime) override {
        calls.push_back(Platform::Format("ChangeFace {0} {1}", faceID, lastTime));
        return faceID;
    }
    int GetFlipValue() override { return flip; }
    void SetOverlayColor(const Platform::Color& color) override {
        overlay = color;
        calls.push_back(Platform::Format("SetOverlayColor {0} {1} {2} {3}", color.r, color.g, color.b, color.a));
    }
    Platform::Transform* GetAttachBone(const std::string& name) override {
        // Logged before the lookup, so a request for a missing bone, which gets null, shows in
        // `calls` too.
        calls.push_back("GetAttachBone " + name);
        auto it = bones.find(name);
        return it == bones.end() ? nullptr : it->second.get();
    }
    Client::Character::Character* GetCharacter() override { return character; }
};

}  // namespace GfxTestSupport
