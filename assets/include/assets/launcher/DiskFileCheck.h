#pragma once
// Whether a file of the disk folder is still the one its mapping row names. Every downloaded
// file carries its content digest in its name; reading a whole file for it at every start would
// cost the start, so the file's size and modification time are stamped when it is known good
// (written by the download, or its digest checked), and only a file whose stamp no longer fits
// is read. A warm start costs one stat per file.
//
// The stamps live beside the files, one line per file: the path with digest, its size and its
// modification time in nanoseconds, separated by tabs. A line that does not read is no stamp.
#include <cstdint>
#include <map>
#include <string>

#include "assets/ResourceMapping.h"

namespace VantorEngine {

class DiskFileCheck {
public:
    // In the disk folder; one dot, so the cleaning of outdated files never takes it.
    static constexpr const char* FileName = "filestamps.txt";

    enum class Verdict {
        Good,
        Missing,
        NotAFile,    // a folder or anything else where the file belongs
        WrongSize,   // the size differs from the mapping row's
        WrongDigest, // same size, other content
        Unreadable,  // there, but cannot be read
    };

    explicit DiskFileCheck(std::string stampPath);

    // A good file is stamped. `reason` tells what was found for the verdicts that are failures.
    Verdict Check(const MappingItem& item, const std::string& fullPath, std::string* reason = nullptr);
    // After the file was written whole.
    void Stamp(const std::string& localPathWithDigest, const std::string& fullPath);
    // Writes the stamps of the files checked or stamped since the start (only when they changed);
    // the failure's text, or "".
    std::string Save();

    int DigestsRead() const { return digestsRead_; }

    // An empty folder where a file belongs holds nothing to lose: it is removed (true), so the
    // file can be written. Anything else there stays.
    static bool ClearEmptyFolder(const std::string& path);

private:
    struct Mark {
        std::int64_t size = 0;
        std::int64_t mtime = 0;
        bool operator==(const Mark&) const = default;
    };
    std::string path_;
    std::map<std::string, Mark> loaded_;
    std::map<std::string, Mark> current_;
    int digestsRead_ = 0;
};

}  // namespace VantorEngine
