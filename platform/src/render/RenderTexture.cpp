/*
 * Gives a render texture a zeroed block of main memory sized from its dimensions, format and depth
 * bits, and pools textures for short-lived use. Create allocates the buffer and Release frees it,
 * while the object itself stays. GetTemporary hands out an idle pooled texture or makes a new one,
 * ReleaseTemporary only marks it idle, and TrimTemporaries later drops idle entries by frame
 * number. The pool and the live counter are shared by the whole process.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "platform/Time.h"

namespace Platform {

namespace {

// Counts texture objects, not buffers, so idle textures in the pool are included.
int live = 0;

struct Temporary {
    std::shared_ptr<RenderTexture> texture;
    bool inUse = false;
    int lastFrame = 0;
};

std::vector<Temporary>& Temporaries() {
    static auto* list = new std::vector<Temporary>();
    return *list;
}

}  // namespace

// Takes a raw integer so that a value can be checked before it is used as a format; one outside
// the listed cases gives false.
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
        // Depth has no colour plane; its memory comes from the depth bits in Create.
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
    // Depth bits round up to whole bytes: 24 gives (24 + 7) / 8 = 3. A 256 x 256 ARGB32 texture
    // without mips then takes 262144 + 196608 = 458752 bytes.
    size_t depthBytes = depth_ > 0 ? pixels * static_cast<size_t>((depth_ + 7) / 8) : 0;
    const size_t bytes = colour + depthBytes;
    buffer_.reset(static_cast<unsigned char*>(std::calloc(bytes, 1)));
    if (!buffer_) throw std::bad_alloc();
    bufferSize_ = bytes;
    created_ = true;
    return true;
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth,
                                                           RenderTextureFormat format) {
    const int frame = Time::frameCount();
    for (Temporary& t : Temporaries()) {
        RenderTexture& r = *t.texture;
        // Only an idle entry with equal size, depth bits and format is reused. Its pixels are not
        // cleared here, so they may still show the previous use.
        if (t.inUse || r.width_ != width || r.height_ != height || r.depth_ != depth || r.format_ != format) continue;
        t.inUse = true;
        t.lastFrame = frame;
        r.wrapMode = TextureWrapMode::Clamp;
        r.filterMode = FilterMode::Bilinear;
        return t.texture;
    }
    auto texture = std::make_shared<RenderTexture>(width, height, depth, format);
    texture->name = "TempBuffer";
    texture->Create();
    Temporaries().push_back({texture, true, frame});
    return texture;
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    if (!texture) return;
    for (Temporary& t : Temporaries()) {
        if (t.texture != texture) continue;
        t.inUse = false;
        t.lastFrame = Time::frameCount();
        return;
    }
}

int RenderTexture::temporaryCount() {
    return static_cast<int>(
        std::count_if(Temporaries().begin(), Temporaries().end(), [](const Temporary& t) { return t.inUse; }));
}

void RenderTexture::TrimTemporaries() {
    const int frame = Time::frameCount();
    // A texture released in frame 10 stays through frame 11 and goes in frame 12, where 10 < 11
    // holds.
    std::erase_if(Temporaries(), [frame](const Temporary& t) { return !t.inUse && t.lastFrame < frame - 1; });
}

void RenderTexture::ResetTemporariesForTests() { Temporaries().clear(); }

void RenderTexture::Release() {
    buffer_.reset();
    bufferSize_ = 0;
    created_ = false;
}

void RenderTexture::Free::operator()(unsigned char* p) const { std::free(p); }

}  // namespace Platform
