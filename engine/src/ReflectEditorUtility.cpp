#include "engine/ReflectEditorUtility.h"

#include <mutex>

#include "engine/ArrayTools.h"
#include "platform/Application.h"
#include "platform/Exception.h"

namespace VantorEngine {

namespace {

struct Registry {
    std::mutex lock;
    std::shared_ptr<const EditorUtilityType> type;
};

Registry& State() {
    static Registry* r = new Registry();
    return *r;
}

// The bound editor operation, found by name on first use.
template <class F>
const F& Bound(F EditorUtilityType::*member, const char* name) {
    const EditorUtilityType* type = ReflectEditorUtility::MyType();
    if (!type || !(type->*member)) {
        throw Platform::InvalidOperationException(std::string("Editor operation not found: ") + name);
    }
    return type->*member;
}

}  // namespace

const EditorUtilityType* ReflectEditorUtility::MyType() {
    if (!Platform::Application::isEditor()) return nullptr;
    std::lock_guard<std::mutex> guard(State().lock);
    return State().type.get();
}

void ReflectEditorUtility::Register(std::shared_ptr<const EditorUtilityType> type) {
    std::lock_guard<std::mutex> guard(State().lock);
    State().type = std::move(type);
}

void ReflectEditorUtility::ClearProgressBar() {
    if (!Platform::Application::isEditor()) return;
    Bound(&EditorUtilityType::ClearProgressBar, "ClearProgressBar")();
}

EditorUtilityType::Objects ReflectEditorUtility::CollectDeepHierarchy(const EditorUtilityType::Objects& roots) {
    if (!Platform::Application::isEditor()) return ExArray::EmptyArray<Platform::Object*>::Instance;
    return Bound(&EditorUtilityType::CollectDeepHierarchy, "CollectDeepHierarchy")(roots);
}

EditorUtilityType::Objects ReflectEditorUtility::CollectDependencies(const EditorUtilityType::Objects& roots) {
    if (!Platform::Application::isEditor()) return ExArray::EmptyArray<Platform::Object*>::Instance;
    return Bound(&EditorUtilityType::CollectDependencies, "CollectDependencies")(roots);
}

void ReflectEditorUtility::CopySerialized(Platform::Object* source, Platform::Object* dest) {
    if (!Platform::Application::isEditor()) return;
    Bound(&EditorUtilityType::CopySerialized, "CopySerialized")(source, dest);
}

Platform::GameObject* ReflectEditorUtility::CreateGameObjectWithHideFlags(const std::string& name, int flags,
                                                                          const EditorUtilityType::Types& components) {
    if (!Platform::Application::isEditor()) return nullptr;
    return Bound(&EditorUtilityType::CreateGameObjectWithHideFlags, "CreateGameObjectWithHideFlags")(name, flags,
                                                                                                    components);
}

Platform::Object* ReflectEditorUtility::InstanceIDToObject(int instanceID) {
    if (!Platform::Application::isEditor()) return nullptr;
    return Bound(&EditorUtilityType::InstanceIDToObject, "InstanceIDToObject")(instanceID);
}

bool ReflectEditorUtility::IsPersistent(Platform::Object* target) {
    if (!Platform::Application::isEditor()) return false;
    return Bound(&EditorUtilityType::IsPersistent, "IsPersistent")(target);
}

void ReflectEditorUtility::SetDirty(Platform::Object* target) {
    if (!Platform::Application::isEditor()) return;
    Bound(&EditorUtilityType::SetDirty, "SetDirty")(target);
}

bool ReflectEditorUtility::DisplayDialog(const std::string& title, const std::string& message, const std::string& ok,
                                         const std::string& cancel) {
    if (!Platform::Application::isEditor()) return false;
    return Bound(&EditorUtilityType::DisplayDialog, "DisplayDialog")(title, message, ok, cancel);
}

bool ReflectEditorUtility::DisplayCancelableProgressBar(const std::string& title, const std::string& info, float progress) {
    if (!Platform::Application::isEditor()) return false;
    return Bound(&EditorUtilityType::DisplayCancelableProgressBar, "DisplayCancelableProgressBar")(title, info, progress);
}

std::string ReflectEditorUtility::OpenFilePanel(const std::string& title, const std::string& directory,
                                                const std::string& extension) {
    if (!Platform::Application::isEditor()) return {};
    return Bound(&EditorUtilityType::OpenFilePanel, "OpenFilePanel")(title, directory, extension);
}

std::string ReflectEditorUtility::OpenFolderPanel(const std::string& title, const std::string& folder,
                                                  const std::string& defaultName) {
    if (!Platform::Application::isEditor()) return {};
    return Bound(&EditorUtilityType::OpenFolderPanel, "OpenFolderPanel")(title, folder, defaultName);
}

std::string ReflectEditorUtility::SaveFilePanel(const std::string& title, const std::string& directory,
                                                const std::string& defaultName, const std::string& extension) {
    if (!Platform::Application::isEditor()) return {};
    return Bound(&EditorUtilityType::SaveFilePanel, "SaveFilePanel")(title, directory, defaultName, extension);
}

std::string ReflectEditorUtility::SaveFilePanelInProject(const std::string& title, const std::string& defaultName,
                                                         const std::string& extension, const std::string& message) {
    if (!Platform::Application::isEditor()) return {};
    return Bound(&EditorUtilityType::SaveFilePanelInProject, "SaveFilePanelInProject")(title, defaultName, extension, message);
}

std::string ReflectEditorUtility::SaveFolderPanel(const std::string& title, const std::string& folder,
                                                  const std::string& defaultName) {
    if (!Platform::Application::isEditor()) return {};
    return Bound(&EditorUtilityType::SaveFolderPanel, "SaveFolderPanel")(title, folder, defaultName);
}

}  // namespace VantorEngine
