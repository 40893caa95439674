#pragma once
// Joins path pieces and normalises separators. Every path of the system is built with it.
// C++ texts carry no null: a null piece reads as the empty text, so joining an empty piece
// with a null one gives the empty text.
#include <string>

#include "engine/TextArg.h"

namespace VantorEngine {

class PathTool {
public:
    static constexpr const char* LineSep = "\n";

    // Inserts the directory separator only where neither piece brings one and drops one where
    // both do. The three- and four-piece forms nest to the right.
    static std::string Combine(TextArg p1, TextArg p2);
    static std::string Combine(TextArg p1, TextArg p2, TextArg p3);
    static std::string Combine(TextArg p1, TextArg p2, TextArg p3, TextArg p4);
    // The same with `joint` as the only separator; these forms nest to the left.
    static std::string Combine(TextArg p1, TextArg p2, char joint);
    static std::string Combine(TextArg p1, TextArg p2, TextArg p3, char joint);
    static std::string Combine(TextArg p1, TextArg p2, TextArg p3, TextArg p4, char joint);

    // Every backslash replaced by '/'; null or empty gives the empty text.
    static std::string Normalize(TextArg path);
    // The part after the last separator character; with `withoutEx` also without its extension.
    static std::string GetFileName(TextArg path, bool withoutEx);

    // True for a non-empty relative path that stays inside the folder it is joined to: not
    // absolute, no "..", no backslash, no ':', no empty segment. Paths named by downloaded
    // data pass this test before they touch the file system.
    static bool IsSafeRelative(TextArg path);

    // The running platform's directory separator ('/' on the phone, '\\' on Windows).
    static char DirectorySeparatorChar();
    static bool _IsSeparatorChar(char value);
};

}  // namespace VantorEngine
