#include "framework/ObjectText.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace framework {

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : type.name();

    std::size_t angle = name.find('<');
    std::size_t scope = name.rfind("::", angle == std::string::npos ? std::string::npos : angle);
    if (scope != std::string::npos) name = name.substr(scope + 2);
    return name;
}

std::string DescribeObject(const engine::Object* object) {
    if (!object) return "null";
    return ShortTypeName(typeid(*object));
}

}  // namespace framework
