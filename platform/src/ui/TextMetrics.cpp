/*
 * Estimates how many lines a text wraps to, giving each character the same width, and supplies a
 * Text's current width for its preferred height. LineCount splits at line breaks and
 * ParagraphLines fills lines word by word.
 */
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Platform {

namespace {

// Code points of the UTF-8 bytes [from, to).
int CodePoints(const std::string& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from; i < to; ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++n;
    return n;
}

// Lines of one paragraph (no line break inside) with room for perLine characters.
int ParagraphLines(const std::string& text, size_t start, size_t stop, int perLine) {
    // No usable width means no wrapping, so the paragraph is one line.
    if (perLine <= 0) return 1;
    int lines = 1;
    int used = 0;
    size_t i = start;
    while (i < stop) {
        size_t wordEnd = text.find(' ', i);
        if (wordEnd == std::string::npos || wordEnd > stop) wordEnd = stop;
        int word = CodePoints(text, i, wordEnd);
        const int gap = used > 0 ? 1 : 0;
        if (used + gap + word <= perLine) {
            used += gap + word;
        } else {
            // With room for 4, "ab cdefghij" first leaves "ab" on its line, then cuts the 8
            // characters into 4 and 4, which makes 3 lines.
            if (used > 0) ++lines;
            // A word wider than the line is cut across lines.
            while (word > perLine) {
                word -= perLine;
                ++lines;
            }
            used = word;
        }
        i = wordEnd + 1;
    }
    return lines;
}

}  // namespace

int TextMetrics::LineCount(const std::string& text, int fontSize, float width) {
    const float advance = CharWidth(fontSize);
    const int perLine = width > 0 && advance > 0 ? static_cast<int>(width / advance) : 0;
    int lines = 0;
    size_t start = 0;
    // The piece after the last break counts even when empty: "a\n" has 2 lines and an empty text
    // has 1.
    while (true) {
        const size_t end = text.find('\n', start);
        const size_t stop = end == std::string::npos ? text.size() : end;
        lines += ParagraphLines(text, start, stop, perLine);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

float Text::preferredHeight() const {
    const auto* rect = GetComponent<RectTransform>();
    return TextMetrics::PreferredHeight(text(), fontSize, rect ? rect->rect().width : 0.0f);
}

}  // namespace Platform
