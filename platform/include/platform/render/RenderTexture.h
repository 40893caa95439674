#pragma once
// A texture a camera draws into: its settings and a buffer of the size they ask for, so that
// holders see what a real one would cost. Nothing is drawn into it.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Texture2D.h"

namespace Platform {

// The numbers are fixed; scripts pass them as integers.
enum class RenderTextureFormat { ARGB32 = 0, Depth = 1, ARGBHalf = 2, RGB565 = 4, ARGB4444 = 5, Default = 7, R8 = 16 };

// True for the numbers above.
bool IsDefinedRenderTextureFormat(int value);

class RenderTexture {
public:
    // depth: bits of the depth buffer (0, 16 or 24; other values as given).
    RenderTexture(int width, int height, int depth, RenderTextureFormat format = RenderTextureFormat::Default);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    int depth() const { return depth_; }
    RenderTextureFormat format() const { return format_; }

    std::string name;
    bool useMipMap = false;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;
    FilterMode filterMode = FilterMode::Bilinear;

    // Makes the buffer; true when it exists afterwards. Sizes of 0 or less make none.
    bool Create();
    // Frees the buffer; settings stay.
    void Release();
    bool IsCreated() const { return created_; }
    // Bytes of colour and depth, mipmaps included; 0 until created.
    size_t byteSize() const { return bufferSize_; }

    static int BytesPerPixel(RenderTextureFormat format);

    // Releases the buffer for good; holders still read the settings.
    void Destroy() {
        Release();
        destroyed_ = true;
    }
    bool isDestroyed() const { return destroyed_; }
    // Textures alive in the process (a leak shows in tests).
    static int liveCount();

    // A created texture for passing work within a frame: an idle temporary of the same
    // settings, or a new one. Give it back with ReleaseTemporary; idle ones left unused for a
    // whole frame are freed by the next render.
    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depth = 0,
                                                       RenderTextureFormat format = RenderTextureFormat::Default);
    // Anything that is not a temporary in use is ignored.
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
    // Temporaries handed out and not given back.
    static int temporaryCount();
    static void TrimTemporaries();
    static void ResetTemporariesForTests();

private:
    int width_;
    int height_;
    int depth_;
    RenderTextureFormat format_;
    bool created_ = false;
    bool destroyed_ = false;
    struct Free {
        void operator()(unsigned char* p) const;
    };
    // Zeroed by the system as it is first touched, so making one costs no pass over its bytes.
    std::unique_ptr<unsigned char, Free> buffer_;
    size_t bufferSize_ = 0;
};

}  // namespace Platform
