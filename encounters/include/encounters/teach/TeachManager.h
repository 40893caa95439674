#pragma once
// The bridge between the tutorial room's tree and the scripts' tutorial views, and the extra
// camera that shows the player and the NPCs alone over everything else.
#include <any>

#include "app/EventSubscriptions.h"
#include "app/lua/ScriptCall.h"
#include "engine/Singleton.h"
#include "platform/scene/GameObject.h"

namespace Client::Teach {

class TeachManager : public VantorEngine::Singleton<TeachManager> {
public:
    void Init() { events_.Subscribe(); }
    void Release() { events_.Unsubscribe(); }

    // Each calls the scripts' function of the same name; nothing when it is missing.
    void ShowMetronomeView();
    void ShowMoveView();
    void ShowRollView();
    void ShowAttackView();
    void ShowSkillView();
    void FadeIn();

    // Replaces any extra camera; when visible, a copy of the main camera drawn after it that
    // sees only the "Player" and "NPC" layers.
    void ShowCharactersAlone(bool visible);
    void DestroyExtraCamera();
    Platform::GameObject* ExtraCamera() const { return _extraCamera.get(); }

private:
    friend class VantorEngine::Singleton<TeachManager>;
    TeachManager();
    void _OnExitRoom(const std::any&) { DestroyExtraCamera(); }

    ScriptCall _showMetronomeView;
    ScriptCall _showMoveView;
    ScriptCall _showRollView;
    ScriptCall _showAttackView;
    ScriptCall _showSkillView;
    ScriptCall _fadeIn;
    Platform::Handle<Platform::GameObject> _extraCamera;
    EventSubscriptions<TeachManager> events_{this, {{EventType::Exit_Room, &TeachManager::_OnExitRoom}}};
};

// The scripts report the tutorial's profession skill here; the tutorial room agent counts it.
class TeachInterface {
public:
    static void OnCastProfessionalSkill();
};

}  // namespace Client::Teach
