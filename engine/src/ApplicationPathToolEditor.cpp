#include <algorithm>
#include <filesystem>
#include <optional>

#include "engine/EngineMessages.h"
#include "engine/ApplicationPathTool.h"
#include "engine/Console.h"
#include "engine/ExDirectory.h"
#include "engine/FileTool.h"
#include "engine/PathTool.h"
#include "engine/StringExtension.h"
#include "engine/VantorJSONUtil.h"
#include "platform/Application.h"
#include "platform/Exception.h"

namespace VantorEngine {

namespace fs = std::filesystem;

namespace {

std::optional<std::string>& CachedRoot() {
    static auto* root = new std::optional<std::string>();
    return *root;
}

bool InEditor() { return Platform::Application::isEditor(); }

// RFC 3986 section 5.2.4.
std::string RemoveDotSegments(std::string in) {
    std::string out;
    while (!in.empty()) {
        if (in.rfind("../", 0) == 0) {
            in.erase(0, 3);
        } else if (in.rfind("./", 0) == 0) {
            in.erase(0, 2);
        } else if (in.rfind("/./", 0) == 0) {
            in.replace(0, 3, "/");
        } else if (in == "/.") {
            in = "/";
        } else if (in.rfind("/../", 0) == 0 || in == "/..") {
            in = in == "/.." ? "/" : in.substr(3);
            size_t slash = out.rfind('/');
            out.erase(slash == std::string::npos ? 0 : slash);
        } else if (in == "." || in == "..") {
            in.clear();
        } else {
            size_t next = in.find('/', in[0] == '/' ? 1 : 0);
            out += in.substr(0, next);
            in.erase(0, next == std::string::npos ? in.size() : next);
        }
    }
    return out;
}

// Resolves a relative path reference against the base path (RFC 3986 section 5.2.2).
std::string Resolve(const std::string& base, const std::string& reference) {
    if (reference.empty()) return base;
    if (reference[0] == '/') return RemoveDotSegments(reference);
    size_t slash = base.rfind('/');
    std::string merged = slash == std::string::npos ? reference : base.substr(0, slash + 1) + reference;
    return RemoveDotSegments(merged);
}

std::string BasePath() {
    return PathTool::Normalize(fs::absolute(Platform::Application::dataPath()).lexically_normal().string());
}

std::string ResourceFolder(const std::string& base, const std::string& reference) {
    return PathTool::Normalize(PathTool::Combine(Resolve(base, reference), "resource"));
}

void RequireFolder(const std::string& root) {
    std::error_code ec;
    if (!fs::is_directory(root, ec)) throw Platform::FileNotFoundException("Could not find a part of the path '" + root + "'.");
}

// Folders below `root` in listing order (name order, each folder before its content).
void Folders(const fs::path& root, bool recursive, std::vector<std::string>& out) {
    std::vector<fs::path> dirs;
    for (const auto& e : fs::directory_iterator(root)) {
        if (e.is_directory()) dirs.push_back(e.path());
    }
    std::sort(dirs.begin(), dirs.end());
    for (const auto& d : dirs) {
        out.push_back(PathTool::Normalize(d.string()));
        if (recursive) Folders(d, true, out);
    }
}

std::vector<std::string> NormalizedFiles(const std::string& root, const char* pattern) {
    RequireFolder(root);
    std::vector<std::string> out;
    for (auto& f : ExDirectory::GetFilesEx(root, pattern)) out.push_back(PathTool::Normalize(f));
    return out;
}

size_t Occurrences(const std::string& s, const std::string& what) {
    size_t n = 0;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + what.size())) ++n;
    return n;
}

