/*
 * Loads behaviour tree files for the tree workspace, singly or a whole folder at once. FileOpen
 * turns a name and extension into a path, redirects it through the resource mapping outside the
 * editor folder mode, and reads the bytes. DirOpen lists matching files and passes each one to
 * FileOpen. The helpers report failure by exception; the two public loaders catch it, log a
 * warning and return an empty optional.
 */
#include "encounters/ai/MyFileManager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "assets/LoadResourceUrlUtils.h"
#include "encounters/EncountersMessages.h"
#include "engine/OS.h"
#include "platform/Exception.h"
#include "platform/Format.h"
#include "platform/behaviortree/Workspace.h"

namespace Client {

namespace fs = std::filesystem;
namespace Msg = EncountersMessages;

namespace {

// The size test comes first because the subtraction is unsigned and would wrap round for a name
// shorter than the tail.
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// what is a format text that takes the path, so it needs a place for it.
void Warn(const char* what, const std::string& path, const std::exception& e) {
    Platform::BehaviorTree::Workspace::LogWarning(Platform::Format(what, path) + Platform::ExceptionMessage(e) + "\n" +
                                                  Platform::ExceptionStack(e));
}

// Reads in binary mode, so line ends are not translated. An empty file gives an empty buffer, not
// an error.
MyFileManager::Bytes ReadAll(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) throw Platform::FileNotFoundException(Platform::Format(Msg::kFileNotFound, path));
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Platform::IOException(Platform::Format(Msg::kFileReadFailed, path));
    // The extra parentheses keep this from being parsed as a function declaration.
    MyFileManager::Bytes data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw Platform::IOException(Platform::Format(Msg::kFileReadFailed, path));
    return data;
}

}  // namespace

bool MyFileManager::UsesEditorFolder() {
    return VantorEngine::OS::IsEditor() && !VantorEngine::LoadResourceUrlUtils::LoadFromInternet();
}

std::optional<MyFileManager::Bytes> MyFileManager::FileOpen(const std::string& filePath, const std::string& ext) {
    // Binary trees are stored with a second suffix: name "a" with ".bson" becomes "a.bson.bytes".
    // The path is declared outside the try block so the warning names the one tried last, after a
    // redirect too.
    std::string path = filePath + (ext == ".bson" ? std::string(".bson.bytes") : ext);
    try {
        if (!UsesEditorFolder()) {
            const std::string folder = Msg::kTreeFolder;
            size_t at = path.find(folder);
            std::error_code ec;
            // A file that exists at the given path wins over the mapping. Otherwise the part from
            // the tree folder on is the mapping key, and without an entry the path stays as it was
            // and reading it fails.
            if (at != std::string::npos && !fs::exists(path, ec)) {
                std::string localPath = path.substr(at);
                if (VantorEngine::LoadResourceUrlUtils::GetMappingItem(localPath))
                    path = VantorEngine::LoadResourceUrlUtils::GetFullPath(localPath);
            }
        }
        return ReadAll(path);
    } catch (const std::exception& e) {
        Warn(Msg::kFileOpenFailed, path, e);
        return std::nullopt;
    }
}

std::optional<std::vector<std::optional<MyFileManager::Bytes>>> MyFileManager::DirOpen(const std::string& szDir,
                                                                                      const std::string& ext) {
    // Any extension other than ".bson" selects XML files.
    const std::string pattern = ext == ".bson" ? ".bson.bytes" : ".xml";
    try {
        std::error_code ec;
        if (!fs::is_directory(szDir, ec)) throw Platform::IOException(Platform::Format(Msg::kDirNotFound, szDir));
        std::vector<std::string> names;
        for (fs::directory_iterator it(szDir, ec), end; !ec && it != end; it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            std::string path = it->path().string();
            if (EndsWith(it->path().filename().string(), pattern)) names.push_back(path);
        }
        if (ec) throw Platform::IOException(ec.message());
        // Directory iteration has no defined order; sorting gives the same load order on every
        // run.
        std::sort(names.begin(), names.end());
        std::vector<std::optional<Bytes>> out;
        out.reserve(names.size());
        // The names already carry their full suffix, hence the empty extension. A file that fails
        // to load leaves an empty entry and does not stop the others.
        for (const auto& n : names) out.push_back(FileOpen(n, ""));
        return out;
    } catch (const std::exception& e) {
        Warn(Msg::kDirOpenFailed, szDir, e);
        return std::nullopt;
    }
}

}  // namespace Client
