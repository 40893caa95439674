#pragma once
// Assets: the objects that bundles and built-in resources hand out. They are shared objects
// (std::shared_ptr): whoever holds one keeps it alive. A bundle keeps what it loaded until it
// is unloaded; the unused-asset sweep frees what nobody holds any more (Resources.h).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/scene/GameObject.h"

namespace Platform {

// The kinds of asset a bundle stores; the numbers are those of the bundle file.
enum class AssetKind : std::uint8_t {
    Template = 1,
    Text = 2,
    Bytes = 3,
    Texture2D = 4,
    Sprite = 5,
    AudioClip = 6,
    Shader = 7,
    Material = 8,
    Manifest = 9,
    // A typed record of plain data: {"type": <type name>, ...its fields}.
    Data = 10,
};

// "template", "text", ... as the packer's descriptions name them; null for other numbers.
const char* AssetKindName(AssetKind kind);
// The kind of a name; false when unknown.
bool ParseAssetKind(const std::string& name, AssetKind& kind);
bool IsKnownAssetKind(std::uint8_t value);

class Asset {
public:
    virtual ~Asset();
    Asset& operator=(const Asset&) = delete;

    virtual AssetKind kind() const = 0;
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // The bundle it was loaded from (as that bundle names itself, see AssetBundle::name) and
    // "bundle/asset", the form in which templates and materials refer to it; both empty for
    // assets made in code or read from the built-in resources.
    const std::string& bundleName() const { return bundleName_; }
    std::string reference() const;
    void SetOrigin(std::string bundleName) { bundleName_ = std::move(bundleName); }

    // Set once the asset was destroyed by an unload (AssetBundle::Unload(true),
    // Resources::UnloadAsset) or the sweep; a holder may still read its data.
    bool isDestroyed() const { return destroyed_; }
    void Destroy();

    // Assets alive in the process (test counter).
    static int aliveCount();

protected:
    Asset();
    Asset(const Asset& other);
    // What an unload does beyond the flag (a template destroys its object tree).
    virtual void OnDestroyed() {}

private:
    std::string name_;
    std::string bundleName_;
    bool destroyed_ = false;
};

// Text, readable as bytes too; bundles' byte assets are text assets as well.
class TextAsset final : public Asset {
public:
    TextAsset(std::string name, std::string bytes, AssetKind kind = AssetKind::Text);
    AssetKind kind() const override { return kind_; }
    const std::string& text() const { return bytes_; }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
    AssetKind kind_;
};

// A sound clip: only what game code asks of one (no samples are kept).
class AudioClip final : public Asset {
public:
    AssetKind kind() const override { return AssetKind::AudioClip; }
    float length = 0;
    int channels = 1;
    int frequency = 44100;
    int samples() const { return static_cast<int>(length * static_cast<float>(frequency)); }
};

// An object template (GameObject::CreateTemplate) as an asset. Destroying the asset, or
// freeing it, destroys the tree: handles to it read as missing while clones live on.
class TemplateAsset final : public Asset {
public:
    explicit TemplateAsset(GameObject* root);
    ~TemplateAsset() override;
    AssetKind kind() const override { return AssetKind::Template; }
    // The template's root, or null once destroyed.
    GameObject* gameObject() const;

protected:
    void OnDestroyed() override;

private:
    Handle<GameObject> root_;
};

// The typed view of an asset, null when it is of another class.
template <class T>
std::shared_ptr<T> AssetCast(const std::shared_ptr<Asset>& asset) {
    return std::dynamic_pointer_cast<T>(asset);
}

}  // namespace Platform
