#pragma once
// Packs asset bundles from readable sources.
//
// A bundle is described by one JSON file "<name>.bundle.json" below a source folder; the
// bundle's name is that path with ".bundle.json" turned into ".ab"
// (prefab/debug/error.bundle.json -> prefab/debug/error.ab):
//   {"assets": [{"name": "error", "kind": "template", "source": "error.template.json"}],
//    "dependencies": ["shared/materials.ab"]}
// Sources are files beside the description (kinds and payload forms: platform BundleFile.h).
// Every source must exist, every dependency must have a description, every reference to
// another bundle must name a declared dependency, and every asset must load; outputs are
// written through a temporary file, so a failed pack leaves nothing half-written.
// Failures throw std::runtime_error with a message naming the file.
#include <string>
#include <vector>

#include "platform/assets/BundleFile.h"

namespace VantorTools::BundlePack {

constexpr const char* DescriptionSuffix = ".bundle.json";
constexpr const char* ManifestBundle = "gab.ab";

// The descriptions below `sourceRoot`, sorted by bundle name.
std::vector<std::string> FindDescriptions(const std::string& sourceRoot);
// "prefab/debug/error.ab" for sourceRoot/prefab/debug/error.bundle.json.
std::string BundleNameOf(const std::string& sourceRoot, const std::string& description);

// The entries of one description, checked as above.
std::vector<Platform::BundleEntry> PackEntries(const std::string& sourceRoot, const std::string& description);
// Packs one description to outDir/<bundle name>; returns the output path.
std::string PackBundle(const std::string& sourceRoot, const std::string& description, const std::string& outDir);
// The manifest bundle of every description below sourceRoot, written to outPath.
void WriteManifest(const std::string& sourceRoot, const std::string& outPath);
// "name<TAB>kind" per asset in stored order.
std::vector<std::string> ListBundle(const std::string& path);

// Writes bytes to a file through a temporary one, making parent folders.
void WriteFileAtomically(const std::string& path, const std::string& bytes);

}  // namespace VantorTools::BundlePack
