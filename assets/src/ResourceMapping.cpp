/*
 * Keeps the table from local path to digest path, sizes and load place, fills it from CSV rows and
 * writes it back in the same four columns. An index serves lookups, and a sorted table serves
 * counts and listings. While AddMappingData reads, new paths go into the index and a pending list;
 * _MergePending then sorts them once and adds them to the table as one run. A lookup therefore
 * sees a new item at once, a listing only after the merge.
 */
#include "assets/ResourceMapping.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>

#include "AssetsMessages.h"
#include "assets/BundleTool.h"
#include "assets/LoadResourceUrlUtils.h"
#include "engine/ApplicationPathTool.h"
#include "engine/CSVReader.h"
#include "engine/Console.h"
#include "engine/FileTool.h"
#include "engine/Md5Utilities.h"
#include "engine/OS.h"
#include "engine/PathTool.h"
#include "engine/StringIntern.h"

namespace VantorEngine {

namespace fs = std::filesystem;

const char* LoadTypeName(LoadType type) {
    switch (type) {
        case LoadType::Disk: return "Disk";
        case LoadType::Builtin: return "Builtin";
        case LoadType::Count: return "Count";
    }
    // Reached for a value outside the enum.
    return "";
}

// ---- MappingItem ----

MappingItem::MappingItem(std::string localPath, std::string localPathWithDigest, std::int64_t selfSize,
                         std::int64_t totalSize, VantorEngine::LoadType loadType)
    : LocalPath(std::move(localPath)),
      LocalPathWithDigest(std::move(localPathWithDigest)),
      SelfSize(selfSize),
      TotalSize(totalSize),
      LoadType(loadType) {}

// Describes a file on disk by reading it whole for its size and digest. The members are set after
// the read has worked, so a missing or unreadable file leaves the item at its defaults.
MappingItem::MappingItem(const std::string& fullPath, VantorEngine::LoadType loadType) {
    std::error_code ec;
    if (fullPath.empty() || !fs::is_regular_file(fullPath, ec)) return;
    std::string local = ApplicationPathTool::GetLocalPath(fullPath);
    // Keys use forward slashes, so a file has the same key whichever separator its path came with.
    for (char& c : local)
        if (c == '\\') c = '/';
    const auto bytes = FileTool::ReadAllBytes(fullPath);
    if (!bytes) return;
    LocalPath = local;
    LocalPathWithDigest = ApplicationPathTool::GetLocalPathWithDigest(LocalPath, Md5Utilities::GetShortDigest(*bytes));
    SelfSize = static_cast<std::int64_t>(bytes->size());
    // Includes the dependencies only if BundleTool has loaded its table before.
    TotalSize = BundleTool::GetTotalSize(fullPath);
    LoadType = loadType;
}

// Worked out at each call, so it follows the base folders as they are at that moment.
std::string MappingItem::GetFullPath() const { return LoadResourceUrlUtils::GetFullPath(LoadType, LocalPathWithDigest); }

std::string MappingItem::ToString() const {
    return Platform::Format(AssetsMessages::MappingItemText, LocalPath, LocalPathWithDigest, LoadTypeName(LoadType));
}

// ---- ResourceMapping ----

ResourceMapping::ResourceMapping()
    : _mappingItems(2048, [](const std::string& a, const std::string& b) { return ReversedStringComparer::Instance.Compare(a, b); }) {}

namespace {

// The whole field must be a number: "120" gives 120, while "120x", an empty field or a number too
// large for 64 bits gives 0. The row is kept in either case.
std::int64_t ParseSize(const std::string& field) {
    std::int64_t value = 0;
    const char* end = field.data() + field.size();
    auto [ptr, ec] = std::from_chars(field.data(), end, value);
    return ec == std::errc() && ptr == end ? value : 0;
}

// Digest paths come from downloaded files: only plain relative paths may name a file.
bool IsSafeDigestPath(const std::string& path) {
    if (!PathTool::IsSafeRelative(path)) return false;
    size_t start = 0;
    while (true) {
        size_t end = path.find('/', start);
        // Refuses a segment that is just a dot: "a/./b" would name the same file as "a/b" under
        // another key. "a/.b" passes this test.
        if (path.compare(start, end == std::string::npos ? std::string::npos : end - start, ".") == 0) return false;
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

}  // namespace

void ResourceMapping::AddMappingData(std::string_view bytes, LoadType loadType) {
    // Nothing is added and the event is not raised.
    if (bytes.empty()) {
        Console::Log(AssetsMessages::EmptyBytes, std::string(bytes), LoadTypeName(loadType));
        return;
    }
    MemoryStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    CSVReader reader(stream);
    // Counts rows that changed the mapping; a row skipped as already stored is not counted.
    int validCount = 0;
    // From here until _MergePending, SetMappingItem puts new paths aside instead of inserting them
    // into the sorted table one by one.
    _filling = true;
    try {
        std::vector<std::string> row;
        while (reader.ReadRow(row, true))
            if (_AddRowItems(row, loadType)) ++validCount;
    } catch (...) {
        // The rows read before the failure stay added.
        _MergePending();
        reader.Dispose();
        throw;
    }
    // Must come before the event, so that listeners find the new rows in the table as well.
    _MergePending();
    reader.Dispose();
    OnMappingFileAdded.Raise(*this);
    Console::Log(AssetsMessages::Added, LoadTypeName(loadType), validCount, _mappingItems.Count());
}

// Expects digest path, own size, total size and compressed size, in the order FormatRow writes
// them. Further columns are ignored.
bool ResourceMapping::_AddRowItems(const std::vector<std::string>& rowItems, LoadType loadType) {
    if (rowItems.size() < 4) {
        Console::Log(AssetsMessages::InvalidRow, static_cast<int>(rowItems.size()));
        return false;
    }
    const std::string& localPathWithDigest = rowItems[0];
    std::string localPath;
    // The key is derived from the digest path; a row from which none can be taken is skipped
    // without a message.
    if (!ApplicationPathTool::ExtractLocalPath(localPathWithDigest, localPath)) return false;
    if (!IsSafeDigestPath(localPathWithDigest)) {
        Console::Log(AssetsMessages::UnsafeRow, localPathWithDigest);
        return false;
    }
    if (!_ShouldOverwriteMappingItem(localPath, localPathWithDigest, loadType)) return false;
    auto item = std::make_shared<MappingItem>(localPath, localPathWithDigest, ParseSize(rowItems[1]), ParseSize(rowItems[2]), loadType);
    item->CompressedSize = ParseSize(rowItems[3]);
    return SetMappingItem(localPath, item);
}

bool ResourceMapping::_ShouldOverwriteMappingItem(const std::string& localPath, const std::string& localPathWithDigest,
                                                  LoadType loadType) const {
    MappingItemPtr stored;
    if (!TryGetMappingItem(localPath, stored) || !stored) return true;
    if (stored->LocalPathWithDigest != localPathWithDigest) return true;
    return OS::runtimeTarget() == OS::RuntimeTarget::Android && loadType == LoadType::Disk &&
           stored->LoadType == LoadType::Builtin;
}

bool ResourceMapping::TryGetMappingItem(const std::string& localPath, MappingItemPtr& item) const {
    auto it = _index.find(localPath);
    // Set to null when nothing is found, so an older pointer in the caller's variable does not
    // survive.
    item = it != _index.end() ? it->second.item : nullptr;
    return it != _index.end();
}

bool ResourceMapping::SetMappingItem(const std::string& localPath, const MappingItemPtr& item) {
    if (localPath.empty() || !item || item->LocalPathWithDigest.empty()) {
        Console::Log(AssetsMessages::CannotAddItem, item ? item->ToString() : std::string());
        return false;
    }
    // An existing entry is left untouched by this call; the flag tells the two cases apart.
    auto [it, added] = _index.try_emplace(localPath, Indexed{item, _filling});
    if (added && _filling) {
        _pending.push_back(localPath);
    } else {
        // Covers entries that existed before and those added outside a fill. If the entry is still
        // pending, changing the index is enough, because the merge takes its item from there: a
        // path that occurs twice in one file is listed once and ends with the later item.
        it->second.item = item;
        if (!it->second.pending) _mappingItems.SetItem(localPath, item);
    }
    return true;
}

// Ends the fill, even when nothing is pending, and moves the new paths into the sorted table with
// one sort instead of an insertion per row.
void ResourceMapping::_MergePending() {
    _filling = false;
    if (_pending.empty()) return;
    // Plain ASCII paths, nearly all of them, order by their bytes from the end; any other
    // pair asks the table's own order.
    struct Key {
        // Points into _pending, which must not change until the run has been built.
        const std::string* text;
        bool ascii;
    };
    std::vector<Key> keys;
    keys.reserve(_pending.size());
    for (const std::string& k : _pending) {
        const bool ascii = std::all_of(k.begin(), k.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        keys.push_back({&k, ascii});
    }
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (!a.ascii || !b.ascii) return ReversedStringComparer::Instance.Compare(*a.text, *b.text) < 0;
        // The shorter path comes first: "b.ab" before "aa.ab". At equal length the last differing
        // character decides: "b.aa" before "a.ab". This has to agree with ReversedStringComparer,
        // because the table takes the run as already sorted.
        if (a.text->size() != b.text->size()) return a.text->size() < b.text->size();
        return std::lexicographical_compare(a.text->rbegin(), a.text->rend(), b.text->rbegin(), b.text->rend(),
                                            [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); });
    });
    std::vector<std::string> sortedKeys;
    std::vector<MappingItemPtr> values;
    sortedKeys.reserve(keys.size());
    values.reserve(keys.size());
    for (const Key& k : keys) {
        Indexed& entry = _index.at(*k.text);
        // From now on a change to this path goes straight into the table.
        entry.pending = false;
        values.push_back(entry.item);
        sortedKeys.push_back(*k.text);
    }
    _pending.clear();
    // No key occurs twice in the run, since a path becomes pending only when the index first takes
    // it in.
    _mappingItems.AddSortedRun(std::move(sortedKeys), std::move(values));
}

void ResourceMapping::Print() const {
    std::string text = Platform::Format(AssetsMessages::PrintHead, _mappingItems.Count());
    auto items = _mappingItems.Values();
    for (int i = 0; i < items.Count(); ++i) text += Platform::Format(AssetsMessages::PrintItem, items[i]->ToString());
    Console::Log(text);
}

std::string ResourceMapping::ToString() const {
    std::string text;
    text.reserve(2048);
    text += "[ResourceMapping] count=" + std::to_string(_mappingItems.Count()) + "\n";
    auto items = _mappingItems.Values();
    for (int i = 0; i < items.Count(); ++i) text += items[i]->ToString() + "\n";
    return text;
}

// ---- MappingFileIO ----

namespace {

// Quotes a value that holds a comma or a quote and doubles the quotes inside: a"b becomes "a""b".
// Other values are written as they are.
std::string Field(const std::string& value) {
    if (value.find_first_of("\",") == std::string::npos) return value;
    std::string out = "\"";
    for (char c : value) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

}  // namespace

// The column order must stay that of _AddRowItems, and the closing line feed is what the check for
// a whole saved mapping looks for.
std::string MappingFileIO::FormatRow(const MappingItem& item) {
    return Field(item.LocalPathWithDigest) + "," + std::to_string(item.SelfSize) + "," + std::to_string(item.TotalSize) + "," +
           std::to_string(item.CompressedSize) + "\n";
}

void MappingFileIO::WriteMappingFile(const std::string& filepath, const std::vector<MappingItemPtr>& infos, const Filter& filter) {
    std::vector<const MappingItem*> items;
    for (const auto& i : infos)
        if (i) items.push_back(i.get());
    WriteRows(filepath, items, filter);
}

// Without a filter every item is written. If no row passes, an empty file is still written.
void MappingFileIO::WriteRows(const std::string& filepath, const std::vector<const MappingItem*>& items, const Filter& filter) {
    if (filepath.empty()) return;
    std::string text;
    for (const MappingItem* item : items)
        if (!filter || filter(*item)) text += FormatRow(*item);
    // Replaced whole: a mapping cut short by a full disk would read as one with fewer rows.
    FileTool::WriteAllText(filepath, text);
    Console::Log(AssetsMessages::WroteMapping, filepath);
}

}  // namespace VantorEngine
