#include "debug/scenes/DevScenes.h"

#include <vector>

#include "assets/LoadResourceUrlUtils.h"
#include "debug/scenes/AudioTest.h"
#include "engine/Console.h"
#include "engine/VantorMain.h"
#include "entry/EntryHooks.h"
#include "entry/GameScene.h"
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

struct SceneRow {
    const char* name;
    void (*build)();
};

const std::vector<SceneRow>& Scenes() {
    static const std::vector<SceneRow> rows = {
        {"sound", &BuildSound},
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
