/*
 * Keeps an agent's tree instances and drives them one step at a time. Loading fills a map by name,
 * SetCurrentTree picks the entry that Step runs, and QueueEvent fills the queue that Step drains
 * through the tree's handlers before it ticks the root. Since a node may change or destroy the
 * agent that is running it, changes to the current tree bump a generation counter and the
 * destructor clears a shared alive flag. Step hands both to its Context and checks for a cut after
 * each unit, before it touches agent state again.
 */
#include "platform/behaviortree/Agent.h"

#include <deque>
#include <map>

#include "Loader.h"
#include "Messages.h"
#include "Tree.h"
#include "platform/EngineConsole.h"
#include "platform/Format.h"
#include "platform/Prefetch.h"
#include "platform/behaviortree/Registry.h"
#include "platform/behaviortree/Workspace.h"

namespace Platform::BehaviorTree {

using internal::Context;
using internal::TreeInstance;

struct QueuedEvent {
    std::string name;
    std::vector<Value> args;
};

struct Agent::Impl {
    std::map<std::string, std::shared_ptr<TreeInstance>> trees;
    // The same object as the entry of trees under currentName; both are empty when no tree is
    // current. Code that replaces or erases that entry must update this pair too.
    std::shared_ptr<TreeInstance> current;
    std::string currentName;
    std::deque<QueuedEvent> events;
    // Step notes the value at its start, so a bump during the step marks the running tree as
    // replaced or dropped.
    uint64_t generation = 0;
    // Shared so that a caller further up the stack can hold a copy and still read it after this
    // Impl is gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    bool inStep = false;

