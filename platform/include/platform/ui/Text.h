#pragma once
// A label: the text it shows and how. Every write is counted, changed or not, so callers that
// avoid redundant writes can be checked.
#include <string>

#include "platform/ui/Graphic.h"

namespace Platform {

enum class TextAnchor {
    UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
    MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
    LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
};

// The toolkit's fixed text metric, in place of a font's glyphs: every character (code point)
// is half the font size wide and a line 1.2 times the font size high. Text wraps at blanks (a
// word wider than the line is cut) and at line breaks; an empty text is one line high.
struct TextMetrics {
    static float LineHeight(int fontSize) { return static_cast<float>(fontSize) * 1.2f; }
    static float CharWidth(int fontSize) { return static_cast<float>(fontSize) * 0.5f; }
    // The lines the text takes at that width; no wrapping for a width of 0 or less.
    static int LineCount(const std::string& text, int fontSize, float width);
    static float PreferredHeight(const std::string& text, int fontSize, float width) {
        return static_cast<float>(LineCount(text, fontSize, width)) * LineHeight(fontSize);
    }
};

class Text : public Graphic {
public:
    Text() : Graphic(Color(0.196f, 0.196f, 0.196f, 1)) {}
    // A copy shows the same text and has written nothing yet.
    Text(const Text& other);

    const std::string& text() const { return text_; }
    // Text classes that react to changes override this.
    virtual void SetText(std::string value);
    int writeCount() const { return writes_; }

    int fontSize = 14;
    // The font's name: the engine's built-in font unless set.
    std::string font = "Arial.ttf";
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Whether markup tags are read; off shows them as plain characters.
    bool supportRichText = true;
    // Whether the font size shrinks or grows to fit the rectangle (nothing is drawn here).
    bool resizeTextForBestFit = false;

    // The height the text needs, wrapped at the width of its rectangle (unwrapped without one).
    float preferredHeight() const;

private:
    std::string text_;
    int writes_ = 0;
};

}  // namespace Platform
