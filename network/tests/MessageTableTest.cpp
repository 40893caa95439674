// The message table against the protocol's id list.
#include <gtest/gtest.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <map>
#include <set>
#include <string>

#include "network/messages/PacketMapping.h"
#include "network/messages/PacketTable.h"
#include "network/messages/ProtocolSchema.h"
#include "protocol/connection.pb.h"
#include "protocol/items.pb.h"
#include "protocol/values.pb.h"
#include "testsupport/EngineTest.h"

namespace {

using namespace VantorEngine::Network;

// One expected row of the table. The ids are plain int here and are cast to int16_t for the
// lookups; the largest, 20901, fits.
struct Expected {
    int id;
    const char* name;
    // Which side handles the message: SYSTEM, LUA or BOTH.
    WhoHandle side;
    // The slot for which a handler object is requested during Init. None means that no object is
    // requested.
    BuiltInHandler handler;
};

// Written from the protocol's id list, apart from the table in code.
const Expected kExpected[] = {
    {1, "TestMessage", WhoHandle::LUA, BuiltInHandler::None},
    {2, "TestMessage2", WhoHandle::BOTH, BuiltInHandler::TestMessage2_Handler},
    {1000, "C2SCodecKeyMessage", WhoHandle::SYSTEM, BuiltInHandler::None},
    {1001, "C2SLoginGameMessage", WhoHandle::SYSTEM, BuiltInHandler::None},
    {1002, "C2SCreateRoleMessage", WhoHandle::SYSTEM, BuiltInHandler::None},
    {1003, "C2SEnterGameMessage", WhoHandle::SYSTEM, BuiltInHandler::None},
    {1004, "C2SHeartBeatsMessage", WhoHandle::SYSTEM, BuiltInHandler::None},
    {1005, "C2SReconnectMessage", WhoHandle::SYSTEM, BuiltInHandler::None},
    {1006, "C2SLogoutGameMessage", WhoHandle::SYSTEM, BuiltInHandler::None},
    {1100, "C2SChangeCharacterMessage", WhoHandle::LUA, BuiltInHandler::None},
    {1101, "C2SContinueGameMessage", WhoHandle::LUA, BuiltInHandler::None},
    {2000, "S2CCodecKeyMessage", WhoHandle::SYSTEM, BuiltInHandler::S2CCodecKeyMessage_Handler},
    {2001, "S2CLoginGameRespMessage", WhoHandle::SYSTEM, BuiltInHandler::S2CLoginGameRespMessage_Handler},
    {2002, "S2CCreateRoleRespMessage", WhoHandle::SYSTEM, BuiltInHandler::S2CCreateRoleRespMessage_Handler},
    {2003, "S2CHeartBeatsRespMessage", WhoHandle::SYSTEM, BuiltInHandler::S2CHeartBeatsRespMessage_Handler},
    {2004, "S2CRoleBaseInfoMessage", WhoHandle::LUA, BuiltInHandler::None},
    {2005, "S2CEnterGameSuccessMessage", WhoHandle::SYSTEM, BuiltInHandler::S2CEnterGameSuccessMessage_Handler},
    {2006, "S2CReconnectRespMessage", WhoHandle::SYSTEM, BuiltInHandler::S2CReconnectRespMessage_Handler},
    {2007, "S2CReceiveRespMessage", WhoHandle::SYSTEM, BuiltInHandler::S2CReceiveRespMessage_Handler},
    {2008, "S2CLogoutGameRespMessage", WhoHandle::SYSTEM, BuiltInHandler::S2CLogoutGameRespMessage_Handler},
    {2100, "S2CUpdateMaxStageMessage", WhoHandle::LUA, BuiltInHandler::None},
    {2101, "S2CChangeCharacterRespMessage", WhoHandle::LUA, BuiltInHandler::None},
    {2102, "S2COpenFeatureListMessage", WhoHandle::LUA, BuiltInHandler::None},
    {2103, "S2CUpdateOpenFeatureMessage", WhoHandle::LUA, BuiltInHandler::None},
    {2104, "S2CContinueGameRespMessage", WhoHandle::LUA, BuiltInHandler::None},
    {2105, "S2CAnnouceMessage", WhoHandle::LUA, BuiltInHandler::None},
    {10000, "C2SGMMessage", WhoHandle::LUA, BuiltInHandler::None},
    {10021, "C2SPickupDropItemMessage", WhoHandle::LUA, BuiltInHandler::None},
    {10022, "C2SReplaceRoleItemMessage", WhoHandle::LUA, BuiltInHandler::None},
    {10023, "C2SDeleteRoleGoodsMessage", WhoHandle::LUA, BuiltInHandler::None},
    {10024, "C2SUseRoleGoodsMessage", WhoHandle::LUA, BuiltInHandler::None},
    {10100, "C2SNoticeBattleResultMessage", WhoHandle::LUA, BuiltInHandler::None},
    {10101, "C2SNoticeStartNextRoomMessage", WhoHandle::LUA, BuiltInHandler::None},
    {10102, "C2SBuyNpcGoodsMsg", WhoHandle::LUA, BuiltInHandler::None},
    {10103, "C2SNoticeNewGameMessage", WhoHandle::LUA, BuiltInHandler::None},
    {10104, "C2SLogStageRecordMsg", WhoHandle::LUA, BuiltInHandler::None},
    {10105, "C2SMagicDropMessage", WhoHandle::LUA, BuiltInHandler::None},
    {10106, "C2SStageWishMessage", WhoHandle::LUA, BuiltInHandler::None},
    {10107, "C2SPickupBlackBoxDropItemMessage", WhoHandle::LUA, BuiltInHandler::None},
    {10108, "C2SStageCharacterReviveMessage", WhoHandle::LUA, BuiltInHandler::None},
    {10109, "C2SStageSaveRoleBattleDataMessage", WhoHandle::SYSTEM, BuiltInHandler::None},
    {10110, "C2SNoticePassAllStageMessage", WhoHandle::LUA, BuiltInHandler::None},
    {10111, "C2SStageChangeRoundMessage", WhoHandle::LUA, BuiltInHandler::None},
    {10300, "C2SGetRoleMailListMessage", WhoHandle::LUA, BuiltInHandler::None},
    {10301, "C2SReadMailMessage", WhoHandle::LUA, BuiltInHandler::None},
    {10302, "C2SGetMailRewardMessage", WhoHandle::LUA, BuiltInHandler::None},
    {10500, "C2SUpgradeCharacterMessage", WhoHandle::LUA, BuiltInHandler::None},
    {10600, "C2SReveiveAchievementAwardMessage", WhoHandle::LUA, BuiltInHandler::None},
    {10601, "C2SReveiveAchievementNodeAwardMessage", WhoHandle::LUA, BuiltInHandler::None},
    {10602, "C2SNoticeAchievementScheduleMessage", WhoHandle::LUA, BuiltInHandler::None},
    {10700, "C2SBuyVendorGoodsMessage", WhoHandle::LUA, BuiltInHandler::None},
    {10800, "C2SActiveSingleTalentMessage", WhoHandle::LUA, BuiltInHandler::None},
    {20000, "S2CRoleGoodsListMessage", WhoHandle::LUA, BuiltInHandler::None},
    {20001, "S2CUpdateRoleGoodsMessage", WhoHandle::LUA, BuiltInHandler::None},
    {20002, "S2CDeleteRoleGoodsMessage", WhoHandle::LUA, BuiltInHandler::None},
    {20003, "S2CUpdateMoneyMessage", WhoHandle::LUA, BuiltInHandler::None},
    {20022, "S2CPickupDropItemRespMessage", WhoHandle::LUA, BuiltInHandler::None},
    {20023, "S2CReplaceRoleItemRespMessage", WhoHandle::LUA, BuiltInHandler::None},
    {20024, "S2CDeleteRoleGoodsRespMessage", WhoHandle::LUA, BuiltInHandler::None},
    {20100, "S2CRoleStageInfoMessage", WhoHandle::LUA, BuiltInHandler::None},
    {20101, "S2CNoticeStartNextRoomRespMessage", WhoHandle::LUA, BuiltInHandler::None},
    {20102, "S2CUpdateRoomStateMessage", WhoHandle::LUA, BuiltInHandler::None},
    {20103, "S2CBuyNpcGoodsRespMsg", WhoHandle::LUA, BuiltInHandler::None},
    {20104, "S2CRoomBattleAwardMessage", WhoHandle::LUA, BuiltInHandler::None},
    {20105, "S2CGMPassStageResp", WhoHandle::LUA, BuiltInHandler::None},
    {20106, "S2CMagicDropResp", WhoHandle::LUA, BuiltInHandler::None},
    {20107, "S2CStageWishResp", WhoHandle::LUA, BuiltInHandler::None},
    {20108, "S2CPickupBlackBoxDropItemRespMessage", WhoHandle::LUA, BuiltInHandler::None},
    {20109, "S2CStageCharacterReviveRespMessage", WhoHandle::LUA, BuiltInHandler::None},
    {20110, "S2CStageUpdateGainMoneyMessage", WhoHandle::LUA, BuiltInHandler::None},
    {20111, "S2CStageUpdateRoleBattleDataMessage", WhoHandle::SYSTEM, BuiltInHandler::S2CStageUpdateRoleBattleDataMessage_Handler},
    {20112, "S2CStageChangeRoundResultMessage", WhoHandle::LUA, BuiltInHandler::None},
    {20113, "S2CNoticePassAllStageResultMessage", WhoHandle::LUA, BuiltInHandler::None},
    {20114, "S2CNoticeBattleResultRespMessage", WhoHandle::LUA, BuiltInHandler::None},
    {20300, "S2CRoleMailListMessage", WhoHandle::LUA, BuiltInHandler::None},
    {20301, "S2CAcceptNewMailMessage", WhoHandle::LUA, BuiltInHandler::None},
    {20302, "S2CUpdateMailStatusMessage", WhoHandle::LUA, BuiltInHandler::None},
    {20303, "S2CDeleteMailMessage", WhoHandle::LUA, BuiltInHandler::None},
    {20400, "S2CErrorCode", WhoHandle::LUA, BuiltInHandler::None},
    {20401, "S2CMessageHitCode", WhoHandle::LUA, BuiltInHandler::None},
    {20500, "S2CRoleCharacterListMessage", WhoHandle::LUA, BuiltInHandler::None},
    {20501, "S2CUpdateSingleCharacterMessage", WhoHandle::LUA, BuiltInHandler::None},
    {20600, "S2CRoleAchievementList", WhoHandle::LUA, BuiltInHandler::None},
    {20601, "S2CUpdateSingleRoleAchievementList", WhoHandle::LUA, BuiltInHandler::None},
    {20602, "S2CReveiveAchievementAwardResultMessage", WhoHandle::LUA, BuiltInHandler::None},
    {20603, "S2CReveiveAchievementNodeAwardResultMessage", WhoHandle::LUA, BuiltInHandler::None},
    {20604, "S2CUpdateAchievementNodeStatusMessage", WhoHandle::LUA, BuiltInHandler::None},
    {20700, "S2CRoleVendorGoodsListMessage", WhoHandle::LUA, BuiltInHandler::None},
    {20701, "S2CBuyVendorGoodsRespMessage", WhoHandle::LUA, BuiltInHandler::None},
    {20800, "S2CRoleTalentList", WhoHandle::LUA, BuiltInHandler::None},
    {20801, "S2CActiveSingleTalentRespMessage", WhoHandle::LUA, BuiltInHandler::None},
    {20900, "S2CRolePrivilegeList", WhoHandle::LUA, BuiltInHandler::None},
    {20901, "S2CUpdatePrivilegeMessage", WhoHandle::LUA, BuiltInHandler::None},
};

// PacketMapping keeps its table in static state shared by all tests of the process, so it is reset
// before and after each test. Otherwise an entry added by one test, such as id 3000, would still
// be there in the next.
class MessageTableTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PacketMapping::ResetForTests();
        // Init runs without a handler factory here. The entries know their slots, but GetHandler
        // gives null for them until a test supplies a factory.
        PacketMapping::Init();
    }
    void TearDown() override {
        // Runs before the base class is torn down, the reverse of the order in SetUp.
        PacketMapping::ResetForTests();
        EngineTest::TearDown();
    }
};

