#pragma once
// Digest file names: downloaded files carry the four-character short digest of their content
// in front of the first extension dot of the file name (ui/login.ab -> ui/login.3f0a.ab).
// Only the last path segment is searched; both '/' and the backslash end it on every platform.
// Indices count bytes of the UTF-8 text.
//
// The editor half knows the layout of the separate resource tree that editor builds export
// to, one folder per target platform. It works only inside the editor (the platform says so);
// in a player the resource root is empty and the collectors find nothing.
#include <set>
#include <string>
#include <vector>

#include "engine/OS.h"
#include "engine/TextArg.h"

namespace VantorEngine {

class ApplicationPathTool {
public:
    // Index of the first / last '.' of the file name, or -1.
    static int FirstIndexOfExtensionDot(TextArg path);
    static int LastIndexOfExtensionDot(TextArg path);

    // The digest before the first extension dot (or appended when there is none).
    static std::string GetLocalPathWithDigest(TextArg localPath, TextArg digest);
    // The same before the last extension dot.
    static std::string GetRelativePathWithDigest(TextArg localPath, TextArg digest);

    // The path without its digest; false (and an empty `localPath`) when it has none.
    static bool ExtractLocalPath(TextArg localPathWithDigest, std::string& localPath);
    // The four digest characters; false (and an empty `digest`) when there are none.
    static bool ExtractDigest(TextArg localPathWithDigest, std::string& digest);

    // The resource folder of the resource tree, from "resource_path" of the editor settings
    // file, else the tree "../../vantor_resource" beside the project; computed once.
    static std::string EditorResourceRoot();
    // Points the root at "../../" + value from the data folder.
    static void SetEditorResourceRoot(TextArg value);
    // Points the root at an absolute folder (build tools that run outside a project).
    static void SetEditorResourceRootPath(TextArg absoluteRoot);
    static std::string ExportResourceRoot();
    // The export folder of a run-time target; "Invalid Platform" and "" for targets without one.
    static std::string GetExportResourceRoot(OS::RuntimeTarget runtimeTarget);
    static std::string GetExportPath(TextArg localPath);
    static std::string GetFullPath(TextArg localPath) { return GetExportPath(localPath); }
    // The local path of an export path below the root; anything else comes back unchanged.
    static std::string GetLocalPath(TextArg exportPath);
    static std::string GetRelativePath(TextArg exportPath) { return GetLocalPath(exportPath); }
    static std::string GetSharedJsonPath();
    static std::string GetDependencyJsonPath();
    static std::string GetVantorJsonPath();
    static std::string GerServerJsonPath();

    // The build roots below the editor's working folder, collected as normalised paths.
    static std::set<std::string> GetFontBuildPaths();
    static std::set<std::string> GetAtlasBuildPaths();
    static std::set<std::string> GetTextureBuildPaths();
    static std::vector<std::string> GetShaderFilePaths();
    static std::vector<std::string> GetLightMapPaths();
    static std::vector<std::string> GetLightMapDataPaths();
    // Every underscore folder holding object templates, and every template outside such a
    // folder, sorted: each becomes one asset bundle.
    static std::vector<std::string> GetPrefabPaths();
    static std::vector<std::string> _GetBuildPaths(TextArg rootPath, TextArg searchPattern);
    static bool IsBuildBundleFolder(TextArg filePath);
    // Creates (true) or removes (false) the marker "build.success" in the resource root.
    static void SetCodeBuildTagFile(bool success);

    static std::vector<std::string> _ScanBuildFolders(TextArg rootPath);

    static constexpr const char* _CodeSuccessTagFile = "build.success";
    static constexpr const char* _BuildAtlasRootPath = "Assets/atlas";
    static constexpr const char* _BuildPrefabRootPath = "Assets/prefab";
    static constexpr const char* _BuildFontRootPath = "Assets/font";
    static constexpr const char* _BuildShaderRootPath = "Assets/shader";
    static constexpr const char* _BuildTextureRootPath = "Assets/texture";
    static constexpr const char* _BuildLightMapRootPath = "Assets/solo/lightmap";
    static constexpr const char* _BuildLightMapDataRootPath = "Assets/solo/lightmap_data";

    static void ResetForTests();
};

}  // namespace VantorEngine
