/*
 * Adds a glow to the rendered image by blurring its bright parts over a pyramid of ever smaller
 * textures and adding the result back. OnEnable builds the material and, outside a plain editor
 * session, marks the template as pending; OnPreRender then copies the template's values into the
 * settings before OnRenderImage reads them. Each frame runs a prefilter, a chain of downsamples, a
 * chain of upsamples and a final combine with the source. The textures are temporaries taken and
 * given back within the same call.
 */
#include "presentation/post/Bloom.h"

#include <algorithm>
#include <cmath>

#include "PostShader.h"
#include "platform/Application.h"
#include "platform/math/Mathf.h"
#include "presentation/PresentationMessages.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/DataClasses.h"

namespace VantorEngine::ArtEffect {

namespace {

using Platform::Graphics;
using Platform::RenderTexture;

std::shared_ptr<RenderTexture> Temporary(int width, int height) {
    return RenderTexture::GetTemporary(width, height, 0, Platform::RenderTextureFormat::Default);
}

// The level count of the pyramid, clamped while still a float: a tiny source (log2 of 0) or
// a huge radius would not convert to an int.
int Iterations(float wholeLevels) {
    // The negated test also sends NaN to one level, because every comparison with NaN is false.
    if (!(wholeLevels >= 1.0f)) return 1;
    if (wholeLevels >= static_cast<float>(Bloom::kMaxIterations)) return Bloom::kMaxIterations;
    return static_cast<int>(wholeLevels);
}

}  // namespace

// The material and the blur buffers are left out, so a copy starts without them and builds its own
// material in OnEnable. The pending template flag does carry over.
Bloom::Bloom(const Bloom& other)
    : Component(other),
      ImageEffect(other),
      _threshold(other._threshold),
      _softKnee(other._softKnee),
      _radius(other._radius),
      _intensity(other._intensity),
      _antiFlicker(other._antiFlicker),
      runAdd(other.runAdd),
      _shaderBloomTemplateID(other._shaderBloomTemplateID),
      _shaderBloomTemplateChanged(other._shaderBloomTemplateChanged),
      _shader(other._shader) {}

float Bloom::thresholdGamma() const { return std::max(_threshold, 0.0f); }
float Bloom::thresholdLinear() const { return Platform::Mathf::GammaToLinearSpace(thresholdGamma()); }
// The field is stored in gamma space, so a linear value is converted on the way in and back again
// by thresholdLinear.
void Bloom::SetThresholdLinear(float value) { _threshold = Platform::Mathf::LinearToGammaSpace(value); }
float Bloom::intensity() const { return std::max(_intensity, 0.0f); }

void Bloom::OnEnable() {
    auto shader = FindPostShader(_shader, Client::PresentationMessages::BloomShaderName);
    if (!shader) {
        SetEnabled(false);
        return;
    }
    _material = std::make_shared<Platform::Material>(shader);
    // In the editor without runAdd the template is not applied and the effect renders with the
    // values already in its fields.
    if (Platform::Application::isEditor() && !runAdd) return;
    // A headless run is always playing.
    if (_shaderBloomTemplateID < 1) {
        SetEnabled(false);
        return;
    }
    _shaderBloomTemplateChanged = true;
}

void Bloom::OnDisable() {
    _material.reset();
    _shaderBloomTemplateChanged = false;
}

void Bloom::OnPreRender() {
    if (!_shaderBloomTemplateChanged) return;
    // Cleared before the lookup, so a missing template is not searched for again every frame; the
    // current settings then stay in force.
    _shaderBloomTemplateChanged = false;
    if (_shaderBloomTemplateID < 1) return;
    auto t = StaticData::TemplateManager::Instance().GetTemplate<StaticData::ShaderBloomTemplate>(_shaderBloomTemplateID, true);
    if (!t) return;
    _threshold = t->threshold;
    _softKnee = t->softKnee;
    _radius = t->radius;
    _intensity = t->intensity;
    _antiFlicker = t->isAntiFlicker;
}

void Bloom::OnRenderImage(const std::shared_ptr<RenderTexture>& source, const std::shared_ptr<RenderTexture>& destination) {
    // The pyramid starts at half size. A null source counts as size 0 and takes the plain copy
    // below, as does a source under 2 pixels on a side.
    const int width = source ? source->width() / 2 : 0;
    const int height = source ? source->height() / 2 : 0;
    if (!_material || width < 1 || height < 1) {
        Graphics::Blit(source, destination);
        return;
    }
    Platform::Material& m = *_material;
    // A 1080-line source gives height 540, whose log2 is about 9.08; with a radius of 2.5 logh is
    // about 3.58, hence 3 levels. The fraction left over goes into _SampleScale as 0.5 + 0.58 =
    // 1.08, so the radius acts smoothly between whole levels.
    const float logh = std::log2(static_cast<float>(height)) + _radius - 8.0f;
    const float wholeLevels = std::trunc(logh);
    const int iterations = Iterations(wholeLevels);

    const float threshold = thresholdLinear();
    // The small constant keeps knee above zero when the threshold or the soft knee is 0, since
    // _Curve divides by it. A linear threshold of 1 with a soft knee of 0.5 gives a curve of about
    // (0.5, 1, 0.5).
    const float knee = threshold * _softKnee + 1e-5f;
    m.SetFloat("_Threshold", threshold);
    m.SetVector("_Curve", Platform::Vector4(threshold - knee, knee * 2.0f, 0.25f / knee, 0));
    m.SetFloat("_PrefilterOffs", _antiFlicker ? -0.5f : 0.0f);
    m.SetFloat("_SampleScale", 0.5f + logh - wholeLevels);
    m.SetFloat("_Intensity", intensity());

    auto prefiltered = Temporary(width, height);
    Graphics::Blit(source, prefiltered, &m, _antiFlicker ? 1 : 0);

    auto last = prefiltered;
    for (int level = 0; level < iterations; ++level) {
        _blurBuffer1[level] = Temporary(last->width() / 2, last->height() / 2);
        // The first downsample has its own pass, with a variant for anti-flicker; deeper levels
        // share pass 4.
        const int pass = level == 0 ? (_antiFlicker ? 3 : 2) : 4;
        Graphics::Blit(last, _blurBuffer1[level], &m, pass);
        last = _blurBuffer1[level];
    }
    // Climbs back from the second smallest level, combining the result so far with the downsample
    // of the same size. With 3 levels it fills slots 1 and 0; with a single level it does not run
    // and last stays the only downsample.
    for (int level = iterations - 2; level >= 0; --level) {
        const auto& base = _blurBuffer1[level];
        m.SetTexture("_BaseTex", base);
        _blurBuffer2[level] = Temporary(base->width(), base->height());
        Graphics::Blit(last, _blurBuffer2[level], &m, 5);
        last = _blurBuffer2[level];
    }
    m.SetTexture("_BaseTex", source);
    Graphics::Blit(last, destination, &m, 6);
    // The material holds no texture of this frame afterwards.
    m.SetTexture("_BaseTex", std::shared_ptr<RenderTexture>());

    // Goes over all slots, not just those used this frame, and empties them so that no pointer to
    // a returned temporary survives into the next frame.
    for (int level = 0; level < kMaxIterations; ++level) {
        RenderTexture::ReleaseTemporary(_blurBuffer1[level]);
        RenderTexture::ReleaseTemporary(_blurBuffer2[level]);
        _blurBuffer1[level].reset();
        _blurBuffer2[level].reset();
    }
    RenderTexture::ReleaseTemporary(prefiltered);
}

}  // namespace VantorEngine::ArtEffect
