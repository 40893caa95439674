#pragma once
// Platform folder names of content-server and resource paths.
namespace VantorEngine {

struct PlatformConstants {
    static constexpr const char* PLATFORM_ANDROID = "android";
    static constexpr const char* PLATFORM_IOS = "ios";
    static constexpr const char* PLATFORM_WINDOWS = "windows";
    static constexpr const char* CDN_INNER = "inner";
    static constexpr const char* CDN_OFFICIAL = "cdn";
};

}  // namespace VantorEngine
