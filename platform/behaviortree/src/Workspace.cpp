/*
 * Holds the process-wide settings of the behavior tree runtime and turns tree names into bound
 * trees. A load goes from LoadTree to Loader::Get, which checks the name, consults the cache,
 * reads through the current FileManager, parses by the workspace's file format and binds, calling
 * itself for referenced trees. Failures travel as exceptions up to LoadTree, which reports them
 * and returns null. Folder and format are read during the load, so they must be set before it.
 */
#include "platform/behaviortree/Workspace.h"

#include <cctype>
#include <optional>
#include <set>
#include <vector>

#include "Binder.h"
#include "Loader.h"
#include "Messages.h"
#include "platform/EngineConsole.h"
#include "platform/Format.h"
#include "platform/Time.h"
#include "platform/behaviortree/FileManager.h"

namespace Platform::BehaviorTree {

struct Workspace::Internal {
    // The static_cast is unchecked, so whatever is stored in cache_ has to be a TreeCache, as
    // ResetForTests makes it.
    static internal::TreeCache& Cache(Workspace& ws) { return *static_cast<internal::TreeCache*>(ws.cache_.get()); }
};

Workspace& Workspace::Instance() {
    // Allocated once and never deleted, so the reference stays valid even while other statics are
    // being destroyed.
    static Workspace* ws = new Workspace();
    return *ws;
}

Workspace::Workspace() { ResetForTests(); }

// Doubles as the constructor's body, so a default for a new setting belongs here. The random
// source restarts from seed 0, which makes runs after a reset repeatable.
void Workspace::ResetForTests() {
    logging_ = false;
    socketing_ = false;
    initialized_ = false;
    folder_.clear();
    format_ = FileFormat::Bson;
    random_ = std::make_shared<DefaultRandom>(0);
    timeSource_ = [] { return static_cast<double>(Time::time()); };
    frameSource_ = [] { return static_cast<int64_t>(Time::frameCount()); };
    cache_ = std::make_shared<internal::TreeCache>();
    NodeLoaded.Clear();
    loadFailureHook_ = nullptr;
}

void Workspace::LogWarning(const std::string& message) { EngineConsole::LogWarning(message); }

void Workspace::ReportLoadFailure(const std::string& tree, const std::string& line) const {
    EngineConsole::LogError(line);
    if (loadFailureHook_) loadFailureHook_(tree, line);
}

const char* Workspace::FileExtension() const { return format_ == FileFormat::Bson ? ".bson" : ".xml"; }

void Workspace::SetRandomSeed(uint64_t seed) { random_->Seed(seed); }

void Workspace::SetRandom(std::shared_ptr<IRandom> random) {
    // A null source is ignored and the old one stays, because SetRandomSeed dereferences random_
    // without a check.
    if (random) random_ = std::move(random);
}

void Workspace::SetTimeSource(std::function<double()> source) {
    timeSource_ = source ? std::move(source) : [] { return static_cast<double>(Time::time()); };
}

void Workspace::SetFrameSource(std::function<int64_t()> source) {
    frameSource_ = source ? std::move(source) : [] { return static_cast<int64_t>(Time::frameCount()); };
}

void Workspace::Init() { initialized_ = true; }

// Trees still held through a shared_ptr live on; the next load by name has to read the file again.
// Folder, format and sources keep their settings.
void Workspace::Cleanup() {
    Internal::Cache(*this).clear();
    initialized_ = false;
}

bool Workspace::Load(const std::string& name) {
    auto tree = internal::LoadTree(name, false);
    if (!tree) return false;
    // Runs for a cached tree too, so NodeLoaded is raised again on repeated loads.
    internal::NotifyLoaded(*tree);
    return true;
}

bool Workspace::IsCached(const std::string& name) const {
    return Internal::Cache(const_cast<Workspace&>(*this)).count(name) != 0;
}

namespace internal {

namespace {

std::string Unquote(const std::string& s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

std::optional<Bytes> ReadTreeFile(const std::string& name) {
    Workspace& ws = Workspace::Instance();
    std::string path = ws.filePath();
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
    FileManager& files = FileManager::Current();
    std::optional<Bytes> data = files.FileOpen(path, ws.FileExtension());
    if (!data) return std::nullopt;
    // Copied before FileClose is handed the buffer, so the result does not depend on what a
    // replacement FileManager does with it there.
    Bytes copy = *data;
    files.FileClose(path, ws.FileExtension(), *data);
    return copy;
}

class Loader {
public:
    explicit Loader(bool fresh) : fresh_(fresh), cache_(Workspace::Internal::Cache(Workspace::Instance())) {}

    std::shared_ptr<const BoundTree> Get(const std::string& name) {
        if (!IsSafeTreeName(name)) throw BindError{Messages::kInvalidName, name};
        for (const auto& open : stack_)
            if (open == name) throw BindError{Messages::kCycle, name};
        if (stack_.size() >= static_cast<size_t>(kMaxTreeDepth)) throw BindError{Messages::kRefsTooDeep, name};
        // A fresh load bypasses cache entries from earlier loads but reuses what this loader has
        // already read. If "top" refers to "sub" twice, "sub" is read from disk once and both
        // references get the same tree.
        if (!fresh_ || readNow_.count(name)) {
            auto it = cache_.find(name);
            if (it != cache_.end()) return it->second;
        }
        std::optional<Bytes> data = ReadTreeFile(name);
        if (!data) throw BindError{Messages::kMissingFile, name};
        TreeDesc desc;
        std::string error;
        bool ok = Workspace::Instance().fileFormat() == FileFormat::Bson ? ReadTreeBinary(*data, desc, error)
                                                                          : ReadTreeXml(*data, desc, error);
        if (!ok) throw BindError{Format(Messages::kMalformedFile, error), name};
        // The name stays on the stack while BindTree resolves references through Get, which is how
        // a tree that leads back to itself is caught. A throw skips the pop, which does no harm
        // because LoadTree discards the loader with it.
        stack_.push_back(name);
        std::shared_ptr<const BoundTree> tree = BindTree(name, std::move(desc), [this](const std::string& n) { return Get(n); });
        stack_.pop_back();
        // Reached after a successful bind, so a broken file leaves the earlier cache entry in
        // place.
        cache_[name] = tree;
        readNow_.insert(name);
        if (Workspace::Instance().logging()) EngineConsole::Log(Format(Messages::kLoaded, name, tree->agentClass->Name()));
        return tree;
    }

private:
    bool fresh_;
    TreeCache& cache_;
    std::vector<std::string> stack_;
    std::set<std::string> readNow_;
};

void NotifyNode(const BoundTree& tree, const NodeDesc& d, std::set<const BoundTree*>& seen) {
    Workspace::Instance().NodeLoaded.Raise(tree.desc.agentType, d.className, d.properties);
    if (d.className == "ReferencedBehavior") {
        for (const auto& p : d.properties) {
            if (p.first != "ReferenceBehavior") continue;
            const BoundTree* ref = tree.FindRef(Unquote(p.second));
            // The insert succeeds once per tree, so a subtree referenced from several nodes has
            // its nodes reported a single time.
            if (ref && seen.insert(ref).second)
                for (const auto& item : ref->desc.items) NotifyNode(*ref, item, seen);
        }
    }
    for (const auto& c : d.children) NotifyNode(tree, c, seen);
}

}  // namespace

// Checks a name part by part: "a/b" passes as "a" and "b", while "a//b" fails on its empty part
// and "../a" on "..". Backslashes and colons are refused too.
bool IsSafeTreeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        // Unsigned, because std::isalnum is undefined for negative values; bytes from 0x80 up
        // pass, which lets UTF-8 names through.
        for (unsigned char c : part) {
            bool ok = c >= 0x80 || std::isalnum(c) || c == '_' || c == '-' || c == '.' || c == ' ';
            if (!ok) return false;
        }
        start = end + 1;
    }
    return true;
}

std::shared_ptr<const BoundTree> LoadTree(const std::string& name, bool fresh) {
    try {
        Loader loader(fresh);
        return loader.Get(name);
    } catch (const NodeError& e) {
        Workspace::Instance().ReportLoadFailure(name, Format(Messages::kLoadNodeError, e.tree, e.id, e.className, e.reason, e.text));
    } catch (const BindError& e) {
        Workspace::Instance().ReportLoadFailure(name, Format(Messages::kLoadTreeError, name, e.reason, e.text));
    }
    return nullptr;
}

void NotifyLoaded(const BoundTree& tree) {
    std::set<const BoundTree*> seen{&tree};
    for (const auto& item : tree.desc.items) NotifyNode(tree, item, seen);
}

}  // namespace internal

}  // namespace Platform::BehaviorTree
