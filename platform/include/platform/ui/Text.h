#pragma once
// A label: the text it shows and how. Every write is counted, changed or not, so callers that
// avoid redundant writes can be checked.
#include <string>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace Platform {

class Text : public Component {
public:
    Text() = default;
    // A copy shows the same text and has written nothing yet.
    Text(const Text& other);

    const std::string& text() const { return text_; }
    void SetText(std::string value);
    int writeCount() const { return writes_; }

    int fontSize = 14;
    Color color = Color(0.196f, 0.196f, 0.196f, 1);

private:
    std::string text_;
    int writes_ = 0;
};

}  // namespace Platform
