/*
 * Registers how a ParticleSystem template is written to and read from JSON. The writer stores the
 * settings but not the playback state. The reader offers the system's present values as fallbacks
 * for absent fields and throws std::invalid_argument when the duration, the lifetime object or its
 * mode is unacceptable.
 */
#include "platform/render/RenderCodecs.h"

#include <stdexcept>

#include "platform/assets/TemplateCodec.h"
#include "platform/render/ParticleSystem.h"

namespace Platform {

using nlohmann::json;

namespace {

void ToJson(const MinMaxCurve& c, json& out) {
    out = {{"mode", static_cast<int>(c.mode)}, {"constant", c.constant}, {"constantMin", c.constantMin},
           {"constantMax", c.constantMax}};
}

// Works on its own copy of c, so an exception halfway through leaves the caller's curve as it was.
MinMaxCurve FromJson(const json& in, MinMaxCurve c) {
    if (!in.is_object()) throw std::invalid_argument("startLifetime must be an object");
    int mode = JsonField(in, "mode", static_cast<int>(c.mode));
    // The check comes before the cast, so a mode such as 4 throws instead of becoming an enum
    // value that names no mode.
    if (mode < 0 || mode > 3) throw std::invalid_argument("startLifetime mode out of range");
    c.mode = static_cast<ParticleSystemCurveMode>(mode);
    c.constant = JsonField(in, "constant", c.constant);
    c.constantMin = JsonField(in, "constantMin", c.constantMin);
    c.constantMax = JsonField(in, "constantMax", c.constantMax);
    return c;
}

}  // namespace

void RegisterRenderTemplateCodecs() {
    TemplateCodec::Register<ParticleSystem>(
        [](const ParticleSystem& p, json& out) {
            out["duration"] = p.duration();
            out["loop"] = p.loop;
            out["playOnAwake"] = p.playOnAwake;
            out["startDelay"] = p.startDelayMultiplier;
            // Indexing creates the key, and ToJson fills it through the reference.
            ToJson(p.startLifetime, out["startLifetime"]);
            out["simulationSpeed"] = p.simulationSpeed;
        },
        [](ParticleSystem& p, const json& in, const TemplateReadContext&) {
            float duration = JsonField(in, "duration", p.duration());
            // Checked here because SetDuration would only log an error and return false, and the
            // load would go on with the old duration.
            if (!(duration > 0)) throw std::invalid_argument("duration must be positive");
            // A template's system has never played, so it takes any duration.
            p.SetDuration(duration);
            p.loop = JsonField(in, "loop", p.loop);
            p.playOnAwake = JsonField(in, "playOnAwake", p.playOnAwake);
            p.startDelayMultiplier = JsonField(in, "startDelay", p.startDelayMultiplier);
            // The contains test is required: indexing a const json object with a missing key is
            // undefined.
            if (in.contains("startLifetime")) p.startLifetime = FromJson(in["startLifetime"], p.startLifetime);
            p.simulationSpeed = JsonField(in, "simulationSpeed", p.simulationSpeed);
        });
}

}  // namespace Platform
