// Turns a readable fixture description (JSON) into a binary.raw file.
//   vantor_sdfixture <description.json> <binary.raw> [--verify]
// --verify reads the written file back through the game's reader and checks that every record
// arrives field for field.
#include <fstream>
#include <set>
#include <vector>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/Exception.h"
#include "staticdata/BinaryFileReader.h"
#include "staticdata/StaticDataSummary.h"
#include "staticdata/fixtures/JsonFixture.h"
#include "staticdata/fixtures/BinaryWriter.h"

namespace {

// Every reachable record (the first title of each key) must read back to the stored bytes.
int Verify(const std::string& path, const std::vector<uint8_t>& bytes) {
    // The reader works on the file, while `bytes` holds the same content from the builder and
    // serves as the expected side.
    StaticData::BinaryFileReader reader(path);
    if (!reader.BeginRead()) return 1;
    const auto& titles = reader.Titles();
    size_t checked = 0;
    std::set<std::pair<std::string, int32_t>> seen;
    int64_t offset = 0;
    for (const auto& t : titles ? *titles : std::vector<StaticData::BinaryFileTitle>{}) {
        const int64_t start = reader.DataPos() + offset;
        // Records lie end to end in title order, so each start is the sum of the lengths before
        // it: lengths 10, 6 and 8 start at 0, 10 and 16. The sum must grow before any `continue`,
        // or a skipped title would shift all later ones.
        offset += t.Length;
        const std::string type = reader.GetTypeName(t.Category);
        const auto* cls = StaticData::StaticDataSummary::GetType(type);
        if (!cls) continue;
        const bool isTemplate = cls->IsTemplate();
        // A config is looked up by type alone, so its ID is replaced by 0 in the key.
        if (!seen.insert({type, isTemplate ? t.ID : 0}).second) continue;
        // Finds the record in the reader; the Read below then decodes it from there.
        if (!(isTemplate ? reader.ReadTemplate(type, t.ID) : reader.ReadConfig(type))) {
            std::cerr << "verify: no record for " << type << " " << t.ID << "\n";
            return 1;
        }
        std::shared_ptr<StaticData::IStaticData> rec;
        StaticData::StaticDataSummary::Read(reader, rec, type);
        // Encoding the record again and comparing bytes covers its fields without a comparison
        // written for each class.
        const auto again = StaticData::Fixtures::EncodeRecord(rec.get());
        const std::vector<uint8_t> stored(bytes.begin() + start, bytes.begin() + start + t.Length);
        if (again != stored) {
            std::cerr << "verify: " << type << " " << t.ID << " does not read back as written\n";
            return 1;
        }
        ++checked;
    }
    reader.EndRead();
    std::cout << "verified " << checked << " records of " << path << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: vantor_sdfixture <description.json> <binary.raw> [--verify]\n";
        return 2;
    }
    const std::string in = argv[1];
    const std::string out = argv[2];
    // The flag is recognised only as the third argument.
    const bool verify = argc > 3 && std::string(argv[3]) == "--verify";
    try {
        std::ifstream f(in, std::ios::binary);
        if (!f) {
            std::cerr << "cannot read " << in << "\n";
            return 1;
        }
        std::stringstream text;
        text << f.rdbuf();
        auto builder = StaticData::Fixtures::BuilderFromJson(text.str());
        builder.WriteTo(out);
        // Build supplies the file's bytes in memory for Verify to compare with.
        return verify ? Verify(out, builder.Build()) : 0;
    } catch (const std::exception& e) {
        std::cerr << in << ": " << Platform::ExceptionMessage(e) << "\n";
        return 1;
    }
}