// The tests look at which handler object an entry holds and never at its work, so Execute does
// nothing but return 0.
class RecordingHandler : public IPacketHandler {
public:
    int32_t Execute(const google::protobuf::Message*) override { return 0; }
};

// Walks the expected list and follows each row through every lookup: name to descriptor, id to
// class, class back to id, then side, slot and new object. The equal counts and the comparison of
// id sets at the end rule out extra entries in the code's table, which the walk alone would not
// notice.
TEST_F(MessageTableTest, EveryIdHasItsClassSideAndHandlerSlot) {
    const auto& pool = ProtocolPool();
    // Adding a message to the protocol means a new row in the expected list and a new figure in
    // both of these counts.
    ASSERT_EQ(std::size(kExpected), 93u);
    EXPECT_EQ(PacketMapping::PacketInfoMap().size(), 93u);
    std::set<int> ids;
    for (const Expected& e : kExpected) {
        SCOPED_TRACE(e.name);
        // The insertion fails for an id seen before, which guards the expected list itself against
        // a row entered twice.
        EXPECT_TRUE(ids.insert(e.id).second);
        // Found by name and not through the generated class, so a table row that pairs an id with
        // the wrong class cannot agree with itself.
        const google::protobuf::Descriptor* d = pool.FindMessageTypeByName(e.name);
        ASSERT_NE(d, nullptr);
        const int16_t id = static_cast<int16_t>(e.id);
        auto it = PacketMapping::PacketInfoMap().find(id);
        ASSERT_NE(it, PacketMapping::PacketInfoMap().end());
        ASSERT_NE(it->second.type, nullptr);
        // A pool holds one descriptor per message type, so comparing the pointers is enough to
        // compare the classes.
        EXPECT_EQ(it->second.type->GetDescriptor(), d);
        // The reverse direction, used when a message is about to be sent and its id has to be
        // found from its class.
        EXPECT_EQ(PacketMapping::GetPacketID(d), id);
        EXPECT_EQ(PacketMapping::GetWhoHandle(id), e.side);
        EXPECT_EQ(PacketMapping::GetHandlerSlot(id), e.handler);
        // Works for each of the 93 ids, so a packet can be made for messages of both directions,
        // not just for those received.
        auto packet = PacketMapping::GetNewPacket(id);
        ASSERT_NE(packet, nullptr);
        EXPECT_EQ(packet->GetDescriptor(), d);
    }
    // The table rows themselves are unique by id and by class.
    std::set<int> rowIds;
    // Classes have to be unique as well as ids. With one class in two rows, the lookup from class
    // to id could return just one of them.
    std::set<const google::protobuf::Descriptor*> rowTypes;
    // Reads the source rows and not the finished map, because a map cannot hold an id twice and
    // would hide a repeated row.
    for (const PacketTableRow& row : PacketTable()) {
        EXPECT_TRUE(rowIds.insert(row.id).second) << row.id;
        EXPECT_TRUE(rowTypes.insert(row.type().GetDescriptor()).second) << row.id;
    }
    // Equal sets mean that no id is missing on either side.
    EXPECT_EQ(rowIds, ids);
}

