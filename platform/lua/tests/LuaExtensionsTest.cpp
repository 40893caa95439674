/*
 * Runs scripts that use the pb, struct and lpeg modules in a live interpreter and checks the
 * results from C++. The fixture opens the three modules on a fresh LuaState for each test, so a
 * global set by one chunk can be read later in the same test but not in another. Protobuf data
 * crosses both ways: scripts leave encoded bytes in globals for the compiled message class to
 * parse, and C++ puts serialized messages into globals for scripts to decode.
 */
#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>

#include "lua_test.pb.h"
#include "platform/lua/LuaExtensions.h"
#include "platform/lua/LuaState.h"

using namespace Platform::Lua;

namespace {

class ExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        state.OpenLibrary("pb", OpenPb);
        state.OpenLibrary("struct", OpenStruct);
        state.OpenLibrary("lpeg", OpenLpeg);
    }
    LuaState state;
};

TEST_F(ExtensionsTest, PbRoundTripsNestedRepeatedAnd64BitFields) {
    // The results have to be globals, because C++ reads them by name after the chunk has ended. A
    // script integer of -1 goes into the unsigned field as its bit pattern and must come back as
    // UINT64_MAX.
    state.DoString(R"(
        local pb = require "pb"
        bytes = pb.encode("luatest.Sample", {
            id = math.maxinteger, big = -1, name = "n", blob = "a\0b",
            pos = { x = 1, y = -2 }, path = { { x = 3 }, { y = 4 } },
            scores = { 7, 8, 9 }, alive = true, ratio = 0.25, speed = 1.5, color = "GREEN",
            tags = { "p", "q" }, delta = math.mininteger, stamp = 1 << 62, helper = "ignored",
        })
        back = pb.decode("luatest.Sample", bytes)
    )");
    // The bytes are real wire format: the compiled class reads them.
    luatest::Sample s;
    ASSERT_TRUE(s.ParseFromString(state.Get<ByteString>("bytes").bytes));
    EXPECT_EQ(s.id(), INT64_MAX);
    EXPECT_EQ(s.big(), UINT64_MAX);
    // The explicit length 3 keeps the zero byte; a string built from the literal alone would end
    // after "a".
    EXPECT_EQ(s.blob(), std::string("a\0b", 3));
    EXPECT_EQ(s.pos().y(), -2);
    ASSERT_EQ(s.path_size(), 2);
    EXPECT_EQ(s.path(1).y(), 4);
    EXPECT_EQ(s.color(), luatest::GREEN);
    EXPECT_EQ(s.delta(), INT64_MIN);
    // INT64_MAX has no exact double, so a detour through a Lua float on the way in or out would
    // change the value and fail here.
    EXPECT_EQ(state.Get<std::int64_t>("back.id"), INT64_MAX);
    EXPECT_EQ(state.Get<std::uint64_t>("back.big"), UINT64_MAX);
    EXPECT_EQ(state.Get<std::int64_t>("back.delta"), INT64_MIN);
    EXPECT_EQ(state.Get<std::int64_t>("back.stamp"), std::int64_t{1} << 62);
    EXPECT_EQ(state.Get<int>("back.pos.y"), -2);
    // Two path points plus three scores times ten gives 2 + 30 = 32, so one number checks both
    // lengths.
    EXPECT_EQ(state.DoString<int>("return #back.path + #back.scores * 10"), 32);
    EXPECT_EQ(state.DoString<int>("return back.path[2].y"), 4);
    EXPECT_EQ(state.Get<std::string>("back.blob"), std::string("a\0b", 3));
    // An enum may be given by name when encoding, but decoding yields its number: "GREEN" went in
    // and 1 comes out.
    EXPECT_EQ(state.Get<int>("back.color"), 1);
    EXPECT_FLOAT_EQ(state.Get<float>("back.speed"), 1.5f);
    EXPECT_TRUE(state.DoString<bool>("return back.helper == nil and back.alive == true"));
}

TEST_F(ExtensionsTest, PbDropsUnknownFieldsAndAbsentOptionals) {
    luatest::Sample s;
    s.set_id(5);
    // Field 99 travels in the serialized bytes as an unknown field. The trip through a script
    // table must lose it, which the count of 0 below shows.
    s.mutable_unknown_fields()->AddVarint(99, 1234);
    state.Set("raw", ByteString{s.SerializeAsString()});
    state.DoString("local pb = require 'pb' t = pb.decode('luatest.Sample', raw) again = pb.encode('luatest.Sample', t)");
    luatest::Sample back;
    ASSERT_TRUE(back.ParseFromString(state.Get<ByteString>("again").bytes));
    EXPECT_EQ(back.id(), 5);
    EXPECT_EQ(back.unknown_fields().field_count(), 0);
    // An absent string reads as nil, while an empty repeated field still decodes to a table, so a
    // script can take its length without a nil check.
    EXPECT_TRUE(state.DoString<bool>("return t.name == nil and #t.scores == 0"));
}

