// Wire form of the message classes: golden bytes, presence, repeated forms, unknown fields.
#include <gtest/gtest.h>
#include <google/protobuf/message.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "network/messages/MessageCodec.h"
#include "platform/Exception.h"
#include "protocol/battle.pb.h"
#include "protocol/connection.pb.h"
#include "protocol/items.pb.h"
#include "protocol/mail_achievement_vendor.pb.h"
#include "protocol/role.pb.h"
#include "protocol/stage.pb.h"
#include "protocol/values.pb.h"

namespace {

using namespace VantorEngine::Network;

// Two digits a byte with a space between, the form the golden strings use. The loop variable is
// unsigned because a negative char would give an index outside the digit table.
std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// The reverse of Hex. The loop header has no increment: a space advances by one, a byte by two, so
// digits must come in pairs.
std::string Bytes(const std::string& hex) {
    std::string out;
    for (size_t i = 0; i < hex.size();) {
        if (hex[i] == ' ') {
            ++i;
            continue;
        }
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        i += 2;
    }
    return out;
}

// A failed parse is recorded with the hex text, and the message is still returned, so the calling
// test runs on.
template <class T>
T Decode(const std::string& hex) {
    T message;
    const std::string body = Bytes(hex);
    EXPECT_TRUE(TryParseMessage(message, body.data(), body.size())) << hex;
    return message;
}

// The builder returns the base class, which lets messages of different classes share one table.
struct GoldenCase {
    const char* what;
    std::function<std::unique_ptr<google::protobuf::Message>()> build;
    const char* hex;
};

// T is named by the caller, so a lambda with an auto parameter can be passed as the fill function.
template <class T>
std::unique_ptr<google::protobuf::Message> Make(std::function<void(T&)> fill) {
    auto m = std::make_unique<T>();
    fill(*m);
    return m;
}

// In the bytes below a key is the field number times 8 plus the wire type: 08 is field 1 as a
// varint, 0a is field 1 with a length. A negative int32 is widened to 64 bits first, so -1 takes
// nine ff bytes and a final 01.
TEST(ProtoWireTest, EncodesToTheGoldenBytes) {
    const std::vector<GoldenCase> cases = {
        {"negative int32 takes a ten-byte varint",
         [] { return Make<S2CLoginGameRespMessage>([](auto& m) { m.set_roleid(-1); }); },
         "08 ff ff ff ff ff ff ff ff ff 01"},
        {"int32 set to 0 is written",
         [] { return Make<S2CLoginGameRespMessage>([](auto& m) { m.set_roleid(0); }); }, "08 00"},
        {"int32 never set is not written",
         [] { return Make<S2CLoginGameRespMessage>([](auto&) {}); }, ""},
        {"empty string is written with zero length",
         [] { return Make<C2SCreateRoleMessage>([](auto& m) { m.set_nickname(""); }); }, "0a 00"},
        {"string never set is not written", [] { return Make<C2SCreateRoleMessage>([](auto&) {}); },
         ""},
        {"fields go out in ascending number whatever the order of setting",
         [] {
             // Set in the order 4, 3, 2, 1 and written as 08 (result), 12 (key), 1a (iv), 20
             // (time).
             return Make<S2CCodecKeyMessage>([](auto& m) {
                 m.set_time(1);
                 m.set_iv("v");
                 m.set_key("k");
                 m.set_result(true);
             });
         },
         "08 01 12 01 6b 1a 01 76 20 01"},
        {"repeated int32 are written one key per element, not packed",
         [] {
             // 300 takes two bytes: its low seven bits, 2c, with the continuation bit give ac, and
             // the remaining 2 gives 02.
             return Make<S2CUpdatePrivilegeMessage>([](auto& m) {
                 m.add_removeprivileges(1);
                 m.add_removeprivileges(300);
                 m.add_addprivileges(-1);
             });
         },
         "08 01 08 ac 02 10 ff ff ff ff ff ff ff ff ff 01"},
        {"three records are three entries with the same key, in list order",
         [] {
             // Each record is 0a 01 followed by its letter, three bytes, so each entry starts with
             // 0a 03.
             return Make<S2CRoleGoodsListMessage>([](auto& m) {
                 for (const char* id : {"a", "b", "c"}) m.add_list()->set_id(id);
             });
         },
         "0a 03 0a 01 61 0a 03 0a 01 62 0a 03 0a 01 63"},
        {"feature ids are embedded IntMsg records; one without val is an empty entry",
         [] {
             // The second record has no content but must still appear as 0a 00; dropping it would
             // shorten the list for the receiver.
             return Make<S2COpenFeatureListMessage>([](auto& m) {
                 m.add_ids()->set_val(5);
                 m.add_ids();
             });
         },
         "0a 02 08 05 0a 00"},
        {"float is fixed 32-bit little-endian; -1 and 0 are both written",
         [] {
             // Fixed 32-bit fields use wire type 5, so fields 2 and 3 have the keys 15 and 1d.
             // -1.0 is bf800000, sent lowest byte first.
             return Make<RoleBattleBuffData>([](auto& m) {
                 m.set_bufftime(-1.0f);
                 m.set_buffcurrtime(0.0f);
             });
         },
         "15 00 00 80 bf 1d 00 00 00 00"},
        {"int64 is a plain varint",
         [] { return Make<C2SNoticeBattleResultMessage>([](auto& m) { m.set_hurtedhp(5000000000LL); }); },
         "30 80 e4 97 d0 12"},
        {"the two drop lists keep their own field numbers",
         [] {
             // Keys 1a and 3a are fields 3 and 7. The inner 10 is the item id as field 2, the same
             // in both lists.
             return Make<S2CRoomBattleAwardMessage>([](auto& m) {
                 m.add_dropitems()->set_itemid(1);
                 m.add_blackboxdropitems()->set_itemid(2);
             });
         },
         "1a 02 10 01 3a 02 10 02"},
        {"an empty login parameter list carries only pfkey",
         [] { return Make<C2SLoginGameMessage>([](auto& m) { m.set_pfkey("pf"); }); },
         "0a 02 70 66"},
        {"an empty list and a null array write nothing",
         [] { return Make<AchievementScheduleInfo>([](auto& m) { m.set_count(1); }); }, "10 01"},
    };
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto message = c.build();
        EXPECT_EQ(Hex(SerializeMessage(*message)), c.hex);
        // The buffer starts with a byte of its own, which shows that AppendMessage adds at the end
        // and leaves earlier content alone.
        std::vector<uint8_t> appended = {0xee};
        AppendMessage(*message, appended);
        EXPECT_EQ(Hex(std::string(appended.begin() + 1, appended.end())), c.hex);
        EXPECT_EQ(appended.front(), 0xee);
        // What was written reads back to an equal message.
        std::unique_ptr<google::protobuf::Message> back(message->New());
        // Parses the golden bytes, not the output just produced, so reading is checked
        // independently of writing.
        const std::string body = Bytes(c.hex);
        ASSERT_TRUE(TryParseMessage(*back, body.data(), body.size()));
        EXPECT_EQ(back->SerializeAsString(), body);
    }
}

