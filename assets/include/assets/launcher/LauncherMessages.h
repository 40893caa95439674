/*
 * Holds the fixed texts of the launcher as compile-time strings in two groups: the window's log
 * lines, template paths and widget names, and the log lines, file names, URL parts and user agents
 * of the downloads. Many are patterns whose {0}, {1} stand for arguments by position. The compiler
 * does not match a pattern with its arguments, so renumbering or adding a placeholder means
 * changing the code that fills it as well. The other strings are names that must equal what a
 * template, a server or another class uses, so their spelling and case are data rather than style.
 */
#pragma once
// The launcher window's texts and the names it looks for in its template.
namespace Client::Launcher::LauncherMessages {

// The pattern has room for the path only, so the line does not tell why the load was refused.
inline constexpr const char* LoadError = "BuiltInResourceOject.Load Error With Path[{0}]";
inline constexpr const char* MissingWidget = "[UIDownload] the window has no {0}; {1} does nothing";
// {0} is what could not be read, {1} the cause and {2} the source used in its place, so this line
// reports a recovered failure.
inline constexpr const char* LocaleUnreadable = "[UILocaleConfig] cannot read {0}: {1}; the texts of {2} are used instead";
// Takes two pairs of source and cause, {0} with {1} and {2} with {3}, because here the fallback
// failed as well.
inline constexpr const char* LocaleNoTexts = "[UILocaleConfig] cannot read {0}: {1}; nor {2}: {3}; the launcher's texts stay empty";

inline constexpr const char* WindowPath = "UI/UIDownload";
// The underscore belongs to the prefix, so a locale is appended as it is: with the fallback zh_cn
// the name becomes uiconfig_zh_cn.
inline constexpr const char* LocalePrefix = "uiconfig_";
// The notices fall back the same way: NoticeFile::SetLanguage picks the Chinese block for any text
// but "en_us".
inline constexpr const char* LocaleFallback = "zh_cn";
inline constexpr const char* UICamera = "UICamera";

// The widget names down to the knob mix lower case with underscores and capitals. They have to
// match the window's template letter for letter, so making them uniform here alone would leave
// widgets unfound.
inline constexpr const char* UnzipPanel = "unzip_tips_panel";
inline constexpr const char* UnzipText = "unzip_tips_text";
inline constexpr const char* DownloadPanel = "download_tips_panel";
inline constexpr const char* DownloadText = "download_tips_text";
inline constexpr const char* FlowText = "flow_text";
inline constexpr const char* MessageBoxPanel = "MessageBox";
inline constexpr const char* MessageCancelPanel = "MessageBoxCancel";
inline constexpr const char* BoxText = "Text";
inline constexpr const char* ConfirmButton = "confirm_button";
inline constexpr const char* ConfirmText = "confirm_text";
inline constexpr const char* CancelButton = "cancel_button";
inline constexpr const char* CancelText = "cancel_text";
inline constexpr const char* HealthPanel = "health_tips_panel";
inline constexpr const char* HealthText = "health_tips_text";
inline constexpr const char* ProgressPanel = "Progress";
inline constexpr const char* ProgressLine = "ProgressLine";
inline constexpr const char* Knob = "hlb";

// {0} is the number from LauncherStateType, not a name: entering PreDownload gives "Enter state :
// 5". Renumbering those constants changes what the log shows.
inline constexpr const char* EnterState = "Enter state : {0}";
inline constexpr const char* ExitState = "Exit state : {0}";
inline constexpr const char* MachineName = "LauncherFSM";
// The unit is part of the text, so the argument must already be in megabytes, not bytes.
inline constexpr const char* UnpackNeeds = "Unpack needs disk size {0} MB";

}  // namespace Client::Launcher::LauncherMessages

