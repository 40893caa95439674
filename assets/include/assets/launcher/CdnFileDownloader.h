#pragma once
// The scripts' own re-download of the server notice: one download at a time; the scripts'
// handler is called when it ends, also after a failure (then the kept notice is unchanged).
#include <functional>
#include <string>

#include "assets/launcher/VantorWebRequest.h"

namespace Client {

class CdnFileDownloader {
public:
    static void DownloadNoticeFile(std::function<void()> handler);

    static bool Downloading() { return _downloadingNotice; }
    // The language of the notices, taken from the game settings at first use.
    static const std::string& Language();
    static void ResetForTests();

private:
    static void _OnDownloaded(const VantorEngine::VantorWebRequestPtr& request);

    static bool _downloadingNotice;
    static std::function<void()> _handleDownloadNotice;
    static constexpr int _downloadTimeout = 5;
};

}  // namespace Client
