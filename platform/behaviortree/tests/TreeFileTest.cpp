/*
 * Checks the two forms a tree can be stored in, XML and a compact binary one, and the readers that
 * turn either into a TreeDesc. One group of tests compares the compiled fixtures with their XML
 * sources, first as descriptions and then by running both in agents and comparing traces; it is
 * skipped when no compiled fixtures exist. The other group feeds the readers damaged or malformed
 * input made in memory and expects a refusal with a reason.
 */
#include <fstream>
#include <iterator>

#include "BtTestSupport.h"
#include "platform/behaviortree/TreeFile.h"

namespace BtTest {
namespace {

// Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
// result and no error, so the callers rely on the reader to reject it.
Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Names are relative to the fixture folder and have no extension, so one name finds both the XML
// and the compiled form.
const std::vector<std::string> kFixtures = {"beat_loop", "frames", "judge", "kinds", "kinds2", "monster/main", "monster/borning"};

class TreeFiles : public BtFixture {
protected:
    // Skipping here keeps the test body from running at all, so the tests below may take the
    // compiled folder for granted.
    void SetUp() override {
        BtFixture::SetUp();
        if (CompiledFixtures().empty()) GTEST_SKIP() << "the tree compiler (tools/behaviortree) is not part of this build";
    }
    std::string Compiled(const std::string& name) { return CompiledFixtures() + "/" + name + ".bson.bytes"; }
};

// The readers on their own; these need no compiled fixture.
class TreeFileFormat : public BtFixture {};

TEST_F(TreeFiles, CompiledFixturesReadBackToTheirXmlDescriptions) {
    for (const auto& name : kFixtures) {
        SCOPED_TRACE(name);
        TreeDesc fromXml, fromBinary;
        std::string error;
        ASSERT_TRUE(ReadTreeXml(ReadFile(XmlFixtures() + "/" + name + ".xml"), fromXml, error)) << error;
        ASSERT_TRUE(ReadTreeBinary(ReadFile(Compiled(name)), fromBinary, error)) << error;
        EXPECT_EQ(fromXml, fromBinary);
        // Two empty descriptions would compare equal as well, so this makes sure there was
        // something to compare.
        EXPECT_FALSE(fromXml.items.empty());
    }
}

// Drives one fixture for a few frames and records what the agent saw and did.
template <class A>
std::vector<std::string> DriveFixture(const std::string& name, int64_t& frame, double& now) {
    // The frame and time parameters are references to the values the workspace reads, so changing
    // them below is what the agent sees.
    A agent;
    std::vector<std::string> trace;
    // This single entry would be equal for both forms if both failed; the caller's check on the
    // size catches that.
    if (!agent.LoadTree(name) || !agent.SetCurrentTree(name)) return {"load failed"};
    // Trees with a random choice must draw the same way in both runs, or the traces would differ
    // for no good reason.
    Workspace::Instance().SetRandomSeed(3);
    for (int i = 0; i < 12; ++i) {
        // Only RoomAgent has the beat, the events and the counters used here. if constexpr drops
        // the block for other agent types, which wouldn't compile with it.
        if constexpr (std::is_same_v<A, RoomAgent>) {
            // Each beat lasts two frames: 0, 0, 1, 1, 2, 2 and so on.
            agent.BeatCount = i / 2;
            if (i == 2) agent.FireEvent("beatjudge_task", 5, JudgeType::Perfect);
            if (i == 4) agent.FireEvent("slow_task", 2);
        }
        // Time is set before the step and the frame moves after it, so one step sees a single
        // consistent pair.
        now = 0.3 * i;
        trace.push_back(StatusName(agent.Step()));
        ++frame;
    }
    for (const auto& c : agent.calls) trace.push_back(c);
    if constexpr (std::is_same_v<A, RoomAgent>) {
        trace.push_back(Platform::Format("{0} {1} {2} {3}", agent.Counter_0, agent.Counter_1, agent.LastBeatCount,
                                         agent.param_0));
    }
    return trace;
}

TEST_F(TreeFiles, XmlAndCompiledFormsStepAlike) {
    for (const auto& name : kFixtures) {
        if (name == "monster/borning") continue;  // a task entry, run through monster/main
        SCOPED_TRACE(name);
        bool monster = name.rfind("monster/", 0) == 0;
        auto run = [&] {
            // Empties the workspace first, because both forms share the tree name and the second
            // run would otherwise get the tree cached by the first.
            Workspace::Instance().Cleanup();
            return monster ? DriveFixture<MonsterAgent>(name, frame, now) : DriveFixture<RoomAgent>(name, frame, now);
        };
        UseXmlFolder(XmlFixtures());
        auto fromXml = run();
        UseCompiledFolder(CompiledFixtures());
        auto fromBinary = run();
        EXPECT_EQ(fromXml, fromBinary);
        // Twelve entries are the step statuses, so a longer trace proves that the tree loaded and
        // left something besides them.
        EXPECT_GT(fromXml.size(), 12u);
    }
}

TEST_F(TreeFiles, TruncatedCompiledFilesFailCleanly) {
    const Bytes whole = ReadFile(Compiled("kinds"));
    ASSERT_GT(whole.size(), 100u);
    TreeDesc out;
    std::string error;
    // Confirms that the uncut file is readable, so the failures below can only come from the cut.
    ASSERT_TRUE(ReadTreeBinary(whole, out, error));
    UseCompiledFolder(dir_.string());
    for (int i = 0; i < 20; ++i) {
        // Cuts at 0, 5, 10 and so on up to 95 percent of the size. The first is an empty file, and
        // the full length isn't among them.
        size_t cut = whole.size() * static_cast<size_t>(i) / 20;
        SCOPED_TRACE(cut);
        Bytes part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
        TreeDesc partial;
        // Cleared so that a message from the previous round can't satisfy the check.
        error.clear();
        EXPECT_FALSE(ReadTreeBinary(part, partial, error));
        EXPECT_FALSE(error.empty());
        // And through the loader: one error line, nothing cached.
        std::ofstream(dir_ / "cut.bson.bytes", std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(part.data()), static_cast<std::streamsize>(part.size()));
        ClearLog();
        EXPECT_FALSE(Workspace::Instance().Load("cut"));
        ASSERT_EQ(Errors().size(), 1u);
        EXPECT_NE(Errors()[0].find("malformed tree file"), std::string::npos) << Errors()[0];
    }
}

TEST_F(TreeFileFormat, HostileCountsAndStructureAreRefused) {
    TreeDesc small;
    small.agentType = "RoomAgent";
    // One node with one property is the smallest tree that still has a count, flags and strings to
    // damage.
    small.items.push_back(NodeDesc{false, "Noop", 1, {{"a", "b"}}, {}});
    const Bytes good = WriteTreeBinary(small);
    TreeDesc out;
    std::string error;
    ASSERT_TRUE(ReadTreeBinary(good, out, error));
    EXPECT_EQ(out, small);

    // Returns a copy of the good file with four bytes at the offset replaced, lowest byte first:
    // 0x7FFFFFFF is written as FF FF FF 7F.
    auto patched = [&](size_t at, uint32_t v) {
        Bytes b = good;
        for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
        return b;
    };
    // Offsets: magic 0, version 4, agent type length 8, "RoomAgent" 12, item count 21,
    // node flags 25, class length 26.
    const size_t itemCount = 12 + 9;
    // 21 + 4 for the item count + 1 for the flags = 26. These offsets hold only while the agent
    // type has nine letters, so they must change along with that name or the layout.
    const size_t classLength = itemCount + 4 + 1;
    struct Case {
        const char* what;
        Bytes data;
        const char* reason;
    };
    Bytes badMagic = good;
    badMagic[0] = 'X';
    Bytes badVersion = good;
    badVersion[4] = 9;
    Bytes trailing = good;
    trailing.push_back(0);
    Bytes badFlags = good;
    badFlags[itemCount + 4] = 7;
    // The expected reasons show which check caught the damage, not just that something did. Huge
    // counts and lengths must be measured against the bytes that are left before anything is read
    // or reserved for them.
    std::vector<Case> cases = {
        {"huge item count", patched(itemCount, 0xFFFFFFFFu), "exceeds the file"},
        {"huge string length", patched(classLength, 0x7FFFFFFFu), "truncated"},
        {"huge agent type length", patched(8, 0xFFFFFFF0u), "truncated"},
        {"bad magic", badMagic, "not a compiled tree file"},
        {"bad version", badVersion, "unsupported version"},
        {"trailing bytes", trailing, "trailing bytes"},
        {"bad flags", badFlags, "bad node flags"},
        {"empty", Bytes{}, "truncated"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        error.clear();
        EXPECT_FALSE(ReadTreeBinary(c.data, out, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }

    // Nesting beyond the limit, in both forms.
    TreeDesc deep;
    deep.agentType = "RoomAgent";
    NodeDesc leaf{false, "Noop", 0, {}, {}};
    // Each pass puts the tree so far inside a new DecoratorNot, ending with kMaxTreeDepth + 5 of
    // them around the Noop. The writer puts out such a tree, so it is the reader that must refuse
    // it.
    for (int i = 0; i < kMaxTreeDepth + 5; ++i) leaf = NodeDesc{false, "DecoratorNot", i, {}, {leaf}};
    deep.items.push_back(leaf);
    EXPECT_FALSE(ReadTreeBinary(WriteTreeBinary(deep), out, error));
    EXPECT_NE(error.find("nested too deeply"), std::string::npos);
    std::string xml = "<behavior agenttype='RoomAgent'>";
    // Opens and closes the same number of elements, so the XML is well formed and depth is its
    // only fault.
    for (int i = 0; i < kMaxTreeDepth + 5; ++i) xml += "<node class='DecoratorNot'>";
    for (int i = 0; i < kMaxTreeDepth + 5; ++i) xml += "</node>";
    xml += "</behavior>";
    EXPECT_FALSE(ReadTreeXml(Bytes(xml.begin(), xml.end()), out, error));
    EXPECT_NE(error.find("nested too deeply"), std::string::npos);
}

// Each snippet carries one fault, from broken XML over a wrong root to stray text inside a node.
// The reader has to name that fault, including attributes it doesn't know.
TEST_F(TreeFileFormat, MalformedXmlIsRefusedWithAReason) {
    struct Case {
        const char* xml;
        const char* reason;
    };
    const Case cases[] = {
        {"<behavior agenttype='A'><node class='Noop'></behavior>", "malformed XML"},
        {"<tree agenttype='A'/>", "root element is not <behavior>"},
        {"<behavior><node class='Noop'/></behavior>", "missing agenttype"},
        {"<behavior agenttype='A' version='2'/>", "unsupported version"},
        {"<behavior agenttype='A'><nodes/></behavior>", "unknown element <nodes>"},
        {"<behavior agenttype='A'><node id='1'/></behavior>", "missing class"},
        {"<behavior agenttype='A'><node class='Noop' id='x1'/></behavior>", "malformed id"},
        {"<behavior agenttype='A'><node class='Noop' colour='red'/></behavior>", "unknown attribute 'colour'"},
        {"<behavior agenttype='A'><node class='Noop'><property/></node></behavior>", "empty <property>"},
        {"<behavior agenttype='A'><node class='Noop'>text</node></behavior>", "unexpected text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        TreeDesc out;
        std::string error;
        std::string x = c.xml;
        EXPECT_FALSE(ReadTreeXml(Bytes(x.begin(), x.end()), out, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST_F(TreeFileFormat, PropertiesKeepTheirOrderAndText) {
    std::string x = "<behavior agenttype='A'><node class='Action' id='4'><property Method='Self.A::F(&quot;x&quot;, 2)' "
                    "ResultOption='BT_FAILURE'/><property Z='1'/></node></behavior>";
    TreeDesc out;
    std::string error;
    ASSERT_TRUE(ReadTreeXml(Bytes(x.begin(), x.end()), out, error)) << error;
    ASSERT_EQ(out.items.size(), 1u);
    EXPECT_EQ(out.items[0].id, 4);
    // Two attributes of one property element become two entries in the order written, followed by
    // the one from the next element. The &quot; entities have turned into plain quotes, which the
    // operand text needs.
    EXPECT_EQ(out.items[0].properties,
              (std::vector<NodeProperty>{{"Method", "Self.A::F(\"x\", 2)"}, {"ResultOption", "BT_FAILURE"}, {"Z", "1"}}));
}

}  // namespace
}  // namespace BtTest
