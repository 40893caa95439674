// The XML read dispatch of the registry. The XML readers come with the XML codecs; until then
// nothing is read (no game path uses the XML form).
#include "staticdata/StaticDataSummary.h"

namespace StaticData {

void StaticDataSummary::Read(const pugi::xml_node&, std::shared_ptr<IStaticData>& obj, std::string_view) {
    obj.reset();
}

}  // namespace StaticData
