#pragma once
// The run options the scripts see (Client.RunOptions), set by the runner before the first
// frame. Without a runner the game stays off the network.
#include <string>

namespace Client {

struct ScriptRunOptions {
    static inline bool Offline = true;
    // The login server's URL template: {0} account, {1} platform, {2} server id, {3} device id.
    static inline std::string LoginUrl;
    static inline int ServerId = 1;
    // The codec settings file of the game server the run logs in to; loaded by the entry object.
    static inline std::string CodecSettingsFile;
    // Set by the scripts (RunOptions.FailRun) when their own checks fail: the runner ends the run
    // after that frame as failed, with this reason.
    static inline bool RunFailed = false;
    static inline std::string FailReason;

    static void ResetForTests() {
        Offline = true;
        LoginUrl.clear();
        ServerId = 1;
        CodecSettingsFile.clear();
        RunFailed = false;
        FailReason.clear();
    }
};

}  // namespace Client
