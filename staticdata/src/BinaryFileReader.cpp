#include "staticdata/BinaryFileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>

#include "platform/Exception.h"
#include "platform/Format.h"
#include "staticdata/StaticDataMessages.h"
#include "staticdata/StaticDataUtility.h"
#include "staticdata/TypeInfo.h"

namespace StaticData {

const BinaryFileTitle BinaryFileTitle::None{};

size_t BinaryFileTitle::GetHashCode() const {
    size_t h = std::hash<int32_t>{}(Category);
    h = h * 31 + std::hash<int32_t>{}(ID);
    h = h * 31 + std::hash<int32_t>{}(Length);
    return h;
}

namespace {

constexpr int64_t kMinTypeEntryBytes = 5;  // category and an empty name
constexpr int64_t kTitleBytes = 12;
// Reads start small, as a lookup usually wants one record, and grow while they follow each
// other through the file.
constexpr size_t kMinReadAhead = 4 * 1024;
constexpr size_t kMaxReadAhead = 256 * 1024;
// Reads that have followed each other this far are a scan of the file (every record of a type,
// then of the next one): a file up to kWholeFile is then held whole for the rest of the cycle,
// so that going back to an earlier record needs no second read of the same bytes.
constexpr size_t kScanReadAhead = 64 * 1024;
constexpr int64_t kWholeFile = 16 * 1024 * 1024;

uint64_t TemplateKey(int32_t category, int32_t id) {
    return static_cast<uint64_t>(static_cast<uint32_t>(category)) << 32 | static_cast<uint32_t>(id);
}

// The length of the valid UTF-8 sequence that starts with the non-ASCII byte s[i], or 0 when
// it is broken; then `broken` is how many bytes the broken sequence spans.
[[gnu::always_inline]] inline size_t SequenceAt(std::string_view s, size_t i, size_t& broken) {
    const auto b = static_cast<uint8_t>(s[i]);
    int extra;
    uint32_t min;
    if (b >= 0xC2 && b <= 0xDF) { extra = 1; min = 0x80; }
    else if (b >= 0xE0 && b <= 0xEF) { extra = 2; min = 0x800; }
    else if (b >= 0xF0 && b <= 0xF4) { extra = 3; min = 0x10000; }
    else { broken = 1; return 0; }
    uint32_t cp = b & (0x3F >> extra);
    size_t j = 1;
    for (; j <= static_cast<size_t>(extra) && i + j < s.size(); ++j) {
        const auto c = static_cast<uint8_t>(s[i + j]);
        if ((c & 0xC0) != 0x80) break;
        cp = (cp << 6) | (c & 0x3F);
    }
    if (j != static_cast<size_t>(extra) + 1 || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        broken = j;
        return 0;
    }
    return j;
}

bool IsValidUtf8(std::string_view s) {
    const auto* p = reinterpret_cast<const uint8_t*>(s.data());
    const auto* const end = p + s.size();
    while (p != end) {
        if (*p < 0x80) {
            // Whole words of ASCII at a time where a word is left: most texts are mostly ASCII.
            uint64_t word;
            if (end - p >= 8) {
                std::memcpy(&word, p, 8);
                p += (word & 0x8080808080808080ULL) == 0 ? 8 : 1;
                continue;
            }
            // Fewer than 8 left: two words that overlap cover 4 to 7 bytes.
            if (end - p >= 4) {
                uint32_t head, tail;
                std::memcpy(&head, p, 4);
                std::memcpy(&tail, end - 4, 4);
                if (((head | tail) & 0x80808080u) == 0) return true;
            }
            ++p;
            continue;
        }
        // The common three-byte sequences (most CJK text) checked at once; the rest, and any
        // doubt, by the decoder the mending shares.
        if (*p >= 0xE1 && *p <= 0xEF && *p != 0xED && end - p >= 3 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80) {
            p += 3;
            continue;
        }
        size_t broken = 0;
        const size_t n = SequenceAt(s, static_cast<size_t>(p - reinterpret_cast<const uint8_t*>(s.data())), broken);
        if (n == 0) return false;
        p += n;
    }
    return true;
}

}  // namespace

// ---- opening and the header -----------------------------------------------------------------

BinaryFileReader::BinaryFileReader(std::string fullPath) : _fullPath(std::move(fullPath)) {}

std::unique_ptr<BinaryFileReader> BinaryFileReader::FromBytes(std::vector<uint8_t> bytes) {
    std::unique_ptr<BinaryFileReader> r(new BinaryFileReader());
    r->_memory = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    r->_fullPath = "(memory)";
    return r;
}

BinaryFileReader::~BinaryFileReader() { Close(); }

bool BinaryFileReader::BeginRead() {
    if (_memory) {
        Close();
        _reader = OpenFile{-1, static_cast<int64_t>(_memory->size())};
    } else {
        std::error_code ec;
        if (_fullPath.empty() || !std::filesystem::is_regular_file(_fullPath, ec)) {
            StaticDataUtility::LogWarning(std::string(Messages::BinaryMissing) + _fullPath);
            return false;
        }
        const int fd = ::open(_fullPath.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            StaticDataUtility::LogWarning(std::string(Messages::BinaryUnreadable) + _fullPath);
            return false;
        }
        struct stat st {};
        const int64_t size = ::fstat(fd, &st) == 0 ? static_cast<int64_t>(st.st_size) : 0;
        Close();  // a file left open by an earlier cycle is released first
        _reader = OpenFile{fd, std::max<int64_t>(0, size)};
    }
    SeekTo(0, 0);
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
    const OpenFile& file = Open();
    SeekTo(0, 0);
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
        if constexpr (std::endian::native == std::endian::little && sizeof(BinaryFileTitle) == kTitleBytes) {
            // The table is stored as the titles lie in memory: one copy.
            const size_t bytes = titles->size() * sizeof(BinaryFileTitle);
            std::memcpy(titles->data(), Take(bytes), bytes);
        } else {
            for (auto& t : *titles) {
                t.Category = ReadInt32();
                t.ID = ReadInt32();
                t.Length = ReadInt32();
            }
        }
    }
    const int64_t dataPos = Position();
    std::vector<int64_t> offsets;
    if (titles) {
        offsets.resize(titles->size());
        int64_t sum = 0;
        const int64_t dataBytes = file.size - dataPos;
        // A record that starts past the end cannot be sought; one that only runs past the end
        // fails when it is read, and the records before it stay readable.
        for (size_t i = 0; i < titles->size(); ++i) {
            const BinaryFileTitle& t = (*titles)[i];
            if (t.Length < 0 || sum > dataBytes) throw Platform::InvalidDataException(Messages::BadTitleLength);
            offsets[i] = sum;
            sum += t.Length;
        }
    }
    for (auto& [name, category] : types) _hash[name] = category;  // a later entry wins
    _titles = std::move(titles);
    IndexTitles(std::move(offsets));
    _dataPos = dataPos;
}

