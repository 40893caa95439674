// Runs the XML fuzz target's body over mutated documents, so every test run (and the sanitizer
// build) exercises the readers' handling of broken input even without libFuzzer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/EngineConsole.h"
#include "staticdata/StaticDataSummary.h"
#include "staticdata/fixtures/XmlFuzzBody.h"
#include "staticdata/fixtures/XmlWriterFuzzBody.h"
#include "staticdata/xml/XmlSerializerUtility.h"

namespace {

using namespace StaticData;

// Appends the raw bytes of each directory entry to the vector and leaves what is already there, so
// seeds of two folders can be gathered in one list. Binary mode keeps line endings as they are on
// disk. The order is the directory iterator's, which the standard leaves unspecified.
void ReadFolder(const std::string& folder, std::vector<std::string>& into) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        into.push_back(text.str());
    }
}

std::vector<std::string> Seeds() {
    std::vector<std::string> seeds;
    ReadFolder(VANTOR_XML_FUZZ_SEEDS, seeds);
    EXPECT_GE(seeds.size(), 3u);
    // Every class as the writer writes a new record of it, read back as that class.
    const auto registry = StaticDataSummary::Registry();
    // Class i gets its byte from (i % 128) << 1, so class 5 gives 10, class 127 gives 254, and
    // class 130 gives 4, the same as class 2. The lowest bit stays 0.
    for (size_t i = 0; i < registry.size(); ++i) {
        pugi::xml_document doc;
        pugi::xml_node root = XmlSerializerUtility::CreateElement(doc, doc, "root");
        auto record = StaticDataSummary::Create(registry[i]);
        StaticDataSummary::Write(doc, root, record.get(), "");
        // The first byte names the class for classes 0 to 127; the rest are reached by their Type.
        seeds.push_back(std::string(1, static_cast<char>((i % 128) << 1)) + SaveXmlDocument(doc));
    }
    return seeds;
}

// Works on its own copy and draws each choice from the caller's generator, so a fixed seed over
// the same list of documents gives the same inputs again.
std::string Mutate(std::string s, std::mt19937& rng) {
    // Besides markup tokens there are a reference to character zero, the first two bytes of a
    // three-byte UTF-8 sequence, and an overlong UTF-8 form of NUL.
    static const char* pieces[] = {"<", ">", "/", "\"", " Type=\"SubTestStruct\"", "<a>", "</a>", "&#0;", "&amp;",
                                   "<!--x-->", "<![CDATA[1]]>", "\xE4\xB8", ",", "-", "e9", "\xC0\x80"};
    const int edits = 1 + static_cast<int>(rng() % 4);
    // An edit can empty the string; stopping there keeps rng() % s.size() from dividing by zero.
    for (int e = 0; e < edits && !s.empty(); ++e) {
        const size_t at = rng() % s.size();
        switch (rng() % 5) {
            case 0: s[at] = static_cast<char>(s[at] ^ (1 << (rng() % 8))); break;
            case 1: s.resize(at); break;
            case 2: s.insert(at, pieces[rng() % std::size(pieces)]); break;
            // Removes 0 to 15 bytes; erase itself stops at the end of the string.
            case 3: s.erase(at, rng() % 16); break;
            case 4: {
                const size_t len = std::min<size_t>(rng() % 64, s.size() - at);
                // substr returns a copy, so up to 63 bytes of the string can be put back into the
                // same string.
                s.insert(rng() % s.size(), s.substr(at, len));
                break;
            }
        }
    }
    return s;
}

TEST(StaticDataXmlFuzzReplay, MutatedDocumentsNeverEscapeTheReaders) {
    const bool was = Platform::EngineConsole::enabled();
    Platform::EngineConsole::SetEnabled(false);
    std::mt19937 rng(20261230);
    const auto seeds = Seeds();
    auto run = [](const std::string& s) {
        Fixtures::FuzzXmlInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    };
    // The unchanged seeds run first, so a failure here is not due to a mutation.
    for (const auto& s : seeds) ASSERT_NO_THROW(run(s));
    for (int i = 0; i < 1500; ++i) {
        const auto input = Mutate(seeds[rng() % seeds.size()], rng);
        ASSERT_NO_THROW(run(input)) << "iteration " << i;
    }
    Platform::EngineConsole::SetEnabled(was);
}

TEST(StaticDataXmlFuzzReplay, TheTwoWritersAgreeOnMutatedDocuments) {
    const bool was = Platform::EngineConsole::enabled();
    Platform::EngineConsole::SetEnabled(false);
    std::vector<std::string> seeds;
    ReadFolder(VANTOR_XML_WRITER_FUZZ_SEEDS, seeds);
    ReadFolder(VANTOR_SD_DEMO_XML, seeds);
    // The minimum counts both folders together. An empty string from the comparison is the passing
    // result, and any other text is printed as the difference.
    ASSERT_GE(seeds.size(), 3u);
    auto run = [](const std::string& s) {
        return Fixtures::CompareXmlWriters(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    };
    for (const auto& s : seeds) EXPECT_EQ(run(s), "");
    std::mt19937 rng(20261231);
    for (int i = 0; i < 800; ++i) {
        const auto input = Mutate(seeds[rng() % seeds.size()], rng);
        // Stops at the first differing mutation, whereas the loop over the plain seeds goes on and
        // reports each one that differs.
        ASSERT_EQ(run(input), "") << "iteration " << i;
    }
    Platform::EngineConsole::SetEnabled(was);
}

}  // namespace
