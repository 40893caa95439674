/*
 * Holds the log texts of the asset services as compile-time constants. Callers fill the numbered
 * placeholders through Format, with the arguments in the order of the numbers: for BadBuiltin the
 * path becomes {0} and the decoding error {1}.
 */
#pragma once
// Texts of the asset services.
namespace Platform::AssetMessages {

inline constexpr const char* BadBundle = "[AssetBundle] The file {0} is not a valid asset bundle: {1}";
inline constexpr const char* MissingBundle = "[AssetBundle] Unable to open the asset bundle file {0}.";
inline constexpr const char* BadAsset = "[AssetBundle] The asset {0} of the bundle {1} cannot be read: {2}";
inline constexpr const char* UnresolvedReference =
    "[AssetBundle] The reference {0} in the asset {1} of the bundle {2} names no loaded asset; its slot stays empty.";
inline constexpr const char* UnknownComponent = "[TemplateCodec] The component type {0} of {1} is unknown; the template goes without it.";
inline constexpr const char* BadBuiltin = "[Resources] The built-in resource {0} cannot be read: {1}";
inline constexpr const char* BadBuiltinPath = "[Resources] The path {0} is no built-in resource path.";
// Has no placeholder, so it is logged directly without Format.
inline constexpr const char* UnloadTemplate = "[Resources] UnloadAsset can only be used on assets other than object templates.";

}  // namespace Platform::AssetMessages
