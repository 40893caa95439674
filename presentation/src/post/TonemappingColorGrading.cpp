/*
 * Grades the image's colours through lookup textures instead of computing the whole grading for
 * every screen pixel. OnEnable prepares shader and material and marks both the template and the
 * lookup texture as out of date; OnPreRender copies the template into the settings, and
 * OnRenderImage calls GenerateLut when a rebuild is due. GenerateLut draws an identity table
 * through the grading pass into the internal table, which the final pass then samples. A user
 * table can be applied in that same pass. The tables outlive a disable and are freed by the
 * destructor.
 */
#include "presentation/post/TonemappingColorGrading.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "PostShader.h"
#include "platform/Application.h"
#include "platform/EngineConsole.h"
#include "platform/SystemInfo.h"
#include "presentation/PresentationMessages.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/DataClasses.h"

namespace VantorEngine::ArtEffect {

namespace {

namespace M = Client::PresentationMessages;
using Platform::Color;
using Platform::Vector3;
using Platform::Vector4;

// Width of the curve texture, which holds one sample of the four curves per texel.
constexpr int kCurveTexels = 256;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The colour divided by the mean of its channels, so that only its hue and saturation count;
// black reads as white (no shift).
Vector3 NormalizedByMean(const Color& c) {
    // For (1, 0.5, 0) the mean is 0.5 and the result (2, 1, 0), so a darker shade of the same
    // colour gives the same answer.
    const float mean = (c.r + c.g + c.b) / 3.0f;
    if (!(mean > 0)) return Vector3(1, 1, 1);
    return Vector3(c.r / mean, c.g / mean, c.b / mean);
}

// How far each channel of the normalised colour lies from its luma: 0 for a grey colour.
Vector3 ChannelShift(const Color& c) {
    const Vector3 n = NormalizedByMean(c);
    // Continuing with (2, 1, 0), the luma is 0.598 + 0.587 = 1.185 and the shift about (0.815,
    // -0.185, -1.185).
    const float luma = 0.299f * n.x + 0.587f * n.y + 0.114f * n.z;
    return Vector3(n.x - luma, n.y - luma, n.z - luma);
}

// Moves each channel away from the neutral base by its scaled shift, but not below the floor. A
// shift of 0.815 with scale 0.5 and base 1 gives about 1.41.
Color Offset(const Vector3& shift, float scale, float base, float floor) {
    auto f = [&](float s) { return std::max(base + s * scale, floor); };
    return Color(f(shift.x), f(shift.y), f(shift.z), 1);
}

// Turns a number from the template data into a wrap mode; one that matches no listed mode becomes
// ClampForever instead of an invalid enum value.
Platform::WrapMode ToWrapMode(int value) {
    switch (static_cast<Platform::WrapMode>(value)) {
        case Platform::WrapMode::Default:
        case Platform::WrapMode::Clamp:
        case Platform::WrapMode::Loop:
        case Platform::WrapMode::PingPong:
        case Platform::WrapMode::ClampForever: return static_cast<Platform::WrapMode>(value);
    }
    return Platform::WrapMode::ClampForever;
}

Platform::AnimationCurve ToCurve(const std::shared_ptr<StaticData::ShaderTonemapping_AnimationCurveData>& data) {
    Platform::AnimationCurve curve;
    // Missing data yields a default-constructed curve, which replaces the earlier one in
    // ApplyTemplate.
    if (!data) return curve;
    std::vector<Platform::Keyframe> keys;
    if (data->keys) {
        for (const auto& k : *data->keys) {
            if (!k) continue;
            Platform::Keyframe key(k->time, k->value, k->inTangent, k->outTangent);
            key.inWeight = k->inWeight;
            key.outWeight = k->outWeight;
            // Clamped before the cast so that bad data cannot produce a mode outside 0 to 3.
            key.weightedMode = static_cast<Platform::WeightedMode>(std::clamp(k->weightMode, 0, 3));
            keys.push_back(key);
        }
    }
    curve.SetKeys(std::move(keys));
    curve.SetPreWrapMode(ToWrapMode(data->preWrapMode));
    curve.SetPostWrapMode(ToWrapMode(data->postWrapMode));
    return curve;
}

}  // namespace

// The lookup textures are deliberately not shared: the destructor destroys the internal one, which
// would pull it from under the other copy. Shader, material and dirty flag are left out too, and
// OnEnable sets them up.
TonemappingColorGrading::TonemappingColorGrading(const TonemappingColorGrading& other)
    : Component(other),
      ImageEffect(other),
      m_ColorGrading(other.m_ColorGrading),
      m_Lut(other.m_Lut),
      runAdd(other.runAdd),
      _shaderTonemappingColorGradingTemplateChanged(other._shaderTonemappingColorGradingTemplateChanged),
      _shaderTonemappingColorGradingTemplateID(other._shaderTonemappingColorGradingTemplateID) {}

TonemappingColorGrading::~TonemappingColorGrading() { ReleaseLuts(); }

// Computes one gain per channel as the ratio of a fixed reference w1 to the shifted white point
// w2. With no shift and no tint, y is about 0.329 and w2 nearly equals w1, so the gains are about
// (1, 1, 1).
Vector3 TonemappingColorGrading::WhiteBalance(float temperatureShift, float tint) {
    // Negative shifts move x twice as far as positive ones: -1 gives 0.41271 and +1 gives 0.26271.
    const float x = 0.31271f - temperatureShift * (temperatureShift < 0 ? 0.1f : 0.05f);
    const float y = 2.87f * x - 3.0f * x * x - 0.2750951f + tint * 0.05f;
    // Scales the point so that Y is 1, the form the matrix below works on.
    const float X = x / y;
    const float Y = 1.0f;
    const float Z = (1.0f - x - y) / y;
    const Vector3 w1(0.949237f, 1.03542f, 1.08728f);
    const Vector3 w2(0.7328f * X + 0.4296f * Y - 0.1624f * Z, -0.7036f * X + 1.6975f * Y + 0.0061f * Z,
                     0.0030f * X + 0.0136f * Y + 0.9834f * Z);
    return Vector3(w1.x / w2.x, w1.y / w2.y, w1.z / w2.z);
}

void TonemappingColorGrading::Awake() { Platform::EngineConsole::Log(M::ToneMappingAwake); }

void TonemappingColorGrading::OnEnable() {
    // Shader and material are kept across disabling, so enabling again reuses them.
    if (!_shader) _shader = FindPostShader(nullptr, M::ColorGradingShaderName);
    if (!Platform::SystemInfo::supportsImageEffects() || !_shader || !_shader->isSupported()) {
        SetEnabled(false);
        return;
    }
    if (!_material) _material = std::make_shared<Platform::Material>(_shader);
    // In the editor without runAdd the settings in the fields are used as they are, but the lookup
    // texture must still be rebuilt from them.
    if (Platform::Application::isEditor() && !runAdd) {
        m_Dirty = true;
        return;
    }
    // A headless run is always playing.
    if (_shaderTonemappingColorGradingTemplateID < 1) {
        SetEnabled(false);
        return;
    }
    _shaderTonemappingColorGradingTemplateChanged = true;
    // ApplyTemplate does not raise this flag itself, so it has to be set here together with the
    // pending template. OnPreRender then fills the settings before OnRenderImage rebuilds from
    // them.
    m_Dirty = true;
}

// Withdraws a template that is still pending; material and lookup textures stay for the next
// enable.
void TonemappingColorGrading::OnDisable() { _shaderTonemappingColorGradingTemplateChanged = false; }

void TonemappingColorGrading::OnPreRender() {
    if (!_shaderTonemappingColorGradingTemplateChanged) return;
    _shaderTonemappingColorGradingTemplateChanged = false;
    ApplyTemplate();
}

// Copies section by section, and a section absent from the template leaves the current settings as
// they were. The user texture itself is not set here, only its switch and contribution.
void TonemappingColorGrading::ApplyTemplate() {
    auto t = StaticData::TemplateManager::Instance().GetTemplate<StaticData::ShaderTonemappingColorGradingTemplate>(
        _shaderTonemappingColorGradingTemplateID, true);
    if (!t) return;
    if (const auto& g = t->colorGrading) {
        ColorGradingSettings& s = m_ColorGrading;
        s.enabled = g->enabled;
        // Normal is the only precision there is.
        s.precision = ColorGradingPrecision::Normal;
        s.showDebug = g->showDebug;
        if (const auto& b = g->basics) {
            BasicsSettings& d = s.basics;
            d.shadows = b->shadow;
            d.midtones = b->midtone;
            d.highlights = b->highlight;
            d.shadowspower = b->shadowPower;
            d.midtonespower = b->midtonePower;
            d.highlightspower = b->highlightPower;
            d.temperatureShift = b->temperatureShift;
            d.tint = b->tint;
            d.hue = b->hue;
            d.saturation = b->saturation;
            d.vibrance = b->vibrance;
            d.value = b->value;
            d.contrast = b->contrast;
            d.gain = b->gain;
            d.gamma = b->gamma;
        }
        if (const auto& mixer = g->channelMixer) {
            s.channelMixer.currentChannel = mixer->currentChannel;
            if (mixer->channels) {
                const auto& channels = *mixer->channels;
                // Takes at most three rows, for red, green and blue output; a null or missing row
                // keeps its present value.
                for (size_t i = 0; i < channels.size() && i < 3; ++i)
                    if (const auto& c = channels[i]) s.channelMixer.channels[i] = Vector3(c->red, c->green, c->blue);
            }
        }
        if (const auto& curves = g->curves) {
            s.curves.master = ToCurve(curves->master);
            s.curves.red = ToCurve(curves->red);
            s.curves.green = ToCurve(curves->green);
            s.curves.blue = ToCurve(curves->blue);
        }
    }
    if (const auto& lut = t->lut) {
        m_Lut.enabled = lut->enabled;
        m_Lut.contribution = lut->contribution;
    }
}

// Tells whether the internal table must be made again: it is absent, destroyed, no longer created
// on the device, or of a width that does not fit the current size. The null test has to come
// first, as the others dereference the pointer.
bool TonemappingColorGrading::InternalLutLost() const {
    return !_internalLut || _internalLut->isDestroyed() || !_internalLut->IsCreated() ||
           _internalLut->width() != LutSize() * LutSize();
}

// Rebuilds the internal table from the current settings. It needs a material, which OnRenderImage
// checks before calling.
void TonemappingColorGrading::GenerateLut() {
    const int size = LutSize();
    // The identity table depends on the size alone, so it is filled once and kept until the size
    // changes.
    if (!_identityLut || _identityLut->width != size * size) {
        _identityLut = std::make_shared<Platform::Texture2D>(size * size, size);
        _identityLut->SetName(M::IdentityLutName);
        _identityLut->wrapMode = Platform::TextureWrapMode::Clamp;
        std::vector<Color> pixels;
        pixels.reserve(static_cast<size_t>(size * size * size));
        const float last = static_cast<float>(size - 1);
        // Lays a cube out as a strip of slices: red runs across a slice, green along y, blue from
        // slice to slice. With a size of 32 the strip is 1024 by 32, and the pixel x = 33, y = 31
        // gets red 33 % 32 = 1, so 1/31, green 1 and blue 33 / 32 = 1, so 1/31.
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size * size; ++x)
                pixels.emplace_back(static_cast<float>(x % size) / last, static_cast<float>(y) / last,
                                    static_cast<float>(x / size) / last, 1.0f);
        _identityLut->SetPixels(pixels);
        _identityLut->Apply();
    }
    if (InternalLutLost()) {
        // The old texture is destroyed explicitly before its pointer is replaced, so its release
        // does not wait for other owners of the pointer.
        if (_internalLut) _internalLut->Destroy();
        _internalLut = std::make_shared<Platform::RenderTexture>(size * size, size, 0, Platform::RenderTextureFormat::ARGB32);
        _internalLut->name = M::InternalLutName;
        _internalLut->filterMode = Platform::FilterMode::Bilinear;
        _internalLut->wrapMode = Platform::TextureWrapMode::Clamp;
        _internalLut->Create();
    }
    if (!_curveTexture) {
        _curveTexture = std::make_shared<Platform::Texture2D>(kCurveTexels, 1);
        _curveTexture->SetName(M::CurveTextureName);
        _curveTexture->wrapMode = Platform::TextureWrapMode::Clamp;
    }
    const CurvesSettings& curves = m_ColorGrading.curves;
    std::vector<Color> texels;
    texels.reserve(kCurveTexels);
    for (int i = 0; i < kCurveTexels; ++i) {
        // Dividing by 255 rather than 256 makes the samples reach both ends, 0 and exactly 1.
        const float t = static_cast<float>(i) / (kCurveTexels - 1);
        // The master curve travels in alpha, which lets one texture carry all four curves. Values
        // are clamped to 0 to 1 because a curve can overshoot between its keys.
        texels.emplace_back(Clamp01(curves.red.Evaluate(t)), Clamp01(curves.green.Evaluate(t)),
                            Clamp01(curves.blue.Evaluate(t)), Clamp01(curves.master.Evaluate(t)));
    }
    _curveTexture->SetPixels(texels);
    _curveTexture->Apply();

