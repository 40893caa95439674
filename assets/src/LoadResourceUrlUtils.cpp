/*
 * Works out the folders and URLs for the disk and built-in resources and fills the mapping that
 * tells which of the two holds a file. InitBaseUrl comes first: it sets the base strings, reads
 * the built-in mapping and lays the saved disk mapping over it. Path lookups,
 * SaveDefaultMappingFile and RemoveOutdatedResources then work from those shared static strings
 * and that mapping. The saved mapping's name depends on the write time of the install, so a
 * mapping saved under another install is not picked up.
 */
#include "assets/LoadResourceUrlUtils.h"

#include <chrono>
#include <ctime>
#include <filesystem>

#include "AssetsMessages.h"
#include "assets/ResourceConstants.h"
#include "assets/launcher/DiskFileCheck.h"
#include "engine/ApplicationPathTool.h"
#include "engine/Console.h"
#include "engine/FileTool.h"
#include "engine/Md5Utilities.h"
#include "engine/OS.h"
#include "engine/PathTool.h"
#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/web/WebRequest.h"

namespace VantorEngine {

namespace fs = std::filesystem;
using T = OS::RuntimeTarget;

// When true, the editor looks files up in the mapping as a player does, and its disk folder is a
// subfolder per target.
bool LoadResourceUrlUtils::_loadFromInternet = false;
std::string LoadResourceUrlUtils::_baseUrl;
// Has no slash at the end. Empty means there is no disk folder, which the save and the cleanup
// test for.
std::string LoadResourceUrlUtils::_basePath;
std::string LoadResourceUrlUtils::_diskFailure;
// Both arrays are indexed through Index(). A filled entry ends with a slash, so a relative path
// can be appended as it is.
std::array<std::string, 2> LoadResourceUrlUtils::_loadBasePaths;
std::array<std::string, 2> LoadResourceUrlUtils::_loadBaseUrls;

namespace {

// Relies on the editor targets having the values 0 to 5; reordering the enum changes what this
// accepts.
bool IsEditorTarget(T t) { return static_cast<int>(t) >= 0 && static_cast<int>(t) <= 5; }

// Keeping the lowest bit makes the result 0 or 1, so it fits the two-element arrays. Disk and
// Builtin must therefore differ in that bit.
std::size_t Index(LoadType t) { return static_cast<std::size_t>(t) & 1u; }

// The .NET binary form of a local time: UTC ticks since 0001-01-01 with the top bit set; the
// zero time gives zero.
std::uint64_t BinaryDate(const LocalDateTime& t) {
    if (t.IsZero()) return 0;
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    // A negative value lets mktime work out whether daylight saving time applied at that moment.
    tm.tm_isdst = -1;
    const std::int64_t epoch = static_cast<std::int64_t>(std::mktime(&tm));
    // The constant is the number of seconds from 0001-01-01 to 1970-01-01, and a second has ten
    // million ticks: an epoch of 0 gives 621355968000000000.
    const std::uint64_t ticks = static_cast<std::uint64_t>(epoch + 62135596800LL) * 10000000ull;
    return ticks | 0x8000000000000000ull;
}

// The writer ends every row with a line feed and writes no NUL: anything else was cut short or
// overwritten.
bool SavedMappingIsWhole(const std::string& bytes) {
    // Empty counts as whole, because a save in which the filter lets no row through writes an
    // empty file. "a,1,1,1" without its line feed is refused.
    return bytes.empty() || (bytes.back() == '\n' && bytes.find('\0') == std::string::npos);
}

// A file whose bytes cannot be had gives the same empty string as an empty file.
std::string ReadAll(const std::string& path) {
    auto bytes = FileTool::ReadAllBytes(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

}  // namespace

ResourceMapping& LoadResourceUrlUtils::GetResourceMapping() {
    // Allocated at first use and never deleted, so it can still be used while other statics are
    // destroyed at exit.
    static auto* mapping = new ResourceMapping();
    return *mapping;
}

std::string LoadResourceUrlUtils::DefaultBasePath() {
    const T target = OS::runtimeTarget();
    if (IsEditorTarget(target)) {
        const std::string root = ApplicationPathTool::ExportResourceRoot();
        if (!_loadFromInternet) return root;
        std::string folder = PathTool::Combine(root, ToString(target));
        std::error_code ec;
        // With an error code a failed creation does not throw; the path is returned either way.
        fs::create_directories(folder, ec);
        return folder;
    }
    switch (target) {
        case T::Android: return PathTool::Combine(Platform::Application::persistentDataPath(), ResourceConstants::ResFolder);
        case T::iOS: return PathTool::Combine(Platform::Application::temporaryCachePath(), ResourceConstants::ResFolder);
        case T::WindowsPlayer:
        case T::OSXPlayer: return PathTool::Combine(Platform::Application::dataPath(), ResourceConstants::ResFolder);
        // The empty result leaves _basePath empty, although the disk entry of the load paths
        // becomes "/".
        default: Console::LogError(AssetsMessages::InvalidPlatform); return {};
    }
}

std::string LoadResourceUrlUtils::_FileProtocolHead() {
    switch (OS::runtimeTarget()) {
        case T::WindowsEditorAndroid:
        case T::WindowsEditoriOS:
        case T::WindowsEditorStandaloneWindows64:
        case T::WindowsEditorStandaloneWindows:
        case T::WindowsPlayer: return "file:///";
        default: return "file://";
    }
}

// The order matters: the disk and built-in bases must both be set before the default mapping is
// loaded, since its paths are built from them.
void LoadResourceUrlUtils::InitBaseUrl() {
    const std::string base = DefaultBasePath();
    std::string url = _FileProtocolHead() + base;
    for (char& c : url)
        if (c == '\\') c = '/';
    _baseUrl = url;
    _basePath = base;
    _loadBaseUrls[Index(LoadType::Disk)] = _baseUrl + "/";
    _loadBasePaths[Index(LoadType::Disk)] = _basePath + "/";
    _SetBuiltInPath();
    Console::Log(AssetsMessages::BaseUrl, _loadBaseUrls[0], _loadBasePaths[0], _loadBaseUrls[1], _loadBasePaths[1]);
    _LoadDefaultMappingData();
}

// Targets other than Android and iOS have no built-in place here; their entries stay as they were.
void LoadResourceUrlUtils::_SetBuiltInPath() {
    const std::size_t b = Index(LoadType::Builtin);
    switch (OS::runtimeTarget()) {
        case T::Android: {
            const std::string path =
                PathTool::Combine(Platform::Application::streamingAssetsPath(), ResourceConstants::ResFolder) + "/";
            // No scheme is put in front, unlike on iOS: the streaming assets path serves as the
            // URL as it stands, and the mapping in it is fetched by a web request.
            _loadBaseUrls[b] = path;
            _loadBasePaths[b] = path;
            break;
        }
        case T::iOS: {
            const std::string path = PathTool::Combine(Platform::Application::dataPath(), ResourceConstants::ResFolder) + "/";
            _loadBasePaths[b] = path;
            _loadBaseUrls[b] = "file://" + path;
            break;
        }
        default: break;
    }
}

// Built-in rows go in first so that saved disk rows with another digest replace them. Targets
// other than Android and iOS start without any mapping from here.
void LoadResourceUrlUtils::_LoadDefaultMappingData() {
    ResourceMapping& mapping = GetResourceMapping();
    switch (OS::runtimeTarget()) {
        case T::Android: {
            auto request = Platform::WebRequest::Get(GetUrl(LoadType::Builtin, ResourceConstants::MappingFile));
            request->timeout = 30;
            request->SendWebRequest();
            // Bounded by the request's own timeout.
            while (!request->isDone()) {
            }
            try {
                // Without the built-in mapping the saved one is not read either.
                if (request->error()) {
                    Console::Log(AssetsMessages::BuiltinMappingError, *request->error());
                    request->Dispose();
                    return;
                }
                mapping.AddMappingData(request->data(), LoadType::Builtin);
                _LoadMappingFile(Platform::Application::dataPath());
            } catch (...) {
                request->Dispose();
                // Adding the rows can throw, so the request is released here before the exception
                // goes on.
                throw;
            }
            request->Dispose();
            break;
        }
        case T::iOS: {
            const std::string installTag = GetFullPath(LoadType::Builtin, ResourceConstants::MappingFile);
            std::error_code ec;
            if (!fs::is_regular_file(installTag, ec)) return;
            mapping.AddMappingData(ReadAll(installTag), LoadType::Builtin);
            // The built-in mapping file itself is the install tag on iOS, while Android uses the
            // data path.
            _LoadMappingFile(installTag);
            break;
        }
        default: break;
    }
}

// Turns the write time of the install tag into eight bytes, lowest first, and appends their short
// digest to the mapping's name. 0x0102 would give the bytes 02 01 and six zeros. The shifts fix
// the byte order, so the name does not depend on the machine.
std::string LoadResourceUrlUtils::_GetMMappingFilePath(const std::string& installTag) {
    const std::uint64_t binary = BinaryDate(FileTool::GetLastWriteTime(installTag));
    std::string bytes(8, '\0');
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>((binary >> (8 * i)) & 0xFF);
    return GetFullPath(LoadType::Disk, ResourceConstants::MappingFile) + "." + Md5Utilities::GetShortDigest(bytes);
}

// Ends in one of three ways. A whole file is added to the mapping. A missing or damaged file, or a
// folder that could be cleared away, asks for a reload. A file that throws on reading, or
// something else in its place, is noted as a disk failure without asking for one.
void LoadResourceUrlUtils::_LoadMappingFile(const std::string& installTag) {
    Console::Log(AssetsMessages::LoadMappingFile);
    const std::string path = _GetMMappingFilePath(installTag);
    Console::Log(AssetsMessages::LoadMappingFilePath, path);
    std::error_code ec;
    // A missing file is no exception here: the status then says "not found", none of the branches
    // is taken and the reload is requested.
    const fs::file_status status = fs::status(path, ec);
    if (fs::is_regular_file(status)) {
        Console::Log(AssetsMessages::AlreadyExists);
        std::string bytes;
        try {
            bytes = ReadAll(path);
        } catch (const std::exception& e) {
            const std::string why = Platform::ExceptionMessage(e);
            Console::LogError(AssetsMessages::SavedMappingUnusable, path, why);
            NoteDiskFailure("the saved mapping " + path + " cannot be read: " + why);
            return;
        }
        if (SavedMappingIsWhole(bytes)) {
            GetResourceMapping().AddMappingData(bytes, LoadType::Disk);
            return;
        }
        // Taken as it is, it would read as a mapping with fewer rows for ever; without it the
        // unpack runs as on a first start and writes it anew.
        fs::remove(path, ec);
        Console::LogWarning(AssetsMessages::SavedMappingDamaged, path);
    } else if (fs::is_directory(status) && DiskFileCheck::ClearEmptyFolder(path)) {
        Console::LogWarning(AssetsMessages::SavedMappingEmptyFolder, path);
    } else if (fs::exists(status)) {
        const std::string what = fs::is_directory(status) ? "a folder" : "not a regular file";
        Console::LogError(AssetsMessages::SavedMappingUnusable, path, what);
        NoteDiskFailure("the saved mapping " + path + " is " + what);
        return;
    }
    Console::Log(AssetsMessages::NeedReload);
    StreamingAssetssHelper::NeedReload = true;
}

void LoadResourceUrlUtils::NoteDiskFailure(const std::string& text) {
    // The first failure is kept and later ones are dropped, so the text names the one that came
    // first.
    if (_diskFailure.empty()) _diskFailure = text;
}

// Gives null for an unknown path, so callers have to test the result.
MappingItemPtr LoadResourceUrlUtils::GetMappingItem(const std::string& localPath) {
    MappingItemPtr item;
    if (GetResourceMapping().TryGetMappingItem(localPath, item) && item) return item;
    Console::Log(AssetsMessages::MissingItem, localPath);
    return nullptr;
}

std::string LoadResourceUrlUtils::GetFullPath(const std::string& localPath) {
    // In the editor without downloads the export folder is used directly: the mapping is not asked
    // and the name carries no digest.
    if (OS::IsEditor() && !_loadFromInternet) return PathTool::Combine(DefaultBasePath(), localPath);
    MappingItemPtr item = GetMappingItem(localPath);
    // An unknown path gives an empty string, not a path that fails later.
    return item ? item->GetFullPath() : std::string();
}

std::string LoadResourceUrlUtils::GetFullPath(LoadType loadType, const std::string& localPathWithDigest) {
    // Plain joining, with no check that the file exists: "/data/res/" and "x.1a2b.ab" give
    // "/data/res/x.1a2b.ab". Before InitBaseUrl the base is empty and the result is relative.
    return _loadBasePaths[Index(loadType)] + localPathWithDigest;
}

std::string LoadResourceUrlUtils::GetUrl(LoadType loadType, const std::string& localPathWithDigest) {
    return _loadBaseUrls[Index(loadType)] + localPathWithDigest;
}

void LoadResourceUrlUtils::SaveDefaultMappingFile() {
    Console::Log(AssetsMessages::SaveDefault);
    // Without a disk folder the name would be relative and land in the working folder.
    if (_basePath.empty()) return;
    // Must be the same tag that _LoadDefaultMappingData uses for the target, or the next start
    // looks for the saved mapping under another name.
    const std::string installTag = OS::runtimeTarget() == T::iOS
                                       ? GetFullPath(LoadType::Builtin, ResourceConstants::MappingFile)
                                       : Platform::Application::dataPath();
    MappingFileIO::WriteMappingFile(_GetMMappingFilePath(installTag), GetResourceMapping().GetAllMappingItems(),
                                    [](const MappingItem& item) {
                                        std::error_code ec;
                                        // Built-in rows are left out, as they come from the
                                        // built-in mapping. A disk row whose file is gone is
                                        // dropped too, so the saved mapping does not promise it.
                                        return item.LoadType == LoadType::Disk &&
                                               fs::exists(GetFullPath(LoadType::Disk, item.LocalPathWithDigest), ec);
                                    });
}

// Deletes a disk file if the mapping holds another digest for it, or if the mapping does not know
// it and it has one of the built-in extensions. Unknown files with other extensions stay. The
// mapping must be filled before the call, since files missing from it count as unknown.
void LoadResourceUrlUtils::RemoveOutdatedResources() {
    // Without a disk folder the path would be "/": nothing is scanned then.
    if (_basePath.empty()) return;
    const std::string basePath = GetFullPath(LoadType::Disk, "");
    std::string removed;
    try {
        // Errors while walking the tree end the loop quietly; the catch below is for calls made
        // without an error code.
        std::error_code ec;
        // Symbolic links to folders are not followed, so nothing outside the folder is reached.
        for (fs::recursive_directory_iterator it(basePath, ec), end; !ec && it != end; it.increment(ec)) {
            if (!it->is_regular_file() || it->is_symlink()) continue;
            const std::string name = it->path().filename().string();
            // A name with a digest has at least two dots: "x.1a2b.ab" goes on, "x.ab" is skipped.
            const size_t first = name.find('.');
            if (first == std::string::npos || name.find('.', first + 1) == std::string::npos) continue;
            std::string full = it->path().string();
            // The cut below is right only if the path really starts with the base folder.
            if (full.size() <= basePath.size() || full.compare(0, basePath.size(), basePath) != 0) continue;
            std::string relative = full.substr(basePath.size());
            // Paths in the mapping use forward slashes, so Windows separators would never match.
            if (OS::IsWindows()) {
                for (char& c : relative)
                    if (c == '\\') c = '/';
            }
            std::string localPath;
            if (!ApplicationPathTool::ExtractLocalPath(relative, localPath)) continue;
            MappingItemPtr item;
            bool remove = false;
            if (GetResourceMapping().TryGetMappingItem(localPath, item) && item) {
                // The digests themselves, also for two-part extensions (x.1a2b.bson.bytes).
                std::string have, want;
                ApplicationPathTool::ExtractDigest(relative, have);
                ApplicationPathTool::ExtractDigest(item->LocalPathWithDigest, want);
                // If the mapping wants x.1a2b.ab, a leftover x.9f00.ab goes and x.1a2b.ab stays,
                // whichever place the item is loaded from.
                remove = have != want;
            } else {
                for (const char* ext : ResourceConstants::BuiltinFileExtensions) {
                    const std::string e(ext);
                    if (localPath.size() >= e.size() && localPath.compare(localPath.size() - e.size(), e.size(), e) == 0) {
                        remove = true;
                        break;
                    }
                }
            }
            // Files that could not be deleted are not listed in the log.
            if (remove && FileTool::Delete(full)) {
                if (removed.empty()) removed.reserve(4096);
                removed += full + "\n";
            }
        }
    } catch (const std::exception& e) {
        Console::LogError(AssetsMessages::RemoveFailed, std::string(e.what()));
    }
    if (!removed.empty()) Console::Log(AssetsMessages::Removed, removed);
}

void LoadResourceUrlUtils::ResetForTests() {
    _loadFromInternet = false;
    _baseUrl.clear();
    _basePath.clear();
    _diskFailure.clear();
    _loadBasePaths = {};
    _loadBaseUrls = {};
    // The mapping is emptied in place, so references handed out earlier stay valid.
    GetResourceMapping().Clear();
}

}  // namespace VantorEngine
