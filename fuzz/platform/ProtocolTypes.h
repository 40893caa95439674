#pragma once
// The protocol's message types in name order: the pb target's first input byte picks one, and
// the seed writer names the same one, so seeds keep pointing at their type.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>

#include "network/messages/ProtocolSchema.h"

namespace Fuzz {

inline void AddTypes(const google::protobuf::Descriptor* d, std::vector<const google::protobuf::Descriptor*>& out) {
    if (d->options().map_entry()) return;
    out.push_back(d);
    for (int i = 0; i < d->nested_type_count(); ++i) AddTypes(d->nested_type(i), out);
}

inline const std::vector<const google::protobuf::Descriptor*>& ProtocolTypes() {
    static const std::vector<const google::protobuf::Descriptor*> types = [] {
        std::vector<const google::protobuf::Descriptor*> all;
        for (const auto* file : VantorEngine::Network::ProtocolFiles())
            for (int i = 0; i < file->message_type_count(); ++i) AddTypes(file->message_type(i), all);
        std::sort(all.begin(), all.end(), [](auto* a, auto* b) { return a->full_name() < b->full_name(); });
        return all;
    }();
    return types;
}

inline const google::protobuf::Descriptor* ProtocolType(std::uint8_t pick) {
    const auto& types = ProtocolTypes();
    return types[pick % types.size()];
}

// The byte that picks the type, or -1 for a name the protocol does not hold.
inline int ProtocolTypeByte(const std::string& name) {
    const auto& types = ProtocolTypes();
    for (size_t i = 0; i < types.size(); ++i)
        if (types[i]->full_name() == name) return static_cast<int>(i);
    return -1;
}

}  // namespace Fuzz
