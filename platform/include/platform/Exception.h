#pragma once
// The one failure hierarchy of the system. Every exception captures the stack of the place
// that raised it, so frame guards can log message and stack together. Only the return
// addresses are taken when it is raised; the text is made the first time it is read, so a
// failure that is caught and handled costs no symbol lookups.
#include <memory>
#include <stdexcept>
#include <string>

namespace Platform {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message, int skipFrames = 0);
    const std::string& Message() const { return message_; }
    // Dotted frames, one per line ("Namespace.Class:Method ()"), innermost first.
    const std::string& StackTrace() const;
    // The exception's kind as scripts and logs name it ("System.ArgumentException").
    virtual const char* TypeName() const { return "System.Exception"; }

private:
    struct Stack;
    std::string message_;
    std::shared_ptr<Stack> stack_;  // shared by copies, so the text is made once
};

#define VANTOR_DECLARE_EXCEPTION(Name, Base, Label)                                   \
    class Name : public Base {                                                        \
    public:                                                                           \
        explicit Name(const std::string& message, int skipFrames = 0)                \
            : Base(message, skipFrames + 1) {}                                        \
        const char* TypeName() const override { return Label; }                       \
    };

VANTOR_DECLARE_EXCEPTION(ArgumentException, Exception, "System.ArgumentException")
VANTOR_DECLARE_EXCEPTION(ArgumentNullException, ArgumentException, "System.ArgumentNullException")
VANTOR_DECLARE_EXCEPTION(ArgumentOutOfRangeException, ArgumentException, "System.ArgumentOutOfRangeException")
VANTOR_DECLARE_EXCEPTION(FormatException, Exception, "System.FormatException")
VANTOR_DECLARE_EXCEPTION(InvalidOperationException, Exception, "System.InvalidOperationException")
VANTOR_DECLARE_EXCEPTION(NotSupportedException, Exception, "System.NotSupportedException")
VANTOR_DECLARE_EXCEPTION(NotImplementedException, Exception, "System.NotImplementedException")
VANTOR_DECLARE_EXCEPTION(NullReferenceException, Exception, "System.NullReferenceException")
VANTOR_DECLARE_EXCEPTION(IndexOutOfRangeException, Exception, "System.IndexOutOfRangeException")
VANTOR_DECLARE_EXCEPTION(KeyNotFoundException, Exception, "System.Collections.Generic.KeyNotFoundException")
VANTOR_DECLARE_EXCEPTION(IOException, Exception, "System.IO.IOException")
VANTOR_DECLARE_EXCEPTION(FileNotFoundException, IOException, "System.IO.FileNotFoundException")
VANTOR_DECLARE_EXCEPTION(EndOfStreamException, IOException, "System.IO.EndOfStreamException")
VANTOR_DECLARE_EXCEPTION(InvalidDataException, Exception, "System.IO.InvalidDataException")
VANTOR_DECLARE_EXCEPTION(TimeoutException, Exception, "System.TimeoutException")

// Message and stack of any caught failure; for foreign exceptions the stack is empty.
std::string ExceptionMessage(const std::exception& e);
std::string ExceptionStack(const std::exception& e);

}  // namespace Platform
