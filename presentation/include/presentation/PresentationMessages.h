#pragma once
// Texts of the presentation layer.
namespace Client::PresentationMessages {

inline constexpr const char* NoZoomTarget = "You have to specify zoom target";
inline constexpr const char* CameraFsmName = "CameraFSM";
inline constexpr const char* RigObjectName = "CameraMgr";
inline constexpr const char* RenderTextureParamError = "CreateRenderTexture failed, param error!";
inline constexpr const char* RTCameraName = "RTCamera";

}  // namespace Client::PresentationMessages
