#include "network/messages/ProtocolSchema.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "protocol/battle.pb.h"
#include "protocol/connection.pb.h"
#include "protocol/items.pb.h"
#include "protocol/mail_achievement_vendor.pb.h"
#include "protocol/role.pb.h"
#include "protocol/stage.pb.h"
#include "protocol/values.pb.h"

namespace VantorEngine::Network {

const google::protobuf::DescriptorPool& ProtocolPool() {
    ProtocolFiles();
    return *google::protobuf::DescriptorPool::generated_pool();
}

google::protobuf::MessageFactory& ProtocolFactory() {
    ProtocolFiles();
    return *google::protobuf::MessageFactory::generated_factory();
}

const std::vector<const google::protobuf::FileDescriptor*>& ProtocolFiles() {
    // Naming one class of each file pulls that file's object into the link, which is what
    // registers it in the generated pool.
    static const std::vector<const google::protobuf::FileDescriptor*> files = {
        BoolMsg::descriptor()->file(),
        C2SCodecKeyMessage::descriptor()->file(),
        C2SChangeCharacterMessage::descriptor()->file(),
        ItemInfo::descriptor()->file(),
        StageNode::descriptor()->file(),
        RoleBattleData::descriptor()->file(),
        MailInfo::descriptor()->file(),
    };
    return files;
}

}  // namespace VantorEngine::Network
