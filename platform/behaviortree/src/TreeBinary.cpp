// The compiled form of tree files, little-endian:
//   "VBTF"  u16 version  u16 0  string agentType  u32 itemCount  node*
//   node    u8 attachment  string class  i32 id  u32 propertyCount (string name, string value)*
//           u32 childCount node*
//   string  u32 length, bytes
// Every count and length is checked against the bytes that remain before anything is made.
#include <cstring>

#include "Messages.h"
#include "platform/Format.h"
#include "platform/behaviortree/TreeFile.h"

namespace Platform::BehaviorTree {

namespace {

constexpr char kMagic[4] = {'V', 'B', 'T', 'F'};
// An empty string is just its length field.
constexpr size_t kMinString = 4;
// The smallest node takes 17 bytes: the flag, an empty class name, the id and two zero counts.
// Count uses this to bound node counts.
constexpr size_t kMinNode = 1 + kMinString + 4 + 4 + 4;

// Thrown for every decoding failure, not just short input, and caught in ReadTreeBinary.
struct Truncated {
    std::string text;
};

// A cursor over the input. It keeps a reference, so the bytes must outlive it. Each read checks
// the remaining length before touching data, and pos_ never passes the end.
class Reader {
public:
    explicit Reader(const Bytes& d) : d_(d) {}
    size_t Remaining() const { return d_.size() - pos_; }
    void Need(size_t n, const char* what) const {
        // Compares with what remains instead of adding n to pos_, which could overflow.
        if (n > Remaining()) throw Truncated{Format(Messages::kBinTruncated, what, pos_)};
    }
    uint32_t U32(const char* what) {
        Need(4, what);
        // Assembled byte by byte, so the result does not depend on the machine's byte order or on
        // alignment.
        uint32_t v = uint32_t(d_[pos_]) | uint32_t(d_[pos_ + 1]) << 8 | uint32_t(d_[pos_ + 2]) << 16 |
                     uint32_t(d_[pos_ + 3]) << 24;
        pos_ += 4;
        return v;
    }
    uint16_t U16(const char* what) {
        Need(2, what);
        uint16_t v = static_cast<uint16_t>(d_[pos_] | d_[pos_ + 1] << 8);
        pos_ += 2;
        return v;
    }
    uint8_t U8(const char* what) {
        Need(1, what);
        return d_[pos_++];
    }
    std::string String(const char* what) {
        uint32_t n = U32(what);
        // Checked before the string is built, so a huge length in a short file fails without
        // allocating.
        Need(n, what);
        std::string s(reinterpret_cast<const char*>(d_.data() + pos_), n);
        pos_ += n;
        return s;
    }
    // A count of items each at least minSize long.
    uint32_t Count(size_t minSize, const char* what) {
        uint32_t n = U32(what);
        // The product is taken in 64 bits: 268435456 nodes of 17 bytes would wrap a 32-bit value
        // to a small number and pass. Callers can then reserve n items, knowing that the input is
        // long enough to hold them.
        if (static_cast<uint64_t>(n) * minSize > Remaining())
            throw Truncated{Format(Messages::kBinCount, what, pos_ - 4)};
        return n;
    }
    size_t pos() const { return pos_; }

private:
    const Bytes& d_;
    size_t pos_ = 0;
};

// Reads one node and its subtree in the order PutNode writes them. Top-level items start at depth
// 1, and the depth limit bounds the recursion, so a deeply nested file ends in an error instead of
// exhausting the stack.
NodeDesc ReadNode(Reader& r, int depth) {
    if (depth > kMaxTreeDepth) throw Truncated{Format(Messages::kBinTooDeep, r.pos())};
    NodeDesc d;
    uint8_t flags = r.U8("node");
    // Only 0 and 1 are accepted. The position is one back because the byte has already been
    // consumed.
    if (flags > 1) throw Truncated{Format(Messages::kBinFlags, r.pos() - 1)};
    d.attachment = flags == 1;
    d.className = r.String("node class");
    // Ids travel as their unsigned bit pattern, so negative ones survive a round trip.
    d.id = static_cast<int32_t>(r.U32("node id"));
    uint32_t props = r.Count(2 * kMinString, "properties");
    d.properties.reserve(props);
    for (uint32_t i = 0; i < props; ++i) {
        std::string name = r.String("property name");
        std::string value = r.String("property value");
        d.properties.emplace_back(std::move(name), std::move(value));
    }
    uint32_t children = r.Count(kMinNode, "children");
    d.children.reserve(children);
    for (uint32_t i = 0; i < children; ++i) d.children.push_back(ReadNode(r, depth + 1));
    return d;
}

void PutU32(Bytes& out, uint32_t v) {
    // Low byte first, matching Reader::U32.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutString(Bytes& out, const std::string& s) {
    PutU32(out, static_cast<uint32_t>(s.size()));
    out.insert(out.end(), s.begin(), s.end());
}
void PutNode(Bytes& out, const NodeDesc& d) {
    out.push_back(d.attachment ? 1 : 0);
    PutString(out, d.className);
    PutU32(out, static_cast<uint32_t>(d.id));
    PutU32(out, static_cast<uint32_t>(d.properties.size()));
    for (const auto& p : d.properties) {
        PutString(out, p.first);
        PutString(out, p.second);
    }
    PutU32(out, static_cast<uint32_t>(d.children.size()));
    for (const auto& c : d.children) PutNode(out, c);
}

}  // namespace

// Decodes into a local tree and moves it to out only after the last check, so a failed read leaves
// out unchanged and sets error.
bool ReadTreeBinary(const Bytes& data, TreeDesc& out, std::string& error) {
    try {
        Reader r(data);
        // Guarantees the four bytes that memcmp reads below; empty input fails here.
        r.Need(4, "header");
        if (std::memcmp(data.data(), kMagic, 4) != 0) throw Truncated{Messages::kBinMagic};
        // Steps over the magic that was just compared.
        r.U32("header");
        uint16_t version = r.U16("header");
        if (version != kTreeFileVersion) throw Truncated{Format(Messages::kBinVersion, version)};
        r.U16("header");
        TreeDesc t;
        t.agentType = r.String("agent type");
        uint32_t items = r.Count(kMinNode, "nodes");
        t.items.reserve(items);
        for (uint32_t i = 0; i < items; ++i) t.items.push_back(ReadNode(r, 1));
        // Bytes left after the last item make the whole file invalid.
        if (r.Remaining() != 0) throw Truncated{Format(Messages::kBinTrailing, r.pos())};
        out = std::move(t);
        return true;
    } catch (const Truncated& e) {
        error = e.text;
        return false;
    }
}

// Must keep the field order that ReadTreeBinary expects. A tree with an empty agent type and no
// items comes to 16 bytes: 8 of header, a zero length and a zero count.
Bytes WriteTreeBinary(const TreeDesc& tree) {
    Bytes out(kMagic, kMagic + 4);
    out.push_back(static_cast<uint8_t>(kTreeFileVersion & 0xFF));
    out.push_back(static_cast<uint8_t>(kTreeFileVersion >> 8));
    out.push_back(0);
    out.push_back(0);
    PutString(out, tree.agentType);
    PutU32(out, static_cast<uint32_t>(tree.items.size()));
    for (const auto& n : tree.items) PutNode(out, n);
    return out;
}

}  // namespace Platform::BehaviorTree
