/*
 * Resolves a key to a game object by following its stored path from the manifest's own transform
 * at each call, and saves and loads the key and path pairs as JSON.
 */
#include "presentation/Manifest.h"

#include <stdexcept>

#include "platform/assets/TemplateCodec.h"

namespace Client {

using nlohmann::json;

Platform::GameObject* Manifest::_Find(std::string_view key) const {
    for (const auto& item : items) {
        // The first item with the key decides: if its path leads nowhere the answer is null, and a
        // later duplicate is not tried.
        if (item.key != key) continue;
        Platform::Transform* own = transform();
        if (!own) return nullptr;
        Platform::Transform* found = item.path.empty() ? own : own->Find(item.path);
        return found ? found->gameObject() : nullptr;
    }
    return nullptr;
}

void Manifest::RegisterTemplateCodec() {
    Platform::TemplateCodec::Register<Manifest>(
        [](const Manifest& m, json& out) {
            json list = json::array();
            for (const auto& item : m.items) list.push_back({{"key", item.key}, {"path", item.path}});
            out["items"] = std::move(list);
        },
        [](Manifest& m, const json& in, const Platform::TemplateReadContext&) {
            auto it = in.find("items");
            if (it == in.end()) return;
            if (!it->is_array()) throw std::invalid_argument("Manifest items must be a list");
            for (const auto& entry : *it) {
                if (!entry.is_object() || !entry.contains("key") || !entry["key"].is_string()) {
                    throw std::invalid_argument("a Manifest item needs a text key");
                }
                // An item without a path gets the empty string, which _Find takes as the
                // manifest's own object. Items ahead of a bad entry have already been added when
                // the read throws.
                m.items.push_back({entry["key"].get<std::string>(), Platform::JsonField(entry, "path", std::string())});
            }
        });
}

}  // namespace Client
