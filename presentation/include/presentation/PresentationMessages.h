/*
 * Holds the presentation layer's log texts, object names and shader names as constants, so that
 * code and tests can share one spelling. Texts with {0}, {1} or {2} have numbered slots for
 * arguments; the others are complete or are prefixes. Each constant is a pointer, so == compares
 * addresses, not characters.
 */
#pragma once
// Texts of the presentation layer.
namespace Client::PresentationMessages {

inline constexpr const char* NoZoomTarget = "You have to specify zoom target";
inline constexpr const char* CameraFsmName = "CameraFSM";
inline constexpr const char* RigObjectName = "CameraMgr";
inline constexpr const char* RenderTextureParamError = "CreateRenderTexture failed, param error!";
inline constexpr const char* RTCameraName = "RTCamera";

// Post effects: the shaders by asset name, and their texts.
inline constexpr const char* BloomShaderName = "Vantor/Bloom";
inline constexpr const char* ColorGradingShaderName = "Vantor/ColorGrading";
inline constexpr const char* RadialBlurShaderName = "Hidden/RadialBlur";
inline constexpr const char* InverseColorShaderName = "Hidden/InverseColor";
// With the bloom shader's name in the slot this reads "Shader not found (Vantor/Bloom)".
inline constexpr const char* ShaderNotFound = "Shader not found ({0})";
inline constexpr const char* ToneMappingAwake = "ToneMapping Awake";
// Has no slot, so an id can only be appended after the colon.
inline constexpr const char* RadialBlurId = "[RadialBlur] id:";
inline constexpr const char* IdentityLutName = "Identity LUT";
inline constexpr const char* InternalLutName = "Internal LUT";
inline constexpr const char* CurveTextureName = "Curve texture";

}  // namespace Client::PresentationMessages

// Faces and the HUD bridges.
namespace Client::PresentationMessages {

// The range is written into the text and matches FaceManager::FaceLevel, so a new level means
// editing both.
inline constexpr const char* FaceLevelOutOfRange = "FaceManager.ChangeFace: face {0} asks for level {1}, which is not 0, 1 or 2";

}  // namespace Client::PresentationMessages

// Visual effects.
namespace Client::PresentationMessages {

inline constexpr const char* GfxPoolRootName = "GfxPool";
inline constexpr const char* FakeGfxResourceName = "Fake Gfx Resource";
inline constexpr const char* EmptyGfxResourceName = "Empty Gfx Resource";
inline constexpr const char* GfxPoolText = "Protype : {0}";
// Says that the pool was already destroyed when object {0} was recycled: effect objects must be
// recycled first and the pool destroyed afterwards.
inline constexpr const char* GfxPoolGone =
    "当回收该GfxGameObject {0}时，GfxGameObjectPool已经销毁，请检查逻辑,应保持回收GfxGameObject在前而销毁GfxGameObjectPool在后";
// The slots are, in order, the template, the effect and the attach point that was not found.
inline constexpr const char* GfxBoneMissing = "GfxDataTemplate {0} 中特效 {1} 没有找到挂载点 {2} ";
inline constexpr const char* GfxAudioEmpty = "GfxDataTemplate {0} 中配置了音效项，但是是空的";
inline constexpr const char* GfxNotFound = "Gfx没找到，请检查配置！id = {0}";
inline constexpr const char* GfxDataMissing = "GfxDataTemplate xml data does not exist!";
// {0} is the effect and {1} the operation that was ignored.
inline constexpr const char* UniqueGfxStale = "UniqueGfx {0}: the effect was handed out again since; {1} through an old holder is ignored";
inline constexpr const char* TraceUnwritable = "presentation trace: cannot open {0}; the run goes on without it";
inline constexpr const char* GfxFlipNotSupported = "Flip is not supported by timing-only effect units";

}  // namespace Client::PresentationMessages
