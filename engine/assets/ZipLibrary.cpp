#include "engine/assets/ZipLibrary.h"

#include <dlfcn.h>

namespace engine {

namespace {

template <class Fn>
void Bind(void* library, const char* name, Fn& out, std::string& missing)
{
    out = reinterpret_cast<Fn>(dlsym(library, name));
    if (!out && missing.empty()) missing = name;
}

}  // namespace

const ZipLibrary* ZipLibrary::Get(std::string* error)
{
    struct Loaded {
        ZipLibrary api{};
        std::string error;
    };
    static const Loaded loaded = [] {
        Loaded l;
        void* lib = dlopen("libzip.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            const char* why = dlerror();
            l.error = std::string("libzip is not available: ") + (why ? why : "cannot load it");
            return l;
        }
        std::string missing;
        ZipLibrary& z = l.api;
        Bind(lib, "zip_open", z.open, missing);
        Bind(lib, "zip_discard", z.discard, missing);
        Bind(lib, "zip_name_locate", z.name_locate, missing);
        Bind(lib, "zip_stat_init", z.stat_init, missing);
        Bind(lib, "zip_stat_index", z.stat_index, missing);
        Bind(lib, "zip_fopen_index", z.fopen_index, missing);
        Bind(lib, "zip_fread", z.fread, missing);
        Bind(lib, "zip_fclose", z.fclose, missing);
        Bind(lib, "zip_strerror", z.strerror, missing);
        Bind(lib, "zip_file_strerror", z.file_strerror, missing);
        Bind(lib, "zip_error_init_with_code", z.error_init_with_code, missing);
        Bind(lib, "zip_error_strerror", z.error_strerror, missing);
        Bind(lib, "zip_error_fini", z.error_fini, missing);
        if (!missing.empty()) l.error = "libzip is too old: it has no " + missing;
        return l;
    }();
    if (!loaded.error.empty()) {
        if (error) *error = loaded.error;
        return nullptr;
    }
    return &loaded.api;
}

}  // namespace engine
