#pragma once
// The reader of tree files. Constructing a FileManager (or a subclass) installs it as the
// reader the runtime uses; destroying the installed one returns to the default, which reads
// plain files.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Platform::BehaviorTree {

using Bytes = std::vector<uint8_t>;

class FileManager {
public:
    FileManager();
    virtual ~FileManager();
    FileManager(const FileManager&) = delete;
    FileManager& operator=(const FileManager&) = delete;

    // The file at filePath followed by ext (for ".bson" also ".bson.bytes"), or none when it
    // cannot be read.
    virtual std::optional<Bytes> FileOpen(const std::string& filePath, const std::string& ext);
    virtual void FileClose(const std::string& filePath, const std::string& ext, Bytes& fileHandle);
    // Every file directly inside szDir whose name ends with ext, in name order.
    virtual std::optional<std::vector<std::optional<Bytes>>> DirOpen(const std::string& szDir, const std::string& ext);
    virtual bool FileExist(const std::string& filePath, const std::string& ext);

    // The installed reader, or the default one.
    static FileManager& Current();

private:
    struct DefaultTag {};
    explicit FileManager(DefaultTag);
};

}  // namespace Platform::BehaviorTree
