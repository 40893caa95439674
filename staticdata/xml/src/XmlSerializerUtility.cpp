#include "staticdata/xml/XmlSerializerUtility.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <utility>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "Utf8_private.h"
#include "platform/Exception.h"
#include "platform/Format.h"
#include "staticdata/StaticDataMessages.h"
#include "staticdata/StaticDataUtility.h"
#include "staticdata/xml/XmlText.h"

namespace StaticData {
namespace {

bool IsNameStart(char32_t c) {
    return c == ':' || (c >= 'A' && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0xD6) ||
           (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
           (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
           (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
           (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool IsNameChar(char32_t c) {
    return IsNameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

bool IsText(pugi::xml_node_type t) { return t == pugi::node_pcdata || t == pugi::node_cdata; }
bool IsText(pugi::xml_node n) { return IsText(n.type()); }

// Blank text, told at once for text that starts with a visible ASCII character.
bool IsBlankValue(const char* v) {
    const auto b = static_cast<unsigned char>(*v);
    return (b > 0x20 && b < 0x80) ? false : XmlText::IsBlank(v);
}

// The next node of a depth-first walk of `root`'s subtree, or null at its end. Loops instead of
// recursion, so deep documents do not grow the stack.
pugi::xml_node NextInSubtree(pugi::xml_node n, pugi::xml_node root) {
    if (pugi::xml_node c = n.first_child()) return c;
    while (n != root) {
        if (pugi::xml_node s = n.next_sibling()) return s;
        n = n.parent();
    }
    return {};
}

[[noreturn]] void NullNode(std::string_view warning) {
    StaticDataUtility::LogWarning(warning);
    throw Platform::NullReferenceException("Object reference not set to an instance of an object.");
}

void CheckName(std::string_view name) {
    if (!XmlSerializerUtility::IsValidName(name))
        throw Platform::ArgumentException(Platform::Format(Messages::XmlInvalidName, name));
}

}  // namespace

bool XmlSerializerUtility::IsValidName(std::string_view name) {
    // Nearly every name is plain ASCII: letters, digits, "_", ".", "-" and ":".
    auto asciiStart = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':'; };
    auto asciiRest = [&](char c) { return asciiStart(c) || (c >= '0' && c <= '9') || c == '.' || c == '-'; };
    if (!name.empty() && asciiStart(name[0]) && std::all_of(name.begin() + 1, name.end(), asciiRest)) return true;
    size_t i = 0;
    bool first = true;
    while (i < name.size()) {
        char32_t cp;
        if (!XmlUtf8::Decode(name, i, cp)) return false;
        if (first ? !IsNameStart(cp) : !IsNameChar(cp)) return false;
        first = false;
    }
    return !first;
}

pugi::xml_node XmlSerializerUtility::CreateElement(pugi::xml_document& doc, pugi::xml_node father, std::string_view name) {
    if (!father) throw Platform::NullReferenceException(Messages::XmlNodeNull);
    if (father.root() != doc.root()) throw Platform::ArgumentException(Messages::XmlForeignParent);
    CheckName(name);
    return father.append_child(std::string(name).c_str());
}

void XmlSerializerUtility::AddAttribute(pugi::xml_document&, pugi::xml_node node, std::string_view key,
                                        std::string_view value) {
    if (!node) {
        StaticDataUtility::LogWarning(Platform::Format(Messages::XmlNodeNullAddingAttribute, key, value));
        return;
    }
    const std::string k(key);
    pugi::xml_attribute a = node.attribute(k.c_str());
    if (!a) {
        CheckName(key);
        a = node.append_attribute(k.c_str());
    }
    a.set_value(value.data(), value.size());
}

void XmlSerializerUtility::SetInnerText(pugi::xml_node node, std::string_view text) {
    if (!node) NullNode(Platform::Format(Messages::XmlNodeContentNull, text));
    if (node.type() != pugi::node_element && node.type() != pugi::node_document) {
        node.set_value(text.data(), text.size());
        return;
    }
    while (pugi::xml_node c = node.first_child()) node.remove_child(c);
    if (!text.empty()) node.append_child(pugi::node_pcdata).set_value(text.data(), text.size());
}

void XmlSerializerUtility::AppendChild(pugi::xml_node father, pugi::xml_node child) {
    if (!father) throw Platform::NullReferenceException(Messages::XmlNodeNull);
    if (!child) throw Platform::ArgumentNullException(Messages::XmlNullChild);
    if (!father.append_move(child)) throw Platform::InvalidOperationException(Messages::XmlForeignParent);
}

int XmlSerializerUtility::GetChildrenNum(pugi::xml_node node) {
    if (!node) throw Platform::NullReferenceException(Messages::XmlNodeNull);
    int n = 0;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) ++n;
    return n;
}

pugi::xml_node XmlSerializerUtility::GetChildrenNode(pugi::xml_node node, int index) {
    if (!node || index < 0) return {};
    pugi::xml_node c = node.first_child();
    for (; c && index > 0; --index) c = c.next_sibling();
    return c;
}

std::string_view XmlSerializerUtility::NodeName(pugi::xml_node node) {
    switch (node.type()) {
        case pugi::node_pcdata: return "#text";
        case pugi::node_cdata: return "#cdata-section";
        case pugi::node_comment: return "#comment";
        case pugi::node_document: return "#document";
        case pugi::node_null: return "";
        default: return node.name();
    }
}

bool XmlSerializerUtility::NameEquals(pugi::xml_node node, std::string_view name) {
    // No node goes by a name that holds U+0000; without one the sized comparison serves.
    if (name.find('\0') != std::string_view::npos) return false;
    return NameEquals(node, name.data(), name.size());
}

bool XmlSerializerUtility::NameEquals(pugi::xml_node node, const char* name, size_t size) {
    // Only nodes without a name of their own (text, comments, the document, null) go by a
    // "#" word; every named node is its name.
    const char* s = node.name();
    if (*s == '\0') return NodeName(node) == std::string_view(name, size);
    // The node's name is read no further than it matches, so never past its end; four bytes a
    // step, as every record read compares every field's name.
    size_t i = 0;
    for (; i + 4 <= size; i += 4)
        if (s[i] != name[i] || s[i + 1] != name[i + 1] || s[i + 2] != name[i + 2] || s[i + 3] != name[i + 3])
            return false;
    for (; i < size; ++i)
        if (s[i] != name[i]) return false;
    return s[size] == '\0';
}

pugi::xml_node XmlSerializerUtility::GetChildrenNode(pugi::xml_node node, std::string_view name) {
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (NameEquals(c, name)) return c;
    return {};
}

std::string XmlSerializerUtility::GetInnerText(pugi::xml_node node) {
    if (!node) NullNode(Messages::XmlNodeNull);
    if (IsText(node) || node.type() == pugi::node_comment) return std::string(XmlText::Trim(node.value()));
    std::string text;
    for (pugi::xml_node n = node.first_child(); n; n = NextInSubtree(n, node))
        if (IsText(n)) text += n.value();
    return std::string(XmlText::Trim(text));
}

std::string_view XmlSerializerUtility::InnerTextView(pugi::xml_node node, std::string& scratch) {
    // A node whose only child is one text is that text, whatever the node: no need to ask its
    // own type first.
    const pugi::xml_node c = node.first_child();
    const pugi::xml_node_type t = c.type();
    if ((t == pugi::node_pcdata || t == pugi::node_cdata) && !c.next_sibling()) {
        // Values are short: measured here rather than by the library call.
        const char* v = c.value();
        size_t n = 0;
        while (v[n] != '\0') ++n;
        return XmlText::Trim(std::string_view(v, n));
    }
    if (t == pugi::node_null && node.type() == pugi::node_element) return {};
    scratch = GetInnerText(node);
    return scratch;
}

bool XmlSerializerUtility::IsInnerTextEmpty(pugi::xml_node node) {
    const pugi::xml_node_type own = node.type();
    if (own == pugi::node_null) NullNode(Messages::XmlNodeNull);
    if (IsText(own) || own == pugi::node_comment) return IsBlankValue(node.value());
    for (pugi::xml_node n = node.first_child(); n; n = NextInSubtree(n, node))
        if (IsText(n) && !IsBlankValue(n.value())) return false;
    return true;
}

pugi::xml_node XmlSerializerUtility::GetSubElement(pugi::xml_node element, std::string_view name) {
    pugi::xml_node c = GetChildrenNode(element, name);
    return c.type() == pugi::node_element ? c : pugi::xml_node();
}

pugi::xml_node XmlSerializerUtility::GetSubElement(pugi::xml_node element, int index) {
    pugi::xml_node c = GetChildrenNode(element, index);
    return c.type() == pugi::node_element ? c : pugi::xml_node();
}

std::optional<std::vector<pugi::xml_node>> XmlSerializerUtility::GetSubElements(pugi::xml_node element,
                                                                                 std::string_view name) {
    if (!element || !element.first_child()) return std::nullopt;
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node c = element.first_child(); c; c = c.next_sibling())
        if (NodeName(c) == name) out.push_back(c.type() == pugi::node_element ? c : pugi::xml_node());
    return out;
}

namespace {

using namespace std::string_view_literals;

// A document refused before or after the parse: the byte offset in its UTF-8 text, and why.
struct Refusal {
    size_t offset;
    std::string what;
};

std::string PlaceOf(std::string_view source, std::string_view utf8, size_t offset, std::string_view what) {
    // Line and column (in characters) of the offset, both from 1.
    offset = std::min(offset, utf8.size());
    long long line = 1, column = 1;
    for (size_t i = 0; i < offset; ++i) {
        if (utf8[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return Platform::Format(Messages::XmlLoadFailed, source, line, column, what);
}

enum class DocumentEncoding { Utf8, Utf16LE, Utf16BE, Latin1 };

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

// By the byte order mark, by the first characters of a UTF-16 document without one, else by
// the declaration of an 8-bit document. Anything but UTF-8, UTF-16 and ISO-8859-1 is refused,
// so that no byte is ever guessed at.
std::optional<Refusal> DetectEncoding(std::string_view t, DocumentEncoding& encoding) {
    encoding = DocumentEncoding::Utf8;
    if (t.starts_with("\xFF\xFE\0\0"sv) || t.starts_with("\0\0\xFE\xFF"sv)) return Refusal{0, Messages::XmlUtf32NotRead};
    if (t.starts_with("\xFF\xFE"sv) || t.starts_with("<\0?\0"sv)) {
        encoding = DocumentEncoding::Utf16LE;
        return std::nullopt;
    }
    if (t.starts_with("\xFE\xFF"sv) || t.starts_with("\0<\0?"sv)) {
        encoding = DocumentEncoding::Utf16BE;
        return std::nullopt;
    }
    const size_t start = t.starts_with("\xEF\xBB\xBF"sv) ? 3 : 0;
    if (t.substr(start, 5) != "<?xml") return std::nullopt;
    const std::string_view decl = t.substr(0, t.find("?>", start));
    const size_t at = decl.find("encoding", start);
    if (at == std::string_view::npos) return std::nullopt;
    // A malformed declaration is the parser's to report.
    size_t i = decl.find_first_not_of(" \t\r\n", at + 8);
    if (i == std::string_view::npos || decl[i] != '=') return std::nullopt;
    i = decl.find_first_not_of(" \t\r\n", i + 1);
    if (i == std::string_view::npos || (decl[i] != '"' && decl[i] != '\'')) return std::nullopt;
    const size_t close = decl.find(decl[i], i + 1);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view name = decl.substr(i + 1, close - i - 1);
    // An 8-bit document labelled UTF-16 is read by its bytes, as the parser would.
    if (EqualsIgnoringCase(name, "UTF-8") || EqualsIgnoringCase(name, "UTF-16")) return std::nullopt;
    if (EqualsIgnoringCase(name, "ISO-8859-1") || EqualsIgnoringCase(name, "latin1")) {
        encoding = DocumentEncoding::Latin1;
        return std::nullopt;
    }
    return Refusal{i + 1, Platform::Format(Messages::XmlEncodingNotRead, name)};
}

// A document of another encoding as UTF-8, which is what the parser then reads. Offsets of a
// refusal are in the UTF-8 text made so far.
std::optional<Refusal> ToUtf8(std::string_view t, DocumentEncoding encoding, std::string& out) {
    out.reserve(t.size() * 3 / 2);
    if (encoding == DocumentEncoding::Latin1) {
        for (char c : t) XmlUtf8::Append(out, static_cast<unsigned char>(c));
        return std::nullopt;
    }
    const bool le = encoding == DocumentEncoding::Utf16LE;
    auto unit = [&](size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(t[i]), b = static_cast<unsigned char>(t[i + 1]);
        return le ? (a | (b << 8)) : ((a << 8) | b);
    };
    size_t i = t.size() >= 2 && unit(0) == 0xFEFF ? 2 : 0;
    for (; i + 1 < t.size(); i += 2) {
        char32_t cp = unit(i);
        if (cp >= 0xD800 && cp < 0xE000) {
            if (cp >= 0xDC00 || i + 3 >= t.size() || unit(i + 2) < 0xDC00 || unit(i + 2) >= 0xE000)
                return Refusal{out.size(), Messages::XmlNotUtf16};
            cp = 0x10000 + ((cp - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        }
        XmlUtf8::Append(out, cp);
    }
    if (i < t.size()) return Refusal{out.size(), Messages::XmlOddUtf16};
    return std::nullopt;
}

size_t EndOf(std::string_view t, size_t from, std::string_view terminator) {
    const size_t at = t.find(terminator, from);
    return at == std::string_view::npos ? t.size() : at + terminator.size();
}

// The code point of the character reference at `i` ("&#9;", "&#x1F;"); false when there is
// no well-formed one, which the parser then keeps as text.
bool Reference(std::string_view t, size_t i, char32_t& cp) {
    size_t j = i + 2;
    const bool hex = j < t.size() && t[j] == 'x';
    if (hex) ++j;
    uint64_t value = 0;
    size_t digits = 0;
    for (; j < t.size() && t[j] != ';'; ++j, ++digits) {
        const char c = t[j];
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return false;
        if (value <= 0x10FFFF) value = value * (hex ? 16 : 10) + static_cast<uint64_t>(d);
    }
    if (digits == 0 || j == t.size()) return false;
    cp = static_cast<char32_t>(std::min<uint64_t>(value, 0x110000));
    return true;
}

// True for the bytes the scan below must look at: controls but TAB, LF and CR, every byte of a
// multi-byte character, "&" (a reference may follow) and the "!" and "?" that open comments,
// CDATA sections and processing instructions after "<".
bool NeedsLook(unsigned char b) {
    if (b < 0x20) return b != '\t' && b != '\n' && b != '\r';
    return b >= 0x80 || b == '&' || b == '!' || b == '?';
}

#ifdef __SSE2__
// The bytes of `v` that need a look: controls but TAB, LF and CR, "&", "!", "?", and the bytes
// from 0x80 up, which compare below 0x20 as signed bytes.
[[gnu::always_inline]] inline __m128i LookMask(__m128i v) {
    const auto is = [&](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
    const __m128i allowed = _mm_or_si128(_mm_or_si128(is('\t'), is('\n')), is('\r'));
    const __m128i low = _mm_andnot_si128(allowed, _mm_cmplt_epi8(v, _mm_set1_epi8(0x20)));
    return _mm_or_si128(low, _mm_or_si128(_mm_or_si128(is('&'), is('!')), is('?')));
}
#endif

// Bytes that are no UTF-8 and characters that XML cannot hold, raw or as a reference (outside
// comments, CDATA sections and processing instructions, where a reference is plain text). The
// parser would keep them, or, for U+0000, silently end the document there. With `copy`, the
// text is copied there in the same pass (all of it when nothing is refused), so that the parse
// costs no second walk over it.
std::optional<Refusal> CheckCharacters(std::string_view t, char* copy = nullptr) {
    size_t literalEnd = 0;
    const size_t n = t.size();
    size_t copied = 0;
    const auto copyTo = [&](size_t end) {
        if (copy && end > copied) std::memcpy(copy + copied, t.data() + copied, end - copied);
        copied = end;
    };
    for (size_t i = 0; i < n;) {
#ifdef __SSE2__
        if (i + 16 <= n) {
            copyTo(i);
            // Most of a document needs no look: skipped (and copied) 32 or 16 bytes at a time.
            const auto load = [&](size_t at) {
                return _mm_loadu_si128(reinterpret_cast<const __m128i*>(t.data() + at));
            };
            const auto store = [&](size_t at, __m128i v) {
                if (copy) _mm_storeu_si128(reinterpret_cast<__m128i*>(copy + at), v);
            };
            for (; i + 32 <= n; i += 32) {
                const __m128i a = load(i), b = load(i + 16);
                if (_mm_movemask_epi8(_mm_or_si128(LookMask(a), LookMask(b))) != 0) break;
                store(i, a);
                store(i + 16, b);
            }
            for (; i + 16 <= n; i += 16) {
                const __m128i v = load(i);
                if (_mm_movemask_epi8(LookMask(v)) != 0) break;
                store(i, v);
            }
            copied = i;
        }
        if (i == n) break;
#endif
        const auto b = static_cast<unsigned char>(t[i]);
        if (!NeedsLook(b)) {
            ++i;
            continue;
        }
        if (b >= 0x20 && b < 0x80) {
            const bool opened = i > 0 && t[i - 1] == '<' && i - 1 >= literalEnd;
            if (b == '!' && opened) {
                if (t.compare(i - 1, 4, "<!--") == 0) literalEnd = EndOf(t, i + 3, "-->");
                else if (t.compare(i - 1, 9, "<![CDATA[") == 0) literalEnd = EndOf(t, i + 8, "]]>");
            } else if (b == '?' && opened) {
                literalEnd = EndOf(t, i + 1, "?>");
            } else if (b == '&' && i >= literalEnd && i + 1 < n && t[i + 1] == '#') {
                char32_t cp;
                if (Reference(t, i, cp) && !XmlUtf8::IsXmlChar(cp))
                    return Refusal{i, Platform::Format(Messages::XmlCharNotAllowed, XmlUtf8::CodePointName(cp))};
            }
            ++i;
            continue;
        }
        const size_t at = i;
        char32_t cp;
        if (!XmlUtf8::Decode(t, i, cp)) return Refusal{at, Messages::XmlNotUtf8};
        if (!XmlUtf8::IsXmlChar(cp))
            return Refusal{at, Platform::Format(Messages::XmlCharNotAllowed, XmlUtf8::CodePointName(cp))};
    }
    copyTo(n);
    return std::nullopt;
}

// One root element, and beside it nothing but white space and comments: the parser reads a
// fragment, so that what stands after the root is seen instead of dropped.
std::optional<Refusal> CheckTopLevel(const pugi::xml_document& doc, std::string_view t) {
    pugi::xml_node root;
    for (pugi::xml_node c = doc.first_child(); c; c = c.next_sibling()) {
        const auto offset = static_cast<size_t>(std::max<ptrdiff_t>(c.offset_debug(), 0));
        if (c.type() == pugi::node_element) {
            if (root) return Refusal{offset > 0 ? offset - 1 : 0, Platform::Format(Messages::XmlSecondRoot, c.name())};
            root = c;
        } else if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
            const size_t visible = t.find_first_not_of(" \t\r\n", offset);
            return Refusal{visible == std::string_view::npos ? offset : visible, Messages::XmlTextOutsideRoot};
        }
    }
    if (!root) return Refusal{0, Messages::XmlNoRoot};
    return std::nullopt;
}

}  // namespace

XmlLoadResult LoadXmlDocument(std::string_view text, std::string_view sourceName, bool keepComments) {
    XmlLoadResult result;
    DocumentEncoding encoding;
    if (auto refused = DetectEncoding(text, encoding)) {
        result.error = PlaceOf(sourceName, text, refused->offset, refused->what);
        return result;
    }
    // Decoded once: the parser is given UTF-8, whatever the document declares.
    std::string converted;
    if (encoding != DocumentEncoding::Utf8) {
        if (auto refused = ToUtf8(text, encoding, converted)) {
            result.error = PlaceOf(sourceName, converted, refused->offset, refused->what);
            return result;
        }
        text = converted;
    }
    // A UTF-8 document is copied once, while it is checked, into a buffer the document then owns
    // and is parsed there in place. The parse overwrites that copy, so every place is counted in
    // `text`, which it leaves as it was. A decoded document is kept for its caller, so the
    // parser copies it.
    const bool inPlace = encoding == DocumentEncoding::Utf8;
    struct Buffer {
        char* bytes = nullptr;
        ~Buffer() {
            if (bytes) pugi::get_memory_deallocation_function()(bytes);
        }
    } buffer;
    if (inPlace) {
        buffer.bytes = static_cast<char*>(pugi::get_memory_allocation_function()(std::max<size_t>(text.size(), 1)));
        if (!buffer.bytes) throw std::bad_alloc();
    }
    if (auto refused = CheckCharacters(text, buffer.bytes)) {
        result.error = PlaceOf(sourceName, text, refused->offset, refused->what);
        return result;
    }
    auto doc = std::make_unique<pugi::xml_document>();
    const unsigned options = pugi::parse_default | pugi::parse_fragment | (keepComments ? pugi::parse_comments : 0u);
    // The document owns the buffer from here on, whether the parse succeeds or not.
    const pugi::xml_parse_result parsed =
        inPlace ? doc->load_buffer_inplace_own(std::exchange(buffer.bytes, nullptr), text.size(), options,
                                               pugi::encoding_utf8)
                : doc->load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!parsed) {
        result.error = PlaceOf(sourceName, text, static_cast<size_t>(std::max<ptrdiff_t>(parsed.offset, 0)),
                               parsed.description());
        return result;
    }
    if (auto refused = CheckTopLevel(*doc, text)) {
        result.error = PlaceOf(sourceName, text, refused->offset, refused->what);
        return result;
    }
    result.document = std::move(doc);
    result.decoded = std::move(converted);
    return result;
}

std::string SaveXmlDocument(const pugi::xml_document& doc) {
    struct Writer : pugi::xml_writer {
        std::string out;
        // The parser reads a raw CR as a line end, so text keeps it as a reference. Attributes
        // come escaped already; the loader's CDATA sections and comments hold no CR.
        void write(const void* data, size_t size) override {
            const std::string_view chunk(static_cast<const char*>(data), size);
            for (size_t from = 0;;) {
                const size_t cr = chunk.find('\r', from);
                out.append(chunk.substr(from, cr - from));
                if (cr == std::string_view::npos) return;
                out += "&#13;";
                from = cr + 1;
            }
        }
    } writer;
    doc.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
    return writer.out;
}

}  // namespace StaticData
