/*
 * Turns the state of one frame into a line of JSON and appends it to a file. WriteFrame gets the
 * line from FrameLine, whose helpers poll the live managers and scene lists, while interface
 * entries are pushed in beforehand through SetUi. Those entries are static and shared by all
 * traces; the open file and the position reached in the sound log belong to each trace.
 */
#include "presentation/PresentationTrace.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "characters/CharacterModel.h"
#include "encounters/scene/ClusterRhythm.h"
#include "encounters/scene/SceneLight.h"
#include "encounters/scene/SceneObject.h"
#include "encounters/scene/VisualRhythm.h"
#include "engine/Console.h"
#include "platform/Format.h"
#include "platform/RenderSettings.h"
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
#include "presentation/post/Bloom.h"
#include "presentation/post/RadialBlur.h"
#include "presentation/post/TonemappingColorGrading.h"

namespace Client {

namespace {

using nlohmann::json;

json Vec(const Platform::Vector3& v) { return json::array({v.x, v.y, v.z}); }

// Null without a rig. The camera's local position is reported apart from the rig's own position,
// and is null by itself when the rig has no camera.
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
    // Starting from json::array() makes an empty result print as []; a default-made json would
    // print as null.
    json out = json::array();
    for (GfxController* controller : GfxController::LiveControllers())
        for (const auto& [id, list] : controller->Gfxs())
            for (const auto& gfx : list) {
                // Gfxs that are held but not playing are left out. Several playing ones of one
                // template each get an entry, told apart by playId.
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
        // The processor is asked for only after loading, so a gfx that is not loaded yet still
        // appears, with a null position.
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
        // A character without a model gets no entry, but one without a face material or texture
        // gets an entry with a null face.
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

// The full-screen effects the main rig has switched on (bloom, colour grading and radial blur on
// its camera, the engine's fog).
json PostEffects() {
    json out = json::array();
    auto& rig = VantorEngine::CameraManager::Instance().MainCamera;
    Platform::Camera* bound = rig ? rig->GetCamera() : nullptr;
    Platform::GameObject* camera = bound ? bound->gameObject() : nullptr;
    // A missing component and a disabled one both count as off. Fog is an engine setting, so it
    // can be listed even without a rig or camera. The names come out in the fixed order of the
    // checks, whichever effect was switched on first.
    const auto on = [](const Platform::Component* c) { return c && c->enabled(); };
    if (camera && on(camera->GetComponent<VantorEngine::ArtEffect::Bloom>())) out.push_back("bloom");
    if (Platform::RenderSettings::fog()) out.push_back("fog");
    if (camera && on(camera->GetComponent<VantorEngine::ArtEffect::TonemappingColorGrading>())) out.push_back("colorGrading");
    if (camera && on(camera->GetComponent<VantorEngine::ArtEffect::RadialBlur>())) out.push_back("radialBlur");
    return out;
}

// The room's scenery as the objects the scripts made hold it: whether a light map is loaded,
// each rhythm cluster's parts and music time, each beat indicator's range and first right
// pointer, the static nodes batched, the post effects on, the scene objects' playing clips.
json SceneState() {
    bool lightMap = false;
    for (const auto* light : Scene::SceneLight::Live()) lightMap = lightMap || light->IsLoaded();
    json rhythms = json::array();
    // Being in the live list is not enough: a disposed cluster is passed over before its parts and
    // time are read.
    for (const auto* cluster : ClusterRhythm::Live())
        if (!cluster->IsDisposed()) rhythms.push_back({{"parts", cluster->GetCount()}, {"time", cluster->passTime()}});
    json indicators = json::array();
    // The first right pointer is tested because the position is read through it; an indicator
    // without one is left out.
    for (const auto* rhythm : VisualRhythm::Live())
        if (rhythm->IsNotDestroyed() && rhythm->rightPointers()[0])
            indicators.push_back({{"range", rhythm->visualRange()},
                                  {"pointer", rhythm->rightPointers()[0]->GetPosition(Platform::Space::Self).x}});
    // Counts renderers, not node objects: a combined node with three batched renderers adds 3.
    int batched = 0;
    for (Platform::GameObject* nodes : Scene::SceneStaticBatchingTools::Combined())
        for (const auto* renderer : nodes->GetComponentsInChildren<Platform::Renderer>(true))
            batched += renderer->isPartOfStaticBatch() ? 1 : 0;
    // Gets one entry for each playing clip, so an object that plays two at once appears twice.
    json animations = json::array();
    for (const auto* object : SceneObject::Live())
        if (Platform::Animation* animation = object->animation())
            for (const auto& state : animation->states())
                if (animation->IsPlaying(state->name))
                    animations.push_back(
                        {{"object", animation->gameObject()->name()}, {"clip", state->name}, {"time", state->time}});
    // Because each inner pair begins with a string, nlohmann builds an object from the braces; a
    // single pair that did not would turn the whole result into an array.
    return {{"lightMap", lightMap}, {"rhythms", rhythms},     {"indicators", indicators},
            {"batched", batched},   {"post", PostEffects()}, {"animations", animations}};
}

// Kept sorted by name, so a line does not depend on the order the scripts published in.
std::map<std::string, json>& UiEntries() {
    static std::map<std::string, json> entries;
    return entries;
}

// What the scripts' interface shows: each entry as last published.
json Ui() {
    json out = json::object();
    for (const auto& [name, value] : UiEntries()) out[name] = value;
    return out;
}

}  // namespace

void PresentationTrace::SetUi(const std::string& name, json value) {
    // A null value withdraws the entry, so the name disappears from later lines instead of showing
    // as null.
    if (value.is_null()) {
        UiEntries().erase(name);
        return;
    }
    UiEntries()[name] = std::move(value);
}

void PresentationTrace::ResetForTests() { UiEntries().clear(); }

PresentationTrace::PresentationTrace(std::string path, std::string runLine)
    : _path(std::move(path)), _runLine(std::move(runLine)) {}

PresentationTrace::~PresentationTrace() {
    if (_file) std::fclose(_file);
}

// Calling this uses up the sounds: it moves _soundCallsSeen on, so a second call lists only those
// posted since the first.
std::string PresentationTrace::FrameLine() {
    json sounds = json::array();
    const auto& engine = Platform::Sound::HeadlessSoundEngine::Instance();
    const auto& calls = engine.Calls();
    // The number of calls[0] in a running count. With first at 100 and 20 calls held, total is
    // 120; after 110 seen, the loop covers 110 to 119 and reads calls[10] to calls[19]. Had only
    // 90 been seen, it would start at 100, and the ten before that would be missing from the
    // trace.
    const size_t first = engine.CallsBefore();
    const size_t total = first + calls.size();
    // With 500 seen and a total of 3, the loop would stay empty until the count passed 500, so
    // counting starts again from 0.
    if (total < _soundCallsSeen) _soundCallsSeen = 0;  // a new engine
    for (size_t n = std::max(_soundCallsSeen, first); n < total; ++n) {
        const std::string& c = calls[n - first];
        if (c.rfind("PostEvent name=", 0) != 0) continue;
        // The offsets are the lengths of the two markers, 15 and 8. In "PostEvent name=Hit
        // object=Boss id=3" the object marker is at 18, so the event is the 3 characters from 15,
        // "Hit", and the object runs from 26 to the space at 30, "Boss". Without a later space it
        // runs to the end of the text.
        const size_t object = c.find(" object=");
        if (object == std::string::npos) continue;
        const size_t end = c.find(' ', object + 8);
        sounds.push_back({{"event", c.substr(15, object - 15)}, {"object", c.substr(object + 8, end == std::string::npos ? end : end - object - 8)}});
    }
    _soundCallsSeen = total;
    json line = {{"frame", Platform::Time::frameCount()}, {"time", Platform::Time::time()}, {"rig", Rig()},
                 {"timelines", Timelines()}, {"freeStanding", FreeStanding()}, {"sounds", sounds},
                 {"blits", Blits()}, {"characters", Characters()}, {"screenEffects", ScreenEffects()}};
    line["scene"] = SceneState();
    line["ui"] = Ui();
    // Without an indent dump gives a single line and escapes newlines inside strings, so one frame
    // stays one line. Keys come out sorted by name, not in the order set above. A string that is
    // not valid UTF-8 makes it throw.
    return line.dump();
}

void PresentationTrace::WriteFrame() {
    // Built before the file is checked, so the sound position moves on even when nothing can be
    // written.
    const std::string line = FrameLine();
    // _reported stays set after a failed open, so the open is tried once and the error logged
    // once.
    if (!_file && !_reported) {
        // Append mode keeps what earlier runs wrote; the run line, written once on opening, marks
        // where this run starts.
        _file = std::fopen(_path.c_str(), "ab");
        if (!_file) {
            _reported = true;
            VantorEngine::Console::LogError(Platform::Format(PresentationMessages::TraceUnwritable, _path));
        } else if (!_runLine.empty()) {
            std::fprintf(_file, "%s\n", _runLine.c_str());
        }
    }
    if (!_file) return;
    std::fprintf(_file, "%s\n", line.c_str());
    // Flushed at each frame, so the lines already written are not left in the stream's buffer if
    // the process dies.
    std::fflush(_file);
}

}  // namespace Client
