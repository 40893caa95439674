#pragma once
// Null-safe string helpers. Texts are UTF-8; where an order or distance is defined over 16-bit
// code units, the texts are compared as their UTF-16 code units so non-ASCII text orders the
// same way on every platform.
#include <cstdint>
#include <functional>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/TextArg.h"
#include "platform/Format.h"

// Comparison options of the prefix and suffix tests.
enum class CompareOptions : std::uint32_t {
    None = 0,          // the default comparison of the current culture
    Ordinal = 0x40000000,  // exact comparison of code units
};

class StringExtension {
public:
    using TextArg = VantorEngine::TextArg;

    static bool IsNullOrEmptyEx(TextArg text) { return text.IsNullOrEmpty(); }

    static bool StartsWithEx(TextArg text, TextArg candidate, CompareOptions options);
    static bool EndsWithEx(TextArg text, TextArg candidate, CompareOptions options);

    // Many-candidate forms: true as soon as one candidate passes, in order; a null candidate
    // never passes; a null or empty candidate list gives false.
    template <class R>
        requires(std::ranges::input_range<R> && !std::is_convertible_v<const R&, TextArg>)
    static bool StartsWithEx(TextArg text, const R& candidates, CompareOptions options) {
        if (text.IsNull()) return false;
        for (const auto& c : candidates) {
            if (StartsWithEx(text, TextArg(c), options)) return true;
        }
        return false;
    }
    template <class R>
        requires(std::ranges::input_range<R> && !std::is_convertible_v<const R&, TextArg>)
    static bool EndsWithEx(TextArg text, const R& candidates, CompareOptions options) {
        if (text.IsNull()) return false;
        for (const auto& c : candidates) {
            if (EndsWithEx(text, TextArg(c), options)) return true;
        }
        return false;
    }

    // Joins the text forms of the non-null elements; the empty text for a null separator.
    // Elements may be texts, optionals, pointers to texts, FormatArgs or anything FormatArg
    // takes; null ones are skipped.
    template <class R>
        requires std::ranges::input_range<R>
    static std::string JoinEx(TextArg separator, const R& collection) {
        if (separator.IsNull()) return {};
        std::string out;
        bool first = true;
        for (const auto& e : collection) {
            std::optional<std::string> text = ElementText(e);
            if (!text) continue;
            if (first) {
                out.reserve(128);
                first = false;
            } else {
                out.append(separator.view());
            }
            out += *text;
        }
        return out;
    }
    static std::string JoinEx(TextArg, std::nullptr_t) { return {}; }

    // Typed form: each element becomes text through `processor`; a null (empty) result is skipped.
    template <class R, class P>
        requires std::ranges::input_range<R>
    static std::string JoinEx(TextArg separator, const R& collection, P processor) {
        if (separator.IsNull()) return {};
        std::string out;
        bool first = true;
        for (const auto& e : collection) {
            std::optional<std::string> text = processor(e);
            if (!text) continue;
            if (!first) out.append(separator.view());
            first = false;
            out += *text;
        }
        return out;
    }

    // -1, 0 or 1: shorter first; equal lengths from the last code unit towards the first,
    // ignoring the last `deltaIndex` units. Null orders before everything.
    static int ReversedCompareToEx(TextArg lhs, TextArg rhs, int deltaIndex);

    // Levenshtein distance over UTF-16 code units (case matters); null counts as empty.
    static int GetEditDistanceEx(TextArg s, TextArg t);

    static int _Minimum(int a, int b, int c);

private:
    template <class E>
    static std::optional<std::string> ElementText(const E& e) {
        if constexpr (std::is_same_v<E, Platform::FormatArg>) {
            if (e.kind() == Platform::FormatArg::Kind::Null) return std::nullopt;
            return e.ToText();
        } else if constexpr (std::is_convertible_v<const E&, TextArg>) {
            TextArg t(e);
            if (t.IsNull()) return std::nullopt;
            return t.str();
        } else if constexpr (requires { e.has_value(); *e; }) {
            if (!e.has_value()) return std::nullopt;
            return ElementText(*e);
        } else if constexpr (std::is_pointer_v<E>) {
            if (!e) return std::nullopt;
            return ElementText(*e);
        } else {
            return Platform::FormatArg(e).ToText();
        }
    }
};

namespace VantorEngine {

// UTF-16 view of UTF-8 text, shared by every comparer that orders by 16-bit code units.
namespace Utf16 {
// Number of UTF-16 code units of the text (malformed bytes count as one U+FFFD each).
size_t Length(std::string_view utf8);
// The UTF-16 code units of the text.
std::u16string FromUtf8(std::string_view utf8);
// Three-way reversed comparison (length first, then from the last unit), skipping the last
// `skip` units of equal-length texts. With no units skipped only equal texts compare equal:
// texts that differ only in malformed bytes are ordered by those bytes. Allocates nothing.
int ReversedCompare(std::string_view lhs, std::string_view rhs, size_t skip = 0);
}  // namespace Utf16

}  // namespace VantorEngine
