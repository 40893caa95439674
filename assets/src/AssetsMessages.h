/*
 * Keeps the log, error and ToString texts of the resource layer as compile-time strings, with one
 * namespace each for mapping and unpacking, loading, and pooling. A number in braces marks the
 * argument that goes there, so adding, dropping or renumbering one must be done together with the
 * code that fills the text. HandlerThrew exists in two of the namespaces, so code that opens both
 * must qualify it.
 */
#pragma once
// Texts of the resource mapping and the first-run unpack.
namespace VantorEngine::AssetsMessages {

// The three escaped bytes are one UTF-8 character. The last escape ends at the brace because a
// brace is no hex digit; a digit or a letter from a to f put there would be read as part of it.
inline constexpr const char* MappingItemText = "LocalPath:{0}    LocalPathWithDigest\xEF\xBC\x9A{1}    LoadType :{2}";
inline constexpr const char* CannotAddItem = "[ResourceMapping.SetMappingItem()] Can not add item=[{0}]";
inline constexpr const char* EmptyBytes = "bytes is null or empty bytes={0}, loadType={1}";
inline constexpr const char* InvalidRow = "[ResourceMapping._AddRowItems()] Invlid rowItems.Count={0}";
inline constexpr const char* UnsafeRow = "[ResourceMapping._AddRowItems()] Unsafe localPathWithDigest={0}";
inline constexpr const char* Added = "[ResourceMapping.AddMappingData()] loadType={0}, validCount={1}, _mappingItems.Count={2}";
// Ends in a newline, as does the item text below, so one head followed by two items gives three
// lines without any separator added.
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
// {0} the saved mapping file.
inline constexpr const char* SavedMappingDamaged =
    "[LoadResourceUrlUtils] the saved mapping {0} is damaged: removed, the built-in files are unpacked again";
// An empty folder at the file's path gets its own text. The outcome it tells is the same as for a
// damaged file, whereas the unreadable case below announces no removal.
inline constexpr const char* SavedMappingEmptyFolder =
    "[LoadResourceUrlUtils] the saved mapping {0} was an empty folder: removed, the built-in files are unpacked again";
// {0} the saved mapping file, {1} why.
inline constexpr const char* SavedMappingUnusable = "[LoadResourceUrlUtils] the saved mapping {0} cannot be read: {1}";
inline constexpr const char* SaveDefault = "SaveDefaultMappingFile";
inline constexpr const char* RemoveFailed = "[LoadResourceUrlUtils.RemoveOutdatedResources()] ex={0}";
inline constexpr const char* Removed = "[LoadResourceUrlUtils.RemoveOutdatedResources()] {0}";
inline constexpr const char* BuiltinFileError = "Load BuiltIn mapfile error :{0}";
// {0} the file, {1} why.
inline constexpr const char* UnpackWriteFailed = "[StreamingAssetssHelper] cannot write {0}: {1}; the unpack stops";

}  // namespace VantorEngine::AssetsMessages