TEST(ProtoWireTest, PresenceSurvivesDecoding) {
    // Both read as 0, so has_roleid is the one way to tell a role id sent as 0 from one that was
    // not sent.
    auto zero = Decode<S2CLoginGameRespMessage>("08 00");
    auto unset = Decode<S2CLoginGameRespMessage>("");
    EXPECT_TRUE(zero.has_roleid());
    EXPECT_FALSE(unset.has_roleid());
    EXPECT_EQ(zero.roleid(), 0);
    EXPECT_EQ(unset.roleid(), 0);

    // Ten bytes on the wire, cut back to 32 bits on reading, give -1 again.
    auto minusOne = Decode<S2CLoginGameRespMessage>("08 ff ff ff ff ff ff ff ff ff 01");
    EXPECT_EQ(minusOne.roleid(), -1);

    auto empty = Decode<C2SCreateRoleMessage>("0a 00");
    auto absent = Decode<C2SCreateRoleMessage>("");
    EXPECT_TRUE(empty.has_nickname());
    EXPECT_FALSE(absent.has_nickname());
    EXPECT_EQ(empty.nickname(), "");
    EXPECT_EQ(absent.nickname(), "");

    // Absent fields read as zero, false and empty text.
    auto key = Decode<S2CCodecKeyMessage>("20 7b");
    EXPECT_EQ(key.key(), "");
    EXPECT_EQ(key.iv(), "");
    EXPECT_FALSE(key.result());
    EXPECT_EQ(key.time(), 123);
    auto created = Decode<S2CCreateRoleRespMessage>("18 09");
    EXPECT_FALSE(created.has_state());
    EXPECT_EQ(created.state(), 0);
    EXPECT_EQ(created.roleid(), 9);

    // A later occurrence of a scalar replaces the earlier one; a record's merges into it.
    EXPECT_EQ(Decode<S2CLoginGameRespMessage>("08 01 08 02").roleid(), 2);
    // The item record comes twice: 10 01 sets the item id in the first, 28 02 the count in the
    // second. After merging both values are present; a replacement would have lost the id.
    auto goods = Decode<S2CUpdateRoleGoodsMessage>("0a 02 10 01 0a 02 28 02");
    EXPECT_EQ(goods.item().itemid(), 1);
    EXPECT_EQ(goods.item().count(), 2);
}

