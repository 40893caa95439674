/*
 * Holds the fixed table that ties each packet id to its message type, the side that handles it and
 * an optional built-in handler slot. A row stores a function that returns the type's default
 * instance, so nothing is fetched from protobuf until PacketMapping::Init calls it. Rows with a
 * slot other than None are marked SYSTEM, apart from id 2, which is BOTH. Ids have to be unique,
 * because registration keeps the first row of an id and only logs a later one.
 */
#include "network/messages/PacketTable.h"

#include "protocol/battle.pb.h"
#include "protocol/connection.pb.h"
#include "protocol/items.pb.h"
#include "protocol/mail_achievement_vendor.pb.h"
#include "protocol/role.pb.h"
#include "protocol/stage.pb.h"

namespace VantorEngine::Network {
namespace {

// Gives every message class the same function signature, so rows for unrelated types fit in one
// array. The address of such a function is a compile-time constant, which lets the table be
// constexpr. T has to be a generated message class whose header is included above. Row 2000, for
// example, stores the function for S2CCodecKeyMessage. When Init calls it, the result's descriptor
// becomes the key under which 2000 is found again by type.
template <class T>
const google::protobuf::Message& DefaultOf() {
    // The instance is shared by the whole program and belongs to protobuf, so it must be neither
    // changed nor freed. It serves as a prototype: the registry calls New on it whenever a fresh
    // message is needed.
    return T::default_instance();
}

// Sorted by id; the order of registration does not matter.
constexpr PacketTableRow kRows[] = {
    {1, &DefaultOf<TestMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {2, &DefaultOf<TestMessage2>, WhoHandle::BOTH, BuiltInHandler::TestMessage2_Handler},
    {1000, &DefaultOf<C2SCodecKeyMessage>, WhoHandle::SYSTEM, BuiltInHandler::None},
    {1001, &DefaultOf<C2SLoginGameMessage>, WhoHandle::SYSTEM, BuiltInHandler::None},
    {1002, &DefaultOf<C2SCreateRoleMessage>, WhoHandle::SYSTEM, BuiltInHandler::None},
    {1003, &DefaultOf<C2SEnterGameMessage>, WhoHandle::SYSTEM, BuiltInHandler::None},
    {1004, &DefaultOf<C2SHeartBeatsMessage>, WhoHandle::SYSTEM, BuiltInHandler::None},
    {1005, &DefaultOf<C2SReconnectMessage>, WhoHandle::SYSTEM, BuiltInHandler::None},
    {1006, &DefaultOf<C2SLogoutGameMessage>, WhoHandle::SYSTEM, BuiltInHandler::None},
    {1100, &DefaultOf<C2SChangeCharacterMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {1101, &DefaultOf<C2SContinueGameMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {2000, &DefaultOf<S2CCodecKeyMessage>, WhoHandle::SYSTEM, BuiltInHandler::S2CCodecKeyMessage_Handler},
    {2001, &DefaultOf<S2CLoginGameRespMessage>, WhoHandle::SYSTEM, BuiltInHandler::S2CLoginGameRespMessage_Handler},
    {2002, &DefaultOf<S2CCreateRoleRespMessage>, WhoHandle::SYSTEM, BuiltInHandler::S2CCreateRoleRespMessage_Handler},
    {2003, &DefaultOf<S2CHeartBeatsRespMessage>, WhoHandle::SYSTEM, BuiltInHandler::S2CHeartBeatsRespMessage_Handler},
    {2004, &DefaultOf<S2CRoleBaseInfoMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {2005, &DefaultOf<S2CEnterGameSuccessMessage>, WhoHandle::SYSTEM, BuiltInHandler::S2CEnterGameSuccessMessage_Handler},
    {2006, &DefaultOf<S2CReconnectRespMessage>, WhoHandle::SYSTEM, BuiltInHandler::S2CReconnectRespMessage_Handler},
    {2007, &DefaultOf<S2CReceiveRespMessage>, WhoHandle::SYSTEM, BuiltInHandler::S2CReceiveRespMessage_Handler},
    {2008, &DefaultOf<S2CLogoutGameRespMessage>, WhoHandle::SYSTEM, BuiltInHandler::S2CLogoutGameRespMessage_Handler},
    {2100, &DefaultOf<S2CUpdateMaxStageMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {2101, &DefaultOf<S2CChangeCharacterRespMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {2102, &DefaultOf<S2COpenFeatureListMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {2103, &DefaultOf<S2CUpdateOpenFeatureMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {2104, &DefaultOf<S2CContinueGameRespMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {2105, &DefaultOf<S2CAnnouceMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {10000, &DefaultOf<C2SGMMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {10021, &DefaultOf<C2SPickupDropItemMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {10022, &DefaultOf<C2SReplaceRoleItemMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {10023, &DefaultOf<C2SDeleteRoleGoodsMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {10024, &DefaultOf<C2SUseRoleGoodsMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {10100, &DefaultOf<C2SNoticeBattleResultMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {10101, &DefaultOf<C2SNoticeStartNextRoomMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {10102, &DefaultOf<C2SBuyNpcGoodsMsg>, WhoHandle::LUA, BuiltInHandler::None},
    {10103, &DefaultOf<C2SNoticeNewGameMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {10104, &DefaultOf<C2SLogStageRecordMsg>, WhoHandle::LUA, BuiltInHandler::None},
    {10105, &DefaultOf<C2SMagicDropMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {10106, &DefaultOf<C2SStageWishMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {10107, &DefaultOf<C2SPickupBlackBoxDropItemMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {10108, &DefaultOf<C2SStageCharacterReviveMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {10109, &DefaultOf<C2SStageSaveRoleBattleDataMessage>, WhoHandle::SYSTEM, BuiltInHandler::None},
    {10110, &DefaultOf<C2SNoticePassAllStageMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {10111, &DefaultOf<C2SStageChangeRoundMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {10300, &DefaultOf<C2SGetRoleMailListMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {10301, &DefaultOf<C2SReadMailMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {10302, &DefaultOf<C2SGetMailRewardMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {10500, &DefaultOf<C2SUpgradeCharacterMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {10600, &DefaultOf<C2SReveiveAchievementAwardMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {10601, &DefaultOf<C2SReveiveAchievementNodeAwardMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {10602, &DefaultOf<C2SNoticeAchievementScheduleMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {10700, &DefaultOf<C2SBuyVendorGoodsMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {10800, &DefaultOf<C2SActiveSingleTalentMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {20000, &DefaultOf<S2CRoleGoodsListMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {20001, &DefaultOf<S2CUpdateRoleGoodsMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {20002, &DefaultOf<S2CDeleteRoleGoodsMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {20003, &DefaultOf<S2CUpdateMoneyMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {20022, &DefaultOf<S2CPickupDropItemRespMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {20023, &DefaultOf<S2CReplaceRoleItemRespMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {20024, &DefaultOf<S2CDeleteRoleGoodsRespMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {20100, &DefaultOf<S2CRoleStageInfoMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {20101, &DefaultOf<S2CNoticeStartNextRoomRespMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {20102, &DefaultOf<S2CUpdateRoomStateMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {20103, &DefaultOf<S2CBuyNpcGoodsRespMsg>, WhoHandle::LUA, BuiltInHandler::None},
    {20104, &DefaultOf<S2CRoomBattleAwardMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {20105, &DefaultOf<S2CGMPassStageResp>, WhoHandle::LUA, BuiltInHandler::None},
    {20106, &DefaultOf<S2CMagicDropResp>, WhoHandle::LUA, BuiltInHandler::None},
    {20107, &DefaultOf<S2CStageWishResp>, WhoHandle::LUA, BuiltInHandler::None},
    {20108, &DefaultOf<S2CPickupBlackBoxDropItemRespMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {20109, &DefaultOf<S2CStageCharacterReviveRespMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {20110, &DefaultOf<S2CStageUpdateGainMoneyMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {20111, &DefaultOf<S2CStageUpdateRoleBattleDataMessage>, WhoHandle::SYSTEM, BuiltInHandler::S2CStageUpdateRoleBattleDataMessage_Handler},
    {20112, &DefaultOf<S2CStageChangeRoundResultMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {20113, &DefaultOf<S2CNoticePassAllStageResultMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {20114, &DefaultOf<S2CNoticeBattleResultRespMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {20300, &DefaultOf<S2CRoleMailListMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {20301, &DefaultOf<S2CAcceptNewMailMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {20302, &DefaultOf<S2CUpdateMailStatusMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {20303, &DefaultOf<S2CDeleteMailMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {20400, &DefaultOf<S2CErrorCode>, WhoHandle::LUA, BuiltInHandler::None},
    {20401, &DefaultOf<S2CMessageHitCode>, WhoHandle::LUA, BuiltInHandler::None},
    {20500, &DefaultOf<S2CRoleCharacterListMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {20501, &DefaultOf<S2CUpdateSingleCharacterMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {20600, &DefaultOf<S2CRoleAchievementList>, WhoHandle::LUA, BuiltInHandler::None},
    {20601, &DefaultOf<S2CUpdateSingleRoleAchievementList>, WhoHandle::LUA, BuiltInHandler::None},
    {20602, &DefaultOf<S2CReveiveAchievementAwardResultMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {20603, &DefaultOf<S2CReveiveAchievementNodeAwardResultMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {20604, &DefaultOf<S2CUpdateAchievementNodeStatusMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {20700, &DefaultOf<S2CRoleVendorGoodsListMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {20701, &DefaultOf<S2CBuyVendorGoodsRespMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {20800, &DefaultOf<S2CRoleTalentList>, WhoHandle::LUA, BuiltInHandler::None},
    {20801, &DefaultOf<S2CActiveSingleTalentRespMessage>, WhoHandle::LUA, BuiltInHandler::None},
    {20900, &DefaultOf<S2CRolePrivilegeList>, WhoHandle::LUA, BuiltInHandler::None},
    {20901, &DefaultOf<S2CUpdatePrivilegeMessage>, WhoHandle::LUA, BuiltInHandler::None},
};

}  // namespace

// The span points at static storage and stays valid for the whole run, so callers may keep it. A
// new row needs an id that is not yet taken and fits int16_t, the key type of the registry; the
// highest one now is 20901, well below 32767. If the row names a new handler slot,
// CreateBuiltInHandler needs a case for it too, since otherwise its null result is stored and the
// packet has no handler.
std::span<const PacketTableRow> PacketTable() {
    // The length comes from the array itself, so adding or removing a row needs no count to be
    // updated. Code that walks the rows should not work out an answer's id from its request by a
    // fixed offset: C2SLoginGameMessage is 1001 and its answer 2001, but C2SReconnectMessage is
    // 1005 and its answer 2006, and C2SPickupDropItemMessage is 10021 with its answer at 20022.
    return kRows;
}

}  // namespace VantorEngine::Network
