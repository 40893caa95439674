#include "engine/ReflectUserBuildSettings.h"

#include <mutex>

#include "platform/Application.h"
#include "platform/Exception.h"

namespace VantorEngine {

namespace {

struct Registry {
    std::mutex lock;
    std::shared_ptr<const EditorBuildSettingsType> type;
};

Registry& State() {
    static Registry* r = new Registry();
    return *r;
}

}  // namespace

void ReflectUserBuildSettings::Register(std::shared_ptr<const EditorBuildSettingsType> type) {
    std::lock_guard<std::mutex> guard(State().lock);
    State().type = std::move(type);
}

const EditorBuildSettingsType* ReflectUserBuildSettings::MyType() {
    if (!Platform::Application::isEditor()) return nullptr;
    std::lock_guard<std::mutex> guard(State().lock);
    return State().type.get();
}

ReflectTargetPlatform ReflectUserBuildSettings::EditorRuntimeTarget() {
    if (!Platform::Application::isEditor()) return ReflectTargetPlatform::NoTarget;
    const EditorBuildSettingsType* type = MyType();
    if (!type || !type->activeBuildTarget) {
        throw Platform::InvalidOperationException("The editor's build settings (activeBuildTarget) are not available");
    }
    return static_cast<ReflectTargetPlatform>(type->activeBuildTarget());
}

}  // namespace VantorEngine
