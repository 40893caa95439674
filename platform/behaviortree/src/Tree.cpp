#include "Tree.h"

namespace Platform::BehaviorTree::internal {

const BoundTree* BoundTree::FindRef(const std::string& refName) const {
    for (const auto& r : refs)
        if (r->name == refName) return r.get();
    return nullptr;
}

std::vector<Value> DefaultLocals(const std::vector<TypeRef>& types) {
    std::vector<Value> v;
    v.reserve(types.size());
    for (const auto& t : types) v.push_back(Value::Default(t));
    return v;
}

TreeInstance::TreeInstance(std::shared_ptr<const BoundTree> t) : tree(std::move(t)) {
    root = tree->root->CreateTask();
    locals = DefaultLocals(tree->locals);
    for (const auto& h : tree->handlers) handlers.push_back({h.body->CreateTask(), DefaultLocals(h.params)});
}

void TreeInstance::Reset() {
    root->Reset();
    for (auto& h : handlers) h.task->Reset();
    activeHandler = -1;
}

}  // namespace Platform::BehaviorTree::internal
