#pragma once
// Base folders, base URLs and the resource mapping. Until the mapping lands no mapping file
// is read: a logical path resolves to the packaged copy under its plain name (no digest)
// when that file exists, and misses otherwise.
#include <string>

namespace Client {

class LoadResourceUrlUtils {
public:
    static void InitBaseUrl();
    // The local file of the current version of a logical resource path; empty when unmapped.
    static std::string GetFullPath(const std::string& localPath);
    static bool LoadFromInternet() { return false; }
};

}  // namespace Client
