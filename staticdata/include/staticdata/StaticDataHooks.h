#pragma once
// Services of higher layers that the static-data layer calls. The entry object installs them
// before the first static-data access, so this library never links upwards.
#include <functional>
#include <string>

namespace StaticData {

struct StaticDataHooks {
    // The resource layer's local file of a logical resource path; empty when the resource
    // mapping does not list it. Not installed: every path is unmapped.
    static std::function<std::string(const std::string& localPath)> GetFullPath;
    // The current language of the game settings: 0 none, 1 zh_cn, 2 en_us. Not installed: 0.
    static std::function<int()> CurrentLanguage;
};

}  // namespace StaticData
