#pragma once
// The runtime's settings and shared state: where tree files live and in which form, the tree
// cache, the random source, the clocks trees wait on, and the notification raised for every
// node of every tree loaded.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/behaviortree/Random.h"
#include "platform/behaviortree/TreeFile.h"

namespace Platform::BehaviorTree {

enum class FileFormat { Xml, Bson };

class Workspace {
public:
    static Workspace& Instance();

    // The runtime's log for readers and agents: a console warning, whatever the trace switch.
    static void LogWarning(const std::string& message);

    // Trace lines of loads (warnings and errors are always logged).
    void SetLogging(bool on) { logging_ = on; }
    bool logging() const { return logging_; }
    // Remote debugging is not offered; the switch is kept so callers can turn it off.
    void SetSocketing(bool on) { socketing_ = on; }
    bool socketing() const { return socketing_; }
    void SetFilePath(const std::string& folder) { folder_ = folder; }
    const std::string& filePath() const { return folder_; }
    void SetFileFormat(FileFormat format) { format_ = format; }
    FileFormat fileFormat() const { return format_; }
    // The extension handed to the file reader: ".bson" or ".xml".
    const char* FileExtension() const;

    void SetRandomSeed(uint64_t seed);
    IRandom& GetRandom() { return *random_; }
    void SetRandom(std::shared_ptr<IRandom> random);

    // Game time in seconds (Wait) and frame count (WaitFrames); the engine's clocks by default.
    void SetTimeSource(std::function<double()> source);
    void SetFrameSource(std::function<int64_t()> source);
    double Now() const { return timeSource_(); }
    int64_t Frame() const { return frameSource_(); }

    void Init();
    // Drops the cached trees; agents keep the trees they hold.
    void Cleanup();
    bool initialized() const { return initialized_; }

    // Loads a tree without an agent (from the cache when there), raising NodeLoaded for each of
    // its nodes and those of the trees it references. False, with one error line, on failure.
    bool Load(const std::string& name);
    bool IsCached(const std::string& name) const;

    using NodeLoadedHandler =
        Delegate<void(const std::string& agentType, const std::string& nodeType, const std::vector<NodeProperty>& properties)>;
    Event<const std::string&, const std::string&, const std::vector<NodeProperty>&> NodeLoaded;

    // Told the tree's name and the error line each time a tree cannot be loaded, after that line
    // is logged; a headless run ends on it, the game itself goes on without the tree.
    using LoadFailureHook = std::function<void(const std::string& tree, const std::string& line)>;
    void SetLoadFailureHook(LoadFailureHook hook) { loadFailureHook_ = std::move(hook); }
    void ReportLoadFailure(const std::string& tree, const std::string& line) const;

    void ResetForTests();

    // Runtime-internal access to the cache (used by agents).
    struct Internal;

private:
    Workspace();
    friend struct Internal;
    bool logging_ = false;
    bool socketing_ = false;
    bool initialized_ = false;
    std::string folder_;
    FileFormat format_ = FileFormat::Bson;
    std::shared_ptr<IRandom> random_;
    std::function<double()> timeSource_;
    std::function<int64_t()> frameSource_;
    std::shared_ptr<void> cache_;
    LoadFailureHook loadFailureHook_;  // the tree cache, owned here, typed in the runtime
};

}  // namespace Platform::BehaviorTree
