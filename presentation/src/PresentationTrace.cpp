#include "presentation/PresentationTrace.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "characters/CharacterModel.h"
#include "engine/Console.h"
#include "platform/Format.h"
#include "platform/Time.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/scene/Camera.h"
#include "platform/sound/SoundEngine.h"
#include "presentation/PresentationMessages.h"
#include "presentation/camera/CameraManager.h"
#include "presentation/gfx/GfxController.h"
#include "presentation/gfx/GfxManager.h"
#include "presentation/hud/ScreenEffectManager.h"

namespace Client {

namespace {

using nlohmann::json;

json Vec(const Platform::Vector3& v) { return json::array({v.x, v.y, v.z}); }

json Rig() {
    auto& rig = VantorEngine::CameraManager::Instance().MainCamera;
    if (!rig) return nullptr;
    const Platform::Quaternion q = rig->GetRotation();
    json out = {{"state", rig->CurrentStateType()},
                {"position", Vec(rig->GetPosition())},
                {"rotation", json::array({q.x, q.y, q.z, q.w})},
                {"shake", rig->IsDamping}};
    Platform::Camera* camera = rig->GetCamera();
    out["cameraOffset"] = camera ? Vec(camera->transform()->localPosition()) : json(nullptr);
    return out;
}

json Timelines() {
    json out = json::array();
    for (GfxController* controller : GfxController::LiveControllers())
        for (const auto& [id, list] : controller->Gfxs())
            for (const auto& gfx : list) {
                if (!gfx->IsPlaying()) continue;
                json units = json::array();
                for (const auto& [kind, name] : gfx->PlayingUnits()) units.push_back({{"kind", kind}, {"unit", name}});
                out.push_back({{"template", id}, {"playId", gfx->UniqueID()}, {"clock", gfx->Clock()}, {"units", units}});
            }
    return out;
}

json FreeStanding() {
    json out = json::array();
    for (const auto& gfx : GfxManager::Instance().ActiveGfxs()) {
        json position = nullptr;
        if (gfx->IsLoaded())
            if (Platform::Transform* t = gfx->Processor()->EffectGameObject()->GetTranform()) position = Vec(t->position());
        out.push_back({{"path", gfx->ResourcePath()}, {"position", position}, {"remainingLife", gfx->RemainingLife()}});
    }
    return out;
}

// The image effects the last rendered frame ran, by shader, in order (radial blur, inversion).
json Blits() {
    json out = json::array();
    for (const auto& blit : Platform::Graphics::blitLog()) out.push_back(blit.shader);
    return out;
}

// Each live character's model: its hit stop (the time its effects stay paused) and the face
// texture it shows.
json Characters() {
    json out = json::array();
    for (const auto& character : Character::CharacterManager::Instance().GetAllCharacters().Values()) {
        if (!character || !character->Model) continue;
        auto& model = *character->Model;
        json face = nullptr;
        if (const auto& material = model.faceManager().FaceMaterial())
            if (auto texture = material->mainTexture()) face = texture->name();
        out.push_back({{"id", character->ID}, {"hitStop", model.GfxPauseTime()}, {"face", face}});
    }
    return out;
}

// The full-screen effects on screen: those started since the manager's last tick, then the
// running ones.
json ScreenEffects() {
    json out = json::array();
    const auto& manager = ScreenEffectManager::Instance();
    for (const auto* list : {&manager.NewEffects(), &manager.Effects()})
        for (const auto& effect : *list)
            if (effect) out.push_back(effect->ResoucePath());
    return out;
}

}  // namespace

PresentationTrace::PresentationTrace(std::string path) : _path(std::move(path)) {}

PresentationTrace::~PresentationTrace() {
    if (_file) std::fclose(_file);
}

std::string PresentationTrace::FrameLine() {
    json sounds = json::array();
    const auto& engine = Platform::Sound::HeadlessSoundEngine::Instance();
    const auto& calls = engine.Calls();
    const size_t first = engine.CallsBefore();
    const size_t total = first + calls.size();
    if (total < _soundCallsSeen) _soundCallsSeen = 0;  // a new engine
    for (size_t n = std::max(_soundCallsSeen, first); n < total; ++n) {
        const std::string& c = calls[n - first];
        if (c.rfind("PostEvent name=", 0) != 0) continue;
        const size_t object = c.find(" object=");
        if (object == std::string::npos) continue;
        const size_t end = c.find(' ', object + 8);
        sounds.push_back({{"event", c.substr(15, object - 15)}, {"object", c.substr(object + 8, end == std::string::npos ? end : end - object - 8)}});
    }
    _soundCallsSeen = total;
    json line = {{"frame", Platform::Time::frameCount()}, {"time", Platform::Time::time()}, {"rig", Rig()},
                 {"timelines", Timelines()}, {"freeStanding", FreeStanding()}, {"sounds", sounds},
                 {"blits", Blits()}, {"characters", Characters()}, {"screenEffects", ScreenEffects()}};
    return line.dump();
}

void PresentationTrace::WriteFrame() {
    const std::string line = FrameLine();
    if (!_file && !_reported) {
        _file = std::fopen(_path.c_str(), "ab");
        if (!_file) {
            _reported = true;
            VantorEngine::Console::LogError(Platform::Format(PresentationMessages::TraceUnwritable, _path));
        }
    }
    if (!_file) return;
    std::fprintf(_file, "%s\n", line.c_str());
    std::fflush(_file);
}

}  // namespace Client
