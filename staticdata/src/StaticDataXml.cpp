// The XML dispatch of the registry. The XML readers and writers come with the XML codecs;
// until then nothing is read or written (no game path uses the XML form).
#include "staticdata/StaticDataSummary.h"

namespace StaticData {

void StaticDataSummary::Read(const pugi::xml_node&, std::shared_ptr<IStaticData>& obj, std::string_view) {
    obj.reset();
}

void StaticDataSummary::Write(pugi::xml_document&, pugi::xml_node&, const IStaticData*, std::string_view) {}

}  // namespace StaticData