std::vector<std::string> BuildPaths(const std::string& root, const std::string& pattern, const std::string& countLine) {
    std::set<std::string> paths;
    for (auto& folder : ApplicationPathTool::_ScanBuildFolders(root)) paths.insert(folder);
    Console::Log(countLine + std::to_string(paths.size()));
    for (auto& file : NormalizedFiles(root, pattern.c_str())) {
        if (file.find("/_") == std::string::npos) paths.insert(file);
    }
    std::vector<std::string> list;
    for (const auto& p : paths) list.push_back(PathTool::Normalize(p));
    std::sort(list.begin(), list.end());
    return list;
}

}  // namespace

std::string ApplicationPathTool::EditorResourceRoot() {
    if (!InEditor()) return {};
    auto& cached = CachedRoot();
    if (cached) return *cached;
    const std::string base = BasePath();
    std::string root = ResourceFolder(base, VantorJSONUtil::OpenOrCreate().resource_path);
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        Console::Log(std::string(UtilityMessages::EditorResourceRootMissing) + root);
        root = ResourceFolder(base, "../../vantor_resource");
    }
    cached = root;
    Console::Log(std::string(UtilityMessages::ResourceRoot) + root);
    return root;
}

void ApplicationPathTool::SetEditorResourceRoot(TextArg value) {
    CachedRoot() = ResourceFolder(BasePath(), "../../" + value.str());
}

void ApplicationPathTool::SetEditorResourceRootPath(TextArg absoluteRoot) { CachedRoot() = PathTool::Normalize(absoluteRoot.str()); }

std::string ApplicationPathTool::ExportResourceRoot() { return GetExportResourceRoot(OS::runtimeTarget()); }

std::string ApplicationPathTool::GetExportResourceRoot(OS::RuntimeTarget runtimeTarget) {
    using T = OS::RuntimeTarget;
    const char* folder = nullptr;
    switch (runtimeTarget) {
        case T::OSXEditorAndroid:
        case T::WindowsEditorAndroid: folder = "android"; break;
        case T::OSXEditoriOS:
        case T::WindowsEditoriOS: folder = "ios"; break;
        case T::WindowsEditorStandaloneWindows64:
        case T::WindowsPlayer: folder = "windows"; break;
        case T::OSXPlayer: folder = "osx"; break;
        default: break;
    }
    if (!folder) {
        Console::LogWarning(UtilityMessages::InvalidPlatform);
        return {};
    }
    // A player has no resource tree.
    if (!InEditor()) return {};
    return PathTool::Normalize(PathTool::Combine(EditorResourceRoot(), folder));
}

std::string ApplicationPathTool::GetExportPath(TextArg localPath) { return PathTool::Combine(ExportResourceRoot(), localPath); }

std::string ApplicationPathTool::GetLocalPath(TextArg exportPath) {
    if (exportPath.IsNull()) return {};
    const std::string path = exportPath.str();
    const std::string root = EditorResourceRoot();
    if (root.empty() || !StringExtension::StartsWithEx(path, root, CompareOptions::Ordinal)) return path;
    // Skip the separator after the root, then the platform folder.
    const size_t end = path.find_first_of("/\\", root.size() + 1);
    if (end == std::string::npos || end + 1 >= path.size()) return path;
    std::string local = path.substr(end + 1);
    return OS::IsWindows() ? PathTool::Normalize(local) : local;
}

std::string ApplicationPathTool::GetSharedJsonPath() {
    return PathTool::Combine(GetExportResourceRoot(OS::runtimeTarget()), "shared.json");
}
std::string ApplicationPathTool::GetDependencyJsonPath() {
    return PathTool::Combine(GetExportResourceRoot(OS::runtimeTarget()), "dependency.json");
}
std::string ApplicationPathTool::GetVantorJsonPath() {
    return PathTool::Combine(Platform::Application::dataPath(), "vantor.json");
}
std::string ApplicationPathTool::GerServerJsonPath() {
    return PathTool::Combine(Platform::Application::dataPath(), PathTool::Combine("Resources", UtilityMessages::CdnServerJson));
}

