// Bytes as a zip archive through the decompressor, with a small limit so that entries which
// inflate past it are met. Beyond not crashing: no more than the limit is ever written, and
// whatever was read out, compressed again and read back, is the same bytes.
#include <cstdint>
#include <vector>

#include "FuzzCheck.h"
#include "engine/Stream.h"
#include "engine/Zip.h"
#include "platform/EngineConsole.h"
#include "platform/Exception.h"

using namespace VantorEngine;

namespace {

constexpr std::uint64_t kLimit = 1 << 20;

// The entry's bytes, or false when the archive is refused.
bool Inflate(std::vector<std::uint8_t> archive, std::vector<std::uint8_t>& out) {
    MemoryStream input(std::move(archive));
    MemoryStream output;
    bool ok = true;
    try {
        Zip::Decompressor().Decompress(input, output, kLimit);
    } catch (const Platform::Exception&) {
        ok = false;
    }
    out = output.ToArray();
    Fuzz::Check(out.size() <= kLimit, "more than the limit was inflated");
    return ok;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Platform::EngineConsole::SetEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::uint8_t> entry;
    if (!Inflate(std::vector<std::uint8_t>(data, data + size), entry)) return 0;

    MemoryStream plain(entry);
    MemoryStream archive;
    Zip::Compressor().Compress(plain, archive);
    std::vector<std::uint8_t> again;
    Fuzz::Check(Inflate(archive.ToArray(), again), "a compressed entry does not read back");
    Fuzz::Check(again == entry, "a compressed entry reads back as other bytes");
    return 0;
}