    void Changed() { ++generation; }
};

Agent::Agent() : impl_(std::make_unique<Impl>()) {}

Agent::~Agent() {
    *impl_->alive = false;
}

void Agent::Prefetch(int stage) const {
    if (stage == 0) Platform::PrefetchLines(impl_.get(), sizeof(Impl));
    else if (stage == 1 && impl_->current) Platform::PrefetchLines(impl_->current.get(), sizeof(TreeInstance));
}

// typeid gives the exact dynamic type, so an unregistered subclass yields null even when its base
// is registered. Inside a constructor it gives the class being constructed, not the final one.
const ClassInfo* Agent::Meta() const { return Registry::Instance().FindClass(typeid(*this)); }

bool Agent::LoadTree(const std::string& name) { return Hold(name, false); }

bool Agent::ReloadTree(const std::string& name) { return Hold(name, true); }

// Shared path of LoadTree and ReloadTree. A failure at any check returns before the map is
// touched, so an instance already held under this name stays as it was.
bool Agent::Hold(const std::string& name, bool fresh) {
    const ClassInfo* meta = Meta();
    auto tree = internal::LoadTree(name, fresh);
    if (!tree) return false;
    internal::NotifyLoaded(*tree);
    if (!meta) {
        Workspace::Instance().ReportLoadFailure(name, Format(Messages::kUnregisteredAgent, name));
        return false;
    }
    // A tree written for a base class is accepted: an agent whose class derives from the tree's
    // class passes, the reverse does not.
    if (!meta->IsA(tree->agentClass)) {
        EngineConsole::LogError(Format(Messages::kWrongAgentClass, meta->Name(), name, tree->agentClass->Name()));
        return false;
    }
    auto it = impl_->trees.find(name);
    // The same shared tree came back, so the existing instance and its running state are kept. A
    // fresh load, or a cache that now holds another tree object, gets a new instance instead.
    if (!fresh && it != impl_->trees.end() && it->second->tree == tree) return true;
    auto inst = std::make_shared<TreeInstance>(tree);
    impl_->trees[name] = inst;
    if (impl_->currentName == name) {
        impl_->current = inst;
        impl_->Changed();
    }
    return true;
}

void Agent::UnloadTree(const std::string& name) {
    auto it = impl_->trees.find(name);
    if (it == impl_->trees.end()) return;
    impl_->trees.erase(it);
    // Only losing the running tree cuts a step short.
    if (impl_->currentName == name) {
        // name may refer to currentName itself, as in UnloadTree(CurrentTreeName()), so it must
        // not be read after the clear below.
        impl_->current.reset();
        impl_->currentName.clear();
        impl_->events.clear();
        impl_->Changed();
    }
}

void Agent::UnloadTrees() {
    impl_->trees.clear();
    // Tested before the reset, which would hide that a tree was current. Without one there is no
    // running step to cut.
    if (impl_->current) impl_->Changed();
    impl_->current.reset();
    impl_->currentName.clear();
    impl_->events.clear();
}

void Agent::ReloadTrees() {
    std::vector<std::string> names;
    // The names are copied first because the loop below loads trees, raises notifications and
    // writes to the map.
    for (const auto& [name, inst] : impl_->trees) names.push_back(name);
    for (const auto& name : names) {
        // A tree whose file no longer loads keeps its last good form.
        auto tree = internal::LoadTree(name, true);
        if (!tree) continue;
        internal::NotifyLoaded(*tree);
        impl_->trees[name] = std::make_shared<TreeInstance>(tree);
    }
    if (!impl_->currentName.empty()) impl_->current = impl_->trees[impl_->currentName];
    // Bumped even when the current tree kept its old form, so a reload from inside a node ends
    // that step in either case.
    impl_->Changed();
    OnTreesReloaded();
}

bool Agent::SetCurrentTree(const std::string& name) {
    auto it = impl_->trees.find(name);
    if (it == impl_->trees.end()) {
        // A tree not loaded for this agent (or unloaded by a clear) is loaded first.
        if (!LoadTree(name)) return false;
        it = impl_->trees.find(name);
    }
    // Choosing the instance that is already current leaves its progress alone. Switching to
    // another one restarts it but, unlike unloading, keeps the queued events for the new tree's
    // handlers.
    if (impl_->current == it->second) return true;
    impl_->current = it->second;
    impl_->currentName = name;
    impl_->current->Reset();
    impl_->Changed();
    return true;
}

const std::string& Agent::CurrentTreeName() const { return impl_->currentName; }

bool Agent::HasTree(const std::string& name) const { return impl_->trees.count(name) != 0; }

size_t Agent::QueuedEventCount() const { return impl_->events.size(); }

void Agent::QueueEvent(const std::string& name, std::vector<Value> args) {
    for (const auto& a : args) {
        // An enum argument without its registered enum cannot be matched to a parameter type, so
        // the whole event is dropped here.
        if (a.type == ValueType::Enum && !a.enumInfo) {
            EngineConsole::LogWarning(Format(Messages::kUnregisteredEnum, name));
            return;
        }
    }
    // The oldest event makes room for the newest: with 64 waiting, the next one pushes out the
    // front and the count stays at 64.
    if (impl_->events.size() >= kMaxQueuedEvents) {
        EngineConsole::LogWarning(Format(Messages::kQueueFull, name, impl_->events.front().name));
        impl_->events.pop_front();
    }
    impl_->events.push_back({name, std::move(args)});
}

namespace {

// Runs one unit (main tree or handler) and folds an End node into its result.
Status RunUnit(internal::Task& task, Context& ctx, std::vector<Value>& locals) {
    ctx.locals = &locals;
    ctx.ended = false;
    Status s = task.Tick(ctx);
    // After a cut the task is neither reset nor asked for a result, and the caller must also leave
    // agent state alone.
    if (ctx.Cut()) return Status::Running;
    if (ctx.ended) {
        // The End node's status replaces what the tick returned: if the tick says Running but the
        // End status is Success, the unit counts as finished and is reset below.
        s = ctx.endStatus;
        ctx.ended = false;
    }
    if (s != Status::Running) task.Reset();
    return s;
}

// The first handler with the event's name decides; a later one of the same name is not tried. On
// -1, an empty mismatch means that no handler has the name, which the caller passes over silently,
// while a filled one is logged.
int FindHandler(const internal::BoundTree& tree, const QueuedEvent& ev, std::string& mismatch) {
    for (size_t i = 0; i < tree.handlers.size(); ++i) {
        const auto& h = tree.handlers[i];
        if (h.name != ev.name) continue;
        if (h.params.size() != ev.args.size()) {
            mismatch = Format(Messages::kEventArgCount, ev.args.size(), h.params.size());
            return -1;
        }
        for (size_t k = 0; k < h.params.size(); ++k) {
            if (!h.params[k].Accepts(ev.args[k].Type())) {
                mismatch = Format(Messages::kEventArgType, k + 1, ev.args[k].Type().Name(), h.params[k].Name());
                return -1;
            }
        }
        return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

Status Agent::Step() {
    Impl* im = impl_.get();
    // A node that calls Step on its own agent gets Running back, and the outer step carries on
    // undisturbed.
    if (im->inStep) {
        EngineConsole::LogWarning(Format(Messages::kReentrantStep, im->currentName));
        return Status::Running;
    }
    // Whatever the tree's members do to this agent, the tree and the agent outlive the step
    // where they can: the instance by this reference, a shared agent by its own.
    std::shared_ptr<Agent> keepAgent = weak_from_this().lock();
    // A kept agent cannot die in the step; only an unshared one needs its flag held.
    std::shared_ptr<bool> alive = keepAgent ? nullptr : im->alive;
    // A raw pointer is enough because either keepAgent keeps the Impl that owns the flag, or the
    // local alive holds the flag itself.
    const bool* aliveFlag = keepAgent ? im->alive.get() : alive.get();
    std::shared_ptr<TreeInstance> inst = im->current;
    if (!inst) {
        im->events.clear();
        return Status::Invalid;
    }
    im->inStep = true;
    Context ctx;
    ctx.agent = this;
    ctx.alive = aliveFlag;
    ctx.keep = keepAgent ? &keepAgent : nullptr;
    ctx.generation = &im->generation;
    ctx.startGeneration = im->generation;
    ctx.treeName = &inst->tree->name;
    auto finish = [&](Status s) {
        // im dangles if an unshared agent was destroyed during the step, so the flag is read
        // first.
        if (*aliveFlag) im->inStep = false;
        return s;
    };

    // A handler still running from an earlier step goes first.
    if (inst->activeHandler >= 0) {
        auto& h = inst->handlers[static_cast<size_t>(inst->activeHandler)];
        Status s = RunUnit(*h.task, ctx, h.locals);
        // A handler that is still running holds back both the queue and the main tree. Once it
        // finishes, this same step goes on to them.
        if (ctx.Cut() || s == Status::Running) return finish(Status::Running);
        inst->activeHandler = -1;
    }
    // Events queued before this step, in order; those fired meanwhile wait for the next.
    for (size_t pending = im->events.size(); pending > 0 && !im->events.empty(); --pending) {
        QueuedEvent ev = std::move(im->events.front());
        im->events.pop_front();
        std::string mismatch;
        int index = FindHandler(*inst->tree, ev, mismatch);
        if (index < 0) {
            if (!mismatch.empty())
                EngineConsole::LogWarning(Format(Messages::kEventMismatch, ev.name, inst->tree->name, mismatch));
            continue;
        }
        auto& h = inst->handlers[static_cast<size_t>(index)];
        const auto& params = inst->tree->handlers[static_cast<size_t>(index)].params;
        // FindHandler has already matched count and types, so this only stores and widens: an Int
        // 3 for a Float parameter becomes 3.0. Parameters fill the first locals in order.
        for (size_t k = 0; k < params.size(); ++k) h.locals[k] = ev.args[k].ConvertTo(params[k]);
        Status s = RunUnit(*h.task, ctx, h.locals);
        if (ctx.Cut()) return finish(Status::Running);
        if (s == Status::Running) {
            // Remembered for the next step. With events A and B queued, if A's handler returns
            // Running, B stays queued and the root is not ticked; the next step resumes A before
            // it takes B.
            inst->activeHandler = index;
            return finish(Status::Running);
        }
    }
    Status s = RunUnit(*inst->root, ctx, inst->locals);
    if (ctx.Cut()) return finish(Status::Running);
    return finish(s);
}

Status Agent::StepUntilDone(int maxSteps) {
    // A copy of the flag, since Step may destroy the agent and impl_ with it. The test after each
    // step must come before any other use of members.
    std::shared_ptr<bool> alive = impl_->alive;
    Status s = Status::Running;
    for (int i = 0; i < maxSteps && s == Status::Running; ++i) {
        s = Step();
        if (!*alive) return s;
    }
    // Also reached when maxSteps is zero or less: no step is taken and the result is Running.
    if (s == Status::Running) EngineConsole::LogWarning(Format(Messages::kStepCap, impl_->currentName, maxSteps));
    return s;
}

}  // namespace Platform::BehaviorTree
