#pragma once
// The stage sandbox over a resource layer that can load room item models: a drop whose
// "tubiao" and "tubiao_card" nodes show icons through a material with "_MainTex", one whose
// card node's material has no "_MainTex", and icon textures of distinct sizes.
#include <memory>

#include "StageSandbox.h"
#include "testsupport/ResourceFixture.h"

namespace StageTest {

class ItemModelSandbox : public StageSandbox {
protected:
    static constexpr const char* kIconDrop = "drops/icondrop.ab";
    static constexpr const char* kPlainCardDrop = "drops/plaincard.ab";
    // 2 x 2 and 3 x 3; the models' own "_MainTex" is 1 x 1.
    static constexpr const char* kIcon = "icons/sword.ab";
    static constexpr const char* kCardIcon = "icons/card.ab";
    static constexpr const char* kNotATexture = "icons/words.ab";

    void SetUp() override;
    void TearDown() override;
    // One engine frame of the resource layer (loads advance); the items are not ticked.
    void Frame() { ResourceFixture::BuiltInBundles::Frame(clock()); }
    void SpendBudget() { ResourceFixture::BuiltInBundles::SpendBudget(clock()); }
    // Frames until `done` holds, at most `limit`; whether it held.
    template <class F>
    bool FramesUntil(F&& done, int limit = 50) {
        for (int i = 0; i < limit && !done(); ++i) Frame();
        return done();
    }

private:
    std::unique_ptr<ResourceFixture::BuiltInBundles> bundles_;
};

}  // namespace StageTest
