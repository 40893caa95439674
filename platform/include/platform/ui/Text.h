#pragma once
// A label: the text it shows and how. Every write is counted, changed or not, so callers that
// avoid redundant writes can be checked.
#include <string>

#include "platform/ui/Graphic.h"

namespace Platform {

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

private:
    std::string text_;
    int writes_ = 0;
};

}  // namespace Platform
