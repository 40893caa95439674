#pragma once
// The launcher's small JSON files: the built-in server list and the files of the content
// server (configuration, server notice, update notice, resource version, game server list),
// their models, the tools that build their URLs and keep the parsed models, and the copies of
// the two notices that the scripts read.
//
// Reading: unknown keys are ignored, a missing key or object leaves its default, a value of
// the wrong type or text that is no JSON object throws Platform::FormatException.
// ToJson writes every key in the file's fixed order.
#include <memory>
#include <string>
#include <vector>

#include "engine/Singleton.h"

namespace VantorEngine {

// ---- built-in server list "cdn_server"

struct CdnServer {
    std::string name;
    std::string config_http;
    std::string server_http;
    bool operator==(const CdnServer&) const = default;
};

struct CdnServers {
    std::string productVersion;
    std::string channel;
    std::vector<CdnServer> servers;
};

class CdnServersFile {
public:
    explicit CdnServersFile(std::vector<CdnServer> servers) : Servers(std::move(servers)) {}
    explicit CdnServersFile(const std::string& json);

    std::vector<CdnServer> Servers;
    std::string ProductVersion;
    std::string Channel;

    std::string ToJson() const;
};

// ---- "config.json"

struct ConfigProduct {
    std::string productPath;
    std::string productVersion;
};

struct ConfigResource {
    bool resourceUpdate = false;
    std::string resourceVersion;
};

struct ConfigJson {
    bool gm = false;
    float serverListRefreshTime = 0;
    std::string serverVersion;
    std::vector<std::string> noticePaths;
    std::vector<std::string> serverListPaths;
    ConfigProduct product;
    ConfigResource resource;
};

class ConfigFile {
public:
    ConfigFile() = default;
    explicit ConfigFile(const std::string& json);

    bool Gm = false;
    float ServerListRefreshTime = 0;
    std::string ServerVersion;
    std::vector<std::string> NoticePaths;
    std::vector<std::string> ServerListPaths;
    std::string ProductPath;
    std::string ProductVersion;
    bool ResourceUpdate = false;
    std::string ResourceVersion;

    std::string ToJson() const;
};

// ---- "servernotice.json"

struct NoticeI18NJson {
    std::string noticeTail;
    std::string noticeText;
    std::string noticeTitle;
    std::string btnText;
};

struct NoticeJson {
    bool showNotice = false;
    bool killApp = false;
    std::string openServerDate;
    std::string openServerTime;
    NoticeI18NJson en_us;
    NoticeI18NJson zh_cn;
};

class NoticeFile {
public:
    NoticeFile() = default;
    explicit NoticeFile(const std::string& json);

    NoticeI18NJson en_us;
    NoticeI18NJson zh_cn;
    NoticeI18NJson _currentNoticeI18NJson;
    bool ShowNotice = false;
    std::string BtnText;
    bool KillApp = false;
    std::string NoticeTail;
    std::string NoticeText;
    std::string NoticeTitle;
    std::string OpenServerDate;
    std::string OpenServerTime;

    // "en_us" picks the English block; any other text (also "none") the Chinese one.
    void SetLanguage(const std::string& language);
    std::string ToJson() const;
};

// ---- "updatenotice.json"

struct UpdateNoticeI18NJson {
    std::string noticeTitle;
    std::string noticeTail;
    std::string noticeText;
};

struct UpdateNoticeJson {
    bool showNotice = false;
    UpdateNoticeI18NJson en_us;
    UpdateNoticeI18NJson zh_cn;
};

class UpdateNoticeFile {
public:
    UpdateNoticeFile() = default;
    explicit UpdateNoticeFile(const std::string& json);

    UpdateNoticeI18NJson en_us;
    UpdateNoticeI18NJson zh_cn;
    UpdateNoticeI18NJson _currentNoticeI18NJson;
    bool ShowNotice = false;
    std::string NoticeTitle;
    std::string NoticeText;
    std::string NoticeTail;
    bool AlreadyShown = false;

    void SetLanguage(const std::string& language);
    std::string ToJson() const;
};

// ---- "version.json"

class ResourceVersionFile {
public:
    static constexpr const char* MappingDigestKey = "MappingDigest";

    ResourceVersionFile() = default;
    explicit ResourceVersionFile(const std::string& json);

    std::string MappingDigest;

    // Creates or replaces the file with {"mappingDigest": ...}.
    void WriteTo(const std::string& pathname) const;
    std::string ToJson() const;
};

// ---- "serverlist.json" (a model only: nothing downloads it)

struct ServerListJson {
    struct Server {
        int id = 0;
        std::string ip;
        int port = 0;
        bool is_new = false;
        bool is_open = false;
        bool is_recommend = false;
        bool is_show = false;
        int show_id = 0;
        int weight = 0;
        std::string name;
        int server_id = 0;
        int server_status = 0;
        int server_suffix = 0;
    };
    std::vector<Server> servers;
};

class ServerListFile {
public:
    ServerListFile() = default;
    explicit ServerListFile(const std::string& json);
    ServerListJson Json;
    std::string ToJson() const;
};

// ---- tools

class ConfigFileTools : public Singleton<ConfigFileTools> {
public:
    static constexpr const char* FileName = "config.json";
    std::string ConfigFileUrl() const;
    // The bytes are read as UTF-8 (malformed sequences as U+FFFD), here and in the other tools.
    // Empty bytes log "config file bytes is null" and keep the previous configuration.
    void CreateConfigFile(const std::string& text);
    // The kept configuration, or a new empty one (then kept).
    ConfigFile& GetConfigFile();
    void ResetForTests() { _configFile.reset(); }

private:
    friend class Singleton<ConfigFileTools>;
    ConfigFileTools() = default;
    std::unique_ptr<ConfigFile> _configFile;
};

}  // namespace VantorEngine

