#include "platform/render/RenderTexture.h"

namespace Platform {

namespace {
int live = 0;
}  // namespace

bool IsDefinedRenderTextureFormat(int value) {
    switch (static_cast<RenderTextureFormat>(value)) {
        case RenderTextureFormat::ARGB32:
        case RenderTextureFormat::Depth:
        case RenderTextureFormat::ARGBHalf:
        case RenderTextureFormat::RGB565:
        case RenderTextureFormat::ARGB4444:
        case RenderTextureFormat::Default:
        case RenderTextureFormat::R8: return true;
    }
    return false;
}

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : width_(width), height_(height), depth_(depth), format_(format) {
    ++live;
}

RenderTexture::~RenderTexture() { --live; }

int RenderTexture::liveCount() { return live; }

int RenderTexture::BytesPerPixel(RenderTextureFormat format) {
    switch (format) {
        case RenderTextureFormat::R8: return 1;
        case RenderTextureFormat::RGB565:
        case RenderTextureFormat::ARGB4444: return 2;
        case RenderTextureFormat::ARGBHalf: return 8;
        case RenderTextureFormat::Depth: return 0;
        case RenderTextureFormat::ARGB32:
        case RenderTextureFormat::Default: return 4;
    }
    return 4;
}

bool RenderTexture::Create() {
    if (created_) return true;
    if (destroyed_) return false;
    if (width_ <= 0 || height_ <= 0) return false;
    size_t pixels = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    size_t colour = pixels * static_cast<size_t>(BytesPerPixel(format_));
    if (useMipMap) colour += colour / 3;  // the chain of halved levels adds about a third
    size_t depthBytes = depth_ > 0 ? pixels * static_cast<size_t>((depth_ + 7) / 8) : 0;
    buffer_.assign(colour + depthBytes, 0);
    created_ = true;
    return true;
}

void RenderTexture::Release() {
    buffer_.clear();
    buffer_.shrink_to_fit();
    created_ = false;
}

}  // namespace Platform
