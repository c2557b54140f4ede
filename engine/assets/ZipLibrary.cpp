#include "engine/assets/ZipLibrary.h"

#include "engine/core/SharedLibrary.h"

namespace engine {

const ZipLibrary* ZipLibrary::Get(std::string* error)
{
    struct Loaded {
        ZipLibrary api{};
        std::string error;
    };
    static const Loaded loaded = [] {
        Loaded l;
        SharedLibrary lib("libzip.so.4", "libzip");
        ZipLibrary& z = l.api;
        lib.Bind("zip_open", z.open);
        lib.Bind("zip_discard", z.discard);
        lib.Bind("zip_name_locate", z.name_locate);
        lib.Bind("zip_stat_init", z.stat_init);
        lib.Bind("zip_stat_index", z.stat_index);
        lib.Bind("zip_fopen_index", z.fopen_index);
        lib.Bind("zip_fread", z.fread);
        lib.Bind("zip_fclose", z.fclose);
        lib.Bind("zip_strerror", z.strerror);
        lib.Bind("zip_file_strerror", z.file_strerror);
        lib.Bind("zip_error_init_with_code", z.error_init_with_code);
        lib.Bind("zip_error_strerror", z.error_strerror);
        lib.Bind("zip_error_fini", z.error_fini);
        l.error = lib.Error();
        return l;
    }();
    if (!loaded.error.empty()) {
        if (error) *error = loaded.error;
        return nullptr;
    }
    return &loaded.api;
}

}  // namespace engine
