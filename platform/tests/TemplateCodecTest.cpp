#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Behaviour.h"
#include "platform/EngineLoop.h"
#include "platform/assets/AssetBundle.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TemplateCodec.h"
#include "platform/physics/Physics.h"
#include "platform/render/Material.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Light.h"
#include "platform/scene/Scene.h"
#include "testsupport/EngineTest.h"

using namespace Platform;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// A component with an asset reference, the way renderers hold materials.
struct Painted : Behaviour {
    std::shared_ptr<Material> material;
    int wakes = 0;
    int updates = 0;
    void Awake() override { ++wakes; }
    void Update() override { ++updates; }
};

void RegisterPainted() {
    TemplateCodec::Register<Painted>([](const Painted& p, json& out) { out["material"] = RefOf(p.material); },
                                     [](Painted& p, const json& in, const TemplateReadContext& ctx) {
                                         p.material = ctx.Resolve<Material>(JsonField(in, "material", std::string()));
                                     });
}

// root (camera) -> body (inactive, layer 5, light) -> tip (sphere collider)
const char* kThreeLevels = R"({
  "name": "rig", "active": true, "layer": 0,
  "components": [
    {"type": "Transform", "localPosition": [1, 2, 3], "localRotation": [0, 0.70710677, 0, 0.70710677], "localScale": [2, 2, 2]},
    {"type": "Camera", "fieldOfView": 40, "orthographic": true, "rect": [0, 0, 0.5, 1], "backgroundColor": [0, 0, 0, 1]}
  ],
  "children": [{
    "name": "body", "active": false, "layer": 5,
    "components": [{"type": "Transform", "localPosition": [0, 1, 0]}, {"type": "Light", "lightType": 2, "range": 4, "enabled": false}],
    "children": [{"name": "tip", "components": [{"type": "SphereCollider", "radius": 0.25, "isTrigger": true}]}]
  }]
})";

class TemplateCodecTest : public TestSupport::EngineTest {
protected:
    GameObject* Read(const std::string& text, const TemplateReadContext& ctx = {}) {
        std::string error;
        GameObject* go = TemplateCodec::FromText(text, ctx, error);
        EXPECT_TRUE(go) << error;
        return go;
    }
};

TEST_F(TemplateCodecTest, ThreeLevelTemplateRoundTrips) {
    GameObject* rig = Read(kThreeLevels);
    ASSERT_TRUE(rig);
    auto* cam = rig->GetComponent<Camera>();
    ASSERT_TRUE(cam);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 40);
    EXPECT_TRUE(cam->orthographic);
    EXPECT_FLOAT_EQ(cam->rect.width, 0.5f);
    EXPECT_EQ(rig->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(rig->transform()->localScale(), Vector3(2, 2, 2));
    GameObject* body = rig->transform()->GetChild(0)->gameObject();
    EXPECT_FALSE(body->activeSelf());
    EXPECT_EQ(body->layer(), 5);
    ASSERT_TRUE(body->GetComponent<Light>());
    EXPECT_EQ(body->GetComponent<Light>()->type, LightType::Point);
    EXPECT_FALSE(body->GetComponent<Light>()->enabled());
    auto* tip = body->transform()->GetChild(0)->gameObject()->GetComponent<SphereCollider>();
    ASSERT_TRUE(tip);
    EXPECT_FLOAT_EQ(tip->radius, 0.25f);
    EXPECT_TRUE(tip->isTrigger);

    const json first = TemplateCodec::ToJson(*rig);
    GameObject* again = Read(first.dump());
    ASSERT_TRUE(again);
    EXPECT_EQ(TemplateCodec::ToJson(*again), first);
}

TEST_F(TemplateCodecTest, TemplatesStayOutsideTheSceneUntilCloned) {
    RegisterPainted();
    const int roots = static_cast<int>(Scene::roots().size());
    GameObject* tpl = Read(R"({"name":"ghost","components":[{"type":"Painted"}],"children":[{"name":"inner"}]})");
    ASSERT_TRUE(tpl);
    EXPECT_TRUE(tpl->isTemplate());
    EXPECT_EQ(static_cast<int>(Scene::roots().size()), roots);
    EXPECT_EQ(GameObject::Find("ghost"), nullptr);
    EXPECT_EQ(GameObject::Find("ghost/inner"), nullptr);
    auto* painted = tpl->GetComponent<Painted>();
    ASSERT_TRUE(painted);
    EngineLoop loop;
    loop.RunFrame();
    EXPECT_EQ(painted->wakes, 0);
    EXPECT_EQ(painted->updates, 0);
    // A live object cannot be put under a template.
    GameObject* live = GameObject::Create("live");
    EXPECT_FALSE(live->transform()->SetParent(tpl->transform()));

    GameObject* clone = GameObject::Instantiate(tpl);
    ASSERT_TRUE(clone);
    EXPECT_FALSE(clone->isTemplate());
    EXPECT_EQ(GameObject::Find("ghost"), clone);
    loop.RunFrame();
    EXPECT_EQ(clone->GetComponent<Painted>()->wakes, 1);
    EXPECT_EQ(clone->GetComponent<Painted>()->updates, 1);
    EXPECT_EQ(painted->updates, 0);
}

