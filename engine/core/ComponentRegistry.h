/*
 * Turns JSON values into component fields. Register creates a ComponentTypeInfo with a factory and
 * a map of setters, and the builder it returns fills that map. Setters made by Field and Property
 * pass the JSON value to the FieldReader chosen at compile time from the C++ type. Readers report
 * bad input by throwing FieldError, and the list, array and map readers add the index or key as it
 * passes. Object references take two steps: the reader queues a callback that writes the field
 * later, so the field must not move before the callback has run.
 */
#pragma once
// Component registry: component types by name, each with a factory and field readers, so that templates can
// name components and set their fields. Readers exist for numbers, bool, text, vectors, colours, rectangles,
// enums (number or registered name), lists, fixed arrays, maps, optional values, object references (a path
// inside the same template) and asset references ("bundle:name", "bundle:atlas/sprite"). Another type gets a
// reader by specialising FieldReader<T>.
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

// A template (or one of its fields) is malformed; the message names the template, the object path and the field.
class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Thrown by field readers; the template builder adds where it happened.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Connects the readers to the code that builds the tree. An object reference may name an object
// that does not exist yet, so it is queued, while an asset is resolved at once. The component
// readers use the GameObject given to `assign` without a null test, so it must not be null.
// `assign` can itself throw FieldError, and by then the list and map readers have returned and no
// longer add an index or key.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // `path` is relative to the template root ("" or "." is the root); `assign` runs once the whole tree exists.
    virtual void ResolveObjectLater(std::string path, std::function<void(GameObject*)> assign) = 0;
    // The asset for a reference, or null while only checking syntax (no resolver). Throws FieldError when the
    // resolver has no such asset.
    virtual std::shared_ptr<Asset> ResolveAsset(const AssetRef& ref, const std::type_info& wanted) = 0;
};

// Enum names for template fields: RegisterEnumNames<Kind>({{"Small", Kind::Small}, ...}).
void RegisterEnumNamesRaw(std::type_index type, std::vector<std::pair<std::string, std::int64_t>> names);
const std::vector<std::pair<std::string, std::int64_t>>* FindEnumNames(std::type_index type);
template <class E>
void RegisterEnumNames(std::initializer_list<std::pair<const char*, E>> names)
{
    std::vector<std::pair<std::string, std::int64_t>> raw;
    // Values are widened to 64 bits so that one table serves every enum type; the enum reader
    // casts them back.
    for (auto& [n, v] : names) raw.emplace_back(n, static_cast<std::int64_t>(v));
    RegisterEnumNamesRaw(std::type_index(typeid(E)), std::move(raw));
}

std::string JsonKind(const nlohmann::json& value);

// `Enable` is the slot for enable_if_t, which lets one specialisation cover a family such as all
// enums. Readers for a single type leave it as void.
template <class T, class Enable = void>
struct FieldReader;  // no reader for this type: specialise FieldReader<T>

template <class T>
void ReadField(T& out, const nlohmann::json& value, FieldContext& ctx)
{
    FieldReader<T>::Read(out, value, ctx);
}

template <>
struct FieldReader<bool> {
    // No conversion is made: 0, 1 and "true" are all errors.
    static void Read(bool& out, const nlohmann::json& v, FieldContext&)
    {
        if (!v.is_boolean()) throw FieldError("expected true or false, got " + JsonKind(v));
        out = v.get<bool>();
    }
};

template <class T>
struct FieldReader<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(T& out, const nlohmann::json& v, FieldContext&)
    {
        // True for signed and unsigned JSON integers. A number written as 3.0 is stored as a
        // float, so it is rejected even though its value is whole.
        if (v.is_number_integer()) {
            if constexpr (std::is_unsigned_v<T>) {
                // The JSON parser stores whole numbers of 0 or more as unsigned, so in parsed text
                // a signed value here is a negative one. For a std::uint8_t, 255 is stored, 300 is
                // out of range and -1 gets the error below.
                if (v.is_number_unsigned()) {
                    auto u = v.get<std::uint64_t>();
                    if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                        throw FieldError("number out of range");
                    out = static_cast<T>(u);
                    return;
                }
                throw FieldError("expected a number of 0 or more");
            } else {
                // Tested before the read as std::int64_t, because a value above that type's
                // maximum would turn negative there and could slip through the range test that
                // follows.
                if (v.is_number_unsigned() &&
                    v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                    throw FieldError("number out of range");
                auto i = v.get<std::int64_t>();
                if (i < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                    i > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
                    throw FieldError("number out of range");
                out = static_cast<T>(i);
                return;
            }
        }
        throw FieldError("expected a whole number, got " + JsonKind(v));
    }
};

template <class T>
struct FieldReader<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(T& out, const nlohmann::json& v, FieldContext&)
    {
        // Whole numbers are accepted too, so 2 and 2.0 read the same.
        if (!v.is_number()) throw FieldError("expected a number, got " + JsonKind(v));
        out = v.get<T>();
    }
};

