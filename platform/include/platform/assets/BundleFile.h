#pragma once
// The asset bundle file: "VAB1", a u32 count, then per asset a u16 name length, the UTF-8
// name, a u8 kind (AssetKind), a u32 payload length and the payload; little-endian, assets in
// stored order (the first is the bundle's main asset), nothing after the last one.
//
// Payloads: a template is its JSON tree (TemplateCodec.h); text and bytes are stored as is;
// the other kinds are JSON objects:
//   texture2d  {"width": 4, "height": 4, "filterMode": 1, "wrapMode": 0}
//   sprite     {"texture": "<reference>", "rect": [x, y, w, h], "pivot": [x, y], "pixelsPerUnit": 100}
//   audioclip  {"length": 1.5, "channels": 2, "frequency": 44100}
//   shader     {"name": "Vantor/Hair", "properties": [{"name": "_Color", "type": "Color"}]}
//   material   {"shader": "Builtin/Lit", "renderQueue": -1,
//               "properties": [{"name": "_Color", "type": "Color", "value": [1, 1, 1, 1]},
//                              {"name": "_MainTex", "type": "Texture", "value": "<reference>"}]}
//   manifest   {"bundles": [{"name": "a.ab", "dependencies": ["b.ab"]}]}  (direct dependencies)
// References are "bundle.ab/asset" or a bare asset name of the same bundle.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Asset.h"

namespace Platform {

struct BundleEntry {
    std::string name;
    AssetKind kind = AssetKind::Bytes;
    std::string payload;
};

class BundleFile {
public:
    static constexpr char Magic[4] = {'V', 'A', 'B', '1'};
    // Longest asset name the u16 length can hold.
    static constexpr size_t MaxNameLength = 0xFFFF;

    // The entries of a bundle file's bytes; false with `error` set when the bytes are no
    // valid bundle. Every count and length is checked against what remains before anything
    // is allocated.
    static bool Read(std::string_view bytes, std::vector<BundleEntry>& entries, std::string& error);
    // The file bytes of the entries; false with `error` set for a name or payload too long
    // for its field.
    static bool Write(const std::vector<BundleEntry>& entries, std::string& bytes, std::string& error);
};

}  // namespace Platform
