/*
 * Base behaviour for download steps: disposal runs its hook once, while the default Tick does
 * nothing and _CanDownload accepts each item.
 */
#include "assets/launcher/Downloader.h"

#include "engine/Console.h"

namespace VantorEngine {

void Downloader::SetMessage(std::string message) {
    Console::Log(_message);
    _message = std::move(message);
}

void Downloader::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _OnDispose();
}

void Downloader::Tick(float) {}

bool Downloader::_CanDownload(const MappingItem&) { return true; }

}  // namespace VantorEngine
