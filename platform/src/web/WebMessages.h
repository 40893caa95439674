#pragma once
// Texts of the web request.
namespace Platform::WebMessages {

inline constexpr const char* Timeout = "Request timeout";
inline constexpr const char* Aborted = "Request aborted";
inline constexpr const char* Unsupported = "Unsupported protocol: {0}";
inline constexpr const char* TooLarge = "The response body is larger than {0} bytes";

}  // namespace Platform::WebMessages
