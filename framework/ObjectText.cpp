/*
 * Turns runtime types and engine objects into short readable names.
 */
#include "framework/ObjectText.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace framework {

std::string ShortTypeName(const std::type_info& type)
{
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence `std::free` as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
    // Only the class's own scope goes; template arguments keep theirs.
    std::size_t angle = name.find('<');
    // Searching back from the first '<' turns "a::Box<b::Item>" into "Box<b::Item>"; an unbounded
    // search would cut inside the argument.
    std::size_t scope = name.rfind("::", angle == std::string::npos ? std::string::npos : angle);
    if (scope != std::string::npos) name = name.substr(scope + 2);
    return name;
}

std::string DescribeObject(const engine::Object* object)
{
    if (!object) return "null";
    // `typeid(*object)` gives the dynamic type, so a component seen through a base pointer still
    // shows its own class.
    if (auto* component = dynamic_cast<const engine::Component*>(object))
        return component->Name() + " (" + ShortTypeName(typeid(*object)) + ")";
    // A game object is described by its name alone, without a type.
    if (auto* gameObject = dynamic_cast<const engine::GameObject*>(object)) return gameObject->Name();
    return ShortTypeName(typeid(*object));
}

}  // namespace framework