TEST_F(MessageTableTest, SidesSplitSeventyFiveSeventeenAndOne) {
    // A side not met yet starts at 0 when it is first indexed.
    std::map<WhoHandle, int> sides;
    for (const auto& [id, info] : PacketMapping::PacketInfoMap()) {
        // The field holds one of three sides despite its yes-or-no name, so it must be compared
        // with the enum and not used as a flag.
        ++sides[info.isLuaHandle];
    }
    // The three figures add up to the 93 entries: 75 + 17 + 1.
    EXPECT_EQ(sides[WhoHandle::LUA], 75);
    EXPECT_EQ(sides[WhoHandle::SYSTEM], 17);
    EXPECT_EQ(sides[WhoHandle::BOTH], 1);
    EXPECT_EQ(PacketMapping::GetWhoHandle(2), WhoHandle::BOTH);
    // The numeric values are fixed here too, so reordering the enum fails the test even where all
    // code uses the names.
    EXPECT_EQ(static_cast<int>(WhoHandle::SYSTEM), 0);
    EXPECT_EQ(static_cast<int>(WhoHandle::LUA), 1);
    EXPECT_EQ(static_cast<int>(WhoHandle::BOTH), 2);
}

// An unknown class gives the id -1, and an unknown id gives null, None or BOTH. None of these
// lookups throws, so callers have to test the answer.
TEST_F(MessageTableTest, UnknownClassesAndIdsGiveTheNeutralAnswers) {
    // Person and ItemInfo are messages of the schema that have no id of their own. The lookup is
    // tried both by type and by object.
    EXPECT_EQ(PacketMapping::GetPacketID<Person>(), -1);
    EXPECT_EQ(PacketMapping::GetPacketID(Person()), -1);
    EXPECT_EQ(PacketMapping::GetPacketID<ItemInfo>(), -1);
    EXPECT_EQ(PacketMapping::GetPacketID<S2CCodecKeyMessage>(), 2000);
    EXPECT_EQ(PacketMapping::GetPacketID(C2SHeartBeatsMessage()), 1004);

    // BOTH is also the true side of id 2, so this answer alone does not tell a registered id from
    // an unknown one.
    EXPECT_EQ(PacketMapping::GetWhoHandle(999), WhoHandle::BOTH);
    EXPECT_EQ(PacketMapping::GetNewPacket(999), nullptr);
    EXPECT_EQ(PacketMapping::GetHandler(999), nullptr);
    EXPECT_EQ(PacketMapping::GetHandlerSlot(999), BuiltInHandler::None);
    // Id 1 is registered but has no handler slot, so null does not mean that the id is unknown.
    EXPECT_EQ(PacketMapping::GetHandler(1), nullptr);
}

