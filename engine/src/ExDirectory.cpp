/*
 * Lists, creates, deletes and copies directory trees. Listing and copying go through Sorted, so
 * they visit entries in file name order whatever order the filesystem reports. Their filesystem
 * errors pass through Rethrow and reach the caller as platform exceptions, whereas Delete logs its
 * failure and returns false.
 */
#include "engine/ExDirectory.h"

#include <fnmatch.h>

#include <algorithm>
#include <filesystem>

#include "engine/EngineMessages.h"
#include "engine/Console.h"
#include "platform/Exception.h"

namespace VantorEngine {

namespace fs = std::filesystem;

namespace {

std::vector<fs::directory_entry> Sorted(const fs::path& dir) {
    std::vector<fs::directory_entry> entries;
    for (const auto& e : fs::directory_iterator(dir)) entries.push_back(e);
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
    return entries;
}

// Adds the matching files of a directory before those of its subdirectories: with b.txt and
// a/c.txt, b.txt comes first.
void Collect(const fs::path& dir, const std::string& pattern, std::vector<std::string>& out) {
    auto entries = Sorted(dir);
    for (const auto& e : entries) {
        // Flags of 0 let "*" match a leading dot too, so hidden files are listed. The pattern is
        // tested against the file name, not the path.
        if (e.is_regular_file() && ::fnmatch(pattern.c_str(), e.path().filename().c_str(), 0) == 0) {
            out.push_back(e.path().string());
        }
    }
    for (const auto& e : entries) {
        // Links to directories are not entered, so a link back to a parent cannot cause endless
        // recursion.
        if (e.is_directory() && !e.is_symlink()) Collect(e.path(), pattern, out);
    }
}

[[noreturn]] void Rethrow(const fs::filesystem_error& e) {
    if (e.code() == std::errc::no_such_file_or_directory) throw Platform::FileNotFoundException(e.what());
    throw Platform::IOException(e.what());
}

}  // namespace

std::vector<std::string> ExDirectory::GetFilesEx(TextArg path, TextArg searchPattern) {
    std::error_code ec;
    // A null, empty or missing path gives an empty list rather than an exception.
    if (path.IsNullOrEmpty() || !fs::is_directory(path.str(), ec)) return {};
    std::vector<std::string> out;
    try {
        // A null pattern means all files; an empty one matches nothing, since no file name is
        // empty.
        Collect(path.str(), searchPattern.IsNull() ? "*" : searchPattern.str(), out);
    } catch (const fs::filesystem_error& e) {
        Rethrow(e);
    }
    return out;
}

void ExDirectory::Create(TextArg path, bool recursive) {
    std::error_code ec;
    if (path.IsNullOrEmpty() || fs::is_directory(path.str(), ec)) return;
    fs::path p(path.str());
    if (recursive && p.has_parent_path()) Create(p.parent_path().string(), false);
    // Creates missing ancestors whatever recursive says. A failure, for example a regular file in
    // the way, comes back in ec and is thrown below.
    fs::create_directories(p, ec);
    if (ec) throw Platform::IOException("Could not create directory '" + path.str() + "': " + ec.message());
}

bool ExDirectory::Delete(TextArg dirPath) {
    std::error_code ec;
    if (dirPath.IsNullOrEmpty() || !fs::is_directory(dirPath.str(), ec)) return false;
    try {
        // If this fails midway, part of the content may already be gone although the method
        // returns false.
        fs::remove_all(dirPath.str());
        return true;
    } catch (const std::exception& e) {
        // Wrapped so that the log line can show a platform type name, message and stack.
        Platform::IOException failure(e.what());
        Console::Log(std::string(UtilityMessages::CouldNotDeleteDirectory) + failure.TypeName() + ": " + failure.Message() +
                     "\n" + failure.StackTrace());
        return false;
    }
}

void ExDirectory::Copy(TextArg sourceDirectory, TextArg targetDirectory) { CopyAll(sourceDirectory, targetDirectory); }

void ExDirectory::CopyAll(TextArg source, TextArg target) {
    try {
        const fs::path src(source.str()), dst(target.str());
        if (!fs::is_directory(src)) throw Platform::FileNotFoundException("Could not find a part of the path '" + source.str() + "'.");
        fs::create_directories(dst);
        auto entries = Sorted(src);
        for (const auto& e : entries) {
            // Files of the same name are overwritten; other files already in the target stay, so
            // the result is a merge and not a mirror.
            if (e.is_regular_file()) fs::copy_file(e.path(), dst / e.path().filename(), fs::copy_options::overwrite_existing);
        }
        for (const auto& e : entries) {
            // Unlike Collect, this follows links to directories and copies what they point to.
            if (e.is_directory()) {
                fs::create_directories(dst / e.path().filename());
                CopyAll((src / e.path().filename()).string(), (dst / e.path().filename()).string());
            }
        }
    } catch (const fs::filesystem_error& e) {
        Rethrow(e);
    }
}

}  // namespace VantorEngine
