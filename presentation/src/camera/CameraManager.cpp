/*
 * Keeps one camera rig for the whole program, created and bound to the platform's main camera on
 * first use and advanced by LateTick.
 */
#include "presentation/camera/CameraManager.h"


namespace VantorEngine {

CameraManager::CameraManager() : MainCamera(std::make_shared<AdvancedCamera>(nullptr)) {}

// Returns the pointer by reference so that Instance can fill it and ResetForTests can clear it.
CameraManager*& CameraManager::_Instance() {
    static CameraManager* instance = nullptr;
    return instance;
}

CameraManager& CameraManager::Instance() {
    CameraManager*& instance = _Instance();
    if (!instance) {
        instance = new CameraManager();
        instance->Init();
    }
    return *instance;
}

void CameraManager::Init() { MainCamera->SetCamera(Platform::Camera::main()); }

void CameraManager::LateTick(float deltaTime) { MainCamera->Update(deltaTime); }

void CameraManager::ResetForTests() {
    delete _Instance();
    _Instance() = nullptr;
}

}  // namespace VantorEngine