// A received body is parsed into the object returned here, so two packets of one id must not share
// any state, and neither may be the prototype from which they are made.
TEST_F(MessageTableTest, NewPacketIsAFreshEmptyObjectOnEveryCall) {
    auto first = PacketMapping::GetNewPacket(2001);
    auto second = PacketMapping::GetNewPacket(2001);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first.get(), second.get());
    // The default instance is shared by the whole process. Writing to it would change what each
    // later reader of the defaults sees.
    EXPECT_NE(first.get(), &S2CLoginGameRespMessage::default_instance());

    // The cast succeeds only for the generated class itself. A dynamic message with the same
    // fields would fail here.
    auto* login = dynamic_cast<S2CLoginGameRespMessage*>(first.get());
    ASSERT_NE(login, nullptr);
    EXPECT_FALSE(login->has_roleid());
    // Written to the first object alone; the check on the second one below would reveal shared
    // storage.
    login->set_roleid(7);
    auto* other = dynamic_cast<S2CLoginGameRespMessage*>(second.get());
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->has_roleid());
    // A message with no field set takes no bytes, so an object made after the write is still
    // empty.
    EXPECT_EQ(PacketMapping::GetNewPacket(2001)->ByteSizeLong(), 0u);
}

TEST_F(MessageTableTest, HandlerFactoryMakesOneObjectPerSlottedEntry) {
    // SetUp has already filled the table without a factory. It is emptied so that the entries are
    // built again with the one below.
    PacketMapping::ResetForTests();
    std::map<BuiltInHandler, int> asked;
    PacketMapping::Init([&](BuiltInHandler slot) -> std::shared_ptr<IPacketHandler> {
        // Counts the requests per slot, so the checks below can tell one request from none or
        // several.
        ++asked[slot];
        // One slot left without an object shows that a null answer is kept as no handler.
        if (slot == BuiltInHandler::TestMessage2_Handler) return nullptr;
        return std::make_shared<RecordingHandler>();
    });
    // Uses count() because indexing the map would insert the slot that is expected to be absent.
    EXPECT_EQ(asked.count(BuiltInHandler::None), 0u);
    for (const Expected& e : kExpected) {
        SCOPED_TRACE(e.name);
        const int16_t id = static_cast<int16_t>(e.id);
        // An object is expected for each slot except the one that the factory answers with null.
        const bool expectObject = e.handler != BuiltInHandler::None && e.handler != BuiltInHandler::TestMessage2_Handler;
        EXPECT_EQ(PacketMapping::GetHandler(id) != nullptr, expectObject);
        if (e.handler != BuiltInHandler::None) {
            // This holds for the null answer as well: the slot is asked for once and not tried
            // again.
            EXPECT_EQ(asked[e.handler], 1);
        }
    }
    // Two slots lead to two objects, so one handler is not shared between entries.
    EXPECT_NE(PacketMapping::GetHandler(2000), PacketMapping::GetHandler(2001));
}

