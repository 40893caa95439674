#pragma once
// Texts of the resource mapping and the first-run unpack.
namespace VantorEngine::AssetsMessages {

inline constexpr const char* MappingItemText = "LocalPath:{0}    LocalPathWithDigest\xEF\xBC\x9A{1}    LoadType :{2}";
inline constexpr const char* CannotAddItem = "[ResourceMapping.SetMappingItem()] Can not add item=[{0}]";
inline constexpr const char* EmptyBytes = "bytes is null or empty bytes={0}, loadType={1}";
inline constexpr const char* InvalidRow = "[ResourceMapping._AddRowItems()] Invlid rowItems.Count={0}";
inline constexpr const char* UnsafeRow = "[ResourceMapping._AddRowItems()] Unsafe localPathWithDigest={0}";
inline constexpr const char* Added = "[ResourceMapping.AddMappingData()] loadType={0}, validCount={1}, _mappingItems.Count={2}";
inline constexpr const char* PrintHead = " Print All Mapping Items count={0}\n";
inline constexpr const char* PrintItem = "Mapping Item {0}\n";
inline constexpr const char* WroteMapping = "[WriteMappingFile()] filepath={0}";
inline constexpr const char* MissingItem = "[GetMappingitem()] Can not find mapping item for localPath={0}";
inline constexpr const char* InvalidPlatform = "Invalid platform type";
inline constexpr const char* BaseUrl =
    "[ResourceMapping.InitBaseUrl()] baseUrl={0}\n basePath={1}\n builtinBaseUrl={2}\n builtinBasePath={3}\n";
inline constexpr const char* BuiltinMappingError = "Load BuiltIn Mapping Item error :{0}";
inline constexpr const char* LoadMappingFile = "_LoadMappingFile";
inline constexpr const char* LoadMappingFilePath = "_LoadMappingFile diskFullPath {0}";
inline constexpr const char* AlreadyExists = "Already exists";
inline constexpr const char* NeedReload = "StreamingAssetssHelper.NeedReload";
inline constexpr const char* SaveDefault = "SaveDefaultMappingFile";
inline constexpr const char* RemoveFailed = "[LoadResourceUrlUtils.RemoveOutdatedResources()] ex={0}";
inline constexpr const char* Removed = "[LoadResourceUrlUtils.RemoveOutdatedResources()] {0}";
inline constexpr const char* BuiltinFileError = "Load BuiltIn mapfile error :{0}";

}  // namespace VantorEngine::AssetsMessages
