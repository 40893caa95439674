#pragma once
// Builds the demo's content from the export folder and the plain built files: the built-in
// package (digest-named copies and "mapping") and the content server's resource tree for
// every platform folder (digest-named files, zip copies of compressed items, "mapping.<d>"
// and "version.json" naming that mapping's digest), and beside it the product files under
// product/<productVersion>/<platform>/<channel>/.
//
// Description (JSON):
//   {"resourceVersion": "1.0.1",
//    "product": {"productVersion": "p1", "channel": "test1", "files": ["product/config.json", ...]},
//    "files": ["copersistence/lua.pck", ...],            plain files below the content folder
//    "server": {"bundles": [{"localPath": "text/welcome.ab", "source": "server/text/welcome.bundle.json"}],
//               "files": [{"localPath": "copersistence/x.bson.bytes", "source": "server/x", "compressed": true}],
//               "only": ["ui/shop/goodslist.ab", ...],
//               "compressed": ["ui/shop/goodslist.ab", ...]}}
// The package holds every bundle of the export folder and the listed files but those in
// server.only; the server holds them all with its own bundles and files added or replaced, and
// serves zipped the rows server.compressed names and the files marked compressed. A fresh root
// downloads every server row the package lacks, so server.only and the server's own bundles
// and files are its download. Sources are relative to the description. Failures throw
// std::runtime_error naming the file.
#include <string>

namespace VantorTools::Content {

struct BuildPaths {
    std::string description;
    std::string exportFolder;   // build/<preset>/export/android
    std::string contentFolder;  // build/<preset>/data (plain inputs; the package goes to resFolder/ in it)
    std::string serverFolder;   // build/<preset>/content-server/resource
    std::string workFolder;     // scratch space
};

void Build(const BuildPaths& paths);

}  // namespace VantorTools::Content
