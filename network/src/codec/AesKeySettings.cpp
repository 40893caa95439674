#include "network/codec/AesKeySettings.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/Exception.h"
#include "platform/Format.h"

namespace VantorEngine::Network {

namespace {

std::string TakeText(const nlohmann::json& doc, const char* name, const std::string& origin,
                     std::initializer_list<size_t> lengths) {
    auto it = doc.find(name);
    if (it == doc.end() || !it->is_string()) {
        throw Platform::FormatException(Platform::Format("{0}: \"{1}\" is missing or not a string", origin, name));
    }
    std::string value = it->get<std::string>();
    for (size_t n : lengths) {
        if (value.size() == n) return value;
    }
    throw Platform::FormatException(Platform::Format("{0}: \"{1}\" has {2} characters, which the codec cannot use",
                                                     origin, name, static_cast<int>(value.size())));
}

}  // namespace

AesKeySettings AesKeySettings::Parse(std::string_view json, const std::string& origin) {
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        throw Platform::FormatException(Platform::Format("{0}: not a JSON object", origin));
    }
    AesKeySettings settings;
    settings.key = TakeText(doc, "defaultKey", origin, {16, 24, 32});
    settings.iv = TakeText(doc, "defaultIV", origin, {16});
    return settings;
}

AesKeySettings AesKeySettings::Load(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        throw Platform::FileNotFoundException(Platform::Format("codec settings file \"{0}\" not found", path));
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) {
        throw Platform::IOException(Platform::Format("codec settings file \"{0}\" cannot be read", path));
    }
    return Parse(text.str(), path);
}

}  // namespace VantorEngine::Network