namespace Client::NetWork {

class NoticeFile2Lua {
public:
    explicit NoticeFile2Lua(std::shared_ptr<VantorEngine::NoticeFile> noticeFile) { Parse(std::move(noticeFile)); }
    // A null file logs an error and keeps the values.
    void Parse(std::shared_ptr<VantorEngine::NoticeFile> noticeFile);

    bool ShowNotice() const { return _showNotice; }
    const std::string& BtnText() const { return _btnText; }
    bool KillApp() const { return _killApp; }
    const std::string& NoticeTail() const { return _noticeTail; }
    const std::string& NoticeText() const { return _noticeText; }
    const std::string& NoticeTitle() const { return _noticeTitle; }
    const std::string& OpenServerDate() const { return _openServerDate; }
    const std::string& OpenServerTime() const { return _openServerTime; }

private:
    bool _showNotice = false;
    std::string _btnText;
    bool _killApp = false;
    std::string _noticeTail;
    std::string _noticeText;
    std::string _noticeTitle;
    std::string _openServerDate;
    std::string _openServerTime;
    std::shared_ptr<VantorEngine::NoticeFile> _noticeFile;
};

class UpdateNoticeFile2Lua {
public:
    explicit UpdateNoticeFile2Lua(std::shared_ptr<VantorEngine::UpdateNoticeFile> noticeFile) { Parse(std::move(noticeFile)); }
    void Parse(std::shared_ptr<VantorEngine::UpdateNoticeFile> noticeFile);

    bool ShowNotice() const { return _showNotice; }
    const std::string& NoticeTitle() const { return _noticeTitle; }
    const std::string& NoticeText() const { return _noticeText; }
    const std::string& NoticeTail() const { return _noticeTail; }

private:
    bool _showNotice = false;
    std::string _noticeTitle;
    std::string _noticeText;
    std::string _noticeTail;
    std::shared_ptr<VantorEngine::UpdateNoticeFile> _noticeFile;
};

}  // namespace Client::NetWork

namespace VantorEngine {

class NoticeFileTools : public Singleton<NoticeFileTools> {
public:
    static constexpr const char* FileName = "servernotice.json";
    std::string NoticeFileUrl() const;
    void CreateNoticeFile(const std::string& language, const std::string& text);
    std::shared_ptr<NoticeFile> GetNoticeFile();
    // One copy for the scripts, re-read from the current notice on every call.
    std::shared_ptr<Client::NetWork::NoticeFile2Lua> GetNoticeFile2Lua();
    void ResetForTests();

private:
    friend class Singleton<NoticeFileTools>;
    NoticeFileTools() = default;
    std::shared_ptr<Client::NetWork::NoticeFile2Lua> _noticeFile2Lua;
    std::shared_ptr<NoticeFile> _noticeFile;
};

class UpdateNoticeFileTools : public Singleton<UpdateNoticeFileTools> {
public:
    static constexpr const char* FileName = "updatenotice.json";
    // A flag the scripts read and write.
    bool Read = false;
    std::string UpdateNoticeFileUrl() const;
    void CreateUpdateNoticeFile(const std::string& language, const std::string& text);
    std::shared_ptr<UpdateNoticeFile> GetUpdateNoticeFile();
    std::shared_ptr<Client::NetWork::UpdateNoticeFile2Lua> GetUpdateNoticeFile2Lua();
    void ResetForTests();

private:
    friend class Singleton<UpdateNoticeFileTools>;
    UpdateNoticeFileTools() = default;
    std::shared_ptr<Client::NetWork::UpdateNoticeFile2Lua> _noticeFile2Lua;
    std::shared_ptr<UpdateNoticeFile> _noticeFile;
};

class ResourceVersionFileTools : public Singleton<ResourceVersionFileTools> {
public:
    static constexpr const char* FileName = "version.json";
    std::string ResourceVersionFileUrl() const;
    std::string LocalFullPath() const;
    // Non-empty text: a new file, kept. Empty: the kept file, or a new empty one (logged).
    std::shared_ptr<ResourceVersionFile> Create(const std::string& text);
    std::shared_ptr<ResourceVersionFile> GetLocal() const { return _resourceVersionFile; }
    void ResetForTests() { _resourceVersionFile.reset(); }

private:
    friend class Singleton<ResourceVersionFileTools>;
    ResourceVersionFileTools() = default;
    std::shared_ptr<ResourceVersionFile> _resourceVersionFile;
};

class ServerlistFileTools : public Singleton<ServerlistFileTools> {
public:
    static constexpr const char* FileName = "serverlist.json";
    std::string ServerlistFileUrl() const;

private:
    friend class Singleton<ServerlistFileTools>;
    ServerlistFileTools() = default;
};

}  // namespace VantorEngine
