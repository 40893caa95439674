#pragma once
// The readable description of a tree as both file forms hold it: the agent class, and nodes
// with their class, id, (name, value) property texts in file order, and children. Event
// handlers are attachments at the top level. The XML form and the compiled binary form read
// into the same description.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/behaviortree/FileManager.h"

namespace Platform::BehaviorTree {

using NodeProperty = std::pair<std::string, std::string>;

struct NodeDesc {
    bool attachment = false;
    std::string className;
    int32_t id = -1;
    std::vector<NodeProperty> properties;
    std::vector<NodeDesc> children;
    bool operator==(const NodeDesc&) const = default;
};

struct TreeDesc {
    std::string agentType;
    std::vector<NodeDesc> items;  // exactly one node and any number of attachments, file order
    bool operator==(const TreeDesc&) const = default;
};

constexpr int kMaxTreeDepth = 64;
constexpr uint16_t kTreeFileVersion = 1;

// Each returns false and sets error to a readable reason on malformed input.
bool ReadTreeXml(const Bytes& data, TreeDesc& out, std::string& error);
bool ReadTreeBinary(const Bytes& data, TreeDesc& out, std::string& error);
Bytes WriteTreeBinary(const TreeDesc& tree);

}  // namespace Platform::BehaviorTree