void BinaryFileReader::ReadTitle() {
    // Both tables are read together by ReadTable; nothing is left to do once it has run.
    if (_dataPos != -1) return;
    ReadTable();
}

// The first title of a key wins, as a walk through the titles in file order finds it.
void BinaryFileReader::IndexTitles(std::vector<int64_t> offsets) {
    _templateTitles.Clear();
    _configTitles.clear();
    _offsets = std::move(offsets);
    if (_titles) _templateTitles.Build(*_titles, _configTitles);
}

void BinaryFileReader::TitleIndex::Clear() {
    dense_.clear();
    denseOf_.clear();
    std::fill(std::begin(recent_), std::end(recent_), Recent{});
    slots_.clear();
}

void BinaryFileReader::TitleIndex::Build(std::span<const BinaryFileTitle> titles,
                                         std::unordered_map<int32_t, uint32_t>& firstOfCategory) {
    Clear();
    struct Range {
        int32_t category;
        int64_t low, high, count;
        int64_t dense = -1;  // its index in dense_
    };
    std::vector<Range> ranges;
    std::unordered_map<int32_t, uint32_t> rangeOf;
    // The range of a category, through a small cache: titles of a few types mostly alternate.
    // Place k starts with category k + 1, which never lands in place k.
    struct Recent {
        int32_t category;
        uint32_t range;
    };
    Recent recent[8];
    for (uint32_t k = 0; k < 8; ++k) recent[k] = {static_cast<int32_t>(k + 1), 0};
    const auto rangeIndexSlow = [&](Recent& r, int32_t category, size_t title) -> uint32_t {
        auto [it, added] = rangeOf.try_emplace(category, static_cast<uint32_t>(ranges.size()));
        if (added) {
            ranges.push_back({category, std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min(), 0});
            firstOfCategory.emplace(category, static_cast<uint32_t>(title));
        }
        r = {category, it->second};
        return it->second;
    };
    const auto rangeIndex = [&](int32_t category, size_t title) -> uint32_t {
        Recent& r = recent[static_cast<uint32_t>(category) & 7];
        return r.category == category ? r.range : rangeIndexSlow(r, category, title);
    };
    for (size_t i = 0; i < titles.size(); ++i) {
        const BinaryFileTitle& t = titles[i];
        Range& r = ranges[rangeIndex(t.Category, i)];
        r.low = std::min<int64_t>(r.low, t.ID);
        r.high = std::max<int64_t>(r.high, t.ID);
        ++r.count;
    }
    // A table by ID where it takes at most about four entries a title.
    size_t sparse = 0;
    for (Range& r : ranges) {
        const int64_t span = r.high - r.low + 1;
        if (span <= 4 * r.count + 64) {
            r.dense = static_cast<int64_t>(dense_.size());
            denseOf_.emplace(r.category, static_cast<uint32_t>(dense_.size()));
            dense_.push_back({r.category, static_cast<int32_t>(r.low), std::vector<uint32_t>(static_cast<size_t>(span))});
        } else {
            sparse += static_cast<size_t>(r.count);
        }
    }
    if (sparse) {
        size_t capacity = 16;
        while (capacity < sparse + sparse / 2) capacity *= 2;
        slots_.assign(capacity, Slot{});
    }
    for (size_t i = 0; i < titles.size(); ++i) {
        const BinaryFileTitle& t = titles[i];
        const Range& r = ranges[rangeIndex(t.Category, i)];
        if (r.dense >= 0) {
            Dense& d = dense_[static_cast<size_t>(r.dense)];
            uint32_t& slot = d.titlePlusOne[static_cast<uint32_t>(t.ID) - static_cast<uint32_t>(d.firstId)];
            if (slot == 0) slot = static_cast<uint32_t>(i) + 1;
        } else {
            AddSparse(TemplateKey(t.Category, t.ID), static_cast<uint32_t>(i));
        }
    }
}

