// Bytes as a sound bank file, loaded beside a bank already in use. Beyond not crashing: the
// bank loads exactly when it is a JSON object whose "events" is a list of texts, it then holds
// those events in order and its first ones can be posted; a refused bank is not loaded and the
// bank in use stays as it was.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "FuzzJson.h"
#include "FuzzScratch.h"
#include "platform/sound/SoundEngine.h"

using Platform::Sound::HeadlessSoundEngine;
using Platform::Sound::Result;

namespace {

bool Read(const std::string& text, std::vector<std::string>& events) {
    const nlohmann::json doc = Fuzz::ParseOutsideJson(text);
    if (doc.is_discarded() || !doc.is_object()) return false;
    auto list = doc.find("events");
    if (list == doc.end() || !list->is_array()) return false;
    for (const auto& e : *list) {
        if (!e.is_string()) return false;
        events.push_back(e.get<std::string>());
    }
    return true;
}

const std::vector<std::string> kKept = {"Play_UI_Click", "Play_UI_Back"};

HeadlessSoundEngine& Engine() {
    static HeadlessSoundEngine& engine = [] () -> HeadlessSoundEngine& {
        HeadlessSoundEngine& e = HeadlessSoundEngine::Instance();
        Platform::Sound::InitSettings settings;
        settings.defaultPoolSize = 1 << 20;
        settings.sampleRate = 48000;
        settings.samplesPerFrame = 1024;
        if (e.Init(settings) != Result::Success) std::abort();
        e.InitCallbackQueue(1 << 16, false);
        e.SetBasePath(Fuzz::ScratchFolder().string());
        std::ofstream(Fuzz::ScratchFolder() / "Kept.bnk") << nlohmann::json{{"events", kKept}}.dump();
        if (e.LoadBank("Kept") != Result::Success) std::abort();
        return e;
    }();
    return engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HeadlessSoundEngine& engine = Engine();
    Fuzz::WriteScratch("Fuzz.bnk", data, size);
    std::vector<std::string> want;
    const bool readable = Read(std::string(reinterpret_cast<const char*>(data), size), want);

    const Result loaded = engine.LoadBank("Fuzz");
    if (!readable) {
        Fuzz::Check(loaded == Result::InvalidFile, "a bank that is no list of events loads",
                    Platform::Sound::ResultName(loaded));
        Fuzz::Check(!engine.Banks().contains("Fuzz"), "a refused bank is kept");
    } else {
        Fuzz::Check(loaded == Result::Success, "a readable bank is refused", Platform::Sound::ResultName(loaded));
        Fuzz::Check(engine.Banks().at("Fuzz").events == want, "the bank holds other events");
        for (size_t i = 0; i < std::min<size_t>(want.size(), 4); ++i)
            Fuzz::Check(engine.PostEvent(want[i], 1) != 0, "an event of the bank cannot be posted", want[i]);
        Fuzz::Check(engine.UnloadBank("Fuzz") == Result::Success && !engine.Banks().contains("Fuzz"),
                    "the bank does not unload");
    }
    Fuzz::Check(engine.Banks().size() == 1 && engine.Banks().at("Kept").events == kKept, "the bank in use changed");
    Fuzz::Check(engine.PostEvent("Play_UI_Click", 1) != 0, "the bank in use cannot be posted");
    engine.StopAll();
    engine.PumpCallbacks();
    engine.ClearCalls();
    return 0;
}
