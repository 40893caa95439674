#include <filesystem>

#include "AssetsMessages.h"
#include "assets/LoadResourceUrlUtils.h"
#include "assets/ResourceConstants.h"
#include "assets/launcher/UIDownload.h"
#include "assets/launcher/UILocaleConfig.h"
#include "engine/ApplicationPathTool.h"
#include "engine/Console.h"
#include "engine/CoroutineManager.h"
#include "engine/ExDirectory.h"
#include "engine/FileTool.h"
#include "engine/OS.h"
#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/web/WebRequest.h"

namespace VantorEngine {

namespace fs = std::filesystem;

bool StreamingAssetssHelper::NeedReload = false;
bool StreamingAssetssHelper::Inited = false;
int StreamingAssetssHelper::_UnpackFileCount = 0;
std::int64_t StreamingAssetssHelper::_UnpackResourceSize = 0;
int StreamingAssetssHelper::_AlreadyUnpackFileCount = 0;
std::int64_t StreamingAssetssHelper::_AlreadyUnpackResourceSize = 0;

namespace {

void MarkDisk(ResourceMapping& mapping, const std::string& localPathWithDigest) {
    std::string localPath;
    if (!ApplicationPathTool::ExtractLocalPath(localPathWithDigest, localPath)) return;
    MappingItemPtr item;
    if (mapping.TryGetMappingItem(localPath, item) && item) item->LoadType = LoadType::Disk;
}

// A file the unpack cannot write (a full disk) ends it behind the storage box, whose button
// quits; the next start unpacks again.
void UnpackFailed(const std::string& file, const std::exception& e) {
    Console::LogError(AssetsMessages::UnpackWriteFailed, file, Platform::ExceptionMessage(e));
    Client::Launcher::UIDownload::Instance().ShowMessageBox(Client::Launcher::UILocaleConfig::NotEnoughDisk(),
                                                            [] { Platform::Application::Quit(); },
                                                            Client::Launcher::UILocaleConfig::OKButton());
}

// One selected file per step; the walk takes a snapshot, since marking changes no keys.
Routine CheckAndCopyToTemperary() {
    ResourceMapping& mapping = LoadResourceUrlUtils::GetResourceMapping();
    std::vector<MappingItemPtr> items;
    auto all = mapping.GetAllMappingItems();
    for (int i = 0; i < all.Count(); ++i) items.push_back(all[i]);
    const bool isAndroid = OS::runtimeTarget() == OS::RuntimeTarget::Android;
    for (const MappingItemPtr& item : items) {
        if (!item || !StreamingAssetssHelper::_NeedUnpack(isAndroid, *item)) continue;
        const std::string digestPath = item->LocalPathWithDigest;
        const std::string diskFullPath = LoadResourceUrlUtils::GetFullPath(LoadType::Disk, digestPath);
        std::error_code ec;
        try {
            if (fs::exists(diskFullPath, ec) || StreamingAssetssHelper::_CopyToTempary(digestPath, diskFullPath))
                MarkDisk(mapping, digestPath);
        } catch (const std::exception& e) {
            UnpackFailed(diskFullPath, e);
            co_return;
        }
        StreamingAssetssHelper::_AddHandled(item->SelfSize);
        co_yield nullptr;
    }
    try {
        LoadResourceUrlUtils::SaveDefaultMappingFile();
    } catch (const std::exception& e) {
        UnpackFailed(LoadResourceUrlUtils::_GetMMappingFilePath(Platform::Application::dataPath()), e);
        co_return;
    }
    StreamingAssetssHelper::Inited = true;
    StreamingAssetssHelper::NeedReload = false;
    co_yield true;
}

}  // namespace

bool StreamingAssetssHelper::_NeedUnpack(bool isAndroid, const MappingItem& item) {
    return isAndroid || item.LocalPath.rfind(ResourceConstants::PersistentName, 0) == 0;
}

void StreamingAssetssHelper::CalUnpack() {
    _UnpackFileCount = 0;
    _UnpackResourceSize = 0;
    _AlreadyUnpackFileCount = 0;
    _AlreadyUnpackResourceSize = 0;
    const bool isAndroid = OS::runtimeTarget() == OS::RuntimeTarget::Android;
    auto items = LoadResourceUrlUtils::GetResourceMapping().GetAllMappingItems();
    for (int i = 0; i < items.Count(); ++i) {
        if (!items[i] || !_NeedUnpack(isAndroid, *items[i])) continue;
        _UnpackResourceSize += items[i]->SelfSize;
        ++_UnpackFileCount;
    }
}

void StreamingAssetssHelper::_AddHandled(std::int64_t size) {
    ++_AlreadyUnpackFileCount;
    _AlreadyUnpackResourceSize += size;
}

void StreamingAssetssHelper::Init(bool clearPersistentCache) {
    if (!NeedReload) {
        Inited = true;
        return;
    }
    if (clearPersistentCache) ExDirectory::Delete(LoadResourceUrlUtils::DefaultBasePath());
    CoroutineManager::StartCoroutine(CheckAndCopyToTemperary());
}

bool StreamingAssetssHelper::_CopyToTempary(const std::string& localPathWithDigest, const std::string& diskFullPath) {
    auto request = Platform::WebRequest::Get(LoadResourceUrlUtils::GetUrl(LoadType::Builtin, localPathWithDigest));
    request->timeout = 30;
    request->SendWebRequest();
    // Bounded by the request's own timeout.
    while (!request->isDone()) {
    }
    try {
        if (request->error()) {
            Console::Log(AssetsMessages::BuiltinFileError, *request->error());
            request->Dispose();
            return false;
        }
        const std::string& data = request->data();
        FileTool::WriteAllBytes(diskFullPath,
                                std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()));
    } catch (...) {
        request->Dispose();
        throw;
    }
    request->Dispose();
    return true;
}

void StreamingAssetssHelper::ResetForTests() {
    NeedReload = Inited = false;
    _UnpackFileCount = _AlreadyUnpackFileCount = 0;
    _UnpackResourceSize = _AlreadyUnpackResourceSize = 0;
}

}  // namespace VantorEngine
