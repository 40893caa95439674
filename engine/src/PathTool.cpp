/*
 * Joins, splits and checks paths as plain text, without touching the disk. The Combine overloads
 * reduce to Join, either with the platform's separators or with one joint character given by the
 * caller. Which characters separate depends on the running platform, so the same text can split
 * differently on Windows.
 */
#include "engine/PathTool.h"

#include "platform/Application.h"

namespace VantorEngine {

namespace {

bool IsWindowsPlatform() {
    auto p = Platform::Application::platform();
    return p == Platform::RuntimePlatform::WindowsEditor || p == Platform::RuntimePlatform::WindowsPlayer;
}

template <class IsSep>
std::string Join(TextArg p1, TextArg p2, char insert, IsSep isSep) {
    // An empty part adds no separator: "a" joined with "" stays "a".
    if (p1.IsNullOrEmpty()) return p2.str();
    if (p2.IsNullOrEmpty()) return p1.str();
    const bool a = isSep(p1.view().back());
    const bool b = isSep(p2.view().front());
    std::string out = p1.str();
    // With "/" as separator, "a/" and "/b" give "a/b" by dropping one of the two, and "a" and "b"
    // get one inserted. Longer runs are not collapsed.
    if (a && b) {
        out.append(p2.view().substr(1));
    } else if (a || b) {
        out.append(p2.view());
    } else {
        out += insert;
        out.append(p2.view());
    }
    return out;
}

}  // namespace

char PathTool::DirectorySeparatorChar() { return IsWindowsPlatform() ? '\\' : '/'; }

bool PathTool::_IsSeparatorChar(char value) {
    // The colon counts on Windows, so "C:" joined with "dir" gives "C:dir" with nothing inserted.
    if (IsWindowsPlatform()) return value == '\\' || value == '/' || value == ':';
    return value == '/';
}

std::string PathTool::Combine(TextArg p1, TextArg p2) {
    return Join(p1, p2, DirectorySeparatorChar(), [](char c) { return _IsSeparatorChar(c); });
}
std::string PathTool::Combine(TextArg p1, TextArg p2, TextArg p3) { return Combine(p1, Combine(p2, p3)); }
std::string PathTool::Combine(TextArg p1, TextArg p2, TextArg p3, TextArg p4) {
    return Combine(p1, Combine(p2, Combine(p3, p4)));
}

std::string PathTool::Combine(TextArg p1, TextArg p2, char joint) {
    // Just the joint character counts here: "a/" and "b" with joint '.' give "a/.b".
    return Join(p1, p2, joint, [joint](char c) { return c == joint; });
}
std::string PathTool::Combine(TextArg p1, TextArg p2, TextArg p3, char joint) {
    return Combine(Combine(p1, p2, joint), p3, joint);
}
std::string PathTool::Combine(TextArg p1, TextArg p2, TextArg p3, TextArg p4, char joint) {
    return Combine(Combine(Combine(p1, p2, joint), p3, joint), p4, joint);
}

std::string PathTool::Normalize(TextArg path) {
    std::string out = path.str();
    for (char& c : out) {
        if (c == '\\') c = '/';
    }
    return out;
}

std::string PathTool::GetFileName(TextArg path, bool withoutEx) {
    std::string_view v = path.view();
    size_t start = 0;
    // The test comes before the decrement, so the unsigned index stops at 0 without wrapping. A
    // path that ends in a separator gives an empty name.
    for (size_t i = v.size(); i-- > 0;) {
        if (_IsSeparatorChar(v[i])) {
            start = i + 1;
            break;
        }
    }
    std::string_view name = v.substr(start);
    if (withoutEx) {
        // The search covers the name alone, so dots in folders do not matter. "a.tar.gz" becomes
        // "a.tar", and ".cfg" becomes empty.
        size_t dot = name.rfind('.');
        if (dot != std::string_view::npos) name = name.substr(0, dot);
    }
    return std::string(name);
}

bool PathTool::IsSafeRelative(TextArg path) {
    std::string_view v = path.view();
    if (v.empty() || v.front() == '/') return false;
    // Backslash and colon are refused on each platform, so the answer does not depend on where the
    // check runs.
    if (v.find('\\') != std::string_view::npos || v.find(':') != std::string_view::npos) return false;
    if (v.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    while (true) {
        size_t end = v.find('/', start);
        std::string_view segment = v.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // An empty segment refuses "a//b" and also "a/", whose last segment starts at the end of
        // the text. Only a whole ".." is refused, so "a/..b" passes, as does "a/./b".
        if (segment.empty() || segment == "..") return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

}  // namespace VantorEngine
