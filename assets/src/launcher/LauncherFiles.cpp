/*
 * Converts the launcher's JSON files to typed models and back, and keeps the current model of most
 * of them for other code to read. Constructors parse through ParseObject, which reports bad
 * content as a FormatException, and ToJson writes the keys in a fixed order. The tools classes
 * build each file's URL, and those that hold a model replace it only after a new text has parsed,
 * creating an empty one when asked before that. Notices also need SetLanguage after parsing,
 * because it fills the flat text fields that the script copies read.
 */
#include "assets/launcher/LauncherFiles.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <limits>
#include <type_traits>

#include "assets/launcher/DownloadUtility.h"
#include "assets/launcher/LauncherMessages.h"
#include "engine/BytesExtension.h"
#include "engine/Console.h"
#include "platform/Exception.h"
#include "platform/JsonInput.h"

namespace VantorEngine {

namespace M = DownloadMessages;
using OrderedJson = nlohmann::ordered_json;

// These macros use the member names as the JSON keys, so renaming a member changes the file
// format. A missing key leaves the member at its default, an unknown key is ignored, and a value
// of the wrong type throws a library exception that ParseObject converts.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CdnServer, name, config_http, server_http)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CdnServers, productVersion, channel, servers)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ConfigProduct, productPath, productVersion)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ConfigResource, resourceUpdate, resourceVersion)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ConfigJson, gm, serverListRefreshTime, serverVersion, noticePaths,
                                                serverListPaths, product, resource)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(NoticeI18NJson, noticeTail, noticeText, noticeTitle, btnText)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(NoticeJson, showNotice, killApp, openServerDate, openServerTime, en_us,
                                                zh_cn)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(UpdateNoticeI18NJson, noticeTitle, noticeTail, noticeText)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(UpdateNoticeJson, showNotice, en_us, zh_cn)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ServerListJson::Server, id, ip, port, is_new, is_open, is_recommend,
                                                is_show, show_id, weight, name, server_id, server_status, server_suffix)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ServerListJson, servers)

