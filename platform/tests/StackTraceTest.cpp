#include "platform/StackTrace.h"

#include <gtest/gtest.h>

#include "platform/Exception.h"

namespace {

TEST(StackTrace, DottedFrameNames) {
    struct Case {
        const char* demangled;
        const char* want;
    };
    const Case cases[] = {
        {"VantorEngine::Console::LogError(std::string const&)", "VantorEngine.Console:LogError ()"},
        {"Client::Main::Update()", "Client.Main:Update ()"},
        {"main", "main ()"},
        {"void Ns::Run<int>(std::vector<int, std::allocator<int> > const&)", "Ns:Run ()"},
        {"Ns::Box<int>::Get() const", "Ns.Box:Get ()"},
    };
    for (const auto& c : cases) EXPECT_EQ(Platform::DottedFrameName(c.demangled), c.want);
}

[[gnu::noinline]] void ThrowHere() { throw Platform::InvalidOperationException("bad state"); }

TEST(StackTrace, ExceptionsCarryMessageAndStack) {
    try {
        ThrowHere();
        FAIL() << "no throw";
    } catch (const Platform::Exception& e) {
        EXPECT_EQ(e.Message(), "bad state");
        EXPECT_STREQ(e.TypeName(), "System.InvalidOperationException");
        EXPECT_NE(e.StackTrace().find(" ()\n"), std::string::npos) << e.StackTrace();
        EXPECT_EQ(e.StackTrace().find("Platform.Exception:Exception"), std::string::npos) << e.StackTrace();
    }
}

}  // namespace
