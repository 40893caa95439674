#pragma once
// JSON files of plain records. A record type is readable and writable when nlohmann-json can
// convert it (to_json/from_json, usually NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT so
// that members missing from a file keep their defaults). Both writers replace the file through
// a temporary sibling; JsonSerialization::ToFile writes pretty text with a UTF-8 byte-order
// mark, ExJsonUtility::Serialize compact text without one. Both forms read back in both.
// Malformed JSON, JSON nested too deeply and values of the wrong kind throw FormatException.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/TextArg.h"
#include "platform/Exception.h"

namespace VantorEngine::JsonDetail {

// The whole file as text (encoding from a byte-order mark, which is not part of the text);
// nothing when it does not exist.
std::optional<std::string> ReadText(TextArg path);
// Replaces the file with the text, optionally behind a UTF-8 byte-order mark. The folder must exist.
void WriteText(TextArg path, std::string_view text, bool byteOrderMark);
// Creates the folder and an empty file when none exists.
void EnsureFile(TextArg path);

template <class T>
std::string Dump(const T& obj, bool pretty) {
    try {
        return nlohmann::json(obj).dump(pretty ? 4 : -1);
    } catch (const nlohmann::json::exception& e) {
        throw Platform::FormatException(e.what());
    }
}

// The text as a JSON value; malformed text, or text nested deeper than the platform's limit
// for outside JSON, throws FormatException.
nlohmann::json ParseDocument(std::string_view content);

// Nothing for a JSON null.
template <class T>
std::optional<T> Parse(std::string_view content) {
    nlohmann::json j = ParseDocument(content);
    try {
        if (j.is_null()) return std::nullopt;
        return j.get<T>();
    } catch (const nlohmann::json::exception& e) {
        throw Platform::FormatException(e.what());
    }
}

}  // namespace VantorEngine::JsonDetail

class JsonSerialization {
public:
    template <class T>
    static std::string ToString(const T& obj, bool prettyPrint = true) {
        return VantorEngine::JsonDetail::Dump(obj, prettyPrint);
    }

    // Writes the pretty text behind a UTF-8 byte-order mark; always true, failures throw
    // (a missing folder among them).
    template <class T>
    static bool ToFile(VantorEngine::TextArg path, const T& obj) {
        VantorEngine::JsonDetail::WriteText(path, ToString(obj, true), true);
        return true;
    }

    // A JSON null gives a default T.
    template <class T>
    static T ToObject(std::string_view content) {
        auto parsed = VantorEngine::JsonDetail::Parse<T>(content);
        return parsed ? std::move(*parsed) : T{};
    }

    // False and no object when the file does not exist.
    template <class T>
    static bool FromFile(VantorEngine::TextArg path, std::optional<T>& obj) {
        obj.reset();
        auto text = VantorEngine::JsonDetail::ReadText(path);
        if (!text) return false;
        obj = ToObject<T>(*text);
        return true;
    }
};

namespace VantorEngine {

class ExJsonUtility {
public:
    // Writes the compact text without byte-order mark; the folder is created when missing.
    template <class T>
    static void Serialize(const T& obj, TextArg filePath) {
        std::string text = JsonDetail::Dump(obj, false);
        JsonDetail::EnsureFile(filePath);
        JsonDetail::WriteText(filePath, text, false);
    }

    // Throws FileNotFoundException for a missing file; nothing for a JSON null.
    template <class T>
    static std::optional<T> Deserialize(TextArg filePath) {
        auto text = JsonDetail::ReadText(filePath);
        if (!text) throw Platform::FileNotFoundException("Could not find file '" + filePath.str() + "'.");
        return JsonDetail::Parse<T>(*text);
    }

    // The stored record, or a new default one (which is not saved).
    template <class T>
    static T OpenOrCreate(TextArg filePath) {
        if (JsonDetail::ReadText(filePath)) {
            if (auto obj = Deserialize<T>(filePath)) return std::move(*obj);
        }
        return T{};
    }
};

}  // namespace VantorEngine
