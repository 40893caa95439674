// Template JSON text read with the codec of every component class of the game registered, as
// the game registers them. Beyond not crashing: what the codec writes of a template it read, it
// reads again, and writes the same tree; numbers may move by float rounding (a rotation is kept
// normalised, and normalising again can move its last bit), and values without a JSON form
// (written as null) are left aside.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "client/EntryHooks.h"
#include "platform/EngineConsole.h"
#include "platform/assets/TemplateCodec.h"
#include "platform/scene/GameObject.h"

using Platform::GameObject;
using Platform::TemplateCodec;
using nlohmann::json;

namespace {

bool Same(const json& a, const json& b) {
    if (a.is_number() && b.is_number()) {
        const double x = a.get<double>(), y = b.get<double>();
        return x == y || std::fabs(x - y) <= 1e-6 * std::max({1.0, std::fabs(x), std::fabs(y)});
    }
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it) {
            auto other = b.find(it.key());
            if (other == b.end() || !Same(*it, *other)) return false;
        }
        return true;
    }
    if (a.is_array()) {
        for (size_t i = 0; i < a.size(); ++i)
            if (!Same(a[i], b[i])) return false;
        return true;
    }
    return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Platform::EngineConsole::SetEnabled(false);
    Client::RegisterTemplateCodecs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    GameObject* read = TemplateCodec::FromText(text, {}, error);
    if (!read) return 0;
    const json written = TemplateCodec::ToJson(*read);
    // The clone path copies every component as well.
    Platform::Object::DestroyImmediate(GameObject::Instantiate(read));
    Platform::Object::DestroyImmediate(read);

    GameObject* again = TemplateCodec::FromJson(written, {}, error);
    Fuzz::Check(again != nullptr, "a template the codec wrote does not read", error);
    const json rewritten = TemplateCodec::ToJson(*again);
    Platform::Object::DestroyImmediate(again);
    const std::string first = written.dump();
    if (first.find("null") == std::string::npos)
        Fuzz::Check(Same(written, rewritten), "a template reads differently once written", first + "\n" + rewritten.dump());
    return 0;
}
