// Template JSON text read with the codec of every component class of the game registered, as
// the game registers them. Beyond not crashing: what the codec writes of a template it read, it
// reads again, and writes the same text (values without a JSON form, written as null, aside).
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
    const nlohmann::json written = TemplateCodec::ToJson(*read);
    // The clone path copies every component as well.
    Platform::Object::DestroyImmediate(GameObject::Instantiate(read));
    Platform::Object::DestroyImmediate(read);

    GameObject* again = TemplateCodec::FromJson(written, {}, error);
    Fuzz::Check(again != nullptr, "a template the codec wrote does not read", error);
    const std::string first = written.dump();
    const std::string second = TemplateCodec::ToJson(*again).dump();
    Platform::Object::DestroyImmediate(again);
    if (first.find("null") == std::string::npos)
        Fuzz::Check(first == second, "a template reads differently once written", first + "\n" + second);
    return 0;
}
