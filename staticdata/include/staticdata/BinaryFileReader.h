#pragma once
// The reader of binary.raw: parses the type and title tables once, then opens the file for
// each read cycle, seeks to one record and offers the typed little-endian reads.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "staticdata/ValueTypes.h"

namespace StaticData {

struct BinaryFileTitle {
    int32_t Category = 0;
    int32_t ID = 0;
    int32_t Length = 0;

    static const BinaryFileTitle None;

    bool operator==(const BinaryFileTitle&) const = default;
    bool Equals(const BinaryFileTitle& other) const { return *this == other; }
    size_t GetHashCode() const;
};

class BinaryFileReader {
public:
    // The path is fixed here for the life of the reader.
    explicit BinaryFileReader(std::string fullPath);
    // A reader over bytes held in memory instead of a file (tests, fuzzing); every read cycle
    // sees the same bytes.
    static std::unique_ptr<BinaryFileReader> FromBytes(std::vector<uint8_t> bytes);
    ~BinaryFileReader();
    BinaryFileReader(const BinaryFileReader&) = delete;
    BinaryFileReader& operator=(const BinaryFileReader&) = delete;

    // Opens the file and parses the header when it has not been parsed; true when open. A
    // header that cannot be parsed fails (the failure is raised) and stays unparsed.
    bool BeginRead();
    void Read();
    void ReadTable();
    void ReadTitle();
    bool ReadConfig(std::string_view typeName);
    bool ReadTemplate(std::string_view typeName, int32_t id);
    int32_t FindConfigTitle(std::string_view typeName) const;
    int32_t FindTemplateTitle(std::string_view typeName, int32_t id) const;
    std::optional<std::vector<int32_t>> FindTemplateIDs(std::string_view typeName) const;
    std::optional<std::vector<int32_t>> FindTemplateTitles(std::string_view typeName) const;
    int32_t GetCategory(std::string_view name) const;
    std::string GetTypeName(int32_t category) const;
    void EndRead();
    void Clear();

    // Typed reads at the current position; each raises on a failure (no open file, end of
    // data, a malformed string prefix). The fast paths load straight from the bytes held in
    // memory; the rest goes through ReadExact.
    bool ReadBoolean() { return ReadByte() != 0; }
    uint8_t ReadByte() { return _cur != _end ? *_cur++ : Load<uint8_t>(); }
    char16_t ReadChar();
    Decimal ReadDecimal();
    double ReadDouble() { return Load<double>(); }
    int16_t ReadInt16() { return Load<int16_t>(); }
    int32_t ReadInt32() { return Load<int32_t>(); }
    int64_t ReadInt64() { return Load<int64_t>(); }
    int8_t ReadSByte() { return static_cast<int8_t>(ReadByte()); }
    float ReadSingle() { return Load<float>(); }
    std::string ReadString();
    uint16_t ReadUInt16() { return Load<uint16_t>(); }
    uint32_t ReadUInt32() { return Load<uint32_t>(); }
    uint64_t ReadUInt64() { return Load<uint64_t>(); }
    // Components in the order x, y, z, w and r, g, b, a.
    Vector2 ReadVector2() {
        Vector2 v = ZeroValue<Vector2>();
        v.x = ReadSingle();
        v.y = ReadSingle();
        return v;
    }
    Vector3 ReadVector3() {
        Vector3 v = ZeroValue<Vector3>();
        v.x = ReadSingle();
        v.y = ReadSingle();
        v.z = ReadSingle();
        return v;
    }
    Vector4 ReadVector4() {
        Vector4 v = ZeroValue<Vector4>();
        v.x = ReadSingle();
        v.y = ReadSingle();
        v.z = ReadSingle();
        v.w = ReadSingle();
        return v;
    }
    Quaternion ReadQuaternion() {
        Quaternion q = ZeroValue<Quaternion>();
        q.x = ReadSingle();
        q.y = ReadSingle();
        q.z = ReadSingle();
        q.w = ReadSingle();
        return q;
    }
    Color ReadColor() {
        Color c = ZeroValue<Color>();
        c.r = ReadSingle();
        c.g = ReadSingle();
        c.b = ReadSingle();
        c.a = ReadSingle();
        return c;
    }
    // A string read as ReadString does, without keeping it: the view points into the bytes in
    // memory, or into `scratch` when the text had to be mended; it lasts until the next read.
    std::string_view ReadStringView(std::string& scratch) {
        // Inline for a short ASCII text that is all in memory; the rest takes the full way.
        if (_cur != _end && *_cur < 0x80 && static_cast<size_t>(_end - _cur) > *_cur) {
            const size_t n = *_cur;
            const auto* text = reinterpret_cast<const char*>(_cur + 1);
            if (IsAscii(text, n)) {
                _cur += n + 1;
                return std::string_view(text, n);
            }
        }
        return ReadStringViewSlow(scratch);
    }

