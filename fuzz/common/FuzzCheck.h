#pragma once
// The property checks of the fuzz targets: a broken property aborts with a readable line, which
// libFuzzer reports as a crash and keeps the input.
#include <cstdio>
#include <cstdlib>
#include <string>

namespace Fuzz {

[[noreturn]] inline void Broken(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "fuzz property broken: %s%s%s\n", what, detail.empty() ? "" : ": ", detail.c_str());
    std::abort();
}

inline void Check(bool ok, const char* what, const std::string& detail = {}) {
    if (!ok) Broken(what, detail);
}

}  // namespace Fuzz
