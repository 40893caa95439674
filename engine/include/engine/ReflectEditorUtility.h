#pragma once
// Editor-only dialogs, progress bars and file panels. Inside the editor each call goes to the
// editor utility class that the editor host registered; outside it every call answers its
// neutral value without showing anything. The calls on engine objects wait for a scene-object
// type in the platform layer.
#include <functional>
#include <memory>
#include <string>

namespace VantorEngine {

// The editor's utility class as the editor host registers it; an operation left empty counts
// as not found.
struct EditorUtilityType {
    std::function<void()> ClearProgressBar;
    std::function<bool(const std::string& title, const std::string& message, const std::string& ok,
                       const std::string& cancel)>
        DisplayDialog;
    std::function<bool(const std::string& title, const std::string& info, float progress)> DisplayCancelableProgressBar;
    std::function<std::string(const std::string& title, const std::string& directory, const std::string& extension)>
        OpenFilePanel;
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
};

class ReflectEditorUtility {
public:
    // The registered class inside the editor; null outside it.
    static const EditorUtilityType* MyType();
    static void Register(std::shared_ptr<const EditorUtilityType> type);

    // Inside the editor an operation that is not registered throws InvalidOperationException.
    static void ClearProgressBar();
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
