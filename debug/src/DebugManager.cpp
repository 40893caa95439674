#include "debug/DebugManager.h"

#include "debug/FPSWatcher.h"
#include "debug/GMCmdConsole.h"
#include "debug/GMCommdList.h"
#include "debug/SignGestureManager.h"
#include "engine/VantorLogUploader.h"
#include "engine/VantorLogger.h"

namespace Client {

using VantorEngine::GMCmdConsole;

DebugManager::DebugManager() = default;
DebugManager::~DebugManager() = default;

void DebugManager::Init() {
    GMCmdConsole::Instance().Init();
    GMCommdList::RegisterCommands();
    VantorEngine::SignGestureManager::Instance().Add(9, 60, &DebugManager::_OnUploadGesture);
}

void DebugManager::Update() {
    if (_fpsWatcher) _fpsWatcher->Update();
}

void DebugManager::Release() {
    GMCmdConsole::Instance().Release();
    _EnableFPSWatcher(false);
}

void DebugManager::_EnableFPSWatcher(bool enabled) {
    if (enabled) {
        if (!_fpsWatcher) _fpsWatcher = std::make_unique<VantorEngine::FPSWatcher>();
        _fpsWatcher->SetEnable(true);
    } else if (_fpsWatcher) {
        // Forgotten even when disposing fails, so a second release finds nothing.
        auto watcher = std::move(_fpsWatcher);
        watcher->Dispose();
    }
}

void DebugManager::_OnUploadGesture(bool /*clockwise*/) {
    VantorEngine::VantorLogUploader::UpLoadFile(VantorEngine::VantorLogger::LOG_FILE_PATH(),
                                               GMCmdConsole::LOG_TEMP_FILE_PATH());
}

void DebugManager::ResetForTests() {
    _EnableFPSWatcher(false);
}

}  // namespace Client