TEST(ProtoWireTest, EmptyMessagesAreZeroBytesBothWays) {
    // The shared default instances serve as prototypes only; the loop parses into new objects made
    // from them.
    const std::vector<const google::protobuf::Message*> empties = {
        &C2SCodecKeyMessage::default_instance(),         &C2SHeartBeatsMessage::default_instance(),
        &C2SLogoutGameMessage::default_instance(),       &S2CEnterGameSuccessMessage::default_instance(),
        &C2SNoticeNewGameMessage::default_instance(),    &C2SNoticePassAllStageMessage::default_instance(),
        &C2SGetRoleMailListMessage::default_instance(),  &VoidMsg::default_instance(),
    };
    for (const auto* prototype : empties) {
        SCOPED_TRACE(prototype->GetTypeName());
        std::unique_ptr<google::protobuf::Message> m(prototype->New());
        EXPECT_EQ(m->GetDescriptor()->field_count(), 0);
        EXPECT_EQ(SerializeMessage(*m), "");
        // A null pointer is accepted together with size 0. With any other size it must be refused,
        // as the test of malformed bodies checks.
        EXPECT_TRUE(TryParseMessage(*m, nullptr, 0));
        // Bytes the class does not know leave it empty after decoding.
        const std::string stray = Bytes("08 01 12 01 78");
        // The stray bytes are field 1 with value 1 and field 2 with the text "x", both well
        // formed, so parsing succeeds and the content is discarded.
        EXPECT_TRUE(TryParseMessage(*m, stray.data(), stray.size()));
        EXPECT_EQ(SerializeMessage(*m), "");
    }
}

TEST(ProtoWireTest, PackedRepeatedInputDecodesLikeUnpacked) {
    auto unpacked = Decode<S2CUpdatePrivilegeMessage>("08 01 08 ac 02 08 ff ff ff ff ff ff ff ff ff 01");
    // Key 0a replaces the three 08 keys, and 0d gives 13 bytes of values: one for 1, two for 300
    // and ten for -1.
    auto packed = Decode<S2CUpdatePrivilegeMessage>("0a 0d 01 ac 02 ff ff ff ff ff ff ff ff ff 01");
    ASSERT_EQ(unpacked.removeprivileges_size(), 3);
    EXPECT_EQ(unpacked.removeprivileges(0), 1);
    EXPECT_EQ(unpacked.removeprivileges(1), 300);
    EXPECT_EQ(unpacked.removeprivileges(2), -1);
    // Packed input is accepted but not reproduced: both messages are written in the unpacked form.
    EXPECT_EQ(SerializeMessage(packed), SerializeMessage(unpacked));
    EXPECT_EQ(packed.addprivileges_size(), 0);

    // 12 08 announces eight bytes, the two floats 1.0 and 2.0. Written again, each gets its own
    // key 15.
    auto floats = Decode<RoleBattleStatusData>("12 08 00 00 80 3f 00 00 00 40");
    ASSERT_EQ(floats.floatdata_size(), 2);
    EXPECT_EQ(floats.floatdata(1), 2.0f);
    EXPECT_EQ(Hex(SerializeMessage(floats)), "15 00 00 80 3f 15 00 00 00 40");
}

