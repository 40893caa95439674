#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace VantorEngine {

class BytesExtension {
public:
    // Bytes as UTF-8 text: a byte-order mark stays as U+FEFF, malformed sequences become U+FFFD.
    static std::string ToUtf8Ex(std::span<const std::uint8_t> bytes);
    static std::string ToUtf8Ex(const std::vector<std::uint8_t>* bytes) {
        return bytes ? ToUtf8Ex(std::span<const std::uint8_t>(*bytes)) : std::string();
    }
};

}  // namespace VantorEngine
