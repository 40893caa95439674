#pragma once
// The image-effect chain: components that hook a camera's render, and the blits they ask for.
// Nothing is drawn; every blit is recorded with what its material held at that moment, so that
// callers and tests see the chain an engine would run.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/math/Vector4.h"

namespace Platform {

class Camera;
class Material;
class RenderTexture;
class Texture2D;

// A component the camera calls before it renders (while the component is live).
class CameraHooks {
public:
    virtual ~CameraHooks() = default;
    virtual void OnPreRender() {}
};

// A component that processes the rendered frame: it reads `source` and writes `destination`
// (null for the screen).
class ImageEffect : public CameraHooks {
public:
    virtual void OnRenderImage(const std::shared_ptr<RenderTexture>& source,
                               const std::shared_ptr<RenderTexture>& destination) = 0;
};

// A texture as a blit saw it.
struct BlitTexture {
    std::string name;
    int width = 0;
    int height = 0;
    bool screen = false;
};

struct BlitRecord {
    BlitTexture source;
    BlitTexture destination;
    // Empty without a material.
    std::string shader;
    int pass = -1;
    // Floats and ints, vectors and colours, and textures of the material, by name.
    std::vector<std::pair<std::string, float>> floats;
    std::vector<std::pair<std::string, Vector4>> vectors;
    std::vector<std::pair<std::string, BlitTexture>> textures;
    std::vector<std::string> keywords;

    // Null when the material had no such value.
    const float* Float(const std::string& name) const;
    const Vector4* Vector(const std::string& name) const;
    const BlitTexture* Texture(const std::string& name) const;
    bool HasKeyword(const std::string& keyword) const;
};

class Graphics {
public:
    // Copies `source` into `destination` (null: the screen) through the material's pass
    // (-1: all passes); without a material, a plain copy.
    static void Blit(const std::shared_ptr<RenderTexture>& source, const std::shared_ptr<RenderTexture>& destination,
                     const Material* material = nullptr, int pass = -1);
    static void Blit(const std::shared_ptr<Texture2D>& source, const std::shared_ptr<RenderTexture>& destination,
                     const Material* material = nullptr, int pass = -1);

    // The blits of the last rendered frame (or of a direct `Camera::Render`), in order.
    static const std::vector<BlitRecord>& blitLog();

    // The frame's render: every live camera once, by depth (scene order among equals).
    static void RenderCameras();
    // One camera: its live components' before-render hooks, then its live image effects in
    // component order, chained through temporaries from a frame of the camera's pixel size
    // to its target texture (the screen when none).
    static void Render(Camera& camera);

    static void ResetForTests();
};

}  // namespace Platform