TEST_F(MessageTableTest, DuplicateIdIsRefusedAndTheFirstEntryStays) {
    auto handler = std::make_shared<RecordingHandler>();
    // The new entry differs from the existing one in class, handler and side, so the checks below
    // can tell whether any of the three was replaced.
    PacketMapping::AddPacket(2000, &C2SCodecKeyMessage::default_instance(), nullptr, handler,
                             WhoHandle::LUA);

    const auto errors = log().Messages(Platform::LogType::Error);
    // The refusal reaches the log and not the caller: AddPacket does not throw, and the error line
    // is what shows that the entry was not added.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("PacketMapping: already have packet id 2000 in packet info map, add fail"),
              std::string::npos)
        << errors[0];
    EXPECT_EQ(PacketMapping::PacketInfoMap().size(), 93u);
    EXPECT_EQ(PacketMapping::GetWhoHandle(2000), WhoHandle::SYSTEM);
    // The entry had no handler after SetUp, and the one offered here must not fill the gap.
    EXPECT_EQ(PacketMapping::GetHandler(2000), nullptr);
    EXPECT_EQ(PacketMapping::GetNewPacket(2000)->GetDescriptor(), S2CCodecKeyMessage::descriptor());
    // The refused class keeps its own id. Had the failed call touched the lookup from class to id,
    // this would give 2000.
    EXPECT_EQ(PacketMapping::GetPacketID<C2SCodecKeyMessage>(), 1000);
}

