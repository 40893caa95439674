#pragma once
// The resource mapping: logical local path -> mapping item (digest-named file, sizes, and
// which base folder holds it). Read from and written to a CSV form:
//   <LocalPathWithDigest>,<SelfSize>,<TotalSize>,<CompressedSize>
// one row per line, a field with a comma or quote quoted (quotes doubled), reading stops at
// the first empty line. The logical path is the digest path without its digest; the load
// type is the caller's.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/BinarySortedDictionary.h"
#include "platform/Event.h"

namespace VantorEngine {

enum class LoadType : std::uint16_t { Disk = 0, Builtin = 1, Count = 2 };
const char* LoadTypeName(LoadType type);

class MappingItem {
public:
    MappingItem() = default;
    MappingItem(std::string localPath, std::string localPathWithDigest, std::int64_t selfSize, std::int64_t totalSize,
                LoadType loadType);
    // The builder side: the row of an export file (digest of its bytes, sizes with its
    // dependencies); every field stays zero when the file does not exist.
    MappingItem(const std::string& fullPath, LoadType loadType);

    std::string LocalPath;
    std::string LocalPathWithDigest;
    std::int64_t SelfSize = 0;
    std::int64_t TotalSize = 0;
    std::int64_t CompressedSize = 0;
    VantorEngine::LoadType LoadType = LoadType::Disk;

    std::string GetFullPath() const;
    std::string ToString() const;
};

using MappingItemPtr = std::shared_ptr<MappingItem>;

class ResourceMapping {
public:
    static constexpr char MappingLocalPathSep = '/';

    ResourceMapping();

    // Raised after every non-empty block of CSV bytes was read.
    Platform::Event<ResourceMapping&> OnMappingFileAdded;

    void AddMappingData(std::string_view bytes, LoadType loadType);
    bool TryGetMappingItem(const std::string& localPath, MappingItemPtr& item) const;
    bool SetMappingItem(const std::string& localPath, const MappingItemPtr& item);
    // All items in key order (a live view of the table).
    BinarySortedDictionary<std::string, MappingItemPtr>::ValueList GetAllMappingItems() const {
        return _mappingItems.Values();
    }
    int Count() const { return _mappingItems.Count(); }
    void Clear() {
        _mappingItems.Clear();
        _index.clear();
    }
    void Print() const;
    std::string ToString() const;

    bool _AddRowItems(const std::vector<std::string>& rowItems, LoadType loadType);
    bool _ShouldOverwriteMappingItem(const std::string& localPath, const std::string& localPathWithDigest,
                                     LoadType loadType) const;

private:
    struct Indexed {
        MappingItemPtr item;
        // Added by the fill under way and not yet in the sorted table.
        bool pending = false;
    };
    // Puts the fill's new keys into the sorted table in one pass.
    void _MergePending();

    BinarySortedDictionary<std::string, MappingItemPtr> _mappingItems;
    // The same items by key for look-ups: the sorted table's reversed-order search costs a
    // decoding comparison per step, and every file the game opens is looked up here.
    std::unordered_map<std::string, Indexed> _index;
    std::vector<std::string> _pending;
    bool _filling = false;
};

class MappingFileIO {
public:
    using Filter = std::function<bool(const MappingItem&)>;
    // Writes the items passing `filter` (all when null) in list order as CSV rows, replacing
    // the file; nothing for an empty path. Write errors reach the caller.
    template <class List>
    static void WriteMappingFile(const std::string& filepath, const List& infos, const Filter& filter = nullptr) {
        std::vector<const MappingItem*> items;
        for (int i = 0; i < static_cast<int>(infos.Count()); ++i)
            if (infos[i]) items.push_back(infos[i].get());
        WriteRows(filepath, items, filter);
    }
    static void WriteMappingFile(const std::string& filepath, const std::vector<MappingItemPtr>& infos,
                                 const Filter& filter = nullptr);
    // One CSV row (with its line feed).
    static std::string FormatRow(const MappingItem& item);

private:
    static void WriteRows(const std::string& filepath, const std::vector<const MappingItem*>& items, const Filter& filter);
};

}  // namespace VantorEngine
