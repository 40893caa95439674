#include "debug/scenes/DevScenes.h"

#include <vector>

#include "assets/LoadResourceUrlUtils.h"
#include "debug/scenes/AudioTest.h"
#include "debug/scenes/CameraFlow.h"
#include "debug/scenes/CharacterFSMTest.h"
#include "debug/scenes/GfxEditorGame.h"
#include "platform/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "engine/Console.h"
#include "engine/VantorMain.h"
#include "client/EntryHooks.h"
#include "client/GameScene.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "presentation/audio/AudioEngine.h"

namespace VantorEngine::DevScenes {

namespace {

Platform::GameObject* MainCameraObject() {
    Client::GameScene::EnsureMainCamera();
    Platform::Camera* camera = Platform::Camera::main();
    return camera ? camera->gameObject() : nullptr;
}

// The sound scene's player side: the facade started with the scene, heard at the main camera,
// updated after every frame and shut down with the scene.
class SoundSceneHost : public Platform::Behaviour {
public:
    void Awake() override {
        AudioEngine::Init();
        AudioEngine::SetDefaultListener(MainCameraObject());
    }
    void LateUpdate() override { AudioEngine::LateUpdate(); }
    void OnDestroy() override { AudioEngine::Release(); }
};

void BuildSound() {
    MainCameraObject();
    Platform::GameObject::Create("AudioHost")->AddComponent<SoundSceneHost>();
    Platform::GameObject::Create("AudioTest")->AddComponent<AudioTest>();
}

using Platform::GameObject;
using Platform::Vector2;

// A widget's object under `parent`, placed from the bottom-left corner in screen pixels.
GameObject* Widget(const char* name, GameObject* parent, Vector2 position, Vector2 size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    auto* rect = go->AddComponent<Platform::RectTransform>();
    rect->SetAnchorMin(Vector2::zero());
    rect->SetAnchorMax(Vector2::zero());
    rect->SetPivot(Vector2::zero());
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return go;
}

Platform::Text* Label(GameObject* parent, Vector2 size, const std::string& text) {
    GameObject* go = Widget("Text", parent, Vector2::zero(), size);
    auto* label = go->AddComponent<Platform::Text>();
    label->SetText(text);
    return label;
}

// A driver component is woken only once the scene has given it its references.
template <class T, class F>
T* Driver(const char* name, F&& wire) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    T* driver = go->AddComponent<T>();
    wire(*driver);
    go->SetActive(true);
    return driver;
}

// The character scene: an overlay canvas with the attribute label at the top, the skill id
// field at (20, 100) and the cast button at (20, 20), both 200 x 60 pixels.
void BuildCharacter() {
    MainCameraObject();
    const float w = static_cast<float>(Platform::Screen::width());
    const float h = static_cast<float>(Platform::Screen::height());
    GameObject* canvas = GameObject::Create("Canvas");
    auto* canvasRect = canvas->AddComponent<Platform::RectTransform>();
    canvasRect->SetSizeDelta(Vector2(w, h));
    canvas->AddComponent<Platform::Canvas>()->renderMode = Platform::RenderMode::ScreenSpaceOverlay;

    GameObject* labelGo = Widget("Attributes", canvas, Vector2(20, h - 140), Vector2(w - 40, 120));
    auto* attributes = labelGo->AddComponent<Platform::Text>();

    GameObject* inputGo = Widget("SkillInput", canvas, Vector2(20, 100), Vector2(200, 60));
    inputGo->AddComponent<Platform::Image>();
    auto* field = inputGo->AddComponent<Platform::InputField>();
    field->textComponent = Label(inputGo, Vector2(200, 60), "");

    GameObject* buttonGo = Widget("CastButton", canvas, Vector2(20, 20), Vector2(200, 60));
    buttonGo->AddComponent<Platform::Image>();
    auto* button = buttonGo->AddComponent<Platform::Button>();
    Label(buttonGo, Vector2(200, 60), "Cast");

    Driver<CharacterFSMTest>("CharacterFSMTest", [&](CharacterFSMTest& d) {
        d.text = attributes;
        d.button = button;
        d.input = field;
    });
}

// The effect preview: the main camera follows the model with its follow component; the model
// hangs under "hero" at the origin.
void BuildGfx() {
    GameObject* camera = MainCameraObject();
    camera->AddComponent<CameraFlow>()->followTarget = true;
    GameObject* hero = GameObject::Create("hero");
    Driver<GfxEditorMain>("GfxEditorMain", [&](GfxEditorMain& m) { m.hero = hero->transform(); });
}

struct SceneRow {
    const char* name;
    void (*build)();
};

const std::vector<SceneRow>& Scenes() {
    static const std::vector<SceneRow> rows = {
        {"character", &BuildCharacter},
        {"sound", &BuildSound},
        {"gfx", &BuildGfx},
    };
    return rows;
}

}  // namespace

bool IsScene(const std::string& name) {
    for (const SceneRow& row : Scenes())
        if (name == row.name) return true;
    return false;
}

std::string NameList() {
    std::string out;
    const auto& rows = Scenes();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) out += i + 1 == rows.size() ? " or " : ", ";
        out += rows[i].name;
    }
    return out;
}

void PrepareEngine() {
    Client::InstallEngineHooks();
    VantorMain::Instance().Init();
    // A scene runs on an installed client: the built-in files are copied to the disk folder as
    // on a first start (the sound engine reads its banks only there).
    if (StreamingAssetssHelper::NeedReload) StreamingAssetssHelper::CalUnpack();
    StreamingAssetssHelper::Init(false);
    constexpr int kMaxUnpackSteps = 100000;
    for (int i = 0; i < kMaxUnpackSteps && !StreamingAssetssHelper::Inited; ++i) VantorEngineMain::Tick(0);
    if (!StreamingAssetssHelper::Inited) Console::LogWarning("[scene] the built-in files are not all unpacked");
}

std::string Build(const std::string& name) {
    for (const SceneRow& row : Scenes()) {
        if (name != row.name) continue;
        row.build();
        return {};
    }
    return "there is no scene '" + name + "'; the scenes are " + NameList();
}

}  // namespace VantorEngine::DevScenes