const BinaryFileReader::TitleIndex::Dense* BinaryFileReader::TitleIndex::FindDense(int32_t category) const {
    auto it = denseOf_.find(category);
    const Dense* d = it == denseOf_.end() ? nullptr : &dense_[it->second];
    recent_[static_cast<uint32_t>(category) & 7] = {true, category, d};
    return d;
}

void BinaryFileReader::TitleIndex::AddSparse(uint64_t key, uint32_t title) {
    Slot* slots = slots_.data();
    const size_t mask = slots_.size() - 1;
    for (size_t i = Home(key);; i = (i + 1) & mask) {
        if (slots[i].titlePlusOne == 0) {
            slots[i] = {key, title + 1};
            return;
        }
        if (slots[i].key == key) return;
    }
}

int64_t BinaryFileReader::TitleIndex::FindSparse(int32_t category, int32_t id) const {
    if (slots_.empty()) return -1;
    const uint64_t key = TemplateKey(category, id);
    const Slot* slots = slots_.data();
    const size_t mask = slots_.size() - 1;
    for (size_t i = Home(key); slots[i].titlePlusOne != 0; i = (i + 1) & mask)
        if (slots[i].key == key) return static_cast<int64_t>(slots[i].titlePlusOne) - 1;
    return -1;
}

// ---- lookups --------------------------------------------------------------------------------

// Lookups in a row mostly ask for one type, so the last type found is tried first.
const int32_t* BinaryFileReader::FindCategory(std::string_view typeName) const {
    if (_lastType && SameName(_lastType->first, typeName)) return &_lastType->second;
    auto it = _hash.find(typeName);
    if (it == _hash.end()) return nullptr;
    _lastType = &*it;
    return &it->second;
}

std::optional<BinaryFileReader::Place> BinaryFileReader::FindTitle(std::string_view typeName, bool isTemplate,
                                                                   int32_t id) const {
    const int32_t* category = FindCategory(typeName);
    if (!category || !_titles) return std::nullopt;
    int64_t title = -1;
    if (isTemplate) {
        title = _templateTitles.Find(*category, id);
    } else if (auto it = _configTitles.find(*category); it != _configTitles.end()) {
        title = it->second;
    }
    if (title < 0) return std::nullopt;
    const auto i = static_cast<size_t>(title);
    return Place{_offsets[i], (*_titles)[i].Length};
}

