/*
 * Holds the base behaviour shared by assets: a live-instance count, a name with an optional
 * bundle, and a destroy step that runs once. Destroy marks the asset and calls the OnDestroyed
 * hook, which template assets use to remove their root object.
 */
#include "platform/assets/Asset.h"

#include <array>
#include <atomic>
#include <utility>

#include "../EnumNames.h"

namespace Platform {

namespace {

std::atomic<int> gAlive{0};

constexpr detail::NameTable<AssetKind, 10> kKinds{{
    {"template", AssetKind::Template},
    {"text", AssetKind::Text},
    {"bytes", AssetKind::Bytes},
    {"texture2d", AssetKind::Texture2D},
    {"sprite", AssetKind::Sprite},
    {"audioclip", AssetKind::AudioClip},
    {"shader", AssetKind::Shader},
    {"material", AssetKind::Material},
    {"manifest", AssetKind::Manifest},
    {"data", AssetKind::Data},
}};

}  // namespace

const char* AssetKindName(AssetKind kind) { return detail::NameOf(kKinds, kind, nullptr); }

bool ParseAssetKind(const std::string& name, AssetKind& kind) { return detail::ParseName(kKinds, name, kind); }

bool IsKnownAssetKind(std::uint8_t value) {
    // Relies on Template being the first enumerator and Data the last, with no gaps between.
    return value >= static_cast<std::uint8_t>(AssetKind::Template) && value <= static_cast<std::uint8_t>(AssetKind::Data);
}

Asset::Asset() { ++gAlive; }
// The bundle name and destroyed flag are not copied; the copy is counted to balance the
// destructor.
Asset::Asset(const Asset& other) : name_(other.name_) { ++gAlive; }
Asset::~Asset() { --gAlive; }

int Asset::aliveCount() { return gAlive.load(); }

std::string Asset::reference() const { return bundleName_.empty() ? std::string() : bundleName_ + "/" + name_; }

void Asset::Destroy() {
    if (destroyed_) return;
    // Set before the hook, so a Destroy call made from inside it returns at once.
    destroyed_ = true;
    OnDestroyed();
}

TextAsset::TextAsset(std::string name, std::string bytes, AssetKind kind) : bytes_(std::move(bytes)), kind_(kind) {
    SetName(std::move(name));
}

TemplateAsset::TemplateAsset(GameObject* root) : root_(root) {
    if (root) SetName(root->name());
}

TemplateAsset::~TemplateAsset() {
    // Covers an asset dropped without a Destroy call; its root goes with it.
    if (GameObject* go = root_.get()) Object::DestroyImmediate(go);
}

GameObject* TemplateAsset::gameObject() const { return root_.get(); }

void TemplateAsset::OnDestroyed() {
    if (GameObject* go = root_.get()) Object::DestroyImmediate(go);
}

}  // namespace Platform
