#pragma once
// Reading, binding and caching trees by name.
#include <map>
#include <memory>
#include <string>

#include "Tree.h"

namespace Platform::BehaviorTree::internal {

using TreeCache = std::map<std::string, std::shared_ptr<const BoundTree>>;

// The tree `name` from the cache or (fresh: from its file, and so for the trees it references)
// read and bound; null after one error line naming the tree, the node and the text.
std::shared_ptr<const BoundTree> LoadTree(const std::string& name, bool fresh);
// Raises the workspace's node notification for the tree and the trees it references.
void NotifyLoaded(const BoundTree& tree);
// Tree names are relative paths without "..", backslashes or empty parts.
bool IsSafeTreeName(const std::string& name);

}  // namespace Platform::BehaviorTree::internal
