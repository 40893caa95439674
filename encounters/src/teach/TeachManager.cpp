/*
 * Opens the tutorial's views by calling script functions, and can put up a second camera that
 * draws only the player and NPC layers. There is at most one such camera, because
 * ShowCharactersAlone removes the old one before it creates another.
 */
#include "encounters/teach/TeachManager.h"

#include "app/EventManager.h"
#include "app/lua/ScriptNames.h"
#include "encounters/EncountersMessages.h"
#include "platform/render/LayerMask.h"
#include "platform/scene/Camera.h"
#include "presentation/camera/CameraManager.h"

namespace Client::Teach {

namespace M = EncountersMessages;
namespace N = ScriptNames;

// Only module and function names are bound here; the scripts are called when a view is shown.
TeachManager::TeachManager()
    : _showMetronomeView(N::TeachManager, N::ShowMetronomeView),
      _showMoveView(N::TeachManager, N::ShowMoveView),
      _showRollView(N::TeachManager, N::ShowRollView),
      _showAttackView(N::TeachManager, N::ShowAttackView),
      _showSkillView(N::TeachManager, N::ShowSkillView),
      _fadeIn(N::TeachManager, N::FadeIn) {}

void TeachManager::ShowMetronomeView() { _showMetronomeView.Call(); }
void TeachManager::ShowMoveView() { _showMoveView.Call(); }
void TeachManager::ShowRollView() { _showRollView.Call(); }
void TeachManager::ShowAttackView() { _showAttackView.Call(); }
void TeachManager::ShowSkillView() { _showSkillView.Call(); }
void TeachManager::FadeIn() { _fadeIn.Call(); }

void TeachManager::ShowCharactersAlone(bool visible) {
    // Runs for both values: false is a plain removal, and a repeated true replaces the camera.
    DestroyExtraCamera();
    if (!visible) return;
    const auto& rig = VantorEngine::CameraManager::Instance().MainCamera;
    Platform::Camera* main = rig ? rig->GetCamera() : nullptr;
    Platform::GameObject* go = Platform::GameObject::Create(M::kExtraCameraName);
    _extraCamera = go;
    // Copies the main camera's settings; without one the new camera keeps its defaults and its own
    // place.
    Platform::Camera* camera = main ? go->AddComponent<Platform::Camera>(*main) : go->AddComponent<Platform::Camera>();
    // The object is no camera the engine names main; only the settings are the main camera's.
    camera->isMainCamera = false;
    if (main) go->transform()->SetPositionAndRotation(main->transform()->position(), main->transform()->rotation());
    // Added to the copied depth, so it draws after the main camera: 0 becomes 2.
    camera->depth += 2;
    camera->cullingMask = Platform::LayerMask::GetMask({M::kPlayerLayer, M::kNpcLayer});
}

void TeachManager::DestroyExtraCamera() {
    // The object may already be gone, in which case only the handle is cleared.
    if (Platform::GameObject* go = _extraCamera.get()) Platform::Object::DestroyImmediate(go);
    _extraCamera.Reset();
}

void TeachInterface::OnCastProfessionalSkill() { EventManager::Trigger(EventType::Teach_CastProfessionalSkill); }

}  // namespace Client::Teach
