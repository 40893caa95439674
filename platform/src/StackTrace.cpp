#include "platform/StackTrace.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace Platform {

namespace {

// Removes the trailing parameter list (and any qualifiers after it) of a demangled name.
std::string StripParameters(const std::string& name) {
    int depth = 0;
    for (size_t i = name.size(); i-- > 0;) {
        char c = name[i];
        if (c == ')') {
            ++depth;
        } else if (c == '(') {
            if (--depth == 0) {
                return name.substr(0, i);
            }
        }
    }
    return name;
}

// Drops template argument lists, which carry no meaning for a reader of the log.
std::string StripTemplates(const std::string& name) {
    std::string out;
    int depth = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        bool isOperator = i >= 8 && name.compare(i - 8, 8, "operator") == 0;
        if (c == '<' && !isOperator) {
            ++depth;
        } else if (c == '>' && depth > 0) {
            --depth;
        } else if (depth == 0) {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::string DottedFrameName(const std::string& demangled) {
    std::string name = StripTemplates(StripParameters(demangled));
    // A return type may precede the name of a template function ("void Ns::F").
    if (auto space = name.rfind(' '); space != std::string::npos && name.find("operator") == std::string::npos) {
        name = name.substr(space + 1);
    }
    std::string dotted;
    size_t lastSep = std::string::npos;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            lastSep = dotted.size();
            dotted += '.';
            ++i;
        } else {
            dotted += name[i];
        }
    }
    if (lastSep != std::string::npos) {
        dotted[lastSep] = ':';
    }
    return dotted + " ()";
}

namespace {

std::string SymbolizeFrom(void* const* frames, int first, int count) {
    std::string out;
    for (int i = first; i < count; ++i) {
        Dl_info info{};
        if (dladdr(frames[i], &info) == 0 || info.dli_sname == nullptr) {
            continue;
        }
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status), std::free);
        std::string name = (status == 0 && demangled) ? demangled.get() : info.dli_sname;
        if (name == "__libc_start_main" || name == "_start" || name.rfind("__libc_start_call_main", 0) == 0) {
            continue;
        }
        out += DottedFrameName(name);
        out += '\n';
    }
    return out;
}

using UnwindBacktrace = int (*)(void**, int);

// libunwind keeps each code address's unwind rule once it has worked it out, so a capture costs
// a small part of the C library's, which reads the unwind tables afresh for every frame of every
// capture. It is opened privately: its own copies of the C++ unwinding entry points must never
// stand in for the compiler runtime's. Without it, the C library's capture serves.
// Under the address sanitizer the leak checker's tracer crashes at exit once libunwind has been
// loaded beside the sanitizer's own unwinder, so sanitized builds keep to the C library's capture.
#if defined(__SANITIZE_ADDRESS__)
#define VANTOR_STACKTRACE_PLAIN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTOR_STACKTRACE_PLAIN 1
#endif
#endif

UnwindBacktrace CachingBacktrace() {
#ifdef VANTOR_STACKTRACE_PLAIN
    return nullptr;
#else
    static const UnwindBacktrace fn = []() -> UnwindBacktrace {
        void* lib = dlopen("libunwind.so.8", RTLD_NOW | RTLD_LOCAL);
        return lib ? reinterpret_cast<UnwindBacktrace>(dlsym(lib, "unw_backtrace")) : nullptr;
    }();
    return fn;
#endif
}

// Inlined, so frame 0 is the caller's, whichever capture runs.
[[gnu::always_inline]] inline int Backtrace(void** frames, int max) {
    if (UnwindBacktrace fast = CachingBacktrace()) return fast(frames, max);
    return backtrace(frames, max);
}

}  // namespace

std::string CaptureStackTrace(int skipFrames) {
    void* frames[StackFrames::kMax];
    int count = Backtrace(frames, StackFrames::kMax);
    // Frame 0 is this function.
    return SymbolizeFrom(frames, 1 + (skipFrames > 0 ? skipFrames : 0), count);
}

StackFrames CaptureStackFrames(int skipFrames) {
    StackFrames out;
    void* frames[StackFrames::kMax];
    int count = Backtrace(frames, StackFrames::kMax);
    // Frame 0 is this function.
    for (int i = 1 + (skipFrames > 0 ? skipFrames : 0); i < count; ++i) out.frames[out.count++] = frames[i];
    return out;
}

std::string Symbolize(const StackFrames& frames) { return SymbolizeFrom(frames.frames, 0, frames.count); }

}  // namespace Platform
