/*
 * Puts sprites and textures, loaded by path, onto image components. Load disables the component
 * and requests the resource; the callback stores the item, assigns the picture and enables the
 * component again. _alive owns the token of the latest request, and replacing it makes callbacks
 * of older requests return without effect. _resourceItem keeps the loaded item, from whose bundle
 * SetSpriteName can take further sprites. The extension helpers put logged argument checks in
 * front of the same calls.
 */
#include "presentation/ui/UIImage.h"

#include "engine/Console.h"
#include "platform/Format.h"
#include "platform/assets/AssetBundle.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "presentation/ui/UiMessages.h"

namespace Client::UI {

using VantorEngine::Console;
using VantorEngine::ResourceItemPtr;
using VantorEngine::ResourceTools;
namespace M = VantorEngine::UiMessages;

namespace {

// The atlas named in a texture name "<prefix>-<atlas>-<rest>", cut at its first blank; empty
// when there is none. `parsed` is false when the name has no pair of dashes.
std::string AtlasOf(const std::string& textureName, bool& parsed) {
    // With a dash as SPLIT and a space as BLANK, "ui-icons 2-x" yields "icons 2" between the
    // dashes and then "icons". "ui-icons" has one dash and is not parsed.
    const size_t a = textureName.find(UIImage::SPLIT);
    const size_t b = a == std::string::npos ? std::string::npos : textureName.find(UIImage::SPLIT, a + 1);
    parsed = b != std::string::npos;
    if (!parsed) return {};
    std::string atlas = textureName.substr(a + 1, b - a - 1);
    if (size_t blank = atlas.find(UIImage::BLANK); blank != std::string::npos) atlas.resize(blank);
    return atlas;
}

}  // namespace

// A null image is logged and leaves _image unset, after which the other methods do nothing.
// Otherwise the game object is activated, so that the component's enabled flag alone decides
// whether this class shows it.
UIImage::UIImage(Platform::Image* image) {
    if (!image) {
        Console::LogError(M::UIImageNull);
        return;
    }
    _image = image;
    image->gameObject()->SetActive(true);
}

// Destruction releases _alive and with it the token, so a callback that arrives later fails at
// lock() and does not touch this object.
UIImage::~UIImage() = default;

bool UIImage::Enabled() const {
    Platform::Image* image = _image.get();
    return image && image->enabled();
}

void UIImage::SetEnabled(bool enabled) {
    if (Platform::Image* image = _image.get()) image->SetEnabled(enabled);
}

void UIImage::Load(const std::string& spriteLocalPath) {
    Platform::Image* image = _image.get();
    if (!image) return;
    _spriteLocalPath = spriteLocalPath;
    _resourceItem.reset();
    // Stays disabled until a sprite arrives, so a load that yields none leaves the image hidden
    // instead of showing the previous picture.
    image->SetEnabled(false);
    if (spriteLocalPath.empty()) {
        Console::LogDesinerError(M::UIImageEmptyPath);
        return;
    }
    Request(spriteLocalPath);
}

// Setting the current path again does not reload. Clear empties the stored path, so the same path
// loads again afterwards.
void UIImage::SetSpriteLocalPath(const std::string& path) {
    if (path != _spriteLocalPath) Load(path);
}

void UIImage::Request(const std::string& path) {
    // Only the latest request may show its sprite; an older one arriving late is dropped.
    auto token = std::make_shared<bool>(true);
    // Drops the owner of the previous token, which is what makes the weak pointers of older
    // callbacks expire.
    _alive = token;
    std::weak_ptr<bool> current = token;
    ResourceItemPtr item = ResourceTools::LoadResourceItem(path, [this, current](const ResourceItemPtr& done) {
        auto alive = current.lock();
        if (!alive || !*alive) return;
        _resourceItem = done;
        // Without a sprite the image keeps its state: disabled after Load, but still showing its
        // former picture after SetSpriteName, which does not disable it.
        if (auto sprite = Platform::AssetCast<Platform::Sprite>(done ? done->sprite() : nullptr)) Show(sprite);
    });
    if (!current.expired()) _resourceItem = item;
}

void UIImage::Show(const std::shared_ptr<Platform::Sprite>& sprite) {
    Platform::Image* image = _image.get();
    if (!image) return;
    // Assigned before enabling, so the image does not come back with its old picture.
    image->sprite = sprite;
    image->SetEnabled(true);
}

// With a loaded item the sprite comes straight from its bundle, and a name the bundle lacks leaves
// the picture as it is. Without one, the atlas is derived from the current texture's name and the
// sprite is requested by its full path.
void UIImage::SetSpriteName(const std::string& name) {
    Platform::Image* image = _image.get();
    if (!image || name.empty()) return;
    if (_resourceItem) {
        _spriteName = name;
        auto bundle = _resourceItem->assetBundle();
        if (auto sprite = bundle ? bundle->LoadAsset<Platform::Sprite>(name) : nullptr) Show(sprite);
        return;
    }
    const std::string texture = image->mainTextureName();
    bool parsed = false;
    const std::string atlas = AtlasOf(texture, parsed);
    if (!parsed) {
        Console::LogError(Platform::Format(M::ParseAtlasError, texture));
        return;
    }
    // An atlas name under two characters counts as none; the call ends without a log and before
    // any field changes.
    if (atlas.size() < 2) return;
    _spriteName = name;
    // One buffer serves all images and has no lock, so this route must stay on one thread. Atlas
    // icons and name star give AtlasFolder, "icons", AtlasSuffix and "star" joined together.
    static std::string _stringBuilder;
    _stringBuilder.clear();
    _stringBuilder.append(M::AtlasFolder).append(atlas).append(M::AtlasSuffix).append(name);
    _spriteLocalPath = _stringBuilder;
    Request(_spriteLocalPath);
}

void UIImage::Clear() {
    _spriteLocalPath.clear();
    _resourceItem.reset();
    // A new token strands a request still under way, so its sprite cannot reappear on the cleared
    // image.
    _alive = std::make_shared<bool>(true);
    if (Platform::Image* image = _image.get()) {
        image->sprite.reset();
        image->SetEnabled(false);
    }
}

// Unlike UIImage, this does not activate the game object.
UIRawImage::UIRawImage(Platform::RawImage* rawImage) {
    if (!rawImage) {
        Console::LogError(M::UIRawImageNull);
        return;
    }
    _rawImage = rawImage;
}

UIRawImage::~UIRawImage() = default;

bool UIRawImage::Enabled() const {
    Platform::RawImage* raw = _rawImage.get();
    return raw && raw->enabled();
}

void UIRawImage::SetEnabled(bool enabled) {
    if (Platform::RawImage* raw = _rawImage.get()) raw->SetEnabled(enabled);
}

// The handler also runs when no texture came, and then receives a component that is still
// disabled. It does not run for an empty path, for a request overtaken by a later Load or Clear,
// or once the component is gone.
void UIRawImage::Load(const std::string& localPath, Handler handler) {
    Platform::RawImage* raw = _rawImage.get();
    if (!raw) return;
    _resourceItem.reset();
    raw->SetEnabled(false);
    if (localPath.empty()) {
        Console::LogDesinerError(M::UIRawImageEmptyPath);
        return;
    }
    _handler = std::move(handler);
    auto token = std::make_shared<bool>(true);
    _alive = token;
    std::weak_ptr<bool> current = token;
    ResourceItemPtr item = ResourceTools::LoadResourceItem(localPath, [this, current](const ResourceItemPtr& done) {
        auto alive = current.lock();
        if (!alive || !*alive) return;
        _resourceItem = done;
        Platform::RawImage* raw = _rawImage.get();
        if (!raw) return;
        if (auto texture = Platform::AssetCast<Platform::Texture2D>(done ? done->texture() : nullptr)) {
            raw->texture = texture;
            raw->SetEnabled(true);
        }
        // Called through a copy, because a handler that calls Load or Clear replaces _handler and
        // would otherwise destroy the function while it runs.
        if (Handler h = _handler) h(raw);
    });
    if (!current.expired()) _resourceItem = item;
}

void UIRawImage::Clear() {
    _resourceItem.reset();
    _handler = nullptr;
    _alive = std::make_shared<bool>(true);
    if (Platform::RawImage* raw = _rawImage.get()) {
        raw->texture.reset();
        raw->SetEnabled(false);
    }
}

// Does the same as ClearEx; only the logged message differs.
void UIImageExtension::DisposeEx(UIImage* uiImage) {
    if (!uiImage) return Console::LogError(M::ImageDisposeExNull);
    uiImage->Clear();
}

void UIImageExtension::LoadEx(UIImage* uiImage, const std::string& spriteLocalPath) {
    if (!uiImage) return Console::LogError(M::ImageLoadExNull);
    // Refused before Load, which would disable the image first; here the present picture stays.
    if (spriteLocalPath.empty()) return Console::LogError(M::ImageLoadExEmpty);
    uiImage->Load(spriteLocalPath);
}

void UIImageExtension::ClearEx(UIImage* uiImage) {
    if (!uiImage) return Console::LogError(M::ImageClearExNull);
    uiImage->Clear();
}

void UIRawImageExtension::DisposeEx(UIRawImage* uiRawImage) {
    if (!uiRawImage) return Console::LogError(M::RawDisposeExNull);
    uiRawImage->Clear();
}

void UIRawImageExtension::LoadEx(UIRawImage* uiRawImage, const std::string& localPath) {
    if (!uiRawImage) return Console::LogError(M::RawLoadExNull);
    if (localPath.empty()) return Console::LogError(M::RawLoadExEmpty);
    uiRawImage->Load(localPath, nullptr);
}

void UIRawImageExtension::ClearEx(UIRawImage* uiRawImage) {
    if (!uiRawImage) return Console::LogError(M::RawClearExNull);
    uiRawImage->Clear();
}

}  // namespace Client::UI
