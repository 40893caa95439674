#pragma once
// Turns a tree description into a bound tree against the registered agent classes.
#include <functional>
#include <memory>
#include <string>

#include "Parser.h"
#include "Tree.h"

namespace Platform::BehaviorTree::internal {

// A failure while binding one node; becomes the one error line of the load.
struct NodeError {
    std::string tree;  // filled by the tree being bound when empty
    int32_t id;
    std::string className;
    std::string reason;
    std::string text;
};

// Loads a referenced tree; throws BindError when it is missing, cyclic or broken.
using RefLoader = std::function<std::shared_ptr<const BoundTree>(const std::string& name)>;

struct BindContext {
    const std::string* treeName = nullptr;
    const ClassInfo* cls = nullptr;
    LocalList locals;
    RefLoader loadRef;
    BoundTree* tree = nullptr;
    int depth = 0;

    Scope scope() const { return Scope{cls, &locals}; }
    std::unique_ptr<Node> BindNode(const NodeDesc& d);
};

// Reads the properties of one node: each may be asked for once; Finish() refuses the rest.
class NodeProps {
public:
    explicit NodeProps(const NodeDesc& d) : desc_(d), used_(d.properties.size(), false) {}
    const std::string* Find(const char* name);
    const std::string& Require(const char* name);
    void Finish() const;
    void ChildCount(size_t min, size_t max) const;

private:
    const NodeDesc& desc_;
    std::vector<bool> used_;
};

// Throws NodeError (or passes on a nested load's failure); the tree's name is tree.name.
std::shared_ptr<BoundTree> BindTree(const std::string& name, TreeDesc desc, const RefLoader& loadRef);

// Node kinds, by the class names the files use.
using NodeFactory = std::unique_ptr<Node> (*)(const NodeDesc& d, NodeProps& props, BindContext& ctx);
NodeFactory FindNodeKind(const std::string& className);

}  // namespace Platform::BehaviorTree::internal
