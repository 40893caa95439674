/*
 * Turns bundle descriptions into packed bundle files, builds the manifest that lists their
 * dependencies, and lists packed files. PackBundle takes one description through PackEntries,
 * which reads and checks the sources, then encodes the entries, loads the result back as a trial
 * and only then writes it. WriteManifest reads just names and dependencies, using the same
 * Dependencies check, so both paths reject the same bad declarations. Fail throws on the first
 * problem, and the output step comes last in both, so a rejected source never touches an existing
 * output file.
 */
#include "bundlepack/BundlePacker.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>

#include "platform/EngineConsole.h"
#include "platform/assets/AssetBundle.h"
#include "platform/assets/AssetBundleManifest.h"
#include "platform/assets/TemplateCodec.h"

namespace VantorTools::BundlePack {

namespace fs = std::filesystem;
using nlohmann::json;
using Platform::AssetKind;
using Platform::BundleEntry;

namespace {

[[noreturn]] void Fail(const std::string& message) { throw std::runtime_error(message); }

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("cannot read " + path.string());
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

json ReadJson(const fs::path& path) {
    json j;
    std::string error;
    if (!Platform::TemplateCodec::ParseJson(ReadFile(path), j, error)) Fail(path.string() + ": " + error);
    return j;
}

bool EndsWith(const std::string& s, const std::string& suffix) {
    // The size test must come first: for a string shorter than the suffix the unsigned subtraction
    // would wrap.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

const json& ArrayOf(const json& j, const char* key, const fs::path& where) {
    // Static so that a reference can be returned for a missing key. Otherwise the result points
    // into j, which the caller must keep alive while using it.
    static const json kEmpty = json::array();
    if (!j.contains(key)) return kEmpty;
    // A key that is present with null or another type fails; only an absent key counts as empty.
    if (!j.at(key).is_array()) Fail(where.string() + ": \"" + key + "\" is no array");
    return j.at(key);
}

std::vector<std::string> Dependencies(const std::string& sourceRoot, const fs::path& description, const json& desc) {
    std::vector<std::string> deps;
    for (const json& d : ArrayOf(desc, "dependencies", description)) {
        if (!d.is_string()) Fail(description.string() + ": a dependency is no string");
        std::string name = d.get<std::string>();
        if (!EndsWith(name, ".ab")) Fail(description.string() + ": the dependency " + name + " is no bundle name");
        // Maps the bundle name back to its description: "shared/materials.ab" loses its last 3
        // characters and becomes "shared/materials.bundle.json" below the source root. Only the
        // file's existence is checked, not its content.
        fs::path depDesc = fs::path(sourceRoot) / (name.substr(0, name.size() - 3) + DescriptionSuffix);
        if (!fs::is_regular_file(depDesc)) Fail(description.string() + ": the dependency " + name + " has no description");
        deps.push_back(std::move(name));
    }
    return deps;
}

// A reference into another bundle must name a declared dependency.
void CheckReference(const std::string& reference, const std::string& self, const std::set<std::string>& deps,
                    const std::string& where) {
    // For "ui/icons.ab/star" the split is at 8, and the first 8 + 3 characters give the bundle
    // "ui/icons.ab". The last match is taken, so a folder whose name ends in ".ab" stays part of
    // the bundle name. A reference without ".ab/" names no bundle and passes unchecked.
    size_t split = reference.rfind(".ab/");
    if (split == std::string::npos) return;
    std::string bundle = reference.substr(0, split + 3);
    // A bundle may refer to itself by its full name without declaring itself.
    if (bundle != self && !deps.count(bundle))
        Fail(where + ": the reference " + reference + " names a bundle that is no dependency");
}

void CheckReferences(const BundleEntry& entry, const std::string& self, const std::set<std::string>& deps,
                     const std::string& where) {
    // Only materials and sprites are searched for references; other kinds pass through here
    // unchecked.
    if (entry.kind != AssetKind::Material && entry.kind != AssetKind::Sprite) return;
    // The payload of these kinds was dumped from parsed JSON in PackEntries, so it parses again
    // here.
    json j = json::parse(entry.payload);
    if (entry.kind == AssetKind::Sprite && j.contains("texture") && j["texture"].is_string())
        CheckReference(j["texture"].get<std::string>(), self, deps, where);
    if (entry.kind == AssetKind::Material && j.contains("properties") && j["properties"].is_array()) {
        for (const json& p : j["properties"])
            if (p.is_object() && p.value("type", "") == "Texture" && p.contains("value") && p["value"].is_string())
                CheckReference(p["value"].get<std::string>(), self, deps, where);
    }
}

// Loads every asset of the packed bytes; any error logged fails the pack.
void Verify(const std::string& bytes, const std::string& where) {
    std::vector<std::string> errors;
    Platform::EngineConsole::Callback hook = [&errors](const std::string& message, const std::string&, Platform::LogType type) {
        // Warnings and plain log lines do not fail the pack.
        if (type == Platform::LogType::Error || type == Platform::LogType::Exception) errors.push_back(message);
    };
    // Registered before LoadFromMemory, so errors logged while the bundle itself is opened count
    // too.
    Platform::EngineConsole::AddCallback(hook);
    auto bundle = Platform::AssetBundle::LoadFromMemory(bytes, where);
    if (bundle) {
        for (const std::string& name : bundle->GetAllAssetNames())
            if (!bundle->LoadAsset(name) && errors.empty()) errors.push_back("the asset " + name + " does not load");
        bundle->Unload(true);
    }
    // The hook refers to the local error list, so it must be removed before Fail throws and the
    // list goes out of scope.
    Platform::EngineConsole::RemoveCallback(hook);
    if (!errors.empty()) Fail(errors.front());
}

}  // namespace

std::vector<std::string> FindDescriptions(const std::string& sourceRoot) {
    std::vector<std::string> out;
    std::error_code ec;
    // The error code ends the loop instead of throwing; a missing folder and a failed step both
    // reach the check below.
    for (fs::recursive_directory_iterator it(sourceRoot, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && EndsWith(it->path().filename().string(), DescriptionSuffix)) out.push_back(it->path().string());
    if (ec) Fail("cannot read the source folder " + sourceRoot);
    // Directory order is unspecified; sorting by bundle name keeps the manifest's order the same
    // from run to run.
    std::sort(out.begin(), out.end(),
              [&](const std::string& a, const std::string& b) { return BundleNameOf(sourceRoot, a) < BundleNameOf(sourceRoot, b); });
    return out;
}

std::string BundleNameOf(const std::string& sourceRoot, const std::string& description) {
    // Works on the path text alone, without reading the disk. The result is empty when the two
    // paths cannot be related, for example one absolute and one relative, and starts with ".."
    // when the description lies outside the root. Forward slashes are used on each platform.
    std::string rel = fs::path(description).lexically_relative(sourceRoot).generic_string();
    if (rel.empty() || rel.rfind("..", 0) == 0 || !EndsWith(rel, DescriptionSuffix))
        Fail(description + " is no bundle description below " + sourceRoot);
    // "a/b.bundle.json" has 15 characters; less the suffix's 12 that leaves "a/b", giving
    // "a/b.ab".
    return rel.substr(0, rel.size() - std::char_traits<char>::length(DescriptionSuffix)) + ".ab";
}

std::vector<BundleEntry> PackEntries(const std::string& sourceRoot, const std::string& description) {
    const fs::path descPath(description);
    const std::string self = BundleNameOf(sourceRoot, description);
    json desc = ReadJson(descPath);
    if (!desc.is_object()) Fail(description + ": the description is no JSON object");
    std::vector<std::string> depList = Dependencies(sourceRoot, descPath, desc);
    // The set serves the lookups made for each reference and folds repeated declarations.
    std::set<std::string> deps(depList.begin(), depList.end());
    std::vector<BundleEntry> entries;
    std::set<std::string> names;
    for (const json& a : ArrayOf(desc, "assets", descPath)) {
        if (!a.is_object() || !a.contains("name") || !a["name"].is_string() || !a.contains("kind") || !a["kind"].is_string() ||
            !a.contains("source") || !a["source"].is_string())
            Fail(description + ": an asset needs a name, a kind and a source");
        BundleEntry entry;
        entry.name = a["name"].get<std::string>();
        // The insert also detects repeats: its second result is false when the name was already
        // there.
        if (entry.name.empty() || !names.insert(entry.name).second) Fail(description + ": the asset name \"" + entry.name + "\" is empty or repeated");
        // The manifest kind is refused in descriptions; WriteManifest creates that entry itself.
        if (!Platform::ParseAssetKind(a["kind"].get<std::string>(), entry.kind) || entry.kind == AssetKind::Manifest)
            Fail(description + ": the asset " + entry.name + " has an unknown kind");
        const std::string source = a["source"].get<std::string>();
        // Sources resolve against the description's own folder, not the source root.
        fs::path sourcePath = descPath.parent_path() / source;
        if (source.empty() || !fs::is_regular_file(sourcePath)) Fail(description + ": the source " + source + " is missing");
        if (entry.kind == AssetKind::Text || entry.kind == AssetKind::Bytes) {
            // Text and bytes are stored exactly as read.
            entry.payload = ReadFile(sourcePath);
        } else {
            json j = ReadJson(sourcePath);
            if (!j.is_object()) Fail(sourcePath.string() + ": no JSON object");
            // Parsing and dumping again drops the source's whitespace, so layout changes alone
            // leave the payload the same.
            entry.payload = j.dump();
        }
        // Must run before the move below, which empties the entry.
        CheckReferences(entry, self, deps, sourcePath.string());
        entries.push_back(std::move(entry));
    }
    if (entries.empty()) Fail(description + ": the bundle has no assets");
    return entries;
}

std::string PackBundle(const std::string& sourceRoot, const std::string& description, const std::string& outDir) {
    std::vector<BundleEntry> entries = PackEntries(sourceRoot, description);
    std::string bytes, error;
    if (!Platform::BundleFile::Write(entries, bytes, error)) Fail(description + ": " + error);
    // The trial load runs on the bytes in memory, so a bundle that fails it is never written.
    Verify(bytes, description);
    std::string out = (fs::path(outDir) / BundleNameOf(sourceRoot, description)).string();
    WriteFileAtomically(out, bytes);
    return out;
}

void WriteManifest(const std::string& sourceRoot, const std::string& outPath) {
    json bundles = json::array();
    for (const std::string& description : FindDescriptions(sourceRoot)) {
        json desc = ReadJson(description);
        if (!desc.is_object()) Fail(description + ": the description is no JSON object");
        // Each pair starting with a string makes this an object with "name" and "dependencies".
        // Assets are not read here, so a missing source shows up only when the bundle is packed.
        bundles.push_back({{"name", BundleNameOf(sourceRoot, description)},
                           {"dependencies", Dependencies(sourceRoot, description, desc)}});
    }
    std::vector<BundleEntry> entries{
        {Platform::AssetBundleManifest::AssetName, AssetKind::Manifest, json{{"bundles", bundles}}.dump()}};
    std::string bytes, error;
    if (!Platform::BundleFile::Write(entries, bytes, error)) Fail(outPath + ": " + error);
    WriteFileAtomically(outPath, bytes);
}

std::vector<std::string> ListBundle(const std::string& path) {
    std::vector<BundleEntry> entries;
    std::string error;
    // Decodes the file directly, without loading its assets.
    if (!Platform::BundleFile::Read(ReadFile(path), entries, error)) Fail(path + ": " + error);
    std::vector<std::string> lines;
    for (const BundleEntry& e : entries) lines.push_back(e.name + "\t" + Platform::AssetKindName(e.kind));
    return lines;
}

void WriteFileAtomically(const std::string& path, const std::string& bytes) {
    fs::path target(path);
    std::error_code ec;
    // A failure here is not reported by itself; opening the temporary file then fails and names
    // the path.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    fs::path temp = target;
    // The temporary file sits beside the target, so the rename stays within one folder.
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) Fail("cannot write " + temp.string());
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Pushes buffered bytes out now, so a failed write shows in the stream state tested next.
        out.flush();
        if (!out) {
            // Closed before removal, since some systems refuse to delete an open file.
            out.close();
            fs::remove(temp, ec);
            Fail("cannot write " + temp.string());
        }
    }
    // Runs after the block above has closed the stream; the target keeps its old content until
    // this point.
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        Fail("cannot replace " + path);
    }
}

}  // namespace VantorTools::BundlePack