template <>
struct FieldReader<std::string> {
    static void Read(std::string& out, const nlohmann::json& v, FieldContext&)
    {
        if (!v.is_string()) throw FieldError("expected a text, got " + JsonKind(v));
        out = v.get<std::string>();
    }
};

// Vectors: [x, y(, z)] or {"x":..,"y":..(,"z":..)}; a Vector3 may omit z.
void ReadFloats(const nlohmann::json& v, float* out, int minCount, int maxCount, const char* what);

template <>
struct FieldReader<Vector2> {
    static void Read(Vector2& out, const nlohmann::json& v, FieldContext&)
    {
        float f[2] = {0, 0};
        ReadFloats(v, f, 2, 2, "[x, y]");
        out = {f[0], f[1]};
    }
};
template <>
struct FieldReader<Vector3> {
    static void Read(Vector3& out, const nlohmann::json& v, FieldContext&)
    {
        // The zeros supply whatever the input omits: [3, 4] gives (3, 4, 0).
        float f[3] = {0, 0, 0};
        ReadFloats(v, f, 2, 3, "[x, y, z]");
        out = {f[0], f[1], f[2]};
    }
};
template <>
struct FieldReader<Vector4> {
    static void Read(Vector4& out, const nlohmann::json& v, FieldContext&)
    {
        float f[4] = {0, 0, 0, 0};
        // The list form needs exactly four numbers; there is no default for a missing w.
        ReadFloats(v, f, 4, 4, "[x, y, z, w]");
        out = {f[0], f[1], f[2], f[3]};
    }
};
// A rotation as Euler degrees [x, y, z], or a single number for z.
template <>
struct FieldReader<Quaternion> {
    static void Read(Quaternion& out, const nlohmann::json& v, FieldContext&)
    {
        // A single number is a turn about z, the usual case in 2D: 90 is the same as [0, 0, 90].
        if (v.is_number()) {
            out = Quaternion::Euler(0, 0, v.get<float>());
            return;
        }
        float f[3] = {0, 0, 0};
        // Unlike a Vector3, the list form must give all three angles.
        ReadFloats(v, f, 3, 3, "[x, y, z] degrees");
        out = Quaternion::Euler(f[0], f[1], f[2]);
    }
};
// [r, g, b(, a)] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldReader<Color> {
    static void Read(Color& out, const nlohmann::json& v, FieldContext&);
};
// [x, y, width, height]
template <>
struct FieldReader<Rect> {
    static void Read(Rect& out, const nlohmann::json& v, FieldContext&)
    {
        float f[4] = {0, 0, 0, 0};
        ReadFloats(v, f, 4, 4, "[x, y, width, height]");
        out = {f[0], f[1], f[2], f[3]};
    }
};

template <class E>
struct FieldReader<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(E& out, const nlohmann::json& v, FieldContext&)
    {
        if (v.is_number_integer()) {
            // The number is not looked up among the registered names, so this form also works for
            // enums that have none.
            out = static_cast<E>(v.get<std::int64_t>());
            return;
        }
        if (v.is_string()) {
            // Text for an enum without registered names skips this block and ends in the general
            // error at the bottom.
            if (auto* names = FindEnumNames(std::type_index(typeid(E)))) {
                // Names are compared exactly, and the first match wins if a name was registered
                // twice.
                for (auto& [n, value] : *names)
                    if (n == v.get<std::string>()) {
                        out = static_cast<E>(value);
                        return;
                    }
                std::string known;
                // Builds the list for the message, such as "Small, Large", so that a template's
                // author sees the valid names.
                for (auto& [n, value] : *names) known += (known.empty() ? "" : ", ") + n;
                throw FieldError("unknown " + TypeNameOf(typeid(E)) + " \"" + v.get<std::string>() +
                                 "\" (known: " + known + ")");
            }
        }
        throw FieldError("expected a number or a name of " + TypeNameOf(typeid(E)) + ", got " + JsonKind(v));
    }
};

