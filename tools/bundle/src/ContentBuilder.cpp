/*
 * Builds the built-in package, the content server's resource tree and the product files from one
 * description. Build stages plain files in a scratch tree, turns that tree into mapping rows, then
 * copies each file under the digest name its row gives and writes the mapping text. This happens
 * twice: first without the server-only files for the package, then with everything plus the
 * server's own items. UseEditor must run before any rows are made, because it sets process-wide
 * state, and each MakeRows call points the resource root at its own tree.
 */
#include "bundlepack/ContentBuilder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "assets/BundleTool.h"
#include "assets/ResourceMapping.h"
#include "bundlepack/BundlePacker.h"
#include "engine/ApplicationPathTool.h"
#include "engine/Md5Utilities.h"
#include "engine/OS.h"
#include "engine/PathTool.h"
#include "engine/ReflectUserBuildSettings.h"
#include "engine/Stream.h"
#include "engine/Zip.h"
#include "platform/Application.h"
#include "platform/assets/TemplateCodec.h"

namespace VantorTools::Content {

namespace fs = std::filesystem;
using nlohmann::json;
using VantorEngine::LoadType;
using VantorEngine::MappingItem;
using VantorEngine::MappingItemPtr;

namespace {

[[noreturn]] void Fail(const std::string& message) { throw std::runtime_error(message); }

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) Fail("cannot read " + p.string());
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Copy(const fs::path& from, const fs::path& to) {
    if (!fs::is_regular_file(from)) Fail("the file " + from.string() + " is missing");
    fs::create_directories(to.parent_path());
    // Overwriting lets a later copy replace a staged file with the same local path, which is how
    // the server's own files take precedence.
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

// The tool works as the editor with the Android target, so the builder-side mapping items
// see the staging tree as the export folder.
void UseEditor() {
    auto settings = std::make_shared<VantorEngine::EditorBuildSettingsType>();
    settings->activeBuildTarget = [] { return static_cast<int>(VantorEngine::ReflectTargetPlatform::Android); };
    VantorEngine::ReflectUserBuildSettings::Register(settings);
    Platform::Application::SetPlatform(Platform::RuntimePlatform::OSXEditor);
    VantorEngine::OS::ResetForTests();
}

// One staged file on its way to an output tree.
struct Row {
    MappingItemPtr item;
    // The plain file in the staging tree, which is read when the output is written.
    std::string fullPath;
    // Set from the list given to MakeRows; decides whether the server gets a zipped copy.
    bool compressed = false;
};

// The rows of a staged tree (root/android/...), each made by the builder-side constructor.
std::vector<Row> MakeRows(const fs::path& root, const std::vector<std::string>& compressed) {
    // The root is set before LoadGab and before the items are made, so both work with this tree
    // and not the one staged earlier.
    VantorEngine::ApplicationPathTool::SetEditorResourceRootPath(root.string());
    VantorEngine::BundleTool::LoadGab();
    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root / "android"))
        if (e.is_regular_file()) files.push_back(e.path().generic_string());
    // Directory order is unspecified. Without the sort the same files could give a different
    // mapping text, and with it a different mapping digest.
    std::sort(files.begin(), files.end());
    std::vector<Row> rows;
    for (const std::string& f : files) {
        Row r{std::make_shared<MappingItem>(f, LoadType::Builtin), f};
        // An empty digest name means the item could not be mapped; copying it would have no proper
        // target.
        if (r.item->LocalPathWithDigest.empty()) Fail("cannot map " + f);
        // Matched against the item's LocalPath, not the staged file's full path.
        r.compressed = std::find(compressed.begin(), compressed.end(), r.item->LocalPath) != compressed.end();
        rows.push_back(std::move(r));
    }
    return rows;
}

std::string Zipped(const std::string& file) {
    VantorEngine::Zip::ZipSettings::Init();
    VantorEngine::FileStream in(file, VantorEngine::FileMode::Open, VantorEngine::FileAccess::Read);
    VantorEngine::MemoryStream out;
    VantorEngine::Zip::Compressor().Compress(in, out);
    // Input and output go through memory, and the whole zipped file is returned, so its size is
    // the compressed size.
    auto bytes = out.ToArray();
    return std::string(bytes.begin(), bytes.end());
}