TEST_F(MessageTableTest, AddedEntryKeepsItsHandlerAndMakesMessagesWithoutAFactory) {
    auto handler = std::make_shared<RecordingHandler>();
    // The null third argument leaves the entry without a factory, and the side is left to its
    // default, which the check below shows to be BOTH.
    PacketMapping::AddPacket(3000, &Person::default_instance(), nullptr, handler);
    // The very object passed in is kept, and no factory is asked for it.
    EXPECT_EQ(PacketMapping::GetHandler(3000), handler);
    EXPECT_EQ(PacketMapping::GetWhoHandle(3000), WhoHandle::BOTH);
    EXPECT_EQ(PacketMapping::GetPacketID<Person>(), 3000);
    // With no factory the new message is made from the prototype given to AddPacket.
    auto packet = PacketMapping::GetNewPacket(3000);
    ASSERT_NE(packet, nullptr);
    EXPECT_EQ(packet->GetDescriptor(), Person::descriptor());
    EXPECT_TRUE(log().Messages(Platform::LogType::Error).empty());
}

// Together with the table this accounts for the whole schema: 93 + 31 gives 124 top-level
// messages. A new record changes the figure at the end of this test.
TEST_F(MessageTableTest, RecordsAndSamplesAreOutsideTheTable) {
    // 93 registered classes and 31 records or samples make up the schema.
    int unregistered = 0;
    for (const auto* file : ProtocolFiles()) {
        // Visits top-level messages; types nested inside them are not counted.
        for (int i = 0; i < file->message_type_count(); ++i) {
            if (PacketMapping::GetPacketID(file->message_type(i)) == -1) {
                ++unregistered;
                const std::string& name = file->message_type(i)->name();
                // rfind with position 0 can match just at the start, so this tests the prefix. A
                // message named C2S or S2C that has no row in the table fails here, with its name
                // in the output.
                EXPECT_TRUE(name.rfind("C2S", 0) != 0 && name.rfind("S2C", 0) != 0) << name;
            }
        }
    }
    EXPECT_EQ(unregistered, 31);
}

}  // namespace