template <class T, class A>
struct FieldReader<std::vector<T, A>> {
    static void Read(std::vector<T, A>& out, const nlohmann::json& v, FieldContext& ctx)
    {
        if (!v.is_array()) throw FieldError("expected a list, got " + JsonKind(v));
        // The JSON list replaces any default elements; it does not add to them.
        out.clear();
        out.resize(v.size());  // sized first: deferred references point into the elements
        for (std::size_t i = 0; i < v.size(); ++i) {
            try {
                FieldReader<T>::Read(out[i], v[i], ctx);
            } catch (const FieldError& e) {
                // Prefixes build up from the inside out, so a bad number in a nested list reads
                // "[1]: [0]: expected a number, got a text".
                throw FieldError("[" + std::to_string(i) + "]: " + e.what());
            }
        }
    }
};

template <class T, std::size_t N>
struct FieldReader<std::array<T, N>> {
    static void Read(std::array<T, N>& out, const nlohmann::json& v, FieldContext& ctx)
    {
        // The length must be exactly N. A shorter list is an error and does not leave the
        // remaining elements at their defaults.
        if (!v.is_array() || v.size() != N)
            throw FieldError("expected a list of " + std::to_string(N) + ", got " + JsonKind(v));
        for (std::size_t i = 0; i < N; ++i) {
            try {
                FieldReader<T>::Read(out[i], v[i], ctx);
            } catch (const FieldError& e) {
                throw FieldError("[" + std::to_string(i) + "]: " + e.what());
            }
        }
    }
};

// A JSON object; keys are read as the key type (whole numbers or text).
template <class K, class V, class C, class A>
struct FieldReader<std::map<K, V, C, A>> {
    static void Read(std::map<K, V, C, A>& out, const nlohmann::json& v, FieldContext& ctx)
    {
        if (!v.is_object()) throw FieldError("expected an object, got " + JsonKind(v));
        out.clear();
        for (auto it = v.begin(); it != v.end(); ++it) {
            K key{};
            if constexpr (std::is_integral_v<K>) {
                try {
                    std::size_t used = 0;
                    long long parsed = std::stoll(it.key(), &used);
                    // std::stoll stops at the first character it cannot use: for "12a" it returns
                    // 12 with `used` at 2, while the key has 3 characters. This throw lands in the
                    // catch just below, together with stoll's own errors for text without digits
                    // and for overflow, so all three give the same message.
                    if (used != it.key().size()) throw std::invalid_argument("trailing");
                    key = static_cast<K>(parsed);
                } catch (const std::exception&) {
                    throw FieldError("key \"" + it.key() + "\" is not a whole number");
                }
            } else {
                key = K(it.key());
            }
            try {
                // Nodes of a std::map do not move when more keys are inserted, so a deferred
                // reference may point at this value while the loop goes on. Two spellings of one
                // number, such as "1" and "01", share an entry.
                FieldReader<V>::Read(out[key], it.value(), ctx);
            } catch (const FieldError& e) {
                throw FieldError("[\"" + it.key() + "\"]: " + e.what());
            }
        }
    }
};

template <class T>
struct FieldReader<std::optional<T>> {
    static void Read(std::optional<T>& out, const nlohmann::json& v, FieldContext& ctx)
    {
        // Null empties the optional itself and does not reach the inner reader, even when T has
        // its own meaning for null.
        if (v.is_null()) {
            out.reset();
            return;
        }
        // The value must exist before the read, because the inner reader writes into it, and a
        // deferred reference keeps its address.
        out.emplace();
        FieldReader<T>::Read(*out, v, ctx);
    }
};

std::string RequirePath(const nlohmann::json& v);

template <>
struct FieldReader<GameObject*> {
    static void Read(GameObject*& out, const nlohmann::json& v, FieldContext& ctx)
    {
        // Cleared first, so the field is null until the callback runs and stays null for a JSON
        // null.
        out = nullptr;
        if (v.is_null()) return;
        // The lambda holds the field by reference, so the component or container that owns the
        // field must still be in place when it runs.
        ctx.ResolveObjectLater(RequirePath(v), [&out](GameObject* g) { out = g; });
    }
};