// The launcher's downloads, content servers and files.
namespace VantorEngine::DownloadMessages {

inline constexpr const char* TooSlow = "Download speed {0} is too slow!!";
inline constexpr const char* DecompressError = "Decompress Error ! ex={0}";
// The order is URL, expected digest, real digest. Swapping the last two would still format, but
// would blame the wrong value.
inline constexpr const char* DigestError = "Decompressed digest error! Url : {0}  ,expectDigest :{1},real digest : {2}";
inline constexpr const char* WrongMd5 = "Wrong Md5 {0}";
inline constexpr const char* ThreadRetry =
    "VantorAsyncWebRequest ThreadDownload retry url = {0}, httpGetTimes = {1},isDisposed() = {2}";
inline constexpr const char* FetchError = "FetchHttpData error url = {0},receivedSize = {1} _error={2}";
inline constexpr const char* RetryTooMany = "RetryTooManyTimes {0} Current Data Digest is {1}";
// The short form without placeholders, usable as an error text as it stands, while the line above
// also needs its two arguments.
inline constexpr const char* RetryTooManyError = "RetryTooManyTimes";
inline constexpr const char* BodyTooLarge = "The response body is larger than {0} bytes";
inline constexpr const char* Disposed = "The request was disposed";

// Adjacent literals are joined with nothing between them, so the space that ends the first piece
// is what separates "Version/9.0" from "Mobile/13B143". The text is constant and names the same
// system version on every device.
inline constexpr const char* UserAgentIos =
    "Mozilla/5.0 (iPhone; CPU iPhone OS 9_1 like Mac OS X) AppleWebKit/601.1.46 (KHTML, like Gecko) Version/9.0 "
    "Mobile/13B143 Safari/601.1";
inline constexpr const char* UserAgentAndroid =
    "Mozilla/5.0 (Linux; Android 5.0; SM-G900P Build/LRX21T) AppleWebKit/537.36 (KHTML, like Gecko) "
    "Chrome/48.0.2564.23 Mobile Safari/537.36";
inline constexpr const char* UserAgentDesktop =
    "Mozilla/5.0 (Windows NT 6.1; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/53.0.2785.116 Safari/537.36";

// Indexes count from 0, so an index equal to the count is already out of range: three servers
// allow 0 to 2, and an empty list gives "index(0) >= _servers.Count(0)".
inline constexpr const char* IndexError = "index({0}) >= _servers.Count({1})";
inline constexpr const char* ServerUrlFailed = "DownloadUtility._SetServerUrl failed!";
// Tells a server with an empty address apart from the general failure above; the product URL has
// the same pair of texts below.
inline constexpr const char* ServerHttpEmpty = "DownloadUtility._SetServerUrl serverHttp is null or empty!";
inline constexpr const char* ProductUrlFailed = "DownloadUtility._SetProductUrl failed! no server";
inline constexpr const char* ConfigHttpEmpty = "DownloadUtility._SetProductUrl configHttp is null or empty!";
inline constexpr const char* ProductVersionLine = "productVersion : {0}";
inline constexpr const char* ChannelLine = "channel : {0}";
inline constexpr const char* CdnServerResource = "cdn_server";
inline constexpr const char* CdnServerMissing = "[CdnServerFileTools.Load()] the built-in server list cdn_server is missing";
// The same text as DownloadUtility::DownloadPref; the two have to change together.
inline constexpr const char* DownloadPref = "UseInternet";
inline constexpr const char* RecordFile = "downloadedResourceFileRecord.txt";
inline constexpr const char* Cat = "...";
inline constexpr const char* Product = "product";
inline constexpr const char* Resource = "resource";
// Puts one slash between four parts and adds none at the ends. A part that is empty or brings its
// own slash at an edge yields a double slash.
inline constexpr const char* UrlSegments = "{0}/{1}/{2}/{3}";
inline constexpr const char* DefaultProductVersion = "p1";
inline constexpr const char* DefaultChannel = "test1";

// These five names repeat the FileName constants of the tools in LauncherFiles.h, so a rename has
// to be made in both places.
inline constexpr const char* ConfigFileName = "config.json";
inline constexpr const char* NoticeFileName = "servernotice.json";
inline constexpr const char* UpdateNoticeFileName = "updatenotice.json";
inline constexpr const char* VersionFileName = "version.json";
inline constexpr const char* ServerListFileName = "serverlist.json";
// Logged for empty bytes too, so the line does not prove that a null pointer was passed.
inline constexpr const char* BytesNull = "config file bytes is null";
inline constexpr const char* VersionBytesNull = "ResourceVersionFile.GetServer(byte[] bytes) -> bytes = null";
// Chinese for an error while parsing the NoticeFile object. The characters are not ASCII, so the
// logged bytes depend on the encoding this source is saved and compiled in.
inline constexpr const char* NoticeParseError = "解析NoticeFile对象错误";
inline constexpr const char* StartNotice = "Start to download Notice file";
inline constexpr const char* NoticeDownloaded = "* Successfully downloaded notice file! isDone:{0} ";
inline constexpr const char* NoticeInvalid = "[CdnFileDownloader] the notice file is no valid JSON: {0}";

inline constexpr const char* StartConfig = "Start to download Config file";
inline constexpr const char* StartUpdateNotice = "Start to download UpdateNotice file";
inline constexpr const char* StartVersion = "Start to download Source Version file";
inline constexpr const char* StartMapping = "Start to download Mapping file";
// The dot is part of the prefix, so what follows needs no separator of its own.
inline constexpr const char* MappingPrefix = "mapping.";
inline constexpr const char* TooManyTimes = "Try too many times!";
inline constexpr const char* EmptyDownload = "Download file error! url={0}";
// The cause comes first and the URL second, unlike FetchError, which starts with the URL.
inline constexpr const char* CommonException = "[_OnCommonFileDownloadCompleted()] Exception={0} Url = {1}";
inline constexpr const char* RetryConfig = "Retry to download config file {0}";
inline constexpr const char* RetryNotice = "Retry to download notice file {0}!";
inline constexpr const char* RetryUpdateNotice = "Retry to download updatenotice file {0}!";
inline constexpr const char* RetryVersion = "Retry to download resource version file {0}!";
inline constexpr const char* RetryMapping = "Retry to download mapping file {0}!";
// For something at the path that has to be removed by hand, whereas the next text is for an empty
// folder, which is removed without losing anything.
inline constexpr const char* MappingNotAFile = "[PreDownloader] the mapping file {0} is not a file; remove it";
inline constexpr const char* MappingEmptyFolder = "[PreDownloader] the mapping file {0} was an empty folder: removed, it is fetched";
inline constexpr const char* ConfigDownloaded = "* Successfully downloaded config file! isDone:{0} resource version is : {1} ";
inline constexpr const char* UpdateNoticeDownloaded = "* Successfully downloaded updatenotice file! isDone:{0} ";
inline constexpr const char* OldVersionFailed = "Try to read old version file failed {0}";
inline constexpr const char* DeleteOldMapping = "Delete old mapping file {0}";
inline constexpr const char* VersionDownloaded = "* Successfully downloaded resource version file! isDone:{0}";
inline constexpr const char* MappingDownloaded = "* Successfully downloaded mapping file! webrequest.isDone:{0} ";

inline constexpr const char* PrepareResources = "Prepare to download resources";
inline constexpr const char* NeedCounts = "NeedDownloadFileCount : {0}     AlreadyDownloadedFileCount : {1}";
inline constexpr const char* NeedSizes = "NeedDownloadSize : {0}     AlreadyDownloadedSize : {1}";
inline constexpr const char* DownloadSize = "DownloadSize :{0} {1}";
inline constexpr const char* DownloadResources = "Download resources";
inline constexpr const char* FinishPass = "_FinishDownloadResource";
inline constexpr const char* CheckTimes = "CheckResources {0} times";
inline constexpr const char* FailedHead = "Download failed Resources : ";
inline constexpr const char* FailedItem = "Download failed Resource : {0}";
// Carries no unit, so the argument has to bring its own.
inline constexpr const char* TimeConsumed = "Time consumed : {0}";
inline constexpr const char* AllDownloaded = "Download all resources completed!";
// Two pairs of amount and unit, each with its own unit. In .NET notation N means group separators
// and, by default, two decimals, so 1.5 MB of 1234 MB reads "1.50 MB/1,234.00 MB".
inline constexpr const char* ProgressFormat = "{0:N} {1}/{2:N} {3}";
inline constexpr const char* OutsideDiskFolder = "[ResourceDownloader] {0} is outside the disk folder; the item fails";
// {0} the file, {1} its size, {2} the size its mapping row gives.
inline constexpr const char* DamagedOnDisk = "[ResourceDownloader] {0} has {1} bytes where its mapping row has {2}: it is fetched again";
inline constexpr const char* WriteFailed = "[ResourceDownloader] cannot write {0}: {1}; the item fails";
// {0} the file, {1} the digest of what it holds.
inline constexpr const char* DamagedDigest =
    "[ResourceDownloader] {0} does not hold what its name's digest says (it holds {1}): removed, it is fetched again";
// Fits DiskFileCheck's Unreadable verdict: the file is there but its content could not be judged,
// so {1} is a cause and not a digest.
inline constexpr const char* UnreadableOnDisk = "[ResourceDownloader] {0} cannot be read ({1}): removed, it is fetched again";
// {0} the path, {1} what is there.
inline constexpr const char* NotAFileOnDisk = "[ResourceDownloader] {0} is {1} where a downloaded file belongs; remove it";
// Matches DiskFileCheck::ClearEmptyFolder returning true; anything else at the path stays, which
// is the case of the text above.
inline constexpr const char* EmptyFolderRemoved =
    "[ResourceDownloader] {0} was an empty folder where a downloaded file belongs: removed, the file is fetched";
// {0} suits the text DiskFileCheck::Save returns, which is "" on success. Files without a saved
// stamp have to be read again for their digest at a later start.
inline constexpr const char* StampsNotSaved = "[ResourceDownloader] the stamps of the checked files cannot be saved: {0}";
inline constexpr const char* UnitB = "B";
inline constexpr const char* UnitKB = "KB";
// The largest unit here, so sizes in the gigabytes appear as thousands of MB.
inline constexpr const char* UnitMB = "MB";

// {0} is the version built into the application and {1} the configured one, the two that
// DownloadApp compares.
inline constexpr const char* ProductVersions = "BuiltIn Product Version {0},Config Product Version {1}";

}  // namespace VantorEngine::DownloadMessages