    const BasicsSettings& b = m_ColorGrading.basics;
    Platform::Material& m = *_material;
    const Vector3 white = WhiteBalance(b.temperatureShift, b.tint);
    m.SetVector("_WhiteBalance", Vector4(white.x, white.y, white.z, 0));
    // Lift is an offset around 0, while gamma and gain are factors around 1, so a grey colour
    // leaves all three neutral. Gamma has a floor of 0.01 to stay positive; gain may fall to 0.
    m.SetColor("_Lift", Offset(ChannelShift(b.shadows), 0.1f * b.shadowspower, 0.0f, -1.0f));
    m.SetColor("_Gamma", Offset(ChannelShift(b.midtones), 0.5f * b.midtonespower, 1.0f, 0.01f));
    m.SetColor("_Gain", Offset(ChannelShift(b.highlights), 0.5f * b.highlightspower, 1.0f, 0.0f));
    // A gamma of 0 or less would divide by zero.
    m.SetVector("_ContrastGainGamma", Vector4(b.contrast, b.gain, 1.0f / std::max(b.gamma, 1e-4f), 0));
    m.SetFloat("_Vibrance", b.vibrance);
    m.SetVector("_HSV", Vector4(b.hue, b.saturation, b.value, 0));
    const auto& ch = m_ColorGrading.channelMixer.channels;
    m.SetVector("_ChannelMixerRed", Vector4(ch[0].x, ch[0].y, ch[0].z, 0));
    m.SetVector("_ChannelMixerGreen", Vector4(ch[1].x, ch[1].y, ch[1].z, 0));
    m.SetVector("_ChannelMixerBlue", Vector4(ch[2].x, ch[2].y, ch[2].z, 0));
    m.SetTexture("_CurveTex", _curveTexture);
    Platform::Graphics::Blit(_identityLut, _internalLut, &m, LutGen);
    // Cleared last, once the table holds the new grading; until the settings are marked dirty
    // again, frames reuse it.
    m_Dirty = false;
}

