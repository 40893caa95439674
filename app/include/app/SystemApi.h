#pragma once
// The calls into the phone's host application, by method name. Without a host every call
// gives its neutral answer; a failure raised by the host reaches the caller.
#include <cstdint>
#include <string>

#include "platform/HostBridge.h"

namespace VantorEngine::VantorSystem {

struct SystemApi {
    void SetGameInteraction(const std::string& interactionHandler);
    void Init();
    std::string GetUsetID();
    std::string GetUserToken();
    int GetLoginStatus();
    void Login(int type);
    void Logout();
    void Bind();
    int GetTotalMemory();
    int GetAvailMemory();
    std::int64_t GetAvailableDiskMemory();
    void ShowMemoryInfo();
    void SetMirelConfig(const std::string& userId, const std::string& zoneId, const std::string& serverId);
    void AddMirelReport(const std::string& action, const std::string& parasKey, const std::string& parasValue);
    void RegisterPush();
    void UnRegisterPush();
    std::string GetChannel();
    std::string GetSDKDeviceId();
    std::string GetPublishChannel();
    bool IsInstallTroviApp();
    // The safe-area query makes no host call: all four values are 1.
    static void DelegateGetSafeArea(float& x, float& y, float& w, float& h) { x = y = w = h = 1.0f; }

    // The host's main activity, or null outside the host application.
    static std::shared_ptr<Platform::HostActivity> HostActivity() { return Platform::HostBridge::Activity(); }
};

class SystemUtils {
public:
    // True when the free disk space is strictly above the need, in megabytes.
    static bool CheckDiskEnough(float needDiskSize);
    // Opens http and https addresses only, never through a shell.
    static bool OpenUrl(const std::string& url);
};

}  // namespace VantorEngine::VantorSystem

namespace Client {

class PlatformHelper {
public:
    static std::string GetSDKPlatform();
    static bool IsInstallTroviApp();
};

class DataStatistics {
public:
    static void AddReport(const std::string& action, const std::string& parasKey, const std::string& parasValue);
};

}  // namespace Client
