#pragma once
// An optional library opened when first used (dlopen): a start should not wait for what it may never need.
// Its users keep their table of entry points in a function-local static, so each library is opened once and a
// caller on another thread waits for the first.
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

}  // namespace engine