int32_t BinaryFileReader::FindConfigTitle(std::string_view typeName) const {
    const std::optional<Place> place = FindTitle(typeName, false, 0);
    return !place || place->offset > std::numeric_limits<int32_t>::max() ? -1 : static_cast<int32_t>(place->offset);
}

int32_t BinaryFileReader::FindTemplateTitle(std::string_view typeName, int32_t id) const {
    const std::optional<Place> place = FindTitle(typeName, true, id);
    return !place || place->offset > std::numeric_limits<int32_t>::max() ? -1 : static_cast<int32_t>(place->offset);
}

// The lookup needs only the header in memory; the seek then needs the open file.
bool BinaryFileReader::ReadConfig(std::string_view typeName) {
    const std::optional<Place> place = FindTitle(typeName, false, 0);
    if (!place) return false;
    SeekTo(_dataPos + place->offset, static_cast<size_t>(place->length));
    return true;
}

// As FindTitle, without making a Place: this runs once for every record read.
bool BinaryFileReader::ReadTemplate(std::string_view typeName, int32_t id) {
    const int32_t* category = FindCategory(typeName);
    if (!category || !_titles) return false;
    const int64_t title = _templateTitles.Find(*category, id);
    if (title < 0) return false;
    const auto i = static_cast<size_t>(title);
    SeekTo(_dataPos + _offsets[i], static_cast<size_t>((*_titles)[i].Length));
    return true;
}

std::optional<std::vector<int32_t>> BinaryFileReader::FindTemplateIDs(std::string_view typeName) const {
    auto it = _hash.find(typeName);
    if (it == _hash.end()) return std::nullopt;
    std::vector<int32_t> ids;
    if (_titles)
        for (const auto& t : *_titles)
            if (t.Category == it->second) ids.push_back(t.ID);
    return ids;
}

std::optional<std::vector<int32_t>> BinaryFileReader::FindTemplateTitles(std::string_view typeName) const {
    auto it = _hash.find(typeName);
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
    auto it = _hash.find(name);
    return it == _hash.end() ? -1 : it->second;
}

std::string BinaryFileReader::GetTypeName(int32_t category) const {
    for (const auto& [name, c] : _hash)
        if (c == category) return name;
    return "";
}

void BinaryFileReader::EndRead() { Close(); }

void BinaryFileReader::Clear() {
    _lastType = nullptr;
    _hash.clear();
    _titles.reset();
    _templateTitles.Clear();
    _configTitles.clear();
    _offsets.clear();
    Close();
    _dataPos = -1;
    _fullPath.clear();
}

// ---- the bytes in memory --------------------------------------------------------------------

void BinaryFileReader::Close() {
    if (_reader && _reader->fd >= 0) ::close(_reader->fd);
    _reader.reset();
    _window = _cur = _end = nullptr;
    _windowPos = 0;
    // A buffer grown past the read-ahead (a whole file, a very long record) is not kept
    // between cycles.
    if (_bufferSize > 2 * kMaxReadAhead) {
        _buffer.reset();
        _bufferSize = 0;
    }
}

const BinaryFileReader::OpenFile& BinaryFileReader::Open() const {
    if (!_reader) throw Platform::IOException(Messages::NoOpenFile);
    return *_reader;
}

void BinaryFileReader::SeekSlow(int64_t position, size_t count) {
    const OpenFile& file = _reader ? *_reader : Open();
    if (file.fd < 0) {
        // Bytes in memory are all in the window; a place past their end has no bytes.
        if (position <= file.size) {
            _window = _memory->data();
            _end = _window + file.size;
            _windowPos = 0;
            _cur = _window + position;
        } else {
            _window = _cur = _end = nullptr;
            _windowPos = position;
        }
        return;
    }
    // SeekTo has found that the window does not hold the bytes.
    Refill(position, count);
}

