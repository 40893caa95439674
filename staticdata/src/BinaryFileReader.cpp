#include "staticdata/BinaryFileReader.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>

#include "platform/Exception.h"
#include "platform/Format.h"
#include "staticdata/StaticDataMessages.h"
#include "staticdata/StaticDataUtility.h"

namespace StaticData {

const BinaryFileTitle BinaryFileTitle::None{};

size_t BinaryFileTitle::GetHashCode() const {
    size_t h = std::hash<int32_t>{}(Category);
    h = h * 31 + std::hash<int32_t>{}(ID);
    h = h * 31 + std::hash<int32_t>{}(Length);
    return h;
}

// ---- byte sources ---------------------------------------------------------------------------

class BinaryFileReader::Source {
public:
    virtual ~Source() = default;
    // Reads up to count bytes; returns how many were read.
    virtual size_t ReadSome(void* out, size_t count) = 0;
    virtual void Seek(int64_t position) = 0;
    int64_t position = 0;
    int64_t size = 0;
};

namespace {

class FileSource final : public BinaryFileReader::Source {
public:
    explicit FileSource(std::FILE* file) : file_(file) {
        std::setvbuf(file_, nullptr, _IOFBF, 64 * 1024);
        if (fseeko(file_, 0, SEEK_END) == 0) size = ftello(file_);
        fseeko(file_, 0, SEEK_SET);
        if (size < 0) size = 0;
    }
    ~FileSource() override { std::fclose(file_); }
    size_t ReadSome(void* out, size_t count) override {
        size_t n = std::fread(out, 1, count, file_);
        position += static_cast<int64_t>(n);
        return n;
    }
    void Seek(int64_t p) override {
        if (fseeko(file_, static_cast<off_t>(p), SEEK_SET) != 0)
            throw Platform::IOException(Messages::ReadPastEnd);
        position = p;
    }

private:
    std::FILE* file_;
};

class MemorySource final : public BinaryFileReader::Source {
public:
    explicit MemorySource(std::shared_ptr<const std::vector<uint8_t>> bytes) : bytes_(std::move(bytes)) {
        size = static_cast<int64_t>(bytes_->size());
    }
    size_t ReadSome(void* out, size_t count) override {
        if (position >= size) return 0;
        size_t n = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(count), size - position));
        std::memcpy(out, bytes_->data() + position, n);
        position += static_cast<int64_t>(n);
        return n;
    }
    void Seek(int64_t p) override { position = p; }

private:
    std::shared_ptr<const std::vector<uint8_t>> bytes_;
};

constexpr int64_t kMinTypeEntryBytes = 5;  // category and an empty name
constexpr int64_t kTitleBytes = 12;

template <class T>
T LittleEndian(const uint8_t* p) {
    T v{};
    uint64_t acc = 0;
    for (size_t i = 0; i < sizeof(T); ++i) acc |= static_cast<uint64_t>(p[i]) << (8 * i);
    if constexpr (sizeof(T) == 8) {
        std::memcpy(&v, &acc, 8);
    } else {
        auto narrow = static_cast<std::conditional_t<sizeof(T) == 4, uint32_t,
                                                     std::conditional_t<sizeof(T) == 2, uint16_t, uint8_t>>>(acc);
        std::memcpy(&v, &narrow, sizeof(T));
    }
    return v;
}

}  // namespace

// ---- reader ---------------------------------------------------------------------------------

BinaryFileReader::BinaryFileReader(std::string fullPath) : _fullPath(std::move(fullPath)) {}

std::unique_ptr<BinaryFileReader> BinaryFileReader::FromBytes(std::vector<uint8_t> bytes) {
    std::unique_ptr<BinaryFileReader> r(new BinaryFileReader());
    r->_memory = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    r->_fullPath = "(memory)";
    return r;
}

BinaryFileReader::~BinaryFileReader() = default;

