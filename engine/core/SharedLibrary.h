#pragma once
// An optional library opened when first used (dlopen): a start should not wait for what it may never need.
// OpenOnce keeps a user's table of entry points for the process, so each library is opened once and a caller on
// another thread waits for the first.
#include <string>
#include <utility>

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

// The table `Api` of entry points of `file`, filled by `bind(library, api)` the first time it is asked for,
// or null with the reason in *error. `bind` returns a further reason the library cannot be used (empty when
// it can); it is only heeded while every entry point was found.
template <class Api, class Bind>
const Api* OpenOnce(const char* file, const char* what, Bind bind, std::string* error)
{
    struct Loaded {
        Api api{};
        std::string error;
    };
    static const Loaded loaded = [&] {
        Loaded l;
        SharedLibrary library(file, what);
        std::string further = bind(library, l.api);
        l.error = library.Error().empty() ? std::move(further) : library.Error();
        return l;
    }();
    if (!loaded.error.empty()) {
        if (error) *error = loaded.error;
        return nullptr;
    }
    return &loaded.api;
}

}  // namespace engine
