/*
 * Checks the AES-CBC codec against known cipher texts and checks how its key settings are read and
 * refused. Plain bytes go through Encode and back through Decode at chosen offsets, so returned
 * lengths, buffer limits and untouched bytes are all tested. A call with nothing to do gives 0 and
 * a failed call gives -1, while a bad key, vector or settings file throws. Several tests also read
 * the log or the exception text, because the level of a message and what it leaves out are part of
 * the contract.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "network/codec/AesKeySettings.h"
#include "network/codec/NetEncoderAES.h"
#include "platform/Exception.h"
#include "testsupport/EngineTest.h"

using VantorEngine::Network::AesKeySettings;
using VantorEngine::Network::NetEncoderAES;

namespace {

// The three keys cover the AES sizes of 16, 24 and 32 bytes, and each longer key begins with the
// shorter one, so a codec that cut a key down would give the wrong cipher text.
const std::string kKey16 = "0123456789abcdef";
const std::string kKey24 = "0123456789abcdefGHIJKLMN";
const std::string kKey32 = "0123456789abcdefGHIJKLMNopqrstuv";
const std::string kIV = "FedcbA9876543210";

std::vector<uint8_t> ToBytes(const std::string& s) { return {s.begin(), s.end()}; }

// Writes the high four bits of each byte first, so 0x58 becomes "58", the lower-case form used by
// the expected cipher texts.
std::string Hex(const uint8_t* p, int n) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += digits[p[i] >> 4];
        out += digits[p[i] & 15];
    }
    return out;
}

class CodecTest : public TestSupport::EngineTest {};

}  // namespace

// Cipher texts made with `printf %s "$P" | openssl enc -aes-<bits>-cbc -K <hex key> -iv <hex iv>`.
TEST_F(CodecTest, CipherTextsMatchTheOpensslCommandForEveryKeySize) {
    struct Vector {
        // Points at one of the key constants above, which outlive the table.
        const std::string* key;
        std::string plain;
        std::string cipher;
    };
    // These 41 bytes pad to 48, so the chaining runs over three blocks.
    const std::string longText = "The frame body is longer than two blocks.";
    // Padding adds 1 to 16 bytes. The 5 bytes of "hello" give one block, while a text of exactly
    // 16 bytes gets a whole extra block and gives 32.
    const std::vector<Vector> vectors = {
        {&kKey16, "hello", "584436c685f6deb219e69f4c63533116"},
        {&kKey24, "hello", "58ef50d7c39f1e4e60fede87ca4f2fb0"},
        {&kKey32, "hello", "40d00355ba65f0d2cff6bc00d76d3929"},
        {&kKey16, "exactly16bytes!!", "3272b8db38f656895e1953e8e4382c9754b4287d1de6227498428eec7f313653"},
        {&kKey24, "exactly16bytes!!", "a19019945eec8226104765f262021f4a7a98131d01327e17016d0c666199ab9d"},
        {&kKey32, "exactly16bytes!!", "472a18952feddee540745f938833ae4269c0ad683c25e7665b309ac696ba48d8"},
        {&kKey16, longText,
         "9c046e96543582a82f979f8a3cbca500e8c96c6b1b9a6111501093c9443022822942710451ffb4fb591301d21b26adcb"},
        {&kKey24, longText,
         "8e75d680dcc9a2a4114ae37645a42ea6043b7dccd44c5c5ca315674eb43565f388f1d8e6ccb9253a9744c0f427b09cae"},
        {&kKey32, longText,
         "5cf034b8df8684d0349f20b9a1963bb6c137aaf7125f876d6248d25ce1a6cf098c35275d50fa8a349f151c021d033086"},
    };
    for (const auto& v : vectors) {
        SCOPED_TRACE(std::to_string(v.key->size()) + " byte key, \"" + v.plain + "\"");
        NetEncoderAES aes(*v.key, kIV);
        // KeySize is in bits: a 16 byte key gives 128.
        EXPECT_EQ(aes.KeySize(), static_cast<int>(v.key->size()) * 8);
        auto plain = ToBytes(v.plain);
        // The 0xEE filling makes a stray write in front of the output offset visible.
        std::vector<uint8_t> out(200, 0xEE);
        // Twice: each body is an independent message from the same vector.
        for (int round = 0; round < 2; ++round) {
            int n = aes.Encode(plain, 0, static_cast<int>(plain.size()), out, 3);
            ASSERT_EQ(n, static_cast<int>(v.cipher.size() / 2));
            // The second round must give the same bytes as the first. Chaining that carried over
            // from the previous call would change them.
            EXPECT_EQ(Hex(out.data() + 3, n), v.cipher);
        }
        EXPECT_EQ(out[2], 0xEE);  // nothing written before the offset

        std::vector<uint8_t> back(100, 0);
        // Input and output offsets differ here, so mixing them up would show. The result is the
        // plain length with the padding removed.
        int m = aes.Decode(out, 3, static_cast<int>(v.cipher.size() / 2), back, 1);
        ASSERT_EQ(m, static_cast<int>(plain.size()));
        EXPECT_EQ(std::string(back.begin() + 1, back.begin() + 1 + m), v.plain);
    }
}

TEST_F(CodecTest, EncodeOfARangeInsideALargerBufferUsesOnlyThatRange) {
    NetEncoderAES aes(kKey32, kIV);
    auto text = ToBytes("xxhelloyy");
    std::vector<uint8_t> out(16);
    // Offset 2 and length 5 select "hello" out of the nine bytes, so the result equals the 32 byte
    // key entry for that word in the table above.
    ASSERT_EQ(aes.Encode(text, 2, 5, out, 0), 16);
    EXPECT_EQ(Hex(out.data(), 16), "40d00355ba65f0d2cff6bc00d76d3929");
}

TEST_F(CodecTest, MissingOrEmptyBuffersAndShortOutputs) {
    NetEncoderAES aes(kKey16, kIV);
    auto plain = ToBytes("hello");
    std::vector<uint8_t> out(32);
    std::span<const uint8_t> noInput;
    std::span<uint8_t> noOutput;
    // Both directions share one set of argument rules, so the same calls are made on each.
    for (bool decode : {false, true}) {
        SCOPED_TRACE(decode ? "Decode" : "Encode");
        auto call = [&](std::span<const uint8_t> in, int off, int len, std::span<uint8_t> o, int oo) {
            return decode ? aes.Decode(in, off, len, o, oo) : aes.Encode(in, off, len, o, oo);
        };
        // Missing input or a length of zero or less means there is nothing to do and gives 0. A
        // missing output or a negative output offset is a failure and gives -1.
        EXPECT_EQ(call(noInput, 0, 5, out, 0), 0);
        EXPECT_EQ(call(plain, 0, 0, out, 0), 0);
        EXPECT_EQ(call(plain, 0, -1, out, 0), 0);
        EXPECT_EQ(call(plain, 0, 5, noOutput, 0), -1);
        EXPECT_EQ(call(plain, 0, 5, out, -1), -1);
    }
    // The 16-byte cipher text does not fit after offset 17 of a 32-byte buffer.
    EXPECT_EQ(aes.Encode(plain, 0, 5, out, 17), -1);
    // Offset 16 plus 16 cipher bytes fills the 32 byte buffer exactly, which is the last offset
    // that fits.
    ASSERT_EQ(aes.Encode(plain, 0, 5, out, 16), 16);
    std::vector<uint8_t> back(8);
    EXPECT_EQ(aes.Decode(out, 16, 16, back, 4), -1);  // 5 plain bytes after offset 4 of 8
    // Only the plain bytes have to fit, not the padded block: 3 + 5 fills the 8 bytes, although
    // the block decrypted is 16 long.
    EXPECT_EQ(aes.Decode(out, 16, 16, back, 3), 5);
}

TEST_F(CodecTest, CipherFailuresAreLoggedAtInformationLevel) {
    NetEncoderAES writer(kKey32, kIV);
    // This key is also 32 bytes long, so the constructor accepts it and the mismatch first shows
    // when a message is decoded.
    NetEncoderAES reader("ZYXWVUTSRQPONMLKJIHGFEDCBA987654", kIV);
    auto plain = ToBytes("a message that the reader cannot open");
    std::vector<uint8_t> cipher(64);
    int n = writer.Encode(plain, 0, static_cast<int>(plain.size()), cipher, 0);
    // The 37 plain bytes pad to 48.
    ASSERT_EQ(n, 48);
    std::vector<uint8_t> out(64);
    // CBC carries no check of its own, so a wrong key is noticed through the malformed padding of
    // the last block. The inputs are fixed, which makes the outcome the same on each run.
    EXPECT_EQ(reader.Decode(cipher, 0, n, out, 0), -1);
    EXPECT_EQ(writer.Decode(cipher, 0, 20, out, 0), -1);  // not a whole number of blocks
    EXPECT_EQ(writer.Decode(cipher, 40, 16, out, 0), -1);  // range beyond the input
    // Offset 30 plus 16 is 46, past the 37 bytes of input.
    EXPECT_EQ(writer.Encode(plain, 30, 16, out, 0), -1);

    auto info = log().Messages(Platform::LogType::Log);
    int decodeFails = 0, encodeFails = 0;
    for (const auto& m : info) {
        if (m.find("Network: decode fail, ") != std::string::npos) ++decodeFails;
        if (m.find("Network: encode fail, ") != std::string::npos) ++encodeFails;
    }
    // Each refused call above left exactly one line, at the information level, and none at the
    // error level.
    EXPECT_EQ(decodeFails, 3);
    EXPECT_EQ(encodeFails, 1);
    EXPECT_EQ(log().Count(Platform::LogType::Error), 0u);
    // The codec still works after a failure left the cipher mid-way.
    int m = writer.Decode(cipher, 0, n, out, 0);
    ASSERT_EQ(m, static_cast<int>(plain.size()));
    EXPECT_EQ(std::string(out.begin(), out.begin() + m), std::string(plain.begin(), plain.end()));
}

TEST_F(CodecTest, KeysAndVectorsOfTheWrongLengthAreRefusedWithoutShowingThem) {
    struct Case {
        std::string key;
        std::string iv;
        std::string expected;
    };
    const std::string key20 = "abcdefghij0123456789";
    const std::string iv15 = "abcdefghij01234";
    // Each case has one bad length, and the expected text names that length, so it also shows
    // which of the two values was refused.
    for (const Case& c : {Case{key20, kIV, "got 20 bytes"}, Case{kKey32, iv15, "got 15 bytes"},
                          Case{"", kIV, "got 0 bytes"}, Case{kKey16, kIV + "x", "got 17 bytes"}}) {
        SCOPED_TRACE(c.expected);
        try {
            NetEncoderAES aes(c.key, c.iv);
            ADD_FAILURE() << "accepted";
        } catch (const Platform::ArgumentException& e) {
            std::string message = e.Message();
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
            // An empty string is found at position 0 of any text, so this check would fail for the
            // case with no key.
            if (!c.key.empty()) {
                EXPECT_EQ(message.find(c.key), std::string::npos);
            }
            EXPECT_EQ(message.find(c.iv), std::string::npos);
        }
    }
    // Fourteen ASCII characters and one two-byte UTF-8 character make 16 bytes. The key is refused
    // all the same, so a fitting byte count is not enough.
    EXPECT_THROW(NetEncoderAES("0123456789abcd\xC3\xA9", kIV), Platform::ArgumentException);
}

TEST_F(CodecTest, SettingsFileGivesKeyAndVector) {
    TestSupport::TempDir dir;
    const std::string path = dir.path() + "/codec.json";
    {
        // The inner scope closes the stream, which puts the text on disk before Load reads it.
        std::ofstream f(path);
        f << R"({"defaultKey": ")" << kKey32 << R"(", "defaultIV": ")" << kIV << R"("})";
    }
    AesKeySettings settings = AesKeySettings::Load(path);
    EXPECT_EQ(settings.key, kKey32);
    EXPECT_EQ(settings.iv, kIV);
    NetEncoderAES aes(settings.key, settings.iv);
    EXPECT_EQ(aes.KeySize(), 256);
}

TEST_F(CodecTest, UnusableSettingsAreRefusedWithTheFileNamedAndTheValuesHidden) {
    // Too long for a vector and no valid key size, so it serves as the bad value for both
    // settings.
    const std::string secret = "abcdefghij0123456789";  // 20 characters
    struct Case {
        std::string json;
        std::string expected;
    };
    // The third case has a usable key and vector and is well-formed JSON, so its 300 nested arrays
    // are the one reason to refuse it.
    const std::vector<Case> cases = {
        {"not json", "not a JSON object"},
        {"[1, 2]", "not a JSON object"},
        {R"({"defaultKey": ")" + kKey16 + R"(", "defaultIV": ")" + kIV + R"(", "more": )" + std::string(300, '[') +
             std::string(300, ']') + "}",
         "not a JSON object"},
        {R"({"defaultIV": ")" + kIV + R"("})", "\"defaultKey\" is missing"},
        {R"({"defaultKey": 5, "defaultIV": ")" + kIV + R"("})", "\"defaultKey\" is missing or not a string"},
        {R"({"defaultKey": ")" + secret + R"(", "defaultIV": ")" + kIV + R"("})", "has 20 characters"},
        {R"({"defaultKey": ")" + kKey16 + R"(", "defaultIV": ")" + secret + R"("})", "\"defaultIV\" has 20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            // The second argument is the name that has to appear at the front of the error
            // message.
            AesKeySettings::Parse(c.json, "net.json");
            ADD_FAILURE() << "accepted";
        } catch (const Platform::FormatException& e) {
            EXPECT_NE(e.Message().find("net.json: "), std::string::npos) << e.Message();
            EXPECT_NE(e.Message().find(c.expected), std::string::npos) << e.Message();
            EXPECT_EQ(e.Message().find(secret), std::string::npos);
        }
    }
    // A file that is absent gives a different exception from one whose content is unusable.
    EXPECT_THROW(AesKeySettings::Load(root() + "/no-such-file.json"), Platform::FileNotFoundException);
}
