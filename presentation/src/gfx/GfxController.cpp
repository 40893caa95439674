#include "presentation/gfx/GfxController.h"

namespace Client {

float GfxController::PlayGfx(int id, int& uniqueID, GfxPlayMode playMode, float startTime, bool playAudio) {
    uniqueID = _nextUniqueID++;
    _calls.push_back("PlayGfx " + std::to_string(id) + " mode " + std::to_string(static_cast<int>(playMode)));
    return -1.0f;
}

void GfxController::StopGfx(int id, int uniqueID) {
    _calls.push_back("StopGfx " + std::to_string(id) + " " + std::to_string(uniqueID));
}

void GfxController::PauseGfx(int id, int uniqueID) {
    _calls.push_back("PauseGfx " + std::to_string(id) + " " + std::to_string(uniqueID));
}

void GfxController::ResumeGfx(int id, int uniqueID) {
    _calls.push_back("ResumeGfx " + std::to_string(id) + " " + std::to_string(uniqueID));
}

void GfxController::SetGfxFlip(int num) { _calls.push_back("SetGfxFlip " + std::to_string(num)); }

void GfxController::OnModelLoaded() { _calls.push_back("OnModelLoaded"); }

void GfxController::Destroy() {
    _calls.push_back("Destroy");
    _disposed = true;
}

}  // namespace Client
