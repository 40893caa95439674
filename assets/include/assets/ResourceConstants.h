/*
 * Gives the resource layer one place for its file names, folders and extensions, as compile-time
 * strings with no state. Several values repeat others in full, such as "shader.ab.manifest" or the
 * "copersistence/" folders, so related entries must be changed together.
 */
#pragma once
// Names and folders of the resource layer.
#include <array>

namespace VantorEngine {

struct ResourceConstants {
    static constexpr const char* BundleExtension = ".ab";
    static constexpr const char* BundleExtensionWithSlash = ".ab/";
    static constexpr const char* ResourcePathSeparator = "/";
    static constexpr const char* ManifestExtension = ".manifest";
    // Has no trailing slash, unlike the folders below, so joining a name needs
    // ResourcePathSeparator here but not after "atlas/".
    static constexpr const char* SharedDirectory = "prefab/shared";
    static constexpr const char* AtlasDirectory = "atlas/";
    static constexpr const char* AudioDirectory = "copersistence/audio/";
    static constexpr const char* AudioSuffix = ".bnk";
    static constexpr const char* AIConfigDirectory = "copersistence/general/aiconfig/";
    static constexpr const char* AIConfigSuffix = ".bson.bytes";
    static constexpr const char* BinaryDirectory = "copersistence/general/binary/";
    static constexpr const char* ShaderExtensiton = ".shader";
    static constexpr const char* ShaderAssetBundleName = "shader.ab";
    static constexpr const char* ShaderAssetBundleManifest = "shader.ab.manifest";
    static constexpr const char* MappingFile = "mapping";
    static constexpr const char* VersionName = "version.json";
    static constexpr const char* TopPab = "gab";
    static constexpr const char* TopGabWithExtension = "gab.ab";
    static constexpr const char* TopGabManifest = "gab.manifest";
    static constexpr const char* LuaPck = "lua.pck";
    static constexpr const char* ResFolder = "resFolder";
    static constexpr const char* PersistentName = "copersistence";
    // ".bson.bytes" has two parts, so match the end of the name: std::filesystem's extension()
    // would give only ".bytes". Keep the size in step with the list, as a larger one leaves null
    // pointers at the end.
    static constexpr std::array<const char*, 5> BuiltinFileExtensions = {".ab", ".bson.bytes", ".pck", ".bnk", ".raw"};
};

// Bare file names; the caller supplies the folder.
struct LocalFileConstants {
    static constexpr const char* CDN_SERVER = "cdn_server.json";
    static constexpr const char* UICONFIG = "uiconfig.json";
    static constexpr const char* SERVER_LIST = "serverlist.json";
};

}  // namespace VantorEngine
