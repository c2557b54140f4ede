#pragma once
// An optional library opened when first used (dlopen): a start should not wait for what it may never need.
// OpenOnce keeps a user's table of entry points for the process, so each library is opened once and a caller on
// another thread waits for the first.
//
// A table names each entry point once, in a list macro: LIST(X) calls X(return type, name, (parameters)) per entry
// point, the symbol being the library's prefix followed by the name. POND_ENTRY_POINTS(LIST) inside the table
// declares the members and the walk over them that OpenEntryPoints binds by name:
//   #define POND_ZSTD_ENTRY_POINTS(X) X(unsigned, isError, (size_t code)) ...
//   struct ZstdLibrary { POND_ENTRY_POINTS(POND_ZSTD_ENTRY_POINTS) };
//   OpenEntryPoints<ZstdLibrary>("libzstd.so.1", "zstd", "ZSTD_", error);
#include <functional>
#include <string>
#include <utility>

#define POND_ENTRY_POINT_MEMBER(type, name, params) type(*name) params = nullptr;
#define POND_ENTRY_POINT_VISIT(type, name, params) visit(#name, this->name);
// The members of a table of entry points, null until bound, and ForEachEntryPoint(visit): visit(name, member).
#define POND_ENTRY_POINTS(LIST)           \
    LIST(POND_ENTRY_POINT_MEMBER)         \
    template <class Visit>                \
    void ForEachEntryPoint(Visit&& visit) \
    {                                     \
        LIST(POND_ENTRY_POINT_VISIT)      \
    }

namespace engine {

class SharedLibrary {
public:
    // Opens `file` and keeps it for the process; `what` names the library in messages.
    SharedLibrary(const char* file, std::string what);

    // Fills `out` with the entry point `name` (null when missing; the first one missing is the error).
    template <class Fn>
    void Bind(const char* name, Fn& out)
    {
        out = reinterpret_cast<Fn>(Symbol(name));
    }
    // Empty while the library is open with every entry point asked for: otherwise why it cannot be used.
    const std::string& Error() const { return error_; }

private:
    void* Symbol(const char* name);
    void* handle_ = nullptr;
    std::string what_;
    std::string error_;
};

namespace detail {
template <class Api>
struct LoadedTable {
    Api api{};
    std::string error;
};
// One per table type, whichever call comes first: the table is the process's, not a call site's.
template <class Api>
const LoadedTable<Api>& LoadOnce(const std::function<LoadedTable<Api>()>& load)
{
    static const LoadedTable<Api> loaded = load();
    return loaded;
}
}  // namespace detail

// The table `Api` of entry points of `file`, filled by `bind(library, api)` the first time it is asked for,
// or null with the reason in *error. `bind` returns a further reason the library cannot be used (empty when
// it can); it is only heeded while every entry point was found.
template <class Api, class Bind>
const Api* OpenOnce(const char* file, const char* what, Bind bind, std::string* error)
{
    const detail::LoadedTable<Api>& loaded = detail::LoadOnce<Api>([&] {
        detail::LoadedTable<Api> l;
        SharedLibrary library(file, what);
        std::string further = bind(library, l.api);
        l.error = library.Error().empty() ? std::move(further) : library.Error();
        return l;
    });
    if (!loaded.error.empty()) {
        if (error) *error = loaded.error;
        return nullptr;
    }
    return &loaded.api;
}

// OpenOnce for a table declared with POND_ENTRY_POINTS: every entry point bound as `prefix` then its name, after
// which `further(api)` gives a further reason the library cannot be used (empty when it can); it runs only once
// every entry point was found.
template <class Api, class Further>
const Api* OpenEntryPoints(const char* file, const char* what, const char* prefix, std::string* error, Further further)
{
    return OpenOnce<Api>(
        file, what,
        [&](SharedLibrary& library, Api& api) {
            api.ForEachEntryPoint(
                [&](const char* name, auto& entry) { library.Bind((std::string(prefix) + name).c_str(), entry); });
            return library.Error().empty() ? further(api) : std::string();
        },
        error);
}

template <class Api>
const Api* OpenEntryPoints(const char* file, const char* what, const char* prefix, std::string* error)
{
    return OpenEntryPoints<Api>(file, what, prefix, error, [](Api&) { return std::string(); });
}

}  // namespace engine
