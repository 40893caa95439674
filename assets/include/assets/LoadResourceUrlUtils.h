#pragma once
// Base folders, base URLs and the resource mapping. Until the mapping lands no path is
// mapped: InitBaseUrl fixes nothing and every lookup misses.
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
