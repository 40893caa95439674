#pragma once
// Bound trees (shared, immutable) and their per-agent running state.
#include <cstdint>
#include <algorithm>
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
    std::vector<std::unique_ptr<Task>> children;
    // False when no task of this subtree has anything to reset, so resets skip it: sequences
    // and loops reset their children after every pass.
    bool keepsState = true;
    bool childKeepsState = true;  // some child keeps state
};

class Node {
public:
    virtual ~Node() = default;
    virtual std::unique_ptr<Task> CreateTask() const = 0;
    int32_t id = -1;
    std::string className;
    std::vector<std::unique_ptr<Node>> children;

protected:
    template <class T, class... A>
    std::unique_ptr<Task> Make(A&&... args) const {
        auto t = std::make_unique<T>(std::forward<A>(args)...);
        for (const auto& c : children) t->children.push_back(c->CreateTask());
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
    std::unique_ptr<Task> root;
    std::vector<Value> locals;
    struct Handler {
        std::unique_ptr<Task> task;
        std::vector<Value> locals;
    };
    std::vector<Handler> handlers;
    int activeHandler = -1;
    void Reset();
};

}  // namespace Platform::BehaviorTree::internal
