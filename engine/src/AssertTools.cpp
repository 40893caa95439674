#include "engine/AssertTools.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/Console.h"
#include "engine/EngineMessages.h"

namespace VantorEngine {

std::string AssertTools::FullName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : type.name();
    std::free(demangled);
    std::string dotted;
    dotted.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted.push_back('.');
            ++i;
        } else {
            dotted.push_back(name[i]);
        }
    }
    return dotted;
}

void AssertTools::LogIsNull(const std::type_info& type) {
    Console::LogError(Messages::AssertIsNotNull, FullName(type));
}

void AssertTools::LogIsNotNull(const std::type_info& type) {
    Console::LogError(Messages::AssertIsNull, FullName(type));
}

}  // namespace VantorEngine
