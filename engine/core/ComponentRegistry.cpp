/*
 * Holds the shared tables behind template reading: enum names by C++ type, and component types by
 * name and by type. It also has the non-template readers for number lists and colours, and the
 * wording used in their errors. The registry is created on the first call to Instance, and its
 * constructor registers Transform with custom readers, so that type is present before any other
 * registration.
 */
#include "engine/core/ComponentRegistry.h"

#include <mutex>

namespace engine {
namespace {

std::mutex enumMutex;
// A function static is built on first use, so registrations that run during static initialisation
// find a constructed table. Callers hold enumMutex while they use it.
std::map<std::type_index, std::vector<std::pair<std::string, std::int64_t>>>& EnumTable()
{
    static std::map<std::type_index, std::vector<std::pair<std::string, std::int64_t>>> table;
    return table;
}

}  // namespace

void RegisterEnumNamesRaw(std::type_index type, std::vector<std::pair<std::string, std::int64_t>> names)
{
    std::lock_guard lock(enumMutex);
    // Registering a type again replaces its whole list; names are not merged.
    EnumTable()[type] = std::move(names);
}

// Gives null for a type without registered names. The pointer leads into the table itself, so a
// later registration of the same type changes what it shows.
const std::vector<std::pair<std::string, std::int64_t>>* FindEnumNames(std::type_index type)
{
    std::lock_guard lock(enumMutex);
    auto& table = EnumTable();
    auto it = table.find(type);
    return it == table.end() ? nullptr : &it->second;
}

std::string JsonKind(const nlohmann::json& v)
{
    switch (v.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "a true/false value";
        case nlohmann::json::value_t::string:
            return "a text";
        case nlohmann::json::value_t::array:
            return "a list";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::number_float:
            return "a number";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "a whole number";
        // Covers the library's remaining kinds, binary and discarded values.
        default:
            return "an unreadable value";
    }
}

// Fills `out` from a list or from an object with x, y, z, w keys. On an error `out` may be partly
// written: [1, "a"] stores 1 and then throws. The readers here therefore pass a local array and
// copy it to the field only after success.
void ReadFloats(const nlohmann::json& v, float* out, int minCount, int maxCount, const char* what)
{
    static const char* keys[] = {"x", "y", "z", "w"};
    if (v.is_array()) {
        int n = static_cast<int>(v.size());
        if (n < minCount || n > maxCount)
            throw FieldError(std::string("expected ") + what + ", got a list of " + std::to_string(n));
        for (int i = 0; i < n; ++i) {
            if (!v[static_cast<std::size_t>(i)].is_number())
                throw FieldError(std::string("expected numbers in ") + what);
            out[i] = v[static_cast<std::size_t>(i)].get<float>();
        }
        return;
    }
    // The limit of 4 matches the four entries of `keys`. minCount is not applied to objects: an
    // absent key leaves the caller's preset value, so {"y": 5} read as a Vector3 gives (0, 5, 0).
    if (v.is_object() && maxCount <= 4) {
        for (auto it = v.begin(); it != v.end(); ++it) {
            int index = -1;
            // Only the first maxCount keys are accepted, so "z" is an error for a Vector2.
            for (int i = 0; i < maxCount; ++i)
                if (it.key() == keys[i]) index = i;
            if (index < 0) throw FieldError("unexpected key \"" + it.key() + "\" in " + what);
            if (!it.value().is_number()) throw FieldError(std::string("expected numbers in ") + what);
            out[index] = it.value().get<float>();
        }
        return;
    }
    throw FieldError(std::string("expected ") + what + ", got " + JsonKind(v));
}

void FieldReader<Color>::Read(Color& out, const nlohmann::json& v, FieldContext&)
{
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        // Reads two digits starting at `at`: "80" is 8 * 16 + 0 = 128, which becomes 128 / 255,
        // about 0.502.
        auto hex = [&](std::size_t at) -> float {
            auto digit = [&](char c) -> int {
                if (c >= '0' && c <= '9') return c - '0';
                if (c >= 'a' && c <= 'f') return c - 'a' + 10;
                if (c >= 'A' && c <= 'F') return c - 'A' + 10;
                throw FieldError("\"" + s + "\" is not a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
            };
            return static_cast<float>(digit(s[at]) * 16 + digit(s[at + 1])) / 255.0f;
        };
        // Must come before the first hex call, which indexes the text without checking its length.
        // Seven characters means no alpha, and alpha is then 1.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
            throw FieldError("\"" + s + "\" is not a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        out = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
        return;
    }
    float f[4] = {1, 1, 1, 1};
    // Rejected here because ReadFloats would otherwise accept x, y, z, w keys for a colour.
    if (v.is_object()) throw FieldError("expected a colour [r, g, b, a] or \"#RRGGBB\", got an object");
    ReadFloats(v, f, 3, 4, "[r, g, b, a]");
    out = {f[0], f[1], f[2], f[3]};
}

std::string RequirePath(const nlohmann::json& v)
{
    if (!v.is_string()) throw FieldError("expected an object path inside the template, got " + JsonKind(v));
    return v.get<std::string>();
}

// Prefers the registered name, so that errors use the same word a template does.
std::string ComponentTypeNameOf(const std::type_info& type)
{
    if (auto* info = ComponentRegistry::Instance().Find(std::type_index(type))) return info->name;
    return TypeNameOf(type);
}

// typeid on *this gives the most derived class, even when called through a Component pointer.
std::string Component::TypeName() const { return ComponentTypeNameOf(typeid(*this)); }

ComponentRegistry& ComponentRegistry::Instance()
{
    static ComponentRegistry registry;
    return registry;
}

ComponentRegistry::ComponentRegistry()
{
    // Built in: the plain transform ("position", "rotation" as Euler degrees or a z angle, "scale").
    ComponentTypeInfo& t = Add(
        "Transform", std::type_index(typeid(Transform)),
        [] { return std::unique_ptr<Component>(std::make_unique<Transform>()); }, true);
    // Takes *this and not Instance(), whose static is still being initialised while this
    // constructor runs.
    ComponentTypeBuilder<Transform> builder(*this, t);
    builder.Custom("position", [](Transform& tr, const nlohmann::json& v, FieldContext& ctx) {
        Vector3 p;
        ReadField(p, v, ctx);
        tr.SetLocalPosition(p);
    });
    builder.Custom("rotation", [](Transform& tr, const nlohmann::json& v, FieldContext& ctx) {
        if (v.is_number()) {
            tr.SetLocalEulerAngles({0, 0, v.get<float>()});
            return;
        }
        // Uses the Vector3 reader, so two angles are enough and z is then 0.
        Vector3 e;
        ReadField(e, v, ctx);
        tr.SetLocalEulerAngles(e);
    });
    builder.Custom("scale", [](Transform& tr, const nlohmann::json& v, FieldContext& ctx) {
        if (v.is_number()) {
            float s = v.get<float>();
            tr.SetLocalScale({s, s, s});
            return;
        }
        // Preset to 1 so that an omitted z leaves that axis unscaled: [2, 3] gives (2, 3, 1).
        float f[3] = {1, 1, 1};
        ReadFloats(v, f, 2, 3, "[x, y, z]");
        tr.SetLocalScale({f[0], f[1], f[2]});
    });
}

ComponentTypeInfo& ComponentRegistry::Add(std::string name, std::type_index type,
                                          std::function<std::unique_ptr<Component>()> factory, bool isTransform)
{
    auto it = byName_.find(name);
    if (it != byName_.end()) {
        if (it->second->type != type)
            throw std::logic_error("component name \"" + name + "\" is already registered for another type");
        // The existing entry keeps its factory and fields; the factory passed in is dropped.
        return *it->second;
    }
    auto info = std::make_unique<ComponentTypeInfo>();
    info->name = name;
    info->type = type;
    info->factory = std::move(factory);
    info->isTransform = isTransform;
    ComponentTypeInfo& ref = *info;
    // If one type is registered under two names, both names work, but lookup by type gives the
    // later one.
    byType_[type] = info.get();
    // The entry moves into the map here, so `ref` and the byType_ pointer are taken first. The
    // object itself stays at the same heap address.
    byName_.emplace(std::move(name), std::move(info));
    return ref;
}

const ComponentTypeInfo* ComponentRegistry::Find(std::string_view name) const
{
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentTypeInfo* ComponentRegistry::Find(std::type_index type) const
{
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names() const
{
    // The names come out sorted, since byName_ is an ordered map.
    std::vector<std::string> out;
    for (auto& [name, info] : byName_) out.push_back(name);
    return out;
}

}  // namespace engine