bool BinaryFileReader::BeginRead() {
    if (_memory) {
        _reader = std::make_unique<MemorySource>(_memory);
    } else {
        std::error_code ec;
        if (_fullPath.empty() || !std::filesystem::is_regular_file(_fullPath, ec)) {
            StaticDataUtility::LogWarning(std::string(Messages::BinaryMissing) + _fullPath);
            return false;
        }
        std::FILE* f = std::fopen(_fullPath.c_str(), "rb");
        if (!f) {
            StaticDataUtility::LogWarning(std::string(Messages::BinaryUnreadable) + _fullPath);
            return false;
        }
        _reader.reset();  // a reader left from an earlier cycle is released first
        _reader = std::make_unique<FileSource>(f);
    }
    if (OnOpened) OnOpened();
    Read();
    return true;
}

void BinaryFileReader::Read() {
    if (_dataPos != -1) return;
    ReadTable();
    ReadTitle();
}

// The header is parsed into locals and committed only when both tables are whole, so a failed
// parse leaves the reader unparsed.
void BinaryFileReader::ReadTable() {
    if (_dataPos != -1) return;
    Source& src = Open();
    src.Seek(0);
    const int32_t typeCount = ReadInt32();
    std::vector<std::pair<std::string, int32_t>> types;
    if (typeCount > 0) {
        if (typeCount > Remaining() / kMinTypeEntryBytes)
            throw Platform::InvalidDataException(Platform::Format(Messages::CountTooLarge, typeCount));
        types.reserve(static_cast<size_t>(typeCount));
        for (int32_t i = 0; i < typeCount; ++i) {
            const int32_t category = ReadInt32();
            std::string name = ReadString();
            types.emplace_back(std::move(name), category);
        }
    }
    const int32_t titleCount = ReadInt32();
    std::optional<std::vector<BinaryFileTitle>> titles;
    if (titleCount >= 1) {
        if (titleCount > Remaining() / kTitleBytes)
            throw Platform::InvalidDataException(Platform::Format(Messages::CountTooLarge, titleCount));
        titles.emplace(static_cast<size_t>(titleCount));
        for (auto& t : *titles) {
            t.Category = ReadInt32();
            t.ID = ReadInt32();
            t.Length = ReadInt32();
        }
    }
    const int64_t dataPos = Position();
    if (titles) {
        int64_t sum = 0;
        const int64_t dataBytes = src.size - dataPos;
        // A record that starts past the end cannot be sought; one that only runs past the end
        // fails when it is read, and the records before it stay readable.
        for (const auto& t : *titles) {
            if (t.Length < 0 || sum > dataBytes) throw Platform::InvalidDataException(Messages::BadTitleLength);
            sum += t.Length;
        }
    }
    for (auto& [name, category] : types) _hash[name] = category;  // a later entry wins
    _titles = std::move(titles);
    _dataPos = dataPos;
}

void BinaryFileReader::ReadTitle() {
    // Both tables are read together by ReadTable; nothing is left to do once it has run.
    if (_dataPos != -1) return;
    ReadTable();
}

int64_t BinaryFileReader::FindTitle(std::string_view typeName, bool isTemplate, int32_t id) const {
    auto it = _hash.find(std::string(typeName));
    if (it == _hash.end() || !_titles) return -1;
    const int32_t category = it->second;
    int64_t sum = 0;
    for (const auto& t : *_titles) {
        if (t.Category == category && (!isTemplate || t.ID == id)) return sum;
        sum += t.Length;
    }
    return -1;
}

int32_t BinaryFileReader::FindConfigTitle(std::string_view typeName) const {
    int64_t off = FindTitle(typeName, false, 0);
    return off > std::numeric_limits<int32_t>::max() ? -1 : static_cast<int32_t>(off);
}

int32_t BinaryFileReader::FindTemplateTitle(std::string_view typeName, int32_t id) const {
    int64_t off = FindTitle(typeName, true, id);
    return off > std::numeric_limits<int32_t>::max() ? -1 : static_cast<int32_t>(off);
}

// The lookup needs only the header in memory; the seek then needs the open file.
bool BinaryFileReader::ReadConfig(std::string_view typeName) {
    const int64_t off = FindTitle(typeName, false, 0);
    if (off < 0) return false;
    Open().Seek(_dataPos + off);
    return true;
}

