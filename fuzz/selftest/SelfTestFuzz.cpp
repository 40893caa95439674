// Breaks on any input that starts with "break": its seed does, so every run of it fails.
#include <cstdint>
#include <cstring>

#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Check(!(size >= 5 && std::memcmp(data, "break", 5) == 0), "the self-test input was met");
    return 0;
}