TEST(ProtoWireTest, UnknownFieldsAreDroppedAtEveryDepth) {
    // Field 1 is not part of the class; inside the room record, field 20 is not either.
    auto resp = Decode<S2CGMPassStageResp>("08 05 12 06 08 01 a2 01 01 7a");
    // 12 06 opens a room of six bytes: 08 01 sets x, then a2 01 is the two-byte key of field 20
    // (20 * 8 + 2 = 162), with one byte of content.
    ASSERT_EQ(resp.nodes_size(), 1);
    EXPECT_EQ(resp.nodes(0).x(), 1);
    // Protobuf normally keeps unknown proto2 fields and writes them back, so the codec has to
    // discard them, in nested records too.
    EXPECT_TRUE(resp.GetReflection()->GetUnknownFields(resp).empty());
    EXPECT_TRUE(resp.nodes(0).GetReflection()->GetUnknownFields(resp.nodes(0)).empty());
    EXPECT_EQ(Hex(SerializeMessage(resp)), "12 02 08 01");

    // A fixed64 and a length-delimited field of unknown numbers are skipped by wire type.
    auto money = Decode<S2CUpdateMoneyMessage>("61 01 02 03 04 05 06 07 08 08 07 6a 02 00 00 10 03");
    // 61 is field 12 with a fixed eight bytes, 6a is field 13 with a length of two. Skipping a
    // wrong number of bytes would take content for keys and lose diamond or gold.
    EXPECT_EQ(money.diamond(), 7);
    EXPECT_EQ(money.gold(), 3);
    EXPECT_EQ(Hex(SerializeMessage(money)), "08 07 10 03");
}

TEST(ProtoWireTest, MalformedBodiesAreRefusedWithTheClassNamed) {
    const char* broken[] = {
        "08",                 // varint cut short
        "0a 05 61",           // length beyond the end
        "0f 01",              // wire type 7 does not exist
        "00 01",              // field number 0
    };
    for (const char* hex : broken) {
        SCOPED_TRACE(hex);
        S2CUpdateMoneyMessage m;
        // Set beforehand to show that a failed parse does not leave old values in the message.
        m.set_gold(1);
        const std::string body = Bytes(hex);
        EXPECT_FALSE(TryParseMessage(m, body.data(), body.size()));
        EXPECT_FALSE(m.has_gold());
        try {
            ParseMessage(m, body.data(), body.size());
            // Reached only when ParseMessage returns normally; without it a missing exception
            // would pass unnoticed.
            ADD_FAILURE() << "no failure raised";
        } catch (const Platform::FormatException& e) {
            EXPECT_NE(e.Message().find("S2CUpdateMoneyMessage"), std::string::npos) << e.Message();
        }
    }
    S2CUpdateMoneyMessage m;
    // A null pointer with a non-zero size must give false instead of being read.
    EXPECT_FALSE(TryParseMessage(m, nullptr, 3));
}

TEST(ProtoWireTest, NestedRecordsDecodeAbsentAsNullAndEmpty) {
    // Answers without their item record keep their other fields.
    auto pick = Decode<S2CPickupDropItemRespMessage>("0a 01 61 10 01");
    // The body holds the id "a" and result true. The missing item record is no error;
    // has_replaceitem is how a caller sees it.
    EXPECT_FALSE(pick.has_replaceitem());
    EXPECT_TRUE(pick.result());
    EXPECT_EQ(pick.id(), "a");
    auto buy = Decode<S2CBuyNpcGoodsRespMsg>("10 02 18 01");
    EXPECT_FALSE(buy.has_replaceitem());
    EXPECT_EQ(buy.buycount(), 2);

    // An item without extra data, and one whose extra data holds no stats.
    auto plain = Decode<ItemInfo>("10 05");
    EXPECT_FALSE(plain.has_extradata());
    // Field 10 (key 52) holds a two-byte record with just the stats id 3, so the extra data is
    // present while its list is empty.
    auto extra = Decode<ItemInfo>("52 02 08 03");
    ASSERT_TRUE(extra.has_extradata());
    EXPECT_EQ(extra.extradata().randomstatsid(), 3);
    EXPECT_EQ(extra.extradata().randomstatslist_size(), 0);

    auto room = Decode<RoomNode>("08 01 10 02");
    EXPECT_EQ(room.subrooms_size(), 0);
    EXPECT_EQ(Decode<S2CRoleGoodsListMessage>("").list_size(), 0);
}

