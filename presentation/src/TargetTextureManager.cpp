/*
 * Lends out render textures and cameras and takes them back for reuse. Both kinds move between a
 * list of lent objects and a list of idle ones: a create call looks in the idle list before it
 * makes anything new, and a destroy call parks the object there instead of freeing it. ClearCache
 * frees the idle objects only, while Release first moves the lent ones over and so frees both.
 */
#include "presentation/TargetTextureManager.h"

#include <algorithm>

#include "platform/Exception.h"
#include "platform/render/LayerMask.h"
#include "platform/scene/GameObject.h"
#include "presentation/PresentationMessages.h"

namespace VantorEngine {

namespace M = Client::PresentationMessages;
using Platform::Camera;
using Platform::RenderTexture;

namespace {

template <class List, class T>
bool Remove(List& list, const T& item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

template <class List, class T>
bool Contains(const List& list, const T& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Takes down the whole game object, not just the camera component; a handle whose camera is
// already gone is skipped.
void DestroyCamera(const Platform::Handle<Camera>& handle) {
    if (Camera* c = handle.get()) Platform::Object::DestroyImmediate(c->gameObject());
}

}  // namespace

std::shared_ptr<RenderTexture> TargetTextureManager::CreateRenderTexture(int width, int height, int depth, int format) {
    if (width < 0 || height < 0 || (depth != 0 && depth != 16 && depth != 24) ||
        !Platform::IsDefinedRenderTextureFormat(format)) {
        throw Platform::ArgumentException(M::RenderTextureParamError);
    }
    const auto wanted = static_cast<Platform::RenderTextureFormat>(format);
    std::shared_ptr<RenderTexture> rt;
    // Size, depth and format must all match, so an idle 256x256 texture with depth 24 does not
    // serve a 256x256 request with depth 16.
    auto it = std::find_if(_rtCaches.begin(), _rtCaches.end(), [&](const std::shared_ptr<RenderTexture>& c) {
        return c->width() == width && c->height() == height && c->depth() == depth && c->format() == wanted;
    });
    if (it != _rtCaches.end()) {
        rt = *it;
        _rtCaches.erase(it);
    } else {
        rt = std::make_shared<RenderTexture>(width, height, depth, wanted);
        rt->useMipMap = false;
        rt->Create();
    }
    // Set on reused textures too, because the previous borrower may have changed the sampling
    // modes.
    rt->wrapMode = Platform::TextureWrapMode::Clamp;
    rt->filterMode = Platform::FilterMode::Bilinear;
    _rtUsings.push_back(rt);
    return rt;
}

void TargetTextureManager::DestroyRenderTexture(const std::shared_ptr<RenderTexture>& rt) {
    // Idle twice would hand one texture to two users and destroy it twice.
    if (!rt || Contains(_rtCaches, rt)) return;
    // Idle textures are appended at the back, so the front one has been idle longest and makes
    // room first.
    if (_rtCaches.size() >= static_cast<size_t>(CACHE_COUNT)) {
        _rtCaches.front()->Destroy();
        _rtCaches.erase(_rtCaches.begin());
    }
    Remove(_rtUsings, rt);
    _rtCaches.push_back(rt);
}

Camera* TargetTextureManager::CreateRTCamera() {
    Camera* camera = nullptr;
    while (!camera && !_cameraCaches.empty()) {
        camera = _cameraCaches.front().get();  // skips idle cameras destroyed by others
        _cameraCaches.erase(_cameraCaches.begin());
    }
    if (!camera) camera = Platform::GameObject::Create(M::RTCameraName)->AddComponent<Camera>();
    // These settings are applied to new and reused cameras alike, so a borrower's changes to them
    // do not reach the next one.
    camera->fieldOfView = 15;
    camera->nearClipPlane = 0.2f;
    camera->farClipPlane = 500;
    camera->cullingMask = Platform::LayerMask::GetMask({"Player", "NPC", "Monster"});
    camera->allowHDR = false;
    camera->allowMSAA = false;
    camera->useOcclusionCulling = false;
    camera->clearFlags = Platform::CameraClearFlags::SolidColor;
    camera->gameObject()->SetActive(true);
    _cameraUsings.emplace_back(camera);
    return camera;
}

void TargetTextureManager::DestroyRTCamera(Camera* camera) {
    const Platform::Handle<Camera> handle(camera);
    if (!camera || Contains(_cameraCaches, handle)) return;
    if (_cameraUsings.size() > static_cast<size_t>(CACHE_COUNT) && !_cameraCaches.empty()) {
        DestroyCamera(_cameraCaches.front());
        _cameraCaches.erase(_cameraCaches.begin());
    }
    // Detached before it is parked, so destroying the borrower's hierarchy does not take the idle
    // camera with it.
    camera->transform()->SetParent(nullptr, false);
    camera->gameObject()->SetActive(false);
    camera->targetTexture = nullptr;
    Remove(_cameraUsings, handle);
    _cameraCaches.push_back(handle);
}

void TargetTextureManager::ClearCache() {
    for (const auto& c : _cameraCaches) DestroyCamera(c);
    for (const auto& rt : _rtCaches) rt->Destroy();
    _cameraCaches.clear();
    _rtCaches.clear();
}

void TargetTextureManager::Release() {
    // Borrowers may still hold these objects; after this call their textures and cameras are
    // destroyed and must not be used.
    _rtCaches.insert(_rtCaches.end(), _rtUsings.begin(), _rtUsings.end());
    _cameraCaches.insert(_cameraCaches.end(), _cameraUsings.begin(), _cameraUsings.end());
    _rtUsings.clear();
    _cameraUsings.clear();
    ClearCache();
}

// Only forgets the entries; no texture or camera is destroyed here.
void TargetTextureManager::ResetForTests() {
    _rtCaches.clear();
    _rtUsings.clear();
    _cameraCaches.clear();
    _cameraUsings.clear();
}

}  // namespace VantorEngine
