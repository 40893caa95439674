/*
 * Tests the folders and settings a run depends on and reports the first unusable one as a line of
 * text, an empty string meaning success. CheckRoot probes by really creating folders and a file,
 * so it changes the disk, while CheckContent and CheckCodecSettings just read.
 * RemoveDamagedDownload works after a failure instead: it matches the failure's text against the
 * resource mapping and deletes the file it finds there. The functions keep no state between calls.
 */
#include "run/RunChecks.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "assets/LoadResourceUrlUtils.h"
#include "assets/ResourceConstants.h"
#include "assets/ResourceMapping.h"
#include "engine/PathTool.h"
#include "network/codec/AesKeySettings.h"
#include "platform/Application.h"
#include "platform/Exception.h"

namespace Run {

namespace fs = std::filesystem;

namespace {

// Writes and removes a probe file: permissions alone do not tell (a read-only mount, a folder
// replaced by a file, or a user for whom the mode bits do not apply).
std::string CheckWritable(const char* what, const std::string& folder) {
    std::error_code ec;
    // Tested ahead of create_directories so that a plain file in the folder's place gets its own
    // message instead of a system error text.
    if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) {
        return std::string("the ") + what + " folder " + folder + " is not a folder";
    }
    fs::create_directories(folder, ec);
    if (ec) return std::string("the ") + what + " folder " + folder + " cannot be made: " + ec.message();
    const std::string probe = folder + "/.vantor_write_probe";
    // Mode "wb" creates the probe or empties one left by an earlier run, so a leftover does not
    // make the check fail.
    std::FILE* f = std::fopen(probe.c_str(), "wb");
    if (!f) return std::string("the ") + what + " folder " + folder + " cannot be written: " + std::strerror(errno);
    std::fclose(f);
    std::remove(probe.c_str());
    return {};
}

}  // namespace

std::string CheckRoot() {
    if (std::string e = CheckWritable("root", Platform::Application::root()); !e.empty()) return e;
    if (std::string e = CheckWritable("persistent", Platform::Application::persistentDataPath()); !e.empty()) return e;
    // The launcher unpacks and downloads into the disk folder; made by it when missing.
    const std::string disk = Platform::Application::persistentDataPath() + "/" + VantorEngine::ResourceConstants::ResFolder;
    std::error_code ec;
    // A missing disk folder passes, and nothing is created or probed here; a plain file of that
    // name is what gets refused.
    if (fs::exists(disk, ec) && !fs::is_directory(disk, ec)) return "the disk folder " + disk + " is not a folder";
    return {};
}

std::string CheckCodecSettings(const std::string& path) {
    try {
        // The loaded settings are dropped; the call is made for the exception it throws on
        // unusable ones, which becomes the returned line.
        VantorEngine::Network::AesKeySettings::Load(path);
    } catch (const std::exception& e) {
        return "the codec settings " + path + " cannot be used: " + Platform::ExceptionMessage(e);
    }
    return {};
}

std::string CheckContent() {
    const std::string folder = Platform::Application::streamingAssetsPath();
    std::error_code ec;
    if (!fs::exists(folder, ec)) return "the content folder " + folder + " does not exist";
    if (!fs::is_directory(folder, ec)) return "the content folder " + folder + " is not a folder";
    // The launcher unpacks and maps everything from the built-in package.
    const std::vector<std::string> needed = {std::string(VantorEngine::ResourceConstants::ResFolder) + "/" +
                                             VantorEngine::ResourceConstants::MappingFile};
    std::string missing;
    for (const auto& file : needed) {
        // With the error_code overload a file that cannot be examined counts as missing instead of
        // throwing.
        if (fs::is_regular_file(folder + "/" + file, ec)) continue;
        // The separator goes in front of later names, so two missing files a and b read "a, b".
        missing += (missing.empty() ? "" : ", ") + file;
    }
    if (missing.empty()) return {};
    return "the content folder " + folder + " lacks " + missing + " (is it the packaged content the build makes?)";
}

std::string RemoveDamagedDownload(const std::string& failure) {
    const auto items = VantorEngine::LoadResourceUrlUtils::GetResourceMapping().GetAllMappingItems();
    for (int i = 0; i < items.Count(); ++i) {
        const auto& item = items[i];
        // Only what the mapping places safely inside the disk folder.
        if (!item || item->LoadType != VantorEngine::LoadType::Disk || !VantorEngine::PathTool::IsSafeRelative(item->LocalPathWithDigest))
            continue;
        const std::string file = item->GetFullPath();
        // The full path has to stand in the failure text exactly as GetFullPath spells it; a bare
        // file name does not match.
        if (failure.find(file) == std::string::npos) continue;
        std::error_code ec;
        // The search ends at the first file named. If it is already gone or cannot be removed, the
        // result is empty, so a returned path means that this call deleted the file.
        if (!fs::is_regular_file(file, ec) || !fs::remove(file, ec)) return {};
        return file;
    }
    return {};
}

}  // namespace Run
