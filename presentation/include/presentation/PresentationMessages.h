#pragma once
// Texts of the presentation layer.
namespace Client::PresentationMessages {

inline constexpr const char* NoZoomTarget = "You have to specify zoom target";
inline constexpr const char* CameraFsmName = "CameraFSM";
inline constexpr const char* RigObjectName = "CameraMgr";
inline constexpr const char* RenderTextureParamError = "CreateRenderTexture failed, param error!";
inline constexpr const char* RTCameraName = "RTCamera";

}  // namespace Client::PresentationMessages

// Visual effects.
namespace Client::PresentationMessages {

inline constexpr const char* GfxPoolRootName = "GfxPool";
inline constexpr const char* FakeGfxResourceName = "Fake Gfx Resource";
inline constexpr const char* EmptyGfxResourceName = "Empty Gfx Resource";
inline constexpr const char* GfxPoolText = "Protype : {0}";
inline constexpr const char* GfxPoolGone =
    "当回收该GfxGameObject {0}时，GfxGameObjectPool已经销毁，请检查逻辑,应保持回收GfxGameObject在前而销毁GfxGameObjectPool在后";
inline constexpr const char* GfxFlipNotSupported = "Flip is not supported by timing-only effect units";

}  // namespace Client::PresentationMessages
