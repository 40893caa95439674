// Bytes as the binary.raw file, read the way the game reads it: by path, the file opened for
// each read cycle. Beyond not crashing: every record reads as it does from the same bytes held
// in memory (found, read, or the same failure).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzScratch.h"
#include "platform/EngineConsole.h"
#include "staticdata/BinaryFileReader.h"
#include "staticdata/fixtures/FuzzBody.h"

using StaticData::BinaryFileReader;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Platform::EngineConsole::SetEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = Fuzz::WriteScratch("binary.raw", data, size);
    BinaryFileReader fromFile(path);
    const std::string byFile = StaticData::Fixtures::ReadEveryRecord(fromFile);
    fromFile.EndRead();
    auto inMemory = BinaryFileReader::FromBytes(std::vector<uint8_t>(data, data + size));
    const std::string byBytes = StaticData::Fixtures::ReadEveryRecord(*inMemory);
    Fuzz::Check(byFile == byBytes, "the file reads differently from its bytes", byFile + "\n--- in memory:\n" + byBytes);
    return 0;
}