void TonemappingColorGrading::OnRenderImage(const std::shared_ptr<Platform::RenderTexture>& source,
                                            const std::shared_ptr<Platform::RenderTexture>& destination) {
    if (!_material) {
        Platform::Graphics::Blit(source, destination);
        return;
    }
    Platform::Material& m = *_material;
    // The list is copied first because disabling keywords changes the material's own set. Starting
    // from none ensures that a feature switched off since the last frame does not linger.
    const std::vector<std::string> keywords = m.shaderKeywords();
    for (const std::string& k : keywords) m.DisableKeyword(k);
    if (m_ColorGrading.enabled) {
        // Checked each frame, as the render texture can be lost without any setting having
        // changed. While grading is off the dirty flag simply waits.
        if (m_Dirty || InternalLutLost()) GenerateLut();
        m.EnableKeyword("ENABLE_COLOR_GRADING");
        m.SetTexture("_InternalLutTex", _internalLut);
        const float w = static_cast<float>(_internalLut->width());
        const float h = static_cast<float>(_internalLut->height());
        // Texel width, texel height and the index of the last slice: for a 1024 by 32 table,
        // 1/1024, 1/32 and 31.
        m.SetVector("_InternalLutParams", Vector4(1.0f / w, 1.0f / h, h - 1.0f, 0));
    }
    const auto& user = m_Lut.texture;
    // Accepts only a strip whose width is the square of its height, the same layout as the
    // identity table: 1024 by 32 passes, 512 by 512 is ignored without a message.
    if (m_Lut.enabled && user && user->width > 0 && user->height * user->height == user->width) {
        m.SetTexture("_UserLutTex", user);
        const float w = static_cast<float>(user->width);
        const float h = static_cast<float>(user->height);
        m.SetVector("_UserLutParams", Vector4(1.0f / w, 1.0f / h, h - 1.0f, m_Lut.contribution));
        m.EnableKeyword("ENABLE_USER_LUT");
    }
    // Runs even when neither table is enabled, since the destination still has to receive the
    // image.
    Platform::Graphics::Blit(source, destination, &m, TonemappingOff);
}

// Destroys the render texture and drops all three pointers; the next GenerateLut would create the
// textures again.
void TonemappingColorGrading::ReleaseLuts() {
    if (_internalLut) _internalLut->Destroy();
    _internalLut.reset();
    _identityLut.reset();
    _curveTexture.reset();
}

}  // namespace VantorEngine::ArtEffect