std::set<std::string> ApplicationPathTool::GetFontBuildPaths() {
    if (!InEditor()) return {};
    RequireFolder(_BuildFontRootPath);
    std::vector<std::string> folders;
    Folders(_BuildFontRootPath, false, folders);
    std::set<std::string> out(folders.begin(), folders.end());
    for (const auto& e : fs::directory_iterator(_BuildFontRootPath)) {
        if (e.is_regular_file() && e.path().extension() == ".ttf") out.insert(PathTool::Normalize(e.path().string()));
    }
    return out;
}

std::set<std::string> ApplicationPathTool::GetAtlasBuildPaths() {
    if (!InEditor()) return {};
    RequireFolder(_BuildAtlasRootPath);
    std::vector<std::string> folders;
    Folders(_BuildAtlasRootPath, true, folders);
    return {folders.begin(), folders.end()};
}

std::set<std::string> ApplicationPathTool::GetTextureBuildPaths() {
    if (!InEditor()) return {};
    RequireFolder(_BuildTextureRootPath);
    std::vector<std::string> folders;
    Folders(_BuildTextureRootPath, true, folders);
    return {folders.begin(), folders.end()};
}

std::vector<std::string> ApplicationPathTool::GetShaderFilePaths() {
    return InEditor() ? NormalizedFiles(_BuildShaderRootPath, "*.shader") : std::vector<std::string>{};
}
std::vector<std::string> ApplicationPathTool::GetLightMapPaths() {
    return InEditor() ? NormalizedFiles(_BuildLightMapRootPath, "*.exr") : std::vector<std::string>{};
}
std::vector<std::string> ApplicationPathTool::GetLightMapDataPaths() {
    return InEditor() ? NormalizedFiles(_BuildLightMapDataRootPath, "*.asset") : std::vector<std::string>{};
}

std::vector<std::string> ApplicationPathTool::_ScanBuildFolders(TextArg rootPath) {
    const std::string root = rootPath.str();
    RequireFolder(root);
    std::vector<std::string> folders, out;
    Folders(root, true, folders);
    for (const auto& dir : folders) {
        const std::string name = fs::path(dir).filename().string();
        if (name.find('_') == std::string::npos) continue;
        if (dir.find("/_") == std::string::npos) continue;
        if (Occurrences(dir, "/_") > 1) Console::Log(std::string(UtilityMessages::DirPathInvalid) + dir);
        if (!ExDirectory::GetFilesEx(dir, "*.prefab").empty()) out.push_back(dir);
    }
    return out;
}

std::vector<std::string> ApplicationPathTool::GetPrefabPaths() {
    if (!InEditor()) return {};
    return BuildPaths(_BuildPrefabRootPath, "*.prefab", UtilityMessages::BuildPathsCount);
}

std::vector<std::string> ApplicationPathTool::_GetBuildPaths(TextArg rootPath, TextArg searchPattern) {
    if (!InEditor()) return {};
    return BuildPaths(rootPath.str(), searchPattern.str(), Platform::Format(UtilityMessages::GetBuildPathsCount, rootPath.str()));
}

bool ApplicationPathTool::IsBuildBundleFolder(TextArg filePath) {
    if (filePath.IsNullOrEmpty()) return false;
    return StringExtension::StartsWithEx(filePath, _BuildPrefabRootPath, CompareOptions::Ordinal) &&
           filePath.view().find("/_") != std::string_view::npos;
}

void ApplicationPathTool::SetCodeBuildTagFile(bool success) {
    if (!InEditor()) return;
    const std::string tag = PathTool::Combine(EditorResourceRoot(), _CodeSuccessTagFile);
    std::error_code ec;
    const bool exists = fs::exists(tag, ec);
    if (success && !exists) {
        FileTool::WriteAllLines(tag, {"success"});
    } else if (!success && exists) {
        FileTool::Delete(tag);
    }
}

void ApplicationPathTool::ResetForTests() { CachedRoot().reset(); }

}  // namespace VantorEngine