bool BinaryFileReader::ReadTemplate(std::string_view typeName, int32_t id) {
    const int64_t off = FindTitle(typeName, true, id);
    if (off < 0) return false;
    Open().Seek(_dataPos + off);
    return true;
}

std::optional<std::vector<int32_t>> BinaryFileReader::FindTemplateIDs(std::string_view typeName) const {
    auto it = _hash.find(std::string(typeName));
    if (it == _hash.end()) return std::nullopt;
    std::vector<int32_t> ids;
    if (_titles)
        for (const auto& t : *_titles)
            if (t.Category == it->second) ids.push_back(t.ID);
    return ids;
}

std::optional<std::vector<int32_t>> BinaryFileReader::FindTemplateTitles(std::string_view typeName) const {
    auto it = _hash.find(std::string(typeName));
    if (it == _hash.end()) return std::nullopt;
    std::vector<int32_t> pairs;
    if (_titles) {
        int64_t sum = 0;
        for (const auto& t : *_titles) {
            if (t.Category == it->second) {
                pairs.push_back(t.ID);
                pairs.push_back(static_cast<int32_t>(sum));
            }
            sum += t.Length;
        }
    }
    return pairs;
}

int32_t BinaryFileReader::GetCategory(std::string_view name) const {
    auto it = _hash.find(std::string(name));
    return it == _hash.end() ? -1 : it->second;
}

std::string BinaryFileReader::GetTypeName(int32_t category) const {
    for (const auto& [name, c] : _hash)
        if (c == category) return name;
    return "";
}

void BinaryFileReader::EndRead() { _reader.reset(); }

void BinaryFileReader::Clear() {
    _hash.clear();
    _titles.reset();
    _reader.reset();
    _dataPos = -1;
    _fullPath.clear();
}

bool BinaryFileReader::IsOpen() const { return _reader != nullptr; }

int64_t BinaryFileReader::Remaining() const {
    return _reader ? std::max<int64_t>(0, _reader->size - _reader->position) : 0;
}

int64_t BinaryFileReader::Position() const { return _reader ? _reader->position : 0; }

BinaryFileReader::Source& BinaryFileReader::Open() const {
    if (!_reader) throw Platform::IOException(Messages::NoOpenFile);
    return *_reader;
}

void BinaryFileReader::ReadExact(void* out, size_t count) {
    Source& src = Open();
    if (static_cast<int64_t>(count) > Remaining() || src.ReadSome(out, count) != count)
        throw Platform::EndOfStreamException(Messages::ReadPastEnd);
}

bool BinaryFileReader::ReadBoolean() { return ReadByte() != 0; }

uint8_t BinaryFileReader::ReadByte() {
    uint8_t b;
    ReadExact(&b, 1);
    return b;
}

int8_t BinaryFileReader::ReadSByte() { return static_cast<int8_t>(ReadByte()); }

#define VANTOR_SD_READ_LE(Name, Type)               \
    Type BinaryFileReader::Name() {                 \
        uint8_t buf[sizeof(Type)];                  \
        ReadExact(buf, sizeof buf);                 \
        return LittleEndian<Type>(buf);             \
    }
VANTOR_SD_READ_LE(ReadInt16, int16_t)
VANTOR_SD_READ_LE(ReadUInt16, uint16_t)
VANTOR_SD_READ_LE(ReadInt32, int32_t)
VANTOR_SD_READ_LE(ReadUInt32, uint32_t)
VANTOR_SD_READ_LE(ReadInt64, int64_t)
VANTOR_SD_READ_LE(ReadUInt64, uint64_t)
VANTOR_SD_READ_LE(ReadSingle, float)
VANTOR_SD_READ_LE(ReadDouble, double)
#undef VANTOR_SD_READ_LE

Decimal BinaryFileReader::ReadDecimal() {
    Decimal d;
    d.lo = ReadUInt32();
    d.mid = ReadUInt32();
    d.hi = ReadUInt32();
    d.flags = ReadUInt32();
    if (!d.IsValid()) throw Platform::InvalidDataException(Messages::BadDecimal);
    return d;
}

