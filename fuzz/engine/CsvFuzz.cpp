// Bytes as a CSV file through the reader. Beyond not crashing: the rows read, written by the
// writer and read again, come back unchanged.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzScratch.h"
#include "engine/CSVReader.h"
#include "engine/Stream.h"
#include "platform/EngineConsole.h"

using namespace VantorEngine;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Takes rows until the reader reports no more; both passes go through here, so they are parsed
// with the same settings.
Rows ReadAll(Stream& stream) {
    CSVReader reader(stream);
    Rows rows;
    std::vector<std::string> row;
    while (reader.ReadRow(row, true)) rows.push_back(row);
    reader.Dispose();
    return rows;
}

// Failure text only: rows {a, b} and {""} give [<a><b>][<>], which keeps an empty field distinct
// from a row without fields, shown as [].
std::string Describe(const Rows& rows) {
    std::string out;
    for (const auto& row : rows) {
        out += '[';
        for (const auto& field : row) out += "<" + field + ">";
        out += "]";
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Platform::EngineConsole::SetEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryStream input(std::vector<std::uint8_t>(data, data + size));
    const Rows rows = ReadAll(input);

    const std::string path = (Fuzz::ScratchFolder() / "rows.csv").string();
    {
        CSVWriter writer(path);
        // Each row is copied, so rows stays as first read for the comparison below.
        for (auto row : rows) writer.WriteRow(row, false);
        writer.Dispose();
    }
    // The writer's block has ended by now; rows still buffered in an open writer could be missing
    // here.
    FileStream written(path, FileMode::Open, FileAccess::Read);
    const Rows back = ReadAll(written);
    // Equality covers row counts, field counts and bytes, so a lost trailing empty field fails
    // too.
    Fuzz::Check(back == rows, "written rows read back differently", Describe(rows) + " became " + Describe(back));
    return 0;
}
