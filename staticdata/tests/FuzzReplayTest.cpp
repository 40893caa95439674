// Runs the fuzz target's body over mutated valid files, so every test run (and the sanitizer
// build) exercises the reader's handling of corrupt input even without libFuzzer.
#include <gtest/gtest.h>

#include <random>

#include "BinaryTestUtil.h"
#include "platform/EngineConsole.h"
#include "staticdata/DataClasses.h"
#include "staticdata/fixtures/FuzzBody.h"

using namespace StaticData;
using namespace StaticData::Fixtures;

namespace {

// Returns one complete file followed by one seed for each registered class: an index byte, then
// the encoding of a freshly created record.
std::vector<std::vector<uint8_t>> Seeds() {
    std::vector<std::vector<uint8_t>> seeds;
    auto builder = BuilderFromJson(R"({"records": [
        {"type": "SceneConfig", "fields": {"Bpm": 120}},
        {"type": "EffectListTemplate", "fields": {"ID": 1, "name": "e", "effects": [
            {"type": "SubCasterEffectTemplate", "fields": {"createEffects": [{"type": "AddBuffEffectTemplate"}],
             "moveCurveKeys": [{"type": "CurveKeyFrame"}]}},
            {"type": "DamageEffectTemplate", "fields": {"triggerConditions": [{"type": "AttributeTriggerConditionTemplate"}]}}]}},
        {"type": "ConfigArrayTest", "fields": {"array2": [[1, 2], [3]], "array3": [[{"type": "SubTest"}]]}},
        {"type": "I18nTemplate", "fields": {"ID": 2, "text_zh_cn": "文本", "text_en_us": "text"}}]})");
    seeds.push_back(builder.Build());
    const auto registry = StaticDataSummary::Registry();
    for (size_t i = 0; i < registry.size(); ++i) {
        auto rec = StaticDataSummary::Create(registry[i]);
        // The index is cut to eight bits, so a class at position 256 would get the same leading
        // byte as the one at 0.
        std::vector<uint8_t> seed{static_cast<uint8_t>(i)};
        const auto bytes = EncodeRecord(rec.get());
        seed.insert(seed.end(), bytes.begin(), bytes.end());
        seeds.push_back(std::move(seed));
    }
    return seeds;
}

// Takes the bytes by value, so the seed stays intact for later rounds. Makes one to four edits,
// and stops early once the buffer is empty, because the modulo below needs a size above zero.
std::vector<uint8_t> Mutate(std::vector<uint8_t> b, std::mt19937& rng) {
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits && !b.empty(); ++e) {
        const size_t at = rng() % b.size();
        switch (rng() % 6) {
            case 0: b[at] ^= static_cast<uint8_t>(1u << (rng() % 8)); break;
            case 1: b[at] = 0xFF; break;
            case 2: b[at] = 0x80; break;
            case 3: b.resize(at); break;
            case 4: b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), static_cast<uint8_t>(rng())); break;
            case 5:
                // Overwrites four bytes in little-endian order, as a corrupt count or length would
                // look: 1000 becomes E8 03 00 00. Near the end, where four bytes don't fit, this
                // edit does nothing.
                if (at + 4 <= b.size()) {
                    const uint32_t v = (rng() % 2) ? 0x7FFFFFFFu : static_cast<uint32_t>(rng() % 2000);
                    for (int k = 0; k < 4; ++k) b[at + k] = static_cast<uint8_t>(v >> (8 * k));
                }
                break;
        }
    }
    return b;
}

}  // namespace

TEST(StaticDataFuzzReplay, MutatedFilesNeverEscapeTheReader) {
    const bool was = Platform::EngineConsole::enabled();
    Platform::EngineConsole::SetEnabled(false);
    // The fixed seed gives the same sequence on each run, so the iteration number in a failure
    // message is enough to find the input again.
    std::mt19937 rng(20261230);
    const auto seeds = Seeds();
    // The unchanged seeds go first, so a failure here points to a seed and not to a mutation.
    for (const auto& s : seeds) ASSERT_NO_THROW(FuzzOneInput(s.data(), s.size()));
    for (int i = 0; i < 1500; ++i) {
        const auto input = Mutate(seeds[rng() % seeds.size()], rng);
        ASSERT_NO_THROW(FuzzOneInput(input.data(), input.size())) << "iteration " << i;
    }
    Platform::EngineConsole::SetEnabled(was);
}
