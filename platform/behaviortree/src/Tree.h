#pragma once
// Bound trees (shared, immutable) and their per-agent running state.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <string>
#include <vector>

#include "platform/behaviortree/Agent.h"
#include "platform/behaviortree/Registry.h"
#include "platform/behaviortree/TreeFile.h"

namespace Platform::BehaviorTree::internal {

struct Context {
    Agent* agent = nullptr;
    const bool* alive = nullptr;           // false once the agent is destroyed
    const std::shared_ptr<Agent>* keep = nullptr;  // the step's hold on a shared agent
    const uint64_t* generation = nullptr;  // the agent's tree generation, read only while alive
    uint64_t startGeneration = 0;
    std::vector<Value>* locals = nullptr;
    const std::string* treeName = nullptr;
    bool ended = false;
    Status endStatus = Status::Invalid;

    // The agent's trees changed under this step, or the agent is gone (destroyed, or released
    // by every owner but this step): stop at once.
    bool Cut() const {
        // A kept agent cannot be destroyed under the step, so only an unshared one reads its flag.
        return (keep ? keep->use_count() == 1 : !*alive) || *generation != startGeneration;
    }
    bool Interrupted() const { return ended || Cut(); }
};

// Room for one evaluated operand, built in place only when it is needed: operands are read
// on every step of every agent, and most are literals.
class ValueSlot {
public:
    ValueSlot() {}
    ValueSlot(const ValueSlot&) = delete;
    ValueSlot& operator=(const ValueSlot&) = delete;
    ~ValueSlot() {
        if (built_) value_.~Value();
    }
    template <class F>
    const Value& Build(F&& make) {
        if (built_) value_.~Value();
        built_ = false;
        ::new (static_cast<void*>(&value_)) Value(make());
        built_ = true;
        return value_;
    }

private:
    union {
        Value value_;
    };
    bool built_ = false;
};

class Expr {
public:
    explicit Expr(TypeRef t) : type(t) {}
    virtual ~Expr() = default;
    virtual Value Eval(Context& ctx) const = 0;
    virtual bool Writable() const { return false; }
    virtual void Assign(Context&, const Value&) const {}
    // A literal's value, read in place; null for anything that must be evaluated.
    const Value* Constant() const { return constant_; }
    // The value without a copy for literals; others are evaluated into `slot`.
    const Value& EvalRef(Context& ctx, ValueSlot& slot) const {
        if (constant_) return *constant_;
        return slot.Build([&] { return Eval(ctx); });
    }
    TypeRef type;

protected:
    const Value* constant_ = nullptr;  // set by literals only
};
using ExprPtr = std::unique_ptr<Expr>;

class Task;

// Where the tasks of one tree instance are made, side by side in the order a pass walks
// them: every step of every agent walks them all.
class TaskArena {
public:
    TaskArena() = default;
    // Fills `first` (which outlives the arena's tasks) before it takes blocks from the heap.
    TaskArena(std::byte* first, size_t size) : first_(first), capacity_(size) {}
    TaskArena(const TaskArena&) = delete;
    TaskArena& operator=(const TaskArena&) = delete;
    void* Allocate(size_t size, size_t align);

private:
    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::byte* first_ = nullptr;
    size_t used_ = 0;
    size_t capacity_ = 0;
};

// A task is destroyed in place; its arena holds the memory.
struct TaskDeleter {
    void operator()(Task* t) const;
};
using TaskPtr = std::unique_ptr<Task, TaskDeleter>;

// A task's children, held in its arena.
class TaskList {
public:
    TaskList() = default;
    TaskList(const TaskList&) = delete;
    TaskList& operator=(const TaskList&) = delete;
    ~TaskList() {
        for (size_t i = size_; i > 0; --i) data_[i - 1].~TaskPtr();
    }
    // Room for `capacity` children; filled by Push.
    void Reserve(TaskArena& arena, size_t capacity) {
        data_ = static_cast<TaskPtr*>(arena.Allocate(sizeof(TaskPtr) * capacity, alignof(TaskPtr)));
    }
    void Push(TaskPtr t) {
        ::new (static_cast<void*>(data_ + size_)) TaskPtr(std::move(t));
        ++size_;
    }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    TaskPtr& operator[](size_t i) const { return data_[i]; }
    TaskPtr* begin() const { return data_; }
    TaskPtr* end() const { return data_ + size_; }

private:
    TaskPtr* data_ = nullptr;
    // Narrow, so that a task's header packs with its flags into fewer bytes: every step
    // walks every task of its tree.
    uint32_t size_ = 0;
};

class Task {
public:
    virtual ~Task() = default;
    virtual Status Tick(Context& ctx) = 0;
    // Back to the state before the first tick, children included.
    virtual void Reset() {
        if (!childKeepsState) return;
        for (auto& c : children)
            if (c->keepsState) c->Reset();
    }
    [[no_unique_address]] TaskList children;
    // False when no task of this subtree has anything to reset, so resets skip it: sequences
    // and loops reset their children after every pass.
    bool keepsState = true;
    bool childKeepsState = true;  // some child keeps state
};

inline void TaskDeleter::operator()(Task* t) const { t->~Task(); }

class Node {
public:
    virtual ~Node() = default;
    virtual TaskPtr CreateTask(TaskArena& arena) const = 0;
    int32_t id = -1;
    std::string className;
    std::vector<std::unique_ptr<Node>> children;

protected:
    template <class T, class... A>
    TaskPtr Make(TaskArena& arena, A&&... args) const {
        TaskPtr t(::new (arena.Allocate(sizeof(T), alignof(T))) T(std::forward<A>(args)...));
        if (!children.empty()) {
            t->children.Reserve(arena, children.size());
            for (const auto& c : children) t->children.Push(c->CreateTask(arena));
        }
        // A task type without its own Reset has nothing of its own to reset.
        t->childKeepsState =
            std::any_of(t->children.begin(), t->children.end(), [](const auto& c) { return c->keepsState; });
        t->keepsState = !std::is_same_v<decltype(&T::Reset), void (Task::*)()> || t->childKeepsState;
        return t;
    }
};

struct HandlerDef {
    std::string name;
    std::vector<TypeRef> params;  // the handler's locals, in parameter order
    std::unique_ptr<Node> body;
};

struct BoundTree {
    std::string name;
    TreeDesc desc;
    const ClassInfo* agentClass = nullptr;
    std::string taskName;          // set when the root is a task entry
    std::vector<TypeRef> locals;   // the task's parameters
    std::unique_ptr<Node> root;
    std::vector<HandlerDef> handlers;
    std::vector<std::shared_ptr<const BoundTree>> refs;  // referenced trees, in the order met

    const BoundTree* FindRef(const std::string& refName) const;
};

std::vector<Value> DefaultLocals(const std::vector<TypeRef>& types);

// One tree as one agent runs it.
struct TreeInstance {
    explicit TreeInstance(std::shared_ptr<const BoundTree> t);
    std::shared_ptr<const BoundTree> tree;
    int activeHandler = -1;
    // The first tasks live in the instance itself, so that a step reads the instance and its
    // tasks from one run of memory rather than from a block elsewhere.
    static constexpr size_t kInlineTasks = 1024;
    alignas(std::max_align_t) std::byte inlineTasks[kInlineTasks];
    TaskArena arena{inlineTasks, kInlineTasks};  // outlives the tasks made in it
    TaskPtr root;
    std::vector<Value> locals;
    struct Handler {
        TaskPtr task;
        std::vector<Value> locals;
    };
    std::vector<Handler> handlers;
    void Reset();
};

}  // namespace Platform::BehaviorTree::internal
