/*
 * Serves Lua modules from a single pack file or from loose files, depending on the project mode.
 * LoadLuaFile() checks the whole index up front and keeps the stream open; FindInPck() then seeks
 * to a module and reads it on demand, and ReadFile() chooses between disk and pack. The stream and
 * the data offset are static while the name index belongs to the instance, so ResetForTests()
 * clears them separately.
 */
#include "app/lua/LuaLoader.h"

#include <cstring>
#include <limits>
#include <vector>

#include "app/lua/LuaMessages.h"
#include "engine/Console.h"
#include "engine/PathSetting.h"
#include "platform/Exception.h"
#include "platform/Format.h"

namespace Client {

using VantorEngine::Console;

std::int64_t LuaLoader::_startReadPosition = 0;
std::unique_ptr<std::ifstream> LuaLoader::_luaFileStream;
LuaLoader* LuaLoader::_Instance = nullptr;

namespace {

std::uint64_t ReadLE(const unsigned char* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// Reads the index block; every field is checked against what remains and against the file.
class IndexReader {
public:
    IndexReader(const std::vector<unsigned char>& block, std::int64_t dataSize) : b_(block), dataSize_(dataSize) {}

    // Returns "" on success, else the reason.
    std::string Next(std::string& name, std::int64_t& start, std::int64_t& length) {
        std::uint64_t n = 0;
        // Seven bits per byte, lowest group first, with the high bit meaning that more follow: AC
        // 02 gives 44 + 256 = 300. Shift 28 is the fifth and last byte allowed.
        for (int shift = 0;; shift += 7) {
            if (pos_ >= b_.size()) return "index ends inside a name length";
            if (shift > 28) return "name length is too long";
            unsigned char c = b_[pos_++];
            n |= static_cast<std::uint64_t>(c & 0x7F) << shift;
            if (!(c & 0x80)) break;
        }
        // Comparing with the remainder cannot wrap, as pos_ never exceeds the block size.
        if (n > b_.size() - pos_) return "index ends inside a name";
        name.assign(reinterpret_cast<const char*>(b_.data() + pos_), n);
        pos_ += n;
        if (b_.size() - pos_ < 12) return "index ends inside an entry of " + name;
        start = static_cast<std::int64_t>(ReadLE(b_.data() + pos_, 8));
        // The cast to 32 bits restores the sign, so FFFFFFFF becomes -1 and is refused below.
        length = static_cast<std::int32_t>(ReadLE(b_.data() + pos_ + 8, 4));
        pos_ += 12;
        if (start < 0 || length < 0) return "negative position or length of " + name;
        // With 100 data bytes, start 90 and length 10 pass and length 11 fails; start + length is
        // never formed, so it cannot overflow.
        if (start > dataSize_ || length > dataSize_ - start) return "range of " + name + " runs past the end of the file";
        return {};
    }

private:
    const std::vector<unsigned char>& b_;
    std::int64_t dataSize_;
    size_t pos_ = 0;
};

}  // namespace

LuaLoader::LuaLoader() {
    Platform::Lua::LuaFileLoader::Install(this);
    beZip = LoadPck();
}

LuaLoader& LuaLoader::Instance() {
    if (!_Instance) _Instance = new LuaLoader();
    return *_Instance;
}

void LuaLoader::ResetForTests() {
    if (_Instance) {
        _Instance->Dispose();
        delete _Instance;
        _Instance = nullptr;
    }
    _luaFileStream.reset();
    _startReadPosition = 0;
}

bool LuaLoader::LoadPck() const { return !PathSetting::Instance().IsCodeProject() || ForceLoadPck; }

// Never returns: it drops the half-read pack, logs and throws, which is why LoadLuaFile() needs no
// return after it.
void LuaLoader::Fail(const std::string& path, const std::string& reason) {
    _luaFileStream.reset();
    _luaHeaderDic.clear();
    _startReadPosition = 0;
    std::string line = Platform::Format(LuaMessages::PackInvalid, path, reason);
    Console::LogError(line);
    throw Platform::InvalidDataException(line);
}

void LuaLoader::LoadLuaFile(const std::string& path) {
    // The old pack goes first, so a failed load leaves no modules of either pack.
    _luaFileStream.reset();
    _luaHeaderDic.clear();
    auto file = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*file) {
        std::string line = Platform::Format(LuaMessages::PackOpenFailed, path, std::strerror(errno));
        Console::LogError(line);
        throw Platform::FileNotFoundException(line);
    }
    file->seekg(0, std::ios::end);
    std::int64_t size = static_cast<std::int64_t>(file->tellg());
    file->seekg(0, std::ios::beg);
    unsigned char head[20];
    if (size < 20 || !file->read(reinterpret_cast<char*>(head), 20)) Fail(path, "the head is truncated");
    version = static_cast<std::int64_t>(ReadLE(head, 8));
    _headerLength = static_cast<std::int64_t>(ReadLE(head + 8, 8));
    _fileNum = static_cast<std::int32_t>(ReadLE(head + 16, 4));
    if (_headerLength < 0 || _fileNum < 0) Fail(path, "negative index length or entry count");
    if (_headerLength > std::numeric_limits<std::int32_t>::max()) Fail(path, "index length overflows");
    if (_headerLength > size - 20) Fail(path, "the index is truncated");
    std::vector<unsigned char> block(static_cast<size_t>(_headerLength));
    if (!block.empty() && !file->read(reinterpret_cast<char*>(block.data()), _headerLength))
        Fail(path, "the index is truncated");
    // Positions in the index count from here: with a 300-byte index the data begins at 320, and a
    // module at position 100 lies at file offset 420.
    std::int64_t dataStart = 20 + _headerLength;
    IndexReader reader(block, size - dataStart);
    for (std::int32_t i = 0; i < _fileNum; ++i) {
        std::string name;
        LuaPckHeader h;
        std::string err = reader.Next(name, h.startPosition, h.length);
        if (!err.empty()) Fail(path, err);
        if (!_luaHeaderDic.emplace(name, h).second) Fail(path, "module " + name + " is listed twice");
    }
    // Set only after each entry has passed, so FindInPck() sees a complete index or no stream.
    _startReadPosition = dataStart;
    _luaFileStream = std::move(file);
}

// An empty optional means no pack or no such module; a module of length 0 gives an empty string
// instead.
std::optional<std::string> LuaLoader::FindInPck(const std::string& name) {
    if (!_luaFileStream) return std::nullopt;
    auto it = _luaHeaderDic.find(name);
    if (it == _luaHeaderDic.end()) return std::nullopt;
    std::string bytes(static_cast<size_t>(it->second.length), '\0');
    // A read that ran short leaves the stream failed, and seekg() would then do nothing.
    _luaFileStream->clear();
    _luaFileStream->seekg(_startReadPosition + it->second.startPosition, std::ios::beg);
    _luaFileStream->read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(_luaFileStream->gcount()));
    return bytes;
}

// Outside a code project a loose file found on the search path wins over the pack. In a code
// project the pack is used alone when ForceLoadPck is set, and not at all otherwise.
std::optional<std::string> LuaLoader::ReadFile(const std::string& fileName) {
    if (!PathSetting::Instance().IsCodeProject()) {
        std::string path = FindFile(fileName);
        if (!path.empty())
            if (auto bytes = ReadWhole(path)) return bytes;
        return FindInPck(fileName);
    }
    if (!LoadPck()) return LuaFileLoader::ReadFile(fileName);
    return FindInPck(fileName);
}

std::string LuaLoader::FindFileError(const std::string& fileName) {
    return Platform::Format(LuaMessages::FindFileError, fileName);
}

void LuaLoader::Dispose() {
    LuaFileLoader::Dispose();
    // The index stays, but without a stream FindInPck() finds nothing.
    _luaFileStream.reset();
}

}  // namespace Client