    // For a walker that reads many values in a row: the bytes in memory from the read position
    // on, and MoveTo(p) to set the read position to a place p in them.
    std::span<const uint8_t> Buffered() const { return {_cur, static_cast<size_t>(_end - _cur)}; }
    void MoveTo(const uint8_t* p) { _cur = p; }

    bool IsOpen() const { return _reader.has_value(); }
    bool IsHeaderParsed() const { return _dataPos >= 0; }
    int64_t DataPos() const { return _dataPos; }
    const std::string& FullPath() const { return _fullPath; }
    // Bytes left from the current position to the end; 0 with no open file.
    int64_t Remaining() const { return _reader ? std::max<int64_t>(0, _reader->size - Position()) : 0; }
    int64_t Position() const { return _reader ? _windowPos + (_cur - _window) : 0; }
    const std::optional<std::vector<BinaryFileTitle>>& Titles() const { return _titles; }

    // Called after every successful open of the file (tests count opens with it).
    std::function<void()> OnOpened;

private:
    struct OpenFile {
        int fd = -1;  // -1 for bytes held in memory
        int64_t size = 0;
    };
    // A record's place in the data area.
    struct Place {
        int64_t offset;
        int32_t length;
    };
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    BinaryFileReader() = default;
    template <class T>
    T Load() {
        T v;
        if (static_cast<size_t>(_end - _cur) >= sizeof(T)) {
            std::memcpy(&v, _cur, sizeof(T));
            _cur += sizeof(T);
        } else {
            ReadExact(&v, sizeof(T));
        }
        if constexpr (std::endian::native == std::endian::big && sizeof(T) > 1) {
            unsigned char b[sizeof(T)];
            std::memcpy(b, &v, sizeof(T));
            std::reverse(b, b + sizeof(T));
            std::memcpy(&v, b, sizeof(T));
        }
        return v;
    }
    // Whole words only, the last ones overlapping: short names take one or two loads.
    static bool IsAscii(const char* text, size_t n) {
        uint64_t bits = 0;
        if (n >= 8) {
            for (size_t i = 0; i + 8 < n; i += 8) bits |= LoadWord<uint64_t>(text + i);
            bits |= LoadWord<uint64_t>(text + n - 8);
        } else if (n >= 4) {
            bits = LoadWord<uint32_t>(text) | LoadWord<uint32_t>(text + n - 4);
        } else {
            for (size_t i = 0; i < n; ++i) bits |= static_cast<uint8_t>(text[i]);
        }
        return (bits & 0x8080808080808080ULL) == 0;
    }
    template <class W>
    static W LoadWord(const char* at) {
        W w;
        std::memcpy(&w, at, sizeof w);
        return w;
    }
    std::string_view ReadStringViewSlow(std::string& scratch);
    void ReadExact(void* out, size_t count);
    // The next `count` bytes, in memory; raises when the file has fewer.
    const uint8_t* Take(size_t count);
    // Moves to `position` with the next `count` bytes in memory as far as the file has them.
    // Inline where the window of an open file already holds them.
    void SeekTo(int64_t position, size_t count) {
        if (_reader && _reader->fd >= 0 && position >= _windowPos) {
            const auto inWindow = static_cast<uint64_t>(position - _windowPos);
            const auto held = static_cast<uint64_t>(_end - _window);
            const auto left = static_cast<uint64_t>(std::max<int64_t>(0, _reader->size - position));
            if (inWindow <= held && held - inWindow >= std::min<uint64_t>(count, left)) {
                _cur = _window + inWindow;
                return;
            }
        }
        SeekSlow(position, count);
    }
    void SeekSlow(int64_t position, size_t count);
    void Refill(int64_t position, size_t count);
    void Close();
    uint32_t ReadStringLength();
    const OpenFile& Open() const;
    const int32_t* FindCategory(std::string_view typeName) const;
    std::optional<Place> FindTitle(std::string_view typeName, bool isTemplate, int32_t id) const;
    // Takes the offset of each title's record.
    void IndexTitles(std::vector<int64_t> offsets);