std::string MappingText(const std::vector<Row>& rows) {
    std::string text;
    // Rows are joined in their given order with no separator added here.
    for (const Row& r : rows) text += VantorEngine::MappingFileIO::FormatRow(*r.item);
    return text;
}

bool Contains(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

std::vector<std::string> Strings(const json& list) {
    std::vector<std::string> out;
    for (const json& s : list) out.push_back(s.get<std::string>());
    return out;
}

// Stages the export folder's bundles and the listed files, but for `leftOut`.
void Stage(const fs::path& stage, const BuildPaths& paths, const std::vector<std::string>& files,
           const std::vector<std::string>& leftOut = {}) {
    // Starts from nothing, so files staged by an earlier run cannot slip into the new rows.
    fs::remove_all(stage);
    fs::create_directories(stage / "android");
    for (const auto& e : fs::recursive_directory_iterator(paths.exportFolder)) {
        // The path below the export folder is also the name compared with leftOut: a bundle at
        // ui/shop/goodslist.ab there is left out by "ui/shop/goodslist.ab".
        const fs::path rel = fs::relative(e.path(), paths.exportFolder);
        if (e.is_regular_file() && !Contains(leftOut, rel.generic_string())) Copy(e.path(), stage / "android" / rel);
    }
    // Copied after the bundles, so a listed file wins over an exported one at the same path.
    for (const std::string& f : files)
        if (!Contains(leftOut, f)) Copy(fs::path(paths.contentFolder) / f, stage / "android" / f);
}

// The product files, the same for every platform folder: product/<version>/<platform>/<channel>/.
// The configuration must name the resource version the resource tree was built for.
void BuildProduct(const json& desc, const fs::path& descDir, const fs::path& productRoot, const std::string& resourceVersion) {
    const json product = desc.value("product", json::object());
    const std::string productVersion = product.value("productVersion", "");
    const std::string channel = product.value("channel", "");
    if (!VantorEngine::PathTool::IsSafeRelative(productVersion) || !VantorEngine::PathTool::IsSafeRelative(channel))
        Fail("bad product version or channel in the description");
    // The names are checked first, so a bad description leaves the previous product files in
    // place.
    fs::remove_all(productRoot);
    for (const json& f : product.value("files", json::array())) {
        const fs::path source = descDir / f.get<std::string>();
        const std::string bytes = ReadFile(source);
        if (source.filename() == "config.json") {
            // With exceptions turned off, bad JSON comes back as a discarded value and gets the
            // same message as a wrong version.
            const json config = json::parse(bytes, nullptr, false);
            if (config.is_discarded() || !config.is_object() ||
                config.value("resource", json::object()).value("resourceVersion", "") != resourceVersion)
                Fail(source.string() + ": resource.resourceVersion must be " + resourceVersion);
        }
        for (const char* platform : {"android", "ios"}) {
            // Only the file name of the source is kept: "product/config.json" with version "p1"
            // and channel "test1" lands in p1/android/test1/config.json and
            // p1/ios/test1/config.json.
            const fs::path target = productRoot / productVersion / platform / channel / source.filename();
            fs::create_directories(target.parent_path());
            VantorTools::BundlePack::WriteFileAtomically(target.string(), bytes);
        }
    }
}

}  // namespace

