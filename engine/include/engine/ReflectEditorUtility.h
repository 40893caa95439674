#pragma once
// Editor-only dialogs, progress bars, file panels and object bookkeeping. Inside the editor
// each call goes to the editor utility class that the editor host registered; outside it every
// call answers its neutral value without showing anything.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"

namespace VantorEngine {

// The editor's utility class as the editor host registers it; an operation left empty counts
// as not found.
struct EditorUtilityType {
    using Objects = std::vector<Platform::Object*>;
    using Types = std::vector<const Platform::ComponentType*>;

    std::function<void()> ClearProgressBar;
    std::function<Objects(const Objects& roots)> CollectDeepHierarchy;
    std::function<Objects(const Objects& roots)> CollectDependencies;
    std::function<void(Platform::Object* source, Platform::Object* dest)> CopySerialized;
    std::function<Platform::GameObject*(const std::string& name, int flags, const Types& components)>
        CreateGameObjectWithHideFlags;
    std::function<bool(const std::string& title, const std::string& message, const std::string& ok,
                       const std::string& cancel)>
        DisplayDialog;
    std::function<bool(const std::string& title, const std::string& info, float progress)> DisplayCancelableProgressBar;
    std::function<std::string(const std::string& title, const std::string& directory, const std::string& extension)>
        OpenFilePanel;
    std::function<Platform::Object*(int instanceID)> InstanceIDToObject;
    std::function<bool(Platform::Object* target)> IsPersistent;
    std::function<std::string(const std::string& title, const std::string& folder, const std::string& defaultName)>
        OpenFolderPanel;
    std::function<std::string(const std::string& title, const std::string& directory, const std::string& defaultName,
                              const std::string& extension)>
        SaveFilePanel;
    std::function<std::string(const std::string& title, const std::string& defaultName, const std::string& extension,
                              const std::string& message)>
        SaveFilePanelInProject;
    std::function<std::string(const std::string& title, const std::string& folder, const std::string& defaultName)>
        SaveFolderPanel;
    std::function<void(Platform::Object* target)> SetDirty;
};

class ReflectEditorUtility {
public:
    // The registered class inside the editor; null outside it.
    static const EditorUtilityType* MyType();
    static void Register(std::shared_ptr<const EditorUtilityType> type);

    // Inside the editor an operation that is not registered throws InvalidOperationException.
    static void ClearProgressBar();
    // Outside the editor: the shared empty array, nothing, null or false.
    static EditorUtilityType::Objects CollectDeepHierarchy(const EditorUtilityType::Objects& roots);
    static EditorUtilityType::Objects CollectDependencies(const EditorUtilityType::Objects& roots);
    static void CopySerialized(Platform::Object* source, Platform::Object* dest);
    static Platform::GameObject* CreateGameObjectWithHideFlags(const std::string& name, int flags,
                                                               const EditorUtilityType::Types& components);
    static Platform::Object* InstanceIDToObject(int instanceID);
    static bool IsPersistent(Platform::Object* target);
    static void SetDirty(Platform::Object* target);
    static bool DisplayDialog(const std::string& title, const std::string& message, const std::string& ok,
                              const std::string& cancel);
    static bool DisplayCancelableProgressBar(const std::string& title, const std::string& info, float progress);
    static std::string OpenFilePanel(const std::string& title, const std::string& directory, const std::string& extension);
    static std::string OpenFolderPanel(const std::string& title, const std::string& folder, const std::string& defaultName);
    static std::string SaveFilePanel(const std::string& title, const std::string& directory, const std::string& defaultName,
                                     const std::string& extension);
    static std::string SaveFilePanelInProject(const std::string& title, const std::string& defaultName,
                                              const std::string& extension, const std::string& message);
    static std::string SaveFolderPanel(const std::string& title, const std::string& folder, const std::string& defaultName);
};

}  // namespace VantorEngine