    std::optional<std::vector<BinaryFileTitle>> _titles;
    std::unordered_map<std::string, int32_t, NameHash, std::equal_to<>> _hash;
    // An entry of _hash (whose entries stay in place until they are erased).
    mutable const std::pair<const std::string, int32_t>* _lastType = nullptr;
    std::optional<OpenFile> _reader;  // present only during a read cycle
    int64_t _dataPos = -1;
    std::string _fullPath;
    std::shared_ptr<const std::vector<uint8_t>> _memory;  // FromBytes only

    // The first title of each (category, ID), by its index in the title table. A category whose
    // IDs fill much of their range (the usual numbering) is a table by ID; the others share an
    // open-addressing table.
    class TitleIndex {
    public:
        void Clear();
        // Keeps the first title given for a key; also gives the first title of each category.
        void Build(std::span<const BinaryFileTitle> titles, std::unordered_map<int32_t, uint32_t>& firstOfCategory);
        // The title's index, or -1.
        int64_t Find(int32_t category, int32_t id) const {
            const Dense* d = DenseOf(category);
            if (!d) return FindSparse(category, id);
            const uint32_t at = static_cast<uint32_t>(id) - static_cast<uint32_t>(d->firstId);
            return at < d->titlePlusOne.size() ? static_cast<int64_t>(d->titlePlusOne[at]) - 1 : -1;
        }

    private:
        struct Dense {
            int32_t category;
            int32_t firstId;
            std::vector<uint32_t> titlePlusOne;  // by ID - firstId; 0: no title
        };
        struct Slot {
            uint64_t key = 0;
            uint32_t titlePlusOne = 0;  // 0: free
        };
        // Lookups mostly ask for a few types in turn: each has a place in a small cache.
        const Dense* DenseOf(int32_t category) const {
            const Recent& r = recent_[static_cast<uint32_t>(category) & 7];
            if (r.known && r.category == category) return r.dense;
            return FindDense(category);
        }
        const Dense* FindDense(int32_t category) const;
        int64_t FindSparse(int32_t category, int32_t id) const;
        void AddSparse(uint64_t key, uint32_t title);
        // Runs of 16 IDs of one category share a home block, so lookups in ID order stay in
        // memory they have just touched; the blocks themselves are spread by a hash.
        size_t Home(uint64_t key) const {
            const uint64_t block = (key >> 4) * 0x9E3779B97F4A7C15ULL;
            return static_cast<size_t>((block >> 28 << 4) | (key & 15)) & (slots_.size() - 1);
        }
        std::vector<Dense> dense_;
        std::unordered_map<int32_t, uint32_t> denseOf_;  // category -> index in dense_
        struct Recent {
            bool known = false;
            int32_t category = 0;
            const Dense* dense = nullptr;  // null: the category is in the shared table
        };
        mutable Recent recent_[8];
        std::vector<Slot> slots_;
    };
    TitleIndex _templateTitles;
    std::unordered_map<int32_t, uint32_t> _configTitles;  // the first title of each category
    std::vector<int64_t> _offsets;                        // of each title's record

    // The bytes in memory: the file from _windowPos on, [_window, _end), read position _cur.
    // The buffer is kept across cycles so steady reading allocates nothing.
    std::unique_ptr<uint8_t[]> _buffer;
    size_t _bufferSize = 0;
    const uint8_t* _window = nullptr;
    const uint8_t* _cur = nullptr;
    const uint8_t* _end = nullptr;
    int64_t _windowPos = 0;
    size_t _readAhead = 0;
};

// Replaces every invalid UTF-8 sequence by U+FFFD.
std::string SanitizeUtf8(std::string_view bytes);

}  // namespace StaticData
