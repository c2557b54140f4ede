/*
 * Makes readable type names for messages and splits asset reference texts into their parts,
 * refusing incomplete ones.
 */
#include "engine/core/Asset.h"

#include <cxxabi.h>

#include <cstdlib>

namespace engine {

std::string TypeNameOf(const std::type_info& type)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : type.name();
    // The demangler mallocs its result, so it is freed only after name has copied it; null is
    // harmless.
    std::free(demangled);
    for (const std::string noise : {"(anonymous namespace)::", "engine::"}) {
        for (std::size_t at = name.find(noise); at != std::string::npos; at = name.find(noise))
            name.erase(at, noise.size());
    }
    return name;
}

// typeid of a polymorphic object gives its most derived class, so subclasses need no override.
std::string Asset::AssetTypeName() const { return TypeNameOf(typeid(*this)); }

std::optional<AssetRef> AssetRef::Parse(std::string_view text)
{
    std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 >= text.size()) return std::nullopt;
    AssetRef ref;
    ref.bundle = std::string(text.substr(0, colon));
    ref.path = std::string(text.substr(colon + 1));
    std::size_t slash = ref.path.find('/');
    if (slash == std::string::npos) {
        ref.name = ref.path;
    } else {
        ref.name = ref.path.substr(0, slash);
        ref.subName = ref.path.substr(slash + 1);
        // "ui:icons/" passes the colon check but is refused here; "ui:a/b/c" gives name "a" and
        // subName "b/c".
        if (ref.name.empty() || ref.subName.empty()) return std::nullopt;
    }
    return ref;
}

}  // namespace engine
