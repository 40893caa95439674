#pragma once
// The game's reader of tree files: compiled trees end in ".bson.bytes", and a tree missing from
// the tree folder is found through the resource mapping. Creating one installs it as the
// runtime's reader.
#include "platform/behaviortree/FileManager.h"

namespace Client {

class MyFileManager : public Platform::BehaviorTree::FileManager {
public:
    using Bytes = Platform::BehaviorTree::Bytes;
    // The bytes of filePath + ext, or none after a warning naming the path tried.
    std::optional<Bytes> FileOpen(const std::string& filePath, const std::string& ext) override;
    // The files directly inside szDir ("*.bson.bytes" for ".bson", else "*.xml"), in name order.
    std::optional<std::vector<std::optional<Bytes>>> DirOpen(const std::string& szDir, const std::string& ext) override;

    // Inside the editor without internet loading, trees come straight from the editor's tree
    // folder and the mapping is not used.
    static bool UsesEditorFolder();
};

}  // namespace Client