namespace VantorEngine::ResourceMessages {

// A bundle wrapper always reports progress 1, loaded and no error, so in its line id, path and
// referCount are the telling values.
inline constexpr const char* WrapperText = "[{0}: id={1}, localPath={2}, progress={3}, isLoaded={4}, error={5}, referCount={6}]";
inline constexpr const char* ItemText = "[ResourceItem: id = {0}, localPath = {1}, progress = {2}, isLoaded={3}, IsKilled = {4}, IsDisposed={5}]";
// {0} the bundle file.
inline constexpr const char* DamagedBundle =
    "[BundleResourceWrapper] the bundle file {0} is damaged: removed, so that the next start fetches it again";
// This text and the next two tell apart why an item cannot be handled: no resource, one not yet
// loaded, or one already disposed. {0} is the resource itself, so here it has no value to show.
inline constexpr const char* HandleNoResource = "[ResourceItem.Handle]_resource = {0} is null, this = {1}.";
inline constexpr const char* HandleNotLoaded = "[ResourceItem.Handle]_resource = {0} hasn't been loaded, this = {1}.";
inline constexpr const char* HandleDisposed = "[ResourceItem.Handle]_resource = {0} has been disposed, this = {1}.";
inline constexpr const char* HandlerThrew = "[ResourceItem.Handle]{0}, \n\n e = {1}, \n\n this = {2}";
inline constexpr const char* PrefabText = "[ResourcePrefab.ToString] id = {0}, localPath = {1}, progress = {2}, isLoaded={3}, IsKilled = {4}, IsDisposed={5}]";
inline constexpr const char* PrefabItemError = "[ResourcePrefab._OnLoadPrefab] {0}, resource = {1}, resource.error = {2}.";
inline constexpr const char* PrefabNoBundle = "[ResourcePrefab._OnLoadPrefab]The bundle of resource {0} is null.";
inline constexpr const char* DependencyError = "[ResourcePrefab._OnLoadDependencyItem] {0}, \n\n error = {1} \n\n, resource = {2}";
inline constexpr const char* DependencyNoBundle = "[ResourcePrefab._OnLoadDependencyItem] {0}, \n\n bundle={1} \n\n, resource = {2}";
inline constexpr const char* PrefabLoadError = "[ResourcePrefab._OnLoadAll] Load prefab happens error, id = {0}, localPath = {1}, error = {2}.";
// A group waits on the caller's own list, so clearing a preloader of 5 nodes in the meantime can
// give startCount = 5, endCount = 0.
inline constexpr const char* GroupCleared = "[ResourceGroup._CoLoadNodes] loading nodes list may be cleared, startCount = {0}, endCount = {1}";
inline constexpr const char* GroupHandlerThrew = "[ResourceGroup._CoLoadNodes] hanlder happens exception, \n\n ex = {0},\n\n this= {1}";
inline constexpr const char* GroupText = "[ResourceGroup.ToString] progress = {0}, isKilled = {1}, isLoaded = {2}, isUseless = {3}, nodes.Count={4}.";
inline constexpr const char* ManifestMissing = "[ResourceManifestManager.Init]The assetbundle file {0} can't be loaded.";
inline constexpr const char* ManifestNull = "[ResourceManifestManager.GetAllDependencies] The manifest of the assetbundle file {0} is null.";
inline constexpr const char* NotInited = "[ResourceManager._CheckIsInited] ResourceManager is not inited, please invoke Init() first!";
inline constexpr const char* EmptyItemPath = "[ResourceManager.LoadResourceItem] localPath is null or empty.";
inline constexpr const char* EmptyPrefabPath = "error : path == null .资源没有配置路径，这个系统是否支持不配置path？";
// A bundle path, not a message. Nothing follows .ab, so by the rule of ResourcePath it means the
// whole bundle, with an empty asset name.
inline constexpr const char* ErrorPrefab = "prefab/debug/error.ab";
// The wording after the tag is the same as in NotInited above; only the tag in brackets tells the
// two apart.
inline constexpr const char* ShaderNotInited = "[ShaderManager._CheckIsInited] ResourceManager is not inited, please invoke Init() first!";

}  // namespace VantorEngine::ResourceMessages

namespace VantorEngine::PoolMessages {

inline constexpr const char* HandlerThrew = "[ResourceGameObjectPool.CreatePool] {0} handler {1} happens exception :\n\n {2}";
inline constexpr const char* PoolText = "[ResourcePrefabTool.ToString] gameObjectName = {0}, resourcePrefab = {1}.";
// An object queued twice could be handed by Spawn to two users at once, which is why a repeated
// recycle is ignored.
inline constexpr const char* AlreadyQueued = "[ResourceGameObjectPool.Recycle] {0} is already in the pool.";
inline constexpr const char* NodeHandlerThrewItem = "[ResourceNodePool.Handle]{0}, \n\n e = {1}, \n\n resourceItem = {2}";
inline constexpr const char* NodeHandlerThrewPrefab = "[ResourceNodePool.Handle]{0}, \n\n e = {1}, \n\n resourcePrefab = {2}";
// Groups and the empty node implement IResourceNode without ILocalPath, so such a node offers no
// path of its own.
inline constexpr const char* NoLocalPath = "[ResourcePreloader._AddLeafNode()] node does not implement ILocalPath, node={0}.";
inline constexpr const char* NoChildToPool = "[ResourceTools.RecycleGameObjectByPool] {0} has no child to pool; the wrapper is destroyed.";

}  // namespace VantorEngine::PoolMessages
