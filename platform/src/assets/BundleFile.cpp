/*
 * Converts between the bytes of a bundle file and a list of entries. The layout is the four magic
 * bytes and a four-byte count, then for each entry a two-byte name length, the name, a one-byte
 * kind, a four-byte payload length and the payload, with integers in little-endian order. Read
 * takes these fields in order through a bounds-checked cursor and leaves the list empty on
 * failure; Write emits the same sequence, so the two must change together.
 */
#include "platform/assets/BundleFile.h"

#include <cstring>
#include <limits>

namespace Platform {

namespace {

// Owns no bytes: the viewed data must outlive the cursor and the views it hands out. The position
// moves only after a successful length check, so it never passes the end and remaining() cannot
// wrap around.
class Cursor {
public:
    explicit Cursor(std::string_view bytes) : bytes_(bytes) {}
    size_t remaining() const { return bytes_.size() - pos_; }
    // The first byte is the lowest: 34 12 in hex with width 2 gives 0x1234. The cast to unsigned
    // char keeps bytes from 0x80 up from being sign-extended. `width` must not exceed 8.
    bool ReadUInt(size_t width, std::uint64_t& out) {
        if (remaining() < width) return false;
        out = 0;
        for (size_t i = 0; i < width; ++i)
            out |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes_[pos_ + i])) << (8 * i);
        pos_ += width;
        return true;
    }
    bool ReadBytes(size_t n, std::string_view& out) {
        if (remaining() < n) return false;
        out = bytes_.substr(pos_, n);
        pos_ += n;
        return true;
    }

private:
    std::string_view bytes_;
    size_t pos_ = 0;
};

// Bits above `width` bytes are dropped without notice, so Write tests its sizes before calling.
void PutUInt(std::string& out, std::uint64_t value, size_t width) {
    for (size_t i = 0; i < width; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The smallest entry: an empty name, the kind and an empty payload.
constexpr size_t kMinEntry = 2 + 1 + 4;

}  // namespace

bool BundleFile::Read(std::string_view bytes, std::vector<BundleEntry>& entries, std::string& error) {
    entries.clear();
    Cursor in(bytes);
    std::string_view magic;
    if (!in.ReadBytes(4, magic) || std::memcmp(magic.data(), Magic, 4) != 0) {
        error = "bad magic";
        return false;
    }
    std::uint64_t count = 0;
    if (!in.ReadUInt(4, count)) {
        error = "truncated header";
        return false;
    }
    // An entry takes at least 7 bytes, so with 70 bytes left a count above 10 is refused before
    // memory is reserved for it.
    if (count > in.remaining() / kMinEntry) {
        error = "the asset count " + std::to_string(count) + " exceeds the file";
        return false;
    }
    entries.reserve(static_cast<size_t>(count));
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint64_t nameLength = 0, kind = 0, length = 0;
        std::string_view name, payload;
        // The order of the operands is the order in the file, and the short circuit ensures
        // nameLength was read before it is used.
        if (!in.ReadUInt(2, nameLength) || !in.ReadBytes(static_cast<size_t>(nameLength), name) || !in.ReadUInt(1, kind) ||
            !in.ReadUInt(4, length)) {
            error = "truncated entry " + std::to_string(i);
            entries.clear();
            return false;
        }
        if (!IsKnownAssetKind(static_cast<std::uint8_t>(kind))) {
            error = "unknown kind " + std::to_string(kind) + " of entry " + std::to_string(i);
            entries.clear();
            return false;
        }
        if (!in.ReadBytes(static_cast<size_t>(length), payload)) {
            error = "the length of entry " + std::to_string(i) + " runs past the end";
            entries.clear();
            return false;
        }
        // Name and payload are copied, so the entries do not depend on `bytes` afterwards.
        entries.push_back({std::string(name), static_cast<AssetKind>(kind), std::string(payload)});
    }
    if (in.remaining() != 0) {
        error = std::to_string(in.remaining()) + " bytes after the last entry";
        entries.clear();
        return false;
    }
    return true;
}

// On failure `bytes` keeps what was written so far, so it is a bundle only when the result is
// true.
bool BundleFile::Write(const std::vector<BundleEntry>& entries, std::string& bytes, std::string& error) {
    bytes.assign(Magic, 4);
    if (entries.size() > std::numeric_limits<std::uint32_t>::max()) {
        error = "too many assets";
        return false;
    }
    PutUInt(bytes, entries.size(), 4);
    for (const BundleEntry& e : entries) {
        if (e.name.size() > MaxNameLength) {
            error = "the asset name " + e.name.substr(0, 64) + "... is too long";
            return false;
        }
        if (e.payload.size() > std::numeric_limits<std::uint32_t>::max()) {
            error = "the asset " + e.name + " is too large";
            return false;
        }
        PutUInt(bytes, e.name.size(), 2);
        bytes += e.name;
        PutUInt(bytes, static_cast<std::uint8_t>(e.kind), 1);
        PutUInt(bytes, e.payload.size(), 4);
        bytes += e.payload;
    }
    return true;
}

}  // namespace Platform