void Build(const BuildPaths& paths) {
    UseEditor();
    json desc;
    std::string error;
    if (!Platform::TemplateCodec::ParseJson(ReadFile(paths.description), desc, error) || !desc.is_object())
        Fail(paths.description + ": " + (error.empty() ? "no JSON object" : error));
    const fs::path descDir = fs::path(paths.description).parent_path();
    const std::string version = desc.value("resourceVersion", "");
    // Checked before use because the version becomes a folder name below the server folder, and
    // that folder is deleted and rebuilt.
    if (version.empty() || !VantorEngine::PathTool::IsSafeRelative(version)) Fail(paths.description + ": bad resourceVersion");
    const std::vector<std::string> files = Strings(desc.value("files", json::array()));
    const json server = desc.value("server", json::object());
    // A name that matches nothing would silently put the file back into the package.
    const std::vector<std::string> serverOnly = Strings(server.value("only", json::array()));
    for (const std::string& f : serverOnly)
        if (!Contains(files, f) && !fs::is_regular_file(fs::path(paths.exportFolder) / f))
            Fail(paths.description + ": server.only names " + f + ", which is neither a bundle of the export folder nor a listed file");

    // The built-in package.
    const fs::path work(paths.workFolder);
    // The server-only files are left out here but staged again for the server tree.
    Stage(work / "package", paths, files, serverOnly);
    std::vector<Row> packageRows = MakeRows(work / "package", {});
    const fs::path resFolder = fs::path(paths.contentFolder) / "resFolder";
    // Old digest names differ from new ones, so copies from an earlier build would otherwise pile
    // up beside the current files.
    fs::remove_all(resFolder);
    // Package files are stored plain; MakeRows was given an empty compression list.
    for (const Row& r : packageRows) Copy(r.fullPath, resFolder / r.item->LocalPathWithDigest);
    VantorTools::BundlePack::WriteFileAtomically((resFolder / "mapping").string(), MappingText(packageRows));

    // The content server's tree: the package with the server's own bundles and files.
    const fs::path stage = work / "server";
    Stage(stage, paths, files);
    for (const json& b : server.value("bundles", json::array())) {
        const std::string local = b.at("localPath").get<std::string>();
        const fs::path source = descDir / b.at("source").get<std::string>();
        // The root is the "server" folder beside the description, so
        // "server/text/welcome.bundle.json" counts as "text/welcome.ab" and its dependencies need
        // descriptions below that folder as well.
        auto entries = VantorTools::BundlePack::PackEntries(descDir.string() + "/server", source.string());
        std::string bytes;
        if (!Platform::BundleFile::Write(entries, bytes, error)) Fail(source.string() + ": " + error);
        // The output path comes from localPath, not from the name derived from the source; a
        // staged bundle at that path is replaced.
        VantorTools::BundlePack::WriteFileAtomically((stage / "android" / local).string(), bytes);
    }
    std::vector<std::string> compressed = Strings(server.value("compressed", json::array()));
    for (const json& f : server.value("files", json::array())) {
        const std::string local = f.at("localPath").get<std::string>();
        Copy(descDir / f.at("source").get<std::string>(), stage / "android" / local);
        // Marking a file here has the same effect as naming it in server.compressed; a path listed
        // both ways does no harm.
        if (f.value("compressed", false)) compressed.push_back(local);
    }
    // Made only after the last file is staged, so replaced content is what the rows describe.
    std::vector<Row> serverRows = MakeRows(stage, compressed);
    // Catches a misspelt path, which would otherwise leave its file served plain without notice.
    for (const std::string& f : compressed)
        if (std::none_of(serverRows.begin(), serverRows.end(), [&f](const Row& r) { return r.item->LocalPath == f; }))
            Fail(paths.description + ": server.compressed names " + f + ", which the server does not hold");
    // Both platform folders are filled from the same rows, although staging uses the "android"
    // folder name.
    for (const char* platform : {"android", "ios"}) {
        const fs::path out = fs::path(paths.serverFolder) / version / platform;
        fs::remove_all(out);
        // Taken by reference because the loop updates the item's compressed size.
        for (Row& r : serverRows) {
            // A zipped file keeps the name its row got from the plain file, so the name does not
            // tell the two forms apart.
            const fs::path target = out / r.item->LocalPathWithDigest;
            if (r.compressed) {
                const std::string zipped = Zipped(r.fullPath);
                // Must be set before the mapping text is made below: a file zipped to 1200 bytes
                // gets 1200 in its item.
                r.item->CompressedSize = static_cast<std::int64_t>(zipped.size());
                VantorTools::BundlePack::WriteFileAtomically(target.string(), zipped);
            } else {
                Copy(r.fullPath, target);
            }
        }
        const std::string mapping = MappingText(serverRows);
        // The digest covers the finished mapping text and names the file, so any change in a row
        // leads to a new mapping name.
        const std::string digest = VantorEngine::Md5Utilities::GetShortDigest(mapping);
        VantorTools::BundlePack::WriteFileAtomically((out / ("mapping." + digest)).string(), mapping);
        // Written after the files and the mapping, so the digest it announces belongs to a mapping
        // already in place.
        VantorTools::BundlePack::WriteFileAtomically((out / "version.json").string(), json{{"mappingDigest", digest}}.dump());
    }
    // The product tree goes beside the resource folder: content-server/resource gives
    // content-server/product.
    BuildProduct(desc, descDir, fs::path(paths.serverFolder).parent_path() / "product", version);
}

}  // namespace VantorTools::Content
