#pragma once
// Colour grading of the game camera's frame through a generated lookup table (no tone
// mapping). The settings come from a static-data template chosen by id; the table is
// regenerated only when it is marked dirty (on enable) or was lost.
#include <array>
#include <memory>

#include "platform/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Component.h"

namespace VantorEngine::ArtEffect {

// The lookup table's size.
enum class ColorGradingPrecision { Normal = 16 };

struct BasicsSettings {
    Platform::Color shadows = Platform::Color(1, 1, 1, 1);
    Platform::Color midtones = Platform::Color(1, 1, 1, 1);
    Platform::Color highlights = Platform::Color(1, 1, 1, 1);
    float shadowspower = 1;
    float midtonespower = 1;
    float highlightspower = 1;
    float temperatureShift = 0;
    float tint = 0;
    float hue = 0;
    float saturation = 1;
    float vibrance = 0;
    float value = 1;
    float contrast = 1;
    float gain = 1;
    float gamma = 1;
};

struct ChannelMixerSettings {
    int currentChannel = 0;
    // The output red, green and blue as mixes of the input channels.
    std::array<Platform::Vector3, 3> channels = {Platform::Vector3(1, 0, 0), Platform::Vector3(0, 1, 0),
                                                 Platform::Vector3(0, 0, 1)};
};

struct CurvesSettings {
    Platform::AnimationCurve master = Platform::AnimationCurve::Linear(0, 0, 1, 1);
    Platform::AnimationCurve red = Platform::AnimationCurve::Linear(0, 0, 1, 1);
    Platform::AnimationCurve green = Platform::AnimationCurve::Linear(0, 0, 1, 1);
    Platform::AnimationCurve blue = Platform::AnimationCurve::Linear(0, 0, 1, 1);
};

struct ColorGradingSettings {
    bool enabled = false;
    ColorGradingPrecision precision = ColorGradingPrecision::Normal;
    BasicsSettings basics;
    ChannelMixerSettings channelMixer;
    CurvesSettings curves;
    bool showDebug = false;
};

struct LUTSettings {
    bool enabled = false;
    std::shared_ptr<Platform::Texture2D> texture;
    float contribution = 1;
};

class TonemappingColorGrading : public Platform::Component, public Platform::ImageEffect {
public:
    enum Pass { LutGen = 0, TonemappingOff = 1 };

    TonemappingColorGrading() = default;
    // A copy shares no generated resource.
    TonemappingColorGrading(const TonemappingColorGrading& other);
    ~TonemappingColorGrading() override;

    ColorGradingSettings m_ColorGrading;
    LUTSettings m_Lut;
    bool runAdd = false;
    bool _shaderTonemappingColorGradingTemplateChanged = false;
    int _shaderTonemappingColorGradingTemplateID = 0;
    // The internal table must be regenerated.
    bool m_Dirty = true;

    // Null until enabled with a supported shader.
    const Platform::Material* material() const { return _material.get(); }
    const std::shared_ptr<Platform::RenderTexture>& internalLut() const { return _internalLut; }
    const std::shared_ptr<Platform::Texture2D>& curveTexture() const { return _curveTexture; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPreRender() override;
    void OnRenderImage(const std::shared_ptr<Platform::RenderTexture>& source,
                       const std::shared_ptr<Platform::RenderTexture>& destination) override;

    // The white point shift of the temperature and tint, as the shader's multiplier.
    static Platform::Vector3 WhiteBalance(float temperatureShift, float tint);

private:
    int LutSize() const { return static_cast<int>(m_ColorGrading.precision); }
    bool InternalLutLost() const;
    void ApplyTemplate();
    void GenerateLut();
    void ReleaseLuts();

    std::shared_ptr<Platform::Shader> _shader;
    std::shared_ptr<Platform::Material> _material;
    std::shared_ptr<Platform::Texture2D> _identityLut;
    std::shared_ptr<Platform::RenderTexture> _internalLut;
    std::shared_ptr<Platform::Texture2D> _curveTexture;
};

}  // namespace VantorEngine::ArtEffect
