/*
 * Binds a parsed tree description to a registered agent class, giving nodes that are ready to make
 * tasks. BindTree finds the single root item first, then binds the root and the event handlers,
 * sharing one BindContext that carries the agent class, the current locals and the nesting depth.
 * BindNode looks up the factory for a class name and lets it read properties through NodeProps,
 * and factories call BindNode again for children. BindError carries only a reason and a text; the
 * catch around a node adds its id and class and passes it on as NodeError.
 */
#include "Binder.h"
#include "Messages.h"
#include "platform/Format.h"

namespace Platform::BehaviorTree::internal {

// Scans the whole list instead of stopping at the first match, so a property given twice is
// refused. The result is null when absent and otherwise points into the node's description.
const std::string* NodeProps::Find(const char* name) {
    const std::string* found = nullptr;
    for (size_t i = 0; i < desc_.properties.size(); ++i) {
        if (desc_.properties[i].first != name) continue;
        if (found) throw BindError{Messages::kPropertyTwice, name};
        found = &desc_.properties[i].second;
        used_[i] = true;
    }
    return found;
}

const std::string& NodeProps::Require(const char* name) {
    const std::string* v = Find(name);
    if (!v) throw BindError{Messages::kMissingProperty, name};
    return *v;
}

// Has to run after the factory has asked for all it knows, because what is still unmarked counts
// as unknown.
void NodeProps::Finish() const {
    for (size_t i = 0; i < used_.size(); ++i)
        if (!used_[i]) throw BindError{Messages::kUnknownNodeProperty, desc_.properties[i].first};
}

void NodeProps::ChildCount(size_t min, size_t max) const {
    size_t n = desc_.children.size();
    if (n < min || n > max) {
        std::string want = min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max);
        // Without an upper limit the text built above would show SIZE_MAX as a number.
        if (max == SIZE_MAX) want = "at least " + std::to_string(min);
        throw BindError{Format(Messages::kChildCount, want, n), desc_.className};
    }
}

std::unique_ptr<Node> BindContext::BindNode(const NodeDesc& d) {
    if (d.attachment) throw NodeError{"", d.id, d.className, Messages::kMisplacedAttachment, d.className};
    if (++depth > kMaxTreeDepth) throw NodeError{"", d.id, d.className, Messages::kTooDeep, d.className};
    NodeFactory make = FindNodeKind(d.className);
    if (!make) throw NodeError{"", d.id, d.className, Messages::kUnknownNodeType, d.className};
    std::unique_ptr<Node> node;
    try {
        NodeProps props(d);
        node = make(d, props, *this);
        props.Finish();
    } catch (const BindError& e) {
        // Only BindError is caught, so a NodeError from a child keeps the child's own id.
        throw NodeError{"", d.id, d.className, e.reason, e.text};
    }
    node->id = d.id;
    node->className = d.className;
    // Depth counts the nodes on the current path, not siblings; a throw skips this, but then the
    // whole context is given up.
    --depth;
    return node;
}

namespace {

// The body of a task entry or an event handler: its parameters become the locals of the body.
std::unique_ptr<Node> BindEntry(const NodeDesc& d, const char* protoProp, BindContext& ctx, Prototype& proto) {
    try {
        NodeProps props(d);
        proto = ParsePrototype(props.Require(protoProp), ctx.scope());
        props.Finish();
        props.ChildCount(1, 1);
    } catch (const BindError& e) {
        throw NodeError{"", d.id, d.className, e.reason, e.text};
    }
    // The body is bound with the parameters in scope; clearing them afterwards keeps them from the
    // next entry.
    ctx.locals = proto.params;
    std::unique_ptr<Node> body = ctx.BindNode(d.children[0]);
    ctx.locals.clear();
    return body;
}

}  // namespace

std::shared_ptr<BoundTree> BindTree(const std::string& name, TreeDesc desc, const RefLoader& loadRef) {
    auto tree = std::make_shared<BoundTree>();
    tree->name = name;
    try {
        tree->agentClass = Registry::Instance().FindClass(desc.agentType);
        if (!tree->agentClass) throw NodeError{"", -1, "behavior", Messages::kUnknownAgentClass, desc.agentType};
        BindContext ctx;
        ctx.treeName = &tree->name;
        ctx.cls = tree->agentClass;
        ctx.loadRef = loadRef;
        ctx.tree = tree.get();
        const NodeDesc* main = nullptr;
        for (const auto& item : desc.items) {
            if (item.attachment) continue;
            if (main) throw NodeError{"", item.id, item.className, Messages::kOneRoot, item.className};
            main = &item;
        }
        if (!main) throw NodeError{"", -1, "behavior", Messages::kNoRoot, desc.agentType};
        for (const auto& item : desc.items) {
            if (&item == main) {
                if (item.className == "Task") {
                    Prototype proto;
                    tree->root = BindEntry(item, "Prototype", ctx, proto);
                    tree->taskName = proto.name;
                    for (const auto& p : proto.params) tree->locals.push_back(p.second);
                } else {
                    tree->root = ctx.BindNode(item);
                }
                continue;
            }
            if (item.className != "Event")
                throw NodeError{"", item.id, item.className, Messages::kUnknownAttachment, item.className};
            Prototype proto;
            HandlerDef h;
            h.body = BindEntry(item, "Task", ctx, proto);
            h.name = proto.name;
            for (const auto& p : proto.params) h.params.push_back(p.second);
            for (const auto& other : tree->handlers)
                if (other.name == h.name) throw NodeError{"", item.id, item.className, Messages::kEventTwice, h.name};
            tree->handlers.push_back(std::move(h));
        }
    } catch (NodeError& e) {
        // A failure from a referenced tree may already carry that tree's name, which must stay.
        if (e.tree.empty()) e.tree = name;
        throw;
    }
    // Moved last, since main and the loops above refer into desc.items.
    tree->desc = std::move(desc);
    return tree;
}

}  // namespace Platform::BehaviorTree::internal
