#pragma once
// The application version check between the pre-download and the resource download: the
// product version built into the application against the configured one. A difference shows
// the update box, whose button sends the user to the store and quits.
#include "assets/launcher/Downloader.h"

namespace VantorEngine {

class DownloadApp final : public Downloader {
public:
    DownloadApp() = default;
    ~DownloadApp() override { Dispose(); }

    bool NeedUpdateApp() const { return _needUpdateApp; }
    void Tick(float deltaTime) override;

    void _DownloadApp();
    void _GotoAppStore();

private:
    bool _needUpdateApp = true;
};

}  // namespace VantorEngine
