// Bytes as the stored-preferences file. Beyond not crashing: a damaged file is set aside and the
// store starts empty; otherwise every key of the file reads the same after the store has been
// saved and read again.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "FuzzJson.h"
#include "FuzzScratch.h"
#include "platform/Application.h"
#include "platform/EngineConsole.h"
#include "platform/PlayerPrefs.h"

using Platform::PlayerPrefs;

namespace {

struct Reading {
    bool has;
    int i;
    float f;
    std::string s;
    bool operator==(const Reading& o) const {
        const bool sameFloat = std::memcmp(&f, &o.f, sizeof f) == 0 || (std::isnan(f) && std::isnan(o.f));
        return has == o.has && i == o.i && sameFloat && s == o.s;
    }
};

// Defaults no file can hold, so a value read back as a default stands out.
Reading Read(const std::string& key) {
    return {PlayerPrefs::HasKey(key), PlayerPrefs::GetInt(key, -7), PlayerPrefs::GetFloat(key, -7.5f),
            PlayerPrefs::GetString(key, "\x01")};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Platform::EngineConsole::SetEnabled(false);
    Platform::Application::SetRoot(Fuzz::ScratchFolder().string());
    std::filesystem::create_directories(Platform::Application::persistentDataPath());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = PlayerPrefs::FilePath();
    std::filesystem::remove(file + ".damaged");
    Fuzz::WriteScratch("persistent/playerprefs.json", data, size);
    PlayerPrefs::ResetForTests();

    // The keys to ask for; the store itself has no listing.
    std::vector<std::string> keys;
    const nlohmann::json doc = Fuzz::ParseOutsideJson({reinterpret_cast<const char*>(data), size});
    if (doc.is_object())
        for (const auto& item : doc.items()) keys.push_back(item.key());

    std::vector<Reading> first;
    for (const auto& key : keys) first.push_back(Read(key));
    const bool setAside = std::filesystem::exists(file + ".damaged");
    if (!doc.is_object()) {
        PlayerPrefs::HasKey("");  // loads the store
        Fuzz::Check(std::filesystem::exists(file + ".damaged") && !std::filesystem::exists(file),
                    "a damaged store was not set aside");
        return 0;
    }
    Fuzz::Check(!setAside, "a readable store was set aside");

    PlayerPrefs::Save();
    PlayerPrefs::ResetForTests();
    for (size_t k = 0; k < keys.size(); ++k)
        Fuzz::Check(Read(keys[k]) == first[k], "a stored value reads differently after a save", keys[k]);
    return 0;
}
