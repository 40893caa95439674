#pragma once
// How many captured messages contain a text.
#include <string>

#include "testsupport/LogCapture.h"

inline int Hits(const TestSupport::LogCapture& log, const std::string& text) {
    int n = 0;
    for (const auto& m : log.Messages()) n += m.find(text) != std::string::npos;
    return n;
}
