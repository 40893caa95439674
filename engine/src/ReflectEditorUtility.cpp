#include "engine/ReflectEditorUtility.h"

#include <mutex>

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
