// The payload forms of BundleFile.h, decoded into assets.
#include <stdexcept>

#include "AssetStore.h"
#include "platform/assets/AssetBundleManifest.h"
#include "platform/assets/DataAsset.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Scene.h"

namespace Platform {

using nlohmann::json;

namespace {

// Thrown by the helpers and decoders below for a malformed payload. DecodeAsset catches it as a
// std::exception and hands its text out as the error.
struct PayloadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws both on a parse failure and on valid JSON that is not an object, so the decoders can look
// up keys without testing the type again.
json ParseObject(const std::string& payload) {
    json j;
    std::string error;
    if (!TemplateCodec::ParseJson(payload, j, error)) throw PayloadError(error);
    if (!j.is_object()) throw PayloadError("the payload is no JSON object");
    return j;
}

std::string StringField(const json& j, const char* key) { return JsonField(j, key, std::string()); }

// Reads the value as an int so that the range is tested before the cast. `max` is the highest
// valid value, not a count: with 2, the values 0 to 2 pass, while -1 and 3 throw.
template <class E>
E EnumField(const json& j, const char* key, E fallback, int max) {
    int v = JsonField(j, key, static_cast<int>(fallback));
    if (v < 0 || v > max) throw PayloadError(std::string("\"") + key + "\" is out of range");
    return static_cast<E>(v);
}

// Returns a reference either into `j` or to the static empty array, so `j` must outlive the
// result. A missing or null key counts as an empty list; any other type that is not an array
// throws.
const json& ArrayField(const json& j, const char* key) {
    static const json kEmpty = json::array();
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return kEmpty;
    if (!it->is_array()) throw PayloadError(std::string("\"") + key + "\" is no array");
    return *it;
}

// There is no default type: a missing "type" goes to the parser as an empty string, and a text the
// parser refuses throws.
ShaderPropertyType PropertyType(const json& p) {
    ShaderPropertyType type;
    if (!ParseShaderPropertyType(StringField(p, "type"), type)) throw PayloadError("unknown property type");
    return type;
}

std::shared_ptr<Asset> DecodeTexture(const json& j) {
    auto t = std::make_shared<Texture2D>();
    t->width = JsonField(j, "width", 0);
    t->height = JsonField(j, "height", 0);
    // Only negative sizes are refused; a missing width or height becomes 0 and passes.
    if (t->width < 0 || t->height < 0) throw PayloadError("negative texture size");
    t->filterMode = EnumField(j, "filterMode", t->filterMode, 2);
    t->wrapMode = EnumField(j, "wrapMode", t->wrapMode, 2);
    return t;
}

std::shared_ptr<Asset> DecodeSprite(const json& j, const TemplateReadContext& context) {
    auto s = std::make_shared<Sprite>();
    // The payload holds a reference text rather than the texture, so the context has to know the
    // texture by that reference.
    s->texture = context.Resolve<Texture2D>(StringField(j, "texture"));
    // The values of the new sprite serve as fallbacks, so the defaults for these fields live in
    // Sprite alone.
    s->rect = JsonField(j, "rect", s->rect);
    s->pivot = JsonField(j, "pivot", s->pivot);
    s->pixelsPerUnit = JsonField(j, "pixelsPerUnit", s->pixelsPerUnit);
    return s;
}

std::shared_ptr<Asset> DecodeAudio(const json& j) {
    auto a = std::make_shared<AudioClip>();
    a->length = JsonField(j, "length", 0.0f);
    a->channels = JsonField(j, "channels", a->channels);
    a->frequency = JsonField(j, "frequency", a->frequency);
    // A length of 0 is valid and is also the fallback, while channels and frequency must be at
    // least 1.
    if (a->length < 0 || a->channels < 1 || a->frequency < 1) throw PayloadError("bad clip format");
    return a;
}

std::shared_ptr<Asset> DecodeShader(const json& j) {
    std::vector<ShaderProperty> properties;
    for (const json& p : ArrayField(j, "properties")) {
        // One bad property fails the whole shader instead of being left out.
        if (!p.is_object()) throw PayloadError("a shader property is no object");
        properties.push_back({StringField(p, "name"), PropertyType(p)});
    }
    return std::make_shared<Shader>(StringField(j, "name"), std::move(properties));
}

std::shared_ptr<Asset> DecodeMaterial(const json& j, const TemplateReadContext& context) {
    auto m = std::make_shared<Material>();
    // The name is stored beside the pointer, so it remains on the material whatever the lookup
    // below gives.
    m->shaderName = StringField(j, "shader");
    // Bundle shaders are the resource layer's to look up; only built-ins resolve here.
    m->shader = Shader::Find(m->shaderName);
    m->renderQueue = JsonField(j, "renderQueue", m->renderQueue);
    for (const json& p : ArrayField(j, "properties")) {
        if (!p.is_object()) throw PayloadError("a material property is no object");
        MaterialProperty prop;
        prop.name = StringField(p, "name");
        prop.type = PropertyType(p);
        // The type decides which member "value" is read into. Float and Range share floatValue, so
        // a reader of the property has to go by its type to pick the right member.
        switch (prop.type) {
            case ShaderPropertyType::Color: prop.colorValue = JsonField(p, "value", prop.colorValue); break;
            case ShaderPropertyType::Vector: prop.vectorValue = JsonField(p, "value", prop.vectorValue); break;
            case ShaderPropertyType::Float:
            case ShaderPropertyType::Range: prop.floatValue = JsonField(p, "value", 0.0f); break;
            case ShaderPropertyType::Int: prop.intValue = JsonField(p, "value", 0); break;
            case ShaderPropertyType::Texture:
                // The reference text is kept next to the resolved texture, so the property still
                // tells which texture was meant.
                prop.textureReference = StringField(p, "value");
                prop.texture = context.Resolve<Texture2D>(prop.textureReference);
                break;
        }
        m->SetProperty(std::move(prop));
    }
    return m;
}

// Entries go through AssetBundleManifest::Add, so when a name occurs twice, the later dependency
// list takes the place of the earlier one.
std::shared_ptr<Asset> DecodeManifest(const json& j) {
    auto m = std::make_shared<AssetBundleManifest>();
    for (const json& b : ArrayField(j, "bundles")) {
        if (!b.is_object()) throw PayloadError("a manifest entry is no object");
        std::vector<std::string> deps;
        for (const json& d : ArrayField(b, "dependencies")) {
            if (!d.is_string()) throw PayloadError("a dependency is no string");
            deps.push_back(d.get<std::string>());
        }
        m->Add(StringField(b, "name"), std::move(deps));
    }
    return m;
}

}  // namespace

// Picks the decoder by the kind of the entry. Failures come back as null with `error` set:
// exceptions derived from std::exception are caught here, so callers need only test the result.
std::shared_ptr<Asset> DecodeAsset(const BundleEntry& entry, const TemplateReadContext& context, std::string& error) {
    try {
        std::shared_ptr<Asset> asset;
        switch (entry.kind) {
            case AssetKind::Template: {
                // Templates report failure through null and have filled `error` already, hence the
                // direct return; falling through to the check below would overwrite the reason
                // with "unknown kind".
                GameObject* root = TemplateCodec::FromText(entry.payload, context, error);
                if (!root) return nullptr;
                asset = std::make_shared<TemplateAsset>(root);
                break;
            }
            case AssetKind::Text:
            // Text and bytes take the payload as it stands; no JSON is parsed, so any content is
            // accepted.
            case AssetKind::Bytes: asset = std::make_shared<TextAsset>(entry.name, entry.payload, entry.kind); break;
            case AssetKind::Texture2D: asset = DecodeTexture(ParseObject(entry.payload)); break;
            case AssetKind::Sprite: asset = DecodeSprite(ParseObject(entry.payload), context); break;
            case AssetKind::AudioClip: asset = DecodeAudio(ParseObject(entry.payload)); break;
            case AssetKind::Shader: asset = DecodeShader(ParseObject(entry.payload)); break;
            case AssetKind::Material: asset = DecodeMaterial(ParseObject(entry.payload), context); break;
            case AssetKind::Manifest: asset = DecodeManifest(ParseObject(entry.payload)); break;
            case AssetKind::Data: asset = DataAssetCodec::Decode(ParseObject(entry.payload)); break;
        }
        // The switch has no default, so a kind outside its cases arrives here with no asset.
        if (!asset) {
            error = "unknown kind";
            return nullptr;
        }
        // A shader goes by its own name; everything else by its entry's.
        if (entry.kind != AssetKind::Shader || asset->name().empty()) asset->SetName(entry.name);
        return asset;
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
}

}  // namespace Platform
