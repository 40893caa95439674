#include "network/codec/AesKeySettings.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include <openssl/rand.h>

#include "platform/Exception.h"
#include "platform/Format.h"
#include "platform/JsonInput.h"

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
    nlohmann::json doc;
    std::string error;
    if (!Platform::ParseJsonText(json, doc, error) || !doc.is_object()) {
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

AesKeySettings AesKeySettings::Random() { return {RandomSecret(32), RandomSecret(16)}; }

void AesKeySettings::Save(const std::string& path) const {
    namespace fs = std::filesystem;
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << nlohmann::json{{"defaultKey", key}, {"defaultIV", iv}}.dump() << '\n';
        if (!out) throw Platform::IOException(Platform::Format("codec settings file \"{0}\" cannot be written", path));
    }
    std::error_code ec;
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
}

std::string RandomSecret(size_t length) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string out;
    while (out.size() < length) {
        unsigned char bytes[64];
        if (RAND_bytes(bytes, sizeof bytes) != 1) throw Platform::IOException("no random bytes from OpenSSL");
        for (unsigned char b : bytes) {
            if (b < 248 && out.size() < length) out += kAlphabet[b % 62];  // 248 = 4 * 62: no bias
        }
    }
    return out;
}

}  // namespace VantorEngine::Network
