/*
 * Turns the JSON payload of a data asset into an asset through a process-wide table of decoders
 * keyed by type name. A type without a decoder becomes a plain DataAsset holding its fields; a bad
 * payload throws.
 */
#include "platform/assets/DataAsset.h"

#include <map>
#include <stdexcept>

namespace Platform {

namespace {

// Created on first use, so registering during static initialization works, and never deleted, so
// it outlasts static destruction.
std::map<std::string, DataAssetCodec::Decoder, std::less<>>& Decoders() {
    static auto* table = new std::map<std::string, DataAssetCodec::Decoder, std::less<>>();
    return *table;
}

}  // namespace

// A second registration replaces the first.
void DataAssetCodec::Register(const std::string& typeName, Decoder decode) { Decoders()[typeName] = std::move(decode); }

bool DataAssetCodec::IsRegistered(const std::string& typeName) { return Decoders().count(typeName) != 0; }

std::shared_ptr<DataAsset> DataAssetCodec::Decode(const nlohmann::json& payload) {
    auto type = payload.find("type");
    if (type == payload.end() || !type->is_string() || type->get_ref<const std::string&>().empty())
        throw std::invalid_argument("a data asset needs a text \"type\"");
    const std::string typeName = type->get<std::string>();
    // Works on a copy, so decoders see the fields without "type".
    nlohmann::json fields = payload;
    fields.erase("type");
    auto it = Decoders().find(typeName);
    if (it == Decoders().end()) return std::make_shared<DataAsset>(typeName, std::move(fields));
    std::shared_ptr<DataAsset> asset = it->second(typeName, fields);
    if (!asset) throw std::invalid_argument("the decoder of " + typeName + " gave no asset");
    return asset;
}

}  // namespace Platform
