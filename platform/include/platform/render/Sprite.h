#pragma once
// A sprite: a rectangle of a texture with a pivot.
#include <memory>

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/render/Texture2D.h"

namespace Platform {

class Sprite : public Asset {
public:
    AssetKind kind() const override { return AssetKind::Sprite; }

    // Null when the texture could not be resolved.
    std::shared_ptr<Texture2D> texture;
    // In pixels of the texture.
    Rect rect;
    // Normalised within the rectangle; (0.5, 0.5) is the centre.
    Vector2 pivot = Vector2(0.5f, 0.5f);
    float pixelsPerUnit = 100.0f;
};

}  // namespace Platform
