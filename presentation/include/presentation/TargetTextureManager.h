#pragma once
// Render textures and cameras for models shown in the interface: handed out, taken back, and a
// few kept idle for reuse (textures of the same size, depth and format; any idle camera).
#include <memory>
#include <vector>

#include "engine/Singleton.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/Camera.h"

namespace VantorEngine {

class TargetTextureManager : public Singleton<TargetTextureManager> {
public:
    static constexpr int CACHE_COUNT = 4;

    // width, height >= 0, depth 0, 16 or 24, a defined format; otherwise an ArgumentException
    // "CreateRenderTexture failed, param error!" and nothing changes. Clamped and bilinear.
    std::shared_ptr<Platform::RenderTexture> CreateRenderTexture(int width, int height, int depth, int format);
    // Keeps at most CACHE_COUNT idle textures (the oldest is destroyed). A missing texture, or
    // one already idle, is ignored.
    void DestroyRenderTexture(const std::shared_ptr<Platform::RenderTexture>& rt);
    // A camera that sees only "Player", "NPC" and "Monster", its object active.
    Platform::Camera* CreateRTCamera();
    // Unparents, deactivates and idles the camera; while more than CACHE_COUNT are out the
    // oldest idle camera is destroyed. A missing camera, or one already idle, is ignored.
    void DestroyRTCamera(Platform::Camera* camera);
    // Destroys every idle texture and camera.
    void ClearCache();
    void Init() {}
    // Everything handed out becomes idle, then the cache is cleared.
    void Release();

    size_t IdleTextureCount() const { return _rtCaches.size(); }
    size_t UsedTextureCount() const { return _rtUsings.size(); }
    size_t IdleCameraCount() const { return _cameraCaches.size(); }
    size_t UsedCameraCount() const { return _cameraUsings.size(); }

    void ResetForTests();

private:
    friend class Singleton<TargetTextureManager>;
    TargetTextureManager() = default;

    std::vector<std::shared_ptr<Platform::RenderTexture>> _rtCaches;
    std::vector<std::shared_ptr<Platform::RenderTexture>> _rtUsings;
    std::vector<Platform::Handle<Platform::Camera>> _cameraCaches;
    std::vector<Platform::Handle<Platform::Camera>> _cameraUsings;
};

}  // namespace VantorEngine