TEST_F(ExtensionsTest, PbMapFieldsTakeNumberKeysForTextKeys) {
    state.DoString(R"(
        local pb = require "pb"
        bytes = pb.encode("luatest.Sample", { counts = { [1] = 5, [2] = 6, b = 7 } })
        back = pb.decode("luatest.Sample", bytes)
    )");
    luatest::Sample s;
    ASSERT_TRUE(s.ParseFromString(state.Get<ByteString>("bytes").bytes));
    ASSERT_EQ(s.counts_size(), 3);
    EXPECT_EQ(s.counts().at("1"), 5);
    EXPECT_EQ(s.counts().at("2"), 6);
    EXPECT_EQ(s.counts().at("b"), 7);
    // Entries written with the integer keys 1 and 2 are read back under the text keys '1' and '2':
    // 5 + 6 + 7 = 18.
    EXPECT_EQ(state.DoString<int>("return back.counts['1'] + back.counts['2'] + back.counts.b"), 18);
}

TEST_F(ExtensionsTest, PbBadInputIsAClearScriptError) {
    struct Case {
        const char* chunk;
        const char* expected;
    };
    // The doubled backslashes hand \255 to Lua, which makes the byte itself. Three such bytes all
    // have the continuation bit set, so the first varint never ends and parsing fails.
    const Case cases[] = {
        {"pb.encode('luatest.Nope', {})", "pb.encode: unknown message type 'luatest.Nope'"},
        {"pb.decode('luatest.Nope', '')", "pb.decode: unknown message type 'luatest.Nope'"},
        {"pb.decode('luatest.Sample', '\\255\\255\\255')", "pb.decode: bytes are not a valid luatest.Sample"},
        {"pb.encode('luatest.Sample', { id = 'x' })", "field 'luatest.Sample.id' expects an integer"},
        {"pb.encode('luatest.Point', { x = 1 << 40 })", "value out of range for field 'luatest.Point.x'"},
        {"pb.encode('luatest.Sample', { color = 'BLUE' })", "no such value of enum luatest.Color"},
        {"pb.encode('luatest.Sample', { pos = 3 })", "field 'luatest.Sample.pos' expects a table"},
        {"pb.encode('luatest.Sample', { scores = 3 })", "repeated field 'luatest.Sample.scores' expects a table"},
    };
    for (const auto& c : cases) {
        std::string chunk = std::string("local pb = require 'pb' ") + c.chunk;
        try {
            state.DoString(chunk);
            // Reached only if the chunk did not throw. The failure is recorded without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << c.chunk;
        } catch (const LuaException& e) {
            EXPECT_NE(e.LuaMessage().find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST_F(ExtensionsTest, StructPacksAndUnpacks) {
    state.DoString(R"(
        local struct = require "struct"
        s = struct.pack("<i4 h z", 0x01020304, -2, "ab")
        a, b, c, nextPos = struct.unpack("<i4 h z", s)
        size = struct.size("<i4 h")
        first = struct.unpack("<h", s, 5)
    )");
    // Little-endian layout: 04 03 02 01 for the i4, fe ff for -2, then "ab" and its terminator, 9
    // bytes in all. The literal is split after \xff because a hex escape would otherwise swallow
    // the a and b as further digits.
    EXPECT_EQ(state.Get<ByteString>("s").bytes, std::string("\x04\x03\x02\x01\xfe\xff" "ab\0", 9));
    EXPECT_EQ(state.Get<int>("a"), 0x01020304);
    EXPECT_EQ(state.Get<int>("b"), -2);
    EXPECT_EQ(state.Get<std::string>("c"), "ab");
    // Positions count from 1, so after 9 bytes the next one is 10. In the same way the unpack at
    // position 5 skips the four bytes of the i4 and reads the h.
    EXPECT_EQ(state.Get<int>("nextPos"), 10);
    EXPECT_EQ(state.Get<int>("size"), 6);
    EXPECT_EQ(state.Get<int>("first"), -2);
    EXPECT_THROW(state.DoString("require('struct').unpack('<i4', 'ab')"), LuaException);
}

TEST_F(ExtensionsTest, LpegMatchesASmallGrammar) {
    // The trailing -1 matches only at the end of the input. For "10,,3" the list stops after 10
    // because no digit follows the comma, the rest is left over, and the match gives nil.
    state.DoString(R"(
        local lpeg = require "lpeg"
        local digit = lpeg.R("09")
        local number = lpeg.C(digit^1) / tonumber
        local list = lpeg.Ct(number * ("," * number)^0) * -1
        local r = list:match("10,20,30")
        sum = r[1] + r[2] + r[3]
        bad = list:match("10,,3")
    )");
    EXPECT_EQ(state.Get<int>("sum"), 60);
    EXPECT_TRUE(state.DoString<bool>("return bad == nil"));
}

}  // namespace
