/*
 * Stores a texture's pixels row by row in a vector that stays empty until the first write;
 * unwritten pixels read as transparent black.
 */
#include "platform/render/Texture2D.h"

namespace Platform {

Color Texture2D::GetPixel(int x, int y) const {
    if (!Inside(x, y) || pixels_.empty()) return Color(0, 0, 0, 0);
    // With a width of 4, pixel (1, 2) is at index 2 * 4 + 1 = 9.
    return pixels_[static_cast<size_t>(y) * width + x];
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    if (!Inside(x, y)) return;
    // Allocates on the first write; a buffer of another size is replaced, losing its pixels.
    if (pixels_.size() != static_cast<size_t>(width) * height) pixels_.assign(static_cast<size_t>(width) * height, Color(0, 0, 0, 0));
    pixels_[static_cast<size_t>(y) * width + x] = color;
}

std::vector<Color> Texture2D::GetPixels() const {
    const size_t count = width > 0 && height > 0 ? static_cast<size_t>(width) * height : 0;
    if (pixels_.size() == count) return pixels_;
    return std::vector<Color>(count, Color(0, 0, 0, 0));
}

bool Texture2D::SetPixels(const std::vector<Color>& colors) {
    if (width <= 0 || height <= 0 || colors.size() != static_cast<size_t>(width) * height) return false;
    pixels_ = colors;
    return true;
}

}  // namespace Platform
