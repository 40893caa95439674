#pragma once
// The content servers of the built-in list, the round-robin choice among them, and the URLs of
// product files (by product version, platform and channel) and resource files (by resource
// version and platform).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/launcher/LauncherFiles.h"
#include "engine/Singleton.h"

namespace VantorEngine {

class CdnServerFileTools : public Singleton<CdnServerFileTools> {
public:
    class ServerSelector {
    public:
        explicit ServerSelector(std::vector<CdnServer> servers) : _servers(std::move(servers)) {}
        int NextTimes() const { return _nextTimes; }
        int Circle() const { return _circle; }
        // The current server; none for an empty list.
        const CdnServer* GetServer() const;
        const CdnServer* GetNextServer();

    private:
        int _nextTimes = 0;
        int _circle = 0;
        int index = 0;
        std::vector<CdnServer> _servers;
    };

    // Reads the built-in "cdn_server" and starts the selection afresh.
    void Load();
    // Starts the selection afresh over a list of servers (what Load does with the file's).
    void Load(const std::string& json);
    const CdnServersFile* GetCdnServersFile() const { return _cdnServersFile.get(); }
    const CdnServer* GetServer() const;
    const CdnServer* GetNextServer();
    int GetNextTimes() const;
    int GetCircle() const;
    std::string ProductVersion() const;
    std::string Channel() const;

    void ResetForTests();

private:
    friend class Singleton<CdnServerFileTools>;
    CdnServerFileTools() = default;
    std::unique_ptr<CdnServersFile> _cdnServersFile;
    std::unique_ptr<ServerSelector> _selector;
};

class DownloadUtility {
public:
    static constexpr const char* DownloadPref = "UseInternet";

    static const std::string& DownloadedResourceFileRecord() { return _recordPath; }
    static const std::string& LocalPath() { return _localPath; }

    static void Init();
    static void ChangeServerUrl();
    static void _SetCdnServer();
    static void _SetServerUrl();
    static void _SetProductUrl();

    // Backslashes become '/'.
    static std::string GetProductUrl(const std::string& fileName);
    // The separators are kept as given.
    static std::string GetResourceUrl(const std::string& fileName);
    static std::string GetPlatformName();
    static std::string GetFullPath(const std::string& filename);
    static bool IsFileDigestRight(const std::string& filefullname, const std::string& md5);

    // The launcher window's network error box; its button quits the application.
    static void ShowNetError();

    static void SetInternet();
    static std::string GetTimestamp();
    static std::string GetShortDigest(const std::string& name);
    static std::string StringCompress(const std::string& needCompress, int maxLength);

    static void ResetForTests();

private:
    static std::string _recordPath;
    static std::string _localPath;
    static std::string _cdnServerUrl;
    static std::string _productHttpUrl;
    static std::function<void()>* _quitAction;
};

}  // namespace VantorEngine