std::string ComponentTypeNameOf(const std::type_info& type);

// A component (or Transform) reference: the path of an object that has one.
template <class T>
struct FieldReader<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void Read(T*& out, const nlohmann::json& v, FieldContext& ctx)
    {
        out = nullptr;
        if (v.is_null()) return;
        std::string path = RequirePath(v);
        // `path` is captured by value because the lambda outlives this call and needs the text for
        // its error.
        ctx.ResolveObjectLater(path, [&out, path](GameObject* g) {
            out = g->GetComponent<T>();
            if (!out)
                throw FieldError("object \"" + path + "\" has no " + ComponentTypeNameOf(typeid(T)) + " component");
        });
    }
};

template <class T>
struct FieldReader<Ref<T>> {
    static void Read(Ref<T>& out, const nlohmann::json& v, FieldContext& ctx)
    {
        out.Reset();
        if (v.is_null()) return;
        std::string path = RequirePath(v);
        ctx.ResolveObjectLater(path, [&out, path](GameObject* g) {
            // A GameObject is the object found at the path, not one of its components, so it is
            // stored without a component lookup.
            if constexpr (std::is_same_v<T, GameObject>) {
                out = Ref<GameObject>(g);
            } else {
                T* c = g->GetComponent<T>();
                if (!c)
                    throw FieldError("object \"" + path + "\" has no " + ComponentTypeNameOf(typeid(T)) + " component");
                out = Ref<T>(c);
            }
        });
    }
};

// An asset reference "bundle:name" (a sprite: "bundle:atlas/sprite").
template <class A>
struct FieldReader<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
    static void Read(std::shared_ptr<A>& out, const nlohmann::json& v, FieldContext& ctx)
    {
        out.reset();
        if (v.is_null()) return;
        if (!v.is_string()) throw FieldError("expected an asset reference \"bundle:name\", got " + JsonKind(v));
        auto ref = AssetRef::Parse(v.get<std::string>());
        if (!ref) throw FieldError("\"" + v.get<std::string>() + "\" is not an asset reference \"bundle:name\"");
        // The wanted type goes along with the reference, so the resolver can take it into account
        // when it looks the asset up.
        std::shared_ptr<Asset> asset = ctx.ResolveAsset(*ref, typeid(A));
        // The field stays null in this case, and the reference has been checked for syntax only.
        if (!asset) return;  // checking only
        // Confirms the type whatever the resolver returned: a reference to a texture in a field
        // for a font ends in the error below.
        out = std::dynamic_pointer_cast<A>(asset);
        if (!out)
            throw FieldError("asset \"" + ref->ToString() + "\" is a " + asset->AssetTypeName() + ", not a " +
                             TypeNameOf(typeid(A)));
    }
};

// ------------------------------------------------------------------------------------------------ registry

struct ComponentTypeInfo {
    using FieldSetter = std::function<void(Component&, const nlohmann::json&, FieldContext&)>;
    std::string name;
    // std::type_index has no default constructor, so void fills the member until Add sets the real
    // type.
    std::type_index type = std::type_index(typeid(void));
    std::function<std::unique_ptr<Component>()> factory;
    // std::less<> allows lookup by std::string_view without building a std::string for each field.
    std::map<std::string, FieldSetter, std::less<>> fields;
    bool isTransform = false;

    const FieldSetter* FindField(std::string_view field) const
    {
        auto it = fields.find(field);
        return it == fields.end() ? nullptr : &it->second;
    }
};

// Declared early because the builder keeps a reference to it. Inherit is defined after the
// registry class, since it calls Find.
class ComponentRegistry;

// Each call writes straight into the registry's entry, so no closing step is needed and the
// builder can be a temporary. Field, Property and Custom replace an earlier setter of the same
// name.
template <class T>
class ComponentTypeBuilder {
public:
    ComponentTypeBuilder(ComponentRegistry& registry, ComponentTypeInfo& info) : registry_(registry), info_(info) {}

