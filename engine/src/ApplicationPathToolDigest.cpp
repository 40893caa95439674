#include "engine/ApplicationPathTool.h"

namespace VantorEngine {

namespace {

bool IsDirChar(char c) { return c == '/' || c == '\\'; }

std::string Insert(std::string_view path, int i, std::string_view digest) {
    std::string out;
    out.reserve(path.size() + digest.size() + 1);
    if (i < 1) {
        out.append(path).append(".").append(digest);
    } else {
        out.append(path.substr(0, i)).append(".").append(digest).append(path.substr(i));
    }
    return out;
}

}  // namespace

int ApplicationPathTool::FirstIndexOfExtensionDot(TextArg path) {
    std::string_view v = path.view();
    if (v.empty()) return -1;
    size_t start = 0;
    for (size_t i = v.size(); i-- > 0;) {
        if (IsDirChar(v[i])) {
            start = i + 1;
            break;
        }
    }
    size_t dot = v.find('.', start);
    return dot == std::string_view::npos ? -1 : static_cast<int>(dot);
}

int ApplicationPathTool::LastIndexOfExtensionDot(TextArg path) {
    std::string_view v = path.view();
    for (size_t i = v.size(); i-- > 0;) {
        if (v[i] == '.') return static_cast<int>(i);
        if (IsDirChar(v[i])) return -1;
    }
    return -1;
}

std::string ApplicationPathTool::GetLocalPathWithDigest(TextArg localPath, TextArg digest) {
    return Insert(localPath.view(), FirstIndexOfExtensionDot(localPath), digest.view());
}

std::string ApplicationPathTool::GetRelativePathWithDigest(TextArg localPath, TextArg digest) {
    return Insert(localPath.view(), LastIndexOfExtensionDot(localPath), digest.view());
}

bool ApplicationPathTool::ExtractLocalPath(TextArg s, std::string& localPath) {
    localPath.clear();
    const int i = FirstIndexOfExtensionDot(s);
    if (i < 1 || s.size() < static_cast<size_t>(i) + 5) return false;
    localPath.assign(s.view().substr(0, i)).append(s.view().substr(i + 5));
    return true;
}

bool ApplicationPathTool::ExtractDigest(TextArg s, std::string& digest) {
    digest.clear();
    const int i = FirstIndexOfExtensionDot(s);
    if (i < 1 || s.size() < static_cast<size_t>(i) + 5) return false;
    digest.assign(s.view().substr(i + 1, 4));
    return true;
}

}  // namespace VantorEngine