namespace {

// Just the one key is read from the version file; other keys in it are ignored.
struct VersionJson {
    std::string mappingDigest;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(VersionJson, mappingDigest)

// A number the field's type cannot hold is a format error: converted, it would wrap or be
// undefined.
template <class N>
void InRange(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    // A missing key passes because the field then keeps its default, and a value that is not a
    // number is left for the conversion to reject.
    if (it == object.end() || !it->is_number()) return;
    bool ok = true;
    // For a float field, 1e39 is above the largest float of about 3.4e38 and is refused, while 0.5
    // passes. The comparison uses the absolute value, so -1e39 is refused too.
    if constexpr (std::is_floating_point_v<N>) {
        // Every integer the reader holds fits a float.
        if (it->is_number_float())
            ok = std::abs(it->get<double>()) <= static_cast<double>(std::numeric_limits<N>::max());
    } else {
        // An empty result means that the number does not fit the integer type N.
        ok = Platform::JsonInteger<N>(*it).has_value();
    }
    if (!ok) throw Platform::FormatException(std::string("the value of \"") + key + "\" is out of range");
}

// Records without a specialisation below get no range check. A numeric field added to a record
// needs its key in one of them to be checked before it is converted.
template <class T>
void CheckRanges(const nlohmann::json&) {}

template <>
void CheckRanges<ConfigJson>(const nlohmann::json& doc) {
    InRange<float>(doc, "serverListRefreshTime");
}

template <>
void CheckRanges<ServerListJson>(const nlohmann::json& doc) {
    auto servers = doc.find("servers");
    // A missing list is valid and leaves the default, and a value that is not an array is left to
    // the conversion in ParseObject.
    if (servers == doc.end() || !servers->is_array()) return;
    for (const auto& server : *servers) {
        if (!server.is_object()) continue;
        for (const char* key : {"id", "port", "show_id", "weight", "server_id", "server_status", "server_suffix"})
            InRange<int>(server, key);
    }
}

// One JSON object of the file's record; anything else is a format error.
template <class T>
T ParseObject(const std::string& text) {
    // The order matters: the text is parsed, the root is confirmed to be an object, the ranges are
    // checked on the raw JSON, and only then is the record converted. After conversion an
    // oversized number could no longer be recognised.
    try {
        nlohmann::json doc;
        std::string error;
        if (!Platform::ParseJsonText(text, doc, error)) throw Platform::FormatException(error);
        if (!doc.is_object()) throw Platform::FormatException("the file is no JSON object");
        CheckRanges<T>(doc);
        return doc.get<T>();
    } catch (const nlohmann::json::exception& e) {
        // Library errors such as a string where a number belongs are rethrown as FormatException,
        // so callers see one exception type for bad content. The FormatExceptions thrown above are
        // not caught here and pass straight through.
        throw Platform::FormatException(e.what());
    }
}

// The writers keep the files' key order, which the plain reader's map would sort.
OrderedJson Write(const CdnServer& s) {
    return OrderedJson{{"name", s.name}, {"config_http", s.config_http}, {"server_http", s.server_http}};
}

OrderedJson Write(const NoticeI18NJson& n) {
    return OrderedJson{{"noticeTail", n.noticeTail}, {"noticeText", n.noticeText}, {"noticeTitle", n.noticeTitle},
                       {"btnText", n.btnText}};
}

OrderedJson Write(const UpdateNoticeI18NJson& n) {
    return OrderedJson{{"noticeTitle", n.noticeTitle}, {"noticeTail", n.noticeTail}, {"noticeText", n.noticeText}};
}

// A downloaded file's bytes as text: a stray malformed byte becomes U+FFFD instead of failing
// the whole file's JSON parse.
std::string AsText(const std::string& bytes) {
    return BytesExtension::ToUtf8Ex(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// Empty bytes keep the previous model, with the line.
bool HasBytes(const std::string& text) {
    if (!text.empty()) return true;
    Console::LogError(M::BytesNull);
    return false;
}

// The two notices' tools follow one pattern: a new parsed file in its language, the kept file
// or a new empty one, and one script copy refreshed on every request.
template <class File>
void CreateNotice(std::shared_ptr<File>& kept, const std::string& language, const std::string& text) {
    if (!HasBytes(text)) return;
    auto file = std::make_shared<File>(AsText(text));
    // The constructor leaves the flat title, text and tail fields unfilled; this call copies them
    // from the chosen language.
    file->SetLanguage(language);
    // Assigned last, so if parsing throws, the previously kept notice stays in place.
    kept = std::move(file);
}

template <class File>
std::shared_ptr<File> KeptOrNew(std::shared_ptr<File>& kept) {
    // The new empty file is stored as well as returned, so later callers share the same object
    // until a downloaded one replaces it.
    if (!kept) kept = std::make_shared<File>();
    return kept;
}

template <class Copy, class File>
std::shared_ptr<Copy> ScriptCopy(std::shared_ptr<Copy>& copy, std::shared_ptr<File> file) {
    if (!copy) {
        copy = std::make_shared<Copy>(std::move(file));
    } else {
        // Refreshing the existing copy instead of making another means that a holder of the
        // earlier pointer sees the new values as well.
        copy->Parse(std::move(file));
    }
    return copy;
}

}  // namespace

CdnServersFile::CdnServersFile(const std::string& json) {
    // Parsing finishes before any member is filled; if it throws, no object comes into being.
    CdnServers parsed = ParseObject<CdnServers>(json);
    Servers = std::move(parsed.servers);
    ProductVersion = std::move(parsed.productVersion);
    Channel = std::move(parsed.channel);
}

std::string CdnServersFile::ToJson() const {
    // Starting from an explicit array makes an empty list come out as [], where a default JSON
    // value would be written as null.
    OrderedJson servers = OrderedJson::array();
    for (const auto& s : Servers) servers.push_back(Write(s));
    return OrderedJson{{"productVersion", ProductVersion}, {"channel", Channel}, {"servers", servers}}.dump();
}

ConfigFile::ConfigFile(const std::string& json) {
    ConfigJson c = ParseObject<ConfigJson>(json);
    Gm = c.gm;
    ServerListRefreshTime = c.serverListRefreshTime;
    ServerVersion = std::move(c.serverVersion);
    NoticePaths = std::move(c.noticePaths);
    ServerListPaths = std::move(c.serverListPaths);
    // The nested product and resource objects are flattened into plain members here, and ToJson
    // nests them again, so the two must be changed together.
    ProductPath = std::move(c.product.productPath);
    ProductVersion = std::move(c.product.productVersion);
    ResourceUpdate = c.resource.resourceUpdate;
    ResourceVersion = std::move(c.resource.resourceVersion);
}

std::string ConfigFile::ToJson() const {
    return OrderedJson{{"gm", Gm},
                       {"serverListRefreshTime", ServerListRefreshTime},
                       {"serverVersion", ServerVersion},
                       {"noticePaths", NoticePaths},
                       {"serverListPaths", ServerListPaths},
                       {"product", OrderedJson{{"productPath", ProductPath}, {"productVersion", ProductVersion}}},
                       {"resource", OrderedJson{{"resourceUpdate", ResourceUpdate}, {"resourceVersion", ResourceVersion}}}}
        .dump();
}

NoticeFile::NoticeFile(const std::string& json) {
    NoticeJson n = ParseObject<NoticeJson>(json);
    ShowNotice = n.showNotice;
    KillApp = n.killApp;
    OpenServerDate = std::move(n.openServerDate);
    OpenServerTime = std::move(n.openServerTime);
    en_us = std::move(n.en_us);
    zh_cn = std::move(n.zh_cn);
}

void NoticeFile::SetLanguage(const std::string& language) {
    // Only the exact text "en_us" selects English; every other value, including an empty one,
    // falls back to zh_cn.
    _currentNoticeI18NJson = language == "en_us" ? en_us : zh_cn;
    // These are copies, so a later change to en_us or zh_cn does not show here until SetLanguage
    // is called again.
    BtnText = _currentNoticeI18NJson.btnText;
    NoticeTail = _currentNoticeI18NJson.noticeTail;
    NoticeText = _currentNoticeI18NJson.noticeText;
    NoticeTitle = _currentNoticeI18NJson.noticeTitle;
}

std::string NoticeFile::ToJson() const {
    // Both languages are written, not the selected one, so the language choice is not part of the
    // file.
    return OrderedJson{{"showNotice", ShowNotice},         {"killApp", KillApp},   {"openServerDate", OpenServerDate},
                       {"openServerTime", OpenServerTime}, {"en_us", Write(en_us)}, {"zh_cn", Write(zh_cn)}}
        .dump();
}

UpdateNoticeFile::UpdateNoticeFile(const std::string& json) {
    // As with NoticeFile, the flat title, text and tail are filled by SetLanguage and not by
    // parsing.
    UpdateNoticeJson n = ParseObject<UpdateNoticeJson>(json);
    ShowNotice = n.showNotice;
    en_us = std::move(n.en_us);
    zh_cn = std::move(n.zh_cn);
}

void UpdateNoticeFile::SetLanguage(const std::string& language) {
    // The fallback is the same as for the other notice: anything but "en_us" gives zh_cn.
    _currentNoticeI18NJson = language == "en_us" ? en_us : zh_cn;
    NoticeTitle = _currentNoticeI18NJson.noticeTitle;
    NoticeText = _currentNoticeI18NJson.noticeText;
    NoticeTail = _currentNoticeI18NJson.noticeTail;
}

std::string UpdateNoticeFile::ToJson() const {
    return OrderedJson{{"showNotice", ShowNotice}, {"en_us", Write(en_us)}, {"zh_cn", Write(zh_cn)}}.dump();
}

// A file without the key parses successfully and leaves an empty digest, so callers that need one
// have to check it themselves.
ResourceVersionFile::ResourceVersionFile(const std::string& json)
    : MappingDigest(ParseObject<VersionJson>(json).mappingDigest) {}

// The double braces form a list of one key and value pair, which the library turns into an object:
// digest 0a1f gives {"mappingDigest":"0a1f"}.
std::string ResourceVersionFile::ToJson() const { return OrderedJson{{"mappingDigest", MappingDigest}}.dump(); }

void ResourceVersionFile::WriteTo(const std::string& pathname) const {
    // Binary mode stops newline translation, and truncation discards the old contents as soon as
    // the file opens.
    std::ofstream out(pathname, std::ios::binary | std::ios::trunc);
    if (!out) throw Platform::IOException("cannot write " + pathname);
    out << ToJson();
    // Output is buffered, so a full disk may show up only at the flush. Without this check the
    // stream's destructor would hide the failure.
    if (!out.flush()) throw Platform::IOException("cannot write " + pathname);
}

// The parsed record is kept whole in Json instead of being spread over members, and ToJson reads
// from it.
ServerListFile::ServerListFile(const std::string& json) : Json(ParseObject<ServerListJson>(json)) {}

std::string ServerListFile::ToJson() const {
    OrderedJson servers = OrderedJson::array();
    for (const auto& s : Json.servers) {
        servers.push_back(OrderedJson{{"id", s.id},
                                      {"ip", s.ip},
                                      {"port", s.port},
                                      {"is_new", s.is_new},
                                      {"is_open", s.is_open},
                                      {"is_recommend", s.is_recommend},
                                      {"is_show", s.is_show},
                                      {"show_id", s.show_id},
                                      {"weight", s.weight},
                                      {"name", s.name},
                                      {"server_id", s.server_id},
                                      {"server_status", s.server_status},
                                      {"server_suffix", s.server_suffix}});
    }
    return OrderedJson{{"servers", servers}}.dump();
}

// ---- tools

std::string ConfigFileTools::ConfigFileUrl() const { return DownloadUtility::GetProductUrl(FileName); }

void ConfigFileTools::CreateConfigFile(const std::string& text) {
    // The new object is built before the old one is released, so a text that does not parse throws
    // and leaves the current config usable. An empty text also keeps it.
    if (HasBytes(text)) _configFile = std::make_unique<ConfigFile>(AsText(text));
}

ConfigFile& ConfigFileTools::GetConfigFile() {
    // Before any config has been created, callers get one with default values. The reference stays
    // valid until CreateConfigFile stores a replacement, so it should not be held across a
    // download.
    if (!_configFile) _configFile = std::make_unique<ConfigFile>();
    return *_configFile;
}

std::string NoticeFileTools::NoticeFileUrl() const { return DownloadUtility::GetProductUrl(FileName); }

void NoticeFileTools::CreateNoticeFile(const std::string& language, const std::string& text) {
    CreateNotice(_noticeFile, language, text);
}

std::shared_ptr<NoticeFile> NoticeFileTools::GetNoticeFile() { return KeptOrNew(_noticeFile); }

std::shared_ptr<Client::NetWork::NoticeFile2Lua> NoticeFileTools::GetNoticeFile2Lua() {
    // GetNoticeFile never returns null, so a copy requested this way always has a model to read,
    // even before the download.
    return ScriptCopy(_noticeFile2Lua, GetNoticeFile());
}

void NoticeFileTools::ResetForTests() {
    _noticeFile.reset();
    _noticeFile2Lua.reset();
}

std::string UpdateNoticeFileTools::UpdateNoticeFileUrl() const { return DownloadUtility::GetProductUrl(FileName); }

void UpdateNoticeFileTools::CreateUpdateNoticeFile(const std::string& language, const std::string& text) {
    CreateNotice(_noticeFile, language, text);
}

std::shared_ptr<UpdateNoticeFile> UpdateNoticeFileTools::GetUpdateNoticeFile() { return KeptOrNew(_noticeFile); }

std::shared_ptr<Client::NetWork::UpdateNoticeFile2Lua> UpdateNoticeFileTools::GetUpdateNoticeFile2Lua() {
    return ScriptCopy(_noticeFile2Lua, GetUpdateNoticeFile());
}

void UpdateNoticeFileTools::ResetForTests() {
    Read = false;
    _noticeFile.reset();
    _noticeFile2Lua.reset();
}

std::string ResourceVersionFileTools::ResourceVersionFileUrl() const { return DownloadUtility::GetResourceUrl(FileName); }

std::string ResourceVersionFileTools::LocalFullPath() const { return DownloadUtility::GetFullPath(FileName); }

// With a text this parses and replaces the kept model; with an empty text it acts as a getter,
// which is how PreDownloader reads the current digest. If parsing throws, the previous model
// remains.
std::shared_ptr<ResourceVersionFile> ResourceVersionFileTools::Create(const std::string& text) {
    if (!text.empty()) {
        _resourceVersionFile = std::make_shared<ResourceVersionFile>(AsText(text));
        return _resourceVersionFile;
    }
    // The empty model is stored, so the log line appears on the first empty request and not on
    // each later one.
    if (!_resourceVersionFile) {
        _resourceVersionFile = std::make_shared<ResourceVersionFile>();
        Console::Log(M::VersionBytesNull);
    }
    return _resourceVersionFile;
}

std::string ServerlistFileTools::ServerlistFileUrl() const { return DownloadUtility::GetProductUrl(FileName); }

}  // namespace VantorEngine

namespace Client::NetWork {

void NoticeFile2Lua::Parse(std::shared_ptr<VantorEngine::NoticeFile> noticeFile) {
    _noticeFile = std::move(noticeFile);
    // With a null file the values copied by an earlier Parse remain, although the pointer itself
    // is already cleared.
    if (!_noticeFile) {
        VantorEngine::Console::LogError(VantorEngine::DownloadMessages::NoticeParseError);
        return;
    }
    _showNotice = _noticeFile->ShowNotice;
    // The texts are taken from the flat fields, so the file's SetLanguage must have run before
    // this copy is made.
    _btnText = _noticeFile->BtnText;
    _killApp = _noticeFile->KillApp;
    _noticeTail = _noticeFile->NoticeTail;
    _noticeText = _noticeFile->NoticeText;
    _noticeTitle = _noticeFile->NoticeTitle;
    _openServerDate = _noticeFile->OpenServerDate;
    _openServerTime = _noticeFile->OpenServerTime;
}

void UpdateNoticeFile2Lua::Parse(std::shared_ptr<VantorEngine::UpdateNoticeFile> noticeFile) {
    _noticeFile = std::move(noticeFile);
    if (!_noticeFile) {
        VantorEngine::Console::LogError(VantorEngine::DownloadMessages::NoticeParseError);
        return;
    }
    // These values are a snapshot: later changes to the file reach the copy only through another
    // Parse.
    _showNotice = _noticeFile->ShowNotice;
    _noticeTitle = _noticeFile->NoticeTitle;
    _noticeText = _noticeFile->NoticeText;
    _noticeTail = _noticeFile->NoticeTail;
}

}  // namespace Client::NetWork
