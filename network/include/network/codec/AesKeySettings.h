#pragma once
// The default codec's key and initialisation vector, read from a settings file at start so they
// never live in the code; the game server is configured with the same values. The file is a
// JSON object: {"defaultKey": "<16, 24 or 32 ASCII characters>", "defaultIV": "<16 ASCII characters>"}.
// Errors name the file and the lengths, never the values.
#include <string>
#include <string_view>

namespace VantorEngine::Network {

struct AesKeySettings {
    std::string key;
    std::string iv;

    // Throws FileNotFoundException / IOException when the file cannot be read and
    // FormatException when it does not hold two usable values.
    static AesKeySettings Load(const std::string& path);
    // `origin` names the source in error messages.
    static AesKeySettings Parse(std::string_view json, const std::string& origin);
    // Fresh random values (a 32-character key), for a server and its clients to share.
    static AesKeySettings Random();
    // The file form Load reads; written readable by its owner only.
    void Save(const std::string& path) const;
};

// Letters and digits from OpenSSL's random source, without bias: keys, vectors and tokens.
std::string RandomSecret(size_t length);

}  // namespace VantorEngine::Network