// The snapshot is filled with values that are easily lost: floats set to 0, a time of -1, an empty
// text in a list, and statuses nested inside a group inside a buff.
TEST(ProtoWireTest, BattleSnapshotRoundTrips) {
    RoleBattleData data;
    auto* buff = data.add_buffdata();
    buff->set_buffid(501);
    buff->set_bufftime(-1.0f);
    buff->set_buffcurrtime(0.0f);
    buff->set_overlapnum(2);
    auto* flag = buff->add_buffstatusdata()->add_statusdata();
    flag->set_statustype(1);
    flag->add_intdata(4);
    flag->set_statustime(3.5f);
    auto* attribute = data.add_statusdata();
    attribute->set_statustype(0);
    attribute->add_intdata(12);
    for (float f : {1.5f, 0.25f, 0.0f}) attribute->add_floatdata(f);
    // An empty text is still an element, so the list must come back with size 1.
    attribute->add_stringdata("");
    data.mutable_attributedata()->set_hpcent(0.75f);
    data.mutable_attributedata()->set_fevercent(0.0f);
    auto* skill = data.add_skilldata();
    skill->set_skillid(9);
    skill->set_skillcdcent(0.5f);
    data.add_passiveskilldata()->set_skillid(10);

    S2CStageUpdateRoleBattleDataMessage message;
    *message.mutable_battledata() = data;
    const std::string body = SerializeMessage(message);

    S2CStageUpdateRoleBattleDataMessage back;
    ASSERT_TRUE(TryParseMessage(back, body.data(), body.size()));
    const RoleBattleData& got = back.battledata();
    ASSERT_EQ(got.buffdata_size(), 1);
    EXPECT_EQ(got.buffdata(0).bufftime(), -1.0f);
    // The value 0 alone would prove nothing, since an absent field reads as 0 too.
    EXPECT_TRUE(got.buffdata(0).has_buffcurrtime());
    const RoleBattleStatusData& gotFlag = got.buffdata(0).buffstatusdata(0).statusdata(0);
    EXPECT_EQ(gotFlag.statustype(), 1);
    EXPECT_EQ(gotFlag.floatdata_size(), 0);
    ASSERT_EQ(gotFlag.intdata_size(), 1);
    EXPECT_EQ(gotFlag.intdata(0), 4);
    ASSERT_EQ(got.statusdata_size(), 1);
    EXPECT_EQ(got.statusdata(0).floatdata_size(), 3);
    ASSERT_EQ(got.statusdata(0).stringdata_size(), 1);
    EXPECT_EQ(got.statusdata(0).stringdata(0), "");
    EXPECT_TRUE(got.attributedata().has_fevercent());
    EXPECT_EQ(got.skilldata(0).skillcdcent(), 0.5f);
    EXPECT_EQ(got.passiveskilldata(0).skillid(), 10);
    // Equal bytes also cover the fields that are not compared one by one above.
    EXPECT_EQ(SerializeMessage(back), body);

    // The status groups of a buff are field 6: there is no field 5.
    RoleBattleBuffData groupOnly;
    groupOnly.add_buffstatusdata();
    // 32 is 6 * 8 + 2, and the empty group has length 0.
    EXPECT_EQ(Hex(SerializeMessage(groupOnly)), "32 00");

    // A snapshot with only the attribute record is not an empty body.
    C2SStageSaveRoleBattleDataMessage bare;
    bare.mutable_battledata()->mutable_attributedata()->set_hpcent(1.0f);
    bare.mutable_battledata()->mutable_attributedata()->set_fevercent(0.0f);
    // 0a 0c wraps 12 bytes of battle data, and 1a 0a inside it the 10 bytes of the attribute
    // record: 0d with the four bytes of 1.0, then 15 with four zero bytes for the fever value that
    // was set to 0.
    EXPECT_EQ(Hex(SerializeMessage(bare)), "0a 0c 1a 0a 0d 00 00 80 3f 15 00 00 00 00");
}

TEST(ProtoWireTest, SampleRecordsKeepTheirDeclaredDefaults) {
    Person person;
    // The declared default is returned by the getter but does not count as set.
    EXPECT_FALSE(person.has_age());
    EXPECT_EQ(person.age(), 18);
    EXPECT_EQ(person.email(), "nobody@example.com");
    person.set_id(1);
    person.set_name("n");
    // Just id (field 2) and name (field 3) are written. Defaults stay off the wire, so a reader
    // supplies them from its own schema.
    EXPECT_EQ(Hex(SerializeMessage(person)), "10 01 1a 01 6e");

    // A test record without its required id still decodes: the codec checks well-formedness,
    // not completeness.
    auto test = Decode<TestMessage>("2a 03 12 01 78 20 07");
    // 2a 03 holds a record with just the name "x". Protobuf's ordinary parse call fails when a
    // required field is missing, so the codec has to use the partial form.
    EXPECT_FALSE(test.tt1().has_id());
    EXPECT_EQ(test.tt1().name(), "x");
    ASSERT_EQ(test.mylist_size(), 1);
    EXPECT_EQ(test.mylist(0), 7);
}

}  // namespace
