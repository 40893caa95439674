#include "engine/BytesExtension.h"

#include "TextEncoding.h"

namespace VantorEngine {

std::string BytesExtension::ToUtf8Ex(std::span<const std::uint8_t> bytes) { return TextEncoding::SanitizeUtf8(bytes); }

}  // namespace VantorEngine
