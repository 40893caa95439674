#pragma once
// A 2D texture: its name, size, sampling settings and pixels; nothing is drawn.
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/math/Color.h"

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

    // Pixels row by row from the bottom left, width × height of them once any was set or
    // read; a texture loaded without pixels reads clear.
    Color GetPixel(int x, int y) const;
    // Outside the texture: nothing.
    void SetPixel(int x, int y, const Color& color);
    std::vector<Color> GetPixels() const;
    // Needs exactly width × height colours; false otherwise, pixels unchanged.
    bool SetPixels(const std::vector<Color>& colors);
    // Uploads the pixels; counted so that callers can see it happened.
    void Apply() { ++applyCount_; }
    int applyCount() const { return applyCount_; }

private:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    std::vector<Color> pixels_;
    int applyCount_ = 0;
};

}  // namespace Platform
