#pragma once
// Data assets: typed records of plain data that tools write into bundles, as one JSON object
// {"type": "<type name>", <fields>...}. A module that owns a type registers a decoder for its
// name, which turns the fields into an asset of its own class (derived from DataAsset); a type
// without a decoder is read as a plain DataAsset that keeps its fields, so bundles stay
// readable by builds that lack the class (the packer among them).
//
// A decoder signals bad fields by throwing (any std::exception); the asset then fails to load
// with that message. Register from the owning module's start-up code, on the main thread,
// before bundles are read; registering a name again replaces its decoder.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/assets/Asset.h"

namespace Platform {

class DataAsset : public Asset {
public:
    DataAsset(std::string typeName, nlohmann::json fields) : typeName_(std::move(typeName)), fields_(std::move(fields)) {}
    AssetKind kind() const override { return AssetKind::Data; }
    const std::string& typeName() const { return typeName_; }
    // The record's fields as read, "type" left out.
    const nlohmann::json& fields() const { return fields_; }

private:
    std::string typeName_;
    nlohmann::json fields_;
};

class DataAssetCodec {
public:
    using Decoder = std::function<std::shared_ptr<DataAsset>(const std::string& typeName, const nlohmann::json& fields)>;
    static void Register(const std::string& typeName, Decoder decode);
    static bool IsRegistered(const std::string& typeName);
    // The asset of one payload object; throws on a payload without a text "type".
    static std::shared_ptr<DataAsset> Decode(const nlohmann::json& payload);
};

}  // namespace Platform
