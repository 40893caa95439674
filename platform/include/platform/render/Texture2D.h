#pragma once
// A 2D texture: its size and sampling settings. No pixels are kept; nothing is drawn.
#include "platform/assets/Asset.h"

namespace Platform {

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2 };

class Texture2D : public Asset {
public:
    Texture2D() = default;
    Texture2D(int width, int height) : width(width), height(height) {}
    AssetKind kind() const override { return AssetKind::Texture2D; }

    int width = 0;
    int height = 0;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
};

}  // namespace Platform
