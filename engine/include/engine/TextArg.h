#pragma once
// A text argument that may be null, for the null-safe helpers of the engine layer. It views
// the caller's characters for the duration of the call and never owns them.
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace VantorEngine {

class TextArg {
public:
    TextArg(std::nullptr_t) {}
    TextArg(const char* s) : view_(s ? std::string_view(s) : std::string_view()), null_(s == nullptr) {}
    TextArg(const std::string& s) : view_(s), null_(false) {}
    TextArg(std::string_view s) : view_(s), null_(false) {}
    TextArg(const std::string* s) : view_(s ? std::string_view(*s) : std::string_view()), null_(s == nullptr) {}
    TextArg(const std::optional<std::string>& s)
        : view_(s ? std::string_view(*s) : std::string_view()), null_(!s.has_value()) {}

    bool IsNull() const { return null_; }
    bool IsNullOrEmpty() const { return view_.empty(); }
    std::string_view view() const { return view_; }
    size_t size() const { return view_.size(); }
    const char* data() const { return view_.data(); }
    std::string str() const { return std::string(view_); }

private:
    std::string_view view_;
    bool null_ = true;
};

}  // namespace VantorEngine
