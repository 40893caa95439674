/*
 * Writes small bundles described in JSON and starts the built-in resource layer over them, so that
 * tests can load drop models and icons without the game's own assets. SetUp adds this on top of
 * the stage sandbox, and TearDown takes it away first.
 */
#include "ItemModelSandbox.h"

#include <string>

namespace StageTest {

namespace {
using Platform::AssetKind;
using ResourceFixture::Bundle;

// Both materials go into every bundle; cardMaterial only picks which one the card node uses.
// "icon" has a "_MainTex", "plain" just a "_Color".
std::string DropModel(const std::string& name, const char* cardMaterial) {
    return Bundle({{name, AssetKind::Template, R"({"name":")" + name + R"(","children":[
            {"name":"tubiao","components":[{"type":"MeshRenderer","materials":["icon"]}]},
            {"name":"tubiao_card","components":[{"type":"MeshRenderer","materials":[")" + cardMaterial + R"("]}]}]})"},
        {"icon", AssetKind::Material, R"({"shader":"Builtin/Unlit","properties":[{"name":"_MainTex","type":"Texture","value":"blank"}]})"},
        // A shader of the game's own, not loaded here: no properties but the material's.
        {"plain", AssetKind::Material, R"({"shader":"Vantor/Flat","properties":[{"name":"_Color","type":"Color","value":[1,1,1,1]}]})"},
        {"blank", AssetKind::Texture2D, R"({"width":1,"height":1})"}});
}
}  // namespace

void ItemModelSandbox::SetUp() {
    StageSandbox::SetUp();
    bundles_ = std::make_unique<ResourceFixture::BuiltInBundles>(root());
    bundles_->Put(kIconDrop, DropModel("icondrop", "icon"));
    bundles_->Put(kPlainCardDrop, DropModel("plaincard", "plain"));
    bundles_->Put(kIcon, Bundle({{"sword", AssetKind::Texture2D, R"({"width":2,"height":2})"}}));
    bundles_->Put(kCardIcon, Bundle({{"card", AssetKind::Texture2D, R"({"width":3,"height":3})"}}));
    bundles_->Put(kNotATexture, Bundle({{"words", AssetKind::Text, "no picture"}}));
    bundles_->Start();
}

void ItemModelSandbox::TearDown() {
    // The layer is reset while the bundles still exist, and the base fixture goes last.
    ResourceFixture::BuiltInBundles::Reset();
    bundles_.reset();
    StageSandbox::TearDown();
}

}  // namespace StageTest