TEST_F(TemplateCodecTest, DependencyReferencesResolveOnlyWhileTheirBundleIsLoaded) {
    RegisterPainted();
    TestSupport::TempDir dir;
    auto write = [&](const std::string& name, const std::vector<BundleEntry>& entries) {
        std::string bytes, error;
        EXPECT_TRUE(BundleFile::Write(entries, bytes, error));
        fs::create_directories(fs::path(dir.path()) / "deps");
        std::ofstream(fs::path(dir.path()) / name, std::ios::binary) << bytes;
        return (fs::path(dir.path()) / name).string();
    };
    const std::string depPath = write("deps/shared.ab", {{"skin", AssetKind::Material, R"({"shader":"Builtin/Unlit"})"}});
    const std::string tplPath =
        write("hero.ab", {{"hero", AssetKind::Template,
                           R"({"name":"hero","components":[{"type":"Painted","material":"deps/shared.ab/skin"}]})"}});

    auto dep = AssetBundle::LoadFromFile(depPath);
    auto withDep = AssetBundle::LoadFromFile(tplPath);
    auto hero = withDep->LoadAsset<TemplateAsset>("hero");
    ASSERT_TRUE(hero);
    auto* painted = hero->gameObject()->GetComponent<Painted>();
    ASSERT_TRUE(painted->material);
    EXPECT_EQ(painted->material, dep->LoadAsset("skin"));
    EXPECT_EQ(TemplateCodec::ToJson(*hero->gameObject())["components"][1]["material"], depPath + "/skin");
    withDep->Unload(true);

    dep->Unload(false);
    auto without = AssetBundle::LoadFromFile(tplPath);
    auto bare = without->LoadAsset<TemplateAsset>("hero");
    ASSERT_TRUE(bare);
    GameObject* clone = GameObject::Instantiate(bare->gameObject());
    ASSERT_TRUE(clone->GetComponent<Painted>());
    EXPECT_EQ(clone->GetComponent<Painted>()->material, nullptr);
}

TEST_F(TemplateCodecTest, BadTreesAreRefusedWithoutLeftovers) {
    const int objects = Scene::objectCount();
    std::string deep = R"({"name":"n","children":[)";
    std::string tail = "]}";
    std::string text = "{\"name\":\"top\",\"children\":[";
    for (int i = 0; i < 200; ++i) text += deep;
    text += "{}";
    for (int i = 0; i < 200; ++i) text += tail;
    text += "]}";
    struct Case {
        const char* label;
        std::string text;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"not an object", "[1,2]", "no JSON object"},
        {"bad json", "{\"name\":", "parse"},
        {"deep", text, "too deeply"},
        {"wrong type", R"({"name":"x","active":"yes"})", "\"active\""},
        {"bad layer", R"({"name":"x","children":[{"layer":40}]})", "\"layer\""},
        {"bad field", R"({"name":"x","components":[{"type":"Camera","fieldOfView":"wide"}]})", "Camera of x"},
        {"bad vector", R"({"name":"x","components":[{"type":"Transform","localPosition":[1,2]}]})", "Vector3"},
        {"no type", R"({"name":"x","components":[{"radius":1}]})", "no type"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(TemplateCodec::FromText(c.text, {}, error), nullptr) << c.label;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.label << ": " << error;
        EXPECT_EQ(Scene::objectCount(), objects) << c.label;
    }
    // An unknown component type is left out with a warning; the rest reads.
    GameObject* partial = Read(R"({"name":"x","components":[{"type":"Hovercraft"},{"type":"BoxCollider"}]})");
    ASSERT_TRUE(partial);
    EXPECT_TRUE(partial->GetComponent<BoxCollider>());
    EXPECT_TRUE(log().Contains("Hovercraft"));
}

TEST_F(TemplateCodecTest, BuiltinResourcesAndShaders) {
    TestSupport::TempDir dir;
    Resources::SetFolder(dir.path());
    fs::create_directories(fs::path(dir.path()) / "ui");
    std::ofstream(fs::path(dir.path()) / "cdn_server.json") << R"({"servers":[]})";
    std::ofstream(fs::path(dir.path()) / "ui" / "window.template.json") << R"({"name":"window","children":[{"name":"title"}]})";
    std::ofstream(fs::path(dir.path()) / "broken.template.json") << R"({"name":)";
    std::ofstream(fs::path(dir.path()) / ".." / "outside.json") << "secret";

    auto text = Resources::Load<TextAsset>("cdn_server");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), R"({"servers":[]})");
    EXPECT_EQ(Resources::Load("cdn_server"), text);
    auto window = Resources::Load<TemplateAsset>("ui/window");
    ASSERT_TRUE(window && window->gameObject());
    EXPECT_TRUE(window->gameObject()->isTemplate());
    EXPECT_EQ(GameObject::Find("window"), nullptr);
    EXPECT_EQ(Resources::Load("missing"), nullptr);
    EXPECT_EQ(Resources::Load("cdn"), nullptr);  // a prefix of a name is no match
    EXPECT_EQ(log().Count(LogType::Error), 0u);
    EXPECT_EQ(Resources::Load("broken"), nullptr);
    EXPECT_EQ(log().Count(LogType::Error), 1u);
    for (const char* bad : {"../outside", "/etc/passwd", "ui\\window", "ui/../cdn_server", ""})
        EXPECT_EQ(Resources::Load(bad), nullptr) << bad;

    ASSERT_TRUE(Shader::Find("Builtin/Lit"));
    EXPECT_TRUE(Shader::Find("Builtin/Lit")->isBuiltin());
    EXPECT_TRUE(Shader::Find("Builtin/Sprite"));
    auto bundleShader = std::make_shared<Shader>("Vantor/Character", std::vector<ShaderProperty>{});
    EXPECT_EQ(Shader::Find(bundleShader->name()), nullptr);
    EXPECT_EQ(Shader::Find("builtin/lit"), nullptr);
}

}  // namespace
