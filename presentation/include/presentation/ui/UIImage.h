/*
 * Two parallel wrappers, each pairing a handle to a scene component with the resource item behind
 * what it shows, and two structs of static functions that take such a wrapper by pointer. A load
 * starts from a path and its completion may come later, so a shared flag is kept beside the other
 * members. In both wrappers Dispose does exactly what Clear does.
 */
#pragma once
// Wrappers that load an interface image's sprite, or a raw image's texture, by logical path
// through the resource layer, and their forms that report a missing wrapper.
#include <functional>
#include <memory>
#include <string>

#include "assets/ResourceTools.h"
#include "platform/ui/Image.h"

namespace Client::UI {

class UIImage {
public:
    static constexpr const char* SPLIT = "-";
    static constexpr const char* BLANK = " ";

    explicit UIImage(Platform::Image* image);
    ~UIImage();
    // A copy would share the resource item and the same _alive flag, so the two could not end
    // separately. With copying deleted there is no implicit move either, so a vector has to hold
    // wrappers by pointer.
    UIImage(const UIImage&) = delete;
    UIImage& operator=(const UIImage&) = delete;

    bool Enabled() const;
    void SetEnabled(bool enabled);
    void Load(const std::string& spriteLocalPath);
    // A reference to the wrapper's own field: copy the text if it must outlive a later change or
    // the wrapper.
    const std::string& SpriteLocalPath() const { return _spriteLocalPath; }
    void SetSpriteLocalPath(const std::string& path);
    const std::string& SpriteName() const { return _spriteName; }
    // Switches to another sprite of the same atlas.
    void SetSpriteName(const std::string& name);
    const VantorEngine::ResourceItemPtr& GetResourceItem() const { return _resourceItem; }
    void Clear();
    void Dispose() { Clear(); }

    Platform::Image* image() const { return _image.get(); }

private:
    void Request(const std::string& path);
    void Show(const std::shared_ptr<Platform::Sprite>& sprite);

    Platform::Handle<Platform::Image> _image;
    std::string _spriteLocalPath;
    std::string _spriteName;
    VantorEngine::ResourceItemPtr _resourceItem;
    // Completions that arrive after the wrapper is gone do nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class UIRawImage {
public:
    using Handler = std::function<void(Platform::RawImage*)>;

    explicit UIRawImage(Platform::RawImage* rawImage);
    ~UIRawImage();
    UIRawImage(const UIRawImage&) = delete;
    UIRawImage& operator=(const UIRawImage&) = delete;

    bool Enabled() const;
    void SetEnabled(bool enabled);
    void Load(const std::string& localPath, Handler handler);
    const VantorEngine::ResourceItemPtr& GetResourceItem() const { return _resourceItem; }
    void Clear();
    void Dispose() { Clear(); }

    Platform::RawImage* rawImage() const { return _rawImage.get(); }

private:
    Platform::Handle<Platform::RawImage> _rawImage;
    VantorEngine::ResourceItemPtr _resourceItem;
    Handler _handler;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// Static, with the wrapper as an argument, because calling a member through a null pointer would
// be undefined behaviour.
struct UIImageExtension {
    static void DisposeEx(UIImage* uiImage);
    static void LoadEx(UIImage* uiImage, const std::string& spriteLocalPath);
    static void ClearEx(UIImage* uiImage);
};

struct UIRawImageExtension {
    static void DisposeEx(UIRawImage* uiRawImage);
    static void LoadEx(UIRawImage* uiRawImage, const std::string& localPath);
    static void ClearEx(UIRawImage* uiRawImage);
};

}  // namespace Client::UI