    // A data member (of T or a base of T).
    template <class M, class C>
    ComponentTypeBuilder& Field(std::string name, M C::*member)
    {
        static_assert(std::is_base_of_v<C, T>, "the member belongs to another class");
        // The static_cast is unchecked, so a setter may only be given a component that is a T or
        // derives from it, such as one made by the same entry's factory.
        info_.fields[std::move(name)] = [member](Component& c, const nlohmann::json& v, FieldContext& ctx) {
            FieldReader<M>::Read(static_cast<T&>(c).*member, v, ctx);
        };
        return *this;
    }
    // A setter taking the value (read with the value type's reader).
    template <class V, class C>
    ComponentTypeBuilder& Property(std::string name, void (C::*setter)(V))
    {
        // The parameter's const and reference are stripped to find the reader, so a setter taking
        // const std::string& uses the one for std::string.
        static_assert(std::is_base_of_v<C, T>, "the setter belongs to another class");
        using Value = std::remove_cv_t<std::remove_reference_t<V>>;
        info_.fields[std::move(name)] = [setter](Component& c, const nlohmann::json& v, FieldContext& ctx) {
            // Read into a local first, so the component's setter is not called when the value is
            // bad. The value type needs a default constructor.
            Value value{};
            FieldReader<Value>::Read(value, v, ctx);
            (static_cast<T&>(c).*setter)(value);
        };
        return *this;
    }
    // Any reader.
    ComponentTypeBuilder& Custom(std::string name, std::function<void(T&, const nlohmann::json&, FieldContext&)> reader)
    {
        // Wraps the reader so that it fits the common FieldSetter signature while its author works
        // with T directly.
        info_.fields[std::move(name)] = [reader = std::move(reader)](Component& c, const nlohmann::json& v,
                                                                     FieldContext& ctx) {
            reader(static_cast<T&>(c), v, ctx);
        };
        return *this;
    }
    // Takes the fields of a registered base type.
    template <class B>
    ComponentTypeBuilder& Inherit();
    // Execution order of this type's hooks (lower first; default 0).
    ComponentTypeBuilder& ExecutionOrder(int order);

private:
    ComponentRegistry& registry_;
    ComponentTypeInfo& info_;
};

// byName_ owns the entries and byType_ only points to them. No method removes an entry, so
// pointers from Find and the references held by builders stay valid as long as the registry does.
class ComponentRegistry {
public:
    static ComponentRegistry& Instance();

    // Registering the same name for the same type again returns it (fields added again are replaced);
    // the same name for another type throws std::logic_error.
    template <class T>
    ComponentTypeBuilder<T> Register(std::string name)
    {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        static_assert(std::is_default_constructible_v<T>, "registered components need a default constructor");
        // The factory is a plain lambda that makes a T, which is why T must be default
        // constructible. is_base_of_v is also true for Transform itself, so the flag covers it and
        // its subclasses.
        ComponentTypeInfo& info = Add(
            std::move(name), std::type_index(typeid(T)),
            [] { return std::unique_ptr<Component>(std::make_unique<T>()); }, std::is_base_of_v<Transform, T>);
        return ComponentTypeBuilder<T>(*this, info);
    }

    const ComponentTypeInfo* Find(std::string_view name) const;
    const ComponentTypeInfo* Find(std::type_index type) const;
    std::vector<std::string> Names() const;

private:
    ComponentRegistry();
    ComponentTypeInfo& Add(std::string name, std::type_index type, std::function<std::unique_ptr<Component>()> factory,
                           bool isTransform);
    std::map<std::string, std::unique_ptr<ComponentTypeInfo>, std::less<>> byName_;
    std::map<std::type_index, ComponentTypeInfo*> byType_;
};

template <class T>
template <class B>
ComponentTypeBuilder<T>& ComponentTypeBuilder<T>::Inherit()
{
    static_assert(std::is_base_of_v<B, T>, "Inherit needs a base class");
    // The base must be registered first, as its fields are copied now; fields added to it later do
    // not reach this type.
    const ComponentTypeInfo* base = registry_.Find(std::type_index(typeid(B)));
    if (!base) throw std::logic_error("Inherit: " + TypeNameOf(typeid(B)) + " is not registered");
    // emplace keeps an existing entry, so a field that T defines itself wins whether it was added
    // before or after Inherit. The copied setters cast to B, which holds because T derives from B.
    for (auto& [name, setter] : base->fields) info_.fields.emplace(name, setter);
    return *this;
}

template <class T>
ComponentTypeBuilder<T>& ComponentTypeBuilder<T>::ExecutionOrder(int order)
{
    // The order is handed to World for this type and is not kept in ComponentTypeInfo, so Inherit
    // does not copy it.
    World::SetExecutionOrder<T>(order);
    return *this;
}

}  // namespace engine
