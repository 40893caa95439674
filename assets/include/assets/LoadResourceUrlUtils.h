#pragma once
// Base folders and base URLs per runtime target, the process-wide resource mapping, and the
// resolution of a logical resource path to the file to open.
//
//   target                 disk folder (Disk)                      built-in folder (Builtin)
//   editor, no internet    the export folder (mapping not used)    -
//   editor, internet       export folder / <target name>           -
//   Android                persistent / resFolder                  streaming assets / resFolder
//   iOS                    cache / resFolder                       data / resFolder
//   Windows, OSX players   data / resFolder                        -
#include <array>
#include <string>

#include "assets/ResourceMapping.h"

namespace VantorEngine {

class LoadResourceUrlUtils {
public:
    static void InitBaseUrl();
    static const std::string& GetBaseUrl() { return _baseUrl; }
    static const std::string& GetBasePath() { return _basePath; }
    static ResourceMapping& GetResourceMapping();

    static bool LoadFromInternet() { return _loadFromInternet; }
    static void SetLoadFromInternet(bool on) { _loadFromInternet = on; }
    static std::string DefaultBasePath();
    static std::string _FileProtocolHead();

    // The item of a logical path, or null (after an information line).
    static MappingItemPtr GetMappingItem(const std::string& localPath);
    // The file to open for a logical path; "" when unmapped.
    static std::string GetFullPath(const std::string& localPath);
    static std::string GetFullPath(LoadType loadType, const std::string& localPathWithDigest);
    static std::string GetUrl(LoadType loadType, const std::string& localPathWithDigest);

    // Writes the default mapping of this install: the Disk items whose files exist.
    static void SaveDefaultMappingFile();
    // Deletes files of the disk folder that are older or newer than the mapped ones, and
    // unmapped resource files.
    static void RemoveOutdatedResources();

    // The default mapping's path for an install tag (mapping.<digest of its write time>).
    static std::string _GetMMappingFilePath(const std::string& installTag);
    static void _LoadMappingFile(const std::string& installTag);

    // The first thing in the disk folder that stops the launcher for good (a mapping file that
    // cannot be read, a folder where a file belongs), for whoever reports the run; "" when none.
    static void NoteDiskFailure(const std::string& text);
    static const std::string& DiskFailure() { return _diskFailure; }

    static void ResetForTests();

private:
    static void _SetBuiltInPath();
    static void _LoadDefaultMappingData();

    static bool _loadFromInternet;
    static std::string _baseUrl;
    static std::string _basePath;
    static std::string _diskFailure;
    static std::array<std::string, 2> _loadBasePaths;
    static std::array<std::string, 2> _loadBaseUrls;
};

// The first-run copy of the built-in files into the disk folder.
class StreamingAssetssHelper {
public:
    static bool NeedReload;
    static bool Inited;

    static void CalUnpack();
    static int UnpackFileCount() { return _UnpackFileCount; }
    static std::int64_t UnpackResourceSize() { return _UnpackResourceSize; }
    static int AlreadyUnpackFileCount() { return _AlreadyUnpackFileCount; }
    static std::int64_t AlreadyUnpackResourceSize() { return _AlreadyUnpackResourceSize; }
    // Starts the copy routine when an unpack is needed, else marks it done.
    static void Init(bool clearPersistentCache);

    static bool _NeedUnpack(bool isAndroid, const MappingItem& item);
    static bool _CopyToTempary(const std::string& localPathWithDigest, const std::string& diskFullPath);
    static void _AddHandled(std::int64_t size);

    static void ResetForTests();

private:
    static int _UnpackFileCount;
    static std::int64_t _UnpackResourceSize;
    static int _AlreadyUnpackFileCount;
    static std::int64_t _AlreadyUnpackResourceSize;
};

}  // namespace VantorEngine