void BinaryFileReader::Refill(int64_t position, size_t count) {
    const OpenFile& file = *_reader;
    const int64_t windowEnd = _windowPos + (_end - _window);
    const bool follows = _window && position >= _windowPos && position <= windowEnd;
    _readAhead = follows ? std::min(std::max(_readAhead * 2, kMinReadAhead), kMaxReadAhead) : kMinReadAhead;
    if (follows && _readAhead >= kScanReadAhead && file.size <= kWholeFile && position <= file.size) {
        // The whole file from its start, read as below (what is already held is read again:
        // it is at most the short reads before the scan was seen).
        _window = _cur = _end = nullptr;
        _windowPos = 0;
        Refill(0, static_cast<size_t>(file.size));
        if (static_cast<size_t>(_end - _window) >= static_cast<size_t>(position)) {
            _cur = _window + position;
        } else {
            // The file is shorter than it was when opened: nothing from `position` on.
            _window = _cur = _end = _buffer.get();
            _windowPos = position;
        }
        return;
    }
    const auto left = static_cast<size_t>(std::max<int64_t>(0, file.size - position));
    const size_t want = std::min(left, std::max(count, _readAhead));
    // What the window already holds from `position` on moves to the front rather than being
    // read again.
    const size_t kept = follows ? std::min(static_cast<size_t>(windowEnd - position), want) : 0;
    const uint8_t* keptFrom = follows ? _window + (position - _windowPos) : nullptr;
    if (_bufferSize < want) {
        // Not zeroed: only bytes read into it are ever looked at.
        const size_t size = std::max(want, _bufferSize * 2);
        std::unique_ptr<uint8_t[]> grown(new uint8_t[size]);
        if (kept) std::memcpy(grown.get(), keptFrom, kept);
        _buffer = std::move(grown);
        _bufferSize = size;
    } else if (kept) {
        std::memmove(_buffer.get(), keptFrom, kept);
    }
    size_t got = kept;
    while (got < want) {
        const ssize_t n = ::pread(file.fd, _buffer.get() + got, want - got,
                                  static_cast<off_t>(position + static_cast<int64_t>(got)));
        if (n > 0) {
            got += static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break;  // the file ended early or cannot be read: the reads that need these bytes fail
        }
    }
    _window = _cur = _buffer.get();
    _end = _window + got;
    _windowPos = position;
}

const uint8_t* BinaryFileReader::Take(size_t count) {
    if (static_cast<size_t>(_end - _cur) >= count) {
        const uint8_t* p = _cur;
        _cur += count;
        return p;
    }
    const OpenFile& file = Open();
    if (static_cast<int64_t>(count) > Remaining()) throw Platform::EndOfStreamException(Messages::ReadPastEnd);
    if (static_cast<size_t>(_end - _cur) < count) {
        if (file.fd >= 0) Refill(Position(), count);
        if (static_cast<size_t>(_end - _cur) < count) throw Platform::EndOfStreamException(Messages::ReadPastEnd);
    }
    const uint8_t* p = _cur;
    _cur += count;
    return p;
}

void BinaryFileReader::ReadExact(void* out, size_t count) {
    const uint8_t* p = Take(count);
    if (count) std::memcpy(out, p, count);
}

// ---- typed reads ----------------------------------------------------------------------------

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

uint32_t BinaryFileReader::ReadStringLength() {
    if (_cur != _end && *_cur < 0x80) return *_cur++;
    // Groups of 7 bits, lowest first, at most 5 bytes.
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
    return length;
}

// Valid text is copied once, straight from memory; only broken text is mended on the way.
std::string BinaryFileReader::ReadString() {
    const uint32_t length = ReadStringLength();
    if (length == 0) return std::string();
    const std::string_view bytes(reinterpret_cast<const char*>(Take(length)), length);
    return IsValidUtf8(bytes) ? std::string(bytes) : SanitizeUtf8(bytes);
}

std::string_view BinaryFileReader::ReadStringViewSlow(std::string& scratch) {
    const uint32_t length = ReadStringLength();
    if (length == 0) return std::string_view();
    const std::string_view bytes(reinterpret_cast<const char*>(Take(length)), length);
    if (IsValidUtf8(bytes)) return bytes;
    scratch = SanitizeUtf8(bytes);
    return scratch;
}

std::string SanitizeUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    static constexpr char kReplacement[] = "\xEF\xBF\xBD";
    size_t i = 0;
    while (i < s.size()) {
        if (static_cast<uint8_t>(s[i]) < 0x80) {
            out.push_back(s[i++]);
            continue;
        }
        size_t broken = 0;
        const size_t n = SequenceAt(s, i, broken);
        if (n) {
            out.append(s.substr(i, n));
            i += n;
        } else {
            out += kReplacement;  // one replacement for the broken sequence
            i += broken;
        }
    }
    return out;
}

}  // namespace StaticData
