#pragma once
// Names and text forms of engine objects, as logs and events show them.
#include <string>
#include <typeinfo>

#include "engine/core/Object.h"

namespace framework {

// The class name without its namespaces: "AudioMgr" for framework::AudioMgr.
std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string ShortTypeName()
{
    return ShortTypeName(typeid(T));
}

// "<object name> (<type>)" for a component, otherwise the type name; "null" for none.
std::string DescribeObject(const engine::Object* object);

}  // namespace framework
