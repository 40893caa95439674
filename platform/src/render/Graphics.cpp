/*
 * Logs blits as data and runs the cameras' render hooks and image effects. RenderCameras clears
 * the log, sorts the active cameras by depth and passes each to RenderOne, which calls the
 * pre-render hooks and then chains the image effects through temporary textures. A Blit call
 * copies the texture descriptions, property values and keywords into its record, so later changes
 * to the material do not alter it. The log and the in-frame flag sit in one shared State, and
 * blitLog hands out a reference to that log, whose entries last until the next clear.
 */
#include "platform/render/Graphics.h"

#include <algorithm>
#include <exception>

#include "../Guarded.h"
#include "platform/Screen.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace Platform {

namespace {

struct State {
    std::vector<BlitRecord> log;
    bool inFrame = false;
};

State& S() {
    // Allocated once and never deleted, so it remains usable while other static objects are
    // destroyed at exit.
    static auto* state = new State();
    return *state;
}

BlitTexture Describe(const RenderTexture* t) {
    // A null render texture stands for the screen, so the screen's current size is recorded.
    if (!t) return {"", Screen::width(), Screen::height(), true};
    return {t->name, t->width(), t->height(), false};
}

BlitTexture Describe(const Texture2D* t) {
    // Null does not mean the screen here, unlike in the overload above.
    if (!t) return {};
    return {t->name(), t->width, t->height, false};
}

void Record(BlitTexture source, const RenderTexture* destination, const Material* material, int pass) {
    BlitRecord r;
    r.source = std::move(source);
    r.destination = Describe(destination);
    r.pass = pass;
    if (material) {
        // The name of the attached shader wins; shaderName serves materials that have no shader
        // object.
        r.shader = material->shader ? material->shader->name() : material->shaderName;
        for (const MaterialProperty& p : material->properties()) {
            switch (p.type) {
                case ShaderPropertyType::Float:
                case ShaderPropertyType::Range: r.floats.emplace_back(p.name, p.floatValue); break;
                // Integers share the float list, so BlitRecord::Float finds them as well. Values
                // beyond 16777216 may be rounded.
                case ShaderPropertyType::Int: r.floats.emplace_back(p.name, static_cast<float>(p.intValue)); break;
                case ShaderPropertyType::Color: {
                    const Color& c = p.colorValue;
                    r.vectors.emplace_back(p.name, Vector4(c.r, c.g, c.b, c.a));
                    break;
                }
                case ShaderPropertyType::Vector: r.vectors.emplace_back(p.name, p.vectorValue); break;
                case ShaderPropertyType::Texture: {
                    // Describe would report a null render texture as the screen, so it is called
                    // for one only when it exists.
                    BlitTexture t = p.renderTexture ? Describe(p.renderTexture.get()) : Describe(p.texture.get());
                    // With no texture object behind the property, its reference string is the only
                    // thing left to identify it by.
                    if (!p.renderTexture && !p.texture) t.name = p.textureReference;
                    r.textures.emplace_back(p.name, std::move(t));
                    break;
                }
            }
        }
        r.keywords = material->shaderKeywords();
    }
    S().log.push_back(std::move(r));
}

using detail::Guarded;

void RenderOne(Camera& camera) {
    GameObject* go = camera.gameObject();
    if (!go) return;
    // Hooks may add components; the ones present when the render began take part.
    const std::vector<Component*> components = go->components();
    for (Component* c : components) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* hooks = dynamic_cast<CameraHooks*>(c)) Guarded([&] { hooks->OnPreRender(); });
    }
    // Collected after the hooks have run, so an effect that OnPreRender switched on or off is
    // judged by its new state.
    std::vector<ImageEffect*> effects;
    for (Component* c : components) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* effect = dynamic_cast<ImageEffect*>(c)) effects.push_back(effect);
    }
    if (effects.empty()) return;
    const int width = camera.pixelWidth();
    const int height = camera.pixelHeight();
    std::shared_ptr<RenderTexture> source = RenderTexture::GetTemporary(width, height, 24);
    // Each effect reads what the one before it wrote, and the last writes to the camera's target.
    // With two effects, the first goes from source to a temporary and the second from that
    // temporary to the target.
    for (size_t i = 0; i < effects.size(); ++i) {
        std::shared_ptr<RenderTexture> destination =
            i + 1 == effects.size() ? camera.targetTexture : RenderTexture::GetTemporary(width, height, 0);
        Guarded([&] { effects[i]->OnRenderImage(source, destination); });
        // The input goes back to the pool only after the effect has returned. The final
        // destination is never released here, because the loop ends once it has become source.
        RenderTexture::ReleaseTemporary(source);
        source = std::move(destination);
    }
}

const BlitTexture* FindTexture(const std::vector<std::pair<std::string, BlitTexture>>& list, const std::string& name) {
    for (const auto& [n, t] : list)
        if (n == name) return &t;
    return nullptr;
}

}  // namespace

// The pointer leads into this record's own list, so it must not outlive the record or a change to
// the list. Null means the name was not recorded.
const float* BlitRecord::Float(const std::string& name) const {
    for (const auto& [n, v] : floats)
        if (n == name) return &v;
    return nullptr;
}

const Vector4* BlitRecord::Vector(const std::string& name) const {
    for (const auto& [n, v] : vectors)
        if (n == name) return &v;
    return nullptr;
}

const BlitTexture* BlitRecord::Texture(const std::string& name) const { return FindTexture(textures, name); }

bool BlitRecord::HasKeyword(const std::string& keyword) const {
    return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

void Graphics::Blit(const std::shared_ptr<RenderTexture>& source, const std::shared_ptr<RenderTexture>& destination,
                    const Material* material, int pass) {
    Record(Describe(source.get()), destination.get(), material, pass);
}

void Graphics::Blit(const std::shared_ptr<Texture2D>& source, const std::shared_ptr<RenderTexture>& destination,
                    const Material* material, int pass) {
    Record(Describe(source.get()), destination.get(), material, pass);
}

const std::vector<BlitRecord>& Graphics::blitLog() { return S().log; }

void Graphics::RenderCameras() {
    State& s = S();
    s.log.clear();
    RenderTexture::TrimTemporaries();
    // Handles are kept because hooks run between cameras and one of these may be gone by its turn;
    // the loop below checks for null.
    std::vector<Handle<Camera>> cameras;
    for (Transform* root : Scene::roots())
        for (Camera* c : root->gameObject()->GetComponentsInChildren<Camera>())
            if (c->isActiveAndEnabled()) cameras.emplace_back(c);
    // Lower depth renders first, and cameras of equal depth keep their hierarchy order.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Handle<Camera>& a, const Handle<Camera>& b) { return a->depth < b->depth; });
    s.inFrame = true;
    for (const Handle<Camera>& h : cameras) {
        // A hook of an earlier camera may have switched this one off.
        if (Camera* c = h.get(); c && c->isActiveAndEnabled()) RenderOne(*c);
    }
    s.inFrame = false;
}

void Graphics::Render(Camera& camera) {
    // A direct call starts a new log, but a call made from a hook during RenderCameras adds to the
    // log of the running frame.
    if (!S().inFrame) S().log.clear();
    RenderOne(camera);
}

void Graphics::ResetForTests() {
    S() = State();
    RenderTexture::ResetTemporariesForTests();
}

}  // namespace Platform
