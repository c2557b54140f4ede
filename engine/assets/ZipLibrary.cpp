#include "engine/assets/ZipLibrary.h"

#include "engine/core/SharedLibrary.h"

namespace engine {

const ZipLibrary* ZipLibrary::Get(std::string* error)
{
    return OpenOnce<ZipLibrary>(
        "libzip.so.4", "libzip",
        [](SharedLibrary& lib, ZipLibrary& z) {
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
            return std::string();
        },
        error);
}

}  // namespace engine