char16_t BinaryFileReader::ReadChar() {
    const uint8_t lead = ReadByte();
    if (lead < 0x80) return lead;
    int extra;
    uint32_t cp;
    if ((lead & 0xE0) == 0xC0) { extra = 1; cp = lead & 0x1F; }
    else if ((lead & 0xF0) == 0xE0) { extra = 2; cp = lead & 0x0F; }
    else return u'\uFFFD';  // a stray continuation byte, or a character beyond 16 bits
    for (int i = 0; i < extra; ++i) {
        const uint8_t b = ReadByte();
        if ((b & 0xC0) != 0x80) return u'\uFFFD';
        cp = (cp << 6) | (b & 0x3F);
    }
    const bool overlong = (extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800);
    if (overlong || (cp >= 0xD800 && cp <= 0xDFFF)) return u'\uFFFD';
    return static_cast<char16_t>(cp);
}

std::string BinaryFileReader::ReadString() {
    // Length: groups of 7 bits, lowest first, at most 5 bytes.
    uint32_t length = 0;
    int shift = 0;
    for (int i = 0;; ++i) {
        if (i == 5) throw Platform::FormatException(Messages::BadStringLength);
        const uint8_t b = ReadByte();
        length |= static_cast<uint32_t>(b & 0x7F) << shift;
        if (i == 4 && (b & 0x70) != 0) throw Platform::FormatException(Messages::BadStringLength);
        shift += 7;
        if ((b & 0x80) == 0) break;
    }
    if (length > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
        throw Platform::FormatException(Messages::BadStringLength);
    if (static_cast<int64_t>(length) > Remaining()) throw Platform::EndOfStreamException(Messages::ReadPastEnd);
    std::string raw(length, '\0');
    if (length) ReadExact(raw.data(), length);
    return SanitizeUtf8(raw);
}

Vector2 BinaryFileReader::ReadVector2() {
    Vector2 v = ZeroValue<Vector2>();
    v.x = ReadSingle();
    v.y = ReadSingle();
    return v;
}

Vector3 BinaryFileReader::ReadVector3() {
    Vector3 v = ZeroValue<Vector3>();
    v.x = ReadSingle();
    v.y = ReadSingle();
    v.z = ReadSingle();
    return v;
}

Vector4 BinaryFileReader::ReadVector4() {
    Vector4 v = ZeroValue<Vector4>();
    v.x = ReadSingle();
    v.y = ReadSingle();
    v.z = ReadSingle();
    v.w = ReadSingle();
    return v;
}

Quaternion BinaryFileReader::ReadQuaternion() {
    Quaternion q = ZeroValue<Quaternion>();
    q.x = ReadSingle();
    q.y = ReadSingle();
    q.z = ReadSingle();
    q.w = ReadSingle();
    return q;
}

Color BinaryFileReader::ReadColor() {
    Color c = ZeroValue<Color>();
    c.r = ReadSingle();
    c.g = ReadSingle();
    c.b = ReadSingle();
    c.a = ReadSingle();
    return c;
}

std::string SanitizeUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    static constexpr char kReplacement[] = "\xEF\xBF\xBD";
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<uint8_t>(s[i]);
        int extra;
        uint32_t min;
        if (b < 0x80) { out.push_back(s[i++]); continue; }
        if (b >= 0xC2 && b <= 0xDF) { extra = 1; min = 0x80; }
        else if (b >= 0xE0 && b <= 0xEF) { extra = 2; min = 0x800; }
        else if (b >= 0xF0 && b <= 0xF4) { extra = 3; min = 0x10000; }
        else { out += kReplacement; ++i; continue; }
        uint32_t cp = b & (0x3F >> extra);
        size_t j = 1;
        for (; j <= static_cast<size_t>(extra) && i + j < s.size(); ++j) {
            const auto c = static_cast<uint8_t>(s[i + j]);
            if ((c & 0xC0) != 0x80) break;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (j != static_cast<size_t>(extra) + 1 || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out += kReplacement;  // one replacement for the broken sequence
            i += j;
            continue;
        }
        out.append(s.substr(i, j));
        i += j;
    }
    return out;
}

}  // namespace StaticData
